// Opening a map package as the viewer does (the page host of the viewer tests), against unpacking it with
// Info-ZIP and parsing its page with pugixml. The package holds one generated page of N devices and 2N links
// (generated_map_page.h), packed by the package writer with standard headers.
//
//   OpenMap/N     the viewer centre's OpenMap (unpack into a working folder, convert, list, load head and
//                 body, one page view) up to the first frame drawn offscreen at 1920 x 1080; the document is
//                 closed outside the timing. Counters: peak heap during the open over the unpacked page's
//                 size, and seconds per device.
//   Reference/N   "unzip -P" of the same package into a fresh folder plus a pugixml load_file of its page.
//
// Bounds: OpenMap/5000 <= 2 x Reference/5000; peak_x_page <= 3; s_per_device at 20000 and 50000 within
// 1.2 x that at 5000. Run by hand on a Release build:
//   build-release/bench/map_open --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

#include "bench/generated_map_page.h"
#include "bench/heap_peak.h"
#include "bench/offscreen_app.h"
#include "bench/run_tool.h"
#include "bench/scratch_folder.h"
#include "core/base/map_internal_file_path.h"
#include "mapviewer/center/gui_map_viewer_center_impl.h"
#include "mapviewer/center/gui_map_viewer_init.h"
#include "mapviewer/tests/page_tab_host.h"
#include "mapwidget/archive/package_password.h"
#include "mapwidget/archive/save_as_xmap.h"
#include "platform/ui/app/doc_template.h"
#include "platform/ui/app/mdi_frame_wnd.h"
#include "platform/ui/app/view.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/gdi/dc.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using vexa::ui::CRect;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Viewer {
    std::unique_ptr<vexa::ui::CWinApp> app;
    std::unique_ptr<vexa::ui::CMDIFrameWnd> frame;
};

Viewer& TheViewer() {
    static Viewer* viewer = [] {
        vexa::bench::OffscreenApp<QApplication>("map_open");
        vexa::bench::CountPugixml();
        InitGraphics();
        InitGuiMapViewer();
        auto* v = new Viewer;
        v->app = std::make_unique<vexa::ui::CWinApp>("map_open");
        v->app->AddDocTemplate(std::make_unique<vexa::ui::CDocTemplate>(
            950, "\nVexa\nVexa\nVexa Files (*.vexa)\n.vexa\nOrvant.Map\nOrvant.Map",
            [] { return std::make_unique<viewer_test::TestMapDoc>(); },
            [] { return std::make_unique<vexa::ui::CMDIChildWnd>(); },
            [] { return std::make_unique<viewer_test::PageTabHost>(); }));
        v->frame = std::make_unique<vexa::ui::CMDIFrameWnd>();
        if (!v->frame->LoadFrame(3490))
            std::abort();
        v->app->m_pMainWnd = v->frame.get();
        GuiMapViewerCenterImpl::Instance()->Init(v->app->GetTemplates()[0].get());
        return v;
    }();
    return *viewer;
}

vexa::bench::ScratchFolder& Scratch() {
    static vexa::bench::ScratchFolder folder("vexa-map-open-bench");
    return folder;
}

struct Package {
    std::string path;
    double pageBytes = 0;
};

// The package of the page of n devices, written once.
const Package& PackageOf(int n) {
    static std::map<int, Package> made;
    if (auto it = made.find(n); it != made.end())
        return it->second;
    TheViewer();
    const std::string root = Scratch().base + "/src" + std::to_string(n);
    const std::string page = root + "/VexaMaps/Generated.vexa";
    fs::create_directories(root + "/VexaMaps");
    vexa::bench::WriteGeneratedMapPage(page, n);
    CMapInternalFilePath paths;
    paths.SetMapFilePath(Scratch().base + "/map" + std::to_string(n) + ".vexa");
    paths.SetInternalMapFilePath(page);
    if (!CSaveAsXMap::ZipVexa(paths, false, nullptr))
        std::abort();
    struct stat st {};
    stat(page.c_str(), &st);
    Package& p = made[n];
    p.path = paths.GetMapFilePath();
    p.pageBytes = static_cast<double>(st.st_size);
    return p;
}

void BM_OpenMap(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Package& package = PackageOf(n);
    Viewer& viewer = TheViewer();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    double peak = 0;
    for (auto _ : state) {
        const long long before = vexa::bench::HeapMark();
        vexa::ui::CView* view = GuiMapViewerCenterImpl::Instance()->OpenMap(package.path.c_str());
        if (!view) {
            state.SkipWithError("open failed");
            break;
        }
        view->MoveWindow(CRect(0, 0, kWidth, kHeight), false);
        {
            vexa::ui::CDC dc(&image);
            view->OnDraw(&dc);
        }
        state.PauseTiming();
        peak = std::max(peak, static_cast<double>(vexa::bench::g_heapPeak.load() - before));
        viewer.app->CloseAllDocuments(true);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["peak_x_page"] = peak / package.pageBytes;
    state.counters["page_MB"] = package.pageBytes / 1e6;
    state.counters["s_per_device"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Reference(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Package& package = PackageOf(n);
    const std::string password = CPackagePassword::Get();
    const std::string out = Scratch().base + "/unzipped";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        fs::create_directories(out);
        state.ResumeTiming();
        if (vexa::bench::RunTool({"unzip", "-q", "-P", password, package.path, "-d", out}, "", true) != 0) {
            state.SkipWithError("unzip failed");
            break;
        }
        pugi::xml_document doc;
        if (!doc.load_file((out + "/Generated.vexa").c_str())) {
            state.SkipWithError("page parse failed");
            break;
        }
        benchmark::DoNotOptimize(doc.first_child());
    }
}

} // namespace

BENCHMARK(BM_Reference)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMap)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
