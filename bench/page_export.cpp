// Page export: the generated 5,000-device page of the editing benchmark (5,000 devices with name labels,
// 10,000 link lines, bench/edit_map_page.h) exported whole at zoom 1 with the legend shown
// (CTopologyBaseView::Exportpng), against the same page drawn with CNetMap::OnDraw into an image of the
// exported size and written with SaveHelper::pngWrite. Each iteration times both in turn, so both see the
// same machine; the "ratio" counter is export / reference and should stay at most 1.2. Run by hand on a
// Release build:
//   build-release/bench/page_export --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include "bench/edit_map_page.h"
#include "bench/offscreen_app.h"
#include "graphics/module/graphics_module.h"
#include "guitoolkit/image/save_helper.h"
#include "mapviewer/center/gui_map_viewer_init.h"
#include "mapviewer/view/topology_base_view.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

class CNetMap;

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

constexpr int kDevices = 5000;

void StartApp() {
    vexa::bench::OffscreenApp<QApplication>("page_export", [] {
        InitGraphics();
        InitGuiMapViewer();
    });
}

struct Fixture {
    CNetMap page;
    CTopologyBaseView view;
    std::string folder = std::filesystem::temp_directory_path() / "vexa-page-export-bench";

    Fixture() {
        vexa::bench::BuildEditMapPage(page, kDevices);
        page.SetActiveZoom(1.0);
        view.SetNetMap(&page);
        view.Create(nullptr, CRect(0, 0, 800, 600), 0, vexa::ui::WS_VISIBLE);
        page.SetParentWnd(&view);
        view.OnInitialUpdate();
        std::filesystem::create_directories(folder);
    }

    // The image the export writes: the page grown by the legend room.
    CSize ExportSize() {
        const CRect extent = page.GetRealRect();
        return CSize(extent.right, extent.bottom + CTopologyBaseView::LegendRoom(&page));
    }
};

Fixture& Shared() {
    static Fixture* fixture = new Fixture();
    return *fixture;
}

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void BM_ExportOverReference(benchmark::State& state) {
    StartApp();
    Fixture& f = Shared();
    const std::string exported = f.folder + "/export.png";
    const std::string reference = f.folder + "/reference.png";
    double exportTotal = 0, referenceTotal = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (f.view.Exportpng(exported.c_str(), false, true, false) != 0)
            state.SkipWithError("export failed");
        const double exportTime = Seconds(start);

        start = std::chrono::steady_clock::now();
        const CSize size = f.ExportSize();
        vexa::ui::CBitmap bitmap;
        bitmap.CreateBitmap(size.cx, size.cy);
        {
            vexa::ui::CDC dc;
            dc.CreateCompatibleDC(nullptr);
            vexa::ui::CBitmap* old = dc.SelectObject(&bitmap);
            f.page.SetVisualRect(CRect(0, 0, size.cx, size.cy));
            f.page.OnDraw(&dc, 1.0, 1, false, true, false);
            dc.SelectObject(old);
        }
        if (SaveHelper::pngWrite(reference, nullptr, bitmap, "") != 0)
            state.SkipWithError("reference write failed");
        const double referenceTime = Seconds(start);

        exportTotal += exportTime;
        referenceTotal += referenceTime;
        state.SetIterationTime(exportTime);
    }
    state.counters["reference_s"] = benchmark::Counter(referenceTotal, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = referenceTotal > 0 ? exportTotal / referenceTotal : 0;
}
BENCHMARK(BM_ExportOverReference)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
