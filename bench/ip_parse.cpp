// Reading dotted IPv4 text, as the route, ARP and MAC table readers do for every address: one million
// generated texts (valid, blank-padded and invalid mixed) through the strict and the lenient form, and
// through the C library's inet_pton as the yardstick. Each of ours should take at most twice its time
// and allocate nothing per address ("allocations_per_address").
#include "bench/allocation_count.h"
#include "networkmodel/address/dotted_text.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kTexts = 1000000;

// The texts back to back, each ended by its terminator, and where each starts.
struct TextSet {
    std::string bytes;
    std::vector<uint32_t> starts;
};

const TextSet& Texts() {
    static const TextSet set = [] {
        TextSet out;
        out.bytes.reserve(kTexts * 17);
        out.starts.reserve(kTexts);
        uint32_t seed = 20;
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
        for (std::size_t i = 0; i < kTexts; ++i) {
            const uint32_t r = next();
            const uint32_t address = next();
            std::string text = std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 255) +
                               "." + std::to_string((address >> 8) & 255) + "." +
                               std::to_string(address & 255);
            switch (r % 8) {
            case 0: // blank-padded
                text = "  " + text + " ";
                break;
            case 1: // a number out of range
                text.replace(0, text.find('.'), "256");
                break;
            case 2: // a letter inside
                text[text.size() / 2] = 'x';
                break;
            case 3: // too few numbers
                text.erase(text.rfind('.'));
                break;
            default: // valid, most of the lines a table holds
                break;
            }
            out.starts.push_back(static_cast<uint32_t>(out.bytes.size()));
            out.bytes += text;
            out.bytes += '\0';
        }
        return out;
    }();
    return set;
}

template <class Parse> void RunParse(benchmark::State& state, Parse parse) {
    const TextSet& set = Texts();
    const char* base = set.bytes.data();
    const int64_t before = vexa::bench::AllocationCount();
    for (auto _ : state) {
        uint32_t sum = 0;
        for (uint32_t start : set.starts)
            sum += parse(base + start);
        benchmark::DoNotOptimize(sum);
    }
    const int64_t addresses = static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kTexts);
    state.SetItemsProcessed(addresses);
    // Whole-run count over the number of addresses: the harness's own few allocations round to 0.
    state.counters["allocations_per_address"] =
        static_cast<double>(vexa::bench::AllocationCount() - before) / static_cast<double>(addresses);
}

void BM_ParseStrict(benchmark::State& state) {
    RunParse(state, [](const char* text) {
        bool ok = false;
        const uint32_t value = OV_AsciiToNetAddr(text, ok);
        return value + static_cast<uint32_t>(ok);
    });
}
BENCHMARK(BM_ParseStrict)->Unit(benchmark::kMillisecond);

void BM_ParseLenient(benchmark::State& state) {
    RunParse(state, [](const char* text) { return OV_AsciiToNetAddr(text); });
}
BENCHMARK(BM_ParseLenient)->Unit(benchmark::kMillisecond);

void BM_ParseInetPton(benchmark::State& state) {
    RunParse(state, [](const char* text) {
        in_addr address{};
        const int ok = inet_pton(AF_INET, text, &address);
        return static_cast<uint32_t>(address.s_addr) + static_cast<uint32_t>(ok);
    });
}
BENCHMARK(BM_ParseInetPton)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
