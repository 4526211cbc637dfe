// Mouse editing on a generated page of 5,000 devices laid out on a grid, each with a name label and two
// link lines (to its right and lower neighbours). A rubber band selects about 1,000 or 2,000 components;
// one drag step and the release of that selection should cost no more than 2.2 times as much for 2,000 as
// for 1,000, and with 1,000 selected no more than 20 times one CNetMap::GetRealRect of the page
// (BM_PageRealRect, measured in the same run). Run by hand on a Release build:
//   build-release/bench/map_edit --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/edit_map_page.h"
#include "bench/offscreen_app.h"
#include "graphics/comp/comp_device.h"
#include "graphics/edit/map_edit_ctrl.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/wnd/messages.h"
#include "platform/ui/wnd/scroll_view.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

class CNetMap;

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

constexpr int kDevices = 5000;

void StartApp() {
    vexa::bench::OffscreenApp<QApplication>("map_edit", [] { InitGraphics(); });
}

class PageView : public vexa::ui::CScrollView {
protected:
    void OnDraw(vexa::ui::CDC*) override {}
};

struct Fixture {
    CNetMap page;
    PageView view;
    CMapEditCtrl ctrl;
    int columns = static_cast<int>(std::sqrt(kDevices));
    CCompDevice* first = nullptr;

    Fixture() {
        first = vexa::bench::BuildEditMapPage(page, kDevices).front();
        view.Create(nullptr, CRect(0, 0, 800, 600), 0, vexa::ui::WS_VISIBLE);
        view.SetScrollSizes(vexa::ui::MM_TEXT, page.GetNetMapSize());
        ctrl.SetContainer(&view);
        ctrl.SetNetMap(&page);
        ctrl.SetType(1);
    }

    // Selects the rows from the top whose rubber band holds at least count components.
    int SelectAbout(int count) {
        int selected = 0;
        for (int rows = 1; selected < count; ++rows) {
            ctrl.SetSelectByRect(CRect(0, 0, columns * 100 + 100, rows * 100 + 30), 1.0);
            selected = ctrl.GetSelectCount();
        }
        return selected;
    }

    // Presses with Shift on a selected device so that the whole selection drags.
    void Press() {
        ctrl.SetHitObject(first);
        ctrl.OnLButtonDown(vexa::ui::MK_LBUTTON | vexa::ui::MK_SHIFT, CPoint(70, 70));
    }
};

Fixture& Shared() {
    static Fixture* fixture = new Fixture();
    return *fixture;
}

void BM_DragStep(benchmark::State& state) {
    StartApp();
    Fixture& f = Shared();
    state.counters["selected"] = f.SelectAbout(static_cast<int>(state.range(0)));
    f.Press();
    int x = 70;
    for (auto _ : state) {
        x = x == 70 ? 71 : 70;
        f.ctrl.OnMouseMove(vexa::ui::MK_LBUTTON, CPoint(x, 70));
    }
    f.ctrl.OnLButtonUp(vexa::ui::MK_LBUTTON, CPoint(x, 70));
    f.ctrl.GetCmdControler().Reset();
}
BENCHMARK(BM_DragStep)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_DragRelease(benchmark::State& state) {
    StartApp();
    Fixture& f = Shared();
    state.counters["selected"] = f.SelectAbout(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        f.Press();
        f.ctrl.OnMouseMove(vexa::ui::MK_LBUTTON, CPoint(71, 70));
        state.ResumeTiming();
        f.ctrl.OnLButtonUp(vexa::ui::MK_LBUTTON, CPoint(71, 70));
        state.PauseTiming();
        f.ctrl.GetCmdControler().Undo(1);
        f.ctrl.GetCmdControler().Reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DragRelease)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_PageRealRect(benchmark::State& state) {
    StartApp();
    Fixture& f = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.page.GetRealRect());
}
BENCHMARK(BM_PageRealRect)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
