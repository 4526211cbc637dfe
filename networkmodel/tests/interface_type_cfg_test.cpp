/*
 * Covers the table that translates interface names between full, abbreviated and MIB forms and
 * gives each type its properties. The first tests feed single lines to the tokenizer and the line
 * reader; the others write a configuration file and query the shared table built from it. That
 * table is read once and then kept, so a changed file shows only after Destroy. Names a device
 * reports itself can take precedence over the table when an abbreviated name is looked up for that
 * device.
 */
#include "networkmodel/interface/interface_type_cfg.h"
#include "networkmodel/interface/interface_type_line.h"

#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using Tokens = std::vector<std::string>;

// Ends in a slash because Install appends the file name directly.
std::string MultiVendorFolder() {
    return vexa::test::RootDir() + "/Resource/MultiVendorData/";
}

// Installs the fixture table (or the given text) and opens a fresh table; Destroy runs at the end.
class InterfaceTypeTable : public ::testing::Test {
protected:
    // Destroy comes first so that a table left by an earlier test cannot answer here. The file
    // must be in place before the first call of Table, since that is when it is read.
    void SetUp() override {
        InterfaceTypeCfg::Destroy();
        Install(vexa::test::ReadFile(std::string(VEXA_TEST_DATA_DIR) + "/fix_InterfaceTypeCfg.ini"));
    }
    void TearDown() override { InterfaceTypeCfg::Destroy(); }

    // Changes only the file on disk. A table that is already open keeps its old rows until
    // Destroy.
    static void Install(const std::string& text, const std::string& name = "fix_InterfaceTypeCfg.ini") {
        vexa::test::WriteFile(MultiVendorFolder() + name, text);
    }
    static InterfaceTypeCfg& Table() { return *InterfaceTypeCfg::Instance(); }
};

// Quotes group words only when they open a token, and a closing quote ends the token even without
// a blank after it, so "a"b gives two tokens. An empty pair of quotes still counts as a token,
// which keeps the later columns in place.
TEST(InterfaceTypeLine, Tokens) {
    const std::pair<const char*, Tokens> cases[] = {
        {"a  b\tc", {"a", "b", "c"}},
        {"\"Port Channel\" Pc", {"Port Channel", "Pc"}},
        {"\"\" x", {"", "x"}},
        {"a \"b c", {"a", "b c"}},               // an unpaired quote runs to the end
        {"Multi\"link x", {"Multi\"link", "x"}}, // a quote inside a token is a character
        {"\"a\"b", {"a", "b"}},
        {"", {}},
    };
    for (const auto& [line, tokens] : cases)
        EXPECT_EQ(vexa::net::SplitInterfaceTypeTokens(line), tokens) << line;
}

TEST(InterfaceTypeLine, Items) {
    InterfaceTypeItem item;
    // The third column is split at the bars and lowered: |fa|FA|fe| gives an empty name from the
    // outer bars, one "fa" from the two spellings, and "fe". The key is the full name in lower
    // case, while fullName keeps its spelling.
    ASSERT_TRUE(vexa::net::ReadInterfaceTypeLine("  FastEthernet Fa |fa|FA|fe| 100000 -7 Y N y N 3\t", item));
    EXPECT_EQ(item.key, "fastethernet");
    EXPECT_EQ(item.fullName, "FastEthernet");
    EXPECT_EQ(item.abbreviation, "Fa");
    EXPECT_EQ(item.mibNames, (std::set<std::string>{"", "fa", "fe"}));
    EXPECT_EQ(item.bandwidth, 100000);
    EXPECT_EQ(item.delay, -7);
    EXPECT_TRUE(item.hasMacAddr);
    EXPECT_FALSE(item.serial);
    EXPECT_FALSE(item.broadcast); // only "Y" is yes
    EXPECT_FALSE(item.wan);
    EXPECT_EQ(item.ospfNetworkType, 1);

    // The last column is a code, not the stored value: 1 becomes 0, 2 becomes 4 and 3 becomes 1.
    // Codes such as 0, 4 or x still give a valid line, with -1 as the type.
    const std::pair<const char*, int> codes[] = {{"1", 0},  {"2", 4},  {"3", 1},
                                                 {"0", -1}, {"4", -1}, {"x", -1}};
    for (const auto& [code, type] : codes) {
        ASSERT_TRUE(vexa::net::ReadInterfaceTypeLine(std::string("A a a 1 1 Y Y Y Y ") + code, item)) << code;
        EXPECT_EQ(item.ospfNetworkType, type) << code;
    }
    // A line needs exactly ten tokens, so nine or eleven are refused. A code of -1 is refused too,
    // although -1 is what an unknown code is stored as.
    for (const char* skipped : {"A a a 1 1 Y Y Y Y -1", "A a a 1 1 Y Y Y Y", "A a a 1 1 Y Y Y Y 1 1", "",
                                " \t ", "// A a a 1 1 Y Y Y Y 1", "A a a 1 1 Y Y Y Y 1 //"})
        EXPECT_FALSE(vexa::net::ReadInterfaceTypeLine(skipped, item)) << skipped;
}

// Lookups go by the abbreviation in front of the number, so "Fa0/1" uses the row of "Fa". The ospf
// column holds the converted type and not the code in the file. A name without a row gets
// bandwidth 10000, delay 100, a MAC address, broadcast and no OSPF type.
TEST_F(InterfaceTypeTable, PropertiesOfTheFixture) {
    struct Case {
        const char* name;
        int bandwidth;
        int delay;
        bool mac;
        bool serial;
        bool broadcast;
        bool wan;
        int ospf;
    };
    const Case cases[] = {
        {"Fa0/1", 100000, 100, true, false, true, false, 0},
        {"Gi1/0/1", 1000000, 10, true, false, true, false, 0},
        {"Se0/0", 1544, 20000, false, true, false, true, 1}, // a line ending in CR LF
        {"Pc1", 200000, 10, true, false, true, false, 4},
        {"Tu5", 9, 500000, false, false, false, false, -1},
        {"Di1", 56, 20000, false, true, false, true, -1}, // "y" is no
        {"Nu", 0, 0, false, false, false, false, -1},
        {"Ml1", 1544, 20000, false, true, false, true, 1},
        // Skipped lines and unknown names give the defaults.
        {"Serial0/0", 10000, 100, true, false, true, false, -1},
        {"fa0/1", 10000, 100, true, false, true, false, -1}, // abbreviations keep their case
        {"Lo0", 10000, 100, true, false, true, false, -1},
        {"Et1", 10000, 100, true, false, true, false, -1},
        {"Vl1", 10000, 100, true, false, true, false, -1},
        {"Fx1", 10000, 100, true, false, true, false, -1},
        {"Hq1", 10000, 100, true, false, true, false, -1},
        {"Br0", 10000, 100, true, false, true, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Table().getBandwidth(c.name), c.bandwidth);
        EXPECT_EQ(Table().getDelay(c.name), c.delay);
        EXPECT_EQ(Table().doesHaveMacAddr(c.name), c.mac);
        EXPECT_EQ(Table().isSerial(c.name), c.serial);
        EXPECT_EQ(Table().isBroadcast(c.name), c.broadcast);
        EXPECT_EQ(Table().isWan(c.name), c.wan);
        EXPECT_EQ(Table().getOspfNetworkType(c.name), c.ospf);
    }
}

// The name must begin with t1-, t3-, e1- or e3- in either case, hyphen included. "xt1-0" has it in
// the wrong place and "t1" lacks the hyphen, so both fall to the defaults, which are broadcast and
// not serial. A carrier line is serial here without being WAN, unlike the serial rows of the
// fixture.
TEST_F(InterfaceTypeTable, CarrierLinesAreSerialWhateverTheTableSays) {
    for (const char* name : {"t1-0/0/0", "T3-1/0", "e1-0/1", "E3-2"}) {
        EXPECT_TRUE(Table().isSerial(name)) << name;
        EXPECT_FALSE(Table().isBroadcast(name)) << name;
        EXPECT_FALSE(Table().isWan(name)) << name;
    }
    for (const char* name : {"ge-0/0/0", "xt1-0", "t1"}) {
        EXPECT_FALSE(Table().isSerial(name)) << name;
        EXPECT_TRUE(Table().isBroadcast(name)) << name;
    }
}

// Each conversion replaces the type in front and carries the rest over unchanged:
// "GigabitEthernet1/0/1.100" keeps "1/0/1.100" behind "Gi". A name whose type is not found comes
// back as it went in, so callers get no sign of a failed lookup.
TEST_F(InterfaceTypeTable, Conversions) {
    using Convert = std::string (InterfaceTypeCfg::*)(const char*) const;
    // The member pointer lets one loop run all the conversions; "what" only labels a failure.
    struct Case {
        Convert convert;
        const char* what;
        const char* input;
        const char* output;
    };
    // Case matters differently by direction. Full and MIB names are found in any case, but
    // abbreviations only as written, so "FA0/1" stays as it is. Going from an abbreviation to the
    // full name gives the lower-case key, and only the "original" variant returns the spelling of
    // the file. The prefix "po" depends on the number behind it: "po2/0" with a slash becomes
    // "pos2/0", while "Po1" becomes "p-channel1".
    const Case cases[] = {
        {&InterfaceTypeCfg::getIfNameBknFromFull, "bkn<full", "FASTETHERNET0/1", "Fa0/1"},
        {&InterfaceTypeCfg::getIfNameBknFromFull, "bkn<full", "GigabitEthernet1/0/1.100", "Gi1/0/1.100"},
        {&InterfaceTypeCfg::getIfNameBknFromFull, "bkn<full", "Loopback0", "Loopback0"}, // dropped line
        {&InterfaceTypeCfg::getIfNameBknFromFull, "bkn<full", "NULL", "Nu"},             // no rest
        {&InterfaceTypeCfg::getIfNameBknFromFull, "bkn<full", "Atm1/0", "Fa1/0"}, // a shared abbreviation
        {&InterfaceTypeCfg::getIfNameBknFromFull, "bkn<full", "Port Channel_7", "Pc_7"},
        {&InterfaceTypeCfg::getIfNameBknFromFull, "bkn<full", "Dialer", "Di"},
        {&InterfaceTypeCfg::getIfNameBknFromFull, "bkn<full", "Fa0/1", "Fa0/1"},
        {&InterfaceTypeCfg::getIfNameMibFromFull, "mib<full", "FastEthernet0/1", "fa0/1"},
        {&InterfaceTypeCfg::getIfNameMibFromFull, "mib<full", "Tunnel5", "Tunnel5"}, // no MIB names
        {&InterfaceTypeCfg::getIfNameMibFromFull, "mib<full", "Null0", "0"}, // the empty MIB name is first
        {&InterfaceTypeCfg::getFullIfNameFromBkn, "full<bkn", "Fa0/1", "fastethernet0/1"},
        {&InterfaceTypeCfg::getFullIfNameFromBkn, "full<bkn", "FA0/1", "FA0/1"},
        {&InterfaceTypeCfg::getOriginalFullIfNameFromBkn, "original<bkn", "Fa0/1", "FastEthernet0/1"},
        {&InterfaceTypeCfg::getOriginalFullIfNameFromBkn, "original<bkn", "Pc2", "Port Channel2"},
        {&InterfaceTypeCfg::getIfNameMibFromBkn, "mib<bkn", "Fa0/1", "fa0/1"},
        {&InterfaceTypeCfg::getIfNameMibFromBkn, "mib<bkn", "Tu1", "Tu1"},
        {&InterfaceTypeCfg::getFullIfNameFromMib, "full<mib", "FE0/1", "fastethernet0/1"},
        {&InterfaceTypeCfg::getFullIfNameFromMib, "full<mib", "po2/0", "pos2/0"},
        {&InterfaceTypeCfg::getFullIfNameFromMib, "full<mib", "Po1", "p-channel1"},
        {&InterfaceTypeCfg::getFullIfNameFromMib, "full<mib", "xx9", "xx9"},
        {&InterfaceTypeCfg::getIfNameBknFromMib, "bkn<mib", "gi1/0/1", "Gi1/0/1"},
        {&InterfaceTypeCfg::getIfNameBknFromMib, "bkn<mib", "SE0/0", "Se0/0"}, // the first line keeps "se"
        {&InterfaceTypeCfg::getIfNameBknFromMib, "bkn<mib", "as1", "As1"},
        {&InterfaceTypeCfg::getIfNameBknFromMib, "bkn<mib", "PO3", "p-channel3"},
        {&InterfaceTypeCfg::getIfNameBknFromMib, "bkn<mib", "fx1", "fx1"}, // repeated line skipped whole
    };
    for (const Case& c : cases)
        EXPECT_EQ((Table().*c.convert)(c.input), c.output) << c.what << " " << c.input;

    // The whole text is compared with the full names, ignoring case, so a name with a number
    // behind it is not found.
    EXPECT_TRUE(Table().isConfigedIfFullName("fastETHERNET"));
    EXPECT_TRUE(Table().isConfigedIfFullName("port channel"));
    EXPECT_TRUE(Table().isConfigedIfFullName("multi\"link"));
    EXPECT_FALSE(Table().isConfigedIfFullName("FastEthernet0/1"));
    EXPECT_FALSE(Table().isConfigedIfFullName("loopback"));
    // The type ends before the first digit or underscore in these names, hence an empty type for
    // "1/0/1", which starts with a digit.
    EXPECT_EQ(Table().getIfTypeName("GigabitEthernet1/0"), "GigabitEthernet");
    EXPECT_EQ(Table().getIfTypeName("Vlan_5"), "Vlan");
    EXPECT_EQ(Table().getIfTypeName("1/0/1"), "");
    EXPECT_EQ(Table().getIfTypeName("Null"), "Null");
}

// A device's own list is searched first for names with the same rest, here the "0/1" of "Gi0/1".
// Among those the one sharing the most leading characters wins, in any case: "Gi" fits
// GigabitEthernet0/1 and has nothing in common with FastEthernet0/1. Without such a name the table
// decides.
TEST_F(InterfaceTypeTable, DeviceOwnNames) {
    Table().setAllInterfaceNames({
        {"R1", {"GigabitEthernet0/1", "FastEthernet0/1", "Serial0/0"}},
        {"R2", {"1/0/1"}},
        {"R3", {}},
        {"R4", {"Gx0/1", "Gy0/1"}},
        {"R5", {"FastEthernet0/1", "0/1"}},
        {"R6", {"0/1", "FastEthernet0/1"}},
    });
    struct Case {
        const char* device;
        const char* name;
        // Tells the fallback how to read the name: true converts it as a full name, false as a MIB
        // name. So "FastEthernet0/3" with true and "fe0/1" with false both end at an "Fa" name.
        bool isFull;
        const char* result;
    };
    // R5 and R6 hold the same two names in opposite order. Neither shares a leading character with
    // "Et", so the last one decides: a bare "0/1" is returned as the answer, while FastEthernet0/1
    // leaves it to the table. Changing the search order would therefore change results.
    const Case cases[] = {
        {"R1", "Gi0/1", false, "GigabitEthernet0/1"},
        {"R1", "fa0/1", false, "FastEthernet0/1"},
        {"R1", "Serial0/0", true, "Serial0/0"},
        {"R1", "Ethernet0/1", true, "Ethernet0/1"}, // no common leading character: the table
        {"R1", "FASTETHERNET0/2", true, "Fa0/2"},   // no list name has the rest
        {"R2", "1/0/1", false, "1/0/1"},
        {"R3", "fe0/1", false, "Fa0/1"}, // an empty list: the table
        {"R4", "Gz0/1", false, "Gx0/1"}, // the first of equal matches
        {"R5", "Et0/1", true, "0/1"},    // the last name with the rest has no type
        {"R6", "Et0/1", true, "Et0/1"},
        {"R9", "po1", false, "p-channel1"},
        {"", "FastEthernet0/3", true, "Fa0/3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Table().getBknIfName(c.device, c.name, c.isFull), c.result) << c.device << " " << c.name;

    // Lists handed over whole are not loaded or unloaded one by one.
    Table().unloadInterfaceNames("R1");
    Table().loadInterfaceNames("R7");
    // The full name proves that the list of R1 is still there, since the table would have answered
    // "Gi0/1".
    EXPECT_EQ(Table().getBknIfName("R1", "Gi0/1", false), "GigabitEthernet0/1");
}

// With no interface records to load, the device has no names to offer, and both the full and the
// MIB fallback must work, before and after unloading.
TEST_F(InterfaceTypeTable, LoadingADeviceWithoutRecordsFallsBackToTheTable) {
    Table().loadInterfaceNames("R1");
    EXPECT_EQ(Table().getBknIfName("R1", "FastEthernet0/1", true), "Fa0/1");
    Table().unloadInterfaceNames("R1");
    EXPECT_EQ(Table().getBknIfName("R1", "fa0/1", false), "Fa0/1");
}

TEST_F(InterfaceTypeTable, DestroyRereadsAndCleanupForgets) {
    EXPECT_EQ(Table().getIfNameBknFromFull("FastEthernet0/1"), "Fa0/1");
    // The new row has another abbreviation, F instead of Fa, so the results below show which
    // version of the file the table holds.
    Install("FastEthernet F f 1 1 Y N Y N 1\n");
    EXPECT_EQ(Table().getIfNameBknFromFull("FastEthernet0/1"), "Fa0/1"); // read once
    EXPECT_TRUE(InterfaceTypeCfg::Destroy());
    EXPECT_EQ(Table().getIfNameBknFromFull("FastEthernet0/1"), "F0/1");

    // Cleanup empties the living table without reading the file again, so names pass through
    // unchanged. The row in the file has bandwidth 1; the default of 10000 shows that it is gone
    // from memory.
    EXPECT_TRUE(Table().Cleanup());
    EXPECT_EQ(Table().getIfNameBknFromFull("FastEthernet0/1"), "FastEthernet0/1");
    EXPECT_EQ(Table().getBandwidth("F0/1"), 10000);
    EXPECT_TRUE(InterfaceTypeCfg::Destroy());
    EXPECT_TRUE(InterfaceTypeCfg::Destroy()); // also with no table
}

TEST_F(InterfaceTypeTable, FileNameCaseDoesNotMatterAndAMissingFileGivesAnEmptyTable) {
    InterfaceTypeCfg::Destroy();
    // The folder that SetUp filled has to go first, or the fixture in it could be found instead of
    // the file written next.
    std::filesystem::remove_all(MultiVendorFolder());
    vexa::test::WriteFile(vexa::test::RootDir() + "/Resource/multivendordata/FIX_interfacetypecfg.INI",
                          "Serial S s 1 1 Y N Y N 1\n");
    EXPECT_EQ(Table().getIfNameBknFromFull("serial1"), "S1");

    InterfaceTypeCfg::Destroy();
    std::filesystem::remove_all(vexa::test::RootDir() + "/Resource/multivendordata");
    EXPECT_EQ(Table().getIfNameBknFromFull("serial1"), "serial1");
    // The removed row had a delay of 1, so 100 is the default of an empty table.
    EXPECT_EQ(Table().getDelay("S1"), 100);
    EXPECT_TRUE(vexa::test::Exists(MultiVendorFolder())); // made when missing
}

} // namespace
