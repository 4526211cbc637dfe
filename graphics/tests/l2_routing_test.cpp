// Routes of links that end on switch ports, and the strategies that choose the first bend.

#include "graphics/l2/port_link_routing.h"
#include "l2_test_support.h"

#include <gtest/gtest.h>

#include <set>

using l2test::AddPort;
using l2test::AddSwitch;
using l2test::Points;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using Route = std::vector<CPoint>;

namespace {

// The ports get explicit rectangles and slots, so no layout has to run and each expected route can
// be worked out from the port centres. The slot's row tells the edge from which a route leaves.
// The page comes first because the switches and ports are created on it.
class L2Routing : public ::testing::Test {
protected:
    CNetMap page;
    // Switch A spans x 100..200, y 100..200; switch B x 300..400, y 150..250.
    CCompSwitch* a = AddSwitch(page, CRect(100, 100, 200, 200), "A");
    CCompSwitch* b = AddSwitch(page, CRect(300, 150, 400, 250), "B");
    // Port centres: aTop (105, 103), aBottom (125, 196), bTop (305, 153), bBottom (305, 246), bRight (397,
    // 165).
    CCompSwitchPort* aTop = AddPort(page, a, "Fa0/1", 0, 0, CRect(100, 100, 110, 107));
    CCompSwitchPort* aBottom = AddPort(page, a, "Fa0/2", 1, 1, CRect(120, 193, 130, 200));
    CCompSwitchPort* bTop = AddPort(page, b, "Fa0/1", 0, 0, CRect(300, 150, 310, 157));
    CCompSwitchPort* bBottom = AddPort(page, b, "Fa0/2", 1, 0, CRect(300, 243, 310, 250));
    CCompSwitchPort* bRight = AddPort(page, b, "Fa0/3", 2, 0, CRect(394, 161, 400, 169));
    // One link serves all cases of a test, so each routing call has to replace the points of the
    // one before.
    CLinkLine link;
};

} // namespace

// Neither end is a port, so there is no edge to leave from and no strategy is asked: the line
// joins the two glue points.
TEST_F(L2Routing, PlainDevicesGetAStraightLine) {
    auto* d1 = new CCompDevice(1000);
    d1->SetNormalRect(CRect(0, 0, 40, 40));
    page.AddCreatedComponent(d1, true, true);
    EXPECT_EQ(SetPortLinkPoints(d1, a, &link), 2);
    EXPECT_EQ(Points(link), (Route{d1->GetGluePoint(-1, 1.0), a->GetGluePoint(-1, 1.0)}));
}

TEST_F(L2Routing, FixedOffsetRoutesBetweenPorts) {
    // The selector makes its strategy current for as long as it lives, so it has to exist before
    // the first route is computed.
    _UseFixOffsetPLLStrategy fixed;
    // The fixed offset is 50 from the port's centre, away from its edge: 103 - 50 = 53 above aTop,
    // 246 + 50 = 296 below bBottom and 397 + 50 = 447 beside bRight. A top to bottom route changes
    // height halfway, at x (105 + 305) / 2 = 205.
    struct Case {
        const char* what;
        CCompSwitchPort* from;
        CCompSwitchPort* to;
        Route route;
    } cases[] = {
        {"top to top runs at the first bend", aTop, bTop, {{105, 103}, {105, 53}, {305, 53}, {305, 153}}},
        {"top to bottom crosses halfway",
         aTop,
         bBottom,
         {{105, 103}, {105, 53}, {205, 53}, {205, 296}, {305, 296}, {305, 246}}},
        {"bottom to right bends once",
         aBottom,
         bRight,
         {{125, 196}, {125, 246}, {447, 246}, {447, 165}, {397, 165}}},
    };
    for (const Case& c : cases) {
        const int count = SetPortLinkPoints(c.from, c.to, &link);
        EXPECT_EQ(count, static_cast<int>(c.route.size())) << c.what;
        EXPECT_EQ(Points(link), c.route) << c.what;
    }
}

// The bottom port's centre is at y 3, so its bend is at 3 + 50 = 53, level with aTop's. The two
// vertices at x 205 would then be the same point, and one is dropped: five points instead of six.
TEST_F(L2Routing, EqualBendHeightsDropOneMiddleVertex) {
    _UseFixOffsetPLLStrategy fixed;
    // A bottom port whose bend lies where aTop's does (y 53).
    CCompSwitch* c = AddSwitch(page, CRect(300, -50, 400, 10), "C");
    CCompSwitchPort* cBottom = AddPort(page, c, "Fa0/1", 1, 0, CRect(300, 0, 310, 7));
    EXPECT_EQ(SetPortLinkPoints(aTop, cBottom, &link), 5);
    EXPECT_EQ(Points(link), (Route{{105, 103}, {105, 53}, {205, 53}, {305, 53}, {305, 3}}));
}

TEST_F(L2Routing, DeviceToPortRunsAtTheHigherPoint) {
    _UseFixOffsetPLLStrategy fixed;
    auto* device = new CCompDevice(1000);
    device->SetNormalRect(CRect(380, 280, 420, 320));
    page.AddCreatedComponent(device, true, true);
    const CPoint d = device->GetGluePoint(-1, 1.0);
    // The route is stored in the order of the arguments, so here it ends at the port. The port's
    // bend at 53 is higher than the device's point, and the run is made there.
    EXPECT_EQ(SetPortLinkPoints(device, aTop, &link), 4);
    EXPECT_EQ(Points(link), (Route{d, {d.x, 53}, {105, 53}, {105, 103}}));
    // Below a bottom port the run takes the lower point.
    EXPECT_EQ(SetPortLinkPoints(aBottom, device, &link), 4);
    EXPECT_EQ(Points(link), (Route{{125, 196}, {125, d.y}, d, d}));
    // Beside a right port the run keeps the bend's x.
    EXPECT_EQ(SetPortLinkPoints(bRight, device, &link), 4);
    EXPECT_EQ(Points(link), (Route{{397, 165}, {447, 165}, {447, d.y}, d}));
}

// Each switch has its own counter for each edge. The top of A starts at 43 and grows by 10 with
// each use, while B, the second switch asked for a top edge, starts at 50. Calls for other edges
// in between don't disturb A, which goes on with 63. The expected values therefore depend on the
// order of the calls.
TEST_F(L2Routing, IncreasingOffsetsPerSwitchEdge) {
    _UseIncreasingPLLStrategy increasing;
    PortLinkLayoutStrategy* s = PortLinkLayoutStrategy::GetCurrent();
    EXPECT_EQ(s->GetOffset(aTop, 0), 43);
    EXPECT_EQ(s->GetOffset(aTop, 0), 53);
    EXPECT_EQ(s->GetOffset(bTop, 0), 50);
    EXPECT_EQ(s->GetOffset(bBottom, 1), 37);
    EXPECT_EQ(s->GetOffset(aBottom, 1), 41);
    EXPECT_EQ(s->GetOffset(bRight, 2), 43);
    EXPECT_EQ(s->GetOffset(bRight, 3), 37);
    EXPECT_EQ(s->GetOffset(bRight, 7), 0) << "an unknown edge moves no counter";
    EXPECT_EQ(s->GetOffset(aTop, 0), 63);
    // A new selector starts over.
    _UseIncreasingPLLStrategy again;
    EXPECT_EQ(PortLinkLayoutStrategy::GetCurrent()->GetOffset(aTop, 0), 43);
}

// Leaving a scope brings back the strategy that was current when its selector was made, so
// selectors can be nested. The strategies are shared instances and can be compared by address.
TEST_F(L2Routing, SelectorsNestAndRestore) {
    PortLinkLayoutStrategy* before = PortLinkLayoutStrategy::GetCurrent();
    {
        _UseFixOffsetPLLStrategy fixed;
        EXPECT_EQ(PortLinkLayoutStrategy::GetCurrent(), &PortLinkFixoffsetLayoutStrategy::Instance());
        {
            _UseIncreasingPLLStrategy increasing;
            EXPECT_EQ(PortLinkLayoutStrategy::GetCurrent(), &PortLinkIncreasingLayoutStrategy::Instance());
        }
        EXPECT_EQ(PortLinkLayoutStrategy::GetCurrent(), &PortLinkFixoffsetLayoutStrategy::Instance());
    }
    EXPECT_EQ(PortLinkLayoutStrategy::GetCurrent(), before);
}

TEST_F(L2Routing, RandomOffsetsStayInRange) {
    // The current strategy is shared by all routing, so it is saved here and put back at the end
    // for the tests that follow.
    PortLinkLayoutStrategy* saved = PortLinkLayoutStrategy::GetCurrent();
    PortLinkLayoutStrategy::SetCurrent(nullptr);
    SetPortLinkPoints(aTop, bTop, &link);
    EXPECT_EQ(PortLinkLayoutStrategy::GetCurrent(), &PortLinkRandomLayoutStrategy::Instance())
        << "routing with no strategy makes the random one current";
    // The first bend lies straight above aTop's centre at y 103, so the difference is the offset
    // that was drawn, from 50 to 149.
    const int bend = 103 - link.GetPoint(1).y;
    EXPECT_GE(bend, 50);
    EXPECT_LE(bend, 149);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int offset = PortLinkRandomLayoutStrategy::Instance().GetOffset(aTop, 0);
        ASSERT_GE(offset, 50);
        ASSERT_LE(offset, 149);
        seen.insert(offset);
    }
    EXPECT_GT(seen.size(), 1u) << "draws differ within one second";
    PortLinkLayoutStrategy::SetCurrent(saved);
}

// Links within one switch run inside its frame. Opposite edges are joined directly, and
// neighbouring edges get one corner from the top port's x and the left port's y. On a shared edge
// the run's depth depends on the first port's column: 13 below the centre for column 2 but 10 for
// column 0.
TEST_F(L2Routing, SameSwitchRoutes) {
    CCompSwitchPort* aTop2 = AddPort(page, a, "Fa0/3", 0, 2, CRect(160, 100, 170, 107));
    CCompSwitchPort* aLeft = AddPort(page, a, "Fa0/4", 3, 1, CRect(100, 140, 110, 148));
    CCompSwitchPort* aLeft2 = AddPort(page, a, "Fa0/5", 3, 3, CRect(100, 170, 110, 178));
    // a has five live ports.
    struct Case {
        const char* what;
        CCompSwitchPort* p1;
        CCompSwitchPort* p2;
        Route route;
    } cases[] = {
        {"opposite edges", aTop, aBottom, {{105, 103}, {125, 196}}},
        {"top then left bends under the top port", aTop2, aLeft, {{165, 103}, {165, 144}, {105, 144}}},
        {"left then top bends beside the left port", aLeft, aTop2, {{105, 144}, {165, 144}, {165, 103}}},
        {"same top edge, column 2", aTop2, aTop, {{165, 103}, {165, 116}, {105, 116}, {105, 103}}},
        {"same top edge, column 0", aTop, aTop2, {{105, 103}, {105, 113}, {165, 113}, {165, 103}}},
        {"same left edge, column 3", aLeft2, aLeft, {{105, 174}, {130, 174}, {130, 144}, {105, 144}}},
    };
    for (const Case& c : cases) {
        // The returned count is that of the route itself, three for a corner, even though the link
        // then holds four points.
        EXPECT_EQ(SetSameSwitchPortLinkPoints(a, c.p1, c.p2, &link), static_cast<int>(c.route.size()))
            << c.what;
        // The link line keeps a three-point route with its last point doubled.
        Route stored = c.route;
        if (stored.size() == 3)
            stored.push_back(stored.back());
        EXPECT_EQ(Points(link), stored) << c.what;
    }
}

// Without a slot, the port's distance from the switch's top at y 100 decides: 5 below it still
// counts as the top edge, 8 below it as the bottom.
TEST_F(L2Routing, UnplacedPortsTakeTheEdgeNearTheirTop) {
    CCompSwitchPort* high = AddPort(page, a, "Fa0/8", -1, -1, CRect(150, 105, 160, 112));
    CCompSwitchPort* low = AddPort(page, a, "Fa0/9", -1, -1, CRect(150, 108, 160, 115));
    EXPECT_EQ(GetPortLinkSide(high), 0);
    EXPECT_EQ(GetPortLinkSide(low), 1);
    EXPECT_EQ(high->IsAlignTopOrLeft(), 0) << "placement and routing agree";
    EXPECT_EQ(low->IsAlignTopOrLeft(), 1);
    // A placed port answers with the row of its slot, here the right edge.
    EXPECT_EQ(bRight->IsAlignTopOrLeft(), 2);
}
