// Route tables as paths and comparisons use them, on generated tables (prefixes /8 to /32, nested,
// load-balanced, a candidate default):
// - reading a stored table must stay linear but for the ordered maps: 100,000 entries in at most
//   12.5 times the time of 10,000;
// - 100,000 lookups on the loaded 100,000-entry table (hits at every length and misses, both modes)
//   must take at most 3 times what std::upper_bound takes for the same addresses over a sorted
//   vector of its prefixes (compare BM_LookUp with BM_UpperBoundBaseline).
// Run by hand on a Release build:
//   bench/route_table --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/scratch_folder.h"
#include "networkmodel/route/routing_table.h"
#include "networkmodel/tests/route_table_generator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kLookups = 100000;

// Stored tables of each size, made once in a folder removed at exit.
const std::string& TableFile(int entries) {
    static vexa::bench::ScratchFolder folder("vexa-route-bench");
    static std::map<int, std::string> files;
    auto it = files.find(entries);
    if (it != files.end())
        return it->second;
    RoutingTable table("bench");
    for (const RoutingTableEntry& e : vexa::test::GenerateRoutes(static_cast<std::size_t>(entries), 42))
        table.AddRoute(&e);
    const std::string path = folder.base + "/R" + std::to_string(entries) + "$$.ort";
    if (!table.SaveRTData(path.c_str()))
        std::abort();
    return files.emplace(entries, path).first->second;
}

RoutingTable& LoadedTable() {
    static RoutingTable table;
    static bool loaded = table.ReadRTData(TableFile(100000).c_str());
    if (!loaded)
        std::abort();
    return table;
}

// Addresses inside every group of the table (so hits at every prefix length) and random ones, most of
// which only the default route serves.
const std::vector<uint32_t>& Addresses() {
    static const std::vector<uint32_t> addresses = [] {
        std::vector<uint32_t> out;
        std::mt19937 rng(5);
        RoutingTable& table = LoadedTable();
        const uint32_t size = table.GetSize();
        while (out.size() < kLookups) {
            if (rng() % 4 == 0) {
                out.push_back(static_cast<uint32_t>(rng()));
                continue;
            }
            const RoutingTableEntry* e = table.GetRTEntryByIndex(1 + rng() % size);
            out.push_back(e->destIp | (static_cast<uint32_t>(rng()) & ~e->destMask));
        }
        return out;
    }();
    return addresses;
}

void BM_ReadRTData(benchmark::State& state) {
    const std::string& path = TableFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto table = std::make_unique<RoutingTable>();
        benchmark::DoNotOptimize(table->ReadRTData(path.c_str()));
        state.PauseTiming(); // freeing the table is not part of reading it
        table.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadRTData)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LookUp(benchmark::State& state) {
    RoutingTable& table = LoadedTable();
    const std::vector<uint32_t>& addresses = Addresses();
    const bool classless = state.range(0) != 0;
    table.LookUp(IpAddress(0), classless); // the index is built once, at the first lookup
    for (auto _ : state) {
        std::size_t found = 0;
        for (uint32_t a : addresses)
            found += table.LookUp(IpAddress(a), classless).size();
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_LookUp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_UpperBoundBaseline(benchmark::State& state) {
    std::vector<uint32_t> prefixes;
    for (const auto& [prefix, group] : LoadedTable().getEntryNetworkMap())
        prefixes.push_back(prefix.unmaskedAddress().bitForm());
    std::sort(prefixes.begin(), prefixes.end());
    const std::vector<uint32_t>& addresses = Addresses();
    for (auto _ : state) {
        std::size_t sum = 0;
        for (uint32_t a : addresses)
            sum += static_cast<std::size_t>(std::upper_bound(prefixes.begin(), prefixes.end(), a) -
                                            prefixes.begin());
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_UpperBoundBaseline)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
