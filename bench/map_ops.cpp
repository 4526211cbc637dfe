// Page operations on generated pages of 5,000 and 50,000 devices on a grid, each device with a name label
// and link lines to its right and lower neighbours carrying a port label at each end; every second link
// line is a BGP link. Each benchmark times both sizes side by side (bench/size_pair.h) and reports the
// larger page's time over the smaller's as its "ratio" counter, with its bound:
//   12  whole-page work: adding every device of a new page, letting a page go, the page's extent,
//       offsetting its content, cropping it, extending it, clearing its BGP links and undoing that
//   2   work on a fixed spot: deleting one device (a command), renaming one device a hundred times, the
//       free-place search around one device
// Run by hand on a Release build, pinned to a core other work leaves alone:
//   taskset -c N build-release/bench/map_ops --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true
#include "bench/edit_map_page.h"
#include "bench/offscreen_app.h"
#include "bench/size_pair.h"
#include "graphics/command/x_cmd_del.h"
#include "graphics/command/x_cmd_map_size.h"
#include "graphics/command/x_cmd_multiple.h"
#include "graphics/comp/comp_device.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <map>
#include <memory>
#include <string>
#include <vector>

using vexa::bench::kFixedWorkBound;
using vexa::bench::kWholePageBound;
using vexa::bench::Seconds;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

struct Page {
    CNetMap map;
    std::vector<CCompDevice*> devices;
};

void StartApp() {
    vexa::bench::OffscreenApp("map_ops", [] { InitGraphics(); });
}

// A page of n devices with their labels and links.
std::unique_ptr<Page> BuildPage(int n) {
    auto page = std::make_unique<Page>();
    page->devices = vexa::bench::BuildEditMapPage(page->map, n, {false, true, true, true});
    return page;
}

// One page per size, built once per process, outside every timed run.
Page& PageOf(int n) {
    StartApp();
    static std::map<int, std::unique_ptr<Page>> pages;
    auto& slot = pages[n];
    if (!slot)
        slot = BuildPage(n);
    return *slot;
}

// The device in the middle of the page's middle row: the same surroundings on both sizes.
CCompDevice* MiddleDevice(int n) {
    Page& page = PageOf(n);
    const int columns = vexa::bench::EditPageColumns(n);
    return page.devices[static_cast<std::size_t>((n / columns / 2) * columns + columns / 2)];
}

// Every device of a new page.
double AddDevices(int n) {
    PageOf(n);
    auto page = std::make_unique<CNetMap>();
    return Seconds([&] {
        for (int i = 0; i < n; ++i)
            benchmark::DoNotOptimize(
                page->AddDeviceComponent(vexa::bench::EditPageCell(i, n), vexa::bench::EditPageSymbol()));
    });
}
BOTH_SIZES(AddDeviceComponent, kWholePageBound, AddDevices);

BOTH_SIZES(GetRealRect, kWholePageBound, [](int n) {
    CNetMap& page = PageOf(n).map;
    return Seconds([&] { benchmark::DoNotOptimize(page.GetRealRect()); });
});

// A page like the others, built untimed and let go: what closing or unloading it costs.
BOTH_SIZES(DeletePage, kWholePageBound, [](int n) {
    StartApp();
    auto page = BuildPage(n);
    return Seconds([&] { page.reset(); });
})->Iterations(3);

// Offset, then moved back untimed: every run starts from the same page.
BOTH_SIZES(OffsetMapContent, kWholePageBound, [](int n) {
    CNetMap& page = PageOf(n).map;
    const double seconds = Seconds([&] { page.OffsetMapContent(CSize(5, 3)); });
    page.OffsetMapContent(CSize(-5, -3));
    return seconds;
});

BOTH_SIZES(CropMapToRealSize, kWholePageBound, [](int n) {
    CNetMap& page = PageOf(n).map;
    // Content away from the corner each time, so that every crop shifts it back.
    page.OffsetMapContent(CSize(40, 25));
    CXCmdMapSize cmd(&page, nullptr);
    return Seconds([&] { page.CropMapToRealSize(&cmd, 1, 0, 0); });
});

BOTH_SIZES(ExtendMapToCoverRect, kWholePageBound, [](int n) {
    CNetMap& page = PageOf(n).map;
    CXCmdMapSize cmd(&page, nullptr);
    const double seconds = Seconds(
        [&] { benchmark::DoNotOptimize(page.ExtendMapToCoverRect(CRect(-5, -5, 10, 10), &cmd, nullptr)); });
    cmd.Undo();
    return seconds;
});

// Each clear is undone and dropped after it: every clear starts from the same page. The undo, which brings
// every link and port label back, is a figure of its own.
void ClearBgpLinks(benchmark::State& state) {
    vexa::bench::TimeFiguresBothSizes(state, [](int n, vexa::bench::SizeRun& run) {
        CNetMap& page = PageOf(n).map;
        auto group = std::make_unique<CXCmdMultiple>();
        run.Add("ClearBgpLinks", kWholePageBound,
                Seconds([&] { benchmark::DoNotOptimize(page.ClearBgpLinks(group.get())); }));
        group->SetExecuted();
        run.Add("ClearBgpLinks.undo", kWholePageBound, Seconds([&] { group->Undo(); }));
    });
}
BENCHMARK(ClearBgpLinks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The device in the middle of the page, deleted through a command and restored untimed.
BOTH_SIZES(DeleteOneDevice, kFixedWorkBound, [](int n) {
    CNetMap& page = PageOf(n).map;
    CXCmdDel cmd(&page, nullptr);
    cmd.Init(MiddleDevice(n));
    const double seconds = Seconds([&] { cmd.Do(); });
    cmd.Undo();
    return seconds;
})->Iterations(50);

// A hundred renames of the device in the middle, to a new name and back in turn.
BOTH_SIZES(ChangeDeviceName, kFixedWorkBound, [](int n) {
    CNetMap& page = PageOf(n).map;
    CCompDevice* device = MiddleDevice(n);
    const int id = static_cast<int>(device->GetObjectID());
    const std::string name = device->GetDevNmgrID();
    return Seconds([&] {
        for (int i = 0; i < 50; ++i) {
            page.ChangeDeviceName(id, "Renamed");
            page.ChangeDeviceName(id, name);
        }
    });
});

BOTH_SIZES(GetSpaceAround, kFixedWorkBound, [](int n) {
    CNetMap& page = PageOf(n).map;
    CCompDevice* device = MiddleDevice(n);
    return Seconds([&] { benchmark::DoNotOptimize(page.GetSpaceAround(device, 20, 4)); });
});

} // namespace

BENCHMARK_MAIN();
