// The ranked path search on generated sparse graphs (mean out-degree 4, weights 1 to 100, every node on
// some source-target route, a few nodes to avoid). One run builds the graph, starts the search and takes
// the first ten paths; graphs of 5,000 and 50,000 nodes are timed side by side (bench/size_pair.h), and the
// larger one's run should take at most 12 times the smaller one's (counter "ratio"). "faults_5000" and
// "faults_50000" count the pages a run touched for the first time: what the allocator handed back fresh
// from the system rather than from memory the process already held.
// Run by hand on a Release build, pinned to a core other work leaves alone:
//   taskset -c N build-release/bench/graph_search --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true
#include "bench/size_pair.h"
#include "networkmodel/graph/graph.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <list>
#include <map>
#include <random>
#include <string>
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

// Pages the process touched for the first time so far: a run on fresh memory pays for each of them.
long MinorFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Each run once per size: it builds its graph from nothing, so there is nothing to warm.
void FirstTenPaths(benchmark::State& state) {
    std::map<int, int> found;
    std::map<int, double> faults;
    vexa::bench::TimeBothSizes(
        state, "FirstTenPaths", vexa::bench::kWholePageBound,
        [&](int nodes) {
            const Generated& g = Graph(nodes);
            std::list<int> values;
            double cost = 0;
            int paths = 0;
            const long faultsBefore = MinorFaults();
            const double seconds = vexa::bench::Seconds([&] {
                auto graph = IGraph::CreateInstance(g.nodes, 0, g.nodes - 1, g.avoid, {});
                for (std::size_t i = 0; i < g.edges.size(); ++i)
                    graph->AddEdge(g.edges[i].from, g.edges[i].to, g.edges[i].weight, static_cast<int>(i));
                {
                    QuietStdout quiet;
                    graph->StartSearch();
                }
                while (paths < 10 && graph->GetNextPath(values, cost))
                    ++paths;
                benchmark::DoNotOptimize(cost);
            });
            found[nodes] = paths;
            faults[nodes] += static_cast<double>(MinorFaults() - faultsBefore);
            return seconds;
        },
        false);
    state.counters["paths_5000"] = found[vexa::bench::kPageSizes[0]];
    state.counters["paths_50000"] = found[vexa::bench::kPageSizes[1]];
    for (int nodes : vexa::bench::kPageSizes)
        state.counters["faults_" + std::to_string(nodes)] =
            faults[nodes] / static_cast<double>(state.iterations());
}
BENCHMARK(FirstTenPaths)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
