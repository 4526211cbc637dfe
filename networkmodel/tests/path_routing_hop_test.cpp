/*
 * Tests the value type for one routing hop: its defaults, its two ways of comparing and its
 * feature bits. Equality and the ordering used by sets look at different fields, so two unequal
 * hops can still be one element of a set. Code that keeps hops in a set has to allow for that.
 */
#include "networkmodel/path/routing_hop.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(PathRoutingHop, NewHopValues) {
    const RoutingHop hop;
    EXPECT_EQ(hop.type, 1036);
    EXPECT_EQ(hop.nextHopType, 1036);
    EXPECT_EQ(hop.alg, OV_RA_UNKNOWN);
    EXPECT_EQ(hop.routeHopType, 0);
    EXPECT_TRUE(hop.nextHopIp.isNull());
    EXPECT_TRUE(hop.destination.isNull());

    // The fifth argument has no effect on the out interface, which is still empty afterwards.
    const RoutingHop full("R1", IpLocation(IpAddress("10.2.0.0"), 16), IpAddress("10.0.0.2"), "R2", "ignored",
                          OV_RA_OSPF);
    EXPECT_EQ(full.curDevice, "R1");
    EXPECT_EQ(full.nextDevice, "R2");
    EXPECT_EQ(full.nextHopIp.textForm(), "10.0.0.2");
    EXPECT_EQ(full.destination.textFormByMaskLen(), "10.2.0.0/16");
    EXPECT_EQ(full.alg, OV_RA_OSPF);
    EXPECT_EQ(full.outIntf, "");
}

// Equality looks at the route; the set order only at the joined device, out interface and next device.
TEST(PathRoutingHop, EqualityAndSetOrder) {
    RoutingHop a("R1");
    a.outIntf = "s0";
    a.nextDevice = "R2";
    RoutingHop b = a;
    // The feature bits and the in interface are outside the comparison, so b still equals a.
    b.routeHopType = RoutingHop::RHT_SNMP;
    b.inIntf = "e0";
    EXPECT_EQ(a, b);

    RoutingHop c = a;
    c.nextHopIp = IpAddress("10.0.0.9");
    EXPECT_NE(a, c);
    EXPECT_FALSE(a < c);
    EXPECT_FALSE(c < a);
    EXPECT_TRUE(a.equalRoute(b));
    EXPECT_FALSE(a.equalRoute(c));

    // The three fields are joined with no separator: a, bc, d and ab, c, d both give abcd, so the
    // set keeps one of them.
    RoutingHop joined1("a");
    joined1.outIntf = "bc";
    joined1.nextDevice = "d";
    RoutingHop joined2("ab");
    joined2.outIntf = "c";
    joined2.nextDevice = "d";
    EXPECT_EQ((std::set<RoutingHop>{joined1, joined2}.size()), 1u);

    // Byte order: a high byte sorts after ASCII, and a prefix first.
    RoutingHop high("R\xC3");
    RoutingHop plain("RZ");
    EXPECT_TRUE(plain < high);
    EXPECT_TRUE(RoutingHop("R") < RoutingHop("R1"));
}

TEST(PathRoutingHop, FeatureBits) {
    RoutingHop hop;
    // Clearing a bit that is not set changes nothing.
    hop.setMaster(false);
    EXPECT_EQ(hop.routeHopType, 0);
    hop.setUseVRRP(true);
    hop.setFromFixup(true);
    EXPECT_TRUE(hop.isUseVRRP());
    EXPECT_TRUE(hop.isFromFixup());
    EXPECT_FALSE(hop.isUseHSRP());
    hop.setUseVRRP(false);
    EXPECT_EQ(hop.routeHopType, RoutingHop::RHT_FIXUP);

    // A mask matches only if all of its bits are set: 1 lacks bit 2 of mask 3. The empty mask
    // therefore matches any value.
    EXPECT_TRUE(RoutingHop::IsHopHasFeature(0, 0));
    EXPECT_TRUE(RoutingHop::IsHopHasFeature(3, 3));
    EXPECT_FALSE(RoutingHop::IsHopHasFeature(1, 3));
    EXPECT_EQ(RoutingHop::SetHopFeature(0x0F, 0x06, false), 0x09);
    EXPECT_EQ(RoutingHop::SetHopFeature(0x01, 0x06, true), 0x07);
}

} // namespace
