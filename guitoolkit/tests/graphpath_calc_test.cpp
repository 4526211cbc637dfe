/*
 * Pins the walks that the search returns as node-name lists, and those of KShortestPaths as vertex
 * numbers. Walks may pass a node more than once, and a link can be walked both ways. Most checks
 * hand small graphs to Calc, which fills an output vector, and compare that vector flattened to
 * one string or by the number of nodes per walk. The last test builds a directed, weighted graph
 * itself and calls the search below Calc.
 */
#include "guitoolkit/graphpath/graph_path_calc.h"
#include "guitoolkit/graphpath/k_shortest_paths.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using nsGraphPath::GraphPathCalc;
using Names = std::set<std::string>;
using Links = std::set<std::pair<std::string, std::string>>;

// Walks are parted by " | " and nodes by one space, so {{A,B},{A,B,A,B}} gives "A B | A B A B". No
// walks give the empty string, which is how the table spells "no answer".
std::string Joined(const std::vector<std::vector<std::string>>& paths) {
    std::ostringstream out;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (i)
            out << " | ";
        for (size_t j = 0; j < paths[i].size(); ++j)
            out << (j ? " " : "") << paths[i][j];
    }
    return out.str();
}

struct CalcCase {
    const char* what;
    Names nodes;
    Links links;
    std::string from, to;
    int k;
    std::string expected;
};

TEST(GraphPathCalcTest, AnswersTheWalksInOrder) {
    const CalcCase cases[] = {
        {"unknown start", {"A", "B"}, {{"A", "B"}}, "X", "B", 3, ""},
        {"unknown end", {"A", "B"}, {{"A", "B"}}, "A", "X", 3, ""},
        {"unreachable", {"A", "B", "C"}, {{"A", "B"}}, "A", "C", 3, ""},
        {"one link there and back", {"A", "B"}, {{"A", "B"}}, "A", "B", 3, "A B | A B A B | A B A B A B"},
        {"chain", {"A", "B", "C"}, {{"A", "B"}, {"B", "C"}}, "A", "C", 3, "A B C | A B C B C | A B A B C"},
        {"k of one", {"A", "B", "C"}, {{"A", "B"}, {"B", "C"}}, "A", "C", 1, "A B C"},
        {"k of zero", {"A", "B"}, {{"A", "B"}}, "A", "B", 0, "A B"},
        {"start is end: closed walks only", {"A", "B"}, {{"A", "B"}}, "A", "A", 3, "A B A | A B A B A"},
        {"link to an unknown node ignored", {"A", "B"}, {{"A", "B"}, {"B", "Z"}}, "A", "B", 1, "A B"},
        // Given both ways, a link is two parallel links: two walks of each length.
        {"link given both ways", {"A", "B"}, {{"A", "B"}, {"B", "A"}}, "A", "B", 2, "A B | A B"},
    };
    for (const CalcCase& c : cases) {
        // The output vector starts filled, so a row that expects "" passes only if Calc empties it
        // even when it finds nothing.
        std::vector<std::vector<std::string>> paths{{"stale"}};
        GraphPathCalc::Calc(c.nodes, c.links, c.from, c.to, paths, c.k);
        EXPECT_EQ(Joined(paths), c.expected) << c.what;
    }
}

TEST(GraphPathCalcTest, TiesOfEqualLengthComeBeforeLongerWalks) {
    std::vector<std::vector<std::string>> paths;
    GraphPathCalc::Calc({"A", "B", "C", "D"}, {{"A", "B"}, {"B", "D"}, {"A", "C"}, {"C", "D"}}, "A", "D",
                        paths, 3);
    ASSERT_EQ(paths.size(), 3u);
    // The two shortest walks are compared as a set because this test does not fix the order within
    // a tie.
    std::set<std::vector<std::string>> shortest{paths[0], paths[1]};
    EXPECT_EQ(shortest, (std::set<std::vector<std::string>>{{"A", "B", "D"}, {"A", "C", "D"}}));
    // In this four-node loop each walk from A to D has an even number of hops. After the two of 2
    // hops the next has 4, which is 5 nodes.
    EXPECT_EQ(paths[2].size(), 5u);
}

TEST(GraphPathCalcTest, ManySearchesSideBySideGiveTheSameAnswer) {
    // The engine keeps no state between calls: interleaved searches on different graphs do not disturb
    // each other.
    Names ring;
    Links ringLinks;
    for (int i = 0; i < 12; ++i) {
        ring.insert("n" + std::to_string(i));
        // The remainder closes the ring: for i = 11 the link goes from n11 back to n0.
        ringLinks.insert({"n" + std::to_string(i), "n" + std::to_string((i + 1) % 12)});
    }
    std::vector<std::vector<std::string>> first, again, other;
    GraphPathCalc::Calc(ring, ringLinks, "n0", "n6", first, 6);
    GraphPathCalc::Calc({"A", "B"}, {{"A", "B"}}, "A", "B", other, 4);
    GraphPathCalc::Calc(ring, ringLinks, "n0", "n6", again, 6);
    EXPECT_EQ(Joined(first), Joined(again));
    ASSERT_EQ(first.size(), 6u);
    // Both ways round the ring are six hops; every further walk is longer.
    EXPECT_EQ(first[0].size(), 7u);
    EXPECT_EQ(first[1].size(), 7u);
    EXPECT_GT(first[2].size(), 7u);
}

TEST(KShortestPathsTest, WeightsBelowZeroGiveNoWalks) {
    struct Arc {
        int from, to, weight;
    };
    struct WeightCase {
        const char* what;
        std::vector<Arc> arcs;
        int s, t, k;
        std::vector<std::vector<int>> expected;
    };
    // In the second row the way 0, 2, 1 weighs 5 - 4 = 1, less than the direct 2, and there is no
    // cycle. The answer is still empty: a single weight below zero is enough.
    const WeightCase cases[] = {
        // Both ways at -1: the tree search would close a cycle through the target and walk it for ever.
        {"negative link both ways", {{0, 1, -1}, {1, 0, -1}, {1, 2, 1}, {2, 1, 1}}, 0, 2, 3, {}},
        {"one negative arc, no cycle", {{0, 1, 2}, {0, 2, 5}, {2, 1, -4}}, 0, 1, 3, {}},
        // Weight 0 is a weight: a cycle of no weight gives walks of equal weight one after the other.
        {"zero weights", {{0, 1, 0}, {1, 0, 0}}, 0, 1, 3, {{0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1, 0, 1}}},
    };
    for (const WeightCase& c : cases) {
        // A fresh graph per row with the same three vertices, so arcs of one row cannot leak into
        // the next.
        nsGraphPath::TopologyGraph graph;
        for (const char* name : {"A", "B", "C"})
            graph.AddVertex(name);
        for (const Arc& a : c.arcs)
            graph.AddEdge(a.from, a.to, a.weight);
        EXPECT_EQ(nsGraphPath::KShortestPaths(graph, c.k, c.s, c.t), c.expected) << c.what;
    }
}

} // namespace
