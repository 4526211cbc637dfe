// Reading collected device tables: a generated 20 MB CSV table with quoted fields. Heap allocations are
// counted, to show that splitting a line allocates only for fields too long to be stored inside their string.
#include "bench/allocation_count.h"
#include "core/text/csv_parser.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>
#include <string>

namespace {

// The table is built on the first call and kept, so both load benchmarks parse the same text. They
// fetch it before their loops, which keeps its generation out of the measured time.
const std::string& DeviceTable() {
    static const std::string table = [] {
        std::string out;
        // The loop stops at the first row that brings the text to 20 MiB, and a row is only about
        // a hundred bytes, so 21 MiB holds it all without regrowing.
        out.reserve(21u << 20);
        out += "Device,Interface,Address,MAC,VLAN,Description,Updated\n";
        uint32_t seed = 12345;
        // The fixed seed and 32-bit wraparound give the same table on every run. Multiplier and
        // increment are both odd, so the lowest bit flips with each call: the first row draws an
        // even number and gets "access port", the second an odd one and gets the text with a comma
        // and doubled quotes, and so on in turn.
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
        for (int row = 0; out.size() < (20u << 20); ++row) {
            uint32_t r = next();
            out += "core-router-" + std::to_string(row % 500) + ",";
            out += "GigabitEthernet0/" + std::to_string(r % 48) + ",";
            out += "10." + std::to_string((r >> 8) & 255) + "." + std::to_string((r >> 16) & 255) + ".1,";
            out += "00:1a:2b:3c:4d:" + std::to_string(10 + r % 89) + ",";
            out += std::to_string(r % 4096) + ",";
            out += (r & 1) ? "\"uplink, \"\"trunk\"\" to distribution layer\"," : "\"access port\",";
            out += "2026-12-13 18:00:00\n";
        }
        return out;
    }();
    return table;
}

void BM_CsvLoadText(benchmark::State& state) {
    const std::string& text = DeviceTable();
    for (auto _ : state) {
        CSVParser table(text);
        benchmark::DoNotOptimize(table.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CsvLoadText)->Unit(benchmark::kMillisecond);

void BM_CsvLoadStream(benchmark::State& state) {
    const std::string& text = DeviceTable();
    for (auto _ : state) {
        state.PauseTiming();
        // The stream copies the whole text, so it is made while the clock is stopped. A pass uses
        // its stream up, hence a new one per iteration.
        std::istringstream in(text);
        state.ResumeTiming();
        CSVParser table;
        table.LoadFromStream(in);
        benchmark::DoNotOptimize(table.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CsvLoadStream)->Unit(benchmark::kMillisecond);

void BM_CsvSplitLine(benchmark::State& state) {
    // The interface name has 19 characters and the MAC 17, too long for the 15 that libstdc++
    // stores inline. The quoted field, once unescaped, is exactly 15 and still fits.
    const std::string line = "core-router-7,GigabitEthernet0/12,10.1.2.1,00:1a:2b:3c:4d:5e,100,\"uplink, "
                             "\"\"trunk\"\"\",2026-12-13";
    CSVLineParser parser;
    // Read after the parser is constructed, so its constructor is not counted. The counter covers
    // the whole process: any allocation added between the two readings would show up in the
    // result.
    const int64_t before = vexa::bench::AllocationCount();
    for (auto _ : state) {
        parser.SetFullString(line);
        benchmark::DoNotOptimize(parser.size());
    }
    // Two of the seven fields are longer than the string's inline buffer.
    state.counters["allocs_per_line"] = static_cast<double>(vexa::bench::AllocationCount() - before) /
                                        static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_CsvSplitLine);

} // namespace

BENCHMARK_MAIN();
