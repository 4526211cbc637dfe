// Page operations on generated pages of 5,000 and 10,000 devices laid out on a grid, each device with a
// name label and two link lines (to its right and lower neighbours) carrying port labels; every second
// link line is a BGP link. Each operation should take no more than 2.2 times as long on the larger page;
// for the BGP clear, read the "ratio" counter of ClearBgpLinksPaired, which times both sizes side by side.
// Run by hand on a Release build:
//   build-rel/bench/map_ops --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/offscreen_app.h"
#include "graphics/command/x_cmd_del.h"
#include "graphics/command/x_cmd_map_size.h"
#include "graphics/command/x_cmd_multiple.h"
#include "graphics/comp/comp_device.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "graphics/symbol/symbol.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <emmintrin.h>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

void StartApp() {
    vexa::bench::OffscreenApp("map_ops", [] { InitGraphics(); });
}

int Columns(int n) {
    return static_cast<int>(std::sqrt(n));
}

CRect CellRect(int i, int columns) {
    const int x = (i % columns) * 100 + 50, y = (i / columns) * 100 + 50;
    return CRect(x, y, x + 40, y + 40);
}

CCompLabel* AddLabel(CNetMap& page, CCompBase* parent, const std::string& device, const std::string& port,
                     int kind) {
    auto* label = new CCompLabel(CRect(0, 0, 40, 12));
    label->SetParentCompID(static_cast<int>(parent->GetObjectID()));
    label->SetDeviceName(device);
    label->SetPortName(port);
    label->SetValueType(kind);
    label->SetValueString(port.empty() ? device : port);
    page.AddCreatedComponent(label, true, true);
    return label;
}

void AddLink(CNetMap& page, CCompDevice* a, CCompDevice* b, int type) {
    auto* link = new CLinkLine(type);
    const CPoint ends[2] = {a->GetNormalRect(1.0).CenterPoint(), b->GetNormalRect(1.0).CenterPoint()};
    link->SetTwoPoint(ends);
    link->SetLinkComp(0, a->GetObjectID(), -1);
    link->SetLinkComp(1, b->GetObjectID(), -1);
    link->SetDevName(0, a->GetDevNmgrID().c_str());
    link->SetDevName(1, b->GetDevNmgrID().c_str());
    link->SetPortName(0, "Gi0/0");
    link->SetPortName(1, "Gi0/1");
    page.AddCreatedComponent(link, true, true);
    AddLabel(page, link, a->GetDevNmgrID(), "Gi0/0", 4);
    AddLabel(page, link, b->GetDevNmgrID(), "Gi0/1", 4);
}

// One page per size, built once.
CNetMap& Page(int n) {
    static std::map<int, std::unique_ptr<CNetMap>> pages;
    auto& slot = pages[n];
    if (slot)
        return *slot;
    slot = std::make_unique<CNetMap>();
    CNetMap& page = *slot;
    const int columns = Columns(n);
    std::vector<CCompDevice*> devices;
    for (int i = 0; i < n; ++i) {
        auto* device = new CCompDevice(1000);
        device->SetNormalRect(CellRect(i, columns));
        device->SetDevNmgrID("R" + std::to_string(i));
        page.AddCreatedComponent(device, true, true);
        AddLabel(page, device, device->GetDevNmgrID(), "", 1);
        devices.push_back(device);
    }
    for (int i = 0; i < n; ++i) {
        AddLink(page, devices[i], devices[(i + 1) % n], 0);
        AddLink(page, devices[i], devices[(i + columns) % n], 1);
    }
    page.SetNetMapSize(CSize(columns * 100 + 200, (n / columns + 1) * 100 + 200));
    page.BuildCompRelationship(nullptr);
    return page;
}

// Writes every cache line of the process's data (the heap and the anonymous mappings, where the pages lie)
// back to memory and drops it from every cache: what follows reads the page from memory, whatever the
// caches' replacement policy would have kept of it.
void FlushDataFromCaches() {
    std::vector<std::pair<uintptr_t, uintptr_t>> ranges;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        std::string span, perms, offset, device, inode, path;
        fields >> span >> perms >> offset >> device >> inode >> path;
        if (perms != "rw-p" || (!path.empty() && path != "[heap]"))
            continue;
        const std::size_t dash = span.find('-');
        ranges.emplace_back(std::stoull(span.substr(0, dash), nullptr, 16),
                            std::stoull(span.substr(dash + 1), nullptr, 16));
    }
    for (const auto& [first, last] : ranges)
        for (uintptr_t at = first; at < last; at += 64)
            _mm_clflush(reinterpret_cast<const void*>(at));
    _mm_mfence();
}

CCompDevice* DeviceNear(CNetMap& page, int index) {
    int seen = 0;
    for (CCompBase* comp : page.GetComponentList())
        if (comp->GetBaseType() == 6 && seen++ == index)
            return static_cast<CCompDevice*>(comp);
    return nullptr;
}

void BM_AddDeviceComponent(benchmark::State& state) {
    StartApp();
    const int n = static_cast<int>(state.range(0)), columns = Columns(n);
    CSymbol symbol(1000);
    symbol.SetOriginWidth(40);
    symbol.SetOriginHeight(40);
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<CNetMap>();
        state.ResumeTiming();
        for (int i = 0; i < n; ++i)
            benchmark::DoNotOptimize(page->AddDeviceComponent(CellRect(i, columns), &symbol));
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddDeviceComponent)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_GetRealRect(benchmark::State& state) {
    StartApp();
    CNetMap& page = Page(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(page.GetRealRect());
}
BENCHMARK(BM_GetRealRect)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_OffsetMapContent(benchmark::State& state) {
    StartApp();
    CNetMap& page = Page(static_cast<int>(state.range(0)));
    int sign = 1;
    for (auto _ : state) {
        page.OffsetMapContent(CSize(sign * 5, sign * 3));
        sign = -sign;
    }
}
BENCHMARK(BM_OffsetMapContent)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CropMapToRealSize(benchmark::State& state) {
    StartApp();
    CNetMap& page = Page(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Content away from the corner each time, so that every crop shifts it back.
        state.PauseTiming();
        page.OffsetMapContent(CSize(40, 25));
        state.ResumeTiming();
        CXCmdMapSize cmd(&page, nullptr);
        page.CropMapToRealSize(&cmd, 1, 0, 0);
    }
}
BENCHMARK(BM_CropMapToRealSize)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ExtendMapToCoverRect(benchmark::State& state) {
    StartApp();
    CNetMap& page = Page(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CXCmdMapSize cmd(&page, nullptr);
        benchmark::DoNotOptimize(page.ExtendMapToCoverRect(CRect(-5, -5, 10, 10), &cmd, nullptr));
        state.PauseTiming();
        cmd.Undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExtendMapToCoverRect)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DeleteOneDevice(benchmark::State& state) {
    StartApp();
    const int n = static_cast<int>(state.range(0));
    CNetMap& page = Page(n);
    CCompDevice* device = DeviceNear(page, n / 2);
    // The first deletion on a page builds its list-order index once; the loop times deletions after that.
    {
        CXCmdDel warm(&page, nullptr);
        warm.Init(device);
        warm.Do();
        warm.Undo();
    }
    for (auto _ : state) {
        CXCmdDel cmd(&page, nullptr);
        cmd.Init(device);
        cmd.Do();
        state.PauseTiming();
        cmd.Undo();
        state.ResumeTiming();
    }
}
// Few iterations: the undo (untimed) clears every label placement on the page, far longer than the delete.
BENCHMARK(BM_DeleteOneDevice)->Arg(5000)->Arg(10000)->Iterations(200)->Unit(benchmark::kMicrosecond);

// Undoes a clear's group of commands, then drops it.
void UndoClear(std::unique_ptr<CXCmdMultiple> group) {
    group->SetExecuted();
    group->Undo();
}

// Each clear is undone (untimed) before the next, and that undo walks the whole page: it leaves most of what
// the next clear reads in the cache on the smaller page, little of it on the larger. Measured both ways: as
// left by the undo, and from memory, the page flushed from the caches before each clear so that both sizes
// start alike. Few iterations: the flush takes far longer than the clear.
void ClearBgpLinks(benchmark::State& state, bool fromMemory) {
    StartApp();
    CNetMap& page = Page(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto group = std::make_unique<CXCmdMultiple>();
        benchmark::DoNotOptimize(page.ClearBgpLinks(group.get()));
        // Undone and dropped untimed: every iteration starts from the same page and the same free store.
        state.PauseTiming();
        UndoClear(std::move(group));
        if (fromMemory)
            FlushDataFromCaches();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(ClearBgpLinks, from_memory, true)
    ->Arg(5000)
    ->Arg(10000)
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClearBgpLinks, after_undo, false)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same clears on both pages in turn within each iteration, each timed on its own: a phase of the shared
// machine (its memory above all) then weighs on both sizes alike, where the runs above measure the two
// sizes tens of seconds apart. The counter "ratio" (total time on the larger page over the smaller) is the
// figure to read; "ms_5000" and "ms_10000" are the mean clears. Each clear starts from memory, or as left by
// a clear and undo of its own page just before.
void ClearBgpLinksPaired(benchmark::State& state, bool fromMemory) {
    StartApp();
    CNetMap* pages[2] = {&Page(5000), &Page(10000)};
    double totals[2] = {0, 0};
    auto clearAndUndo = [](CNetMap& page) {
        auto group = std::make_unique<CXCmdMultiple>();
        page.ClearBgpLinks(group.get());
        UndoClear(std::move(group));
    };
    for (auto _ : state) {
        double both = 0;
        for (int k = 0; k < 2; ++k) {
            CNetMap& page = *pages[k];
            if (fromMemory)
                FlushDataFromCaches();
            else
                clearAndUndo(page);
            auto group = std::make_unique<CXCmdMultiple>();
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(page.ClearBgpLinks(group.get()));
            const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
            UndoClear(std::move(group));
            totals[k] += seconds.count();
            both += seconds.count();
        }
        state.SetIterationTime(both);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ms_5000"] = totals[0] * 1e3 / iterations;
    state.counters["ms_10000"] = totals[1] * 1e3 / iterations;
    state.counters["ratio"] = totals[1] / totals[0];
}
BENCHMARK_CAPTURE(ClearBgpLinksPaired, from_memory, true)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClearBgpLinksPaired, after_undo, false)
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

void BM_ChangeDeviceName(benchmark::State& state) {
    StartApp();
    const int n = static_cast<int>(state.range(0));
    CNetMap& page = Page(n);
    CCompDevice* device = DeviceNear(page, n / 2);
    const int id = static_cast<int>(device->GetObjectID());
    const std::string names[2] = {"Renamed", device->GetDevNmgrID()};
    int turn = 0;
    for (auto _ : state) {
        page.ChangeDeviceName(id, names[turn]);
        turn ^= 1;
    }
}
BENCHMARK(BM_ChangeDeviceName)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_GetSpaceAround(benchmark::State& state) {
    StartApp();
    const int n = static_cast<int>(state.range(0));
    CNetMap& page = Page(n);
    CCompDevice* device = DeviceNear(page, n / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(page.GetSpaceAround(device, 20, 4));
}
BENCHMARK(BM_GetSpaceAround)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
