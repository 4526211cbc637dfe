// Loading a large map page through DocEngine (head and body) against a plain pugixml parse of the same file
// the way the page reader parses it (the whole file read into memory and parsed in place, with the options
// the reader's markup layer gives: comments, processing instructions, the declaration and the doctype kept,
// an element's leading text embedded in the element), with a walk reading every element's name and text;
// the heap the loaded page keeps; and how loading grows with the page. Run by hand on a Release build:
//   build-release/bench/map_page --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// BM_PageOverPugi gives the load's ratio to the reference on a busy machine.
//
// The page holds N devices (type 1000) and 2N link lines (type 59) with the elements of their records.
// Both are the library's own classes.
#include "bench/generated_map_page.h"
#include "bench/heap_peak.h"
#include "graphics/map/component_list.h"
#include "platform/markup/markup.h"
#include "platform/os/whole_file.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <pugixml.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CNetMap;

namespace {

// ---- the generated pages, one file per size, written once through the page's own writer

std::string PagePath(int n) {
    static std::map<int, std::string> made;
    auto it = made.find(n);
    if (it != made.end())
        return it->second;
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("vexa-bench-page-" + std::to_string(getpid()) + "-" + std::to_string(n) + ".vexa"))
            .string();
    vexa::bench::WriteGeneratedMapPage(path, n);
    std::atexit([] {
        for (auto& [size, file] : made)
            std::remove(file.c_str());
    });
    made[n] = path;
    return path;
}

double FileBytes(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return static_cast<double>(st.st_size);
}

// pugixml allocates through the counters from the start, so every block it frees was counted.
const bool kPugiCounted = vexa::bench::CountPugixml();

// ---- the reference: one pugixml parse as the page reader makes it and a walk over every element's name
// and text

constexpr unsigned kReaderParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single |
                                         pugi::parse_doctype | pugi::parse_comments | pugi::parse_pi |
                                         pugi::parse_declaration | pugi::parse_embed_pcdata;

std::size_t PugiLoadAndWalk(const std::string& path) {
    std::string text;
    if (!vexa::os::ReadWholeFile(path, text))
        return 0;
    pugi::xml_document doc;
    if (!doc.load_buffer_inplace(text.data(), text.size(), kReaderParseOptions))
        return 0;
    std::size_t sum = 0;
    std::vector<pugi::xml_node> stack{doc.document_element()};
    while (!stack.empty()) {
        pugi::xml_node n = stack.back();
        stack.pop_back();
        sum += std::char_traits<char>::length(n.name()) + std::char_traits<char>::length(n.child_value());
        for (pugi::xml_node c = n.last_child(); c; c = c.previous_sibling())
            if (c.type() == pugi::node_element)
                stack.push_back(c);
    }
    return sum;
}

void BM_PugiLoadAndWalk(benchmark::State& state) {
    const std::string path = PagePath(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::size_t sum = PugiLoadAndWalk(path);
        if (sum == 0)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(sum);
    }
    state.counters["MB"] = FileBytes(path) / 1e6;
}

// ---- the page: head and body through DocEngine, with the heap it keeps and the peak while loading

void BM_PageLoadHeadAndBody(benchmark::State& state) {
    const std::string path = PagePath(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(kPugiCounted);
    const double bytes = FileBytes(path);
    double heldRatio = 0, peakRatio = 0, mallinfoRatio = 0;
    std::size_t components = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long long before = vexa::bench::g_heapCurrent.load();
        const std::size_t arenaBefore = mallinfo2().uordblks;
        vexa::bench::g_heapPeak = before;
        state.ResumeTiming();

        auto page = std::make_unique<CNetMap>();
        page->SetFullName(path);
        if (!page->LoadHead() || !page->Load())
            state.SkipWithError("page load failed");

        state.PauseTiming();
        components = page->GetComponentList().size();
        heldRatio = static_cast<double>(vexa::bench::g_heapCurrent.load() - before) / bytes;
        mallinfoRatio = static_cast<double>(mallinfo2().uordblks - arenaBefore) / bytes;
        peakRatio = static_cast<double>(vexa::bench::g_heapPeak.load() - before) / bytes;
        page.reset();
        state.ResumeTiming();
    }
    state.counters["MB"] = bytes / 1e6;
    state.counters["components"] = static_cast<double>(components);
    state.counters["held_x_file"] = heldRatio;
    state.counters["mallinfo_held_x_file"] = mallinfoRatio;
    state.counters["peak_x_file"] = peakRatio;
}

// ---- both loads taken in turn within each iteration, timed on this thread's CPU clock, so a busy
// machine slows both alike; the counter "ratio" is the page's total over the reference's.

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_PageOverPugi(benchmark::State& state) {
    const std::string path = PagePath(static_cast<int>(state.range(0)));
    double reference = 0, page = 0;
    for (auto _ : state) {
        double t0 = ThreadCpuSeconds();
        benchmark::DoNotOptimize(PugiLoadAndWalk(path));
        double t1 = ThreadCpuSeconds();
        {
            auto map = std::make_unique<CNetMap>();
            map->SetFullName(path);
            if (!map->LoadHead() || !map->Load())
                state.SkipWithError("page load failed");
            double t2 = ThreadCpuSeconds();
            page += t2 - t1;
        }
        reference += t1 - t0;
    }
    state.counters["reference_ms"] = reference * 1e3 / static_cast<double>(state.iterations());
    state.counters["page_ms"] = page * 1e3 / static_cast<double>(state.iterations());
    state.counters["ratio"] = page / reference;
}

} // namespace

BENCHMARK(BM_PageOverPugi)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugiLoadAndWalk)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageLoadHeadAndBody)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
