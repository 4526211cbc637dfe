// The ranked path search on generated sparse graphs (mean out-degree 4, weights 1 to 100, every node on
// some source-target route, a few nodes to avoid). One run builds the graph, starts the search and takes
// the first ten paths; the 50,000-node run must take at most 15 times the 5,000-node run (ten times the
// nodes, the heap's log factor and some slack), compared within the same run.
// Run by hand on a Release build:
//   bench/graph_search --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "networkmodel/graph/graph.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <list>
#include <random>
#include <vector>

namespace {

struct Edge {
    int from;
    int to;
    double weight;
};

struct Generated {
    int nodes;
    std::vector<Edge> edges;
    std::list<int> avoid;
};

// Node 0 is the source and the last node the target. Each node links to the next, so every node lies on
// a route, and to three random others.
const Generated& Graph(int nodes) {
    static Generated graphs[2];
    Generated& g = graphs[nodes > 5000 ? 1 : 0];
    if (g.nodes == nodes)
        return g;
    g.nodes = nodes;
    std::mt19937 rng(static_cast<unsigned>(nodes));
    std::uniform_int_distribution<int> weight(1, 100);
    std::uniform_int_distribution<int> node(1, nodes - 1);
    for (int i = 0; i + 1 < nodes; ++i) {
        g.edges.push_back({i, i + 1, static_cast<double>(weight(rng))});
        for (int k = 0; k < 3; ++k)
            g.edges.push_back({i, node(rng), static_cast<double>(weight(rng))});
    }
    for (int k = 0; k < 5; ++k)
        g.avoid.push_back(node(rng));
    return g;
}

// Sends standard output to /dev/null while it lives: the search traces its cut points there, and the
// benchmark's own report must stay readable.
class QuietStdout {
public:
    QuietStdout() : m_saved(::dup(1)) {
        std::fflush(stdout);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(null);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        ::dup2(m_saved, 1);
        ::close(m_saved);
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int m_saved;
};

void BM_FirstTenPaths(benchmark::State& state) {
    const Generated& g = Graph(static_cast<int>(state.range(0)));
    int found = 0;
    std::size_t links = 0;
    for (auto _ : state) {
        auto graph = IGraph::CreateInstance(g.nodes, 0, g.nodes - 1, g.avoid, {});
        for (std::size_t i = 0; i < g.edges.size(); ++i)
            graph->AddEdge(g.edges[i].from, g.edges[i].to, g.edges[i].weight, static_cast<int>(i));
        {
            QuietStdout quiet;
            graph->StartSearch();
        }
        std::list<int> values;
        double cost = 0;
        found = 0;
        while (found < 10 && graph->GetNextPath(values, cost))
            ++found;
        benchmark::DoNotOptimize(cost);
        links = static_cast<const CGraph&>(*graph).GetLinkCount();
    }
    state.counters["paths"] = found;
    state.counters["links"] = static_cast<double>(links);
}
BENCHMARK(BM_FirstTenPaths)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
