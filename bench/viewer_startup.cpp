// The viewer's start-up on the sample package, against what the package itself costs to open.
//
//   StartUp     CVexaReaderApp::StartUp with the sample on the command line, then the event loop as the
//               program runs it, up to the end of the first page view's first paint (offscreen); the program
//               is closed outside the timing. StartUp/first is the first start of the process, with nothing
//               drawn or loaded by an earlier start; StartUp repeats it.
//   Reference   unpacking the same package into a working folder and loading every page (head and body)
//               through DocEngine; the folder is removed outside the timing.
//
// CPU times are the whole process's (start-up's helper threads count). Bound: StartUp <= 3 x Reference.
// Run by hand on a Release build:
//   build-release/bench/viewer_startup --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

#include "bench/offscreen_app.h"
#include "bench/scratch_folder.h"
#include "graphics/comp/comp_device.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "mapwidget/archive/map_path.h"
#include "mapwidget/archive/save_as_xmap.h"
#include "platform/ui/wnd/messages.h"
#include "reader/app/vexa_reader_app.h"
#include "reader/frame/main_frame.h"
#include "reader/view/topology_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Setup {
    vexa::bench::ScratchFolder scratch{"viewer_startup"};
    std::string package;
};

// Three generated pages, ids against file order, one a layer-2 page: used while no sample is shipped.
std::string WriteGeneratedPackage(const std::string& folder) {
    const std::string root = folder + "/pkg";
    const std::pair<const char*, long long> pages[] = {{"Core.vexa", 30}, {"Access.l2map", 20}, {"Edge.vexa", 10}};
    for (const auto& [name, id] : pages) {
        CNetMap page;
        page.SetFullName(root + "/VexaMaps/" + name);
        page.SetName(CNetMap::ExtractNameFromFullPath(name));
        page.SetPageGuid(OVGuid2(id));
        page.SetNetMapSize({2000, 1500});
        for (int i = 0; i < 60; ++i) {
            auto* d = static_cast<CCompDevice*>(CNetMap::CreateComponent(1000));
            d->SetNormalRect({(i % 10) * 180 + 40, (i / 10) * 200 + 40, (i % 10) * 180 + 80, (i / 10) * 200 + 80});
            d->SetDevNmgrID("R" + std::to_string(i));
            page.AddCreatedComponent(d, true, true);
        }
        fs::create_directories(root + "/VexaMaps");
        page.Save();
    }
    CMapPath paths;
    paths.SetZipPath(folder + "/generated.vexa");
    paths.SetUnZipPath(root + "/");
    CSaveAsXMap::ZipVexa(paths, false, nullptr, false);
    fs::remove_all(root);
    return folder + "/generated.vexa";
}

Setup& TheSetup() {
    // A static object, so its scratch folder goes when the program ends.
    static Setup setup;
    static Setup* ready = [] {
        vexa::bench::OffscreenApp<QApplication>("viewer_startup");
        Setup* s = &setup;
        // A private installation tree: the staged configuration and resources, written to by start-up.
        const std::string root = s->scratch.base + "/root";
        fs::create_directories(root);
        for (const char* part : {"conf", "Resource"})
            fs::copy(std::string(VEXA_BENCH_STAGE_DIR) + "/" + part, root + "/" + part, fs::copy_options::recursive);
        setenv("VEXA_ROOT", root.c_str(), 1);
        setenv("TMPDIR", s->scratch.base.c_str(), 1);
        setenv("XDG_DATA_HOME", (s->scratch.base + "/xdg-data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (s->scratch.base + "/xdg-config").c_str(), 1);
        InitGraphics();
        const std::string sample = std::string(VEXA_BENCH_SOURCE_DIR) + "/samples/sample.vexa";
        s->package = fs::exists(sample) ? sample : WriteGeneratedPackage(s->scratch.base);
        return s;
    }();
    return *ready;
}

// Stops the timing once the watched widget has finished its first paint: the paint runs here, inside the
// dispatch of its own event, so nothing the event loop does after it is counted. The event is sent again
// past this filter, so every handler of the widget (the window's own drawing above all, which comes through
// another event filter) paints before the timing stops.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* widget, benchmark::State& state) : m_widget(widget), m_state(state) {
        widget->installEventFilter(this);
    }
    ~FirstPaint() override {
        if (m_widget)
            m_widget->removeEventFilter(this);
    }
    bool Done() const { return m_done; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_done || watched != m_widget || event->type() != QEvent::Paint)
            return false;
        m_done = true;
        m_widget->removeEventFilter(this);
        QCoreApplication::sendEvent(m_widget, event);
        m_state.PauseTiming();
        m_widget = nullptr;
        return true;
    }

private:
    QWidget* m_widget;
    benchmark::State& m_state;
    bool m_done = false;
};

void StartUp(benchmark::State& state) {
    Setup& setup = TheSetup();
    for (auto _ : state) {
        auto app = std::make_unique<CVexaReaderApp>(std::vector<std::string>{"vexareader", setup.package});
        if (app->StartUp() != 1) {
            state.SkipWithError("start-up failed");
            return;
        }
        CTopologyView* view = app->GetMainFrame()->GetActivePageView();
        if (!view) {
            state.SkipWithError("no page view");
            return;
        }
        // The first paint comes from the event loop, once the window system has shown the window.
        FirstPaint paint(view->GetWidget(), state);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!paint.Done() && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents();
        if (!paint.Done()) {
            state.SkipWithError("the page view was never painted");
            return;
        }
        app->GetMainFrame()->SendMessage(vexa::ui::WM_CLOSE);
        QCoreApplication::processEvents();
        app.reset();
        // What the closed program left queued (deletions above all) runs now, not in the next start's
        // event loop.
        for (int round = 0; round < 20; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        state.ResumeTiming();
    }
}
// The process's first start, alone, before the repeated ones.
BENCHMARK(StartUp)->Name("StartUp/first")->Iterations(1)->Repetitions(1)->MeasureProcessCPUTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(StartUp)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void Reference(benchmark::State& state) {
    Setup& setup = TheSetup();
    for (auto _ : state) {
        CMapPath paths;
        if (!CSaveAsXMap::ExtractVexa(setup.package.c_str(), paths, false, false, nullptr, false)) {
            state.SkipWithError("unpack failed");
            return;
        }
        std::vector<std::unique_ptr<CNetMap>> pages;
        for (const auto& e : fs::recursive_directory_iterator(paths.GetUnZipPath())) {
            const std::string ext = e.path().extension().string();
            if (ext != ".vexa" && ext != ".l2map")
                continue;
            auto page = std::make_unique<CNetMap>();
            page->SetFullName(e.path().string());
            if (page->LoadHead())
                page->Load();
            pages.push_back(std::move(page));
        }
        benchmark::DoNotOptimize(pages.size());
        state.PauseTiming();
        pages.clear();
        std::error_code ec;
        fs::remove_all(paths.GetUnZipPath(), ec);
        state.ResumeTiming();
    }
}
BENCHMARK(Reference)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
