/*
 * Checks how a route read from a live device is classified, printed and turned into the program's
 * own route types. The route type and protocol numbers together give the algorithm, which sets the
 * letter at the start of the listing line and is carried into the table entry and the path hop.
 * Both of those are built straight from the live route, converting its address texts on the way.
 */
#include "networkmodel/path/routing_hop.h"
#include "networkmodel/route/live_rt_entry.h"
#include "networkmodel/route/routing_table_entry.h"
#include "networkmodel/tests/route_test_support.h"

#include <gtest/gtest.h>

namespace {

LiveRtEntry Live(int routeType, int protocol) {
    LiveRtEntry live;
    live.routeType = routeType;
    live.protocol = protocol;
    return live;
}

// The protocol counts only for route type 4. Protocol 13 gives OSPF there, but with type 3 the
// route is connected. The code is padded to four characters, which keeps the listing columns
// aligned, so the comparison takes exactly four.
TEST(LiveRouteEntry, CodeByRouteTypeThenProtocol) {
    struct Case {
        int routeType;
        int protocol;
        OV_RoutingAlgorithm alg;
        const char* code;
    };
    const Case cases[] = {
        {3, 13, OV_RA_CONNECTED, "C   "}, // connected whatever the protocol
        {4, 2, OV_RA_STATIC, "S   "},     {4, 3, OV_RA_STATIC, "S   "},  {4, 8, OV_RA_RIP, "R   "},
        {4, 9, OV_RA_ISIS, "i   "},       {4, 11, OV_RA_EIGRP, "D   "},  {4, 16, OV_RA_EIGRP, "D   "},
        {4, 13, OV_RA_OSPF, "O   "},      {4, 14, OV_RA_BGP, "B   "},    {4, 1, OV_RA_UNKNOWN, "-   "},
        {4, 5, OV_RA_UNKNOWN, "-   "},    {2, 0, OV_RA_UNKNOWN, "-   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.routeType) + "/" + std::to_string(c.protocol));
        EXPECT_EQ(Live(c.routeType, c.protocol).getAlg(), c.alg);
        EXPECT_EQ(Live(c.routeType, c.protocol).ciscoText().substr(0, 4), c.code);
    }
    // A fresh route has type 2, which the table above maps to an unknown algorithm.
    EXPECT_EQ(LiveRtEntry().routeType, 2);
}

TEST(LiveRouteEntry, ListingLines) {
    // Protocol 2 would mean static under route type 4; type 3 overrides it and also selects the
    // "directly connected" wording, which has no next hop.
    LiveRtEntry direct = Live(3, 2);
    direct.destination = "10.1.1.0";
    direct.mask = "255.255.255.0";
    direct.interfaceName = "Ethernet0";
    EXPECT_EQ(direct.ciscoText(), "C    10.1.1.0/255.255.255.0 [0/0] is directly connected Ethernet0");

    LiveRtEntry learned = Live(4, 13);
    learned.destination = "10.2.0.0";
    learned.mask = "255.255.0.0";
    learned.via = "10.2.2.2";
    learned.interfaceName = "Serial0";
    EXPECT_EQ(learned.ciscoText(), "O    10.2.0.0/255.255.0.0 [0/0]  via 10.2.2.2, Serial0");

    const LiveRtEntry copy(learned);
    LiveRtEntry assigned;
    assigned = copy;
    const LiveRtEntry& same = assigned;
    assigned = same; // self-assignment keeps the fields
    EXPECT_EQ(assigned.ciscoText(), learned.ciscoText());
}

TEST(LiveRouteEntry, RouteEntryAndHopFromALiveRoute) {
    LiveRtEntry live = Live(4, 11);
    live.destination = "10.2.0.0";
    live.mask = "255.255.0.0";
    live.nextHopIp = "10.1.1.2";
    live.index = 7;
    // Differs from nextHopIp on purpose: the entry and the hop must take the next hop from
    // nextHopIp, while the listing line prints this text.
    live.via = "shown only";
    live.interfaceName = "Ethernet0";

    const RoutingTableEntry entry(live);
    EXPECT_EQ(entry.index, 7u);
    EXPECT_EQ(IpAddress(entry.destIp).textForm(), "10.2.0.0");
    EXPECT_EQ(IpAddress(entry.destMask).textForm(), "255.255.0.0");
    EXPECT_EQ(IpAddress(entry.nextHop).textForm(), "10.1.1.2");
    EXPECT_EQ(entry.outIf, "Ethernet0");
    EXPECT_EQ(entry.alg, OV_RA_EIGRP);

    const RoutingHop hop("R1", live);
    EXPECT_EQ(hop.curDevice, "R1");
    // The hop stores the short interface name, whereas the table entry above keeps the text as it
    // came.
    EXPECT_EQ(hop.outIntf, vexa::test::ShortIf("Ethernet0"));
    EXPECT_EQ(hop.destination, IpLocation(std::string("10.2.0.0/16")));
    EXPECT_EQ(hop.nextHopIp, IpAddress(std::string("10.1.1.2")));
    EXPECT_EQ(hop.alg, OV_RA_EIGRP);
    // A live route gives only the address of the next hop, so the device name and type stay unset.
    EXPECT_EQ(hop.nextDevice, "");
    EXPECT_EQ(hop.type, RoutingHop::kUnknownDeviceType);

    // Texts that are no dotted address give 0.
    live.destination = "ten";
    live.nextHopIp = "";
    const RoutingTableEntry bad(live);
    EXPECT_EQ(bad.destIp, 0u);
    EXPECT_EQ(bad.nextHop, 0u);
}

} // namespace
