// Loading a large map page through DocEngine (head and body) against a plain pugixml load of the same file
// with a walk reading every element's name and text; the heap the loaded page keeps; and how loading grows
// with the page. Run by hand on a Release build:
//   build-release/bench/map_page --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// The page holds N devices (type 1000) and 2N link lines (type 59) with the elements of their records.
// Both are the library's own classes.
#include "graphics/comp/comp_base.h"
#include "graphics/comp/comp_device.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "platform/markup/markup.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <pugixml.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

// ---- heap accounting: current and peak bytes of everything allocated through operator new and pugixml

namespace {

std::atomic<long long> g_current{0};
std::atomic<long long> g_peak{0};

void* Counted(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p)
        return nullptr;
    const long long now = g_current += static_cast<long long>(malloc_usable_size(p));
    long long peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void Uncounted(void* p) {
    if (!p)
        return;
    g_current -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

} // namespace

void* operator new(std::size_t size) {
    if (void* p = Counted(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    Uncounted(p);
}
void operator delete[](void* p) noexcept {
    Uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Uncounted(p);
}

namespace {

// ---- the generated pages, one file per size, written once through the page's own writer

std::string PagePath(int n) {
    static std::map<int, std::string> made;
    auto it = made.find(n);
    if (it != made.end())
        return it->second;
    InitGraphics(); // the library's component creators
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("vexa-bench-page-" + std::to_string(getpid()) + "-" + std::to_string(n) + ".vexa"))
            .string();
    CNetMap page;
    page.SetFullName(path);
    page.SetName("Generated page");
    page.AddDefaultMapNote();
    std::vector<CCompDevice*> devices;
    for (int i = 0; i < n; ++i) {
        auto* d = static_cast<CCompDevice*>(CNetMap::CreateComponent(1000));
        d->SetNormalRect({(i % 200) * 80, (i / 200) * 80, (i % 200) * 80 + 40, (i / 200) * 80 + 40});
        d->SetDeviceID(i + 1);
        d->SetDevNmgrID("Router-" + std::to_string(i) + ".core.example.net");
        d->SetImageName("L3 Switch");
        d->SetSymbolID(2);
        page.AddCreatedComponent(d, true, true);
        devices.push_back(d);
    }
    for (int i = 0; i < 2 * n; ++i) {
        auto* l = static_cast<CLinkLine*>(CNetMap::CreateComponent(59));
        const CCompDevice* a = devices[i % n];
        const CCompDevice* b = devices[(i * 7 + 1) % n];
        l->SetLinkComp(0, a->GetObjectID(), -1);
        l->SetLinkComp(1, b->GetObjectID(), -1);
        l->SetDevName(0, a->GetDevNmgrID().c_str());
        l->SetDevName(1, b->GetDevNmgrID().c_str());
        l->SetPortName(0, ("GigabitEthernet0/" + std::to_string(i % 48)).c_str());
        l->SetPortName(1, ("GigabitEthernet1/" + std::to_string(i % 24)).c_str());
        l->SetPortIP(0, ("10." + std::to_string(i % 250) + ".0.1").c_str());
        l->SetPortIP(1, ("10." + std::to_string(i % 250) + ".0.2").c_str());
        l->SetMidCaption("link " + std::to_string(i));
        const vexa::ui::CPoint ends[2] = {{(i % 200) * 80 + 20, 20}, {((i * 7 + 1) % 200) * 80 + 20, 60}};
        l->SetTwoPoint(ends);
        page.AddCreatedComponent(l, true, true);
    }
    if (!page.Save())
        std::abort();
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

void* PugiAlloc(size_t size) {
    return Counted(size);
}

// pugixml allocates through the counters from the start, so every block it frees was counted.
const bool kPugiCounted = (pugi::set_memory_management_functions(&PugiAlloc, &Uncounted), true);

// ---- the reference: one pugixml load and a walk over every element's name and text

void BM_PugiLoadAndWalk(benchmark::State& state) {
    const std::string path = PagePath(static_cast<int>(state.range(0)));
    std::size_t sum = 0;
    for (auto _ : state) {
        pugi::xml_document doc;
        if (!doc.load_file(path.c_str()))
            state.SkipWithError("load failed");
        std::vector<pugi::xml_node> stack{doc.document_element()};
        while (!stack.empty()) {
            pugi::xml_node n = stack.back();
            stack.pop_back();
            sum += std::char_traits<char>::length(n.name()) + std::char_traits<char>::length(n.child_value());
            for (pugi::xml_node c = n.last_child(); c; c = c.previous_sibling())
                if (c.type() == pugi::node_element)
                    stack.push_back(c);
        }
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
        const long long before = g_current.load();
        const std::size_t arenaBefore = mallinfo2().uordblks;
        g_peak = before;
        state.ResumeTiming();

        auto page = std::make_unique<CNetMap>();
        page->SetFullName(path);
        if (!page->LoadHead() || !page->Load())
            state.SkipWithError("page load failed");

        state.PauseTiming();
        components = page->GetComponentList().size();
        heldRatio = static_cast<double>(g_current.load() - before) / bytes;
        mallinfoRatio = static_cast<double>(mallinfo2().uordblks - arenaBefore) / bytes;
        peakRatio = static_cast<double>(g_peak.load() - before) / bytes;
        page.reset();
        state.ResumeTiming();
    }
    state.counters["MB"] = bytes / 1e6;
    state.counters["components"] = static_cast<double>(components);
    state.counters["held_x_file"] = heldRatio;
    state.counters["mallinfo_held_x_file"] = mallinfoRatio;
    state.counters["peak_x_file"] = peakRatio;
}

} // namespace

BENCHMARK(BM_PugiLoadAndWalk)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageLoadHeadAndBody)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
