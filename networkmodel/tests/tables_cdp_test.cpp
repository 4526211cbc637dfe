/*
 * Checks how CDPTable reads, translates, saves and imports neighbour tables. The head line says
 * whether a table is already translated: if so it loads as stored, and if not the class-wide
 * parser is asked to replace names and addresses, and the result goes back to the same file. A
 * fake parser supplies the replacements and records whether it was called, and each test that sets
 * it clears the pointer again. Rows() gives the text form used for comparing tables.
 */
#include "networkmodel/tables/cdp_table.h"
#include "networkmodel/tests/tables_test_support.h"

#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using vexa::test::TableFixture;

// The entry number is left out, so two tables with the same neighbours compare equal whatever
// their numbering.
std::vector<std::string> Rows(CDPTable& table) {
    std::vector<std::string> rows;
    for (const CDPTableEntry& e : table.GetCdpEntryList())
        rows.push_back(e.localInterface + "|" + e.deviceName + "|" + e.interfaceName + "|" +
                       e.interfaceAddress + "|" + e.platform);
    return rows;
}

TEST(CdpTableFile, TranslatedTableLoadsAsStored) {
    vexa::test::FakeTableParser parser;
    CDPTable::SetParser(&parser);
    CDPTable table;
    ASSERT_TRUE(table.LoadCdpTable(TableFixture("cdp_table.cdp"), false));
    CDPTable::SetParser(nullptr);
    // The head already marks the table as translated, so the parser must not be asked even though
    // one is set.
    EXPECT_EQ(parser.calls, 0);
    EXPECT_EQ(table.GetDeviceName(), "R1");
    EXPECT_TRUE(table.IsTranslated());
    // Only a six-field row has a platform; a row of fewer than five fields is skipped.
    EXPECT_EQ(Rows(table),
              std::vector<std::string>({"Gi0/0|SW1|Gi1/0/24|10.0.0.2|cisco WS-C3750",
                                        "Gi0/1|SW2|Gi1/0/23|10.0.0.3|", "Gi0/2|SW3|Gi1/0/22|10.0.0.4|"}));

    const std::string saved = vexa::test::TempPath("R1$$default-live.cdp");
    ASSERT_TRUE(table.SaveCdpTable(saved));
    const std::string text = vexa::test::ReadFile(saved);
    // Compares the head line, the titles and the first row only, by cutting the text where row 2
    // begins.
    EXPECT_EQ(text.substr(0, text.find("\n2,")),
              "version:100,name:R1,translated:true\n"
              "ID,Local Interface,Device Name,Interface Name,Interface Address,Platform\n"
              "1,Gi0/0,SW1,Gi1/0/24,10.0.0.2,cisco WS-C3750");
    CDPTable again;
    ASSERT_TRUE(again.LoadCdpTable(saved, false));
    EXPECT_EQ(Rows(again), Rows(table));
}

TEST(CdpTableFile, BadHeadOrTitlesFail) {
    // In order: no text at all, a head without a name, one title too few, and a title that differs
    // only in the case of "interface".
    const char* const texts[] = {
        "",
        "version:100\nID,Local Interface,Device Name,Interface Name,Interface Address\n",
        "version:100,name:R1\nID,Local Interface,Device Name,Interface Name\n",
        "version:100,name:R1\nID,Local interface,Device Name,Interface Name,Interface Address\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::istringstream in(text);
        CDPTable table;
        EXPECT_FALSE(table.LoadCdpTable(in));
    }
    // No entry lines: reads as translated.
    std::istringstream empty(
        "version:100,name:R1\nID,Local Interface,Device Name,Interface Name,Interface Address\n");
    CDPTable table;
    ASSERT_TRUE(table.LoadCdpTable(empty));
    EXPECT_TRUE(table.IsTranslated());
}

TEST(CdpTableTranslate, UntranslatedTableIsTranslatedAndWrittenBack) {
    // Works on a copy, because loading an untranslated table with a parser set writes to the file
    // it was read from.
    const std::string path = vexa::test::TempPath("R1.cdp");
    const std::string original = vexa::test::ReadFile(TableFixture("cdp_untranslated.cdp"));
    vexa::test::WriteFile(path, original);

    // Without a parser: unchanged, not translated, not rewritten.
    CDPTable plain;
    ASSERT_TRUE(plain.LoadCdpTable(path, false));
    EXPECT_FALSE(plain.IsTranslated());
    EXPECT_EQ(vexa::test::ReadFile(path), original);

    vexa::test::FakeTableParser parser;
    // The fake knows one interface and one device. Gi0/0 becomes GigabitEthernet0/0, while Gi0/1
    // has no mapping and must come through unchanged.
    parser.interfaces = {{"Gi0/0", "GigabitEthernet0/0"}};
    parser.devices = {{"10.0.0.2", "SW1"}};
    parser.dropped = {"192.0.2.9"};
    CDPTable::SetParser(&parser);
    CDPTable table;
    ASSERT_TRUE(table.LoadCdpTable(path, false));
    CDPTable::SetParser(nullptr);
    EXPECT_EQ(Rows(table), std::vector<std::string>({"GigabitEthernet0/0|SW1|Gi1/0/24|10.0.0.2|plat",
                                                     "Gi0/1|SW2|Gi1/0/23||plat"}));
    // Some step found nothing to change, so the table stays marked untranslated.
    EXPECT_FALSE(table.IsTranslated());
    // Although the head still says translated:false, the file does receive the replaced names, so
    // the flag alone does not tell whether the rows were changed.
    const std::string rewritten = vexa::test::ReadFile(path);
    EXPECT_EQ(rewritten.substr(0, rewritten.find('\n')), "version:100,name:R1,translated:false");
    EXPECT_NE(rewritten.find("1,GigabitEthernet0/0,SW1,Gi1/0/24,10.0.0.2,plat"), std::string::npos);
}

TEST(CdpTableImport, RawTextNeedsTheParser) {
    CDPTable table;
    std::istringstream raw("R1#show cdp neighbors detail\n");
    // With no parser set, device output that is not a table file cannot be imported.
    EXPECT_FALSE(table.ImportCdpTable(raw, "R1", 1));

    vexa::test::FakeTableParser parser;
    parser.convert = true;
    // The converted text must itself be a full table file with head and titles. Its row has five
    // fields, so the platform comes out empty.
    parser.csv =
        "version:100,name:R1,translated:true\n"
        "ID,Local Interface,Device Name,Interface Name,Interface Address\n1,Gi0/0,SW9,Gi0/9,10.9.9.9\n";
    CDPTable::SetParser(&parser);
    std::istringstream raw2("R1#show cdp neighbors detail\n");
    ASSERT_TRUE(table.ImportCdpTable(raw2, "R1", 1));
    CDPTable::SetParser(nullptr);
    EXPECT_EQ(Rows(table), std::vector<std::string>({"Gi0/0|SW9|Gi0/9|10.9.9.9|"}));
}

// The number does count in equality. clear() sets it back to 1 and empties the interface name but
// leaves the platform, so a reused entry still carries the old platform text.
TEST(CdpTableEntry, PlatformTakesNoPartInEquality) {
    CDPTableEntry a;
    a.localInterface = "Gi0/0";
    a.platform = "one";
    CDPTableEntry b = a;
    b.platform = "two";
    EXPECT_TRUE(a == b);
    b.number = 2;
    EXPECT_FALSE(a == b);
    b.clear();
    EXPECT_EQ(b.number, 1);
    EXPECT_EQ(b.platform, "two");
    EXPECT_TRUE(b.localInterface.empty());
}

} // namespace
