#include "guitoolkit/layout/map_position_algorithm.h"
#include "guitoolkit/tests/layout_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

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

namespace {

// A crowded map: 700 nodes scattered over a square about the origin (negative coordinates too), each linked
// to a few near ones, some links across the whole map, 16 new nodes around a node in the crowd (three of
// them linked on to far nodes and one to another new node) and two nodes placed after their anchors.
struct CrowdedMap {
    std::vector<MapPA_Node> existing;
    std::vector<MapPA_Node> fresh;
    std::vector<unsigned char> flags;
    std::vector<MapPA_Link> links;

    CrowdedMap() {
        std::mt19937 random(11);
        for (int i = 0; i < 700; ++i)
            existing.push_back(Node(i + 1, int(random() % 4000) - 500, int(random() % 4000) - 500));
        existing[0].x = existing[0].y = 1500; // the centre, in the middle of the crowd
        for (int i = 0; i < 700; ++i)
            for (int k = 0; k < 3; ++k) {
                const int j = int(random() % 700);
                if (std::abs(existing[size_t(i)].x - existing[size_t(j)].x) < 500 &&
                    std::abs(existing[size_t(i)].y - existing[size_t(j)].y) < 500 && i != j)
                    links.push_back({i + 1, j + 1});
            }
        for (int k = 0; k < 6; ++k)
            links.push_back({int(random() % 350) + 1, int(random() % 350) + 351});
        for (int k = 0; k < 18; ++k) {
            fresh.push_back(Node(1000 + k));
            flags.push_back(k >= 16 ? 1 : 0);
            links.push_back({k >= 16 ? 1000 + k - 16 : 1, 1000 + k});
        }
        links.push_back({1003, 650});
        links.push_back({1007, 20});
        links.push_back({1011, 333});
        links.push_back({1004, 1005});
    }
};

} // namespace

TEST(LayoutNeighbourTest, PlacementsOnACrowdedMapStayAsTheyWere) {
    ScriptedDraws draws(layout_test::VariedDraws(5000));
    CrowdedMap map;
    CMapPositionAlgorithm engine;
    ASSERT_EQ(engine.InsertNeighbour(map.existing, map.fresh, map.flags, map.links, 1), 0);
    std::string got;
    for (const MapPA_Node& n : map.fresh)
        got += std::to_string(n.id) + ":" + std::to_string(n.x) + "," + std::to_string(n.y) + " ";
    // Taken from the placement that scanned every node and link for each candidate.
    EXPECT_EQ(got, "1000:1631,1389 1001:1506,1598 1002:1712,1417 1003:1564,1587 1004:1728,1499 "
                   "1005:1552,1683 1006:1628,1301 1007:1549,1602 1008:1662,1553 1009:1533,1356 "
                   "1010:1589,1546 1011:1556,1435 1012:1559,1558 1013:1576,1530 1014:1650,1476 "
                   "1015:1577,1429 1016:1751,1336 1017:1482,1723 ");
}

TEST(LayoutNeighbourTest, ALinkOfExistingNodesAtOneSpotFailsThePlacement) {
    // Crossings with a link shorter than a pixel cannot be counted; an unlinked pair at one spot is fine.
    for (bool linked : {false, true}) {
        ScriptedDraws draws(layout_test::VariedDraws(500));
        CrowdedMap map;
        map.existing.push_back(Node(900, 300, 300));
        map.existing.push_back(Node(901, 300, 300));
        if (linked)
            map.links.push_back({900, 901});
        CMapPositionAlgorithm engine;
        EXPECT_EQ(engine.InsertNeighbour(map.existing, map.fresh, map.flags, map.links, 1), linked ? 2 : 0)
            << linked;
    }
}
