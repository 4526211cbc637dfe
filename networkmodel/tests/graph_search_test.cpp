/*
 * Tests the ranked path search of CGraph: StartSearch prepares the distances to the target and the
 * cut-point numbering, then GetNextPath hands out one path per call in order of cost until none is
 * left or the step limit is reached. Small graphs pin down single rules, and random graphs are
 * compared with plain models written here. FifoDistances models the costs and ContinueCutWalk the
 * numbering, and ListSearch builds on both, so a mistake in either also shows in the ranked paths.
 * Seeds are fixed and the models must agree exactly, so the order in which edges are visited and
 * added up is part of what is tested.
 */
#include "networkmodel/graph/graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// One directed edge. The value is what a path reports for it, and an edge with a negative weight
// is refused by the graph.
struct Edge {
    int from;
    int to;
    double weight;
    int value;
};

// Adds the edges in the order given. That order matters: the search goes through the out-edges of
// a node newest first, which settles ties between equal costs.
std::unique_ptr<CGraph> Make(int n, int source, int target, const std::vector<Edge>& edges,
                             std::list<int> avoid = {}, std::list<int> waypoints = {}) {
    auto g = std::make_unique<CGraph>(n, source, target, avoid, waypoints);
    for (const Edge& e : edges)
        g->AddEdge(e.from, e.to, e.weight, e.value);
    return g;
}

// Every path the search gives, with its cost.
std::vector<std::pair<std::list<int>, double>> AllPaths(IGraph& g) {
    std::vector<std::pair<std::list<int>, double>> out;
    std::list<int> values;
    double cost = 0;
    // The first false ends the list, whether the paths ran out or the step limit was reached.
    while (g.GetNextPath(values, cost))
        out.emplace_back(values, cost);
    return out;
}

// The search prints its trace to standard output while it starts. Tests that do not care about the
// text still call this to start the search and keep the output quiet.
std::string Trace(IGraph& g) {
    testing::internal::CaptureStdout();
    g.StartSearch();
    return testing::internal::GetCapturedStdout();
}

// Source 0, target 3, two routes of equal cost: 0-1-3 (values 1, 2) and 0-2-3 (values 3, 4).
const std::vector<Edge> kDiamond = {{0, 1, 1, 1}, {1, 3, 1, 2}, {0, 2, 1, 3}, {2, 3, 1, 4}};

TEST(GraphSearch, PathsInOrderOfCost) {
    auto g = Make(3, 0, 2, {{0, 1, 1, 10}, {1, 2, 1, 11}, {0, 2, 5, 12}});
    // Values no path could give, so that a call made before the start is seen to leave them alone.
    std::list<int> values{99};
    double cost = -1;
    bool flag = true;
    EXPECT_FALSE(g->GetNextPath(values, cost, flag)); // not started
    EXPECT_EQ(values, std::list<int>{99});
    EXPECT_EQ(cost, -1);
    g->StartSearch();
    // The route over node 1 costs 1 + 1 = 2 and beats the direct edge of cost 5, although it has
    // more edges.
    ASSERT_TRUE(g->GetNextPath(values, cost, flag));
    EXPECT_FALSE(flag);
    EXPECT_EQ(values, (std::list<int>{10, 11}));
    EXPECT_EQ(cost, 2);
    ASSERT_TRUE(g->GetNextPath(values, cost));
    EXPECT_EQ(values, std::list<int>{12});
    EXPECT_EQ(cost, 5);
    EXPECT_FALSE(g->GetNextPath(values, cost));
    // A call that finds nothing keeps the caller's last path, so only the result tells that the
    // search is over.
    EXPECT_EQ(values, std::list<int>{12});
    EXPECT_TRUE(g->IsSearchDone());
}

TEST(GraphSearch, ShapedSearches) {
    struct Case {
        const char* what;
        int n;
        int target;
        std::vector<Edge> edges;
        std::list<int> avoid;
        std::list<int> waypoints;
        std::vector<std::list<int>> paths;
    };
    // Paths are lists of edge values. In the case of the negative weight, the edge of value 1
    // would give the cheaper path 1, 3 if it were kept; refusing it leaves 2, 3. In the case of
    // the unreachable target, the only edge at node 3 leads out of it.
    const Case cases[] = {
        // The newer edge out of the source is queued first, so its path wins the tie.
        {"equal costs in queue order", 4, 3, kDiamond, {}, {}, {{3, 4}, {1, 2}}},
        {"a node to avoid", 4, 3, kDiamond, {2}, {}, {{1, 2}}},
        {"a waypoint", 4, 3, kDiamond, {}, {1}, {{1, 2}}},
        {"unreachable target", 4, 3, {{0, 1, 1, 1}, {1, 2, 1, 2}, {3, 0, 1, 3}}, {}, {}, {}},
        {"negative weight ignored, zero kept",
         3,
         2,
         {{0, 1, -1, 1}, {0, 1, 0, 2}, {1, 2, 0, 3}},
         {},
         {},
         {{2, 3}}},
        {"no cycles", 3, 2, {{0, 1, 1, 1}, {1, 0, 1, 2}, {1, 2, 1, 3}}, {}, {}, {{1, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = Make(c.n, 0, c.target, c.edges, c.avoid, c.waypoints);
        // Starts the search; without this the list of paths would be empty.
        Trace(*g);
        std::vector<std::list<int>> paths;
        for (const auto& [values, cost] : AllPaths(*g))
            paths.push_back(values);
        EXPECT_EQ(paths, c.paths);
    }
}

TEST(GraphSearch, CutPointsAndTrace) {
    // The newest edge out of 0 leads to 2, so 2 gets number 1 and 3 gets number 2; node 1 follows
    // with 3. Edges 2-3 and 0-2 lead nowhere before their own start and count as cuts. Edge 1-3
    // meets a node numbered earlier, so neither it nor 0-1 counts, which leaves two.
    auto diamond = Make(4, 0, 3, kDiamond);
    EXPECT_EQ(Trace(*diamond), "cnt:4 Cut Point Number:2\n");
    std::vector<int> numbers;
    for (int node = 0; node < 4; ++node)
        numbers.push_back(diamond->GetNode(node).dfsNumber);
    EXPECT_EQ(numbers, (std::vector<int>{0, 3, 1, 2}));
    EXPECT_TRUE(diamond->GetNode(0).cutPoint);
    EXPECT_TRUE(diamond->GetNode(2).cutPoint);
    EXPECT_FALSE(diamond->GetNode(1).cutPoint);

    // A source without out-edges: no numbering, no trace, no path.
    auto lonely = Make(2, 0, 1, {{1, 0, 1, 1}});
    EXPECT_EQ(Trace(*lonely), "");
    EXPECT_EQ(lonely->GetNode(0).dfsNumber, -1);
    EXPECT_TRUE(AllPaths(*lonely).empty());
}

TEST(GraphSearch, Dump) {
    auto g = Make(3, 0, 2, {{0, 1, 1, 10}, {1, 2, 0.5, 11}, {0, 2, 5, 12}, {0, 1, -2, 13}});
    char* text = nullptr;
    std::size_t size = 0;
    // The text and its size are valid once the stream has been flushed or closed, and the buffer
    // then belongs to the caller, who frees it.
    std::FILE* out = open_memstream(&text, &size);
    ASSERT_NE(out, nullptr);
    g->Dump(out);
    std::fclose(out);
    // The edges of node 0 come newest first, so 0-2 precedes 0-1, and the refused edge of weight
    // -2 does not appear.
    EXPECT_EQ(std::string(text, size), "0,2,3\n0,2,5.000000e+00\n0,1,1.000000e+00\n1,2,5.000000e-01\n");
    std::free(text);
}

// A long chain costs no call depth; the step limit ends the search before the target.
TEST(GraphSearch, LongChainsAndTheStepLimit) {
    const int n = 50000;
    auto chain = std::make_unique<CGraph>(n, 0, n - 1, std::list<int>{}, std::list<int>{});
    for (int i = 0; i + 1 < n; ++i)
        chain->AddEdge(i, i + 1, 1, i);
    // The chain has 49999 edges and none leads back, so each of them counts as a cut.
    EXPECT_EQ(Trace(*chain), "cnt:50000 Cut Point Number:49999\n");
    EXPECT_EQ(chain->GetNode(0).distanceToTarget, n - 1);
    std::list<int> values;
    double cost = 0;
    EXPECT_FALSE(chain->GetNextPath(values, cost));
    // The limit is tested before a step is taken, so the search stops with one link more than
    // kMaxLinks.
    EXPECT_EQ(chain->GetLinkCount(), CGraph::kMaxLinks + 1);

    // A path of 10001 edges is the longest that fits; with one more the search stops just short of
    // the target.
    for (int steps : {10001, 10002}) {
        auto g = std::make_unique<CGraph>(steps + 1, 0, steps, std::list<int>{}, std::list<int>{});
        for (int i = 0; i < steps; ++i)
            g->AddEdge(i, i + 1, 0, i);
        Trace(*g);
        EXPECT_EQ(g->GetNextPath(values, cost), steps == 10001) << steps;
    }
}

// The distance pass of the search's first description: edges queued first in, first out, each
// relaxation compared exactly as the search compares it.
void FifoDistances(int n, int target, const std::vector<Edge>& edges, std::vector<double>& distance,
                   std::vector<double>& cost) {
    // Incoming edges of each node, newest first. Refused edges are left out here but keep their
    // index, and their cost stays at 1e100.
    std::vector<std::vector<int>> in(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < edges.size(); ++i)
        if (edges[i].weight >= 0)
            in[static_cast<std::size_t>(edges[i].to)].insert(
                in[static_cast<std::size_t>(edges[i].to)].begin(), static_cast<int>(i));
    // 1e100 stands for "not reached". ListSearch tests edge costs against the same value.
    distance.assign(static_cast<std::size_t>(n), 1e100);
    cost.assign(edges.size(), 1e100);
    std::vector<bool> queued(edges.size(), false);
    std::deque<int> queue;
    distance[static_cast<std::size_t>(target)] = 0;
    int current = target;
    for (;;) {
        for (int i : in[static_cast<std::size_t>(current)]) {
            const Edge& e = edges[static_cast<std::size_t>(i)];
            // The cost of an edge is its weight plus the distance from its far end to the target.
            // In the diamond, nodes 1 and 2 are at distance 1, so edge 0-1 costs 2. Only a
            // strictly smaller value counts, so a cycle of zero weights cannot go on for ever.
            const double x = distance[static_cast<std::size_t>(current)] + e.weight;
            if (!(cost[static_cast<std::size_t>(i)] > x))
                continue;
            cost[static_cast<std::size_t>(i)] = x;
            if (distance[static_cast<std::size_t>(e.from)] > x) {
                distance[static_cast<std::size_t>(e.from)] = x;
                // An edge already waiting is not queued again; when its turn comes, the distance
                // of its start is read afresh and so includes later improvements.
                if (!queued[static_cast<std::size_t>(i)]) {
                    queued[static_cast<std::size_t>(i)] = true;
                    queue.push_back(i);
                }
            }
        }
        if (queue.empty())
            break;
        const int next = queue.front();
        queue.pop_front();
        queued[static_cast<std::size_t>(next)] = false;
        current = edges[static_cast<std::size_t>(next)].from;
    }
}

std::vector<Edge> RandomEdges(std::mt19937& rng, int n, int count) {
    // Few distinct weights, zeros among them, and fractions whose sums round differently by order.
    const double weights[] = {0, 0, 0.1, 0.2, 0.3, 0.7, 1, 1, 2, 3.3};
    std::vector<Edge> edges;
    // Each value is the edge's own index, which lets a test find the edge again from a reported
    // path. The braces fix the order of the random calls from left to right, and plain remainders
    // are used instead of a library distribution, so a seed gives the same graph everywhere.
    for (int i = 0; i < count; ++i)
        edges.push_back({static_cast<int>(rng() % static_cast<unsigned>(n)),
                         static_cast<int>(rng() % static_cast<unsigned>(n)), weights[rng() % 10], i});
    return edges;
}

TEST(GraphSearch, HeapDistancesEqualTheFifoPass) {
    std::mt19937 rng(17);
    for (int round = 0; round < 200; ++round) {
        const int n = 2 + static_cast<int>(rng() % 40);
        const std::vector<Edge> edges =
            RandomEdges(rng, n, static_cast<int>(rng() % (4 * static_cast<unsigned>(n))));
        const int target = static_cast<int>(rng() % static_cast<unsigned>(n));
        auto g = Make(n, 0, target, edges);
        Trace(*g);
        std::vector<double> distance, cost;
        FifoDistances(n, target, edges, distance, cost);
        // Compared exactly, not nearly: the search orders its queue by sums of these numbers, and
        // a difference in the last bit could swap two answers.
        for (int v = 0; v < n; ++v)
            ASSERT_EQ(g->GetNode(v).distanceToTarget, distance[static_cast<std::size_t>(v)])
                << "round " << round << " node " << v;
        // No weight here is negative, so the graph keeps every edge and its index is the same on
        // both sides.
        for (std::size_t i = 0; i < edges.size(); ++i)
            ASSERT_EQ(g->GetEdgeMarks(static_cast<int>(i)).costToTarget, cost[i])
                << "round " << round << " edge " << i;
    }
}

// The cut-point walk of the search's first description, over the out-lists newest edge first: DFS numbers,
// edge intervals, cut marks and the count it traces.
struct CutWalk {
    std::vector<int> number;
    // Lowest and highest DFS number noted for each edge, -1 and -1 while it has none.
    std::vector<std::pair<int, int>> interval;
    std::vector<bool> cut;
    int counter = 0;
    // Counts edges that mark a cut, not nodes, so a node with two such edges counts twice.
    int cuts = 0;
};

// Walks again over what an earlier walk left (numbers, intervals and cut marks are not reset), over edges
// that may have grown since; the counts start afresh. False when the source has no out-edge to walk.
bool ContinueCutWalk(CutWalk& w, int n, int source, const std::vector<Edge>& edges) {
    // Growing a vector sets only the new entries, so numbers, marks and intervals of an earlier
    // walk stay as they were.
    w.number.resize(static_cast<std::size_t>(n), -1);
    w.cut.resize(static_cast<std::size_t>(n), false);
    w.interval.resize(edges.size(), {-1, -1});
    w.counter = 0;
    w.cuts = 0;
    std::vector<std::vector<int>> out(static_cast<std::size_t>(n)); // newest first
    for (std::size_t i = 0; i < edges.size(); ++i)
        if (edges[i].weight >= 0)
            out[static_cast<std::size_t>(edges[i].from)].insert(
                out[static_cast<std::size_t>(edges[i].from)].begin(), static_cast<int>(i));
    // The edge after e in the out-list of its start, or -1 at the end. The edge must be in that
    // list, which holds for the stack because only kept edges are pushed.
    auto next = [&](int e) {
        const std::vector<int>& row = out[static_cast<std::size_t>(edges[static_cast<std::size_t>(e)].from)];
        auto it = std::find(row.begin(), row.end(), e) + 1;
        return it == row.end() ? -1 : *it;
    };
    auto num = [&](int v) -> int& { return w.number[static_cast<std::size_t>(v)]; };
    auto iv = [&](int e) -> std::pair<int, int>& { return w.interval[static_cast<std::size_t>(e)]; };
    if (out[static_cast<std::size_t>(source)].empty())
        return false;
    std::vector<int> stack;
    // On a second walk the source gets number 0 again while other nodes keep their old numbers, so
    // numbers may then repeat. The graph has to do the same.
    num(source) = w.counter++;
    iv(out[static_cast<std::size_t>(source)][0]) = {0, 0};
    stack.push_back(out[static_cast<std::size_t>(source)][0]);
    while (!stack.empty()) {
        const int e = stack.back();
        const int v = edges[static_cast<std::size_t>(e)].to, u = edges[static_cast<std::size_t>(e)].from;
        bool finishing = true;
        // A node met for the first time gets the next number, and the edge's interval starts as
        // that number alone. If the node has out-edges the walk goes down, and this edge is
        // finished later.
        if (num(v) == -1) {
            num(v) = w.counter++;
            iv(e) = {num(v), num(v)};
            if (!out[static_cast<std::size_t>(v)].empty()) {
                stack.push_back(out[static_cast<std::size_t>(v)][0]);
                finishing = false;
            }
        } else if (num(v) > num(u)) {
            // The node was numbered after u, so a newer edge of u may have reached it already. The
            // first one whose interval covers it lends its interval. With two parallel edges u-v,
            // the older takes over what the newer found.
            for (int f : out[static_cast<std::size_t>(u)]) {
                if (f == e)
                    break;
                if (iv(f).first >= num(u) && iv(f).first <= num(v) && num(v) <= iv(f).second) {
                    iv(e) = iv(f);
                    break;
                }
            }
        }
        if (!finishing)
            continue;
        // Finishes edges from the top of the stack until one has an older neighbour still to be
        // walked, then goes on from that neighbour.
        while (!stack.empty()) {
            const int d = stack.back();
            stack.pop_back();
            const int du = edges[static_cast<std::size_t>(d)].from;
            // An interval that reaches back just to the start of the edge is narrowed to begin at
            // its far end.
            if (iv(d).first == num(du))
                iv(d).first = num(edges[static_cast<std::size_t>(d)].to);
            if (!stack.empty()) {
                // The edge below on the stack leads to this one, so its interval grows to cover
                // this one. A low of -1, left by an edge to an earlier node, is passed down in the
                // same way and keeps the edges below from counting as cuts.
                iv(stack.back()).first = std::min(iv(stack.back()).first, iv(d).first);
                iv(stack.back()).second = std::max(iv(stack.back()).second, iv(d).second);
            }
            // Nothing noted behind this edge lies before du, so du is the only way in.
            if (iv(d).first >= num(du)) {
                w.cut[static_cast<std::size_t>(du)] = true;
                ++w.cuts;
            }
            if (next(d) != -1) {
                stack.push_back(next(d));
                break;
            }
        }
    }
    return true;
}

CutWalk ListCutWalk(int n, int source, const std::vector<Edge>& edges) {
    CutWalk w;
    ContinueCutWalk(w, n, source, edges);
    return w;
}

// The walk's trace, numbers, cut marks and the intervals of the edges the graph kept, against the list walk.
void ExpectWalk(const CGraph& g, const std::string& trace, const CutWalk& want, bool traced,
                const std::vector<Edge>& edges) {
    // Nothing is printed when the source has no out-edge, because the walk then ends before it
    // begins.
    EXPECT_EQ(trace, traced ? "cnt:" + std::to_string(want.counter) +
                                  " Cut Point Number:" + std::to_string(want.cuts) + "\n"
                            : "");
    for (int v = 0; v < static_cast<int>(want.number.size()); ++v) {
        ASSERT_EQ(g.GetNode(v).dfsNumber, want.number[static_cast<std::size_t>(v)]) << "node " << v;
        ASSERT_EQ(g.GetNode(v).cutPoint, want.cut[static_cast<std::size_t>(v)]) << "node " << v;
    }
    // Edges the graph refused are not in its array: match the kept ones in order.
    int kept = 0;
    // The graph numbers only the edges it kept. With edge 1 refused, edge 2 of the list is edge 1
    // of the graph, so the counter moves on for kept edges alone.
    for (std::size_t i = 0; i < edges.size(); ++i) {
        if (edges[i].weight < 0)
            continue;
        const GraphEdgeMarks e = g.GetEdgeMarks(kept++);
        ASSERT_EQ(std::make_pair(e.low, e.high), want.interval[i]) << "edge " << i;
    }
}

// Each graph is walked once over its first edges, then, with the rest added, again by the search's start
// over what the first walk left.
TEST(GraphSearch, CutPointWalkFollowsTheOutListsNewestFirst) {
    // Dense and sparse random graphs, with parallel edges, loops and dropped negative weights.
    std::mt19937 rng(41);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int n = 2 + static_cast<int>(rng() % 30);
        std::vector<Edge> edges =
            RandomEdges(rng, n, static_cast<int>(rng() % (5 * static_cast<unsigned>(n))));
        // One edge is made negative so that refused edges take part. An empty list is skipped,
        // since the remainder by its size would divide by zero.
        if (!edges.empty())
            edges[rng() % edges.size()].weight = -1;
        const int source = static_cast<int>(rng() % static_cast<unsigned>(n));
        // A random first part of the edges, from none to all of them.
        const std::vector<Edge> first(
            edges.begin(), edges.begin() + static_cast<std::ptrdiff_t>(rng() % (edges.size() + 1)));
        auto g = Make(n, source, (source + 1) % n, first);
        testing::internal::CaptureStdout();
        g->FindCutPoints();
        const std::string firstTrace = testing::internal::GetCapturedStdout();
        CutWalk want;
        bool traced = ContinueCutWalk(want, n, source, first);
        {
            SCOPED_TRACE("first walk");
            ExpectWalk(*g, firstTrace, want, traced, first);
        }
        // The new edges go in front in the out-lists, so the second walk takes another route than
        // the first while it meets the old numbers.
        for (std::size_t i = first.size(); i < edges.size(); ++i)
            g->AddEdge(edges[i].from, edges[i].to, edges[i].weight, edges[i].value);
        const std::string trace = Trace(*g);
        // The same model object goes on, because the graph does not reset its marks between walks
        // either.
        traced = ContinueCutWalk(want, n, source, edges);
        SCOPED_TRACE("second walk");
        ExpectWalk(*g, trace, want, traced, edges);
    }
}

// A plain ranked search over the list walk's numbers and the first-in first-out
// pass's costs: out-lists newest edge first, a queue ordered by key that keeps equal keys in the order they
// came, states shared by every entry that may extend them and copied when a second one does.
std::vector<std::pair<std::list<int>, double>> ListSearch(int n, int source, int target,
                                                          const std::vector<Edge>& edges,
                                                          const std::vector<int>& avoid,
                                                          const std::vector<int>& waypoints) {
    const CutWalk walk = ListCutWalk(n, source, edges);
    std::vector<double> distance, cost;
    FifoDistances(n, target, edges, distance, cost);
    std::vector<std::vector<int>> out(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < edges.size(); ++i)
        if (edges[i].weight >= 0)
            out[static_cast<std::size_t>(edges[i].from)].insert(
                out[static_cast<std::size_t>(edges[i].from)].begin(), static_cast<int>(i));
    // A partly built route. The reference count is the number of queue entries that may still
    // extend it, and the visited flags are held by value, so a copied state goes its own way from
    // there.
    struct State {
        int lastLink = -1;
        double cost = 0;
        std::vector<bool> visited;
        int refCount = 0;
        std::size_t nextWaypoint = 0;
    };
    std::vector<State> states;
    // Each link points back to the one before it, so routes with a common beginning share those
    // links and a path is read from its end.
    std::vector<std::pair<int, int>> links; // edge, previous link
    // A multimap keeps equal keys in the order they were inserted, which is the rule for ties that
    // the graph must match.
    std::multimap<double, std::pair<int, int>> queue;
    auto number = [&](int v) { return walk.number[static_cast<std::size_t>(v)]; };
    auto within = [&](int e, int v) {
        const auto [low, high] = walk.interval[static_cast<std::size_t>(e)];
        return low <= number(v) && number(v) <= high;
    };
    // Extends state s to node x and queues each out-edge that may still lead to the target. It
    // adds no state, so the reference taken here stays valid.
    auto expand = [&](int s, int x) {
        State& st = states[static_cast<std::size_t>(s)];
        st.visited[static_cast<std::size_t>(x)] = true;
        // Waypoints are ticked off in the order given; one met too early does not count.
        if (st.nextWaypoint < waypoints.size() && waypoints[st.nextWaypoint] == x)
            ++st.nextWaypoint;
        st.refCount = 0;
        const bool hasWaypoint = st.nextWaypoint < waypoints.size();
        for (int e : out[static_cast<std::size_t>(x)]) {
            const Edge& edge = edges[static_cast<std::size_t>(e)];
            // Leaves out edges from which the target cannot be reached and edges to nodes already
            // on the route, which keeps the paths free of cycles.
            if (!(cost[static_cast<std::size_t>(e)] < 1e100) || st.visited[static_cast<std::size_t>(edge.to)])
                continue;
            // A low at or above the number of x marks a part of the graph entered through x alone.
            // It is worth entering only if the target and the next waypoint both lie in it.
            // Waypoints take effect through this test only.
            if (walk.interval[static_cast<std::size_t>(e)].first >= number(x) &&
                !((!hasWaypoint || within(e, waypoints[st.nextWaypoint])) && within(e, target)))
                continue;
            // The key is the cost so far plus the least cost over this edge to the target, a lower
            // bound for any route that goes on this way. So cheaper routes leave the queue first.
            queue.emplace(st.cost + cost[static_cast<std::size_t>(e)], std::make_pair(s, e));
            ++st.refCount;
        }
    };
    State first;
    first.visited.assign(static_cast<std::size_t>(n), false);
    // A node to avoid starts as visited, so no route can step on it.
    for (int v : avoid)
        first.visited[static_cast<std::size_t>(v)] = true;
    states.push_back(first);
    expand(0, source);

    std::vector<std::pair<std::list<int>, double>> paths;
    while (!queue.empty() && links.size() <= CGraph::kMaxLinks) {
        auto [s, e] = queue.begin()->second;
        queue.erase(queue.begin());
        // Other entries still need this state as it is, so this one moves to a copy. The last
        // entry to use it takes the original. The count in the copy does not matter, as the next
        // expansion sets it anew.
        if (states[static_cast<std::size_t>(s)].refCount > 1) {
            --states[static_cast<std::size_t>(s)].refCount;
            const State copy = states[static_cast<std::size_t>(s)];
            states.push_back(copy);
            s = static_cast<int>(states.size()) - 1;
        }
        const Edge& edge = edges[static_cast<std::size_t>(e)];
        links.emplace_back(e, states[static_cast<std::size_t>(s)].lastLink);
        states[static_cast<std::size_t>(s)].lastLink = static_cast<int>(links.size()) - 1;
        // Adds the plain weight; the cost over the rest of the way was only part of the key.
        states[static_cast<std::size_t>(s)].cost += edge.weight;
        if (edge.to != target) {
            expand(s, edge.to);
            continue;
        }
        std::list<int> values;
        // Added from the target backwards. The test compares costs exactly, so summing in another
        // order could fail on the last bit.
        double sum = 0;
        for (int link = static_cast<int>(links.size()) - 1; link != -1;
             link = links[static_cast<std::size_t>(link)].second) {
            const Edge& step = edges[static_cast<std::size_t>(links[static_cast<std::size_t>(link)].first)];
            values.push_front(step.value);
            sum += step.weight;
        }
        paths.emplace_back(values, sum);
    }
    return paths;
}

// Every answer, its order among equal costs and its exact cost, against the list search, with nodes to
// avoid and waypoints, on graphs small enough to run out of paths and dense enough to reach the step limit.
TEST(GraphSearch, RankedPathsEqualTheListSearch) {
    std::mt19937 rng(53);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Every 50th graph is dense enough to reach the step limit.
        const bool dense = round % 50 == 0;
        const int n = dense ? 12 : 2 + static_cast<int>(rng() % 14);
        std::vector<Edge> edges =
            RandomEdges(rng, n, dense ? 6 * n : n + static_cast<int>(rng() % (3 * static_cast<unsigned>(n))));
        // There are at least n edges here and n is at least 2, so the list is not empty.
        edges[rng() % edges.size()].weight = -1;
        auto node = [&] { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        const int source = node();
        // Moves on from the source by 1 to n - 1 places, so the two never coincide: with n = 5,
        // source 3 and a remainder of 3 the target is 7 % 5 = 2.
        const int target = (source + 1 + static_cast<int>(rng() % static_cast<unsigned>(n - 1))) % n;
        std::vector<int> avoid, waypoints;
        // Dense graphs get no nodes to avoid and no waypoints, as these would cut routes and might
        // keep the search below the step limit.
        if (!dense && rng() % 3 == 0)
            avoid.push_back(node());
        if (!dense && rng() % 2 == 0)
            for (unsigned k = 1 + rng() % 2; k > 0; --k)
                waypoints.push_back(node());
        auto g = Make(n, source, target, edges, {avoid.begin(), avoid.end()},
                      {waypoints.begin(), waypoints.end()});
        Trace(*g);
        const auto want = ListSearch(n, source, target, edges, avoid, waypoints);
        const auto got = AllPaths(*g);
        // Fatal, because the loop below reads both lists by the same index.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i].first, want[i].first) << "path " << i;
            ASSERT_EQ(got[i].second, want[i].second) << "path " << i;
        }
    }
}

// On random graphs every answer is a simple route from the source to the target that avoids what it
// must, answers never repeat, and costs never fall.
TEST(GraphSearch, RandomGraphsGiveRankedSimplePaths) {
    std::mt19937 rng(29);
    for (int round = 0; round < 100; ++round) {
        const int n = 3 + static_cast<int>(rng() % 15);
        const std::vector<Edge> edges = RandomEdges(rng, n, static_cast<int>(3 * static_cast<unsigned>(n)));
        const int target = n - 1;
        // Between 1 and n - 2, so neither the source 0 nor the target n - 1 is ever the node to
        // avoid.
        const int avoid = 1 + static_cast<int>(rng() % static_cast<unsigned>(n - 2));
        auto g = Make(n, 0, target, edges, {avoid});
        Trace(*g);
        std::set<std::list<int>> seen;
        double last = 0;
        for (const auto& [values, cost] : AllPaths(*g)) {
            SCOPED_TRACE("round " + std::to_string(round));
            // Values are edge indexes, so two routes over the same nodes by parallel edges still
            // count as different answers.
            EXPECT_TRUE(seen.insert(values).second);
            // Summed in another order than the search's keys, equal costs may differ in the last bit.
            EXPECT_GE(cost, last - 1e-9);
            last = cost;
            // Holds the source from the start, so a route that returns to it fails like any other
            // repeated node.
            std::set<int> nodes{0};
            int at = 0;
            double sum = 0;
            for (int value : values) {
                const Edge& e = edges[static_cast<std::size_t>(value)];
                // Each edge must begin where the one before it ended. It is fatal, as the checks
                // after a break in the route would mean nothing.
                ASSERT_EQ(e.from, at);
                at = e.to;
                EXPECT_TRUE(nodes.insert(at).second);
                EXPECT_NE(at, avoid);
                sum += e.weight;
            }
            EXPECT_EQ(at, target);
            // Added here from the source onwards, which may round differently from the reported
            // cost, hence the small tolerance.
            EXPECT_NEAR(sum, cost, 1e-9);
        }
    }
}

} // namespace
