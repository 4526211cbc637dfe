// Page operations on generated pages of 5,000 and 10,000 devices laid out on a grid, each device with a
// name label and two link lines (to its right and lower neighbours) carrying port labels; every second
// link line is a BGP link. Each operation should take no more than 2.2 times as long on the larger page:
// each benchmark times both sizes side by side and reports that as its "ratio" counter.
// Run by hand on a Release build, pinned to a core other work leaves alone (on a busy core the larger page
// loses more):
//   taskset -c N build-release/bench/map_ops --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true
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

// The device in the middle of the page of n devices, found once.
CCompDevice* MiddleDevice(int n) {
    static std::map<int, CCompDevice*> devices;
    CCompDevice*& device = devices[n];
    if (!device)
        device = DeviceNear(Page(n), n / 2);
    return device;
}

template <class F> double Timed(F f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs op (given the page size, answering the seconds it timed; it leaves the page as it found it) on the
// 5,000 and the 10,000 page in turn within each iteration, the order swapped every other one: a phase of the
// shared machine (its memory above all) then weighs on both sizes alike, where timing one size after the
// other would put tens of seconds between them. Each timed run follows an untimed one on the same page, so
// that it finds the caches as a loop on that page alone would. The counter "ratio" (total time on the larger
// page over the smaller) is the figure to read; "ms_5000" and "ms_10000" are the mean times.
template <class Op> void Paired(benchmark::State& state, Op op) {
    StartApp();
    constexpr int kSizes[2] = {5000, 10000};
    double totals[2] = {0, 0};
    int turn = 0;
    for (auto _ : state) {
        double both = 0;
        for (int step = 0; step < 2; ++step) {
            const int k = step ^ (turn & 1);
            op(kSizes[k]);
            const double seconds = op(kSizes[k]);
            totals[k] += seconds;
            both += seconds;
        }
        ++turn;
        state.SetIterationTime(both);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ms_5000"] = totals[0] * 1e3 / iterations;
    state.counters["ms_10000"] = totals[1] * 1e3 / iterations;
    state.counters["ratio"] = totals[1] / totals[0];
}

#define PAIRED(name, ...)                                                                                    \
    BENCHMARK_CAPTURE(Paired, name, __VA_ARGS__)->UseManualTime()->Unit(benchmark::kMillisecond)

// Every device of a new page.
double AddDevices(int n) {
    static CSymbol* symbol = [] {
        auto* made = new CSymbol(1000);
        made->SetOriginWidth(40);
        made->SetOriginHeight(40);
        return made;
    }();
    auto page = std::make_unique<CNetMap>();
    const int columns = Columns(n);
    return Timed([&] {
        for (int i = 0; i < n; ++i)
            benchmark::DoNotOptimize(page->AddDeviceComponent(CellRect(i, columns), symbol));
    });
}
PAIRED(AddDeviceComponent, AddDevices);

PAIRED(GetRealRect, [](int n) {
    CNetMap& page = Page(n);
    return Timed([&] { benchmark::DoNotOptimize(page.GetRealRect()); });
});

// Offset, then moved back untimed: every iteration starts from the same page.
PAIRED(OffsetMapContent, [](int n) {
    CNetMap& page = Page(n);
    const double seconds = Timed([&] { page.OffsetMapContent(CSize(5, 3)); });
    page.OffsetMapContent(CSize(-5, -3));
    return seconds;
});

PAIRED(CropMapToRealSize, [](int n) {
    CNetMap& page = Page(n);
    // Content away from the corner each time, so that every crop shifts it back.
    page.OffsetMapContent(CSize(40, 25));
    CXCmdMapSize cmd(&page, nullptr);
    return Timed([&] { page.CropMapToRealSize(&cmd, 1, 0, 0); });
});

PAIRED(ExtendMapToCoverRect, [](int n) {
    CNetMap& page = Page(n);
    CXCmdMapSize cmd(&page, nullptr);
    const double seconds = Timed(
        [&] { benchmark::DoNotOptimize(page.ExtendMapToCoverRect(CRect(-5, -5, 10, 10), &cmd, nullptr)); });
    cmd.Undo();
    return seconds;
});

// The device in the middle of the page, deleted through a command and restored untimed. (The first deletion
// on a page builds its list-order index: an untimed run.)
double DeleteOneDevice(int n) {
    CNetMap& page = Page(n);
    CXCmdDel cmd(&page, nullptr);
    cmd.Init(MiddleDevice(n));
    const double seconds = Timed([&] { cmd.Do(); });
    cmd.Undo();
    return seconds;
}
// Few iterations: the undo (untimed) clears every label placement on the page, far longer than the delete.
PAIRED(DeleteOneDevice, DeleteOneDevice)->Iterations(200);

// Each clear is undone (untimed) after it. Measured both ways: as left by the clear and undo before, and
// from memory, the page flushed from the caches before each clear so that both sizes start alike. As left
// by the undo, a clear runs about equally much faster on both pages, which weighs more on the smaller one.
// Few iterations: the flush takes far longer than the clear.
double ClearBgpLinks(int n, bool fromMemory) {
    CNetMap& page = Page(n);
    if (fromMemory)
        FlushDataFromCaches();
    auto group = std::make_unique<CXCmdMultiple>();
    const double seconds = Timed([&] { benchmark::DoNotOptimize(page.ClearBgpLinks(group.get())); });
    // Undone and dropped: every clear starts from the same page and the same free store.
    group->SetExecuted();
    group->Undo();
    return seconds;
}
PAIRED(ClearBgpLinks_from_memory, [](int n) { return ClearBgpLinks(n, true); })->Iterations(40);
PAIRED(ClearBgpLinks_after_undo, [](int n) { return ClearBgpLinks(n, false); })->Iterations(100);

// A hundred renames of the device in the middle, to a new name and back in turn.
PAIRED(ChangeDeviceName, [](int n) {
    CNetMap& page = Page(n);
    CCompDevice* device = MiddleDevice(n);
    const int id = static_cast<int>(device->GetObjectID());
    const std::string name = device->GetDevNmgrID();
    return Timed([&] {
        for (int i = 0; i < 50; ++i) {
            page.ChangeDeviceName(id, "Renamed");
            page.ChangeDeviceName(id, name);
        }
    });
});

PAIRED(GetSpaceAround, [](int n) {
    CNetMap& page = Page(n);
    CCompDevice* device = MiddleDevice(n);
    return Timed([&] { benchmark::DoNotOptimize(page.GetSpaceAround(device, 20, 4)); });
});

} // namespace

BENCHMARK_MAIN();
