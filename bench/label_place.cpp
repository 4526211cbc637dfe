// The label pre-pass of an intelligent-zoom page: every link label placed against the labels placed before
// it in the same pass (ComputeBestRect, as the page runs it). Pages of 5,000 and 10,000 link lines with a
// port label at each end, spread over an area that grows with the page so label density stays the same.
// The 10,000-link pass should take no more than 2.4 times the 5,000-link pass. Run by hand on a Release
// build:
//   build-release/bench/label_place --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "graphics/label/comp_label.h"
#include "graphics/label/label_pass_list.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "graphics/tests/port_label_page.h"
#include "platform/ui/gdi/dc.h"
#include "bench/offscreen_app.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

using vexa::ui::CRect;

namespace {

QGuiApplication& App() {
    return vexa::bench::OffscreenApp("label_place");
}

// A page of n link lines 80..200 units long in random directions, each with a port label at both ends.
std::unique_ptr<CNetMap> MakePage(int n, CLabelPassList& labels) {
    return vexa::test::MakePortLabelPage({n, static_cast<int>(std::sqrt(n) * 150), 80, 200, 7}, &labels);
}

void BM_LabelPrePass(benchmark::State& state) {
    App();
    InitGraphics();
    CLabelPassList labels;
    auto map = MakePage(static_cast<int>(state.range(0)), labels);
    auto dc = std::make_unique<vexa::ui::CDC>();
    int64_t placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CLabelPassList pass;
        for (CCompLabel* label : labels) {
            label->GetBoundRect().SetValidFlag(false);
            pass.Add(label);
        }
        state.ResumeTiming();
        placed = 0;
        for (CCompLabel* label : pass)
            placed += label->ComputeBestRect(dc.get(), 1.0, 1, pass) ? 1 : 0;
        benchmark::DoNotOptimize(placed);
    }
    state.counters["placed"] = static_cast<double>(placed);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(labels.size()));
}
BENCHMARK(BM_LabelPrePass)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
