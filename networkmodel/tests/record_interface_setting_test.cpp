/*
 * Tests the interface record in memory, without a database: its defaults, reset, copying and its
 * two orderings. operator< compares device and interface name exactly and serves as the key of
 * sets. PortNameLess sorts port names for people, with loopbacks first and numbers by value. The
 * second is checked with chosen pairs, then over all triples of a mixed list, and finally in a
 * real sort.
 */
#include "networkmodel/record/interface_setting.h"
#include "networkmodel/tests/record_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using vexa::test::View;

// Each field set here differs from its default, so that a reset or a copy that misses one shows up
// in the comparison. A field added to the record should get such a value here too.
InterfaceSetting FilledInterface() {
    InterfaceSetting r;
    r.id = 9;
    r.liveStatus = 0;
    r.mibIndex = 12;
    r.bandwidth = 100000;
    r.userModifiedFlag = 1;
    r.macAddress = MacAddress(std::string("0011.2233.4455"));
    r.interfaceName = "Gi0/1";
    r.deviceName = "core-1";
    r.interfaceIp = "10.0.0.1";
    r.interfaceIpMask = "255.255.255.0";
    r.moduleSlot = "1";
    r.moduleType = "WS-X";
    r.interfaceStatus = "up";
    r.speed = "1000";
    r.duplex = "full";
    r.description = "uplink";
    r.mplsVrf = "red";
    r.vlan = "10";
    r.voiceVlan = "20";
    r.routingProtocol = "ospf";
    r.counter = "ok";
    r.multicastMode = "sparse";
    r.mode = "trunk";
    r.lastTimeStamp = "2024-01-02 03:04:05";
    r.isPhysicalIf = false;
    r.interfaceFullName = "GigabitEthernet0/1";
    r.sortId = 4;
    r.customValues.emplace_back(2, "core-1", "Gi0/1", 5, "blue");
    return r;
}

TEST(RecordInterfaceSetting, DefaultsAndInit) {
    const InterfaceSetting r;
    EXPECT_EQ(r.id, 0);
    EXPECT_EQ(r.liveStatus, 1);
    EXPECT_EQ(r.mibIndex, -1);
    EXPECT_EQ(r.bandwidth, 0);
    EXPECT_EQ(r.userModifiedFlag, 0);
    EXPECT_EQ(r.macAddress, MacAddress());
    EXPECT_TRUE(r.isPhysicalIf);
    EXPECT_EQ(r.counter, "unknown");
    EXPECT_EQ(r.sortId, -1);
    EXPECT_TRUE(r.customValues.empty());
    // Members checked by name above, or whose default is not an empty text. Everything else that
    // View returns has to be empty, so a new member with another default fails here until it is
    // listed.
    const std::set<std::string> checked = {"id",           "liveStatus",       "mibIndex",
                                           "bandwidth",    "userModifiedFlag", "macAddress",
                                           "isPhysicalIf", "sortId",           "counter"};
    for (const auto& [member, value] : View(r))
        if (checked.count(member) == 0) {
            EXPECT_EQ(value, "") << member;
        }

    InterfaceSetting filled = FilledInterface();
    // The reset record has to match a newly built one, so a default changed in only one of the two
    // places is noticed.
    filled.init();
    EXPECT_EQ(View(filled), View(r));
}

TEST(RecordInterfaceSetting, CopiesAreIndependent) {
    InterfaceSetting source = FilledInterface();
    const auto before = View(source);
    InterfaceSetting copy(source);
    InterfaceSetting assigned;
    assigned = source;
    EXPECT_EQ(View(copy), before);
    EXPECT_EQ(View(assigned), before);
    // Changes a custom value in place and also adds one, so a copy that shared its list with the
    // source would alter the source either way.
    for (InterfaceSetting* r : {&copy, &assigned}) {
        r->interfaceName = "changed";
        r->macAddress = MacAddress();
        r->customValues[0].attributevalue = "changed";
        r->customValues.emplace_back();
    }
    EXPECT_EQ(View(source), before);

    InterfaceSetting& self = source;
    // Assigning a record to itself must not empty or change it.
    source = self;
    EXPECT_EQ(View(source), before);
}

TEST(RecordInterfaceSetting, OrderByDeviceThenInterfaceName) {
    auto make = [](const char* device, const char* name) {
        InterfaceSetting r;
        r.deviceName = device;
        r.interfaceName = name;
        return r;
    };
    // Case counts, and capitals come first: "E" has a lower character code than "e".
    EXPECT_TRUE(make("r1", "Eth1") < make("r1", "eth1"));
    EXPECT_FALSE(make("r1", "eth1") < make("r1", "Eth1"));
    // The device name decides first, so z on r1 comes before a on r2.
    EXPECT_TRUE(make("r1", "z") < make("r2", "a"));
    EXPECT_FALSE(make("r2", "a") < make("r1", "z"));

    InterfaceSetting other = make("r1", "Eth1");
    other.sortId = 99;
    other.description = "other";
    // The sort id and description are not part of the key, so the second record is a duplicate of
    // the first and is dropped, while "eth1" stays.
    std::set<InterfaceSetting> set{make("r1", "Eth1"), other, make("r1", "eth1")};
    EXPECT_EQ(set.size(), 2u);
}

TEST(RecordInterfaceSetting, PortNameOrderCases) {
    struct Case {
        const char* a;
        const char* b;
        // Each pair is compared in both directions. When both are false the order treats the two
        // names as equal, even if their texts differ.
        bool aLess;
        bool bLess;
    };
    // Numbers compare by value, so 1/9 comes before 1/10, and a name whose numbers run out first
    // comes first. "1/1" and "2/1" count as equal, as do "Ethernet1/2:3" and "Ethernet1/2". A set
    // or map ordered by PortNameLess would therefore merge different ports, so it is fit for
    // sorting but not for use as a key.
    const Case cases[] = {
        {"Loopback0", "GigabitEthernet0/1", true, false},
        {"lo0", "ge-0/0/0", true, false},
        {"Ethernet1/9", "Ethernet1/10", true, false},
        {"Ethernet1/1", "Ethernet1/1.100", true, false},
        {"Vlan", "Vlan1", true, false},
        {"GigabitEthernet0/1", "Vlan1", true, false},
        {"Ethernet1/1", "Ethernet1/1", false, false},
        {"1/1", "2/1", false, false},
        {"Null", "Null", false, false},
        {"Mgmt", "Null", true, false},
        {"Ethernet1/2:3", "Ethernet1/2", false, false},
        {"Ethernet1//2", "Ethernet1/0/2", false, false}, // an empty segment reads as 0 ...
        {"Ethernet1/2/", "Ethernet1/2", false, false},   // ... a trailing separator adds none
        {"1/1", "Null", true, false},                    // an empty text part sorts first
        {"lo0", "Loopback0", true, false},               // the pair the plain loopback tests leave open
        {"lo0", "Lo0", true, false},
        {"Loopback1", "Loopback0", false, true},
        {"eth1", "Eth1", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InterfaceSetting::PortNameLess(c.a, c.b), c.aLess) << c.a << " < " << c.b;
        EXPECT_EQ(InterfaceSetting::PortNameLess(c.b, c.a), c.bLess) << c.b << " < " << c.a;
    }
}

const std::vector<std::string>& MixedPortNames() {
    // Built once and shared by both tests below. It mixes loopback spellings, names without
    // digits, names of digits alone, an empty name and names with "lo" in the middle, where
    // special rules could contradict each other.
    static const std::vector<std::string> names = {
        "lo0",
        "Loopback0",
        "Loopback1",
        "loopback2",
        "Lo0",
        "lo",
        "Loopback",
        "GigabitEthernet0/1",
        "GigabitEthernet0/10",
        "GigabitEthernet0/2",
        "ge-0/0/0",
        "Ethernet1/1",
        "Ethernet1/1.100",
        "Ethernet1/2:3",
        "Ethernet1/2",
        "Ethernet1//2",
        "Vlan",
        "Vlan1",
        "Vlan10",
        "1/1",
        "2/1",
        "10",
        "",
        "Null",
        "Mgmt",
        "Null0",
        "eth1",
        "Eth1",
        "Tunnel0",
        "Port-channel1",
        "Slot",
        "Lo1.5",
        "vlan-lo3",
        "xLoy",
        "xloy",
        "0lo",
    };
    return names;
}

// std::sort requires a strict weak ordering, and its behaviour is undefined without one. Special
// cases such as the loopback rule can easily break this, so any change to PortNameLess has to keep
// the test passing.
TEST(RecordInterfaceSetting, PortNameOrderIsStrictWeak) {
    const std::vector<std::string>& names = MixedPortNames();
    auto less = &InterfaceSetting::PortNameLess;
    // Two names are equivalent when neither sorts before the other.
    auto equivalent = [&](const std::string& x, const std::string& y) { return !less(x, y) && !less(y, x); };
    for (const std::string& a : names) {
        EXPECT_FALSE(less(a, a)) << a;
        for (const std::string& b : names) {
            EXPECT_FALSE(less(a, b) && less(b, a)) << a << " / " << b;
            // The 36 names make 36 * 36 * 36 = 46656 triples, so the work grows with the cube of
            // the list.
            for (const std::string& c : names) {
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c)) << a << " < " << b << " < " << c;
                }
                // Equivalence has to carry over as well: if a ties with b and b with c, then a may
                // not sort before c. Pairwise checks cannot show this.
                if (equivalent(a, b) && equivalent(b, c)) {
                    EXPECT_TRUE(equivalent(a, c)) << a << " ~ " << b << " ~ " << c;
                }
            }
        }
    }
}

TEST(RecordInterfaceSetting, SortingPutsLoopbacksFirst) {
    // A copy, because the list is shared and must keep its order.
    std::vector<std::string> names = MixedPortNames();
    std::sort(names.begin(), names.end(), &InterfaceSetting::PortNameLess);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), &InterfaceSetting::PortNameLess));
    // Iterators into the sorted vector compare by position. A loopback missing from the list would
    // give the end position and fail the check.
    const auto firstPlain = std::find(names.begin(), names.end(), "GigabitEthernet0/1");
    for (const char* loopback : {"lo0", "Loopback0", "Lo0", "lo", "Loopback"})
        EXPECT_LT(std::find(names.begin(), names.end(), loopback), firstPlain) << loopback;
    // Among loopbacks the order is also fixed: "lo0" comes before "Loopback0" although both have
    // the number 0.
    EXPECT_LT(std::find(names.begin(), names.end(), "lo0"),
              std::find(names.begin(), names.end(), "Loopback0"));
}

} // namespace
