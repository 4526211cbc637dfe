/*
 * Lays a centre node and its neighbours out in a pane with CMapPositionAlgorithm and compares the
 * coordinates it writes into the node list. A test fills the list, links the nodes, calls
 * InsertPaneNeighbour and then reads x and y through the positions AddPaneNode returned. The
 * engine remembers that layout, so a later PlotTopologyMapInPane has to go to the same engine
 * object to rescale it. One test goes through MapPositionAlgorithmAccess to look at the placement
 * of a shared segment before it is turned and fitted to the pane.
 */
#include "guitoolkit/layout/map_position_algorithm.h"
#include "guitoolkit/tests/layout_pane_support.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using layout_test::AddInterface;
using layout_test::AddPaneNode;
using layout_test::LinkBothWays;
using vexa::ui::CPoint;
using vexa::ui::CRect;

// Reads the node at the moment of the call, so the same position gives new coordinates after a
// redraw. The position must refer to a node, not to the end of the list.
CPoint At(MapPA_NodePos n) {
    return {n->x, n->y};
}

// Redrawing measures the labels' text, so the application is up.
class LayoutPaneTest : public vexa::ui::testing::AppTest {};

// An empty list gives 1 and a pane without room gives 2. The layout keeps 10 pixels free on each
// side, so a 20 x 20 pane has nothing left inside, while 21 x 21 leaves one pixel and is accepted.
TEST_F(LayoutPaneTest, ResultCodes) {
    CMapPositionAlgorithm engine;
    MapPA_NodeList empty;
    EXPECT_EQ(engine.InsertPaneNeighbour(CRect(0, 0, 300, 200), empty, empty.end()), 1);
    MapPA_NodeList nodes;
    MapPA_NodePos c = AddPaneNode(nodes, "c", kPaneNodeRouter);
    EXPECT_EQ(engine.InsertPaneNeighbour(CRect(0, 0, 20, 20), nodes, c), 2);
    EXPECT_EQ(engine.InsertPaneNeighbour(CRect(0, 0, 21, 21), nodes, c), 0);
}

TEST_F(LayoutPaneTest, LoneCentreSitsInTheMiddle) {
    CMapPositionAlgorithm engine;
    MapPA_NodeList nodes;
    MapPA_NodePos c = AddPaneNode(nodes, "c", kPaneNodeRouter);
    ASSERT_EQ(engine.InsertPaneNeighbour(CRect(0, 0, 300, 200), nodes, c), 0);
    EXPECT_EQ(At(c), CPoint(150, 100));
}

// Neighbours take their places in list order, and y grows downwards, so the second one (90
// degrees) ends at the bottom. The axes are stretched separately: 100 * 1.4 = 140 across and 100 *
// 0.9 = 90 down, measured from (150, 100).
TEST_F(LayoutPaneTest, NeighboursOnTheCircleFillThePane) {
    CMapPositionAlgorithm engine;
    MapPA_NodeList nodes;
    MapPA_NodePos c = AddPaneNode(nodes, "c", kPaneNodeRouter);
    std::vector<MapPA_NodePos> around;
    for (int i = 0; i < 4; ++i) {
        around.push_back(AddPaneNode(nodes, "r" + std::to_string(i), kPaneNodeRouter));
        LinkBothWays(c, around.back());
    }
    ASSERT_EQ(engine.InsertPaneNeighbour(CRect(0, 0, 300, 200), nodes, c), 0);
    // 0, 90, 180 and 270 degrees on a circle of 100, no turn (their mean is the centre), stretched to the
    // inner rectangle (10, 10, 290, 190).
    EXPECT_EQ(At(c), CPoint(150, 100));
    EXPECT_EQ(At(around[0]), CPoint(290, 100));
    EXPECT_EQ(At(around[1]), CPoint(150, 190));
    EXPECT_EQ(At(around[2]), CPoint(10, 100));
    EXPECT_EQ(At(around[3]), CPoint(150, 10));
    // No neighbour here hangs on a shared segment, so there is no angle to divide among the
    // members of one.
    EXPECT_EQ(engine.PartAngle(), 0);

    // A redraw in a pane twice the size rescales the remembered layout: 580/280 across, 380/180 down.
    auto dc = vexa::ui::CDC::CreateRecording();
    EXPECT_EQ(engine.PlotTopologyMapInPane(CRect(0, 0, 600, 400), nodes, c, *dc), 0);
    EXPECT_EQ(around[0]->x - around[2]->x, 580);
    EXPECT_EQ(around[1]->y - around[3]->y, 380);
    EXPECT_EQ(At(c), CPoint(300, 200));
    // Every rescaling starts from the saved layout, not from the last one.
    EXPECT_EQ(engine.PlotTopologyMapInPane(CRect(0, 0, 160, 200), nodes, c, *dc), 0);
    // The inner width is now 140, half of the laid-out 280, so the right neighbour goes from 290
    // to 10 + 280 / 2 = 150. The height is the laid-out 200 again, which brings y back to 100.
    EXPECT_EQ(At(around[0]), CPoint(150, 100));
    EXPECT_EQ(At(around[2]), CPoint(10, 100));
}

// The centre has no link to the segment itself; it is reached through the three routers, which
// each link to both.
TEST_F(LayoutPaneTest, NeighboursOfOneSegmentShareItsTangent) {
    CMapPositionAlgorithm engine;
    MapPA_NodeList nodes;
    MapPA_NodePos c = AddPaneNode(nodes, "c", kPaneNodeRouter);
    MapPA_NodePos lan = AddPaneNode(nodes, "lan", kPaneNodeLan);
    std::vector<MapPA_NodePos> routers;
    for (int i = 0; i < 3; ++i) {
        routers.push_back(AddPaneNode(nodes, "r" + std::to_string(i), kPaneNodeRouter));
        AddInterface(c, routers.back(), "e" + std::to_string(i), "10.0.0.1/24");
        AddInterface(routers.back(), lan, "f0", "10.1.0.1/24");
        AddInterface(lan, routers.back(), "", "");
    }
    ASSERT_EQ(engine.InsertPaneNeighbour(CRect(0, 0, 400, 400), nodes, c), 0);
    // 2.0943951024 is 2*pi/3, so the part angle expected between two neighbouring routers is pi/3.
    const double third = 2.0943951024 / 2;
    EXPECT_DOUBLE_EQ(engine.PartAngle(), third);

    // Before turning and fitting: the segment 200 out at pi/3, the routers where the rays at 0, pi/3 and
    // 2*pi/3 meet its tangent line (200, 100 and 200 from the centre).
    c->x = c->y = 0;
    // With the centre at the origin, hypot and atan2 give distance and angle directly. The call
    // starts at angle 0 with radius 100; three routers enclose two part angles, hence the 2*pi/3
    // returned. An outer router lies pi/3 off the middle ray, so it meets the tangent at 100 /
    // cos(pi/3) = 200.
    double used = MapPositionAlgorithmAccess::InsertMultiPartNeighbour(engine, c, lan, 100, 0, third);
    EXPECT_DOUBLE_EQ(used, 2 * third);
    struct Expected {
        MapPA_NodePos node;
        double distance, angle;
    } const expected[] = {
        {lan, 200, third}, {routers[0], 200, 0}, {routers[1], 100, third}, {routers[2], 200, 2 * third}};
    for (const Expected& e : expected) {
        EXPECT_NEAR(std::hypot(e.node->x, e.node->y), e.distance, 1.5) << e.node->name;
        EXPECT_NEAR(std::atan2(e.node->y, e.node->x), e.angle, 0.01) << e.node->name;
    }
}

// All nodes share one y here, so the layout has no height to scale by and y has to come from the
// middle of the pane, 200 / 2 = 100. The width is still stretched to 10 .. 290.
TEST_F(LayoutPaneTest, NodesOnOneLineAreCentredNotStretched) {
    struct Case {
        const char* what;
        int neighbours;
    } const cases[] = {{"one neighbour", 1}, {"two opposite neighbours", 2}};
    for (const Case& t : cases) {
        CMapPositionAlgorithm engine;
        MapPA_NodeList nodes;
        MapPA_NodePos c = AddPaneNode(nodes, "c", kPaneNodeRouter);
        for (int i = 0; i < t.neighbours; ++i)
            LinkBothWays(c, AddPaneNode(nodes, "r" + std::to_string(i), kPaneNodeRouter));
        ASSERT_EQ(engine.InsertPaneNeighbour(CRect(0, 0, 300, 200), nodes, c), 0) << t.what;
        for (const MapPA_Node& n : nodes) {
            EXPECT_EQ(n.y, 100) << t.what << " " << n.name;
            EXPECT_GE(n.x, 10) << t.what << " " << n.name;
            EXPECT_LE(n.x, 290) << t.what << " " << n.name;
        }
        // The last node is the only neighbour, at 0 degrees and so on the right edge, or the
        // second of two, at 180 degrees and so on the left edge.
        EXPECT_EQ(nodes.back().x, t.neighbours == 1 ? 290 : 10) << t.what;
    }
}

} // namespace
