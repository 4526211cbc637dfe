// The label pre-pass of an intelligent-zoom page: every link label placed against the labels placed before
// it in the same pass (ComputeBestRect, as the page runs it). Pages of 5,000 and 10,000 link lines with a
// port label at each end, spread over an area that grows with the page so label density stays the same.
// The 10,000-link pass should take no more than 2.4 times the 5,000-link pass. Run by hand on a Release
// build:
//   build-release/bench/label_place --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "graphics/label/comp_label.h"
#include "graphics/label/label_pass_list.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/gdi/dc.h"
#include "bench/offscreen_app.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

QGuiApplication& App() {
    return vexa::bench::OffscreenApp("label_place");
}

// A page of n link lines 80..200 units long in random directions, each with a port label at both ends.
std::unique_ptr<CNetMap> MakePage(int n, CLabelPassList& labels) {
    auto map = std::make_unique<CNetMap>();
    map->SetIntelligentZoom(1);
    const int side = static_cast<int>(std::sqrt(n) * 150);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coord(0, side), length(80, 200);
    std::uniform_real_distribution<double> turn(0, 6.2831853);
    uint32_t id = 1;
    for (int i = 0; i < n; ++i) {
        auto* link = new CLinkLine(0);
        const CPoint a(coord(random), coord(random));
        const double angle = turn(random);
        const int l = length(random);
        const CPoint pts[2] = {a, CPoint(a.x + static_cast<int>(l * std::cos(angle)),
                                         a.y + static_cast<int>(l * std::sin(angle)))};
        link->SetTwoPoint(pts);
        link->SetObjectID(id++);
        const std::string dev[2] = {"R" + std::to_string(i), "S" + std::to_string(i)};
        for (int end = 0; end < 2; ++end) {
            link->SetDevName(end, dev[end].c_str());
            link->SetPortName(end, ("Gi0/" + std::to_string(end)).c_str());
        }
        map->AddCreatedComponent(link, false, true);
        for (int end = 0; end < 2; ++end) {
            auto* label = new CCompLabel(CRect(0, 0, 40, 12));
            label->SetObjectID(id++);
            label->SetValueType(6);
            label->SetValueString("Gi0/" + std::to_string(end));
            label->SetDeviceName(dev[end]);
            label->SetPortName("Gi0/" + std::to_string(end));
            label->SetParentCompID(static_cast<int>(link->GetObjectID()));
            map->AddCreatedComponent(label, false, true);
            labels.Add(label);
        }
    }
    return map;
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
