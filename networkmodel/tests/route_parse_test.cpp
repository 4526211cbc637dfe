/*
 * Checks how RoutingTable::ParseCmdString turns the text of a route command into table entries. A
 * test hands over a text and compares the list from GetRTEntryList(nullptr) with its expected rows
 * through ExpectEntries, which also requires the indices to follow the rows from 1. Lines that
 * cannot be parsed show up as warnings collected by LogLines, and a text without routes as a false
 * result.
 */
#include "networkmodel/route/routing_table.h"
#include "networkmodel/tests/log_lines.h"
#include "networkmodel/tests/route_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vexa::test::Ip;
using vexa::test::PrefixText;
using vexa::test::ShortIf;

// Stands for a value the text does not give. Metric and age are expected to hold it as it is, but
// the distance is compared as 0xFFFF.
constexpr uint32_t kUnknown = 0xFFFFFFFFu;

struct Expected {
    const char* prefix;
    int alg;
    bool star;
    uint32_t distance;
    uint32_t metric;
    const char* nextHop;
    std::string outIf;
    uint32_t age;
};

// The ASSERT on the size returns from this helper only. That keeps the loop from reading past the
// shorter list, while the calling test still runs its remaining checks.
void ExpectEntries(RoutingTable& table, const std::vector<Expected>& expected) {
    const RoutingTable::EntryList entries = table.GetRTEntryList(nullptr);
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RoutingTableEntry& e = *entries[i];
        const Expected& x = expected[i];
        SCOPED_TRACE(x.prefix);
        EXPECT_EQ(e.index, i + 1);
        EXPECT_EQ(PrefixText(e), x.prefix);
        EXPECT_EQ(e.alg, x.alg);
        EXPECT_EQ(e.candidateDefault, x.star);
        EXPECT_EQ(e.distance, x.distance == kUnknown ? 0xFFFF : x.distance);
        EXPECT_EQ(e.metric, x.metric);
        // An empty text stands for no next hop and is compared as 0 without going through Ip.
        EXPECT_EQ(e.nextHop, *x.nextHop ? Ip(x.nextHop) : 0u);
        EXPECT_EQ(e.outIf, x.outIf);
        EXPECT_EQ(e.timeStamp, x.age);
        EXPECT_FALSE(e.auxFlag);
    }
}

// The C line gives no mask and takes /24 from the subnet header above it, while the line that
// starts at [110/2] takes code and prefix from the route before it. Ages are read as seconds:
// 00:00:10 is 10 and 00:01:00 is 60.
TEST(RouteParse, RouterOutput) {
    RoutingTable table;
    ASSERT_TRUE(table.ParseCmdString(vexa::test::kRouterOutput));
    EXPECT_EQ(table.GetLastResortGateway(), Ip("10.1.1.1"));
    EXPECT_EQ(table.GetLastResortNetwork(), 0u);
    ExpectEntries(table, {
                             {"10.1.1.0/24", 3, false, 0, 0, "", ShortIf("Ethernet0"), kUnknown},
                             {"10.2.2.0/24", 14, false, 110, 2, "10.1.1.2", ShortIf("Ethernet0"), 10},
                             {"10.2.2.0/24", 14, false, 110, 2, "10.1.1.3", ShortIf("Ethernet1"), 10},
                             {"10.3.3.0/24", 14, false, 110, 2, "10.1.1.2", ShortIf("Ethernet0"), 10},
                             {"10.9.0.0/16", 4, false, kUnknown, kUnknown, "", ShortIf("Null0"), 60},
                             {"0.0.0.0/0", 2, true, 1, 0, "10.1.1.1", "", kUnknown},
                             {"10.5.0.0/16", 2, false, 1, 0, "10.1.1.1", ShortIf("Ethernet0"), kUnknown},
                         });
    // Parsing leaves the table without a default route, but with its groups.
    EXPECT_EQ(table.GetDefRoute(), nullptr);
    IpLocation balanced{std::string("10.2.2.0/24")};
    EXPECT_EQ(table.GetRouteEntry(balanced).size(), 2u);
}

TEST(RouteParse, SwitchDefaultGateway) {
    RoutingTable table;
    ASSERT_TRUE(table.ParseCmdString("sw1#show ip route\nDefault Gateway is 10.1.1.254\n"));
    ExpectEntries(table, {{"0.0.0.0/0", 2, true, 0, 0, "10.1.1.254", "", kUnknown}});
}

TEST(RouteParse, MaskNotationsAndOddLines) {
    vexa::test::LogLines log("ziduz");
    RoutingTable table;
    // Dotted and hexadecimal masks both end as /24. The O line without age and interface gets age
    // 0, whereas the S lines without an age get kUnknown.
    ASSERT_TRUE(table.ParseCmdString("Gateway of last resort is not set\n"
                                     "S    10.1.1.0 255.255.255.0 [1/0] via 10.1.1.1\n"
                                     "S    10.1.2.0 0xFFFFFF00 [1/0] via 10.1.1.1\n"
                                     "O    10.7.0.0/40 [110/2] via 10.1.1.2, 00:00:10, Ethernet0\n"
                                     "O    10.8.0.0/16 [110/3] via 10.1.1.2\n"
                                     "S    10.6.0.0 255.0.255.0 [1/0] via 10.1.1.1\n"
                                     "R    10.4.0.0/16 [120/1] via 10.1.1.9, 00:00:05, Serial0\n"
                                     "C    10.1.1.0/24 is directly connected, Ethernet0\n"));
    EXPECT_EQ(table.GetLastResortGateway(), 0u);
    ExpectEntries(table, {
                             {"10.1.1.0/24", 2, false, 1, 0, "10.1.1.1", "", kUnknown},
                             {"10.1.2.0/24", 2, false, 1, 0, "10.1.1.1", "", kUnknown},
                             {"10.8.0.0/16", 14, false, 110, 3, "10.1.1.2", "", 0},
                             {"10.4.0.0/16", 0, false, 120, 1, "10.1.1.9", ShortIf("Serial0"), 5},
                             {"10.1.1.0/24", 3, false, 0, 0, "", ShortIf("Ethernet0"), kUnknown},
                         });
    // A prefix length beyond 32 and a mask that is not one are skipped with a warning.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("RoutingTable entry isn't parsed:10.7.0.0/40 [110/2]"), std::string::npos);
    EXPECT_NE(log.lines[1].find("RoutingTable entry isn't parsed:10.6.0.0 255.0.255.0"), std::string::npos);
}

TEST(RouteParse, ConnectedRouteWrappedOverTwoLines) {
    RoutingTable table;
    ASSERT_TRUE(table.ParseCmdString("     10.0.0.0/8 is variably subnetted, 2 subnets, 2 masks\n"
                                     "C       10.1.1.0/24\n"
                                     "           is directly connected, Ethernet0\n"
                                     "S       10.2.0.0 is directly connected, Serial0\n"));
    ExpectEntries(table, {
                             {"10.1.1.0/24", 3, false, 0, 0, "", ShortIf("Ethernet0"), kUnknown},
                             // A static route through an interface keeps its code and has the header's mask.
                             {"10.2.0.0/8", 2, false, kUnknown, kUnknown, "", ShortIf("Serial0"), kUnknown},
                         });
}

TEST(RouteParse, TextWithoutRoutesIsRefused) {
    RoutingTable table;
    RoutingTableEntry e;
    // With a route in the table beforehand, the size of 0 below shows that a refused text still
    // empties the table.
    table.AddRoute(&e);
    EXPECT_FALSE(table.ParseCmdString("R1#show version\nUptime is 3 weeks\n"));
    EXPECT_EQ(table.GetSize(), 0u);
    EXPECT_FALSE(table.ParseCmdString(nullptr));
}

} // namespace
