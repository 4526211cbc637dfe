/*
 * Checks how STPTable turns stored text into rows and answers from them. Text reaches the table as
 * a string through LoadStpData, as a file through ParseBinfile, or as command output through
 * ImportStpTable, which hands it to an outside parser first. That parser is set for the class
 * rather than for one table, so the import test must put it back to null.
 */
#include "networkmodel/tables/stp_table.h"
#include "networkmodel/tests/tables_test_support.h"

#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using vexa::test::TableFixture;

TEST(StpTableText, StoredFormCases) {
    struct Case {
        const char* text;
        bool ok;
        std::size_t rows;
    };
    const Case cases[] = {
        {"version:100,name:default-live\nID,Blockedport,VLAN\n1,Fa0/1,VLAN0010\n", true, 1},
        {"Version:100,name:x\nID,Blockedport,VLAN\n1,Fa0/1,10\n", false, 0},         // capital V
        {"version:100,name:x\nID,BlockedPort,VLAN\n1,Fa0/1,10\n", false, 0},         // capital P
        {"version:100,name:x\nID,Blockedport,VLAN,Cost\n1,Fa0/1,10,4\n", true, 1},   // a fourth title
        {"version:100,name:x\nID,Blockedport,VLAN\n1,Fa0/1\n2,Fa0/2,20\n", true, 1}, // two-field row skipped
        {"version:100,name:x\n", false, 0},
        {"version:100\nID,Blockedport,VLAN\n", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        STPTable table;
        EXPECT_EQ(table.LoadStpData(c.text), c.ok);
        EXPECT_EQ(table.GetEntries().size(), c.rows);
        // A refused text is not kept, so a fresh table still returns an empty string.
        EXPECT_EQ(table.GetText(), c.ok ? c.text : "");
    }
    // A titles line without rows is enough to load. The name is found after "name:" even inside
    // "xname:", and the CRLF ending must not leave a carriage return in it.
    STPTable named;
    ASSERT_TRUE(named.LoadStpData("version:100,xname:core\r\nID,Blockedport,VLAN\r\n"));
    EXPECT_EQ(named.GetName(), "core");
}

TEST(StpTableText, BlockedVlans) {
    STPTable table;
    ASSERT_TRUE(table.ParseBinfile(TableFixture("stp_table.stp").c_str()));
    EXPECT_EQ(table.GetName(), "default-live");
    std::set<int> blocked;
    // The result is the size of the set after the call. VLAN 40 is asked for but not blocked on
    // this port, which leaves three.
    EXPECT_EQ(table.GetBlockedVlans("Fa0/1", {10, 20, 30, 40}, blocked), 3);
    EXPECT_EQ(blocked, (std::set<int>{10, 20, 30}));
    // What the set held before counts too.
    std::set<int> held{99};
    EXPECT_EQ(table.GetBlockedVlans("Fa0/2", {0, 5}, held), 2); // "x-vlan5" drops "x-vl" and reads 0
    EXPECT_EQ(held, (std::set<int>{0, 99}));
    // "fa0/1" adds nothing, so the 2 is just the {0, 99} already held.
    EXPECT_EQ(table.GetBlockedVlans("fa0/1", {10}, held), 2); // ports compare exactly
}

TEST(StpTableFile, SizeLimitAndRoundTrip) {
    // One long row pads the file: many short lines would make the test slow, not the reader.
    const std::string header = "version:100,name:n\nID,Blockedport,VLAN\n1,Fa0/1,10,";
    // The limit is inclusive: 10,000,000 bytes still load and one more is refused.
    for (long long size : {10'000'000LL, 10'000'001LL}) {
        SCOPED_TRACE(size);
        // The padding lands in a fourth field, so the row stays valid and only the size can decide
        // the result.
        std::string text = header + std::string(static_cast<std::size_t>(size) - header.size(), 'x');
        const std::string path = vexa::test::TempPath("big.stp");
        vexa::test::WriteFile(path, text);
        STPTable table;
        EXPECT_EQ(table.ParseBinfile(path.c_str()), size == 10'000'000LL);
    }

    STPTable table;
    ASSERT_TRUE(table.ParseBinfile(TableFixture("stp_table.stp").c_str()));
    const std::string saved = vexa::test::TempPath("SW1$$default-live.stp");
    ASSERT_TRUE(table.SaveToFile(saved.c_str()));
    EXPECT_EQ(vexa::test::ReadFile(saved), vexa::test::ReadFile(TableFixture("stp_table.stp")));
    EXPECT_FALSE(table.ParseBinfile(""));
    // The rows of the earlier load are dropped even though this one failed.
    EXPECT_EQ(table.GetEntries().size(), 0u);
    EXPECT_FALSE(table.GetText().empty()); // an early failure keeps the text
}

TEST(StpTableImport, CommandTextNeedsTheParser) {
    STPTable table;
    std::istringstream raw("SW1#show spanning-tree blockedports\n");
    EXPECT_FALSE(table.ImportStpTable(raw, "SW1", 5));
    EXPECT_TRUE(table.GetEntries().empty());

    vexa::test::FakeTableParser parser;
    parser.convert = true;
    parser.csv = "version:100,name:default-live\nID,Blockedport,VLAN\n1,Gi0/1,VLAN0001\n";
    STPTable::SetParser(&parser);
    std::istringstream raw2("SW1#show spanning-tree blockedports\n");
    EXPECT_TRUE(table.ImportStpTable(raw2, "SW1", 5));
    // The fake is a local of this test, so the class must let go of it before it goes out of
    // scope.
    STPTable::SetParser(nullptr);
    EXPECT_EQ(table.GetEntries().size(), 1u);
    EXPECT_EQ(parser.lastHint, 5);
}

} // namespace
