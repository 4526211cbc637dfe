// Automatic placement and the k-shortest-walks search on growing maps, one run per size with injected draws.
// Nodes stand on a grid of fixed spacing, so density stays the same as maps grow from 1,000 to 5,000 and
// 20,000 nodes. Growth bounds (1.3 times the complexity): quadratic steps within 32.5x (1k to 5k) and 20.8x
// (5k to 20k), linear ones within 6.5x and 5.2x.
//   path placement among nodes (a path of n/10, half unmatched): quadratic
//   path insertion (a path of n/10): quadratic
//   pane layout of a star: quadratic; its rescaling (a warm mean, too quick for one run): linear
// The search (k = 10, 10,000 nodes of mean degree 4) is compared with ten plain binary-heap Dijkstra runs on
// the same graph: the whole call within 3x of them, the search after name mapping within 1x.
// Neighbour placement (16 new nodes at the same spot of every map) is timed on maps of 5,000 and 50,000
// nodes side by side (bench/size_pair.h), once per size: the larger map's placement within 12x, linear.
// Run by hand on a Release build, pinned to a core other work leaves alone:
//   taskset -c N build-release/bench/layout_paths
#include "bench/size_pair.h"
#include "guitoolkit/graphpath/graph_path_calc.h"
#include "guitoolkit/graphpath/k_shortest_paths.h"
#include "guitoolkit/layout/layout_random.h"
#include "guitoolkit/layout/map_arithmetic.h"
#include "guitoolkit/layout/map_position_algorithm.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <queue>
#include <random>
#include <set>
#include <string>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

// Reaches the pane rescaling, which plotting would otherwise wrap in text drawing.
struct MapPositionAlgorithmAccess {
    static bool Rescale(CMapPositionAlgorithm& engine, const CRect& pane, MapPA_NodeList& nodes) {
        return engine.ReCalculateTopologyMapInPane(pane, nodes);
    }
};

namespace {

constexpr int kSpacing = 200;

// A fixed linear congruential stream of 15-bit draws.
void InjectDraws() {
    auto state = std::make_shared<uint32_t>(12345);
    layout_random::SetSource({[](unsigned) {},
                              [state] {
                                  *state = *state * 1103515245u + 12345u;
                                  return int((*state >> 16) & 0x7FFF);
                              }});
}

int Side(int n) {
    return int(std::ceil(std::sqrt(double(n))));
}

CPoint GridPoint(int i, int side) {
    return {100 + (i % side) * kSpacing, 100 + (i / side) * kSpacing};
}

// Path of n/10 along the grid rows (a snake), every other node a grid node, the others new.
void PathPlacement(benchmark::State& state) {
    int n = int(state.range(0));
    int side = Side(n);
    std::vector<ExistNode> existing;
    for (int i = 0; i < n; ++i)
        existing.emplace_back("e" + std::to_string(i), GridPoint(i, side));
    InjectDraws();
    for (auto _ : state) {
        std::vector<PathNode> path;
        for (int i = 0; i < n / 10; ++i)
            path.emplace_back(i % 2 == 0 ? "e" + std::to_string(i / 2) : "new" + std::to_string(i), i);
        path.back().name = "e" + std::to_string(path.size() / 2);
        MapArithmetic1(existing, path, CSize(side * kSpacing + 200, side * kSpacing + 200), 30, 100);
        benchmark::DoNotOptimize(path.data());
    }
}

std::vector<MapPA_Node> GridNodes(int n, std::vector<MapPA_Link>& links) {
    int side = Side(n);
    std::vector<MapPA_Node> nodes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        nodes[size_t(i)].id = i + 1;
        CPoint p = GridPoint(i, side);
        nodes[size_t(i)].x = p.x;
        nodes[size_t(i)].y = p.y;
        if ((i + 1) % side != 0 && i + 1 < n)
            links.push_back({i + 1, i + 2});
        if (i + side < n)
            links.push_back({i + 1, i + side + 1});
    }
    return nodes;
}

// The nodes and links of a map of n nodes with 16 new neighbours of the middle of its top row (the same
// surroundings on every size), made once per size.
struct NeighbourMap {
    std::vector<MapPA_Link> links;
    std::vector<MapPA_Node> existing;
    int centre = 0;
};

const NeighbourMap& NeighbourMapOf(int n) {
    static std::map<int, NeighbourMap> maps;
    auto [it, made] = maps.try_emplace(n);
    NeighbourMap& m = it->second;
    if (made) {
        m.existing = GridNodes(n, m.links);
        m.centre = m.existing[size_t(Side(n) / 2)].id;
        for (int k = 0; k < 16; ++k)
            m.links.push_back({m.centre, n + 100 + k});
    }
    return m;
}

void NeighbourPlacement(benchmark::State& state) {
    InjectDraws();
    vexa::bench::TimeBothSizes(
        state, "NeighbourPlacement", vexa::bench::kWholePageBound,
        [&](int n) {
            const NeighbourMap& m = NeighbourMapOf(n);
            return vexa::bench::Seconds([&] {
                CMapPositionAlgorithm engine;
                std::vector<MapPA_Node> fresh(16);
                for (int k = 0; k < 16; ++k)
                    fresh[size_t(k)].id = n + 100 + k;
                if (engine.InsertNeighbour(m.existing, fresh, std::vector<unsigned char>(16, 0), m.links,
                                           m.centre) != 0)
                    state.SkipWithError("placement failed");
            });
        },
        false);
}

void PathInsertion(benchmark::State& state) {
    int n = int(state.range(0));
    std::vector<MapPA_Link> links;
    std::vector<MapPA_Node> existing = GridNodes(n, links);
    InjectDraws();
    for (auto _ : state) {
        std::vector<MapPA_Node> path(static_cast<size_t>(n / 10));
        for (size_t i = 0; i < path.size(); ++i)
            path[i].id = i % 2 == 0 ? int(i / 2) + 1 : n + int(i);
        path.back().id = int(path.size() / 2) + 1;
        std::vector<MapPA_Link> all = links;
        for (size_t i = 0; i + 1 < path.size(); ++i)
            all.push_back({path[i].id, path[i + 1].id});
        std::vector<int> markers;
        CMapPositionAlgorithm engine;
        if (engine.InsertPath(existing, path, markers, all) != 0)
            state.SkipWithError("insertion failed");
    }
}

MapPA_NodeList Star(int n) {
    MapPA_NodeList nodes(1);
    MapPA_NodePos centre = nodes.begin();
    centre->kind = kPaneNodeRouter;
    for (int i = 1; i < n; ++i) {
        MapPA_NodePos leaf = nodes.insert(nodes.end(), MapPA_Node());
        leaf->kind = kPaneNodeRouter;
        centre->interfaces.push_back({"e", "10.0.0.1/24", leaf});
        leaf->interfaces.push_back({"e", "10.0.0.2/24", centre});
    }
    return nodes;
}

void PaneLayout(benchmark::State& state) {
    MapPA_NodeList nodes = Star(int(state.range(0)));
    for (auto _ : state) {
        CMapPositionAlgorithm engine;
        engine.InsertPaneNeighbour(CRect(0, 0, 800, 600), nodes, nodes.begin());
    }
}

void PaneRescale(benchmark::State& state) {
    MapPA_NodeList nodes = Star(int(state.range(0)));
    CMapPositionAlgorithm engine;
    engine.InsertPaneNeighbour(CRect(0, 0, 800, 600), nodes, nodes.begin());
    for (auto _ : state)
        MapPositionAlgorithmAccess::Rescale(engine, CRect(0, 0, 1600, 900), nodes);
}

// ---- the search against plain Dijkstra ----

struct SearchGraph {
    std::set<std::string> names;
    std::set<std::pair<std::string, std::string>> links;
    nsGraphPath::TopologyGraph topology;
    std::vector<std::vector<int>> adjacency;
};

const SearchGraph& TenThousandNodes() {
    static const SearchGraph g = [] {
        const int n = 10000;
        SearchGraph s;
        std::mt19937 random(3);
        auto name = [](int i) { return "node" + std::to_string(i); };
        for (int i = 0; i < n; ++i)
            s.names.insert(name(i));
        while (s.links.size() < size_t(2 * n)) { // mean degree 4
            int a = int(random() % n), b = int(random() % n);
            if (a != b)
                s.links.insert({name(a), name(b)});
        }
        std::map<std::string, int> number;
        for (const std::string& v : s.names)
            number.emplace(v, s.topology.AddVertex(v));
        s.adjacency.resize(size_t(n));
        for (const auto& [a, b] : s.links) {
            int u = number[a], v = number[b];
            s.topology.AddEdge(u, v, 1);
            s.topology.AddEdge(v, u, 1);
            s.adjacency[size_t(u)].push_back(v);
            s.adjacency[size_t(v)].push_back(u);
        }
        return s;
    }();
    return g;
}

std::vector<float> Dijkstra(const std::vector<std::vector<int>>& adjacency, int source) {
    std::vector<float> d(adjacency.size(), HUGE_VALF);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> heap;
    d[size_t(source)] = 0;
    heap.push({0, source});
    while (!heap.empty()) {
        auto [du, u] = heap.top();
        heap.pop();
        if (du > d[size_t(u)])
            continue;
        for (int v : adjacency[size_t(u)]) {
            if (du + 1 < d[size_t(v)]) {
                d[size_t(v)] = du + 1;
                heap.push({du + 1, v});
            }
        }
    }
    return d;
}

void TenDijkstraRuns(benchmark::State& state) {
    const SearchGraph& g = TenThousandNodes();
    for (auto _ : state)
        for (int i = 0; i < 10; ++i)
            benchmark::DoNotOptimize(Dijkstra(g.adjacency, i * 997).data());
}

void CalcTenPaths(benchmark::State& state) {
    const SearchGraph& g = TenThousandNodes();
    std::vector<std::vector<std::string>> paths;
    for (auto _ : state)
        nsGraphPath::GraphPathCalc::Calc(g.names, g.links, "node1", "node9999", paths, 10);
    if (paths.size() != 10)
        state.SkipWithError("fewer than ten paths");
}

void SearchTenPaths(benchmark::State& state) {
    const SearchGraph& g = TenThousandNodes();
    for (auto _ : state)
        benchmark::DoNotOptimize(nsGraphPath::KShortestPaths(g.topology, 10, 1, 9999).size());
}

} // namespace

BENCHMARK(PathPlacement)->Arg(1000)->Arg(5000)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(NeighbourPlacement)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PathInsertion)->Arg(1000)->Arg(5000)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PaneLayout)->Arg(1000)->Arg(5000)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);
// Too quick for one run to mean anything: repeated, so the figure is a warm mean.
BENCHMARK(PaneRescale)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(TenDijkstraRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(CalcTenPaths)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchTenPaths)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
