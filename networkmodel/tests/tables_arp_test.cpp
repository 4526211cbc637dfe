/*
 * Checks ArpTable through its public calls: loading and saving the CSV file, reading the older
 * four-line form, importing through an outside parser, parsing with a rule file, filtering and
 * comparing. Rows() turns a table into text lines so that a whole table can be compared at once,
 * and Record() builds input rows. The parser pointer is shared by the class, so the import test
 * sets it and then sets it back to null.
 */
#include "networkmodel/tables/arp_table.h"
#include "networkmodel/tests/tables_test_support.h"

#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using vexa::test::TableFixture;

// Leaves out the record number, so tests that care about numbering check it separately.
std::vector<std::string> Rows(ArpTable& table) {
    std::vector<std::string> rows;
    for (const ArpRecord& r : table.GetRecords())
        rows.push_back(r.interfaceName + " " + r.ip + " " + r.mac + " [" + r.vendor + "]");
    return rows;
}

// Sets three fields only; vendor and number keep the defaults of ArpRecord.
ArpRecord Record(const char* interfaceName, const char* ip, const char* mac) {
    ArpRecord r;
    r.interfaceName = interfaceName;
    r.ip = ip;
    r.mac = mac;
    return r;
}

TEST(ArpTableFile, ReadsGoodRowsAndRoundTrips) {
    ArpTable table;
    ASSERT_TRUE(table.LoadArpTable(TableFixture("arp_table.oat"), false));
    // Repeated row dropped; bad IP, 11-digit and all-zero MACs, a blank in the name, two fields skipped.
    const std::vector<std::string> expected = {"Gi0/0 10.0.0.1 0011.2233.4455 []",
                                               "Gi0/1 10.0.0.2 0011.2233.4466 []"};
    EXPECT_EQ(Rows(table), expected);
    EXPECT_EQ(table.GetFileName(), TableFixture("arp_table.oat"));

    // The comma in the host name is deliberate: the save must quote the whole "hostname:R1, core"
    // field, or the comma would split the head line into three fields.
    table.SetHostname("R1, core");
    const std::string saved = vexa::test::TempPath("R1.oat");
    ASSERT_TRUE(table.SaveArpTable(saved));
    EXPECT_EQ(vexa::test::ReadFile(saved), "version:1.0,\"hostname:R1, core\"\n"
                                           "Interface,IP Address,MAC Address,Vendor\n"
                                           "Gi0/0,10.0.0.1,0011.2233.4455,\n"
                                           "Gi0/1,10.0.0.2,0011.2233.4466,\n");
    // A fresh table is used so that the rows can only come from the saved file.
    ArpTable again;
    ASSERT_TRUE(again.LoadArpTable(saved, false));
    EXPECT_EQ(Rows(again), expected);
    EXPECT_TRUE(again.LoadArpTable(saved, true));
    EXPECT_FALSE(again.LoadArpTable(vexa::test::TempPath("none.oat"), true));
}

TEST(ArpTableFile, OlderFourLineForm) {
    ArpTable table;
    ASSERT_TRUE(table.LoadArpTable(TableFixture("arp_table_old.txt"), false));
    ASSERT_EQ(table.GetCount(), 2u); // the incomplete third record is dropped
    // Record numbers start at 1, so the record at index 1 carries number 2.
    EXPECT_EQ(table[1].number, 2);
    EXPECT_EQ(Rows(table), std::vector<std::string>(
                               {"Fa0/1 10.0.0.1 0011.2233.4455 []", "Fa0/2 10.0.0.2 0011.2233.4466 []"}));

    // A lower-case title fails the CSV read, so its lines are read as the older form.
    std::istringstream in("v\ninterface,IP Address,MAC Address\n1\n");
    // Three lines cannot fill one four-line record. The load still succeeds, and the count of 0
    // shows that the two rows from the earlier load are gone.
    ASSERT_TRUE(table.LoadArpTable(in));
    EXPECT_EQ(table.GetCount(), 0u);
}

TEST(ArpTableImport, TableTextOrOutsideParser) {
    ArpTable table;
    // This row is here to be lost: the failed import below must leave the table empty, not with
    // its former content.
    table.InsertArpRecord(Record("x", "1.1.1.1", "m"));
    std::istringstream raw("R1#show arp\n");
    EXPECT_FALSE(table.ImportArpTable(raw, "R1", 2));
    EXPECT_EQ(table.GetCount(), 0u);

    vexa::test::FakeTableParser parser;
    parser.convert = true;
    // The text has one head line, then the titles, then the rows. The MAC is given with dashes to
    // show that it is stored in dotted form, as 0011.2233.4499.
    parser.csv = "h\nInterface,IP Address,MAC Address\nGi0/0,10.0.0.9,00-11-22-33-44-99\n";
    ArpTable::SetParser(&parser);
    std::istringstream raw2("R1#show arp\n");
    ASSERT_TRUE(table.ImportArpTable(raw2, "R1", 2));
    // The parser is a local object, so the class must not keep pointing at it after the import.
    ArpTable::SetParser(nullptr);
    EXPECT_EQ(Rows(table), std::vector<std::string>({"Gi0/0 10.0.0.9 0011.2233.4499 []"}));
    EXPECT_EQ(table.GetHostname(), "R1");
    EXPECT_EQ(parser.lastHint, 2);
}

TEST(ArpTableParse, RowsNeedThreeCells) {
    const std::string rules = vexa::test::TempPath("arp_rule.xml");
    // The two-group rule stands first, so a line starting with "two" yields two cells although it
    // would also fit the three-group rule below.
    vexa::test::WriteFile(rules,
                          "<CLIResult><ParseRule><Pattern>^two (\\S+) (\\S+)$</Pattern><Match>1</Match>"
                          "<Match>2</Match></ParseRule>"
                          "<ParseRule><Pattern>^(\\S+) (\\S+) (\\S+)$</Pattern><Match>1</Match>"
                          "<Match>2</Match><Match>3</Match></ParseRule></CLIResult>");
    ArpTable table;
    // The captured cells come as IP, MAC, interface, and the colon form of the MAC is changed to
    // dotted groups.
    ASSERT_TRUE(table.ParseArpTable(rules, "10.0.0.1 0011:2233:4455 Gi0/0\n"));
    EXPECT_EQ(Rows(table), std::vector<std::string>({"Gi0/0 10.0.0.1 0011.2233.4455 []"}));
    // One row with too few cells fails the whole parse, and the good row before it is not kept
    // either.
    EXPECT_FALSE(table.ParseArpTable(rules, "10.0.0.1 0011:2233:4455 Gi0/0\ntwo 10.0.0.2 0011.2233.4466\n"));
    EXPECT_EQ(table.GetCount(), 0u);
}

TEST(ArpTableFilter, PortMacAndIp) {
    ArpTable table;
    table.InsertArpRecord(Record("Fa0/1", "10.0.0.1", "0011.2233.4455"));
    table.InsertArpRecord(Record("FastEthernet0/1", "10.0.0.12", "0011.2233.44aa"));
    struct Case {
        int by;
        const char* text;
        std::size_t count;
    };
    const Case cases[] = {{0, "fa0", 1},  {0, "", 2},         {1, "44AA", 1},
                          {1, "4455", 1}, {2, "10.0.0.1", 2}, {2, "10.0.0.12", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ArpTable out;
        // This row shows that a filter adds to the output table without clearing it, hence count +
        // 1 below.
        out.InsertArpRecord(Record("keep", "", ""));
        if (c.by == 0)
            table.FilterArpTableWithPort(out, c.text);
        else if (c.by == 1)
            table.FilterArpTableWithMac(out, c.text);
        else
            table.FilterArpTableWithIp(out, c.text);
        EXPECT_EQ(out.GetCount(), c.count + 1);
    }
}

TEST(ArpTableCompare, PairsAndCodes) {
    ArpTable first, second;
    first.InsertArpRecord(Record("Gi0/0", "10.0.0.1", "0011.2233.4455")); // same (case differs)
    first.InsertArpRecord(Record("Gi0/1", "10.0.0.2", "0011.2233.4466")); // MAC changed
    first.InsertArpRecord(Record("Gi0/2", "10.0.0.3", "0011.2233.4477")); // gone
    second.InsertArpRecord(Record("GI0/0", "10.0.0.1", "0011.2233.4455"));
    second.InsertArpRecord(Record("Gi0/1", "10.0.0.2", "0011.2233.4400"));
    second.InsertArpRecord(Record("Gi0/3", "10.0.0.4", "0011.2233.4488")); // new

    std::vector<ArpRecordPair> out;
    // Called on an empty temporary: the result depends on the two tables passed in, not on the
    // object's own rows.
    ArpTable().GetArpCompareResult(first, second, out);
    std::vector<std::string> got;
    for (const ArpRecordPair& p : out)
        got.push_back(p.first.ip + "|" + p.second.ip + "|" + std::to_string(p.result));
    // Expected codes: 1 for the same entry, 16 for a changed MAC, 256 for an address only in the
    // first table and 4096 for one only in the second. Pairs from the first table come first.
    EXPECT_EQ(got, std::vector<std::string>(
                       {"10.0.0.1|10.0.0.1|1", "10.0.0.2|10.0.0.2|16", "10.0.0.3||256", "|10.0.0.4|4096"}));

    // Needed because results are appended; without it the size check below would see seven pairs
    // instead of three.
    out.clear();
    first.GetArpCompareResult(first, first, out);
    ASSERT_EQ(out.size(), 3u);
    for (const ArpRecordPair& p : out)
        EXPECT_EQ(p.result, 1);

    // A second-table entry whose address a pair held before the call already starts is not new.
    std::vector<ArpRecordPair> seeded(1);
    seeded[0].first.ip = "10.0.0.4";
    ArpTable().GetArpCompareResult(first, second, seeded);
    EXPECT_EQ(seeded.back().result, 256);
}

TEST(ArpTableCompare, DuplicateEntriesMatchOnce) {
    ArpTable first, second;
    // Inserting keeps both equal rows, whereas loading a file drops a repeated one.
    for (int i = 0; i < 2; ++i)
        first.InsertArpRecord(Record("Gi0/0", "10.0.0.1", "0011.2233.4455"));
    second.InsertArpRecord(Record("Gi0/0", "10.0.0.1", "0011.2233.4455"));
    std::vector<ArpRecordPair> out;
    ArpTable().GetArpCompareResult(first, second, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].result, 1);
    EXPECT_EQ(out[1].result, 256); // its one partner is taken, and the address has no unmatched record left
}

} // namespace
