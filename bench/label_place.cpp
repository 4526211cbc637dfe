// The label pre-pass of an intelligent-zoom page: every link label placed against the labels placed before
// it in the same pass (ComputeBestRect, as the page runs it). Pages of 5,000 and 50,000 link lines 80 to 200
// units long in random directions with a port label at each end, spread over an area that grows with the
// page so that label density stays the same; both sizes timed side by side (bench/size_pair.h). Whole-page
// work: "ratio" (50,000 over 5,000) <= 12. Run by hand on a Release build, pinned to a core other work
// leaves alone:
//   taskset -c N build-release/bench/label_place --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true
#include "bench/offscreen_app.h"
#include "bench/size_pair.h"
#include "graphics/label/comp_label.h"
#include "graphics/label/label_pass_list.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "graphics/tests/port_label_page.h"
#include "platform/ui/gdi/dc.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cmath>
#include <map>
#include <memory>
#include <string>

using vexa::ui::CRect;

namespace {

struct Page {
    std::unique_ptr<CNetMap> map;
    CLabelPassList labels;
};

// n link lines starting in a square whose side grows as the root of n, each with a port label at both ends.
Page& PageOf(int n) {
    vexa::bench::OffscreenApp("label_place", [] { InitGraphics(); });
    static std::map<int, std::unique_ptr<Page>> pages;
    auto& slot = pages[n];
    if (slot)
        return *slot;
    slot = std::make_unique<Page>();
    slot->map =
        vexa::test::MakePortLabelPage({n, static_cast<int>(std::sqrt(n) * 150), 80, 200, 7}, &slot->labels);
    return *slot;
}

// Every label made unplaced and put in a new pass (untimed), then the pass placed.
void LabelPrePass(benchmark::State& state) {
    auto dc = std::make_unique<vexa::ui::CDC>();
    std::map<int, int> placed;
    vexa::bench::TimeBothSizes(state, "LabelPrePass", vexa::bench::kWholePageBound, [&](int n) {
        Page& page = PageOf(n);
        CLabelPassList pass;
        for (CCompLabel* label : page.labels) {
            label->GetBoundRect().SetValidFlag(false);
            pass.Add(label);
        }
        int count = 0;
        const double seconds = vexa::bench::Seconds([&] {
            for (CCompLabel* label : pass)
                count += label->ComputeBestRect(dc.get(), 1.0, 1, pass) ? 1 : 0;
        });
        placed[n] = count;
        return seconds;
    });
    state.counters["placed_5000"] = placed[vexa::bench::kPageSizes[0]];
    state.counters["placed_50000"] = placed[vexa::bench::kPageSizes[1]];
}
BENCHMARK(LabelPrePass)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
