/*
 * Runs CMapPositionAlgorithm::InsertPath, which gives positions to the nodes of a path on a map
 * that may already hold some of them. Path nodes are matched to the existing ones by id; the path
 * is filled in place, and the markers come back as 0 for a found node and 1 for a new one.
 * ScriptedDraws stands in for the random source and is created before the engine in each test, so
 * the positions are repeatable.
 */
#include "guitoolkit/layout/map_position_algorithm.h"
#include "guitoolkit/tests/layout_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using layout_test::Node;
using layout_test::ScriptedDraws;
using vexa::ui::CPoint;

// Joins each node to the next by id, so three nodes give two links. Comparing i + 1 with the size
// keeps an empty path from wrapping around, as size() - 1 would.
std::vector<MapPA_Link> Chain(const std::vector<MapPA_Node>& path) {
    std::vector<MapPA_Link> links;
    for (size_t i = 0; i + 1 < path.size(); ++i)
        links.push_back({path[i].id, path[i + 1].id});
    return links;
}

CPoint At(const MapPA_Node& n) {
    return {n.x, n.y};
}

// The subtraction is done before the conversion to double, so the difference itself must fit the
// coordinate type. The test with devices billions of pixels apart compares points instead.
double Distance(const MapPA_Node& a, const MapPA_Node& b) {
    return std::hypot(double(a.x - b.x), double(a.y - b.y));
}

TEST(LayoutPathTest, FoundPathIsCopiedWithoutDraws) {
    ScriptedDraws draws({0});
    CMapPositionAlgorithm engine;
    // Counted after the engine is built, so that only draws taken by InsertPath itself can change
    // the number.
    int before = draws.Drawn();
    std::vector<MapPA_Node> existing{Node(1, 50, 60), Node(2, 300, 60)};
    std::vector<MapPA_Node> path{Node(2), Node(1)};
    // The 9 is a leftover that must vanish: the markers are rebuilt with one entry for each path
    // node.
    std::vector<int> markers{9};
    EXPECT_EQ(engine.InsertPath(existing, path, markers, Chain(path)), 0);
    EXPECT_EQ(markers, (std::vector<int>{0, 0}));
    EXPECT_EQ(At(path[0]), CPoint(300, 60));
    EXPECT_EQ(At(path[1]), CPoint(50, 60));
    EXPECT_EQ(draws.Drawn(), before);
}

TEST(LayoutPathTest, RunsBetweenFoundNodesFillFromTheFront) {
    // Draws of 0: no deviation from the line, each node on the middle of the gap left.
    ScriptedDraws draws({0});
    CMapPositionAlgorithm engine;
    std::vector<MapPA_Node> existing{Node(1, 100, 100), Node(5, 500, 100)};
    std::vector<MapPA_Node> path{Node(1), Node(2), Node(3), Node(4), Node(5)};
    std::vector<int> markers;
    // Three new nodes share the 400 pixels between the found ones: 400 / 4 = 100 gives x 200, then
    // 300 / 3 = 100 gives 300, then 200 / 2 = 100 gives 400. Each step measures from the node just
    // placed, so the order of filling matters.
    ASSERT_EQ(engine.InsertPath(existing, path, markers, Chain(path)), 0);
    EXPECT_EQ(markers, (std::vector<int>{0, 1, 1, 1, 0}));
    EXPECT_EQ(At(path[1]), CPoint(200, 100)); // a quarter of the gap
    EXPECT_EQ(At(path[2]), CPoint(300, 100)); // a third of what remains
    EXPECT_EQ(At(path[3]), CPoint(400, 100)); // the middle of the last part
    // The links name their ends by id, so a path coming back with other ids would no longer fit
    // them.
    for (size_t i = 0; i < path.size(); ++i)
        EXPECT_EQ(path[i].id, int(i) + 1) << "ids given back";
}

TEST(LayoutPathTest, NewPathsAndEndsAreLaidOutward) {
    struct Case {
        const char* what;
        std::vector<MapPA_Node> existing;
        std::vector<MapPA_Node> path;
        std::vector<int> markers;
    };
    const Case cases[] = {
        {"all new on an empty map", {}, {Node(1), Node(2), Node(3)}, {1, 1, 1}},
        {"all new beside devices", {Node(10, 400, 300), Node(11, 600, 500)}, {Node(1), Node(2)}, {1, 1}},
        {"one found in the middle", {Node(10, 400, 300)}, {Node(1), Node(10), Node(2)}, {1, 0, 1}},
        {"found at both ends of the map",
         {Node(10, 30, 30), Node(11, 900, 30)},
         {Node(1), Node(10), Node(2), Node(11), Node(3)},
         {1, 0, 1, 0, 1}},
    };
    // Each case starts its own draws and engine, so no case depends on how many draws the one
    // before it took.
    for (const Case& c : cases) {
        // Full draws among them: no infinite distance reaches a position.
        ScriptedDraws draws(layout_test::VariedDraws(4999));
        CMapPositionAlgorithm engine;
        std::vector<MapPA_Node> path = c.path;
        std::vector<int> markers;
        ASSERT_EQ(engine.InsertPath(c.existing, path, markers, Chain(c.path)), 0) << c.what;
        EXPECT_EQ(markers, c.markers) << c.what;
        for (size_t i = 0; i < path.size(); ++i) {
            EXPECT_EQ(path[i].id, c.path[i].id) << c.what;
            EXPECT_GE(path[i].x, 20) << c.what;
            EXPECT_GE(path[i].y, 15) << c.what;
            EXPECT_LT(path[i].x, 5000) << c.what;
            EXPECT_LT(path[i].y, 5000) << c.what;
            // Two found neighbours keep whatever distance the map gave them, so only pairs with a
            // new node are measured. The limit of 78 lies two pixels under the step of 80 that the
            // straight-on test below shows.
            if (i > 0 && (markers[i] || markers[i - 1])) {
                EXPECT_GE(Distance(path[i], path[i - 1]), 78) << c.what << " at " << i;
            }
        }
        // Only the first case has an empty map. Its three nodes must stay near the upper left
        // corner: the limits are 320 beyond the smallest x of 20 and the smallest y of 15.
        if (c.existing.empty()) {
            const MapPA_Node& last = path.back();
            EXPECT_LE(last.x, 340) << c.what;
            EXPECT_LE(last.y, 335) << c.what;
        }
    }
}

TEST(LayoutPathTest, DevicesBillionsOfPixelsApartStayFarApart) {
    // Draws of 0: the node after the last found one continues the path 80 pixels straight on. The first
    // found device lies more than four billion pixels back, beyond what a squared distance holds in 64 bits.
    ScriptedDraws draws({0});
    CMapPositionAlgorithm engine;
    std::vector<MapPA_Node> existing{Node(1, 2100000000, 1000), Node(2, -2100000000, 1000)};
    std::vector<MapPA_Node> path{Node(2), Node(1), Node(3)};
    std::vector<int> markers;
    // The devices are 4,200,000,000 apart, and the square of that, about 1.76e19, exceeds the
    // signed 64-bit limit of about 9.22e18. An overflow would spoil the direction from node 2 to
    // node 1, which is what carries node 3 on to 2100000000 + 80 with y unchanged.
    ASSERT_EQ(engine.InsertPath(existing, path, markers, Chain(path)), 0);
    EXPECT_EQ(markers, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(At(path[2]), CPoint(2100000080, 1000));
}

TEST(LayoutPathTest, LinkWithoutLengthFailsTheCrossingCount) {
    ScriptedDraws draws({0});
    CMapPositionAlgorithm engine;
    std::vector<MapPA_Node> existing{Node(1, 200, 200), Node(2, 200, 200)};
    std::vector<MapPA_Node> path{Node(1), Node(3), Node(2)};
    std::vector<int> markers;
    // The links are written out because Chain would not join nodes 1 and 2. Both stand at (200,
    // 200), so the link {1, 2} has no length, and the call reports that as -3.
    EXPECT_EQ(engine.InsertPath(existing, path, markers, {{1, 3}, {3, 2}, {1, 2}}), -3);
}

} // namespace
