#include "guitoolkit/layout/map_position_algorithm.h"
#include "guitoolkit/tests/layout_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using layout_test::Node;
using layout_test::ScriptedDraws;
using vexa::ui::CPoint;

double Angle(const MapPA_Node& n, CPoint from) {
    return std::atan2(double(n.y - from.y), double(n.x - from.x));
}

double Distance(const MapPA_Node& n, CPoint from) {
    return std::hypot(double(n.x - from.x), double(n.y - from.y));
}

TEST(LayoutNeighbourTest, ResultCodes) {
    struct Case {
        const char* what;
        std::vector<MapPA_Node> newNodes;
        std::vector<unsigned char> flags;
        std::vector<MapPA_Link> links;
        int centre;
        int result;
    } const cases[] = {
        {"flags shorter than the nodes", {Node(2), Node(3)}, {0}, {}, 1, 1},
        {"no new nodes", {}, {}, {}, 1, 2},
        {"only deferred nodes", {Node(2)}, {1}, {{1, 2}}, 1, 2},
        {"no centre", {Node(2)}, {0}, {}, 9, 5},
        {"deferred node linked only to an existing node", {Node(2), Node(3)}, {0, 1}, {{1, 2}, {1, 3}}, 1, 4},
    };
    for (const Case& c : cases) {
        ScriptedDraws draws({5000, 21000, 12000});
        CMapPositionAlgorithm engine;
        std::vector<MapPA_Node> nodes = c.newNodes;
        EXPECT_EQ(engine.InsertNeighbour({Node(1, 400, 400)}, nodes, c.flags, c.links, c.centre), c.result)
            << c.what;
        if (c.result == 1) {
            EXPECT_EQ(nodes.size(), c.newNodes.size()) << c.what;
        }
    }
}

TEST(LayoutNeighbourTest, NewNodesFanOutAroundTheOrientation) {
    // Draws of 0: the orientation starts at angle 0 (nothing else near the centre), distance 80, no
    // deviation.
    ScriptedDraws draws({0});
    CMapPositionAlgorithm engine;
    std::vector<MapPA_Node> nodes{Node(2), Node(3), Node(4)};
    ASSERT_EQ(engine.InsertNeighbour({Node(1, 500, 500)}, nodes, {0, 0, 0}, {}, 1), 0);
    const double fan = kLayoutPi / 4;
    const double expected[] = {0, fan, -fan};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(Angle(nodes[k], CPoint(500, 500)), expected[k], 0.02) << k;
        EXPECT_NEAR(Distance(nodes[k], CPoint(500, 500)), 80, 1.5) << k;
        EXPECT_EQ(nodes[k].id, int(k) + 2) << "ids given back";
    }
}

TEST(LayoutNeighbourTest, PlacedNodesKeepTheirDistanceAndBounds) {
    struct Case {
        const char* what;
        CPoint centre;
        std::vector<int> draws;
    } const cases[] = {
        {"open ground", CPoint(400, 300), {7000, 30000, 18000, 2500, 26000, 11000}},
        // 32767 would make the distance infinite: drawn again.
        {"full draw", CPoint(400, 300), {32767, 7000, 32767, 30000, 18000}},
        {"centre in the corner", CPoint(0, 0), {7000, 30000, 18000, 2500, 26000, 11000}},
    };
    for (const Case& c : cases) {
        ScriptedDraws draws(c.draws);
        CMapPositionAlgorithm engine;
        std::vector<MapPA_Node> nodes{Node(2)};
        ASSERT_EQ(engine.InsertNeighbour({Node(1, c.centre.x, c.centre.y)}, nodes, {0}, {{1, 2}}, 1), 0)
            << c.what;
        EXPECT_GE(nodes[0].x, 20) << c.what;
        EXPECT_GE(nodes[0].y, 15) << c.what;
        if (c.centre.x > 100) {
            EXPECT_GE(Distance(nodes[0], c.centre), 79) << c.what;
        }
        EXPECT_LT(Distance(nodes[0], c.centre), 1000) << c.what;
    }
}

TEST(LayoutNeighbourTest, DeferredNodesFollowTheirAnchorOutward) {
    ScriptedDraws draws({0});
    CMapPositionAlgorithm engine;
    std::vector<MapPA_Node> nodes{Node(7), Node(2)};
    ASSERT_EQ(engine.InsertNeighbour({Node(1, 500, 500)}, nodes, {1, 0}, {{1, 2}, {2, 7}}, 1), 0);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].id, 2) << "deferred nodes go behind";
    EXPECT_EQ(nodes[1].id, 7);
    EXPECT_EQ(CPoint(nodes[0].x, nodes[0].y), CPoint(580, 500));
    // Around the anchor, oriented away from the centre.
    EXPECT_EQ(CPoint(nodes[1].x, nodes[1].y), CPoint(660, 500));
}

TEST(LayoutNeighbourTest, ExchangesUntangleCrossedLinks) {
    // Two new nodes each linked to an existing node on the far side: a crossing that one exchange removes.
    ScriptedDraws draws({0, 20000, 9000, 31000, 4000, 15000});
    CMapPositionAlgorithm engine;
    std::vector<MapPA_Node> existing{Node(1, 500, 500), Node(10, 800, 380), Node(11, 800, 620)};
    std::vector<MapPA_Node> nodes{Node(2), Node(3)};
    ASSERT_EQ(engine.InsertNeighbour(existing, nodes, {0, 0}, {{1, 2}, {1, 3}, {2, 11}, {3, 10}}, 1), 0);
    // Node 2 links to the lower far node, so it ends below node 3.
    EXPECT_GT(nodes[0].y, nodes[1].y);
}

} // namespace
