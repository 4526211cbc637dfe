#include "guitoolkit/layout/map_arithmetic.h"
#include "guitoolkit/tests/layout_test_support.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using layout_test::ScriptedDraws;
using vexa::ui::CPoint;
using vexa::ui::CSize;

// Builds a linked list from values; freed by the caller with freenodelist.
template <class Node> Node* Linked(const std::vector<Node>& nodes) {
    Node* head = nullptr;
    for (size_t i = nodes.size(); i-- > 0;) {
        Node* n = new Node(nodes[i]);
        n->next = head;
        head = n;
    }
    return head;
}

std::vector<PathNode> Path(std::initializer_list<const char*> names) {
    std::vector<PathNode> path;
    int index = 0;
    for (const char* n : names)
        path.emplace_back(n, index++);
    return path;
}

std::vector<PathNode> Unlinked(PathNode* head) {
    std::vector<PathNode> out;
    for (; head; head = head->next)
        out.push_back(*head);
    return out;
}

long long Squared(CPoint a, CPoint b) {
    long long dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Places path among existing on an 800 x 600 canvas in the vector form (form 0) or the list form (form 1);
// false when the call refuses.
bool PlaceInForm(int form, const std::vector<ExistNode>& existing, std::vector<PathNode>& path,
                 int attempts) {
    if (form == 0)
        return MapArithmetic1(existing, path, CSize(800, 600), 30, attempts);
    ExistNode* list = Linked(existing);
    PathNode* linked = Linked(path);
    const bool placed = MapArithmetic(list, linked, 30, attempts);
    path = Unlinked(linked);
    freenodelist(linked);
    freenodelist(list);
    return placed;
}

TEST(LayoutMapArithmeticTest, PathNodeDefaultsAndAssignment) {
    PathNode fresh;
    EXPECT_EQ(fresh.toPlace, 1);
    EXPECT_EQ(CPoint(fresh.x, fresh.y), CPoint(100, 100));
    PathNode a("a", 3);
    a.texts[0] = "kept";
    PathNode b("b", 7);
    b.toPlace = 0;
    b.texts[0] = "other";
    a = b;
    EXPECT_EQ(a.name, "b");
    EXPECT_EQ(a.index, 7);
    EXPECT_EQ(a.toPlace, 0);
    EXPECT_EQ(a.texts[0], "kept");
    EXPECT_EQ(PathNode(b).texts[0], "other");
}

TEST(LayoutMapArithmeticTest, ListFormRefusesEndsItCannotAnchor) {
    struct Case {
        const char* what;
        std::vector<PathNode> path;
    } const cases[] = {
        {"empty", {}},
        {"one node", Path({"A"})},
        {"found, then unmatched last", Path({"A", "x"})},
        {"unmatched head, then found last", Path({"x", "A"})},
        {"two unmatched at the head", Path({"x", "y", "A", "B"})},
        {"two unmatched at the end", Path({"A", "B", "x", "y"})},
        {"one found between two unmatched ends", Path({"x", "A", "y"})},
    };
    ExistNode* existing = Linked(std::vector<ExistNode>{{"A", CPoint(300, 300)}, {"B", CPoint(500, 300)}});
    for (const Case& c : cases) {
        PathNode* path = Linked(c.path);
        EXPECT_FALSE(MapArithmetic(existing, path, 30, 50)) << c.what;
        freenodelist(path);
    }
    freenodelist(existing);
}

TEST(LayoutMapArithmeticTest, FoundNodesKeepTheirPlacesWithoutDraws) {
    ScriptedDraws draws({0});
    std::vector<ExistNode> existing{{"A", CPoint(30, 40)}, {"B", CPoint(300, 40)}, {"C", CPoint(300, 400)}};
    std::vector<PathNode> path = Path({"C", "A", "B"});
    ASSERT_TRUE(MapArithmetic1(existing, path, CSize(800, 600), 30, 50));
    EXPECT_EQ(draws.Drawn(), 0);
    EXPECT_EQ(CPoint(path[0].x, path[0].y), CPoint(300, 400));
    EXPECT_EQ(CPoint(path[1].x, path[1].y), CPoint(30, 40));
    for (const PathNode& p : path)
        EXPECT_EQ(p.toPlace, 0);

    ExistNode* list = Linked(existing);
    PathNode* linked = Linked(Path({"A", "B", "C"}));
    ASSERT_TRUE(MapArithmetic(list, linked, 30, 50));
    EXPECT_EQ(draws.Drawn(), 0);
    freenodelist(linked);
    freenodelist(list);
}

TEST(LayoutMapArithmeticTest, ListFormContinuesBothEndsOutward) {
    // Draws of 0: distance 100, no deviation, the first angle.
    ScriptedDraws draws({0});
    ExistNode* existing = Linked(std::vector<ExistNode>{{"A", CPoint(300, 300)}, {"B", CPoint(500, 300)}});
    PathNode* path = Linked(Path({"x", "A", "B", "y"}));
    ASSERT_TRUE(MapArithmetic(existing, path, 30, 50));
    std::vector<PathNode> out = Unlinked(path);
    EXPECT_EQ(CPoint(out[0].x, out[0].y), CPoint(200, 300));
    EXPECT_EQ(CPoint(out[3].x, out[3].y), CPoint(600, 300));
    std::vector<int> flags;
    for (const PathNode& p : out)
        flags.push_back(p.toPlace);
    EXPECT_EQ(flags, (std::vector<int>{1, 0, 0, 1}));
    EXPECT_EQ(out[2].index, 2);
    freenodelist(path);
    freenodelist(existing);
}

TEST(LayoutMapArithmeticTest, InteriorNodesLandBesideTheLineAndClearOfOthers) {
    // Varied draws, 32767 among them: the logarithm's full draw is drawn again, never infinite.
    ScriptedDraws draws({32767, 9000, 20000, 3000, 30000, 16000, 1200, 25000});
    std::vector<ExistNode> existing{{"A", CPoint(100, 300)}, {"B", CPoint(700, 300)}};
    for (int form = 0; form < 2; ++form) {
        std::vector<PathNode> path = Path({"A", "p", "q", "r", "B"});
        ASSERT_TRUE(PlaceInForm(form, existing, path, 500)) << form;
        for (size_t i = 1; i <= 3; ++i) {
            CPoint p(path[i].x, path[i].y);
            EXPECT_EQ(path[i].toPlace, 1);
            EXPECT_GE(p.x, 20);
            EXPECT_GE(p.y, 15);
            EXPECT_GE(Squared(p, CPoint(100, 300)), 10000) << form << " node " << i;
            EXPECT_GE(Squared(p, CPoint(700, 300)), 10000) << form << " node " << i;
            for (size_t j = 1; j < i; ++j)
                EXPECT_GE(Squared(p, CPoint(path[j].x, path[j].y)), 10000)
                    << form << " nodes " << j << "," << i;
        }
    }
}

TEST(LayoutMapArithmeticTest, VectorFormPlacesBothUnmatchedEndsInTheFrame) {
    // Draws just over one half: the end nodes land on their reference points.
    ScriptedDraws draws({16384});
    std::vector<PathNode> path = Path({"x", "y"});
    ASSERT_TRUE(MapArithmetic1({}, path, CSize(1000, 800), 30, 50));
    EXPECT_EQ(CPoint(path[0].x, path[0].y), CPoint(200, 160));
    // 100 * n * 0.6 = 120 pixels from the first node toward the centre (500, 400).
    EXPECT_EQ(CPoint(path[1].x, path[1].y), CPoint(293, 234));
    EXPECT_EQ(path[0].toPlace, 1);
    EXPECT_EQ(path[1].toPlace, 1);
}

TEST(LayoutMapArithmeticTest, ExhaustedSearchesStillGivePositionsInBounds) {
    struct Case {
        const char* what;
        CPoint a, b, blocker;
    } const cases[] = {
        // Every draw of 0 gives the same candidate, right on a blocking node.
        {"blocked candidate", CPoint(100, 100), CPoint(300, 100), CPoint(200, 100)},
        // Both anchors at the origin: every candidate is off the canvas.
        {"anchors off the canvas", CPoint(0, 0), CPoint(0, 0), CPoint(500, 500)},
        // Every candidate lies left of the canvas, none near a node: off-canvas draws never give a place.
        {"anchors left of the canvas", CPoint(-500, 300), CPoint(-300, 300), CPoint(500, 500)},
    };
    for (const Case& c : cases) {
        ScriptedDraws draws({0});
        std::vector<ExistNode> existing{{"A", c.a}, {"B", c.b}, {"X", c.blocker}};
        std::vector<PathNode> path = Path({"A", "p", "B"});
        ASSERT_TRUE(MapArithmetic1(existing, path, CSize(800, 600), 30, 5)) << c.what;
        EXPECT_GE(path[1].x, 20) << c.what;
        EXPECT_GE(path[1].y, 15) << c.what;

        ExistNode* list = Linked(existing);
        PathNode* linked = Linked(Path({"A", "p", "B"}));
        ASSERT_TRUE(MapArithmetic(list, linked, 30, 5)) << c.what;
        EXPECT_GE(linked->next->x, 20) << c.what;
        EXPECT_GE(linked->next->y, 15) << c.what;
        freenodelist(linked);
        freenodelist(list);
    }
}

TEST(LayoutMapArithmeticTest, DevicesBillionsOfPixelsApartStayFarApart) {
    // Draws of 0: the node lands on the middle of its gap, clear of everything. The first two devices lie
    // more than four billion pixels from it, beyond what a squared distance or a crossing test's product
    // holds in 64 bits.
    ScriptedDraws draws({0});
    std::vector<ExistNode> existing{{"B", CPoint(-2100000000, -2100000000)},
                                    {"C", CPoint(-2100000000, 2100000000)},
                                    {"A", CPoint(2100000000, 300)},
                                    {"D", CPoint(2100000000, 700)}};
    for (int form = 0; form < 2; ++form) {
        std::vector<PathNode> path = Path({"B", "C", "A", "x", "D"});
        ASSERT_TRUE(PlaceInForm(form, existing, path, 50)) << form;
        EXPECT_EQ(CPoint(path[3].x, path[3].y), CPoint(2100000000, 500)) << form;
        EXPECT_EQ(path[3].toPlace, 1) << form;
    }
}

TEST(LayoutMapArithmeticTest, CallsInTheSameSecondRepeatThemselves) {
    std::vector<ExistNode> existing{{"A", CPoint(100, 300)}, {"B", CPoint(700, 300)}};
    for (int tries = 0; tries < 3; ++tries) {
        std::time_t before = std::time(nullptr);
        std::vector<PathNode> first = Path({"A", "p", "q", "B"}), second = first;
        MapArithmetic1(existing, first, CSize(800, 600), 30, 50);
        MapArithmetic1(existing, second, CSize(800, 600), 30, 50);
        if (std::time(nullptr) != before)
            continue; // the clock turned between the calls: the seeds differ
        for (size_t i = 0; i < first.size(); ++i)
            EXPECT_EQ(CPoint(first[i].x, first[i].y), CPoint(second[i].x, second[i].y));
        return;
    }
}

} // namespace
