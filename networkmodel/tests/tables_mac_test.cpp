/*
 * Checks MacAddress, which turns many spellings of an address into one number and back, and
 * MacTable, which holds rows by port. The table tests cover the CSV file, the older three-line
 * form, import through an outside parser, parsing of switch listings by rules, and filtering. Some
 * results depend on state outside the table: the class-wide parser pointer, the interface type
 * settings and the site filter files. The tests therefore set these up before the call that reads
 * them. Rows() gives the text form in which tables are compared.
 */
#include "networkmodel/tables/mac_table.h"
#include "networkmodel/tests/tables_test_support.h"

#include "core/storage/ov_file_system.h"
#include "networkmodel/interface/interface_type_cfg.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using vexa::test::TableFixture;

TEST(MacAddressText, CleaningAndForms) {
    // text goes through the constructor and IsMacAddress separately, since the two can disagree;
    // form4 is the address in dotted groups of four digits.
    struct Case {
        const char* text;
        int64_t value;
        bool isMac;
        const char* form4;
    };
    // A non-zero value does not prove that the text was a proper address: the 16-digit text gives
    // a value but is not a MAC. Text with too few digits gives 0 and an empty form.
    const Case cases[] = {
        {"00:11:22:33:44:55", 0x001122334455, true, "0011.2233.4455"},
        {"0011.2233.4455", 0x001122334455, true, "0011.2233.4455"},
        {"00-11-22-33-44-55", 0x001122334455, true, "0011.2233.4455"},
        {"0x001122334455", 0x001122334455, true, "0011.2233.4455"},
        {"0X00aabbccddee", 0x00aabbccddee, true, "00aa.bbcc.ddee"},
        {"0011223344556677", 0x001122334455, false, "0011.2233.4455"}, // first 12 of 16 digits
        {"00112233445", 0, false, ""},                                 // 11 digits
        {"", 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MacAddress mac{std::string(c.text)};
        EXPECT_EQ(mac.LonglongForm(), c.value);
        EXPECT_EQ(MacAddress::IsMacAddress(c.text), c.isMac);
        EXPECT_EQ(mac.TextForm(4), c.form4);
    }
    MacAddress mac(int64_t{0x001122334455});
    // The argument is the number of digits in a group: 2 gives six pairs joined by dots, and 12
    // gives one group with no dot.
    EXPECT_EQ(mac.TextForm(2), "00.11.22.33.44.55");
    EXPECT_EQ(mac.TextForm(12), "001122334455");
    EXPECT_EQ(mac.UpperDotted(), "0011.2233.4455");
    EXPECT_EQ(MacAddress().UpperPlain(), "000000000000");
}

TEST(MacAddressText, FindsAddressesInTokenRuns) {
    std::vector<std::string> found;
    // With true as the last argument, an address spread over tokens is returned in dotted form.
    MacAddress::GetMacAddress({"00", "11", "22", "33", "44", "55"}, found, true);
    EXPECT_EQ(found, std::vector<std::string>({"0011.2233.4455"}));

    found.clear();
    // With false the tokens are joined by blanks just as they stood, and the "x" after them is
    // left out.
    MacAddress::GetMacAddress({"0011", "2233", "4455", "x"}, found, false);
    EXPECT_EQ(found, std::vector<std::string>({"0011 2233 4455"}));

    found.clear();
    // Mixes both shapes in one list: a whole address in one token, then two six-digit halves,
    // 001122 and 334466, that make up a second. The word "port" is passed over.
    MacAddress::GetMacAddress({"port", "0011.2233.4455", "001122", "334466"}, found, true);
    EXPECT_EQ(found, std::vector<std::string>({"0011.2233.4455", "0011.2233.4466"}));
}

// Relies on operator[] returning null past the last row to end the loop. Empty IP, DNS and VLAN
// names still leave their separators, so a bare row shows four blanks before the brackets.
std::vector<std::string> Rows(MacTable& table) {
    std::vector<std::string> rows;
    for (unsigned i = 0; MacRecord* r = table[i]; ++i)
        rows.push_back(std::to_string(r->vlanId) + " " + r->mac.TextForm(4) + " " + r->portName + " " +
                       r->ipAddress + " " + r->dnsName + " " + r->vlanName + " [" + r->vendor + "]");
    return rows;
}

TEST(MacTableFile, ReadsGoodRowsAndRoundTrips) {
    MacTable table;
    ASSERT_TRUE(table.LoadMacTable(TableFixture("mac_table.omt")));
    // Repeated row dropped, all-zero and short MACs skipped, two-cell row skipped, vendor not read.
    const std::vector<std::string> expected = {
        "10 0011.2233.4455 Gi1/0/1 10.0.0.5 pc5.example users []",
        "20 0011.2233.4455 Gi1/0/1    []",
        "10 0011.2233.4466 Gi1/0/2    []",
    };
    EXPECT_EQ(Rows(table), expected);
    EXPECT_EQ(table.GetRecordCount(), 3u);
    EXPECT_EQ(table[3], nullptr);
    EXPECT_EQ(table.GetHostname(), ""); // the head's host name is not taken over
    EXPECT_GT(table.GetTime(), 0);

    MacTable::PortVlanSet ports;
    // One MAC can sit in several VLANs, so the result is a set of port and VLAN pairs: here the
    // same port appears once with 10 and once with 20.
    EXPECT_TRUE(table.GetPortByMac(0x001122334455, ports));
    EXPECT_EQ(ports, (MacTable::PortVlanSet{{"Gi1/0/1", 10}, {"Gi1/0/1", 20}}));
    EXPECT_FALSE(table.GetPortByMac(0x1, ports));

    // Loading left the host name empty, so it has to be set for the saved head line to carry one.
    table.SetHostname("SW1");
    const std::string saved = vexa::test::TempPath("saved.omt");
    ASSERT_TRUE(table.SaveMacTable(saved));
    const std::string text = vexa::test::ReadFile(saved);
    // The inner find gives the end of the first line and the outer one the end of the second, so
    // just the head and the titles are compared.
    EXPECT_EQ(
        text.substr(0, text.find('\n', text.find('\n') + 1) + 1),
        "version:1.0,hostname:SW1\nVLan ID,Mac Address,Port Name,Vendor,IP Address,DNS Name,VLan Name\n");
    MacTable again;
    ASSERT_TRUE(again.LoadMacTable(saved));
    EXPECT_EQ(Rows(again), expected);
}

TEST(MacTableFile, TitleLineDecidesTheForm) {
    // firstVlanName also selects the expected IP address below: the case with no VLAN name is the
    // one whose row holds 10.1.1.1.
    struct Case {
        const char* text;
        std::size_t rows;
        const char* firstVlanName;
    };
    const Case cases[] = {
        // Only three titles: IP and DNS still read from cells 4 and 5, no VLAN name.
        {"v\nVLan ID,Mac Address,Port Name\n5,0011.2233.4455,P1,,10.1.1.1,h,vname\n", 1, ""},
        {"v\nVLan ID,Mac Address,Port Name,Vendor,IP Address,DNS Name,VLan Name\n5,0011.2233.4455,P1,,,,vn\n",
         1, "vn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        MacTable table;
        ASSERT_TRUE(table.LoadMacTable(in));
        ASSERT_EQ(table.GetRecordCount(), c.rows);
        EXPECT_EQ(table[0]->vlanName, c.firstVlanName);
        EXPECT_EQ(table[0]->ipAddress, std::string(c.firstVlanName).empty() ? "10.1.1.1" : "");
    }

    // A wrong title (lower-case "mac") is no table file: the older three-line layout is read instead.
    MacTable old;
    ASSERT_TRUE(old.LoadMacTable(TableFixture("mac_table_old.txt")));
    EXPECT_EQ(Rows(old),
              std::vector<std::string>({"10 0011.2233.4455 Fa0/1    []", "20 0011.2233.4466 Fa0/2    []"}));
    // Five lines make one record of three, and the two left over, the MAC and P1, are too few for
    // another. The count of 1 also shows that the rows loaded before are replaced.
    std::istringstream wrongTitle("v\nVLan ID,mac Address,Port Name\n5\n0011.2233.4455\nP1\n");
    ASSERT_TRUE(old.LoadMacTable(wrongTitle));
    EXPECT_EQ(old.GetRecordCount(), 1u); // "v", then the title line as MAC, then "5" as the port

    MacTable missing;
    // A failed load must not take over the name of the file it could not open.
    missing.SetFileName("kept");
    EXPECT_FALSE(missing.LoadMacTable(vexa::test::TempPath("none.omt")));
    EXPECT_EQ(missing.GetFileName(), "kept");
}

TEST(MacTableImport, TableTextOrOutsideParser) {
    vexa::test::FakeTableParser parser;
    MacTable::SetParser(&parser);
    MacTable table;
    std::istringstream raw("SW1#show mac address-table\n");
    // The hint reaches the parser even when it then declines the text.
    EXPECT_FALSE(table.ImportMacTable(raw, "SW1", 7)); // the parser declines
    EXPECT_EQ(parser.lastHint, 7);

    parser.convert = true;
    parser.csv = "version:1.0,hostname:x\nVLan ID,Mac Address,Port Name\n1,0011.2233.4455,Gi0/1\n";
    std::istringstream raw2("SW1#show mac address-table\n");
    ASSERT_TRUE(table.ImportMacTable(raw2, "SW1", 3));
    EXPECT_EQ(parser.lastHost, "SW1");
    // The host name comes from the argument, not from "hostname:x" in the converted text.
    EXPECT_EQ(table.GetHostname(), "SW1");
    EXPECT_EQ(table.GetRecordCount(), 1u);
    MacTable::SetParser(nullptr);

    std::istringstream again("SW1#show mac address-table\n");
    // Without a parser the import fails, and the row from the import before it is cleared.
    EXPECT_FALSE(table.ImportMacTable(again, "SW1", 3));
    EXPECT_EQ(table.GetRecordCount(), 0u);
}

TEST(MacTableParse, DefaultRuleReadsASwitchListing) {
    // Only two lines of this listing become rows. Headings, rules and the total are passed over,
    // the "All" line has no VLAN number, and the line for VLAN 30 has an all-zero MAC.
    const std::string listing = "          Mac Address Table\n"
                                "-------------------------------------------\n"
                                "\n"
                                "Vlan    Mac Address       Type        Ports\n"
                                "----    -----------       --------    -----\n"
                                " All    0100.0ccc.cccc    STATIC      CPU\n"
                                "   1    0011.2233.4455    DYNAMIC     Gi1/0/1\n"
                                "  20    00aa.bbcc.ddee    STATIC      Fa0/2\n"
                                "* 30    0000.0000.0000    DYNAMIC     Fa0/3\n"
                                "Total Mac Addresses for this criterion: 3\n";
    MacTable table;
    ASSERT_TRUE(table.ParseDefaultMacTable(listing.c_str()));
    // Rows come port by port in name order.
    EXPECT_EQ(Rows(table),
              std::vector<std::string>({"20 00aa.bbcc.ddee Fa0/2    []", "1 0011.2233.4455 Gi1/0/1    []"}));
}

TEST(MacTableParse, PortsTakeTheShortForm) {
    // Gives the parser the long and short type names it needs: FastEthernet0/2 becomes Fa0/2, and
    // gi1/0/3 gets the spelling Gi1/0/3.
    vexa::test::WriteFile(
        vexa::test::RootDir() + "/Resource/MultiVendorData/fix_InterfaceTypeCfg.ini",
        "FastEthernet Fa fa 100000 100 Y N Y N 1\nGigabitEthernet Gi gi 1000000 10 Y N Y N 1\n");
    // Drops settings held from before, so that the parse works from the file just written. The
    // second call keeps these settings from reaching later tests.
    InterfaceTypeCfg::Destroy();
    MacTable table;
    ASSERT_TRUE(table.ParseDefaultMacTable("  10    0011.2233.4455    DYNAMIC     FastEthernet0/2\n"
                                           "  10    0011.2233.4466    DYNAMIC     gi1/0/3\n"));
    InterfaceTypeCfg::Destroy();
    EXPECT_EQ(Rows(table),
              std::vector<std::string>({"10 0011.2233.4455 Fa0/2    []", "10 0011.2233.4466 Gi1/0/3    []"}));
}

TEST(MacTableParse, RowsMissingCells) {
    const std::string rules = vexa::test::TempPath("rule.xml");
    // Two groups only: a row whose MAC is kept needs the port cell.
    vexa::test::WriteFile(rules, "<CLIResult><ParseRule><Pattern>^(\\d+) (\\S+)$</Pattern><Match>1</Match>"
                                 "<Match>2</Match></ParseRule></CLIResult>");
    MacTable table;
    // Both rows are dropped for their MAC, one unreadable and one all zero, before the lack of a
    // port cell matters, so the parse succeeds with no rows.
    EXPECT_TRUE(table.ParseMacTable(rules, "1 nonsense\n2 0000.0000.0000\n"));
    EXPECT_FALSE(table.ParseMacTable(rules, "1 0011.2233.4455\n"));
    EXPECT_EQ(table.GetRecordCount(), 0u);
    // A rule file that cannot be found is a failure, not a parse with no rows.
    EXPECT_FALSE(table.ParseMacTable(vexa::test::TempPath("missing.xml"), "1 x\n"));
}

TEST(MacTableParse, LineTheRuleEngineGivesUpOnIsSkipped) {
    const std::string rules = vexa::test::TempPath("rule.xml");
    // The first pattern is made to backtrack: with no "b" in the line, a matcher that tries each
    // way of splitting 60 letters into "a" and "aa" faces about 2.5 million million of them.
    // Giving up on that line must not fail the parse or stop the next line from being read.
    vexa::test::WriteFile(rules, "<CLIResult><ParseRule><Pattern>^(\\d+) (a|aa)*b</Pattern></ParseRule>"
                                 "<ParseRule><Pattern>^(\\d+) (\\S+) (\\S+)$</Pattern><Match>1</Match>"
                                 "<Match>2</Match><Match>3</Match></ParseRule></CLIResult>");
    MacTable table;
    EXPECT_TRUE(table.ParseMacTable(rules, "1 " + std::string(60, 'a') + "!\n10 0011.2233.4455 Fa0/2\n"));
    EXPECT_EQ(Rows(table), std::vector<std::string>({"10 0011.2233.4455 Fa0/2    []"}));
}

TEST(MacTableFilter, SitePatternsDropRows) {
    // The filter files are looked up by fixed names in this folder, so they must be written before
    // the load. The blanks, tabs and carriage return around the patterns are there to show that
    // they do not count.
    const std::string conf = OVFileSystem::GetSystemConfFolder();
    // Twelve fixed characters and two '?': any two more characters, never three.
    vexa::test::WriteFile(conf + "fix_FilterMac.def", "  0011.2233.4455??\r\n\n");
    vexa::test::WriteFile(conf + "fix_FilterPort.def", "\tGi?1 \n");
    // The MAC pattern is tested against the text of the cell, not the address it stands for: P1
    // and P2 hold the same address, yet only P1 is dropped. For ports, "Gi?1" covers Gi1 and GiX1,
    // but GiXY1 has one character too many.
    std::istringstream in("v\nVLan ID,Mac Address,Port Name\n"
                          "1,0011.2233.4455::,P1\n"    // dropped by the MAC pattern
                          "1,0011.2233.4455:::,P2\n"   // longer than the pattern: kept
                          "1,0011.2233.4466, Gi1 \n"   // port Gi1 dropped ('?' for none)
                          "1,0011.2233.4477,GiX1\n"    // dropped
                          "1,0011.2233.4488,GiXY1\n"); // kept
    MacTable table;
    ASSERT_TRUE(table.LoadMacTable(in));
    EXPECT_EQ(Rows(table),
              std::vector<std::string>({"1 0011.2233.4488 GiXY1    []", "1 0011.2233.4455 P2    []"}));
}

TEST(MacTableFilter, ByVlanMacAndPort) {
    MacTable table;
    MacRecord a;
    a.mac = MacAddress(int64_t{0x001122334455});
    a.vlanId = 10;
    a.portName = "Gi1/0/1";
    // The copy is changed in each field that the filters look at, so no filter text below except
    // the empty one fits both rows.
    MacRecord b = a;
    b.vlanId = 20;
    b.vlanName = "Users";
    b.mac = MacAddress(int64_t{0x00aabbccddee});
    b.portName = "Fa0/2";
    table.InsertMacRecord(a.portName, a);
    table.InsertMacRecord(b.portName, b);

    struct Case {
        int by; // 0 VLAN, 1 MAC, 2 port
        const char* filter;
        std::size_t count;
    };
    // The VLAN filter looks at the name when there is one and at the number otherwise: "10" finds
    // the unnamed VLAN, but "20" misses because that row is named Users. A MAC filter may be plain
    // digits or follow the dotted form, as "00AA.B" does. "A.AB" fits neither, which shows that
    // its dot is not simply removed, since "aab" does occur in 00aabbccddee.
    const Case cases[] = {{0, "", 2},     {0, "10", 1},   {0, "user", 1},   {0, "20", 0},
                          {1, "aabb", 1}, {1, "A.AB", 0}, {1, "00AA.B", 1}, {1, "4455", 1},
                          {2, "gi1", 1},  {2, "", 2},     {2, "x", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.by) + c.filter);
        MacTable out;
        if (c.by == 0)
            table.FilterMacTableWithVlan(out, c.filter);
        else if (c.by == 1)
            table.FilterMacTableWithMac(out, c.filter);
        else
            table.FilterMacTableWithPort(out, c.filter);
        EXPECT_EQ(out.GetRecordCount(), c.count);
    }
}

} // namespace
