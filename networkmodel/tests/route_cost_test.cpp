/*
 * Checks the cost classes of the routing protocols: the values their constructors leave, when a
 * cost counts as infinite, how metrics are computed and how two costs are ranked. Comparisons
 * return 1 when the object called is preferred, -1 when the argument is, and 0 for a tie or costs
 * that can't be ranked. The helpers Ospf and Igrp fill in the fields that a test doesn't vary, so
 * the case tables show only what decides the result.
 */
#include "networkmodel/route/routing_cost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fixes the process id at 1 and puts the route type first, whereas the constructor takes process,
// cost, area and type. The forwarding cost is no constructor argument and is set afterwards.
RoutingCostOspf Ospf(int type, uint32_t cost, int area = 0, uint32_t forwarding = 0) {
    RoutingCostOspf c(1, cost, area, type, false);
    c.forwardingCost = forwarding;
    return c;
}

// Sets both weights to 1, so the cost is the bandwidth term plus the delay.
RoutingCostIgrp Igrp(int32_t bandwidth, int32_t delay) {
    RoutingCostIgrp c(100);
    c.bandwidth = bandwidth;
    c.delay = delay;
    c.bandwidthWeight = c.delayWeight = 1;
    return c;
}

TEST(RouteCost, ConstructorsGiveEveryFieldAValue) {
    RoutingCostDirect direct;
    EXPECT_EQ(direct.metric, 0xFFFFFFFFu);
    EXPECT_EQ(direct.protocol, 1);
    EXPECT_EQ(direct.routeType, -1);
    RoutingCostStatic fixed;
    EXPECT_EQ(fixed.staticKind, 0);
    EXPECT_FALSE(fixed.isStaticRouteToNullIf());
    fixed.staticKind = 3;
    EXPECT_TRUE(fixed.isStaticRouteToNullIf());
    RoutingCostEigrp eigrp(7);
    EXPECT_EQ(eigrp.protocol, 3);
    EXPECT_EQ(eigrp.routeType, 1);
    EXPECT_EQ(eigrp.metric, 0u);
    // The single argument is the area, which also becomes the source area, while the process id
    // stays -1.
    RoutingCostOspf ospf(4);
    EXPECT_EQ(ospf.area, 4);
    EXPECT_EQ(ospf.sourceArea, 4);
    EXPECT_EQ(ospf.processId, -1);
    RoutingCostBgp bgp;
    EXPECT_EQ(bgp.med, 200u);
    EXPECT_EQ(bgp.routeType, -1);
}

TEST(RouteCost, Infinity) {
    EXPECT_FALSE(RoutingCostRip(15).isInfinity());
    EXPECT_TRUE(RoutingCostRip(16).isInfinity());
    EXPECT_TRUE(RoutingCostRip(0xFFFFFFFFu).isInfinity());

    // A bandwidth of 10000000 makes the bandwidth term 1 and the delay is 0, so the weight alone
    // sets the cost. That places it exactly below and then at the limit of 16777215.
    RoutingCostIgrp igrp = Igrp(10000000, 0);
    igrp.bandwidthWeight = 16777214;
    EXPECT_EQ(igrp.cost(), 16777214u);
    EXPECT_FALSE(igrp.isInfinity());
    igrp.bandwidthWeight = 16777215;
    EXPECT_TRUE(igrp.isInfinity());

    RoutingCostEigrp eigrp(1);
    eigrp.bandwidth = 10000000;
    eigrp.bandwidthWeight = 1;
    eigrp.delayWeight = 1;
    eigrp.delay = static_cast<int32_t>(0xFFFFFEFFu); // 256 + that wraps to all ones
    EXPECT_EQ(eigrp.cost(), 4294967295u);
    EXPECT_TRUE(eigrp.isInfinity());
    // Without the delay the cost is 256, so it was the sum that reached the infinite value.
    eigrp.delay = 0;
    EXPECT_FALSE(eigrp.isInfinity());

    EXPECT_FALSE(Ospf(14, 16777214).isInfinity());
    EXPECT_TRUE(Ospf(14, 16777215).isInfinity());
    EXPECT_TRUE(Ospf(14, 0xFFFFFFFFu).isInfinity());
}

TEST(RouteCost, CompositeMetric) {
    RoutingCostIgrp igrp = Igrp(1544, 2000);
    // 10000000 / 1544 is cut to 6476, and the delay of 2000 makes 8476.
    EXPECT_EQ(igrp.cost(), 8476u);
    RoutingCostEigrp eigrp(1);
    eigrp.bandwidth = 1544;
    eigrp.delay = 2000;
    eigrp.bandwidthWeight = eigrp.delayWeight = 1;
    // The bandwidth term is cut to 6476 before it is multiplied by 256: 1657856 + 2000 = 1659856.
    EXPECT_EQ(eigrp.cost(), 1659856u);
    // The caller owns the clone, so it goes into a unique_ptr. The cast below is valid because the
    // copy was made from an IGRP cost.
    std::unique_ptr<RoutingCost> copy(igrp.clone());
    EXPECT_EQ(static_cast<RoutingCostIgrp&>(*copy).cost(), 8476u);

    // A zero bandwidth, as the constructors leave it, is infinite rather than a division by zero.
    EXPECT_EQ(RoutingCostIgrp(1).cost(), RoutingCostIgrp::gIgrpInfinityCost);
    EXPECT_TRUE(RoutingCostIgrp(1).isInfinity());
    EXPECT_EQ(RoutingCostEigrp(1).cost(), RoutingCostEigrp::gEigrpInfinityCost);
    EXPECT_TRUE(RoutingCostEigrp(1).isInfinity());
}

TEST(RouteCost, OspfPreference) {
    // Route types use the codes of the routing table: 14 is O, 13 O IA, 12 O E1, 11 O N1 and 10 O
    // E2. Pairs listed in both orders check that the sign turns with the operands.
    const struct {
        RoutingCostOspf a, b;
        int expected;
    } cases[] = {
        {Ospf(13, 100, 0), Ospf(13, 1, 5), 1}, // inter-area: area 0 wins whatever the costs
        {Ospf(13, 100, 5), Ospf(13, 1, 0), -1},
        {Ospf(13, 10, 5), Ospf(13, 20, 5), 1},     // same area: lower cost
        {Ospf(10, 5, 0, 1), Ospf(10, 5, 0, 2), 1}, // E2 ties: lower forwarding cost
        {Ospf(10, 5, 0, 2), Ospf(10, 5, 0, 1), -1},
        {Ospf(12, 5, 0, 1), Ospf(12, 5, 0, 2), 0}, // E1 ties compare 0
        {Ospf(14, 1000, 0), Ospf(10, 1, 0), 1},    // O beats O E2 whatever the costs
        {Ospf(10, 1, 0), Ospf(14, 1000, 0), -1},
        {Ospf(11, 50, 0), Ospf(10, 1, 0), 1},   // N1 against E2
        {Ospf(12, 50, 1), Ospf(11, 10, 0), -1}, // E1 against N1 of another area: by cost
        {Ospf(12, 10, 1), Ospf(11, 10, 0), 1},  // ... external wins the tie
        {Ospf(11, 10, 0), Ospf(12, 10, 0), -1},
        {Ospf(11, 5, 0), Ospf(12, 10, 0), 1},
    };
    for (const auto& c : cases) {
        RoutingCostOspf a = c.a;
        EXPECT_EQ(a.compare(c.b), c.expected) << a.routeType << " " << a.ospfCost << " vs " << c.b.routeType;
    }

    // The E1 side takes the source-area shortcut; the N1 side goes by cost alone.
    RoutingCostOspf e1 = Ospf(12, 50, 1);
    e1.setSourceArea(3);
    RoutingCostOspf n1 = Ospf(11, 10, 3);
    EXPECT_EQ(e1.compare(n1), 1);
    EXPECT_EQ(n1.compare(e1), 1);

    RoutingCostRip rip(1);
    // Costs of different protocols aren't ranked by these two functions, so 0 here doesn't mean
    // equally good.
    EXPECT_EQ(e1.compare(rip), 0);
    EXPECT_EQ(e1.compareMetric(rip), 0);
}

TEST(RouteCost, ProtocolProcessAndMatching) {
    RoutingCostStatic fixed;
    RoutingCostRip rip(1);
    EXPECT_EQ(fixed.compareProtocol(rip), 1);
    EXPECT_EQ(rip.compareProtocol(fixed), -1);
    EXPECT_EQ(rip.compareProtocol(rip), 0);

    RoutingCostEigrp low(10), high(20);
    // The lower process number is preferred.
    EXPECT_EQ(low.compareProcessID(high), 1);
    EXPECT_EQ(high.compareProcessID(low), -1);
    // The type id here is the process number 10 plus the protocol number 3. The later checks
    // agree: OSPF process 10 gives 10 + 5, and BGP gives 65001 + 8.
    EXPECT_EQ(low.typeId(), 13);
    // For EIGRP and IGRP a process of -1 matches any process and the third argument has no effect.
    // OSPF does not take -1 as a wildcard, and its third argument has to fit as well.
    EXPECT_TRUE(low.typeMatch(RPT_EIGRP, -1, 0));
    EXPECT_FALSE(low.typeMatch(RPT_IGRP, -1, 0));
    EXPECT_TRUE(low.typeMatch(RPT_EIGRP, 10, 9));
    EXPECT_FALSE(low.typeMatch(high));

    RoutingCostIgrp igrp(55);
    EXPECT_TRUE(igrp.typeMatch(RPT_IGRP, -1, 123));
    EXPECT_EQ(igrp.getAs(), 55u);

    RoutingCostOspf ospf(1, 10, 0, 14, false);
    EXPECT_TRUE(ospf.typeMatch(RPT_OSPF, 1, 0));
    EXPECT_FALSE(ospf.typeMatch(RPT_OSPF, 1, 1));
    EXPECT_FALSE(ospf.typeMatch(RPT_OSPF, -1, 0));
    RoutingCostOspf process10(10, 1, 0, 14, false);
    EXPECT_EQ(process10.typeId(), 15);
    EXPECT_FALSE(ospf.typeMatch(process10));

    RoutingCostBgp bgp;
    bgp.as = 65001;
    EXPECT_EQ(bgp.typeId(), 65009);
    EXPECT_TRUE(bgp.isConfiguredRoute());
    RoutingCostBgp other;
    // The AS number plays no part in compare. Once the MEDs differ, compareMed prefers the lower
    // one, so 200 loses to 100.
    EXPECT_EQ(bgp.compare(other), 0);
    other.med = 100;
    EXPECT_EQ(bgp.compareMed(other), -1);
}

TEST(RouteCost, BgpTexts) {
    // The path keeps its order, since the sequence of AS numbers carries meaning, while the set
    // comes out ascending. Both leave a space after the last number.
    EXPECT_EQ(RoutingCostBgp::getAsPath({65001, 100}), "65001 100 ");
    EXPECT_EQ(RoutingCostBgp::getAsSet({300, 20}), "20 300 ");
    EXPECT_EQ(RoutingCostBgp::getCommunityList({}), "");
}

} // namespace
