// The stored-data windows on large pages. A generated page of N devices has one data folder holding, per
// device, a configuration, a route table, an ARP table and two show-command outputs.
//
//   PaneTree/N     building the Map Data pane (its window and whole tree) for the page. Counter: seconds
//                  per device.
//   ShowRouteTable a device data page showing a 20 MB text-form route table (LF line ends), from the item
//                  selected to its text in the content box. VEXA_BENCH_ROUTE_TABLE_MB sets another size
//                  (a whole number of megabytes, or a fraction such as 0.5) for a shorter run.
//   BareTextEdit   setting the same text, its line ends already normalised, into a bare QTextEdit.
//
// Bounds: s_per_device of PaneTree/5000 <= 1.2 x that of PaneTree/1250; ShowRouteTable <= 1.5 x
// BareTextEdit. Run by hand on a Release build:
//   build-release/bench/map_data --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

#include "bench/offscreen_app.h"
#include "bench/scratch_folder.h"
#include "core/storage/host_name.h"
#include "core/storage/vexa_file_system.h"
#include "graphics/comp/comp_device.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "mapviewer/center/gui_map_viewer_init.h"
#include "mapviewer/data/dlg_inner_data.h"
#include "mapviewer/data/dlg_map_inner_data.h"
#include "mapviewer/data/map_data_text.h"
#include "mapviewer/doc/net_map_mediator.h"
#include "networkmodel/datafolder/ov_data_folder.h"
#include "platform/ui/app/mdi_frame_wnd.h"
#include "platform/ui/app/win_app.h"

#include <QApplication>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Viewer {
    std::unique_ptr<vexa::ui::CWinApp> app;
    std::unique_ptr<vexa::ui::CMDIFrameWnd> frame;
};

Viewer& TheViewer() {
    static Viewer* viewer = [] {
        vexa::bench::OffscreenApp<QApplication>("map_data");
        InitGraphics();
        InitGuiMapViewer();
        auto* v = new Viewer;
        v->app = std::make_unique<vexa::ui::CWinApp>("map_data");
        v->frame = std::make_unique<vexa::ui::CMDIFrameWnd>();
        if (!v->frame->LoadFrame(3490))
            std::abort();
        v->app->m_pMainWnd = v->frame.get();
        return v;
    }();
    return *viewer;
}

vexa::bench::ScratchFolder& Scratch() {
    static vexa::bench::ScratchFolder folder("map_data");
    return folder;
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// One page in memory with its files on disk; the page host answers just this page.
class GeneratedPage : public INetMapMediator {
public:
    GeneratedPage(int n, const std::string& routeTable) {
        const std::string path = Scratch().base + "/page" + std::to_string(n) + ".vexa";
        m_page.SetFullName(path);
        m_page.SetName("page" + std::to_string(n));
        for (int i = 0; i < n; ++i) {
            auto* d = static_cast<CCompDevice*>(CNetMap::CreateComponent(1000));
            d->SetNormalRect({(i % 200) * 80, (i / 200) * 80, (i % 200) * 80 + 40, (i / 200) * 80 + 40});
            d->SetDevNmgrID(Name(i));
            m_page.AddCreatedComponent(d, true, true);
        }
        if (!m_page.Save())
            std::abort();
        OVDataFolder folder(CVexaFileSystem(path, true).GetMapDataFolder(true) + "f1");
        for (int i = 0; i < n; ++i) {
            const std::string host = Name(i);
            folder.SetConfigFile(host, "hostname " + host + "\n");
            Write(folder.GetRouteTableFilePath(host, "", "", false, false), "");
            Write(folder.GetRouteTableFilePath(host, "", "", false, true),
                  routeTable.empty() ? "C 10.0.0.0/8 is directly connected\n" : routeTable);
            Write(folder.GetArpTableFilePath(host, "", "", false, false), "");
            Write(folder.GetArpTableFilePath(host, "", "", false, true), "10.0.0.1 00:11:22:33:44:55\n");
            for (const char* time : {"2012-01-02 03:04:05", "2013-01-02 03:04:05"}) {
                CTableItem item;
                item.m_strDevice = host;
                item.m_strName = "show version";
                item.m_strQualifier = time;
                folder.SetShowCommand_Orgl(item, "version of " + host + "\n");
            }
        }
    }
    static std::string Name(int i) { return "Router-" + std::to_string(i) + ".core.example.net"; }

    void GetAllMaps(std::vector<CNetMap*>& maps) override { maps = {&m_page}; }
    void GetAllViews(std::vector<vexa::ui::CWnd*>& views) override { views.clear(); }
    bool IsModified() override { return false; }
    bool IsOutOfRecentList() override { return false; }
    CNetMap* GetActiveMap() override { return &m_page; }
    vexa::ui::CWnd* GetActiveView() override { return nullptr; }
    bool SaveMaps(bool) override { return true; }
    bool LoadMaps(std::vector<std::string>&) override { return true; }
    void DetachViews() override {}
    CTopologyBaseView* AddNewMap(int, const char*, bool) override { return nullptr; }
    void SetActiveMapIndex(int) override {}

    CNetMap& Page() { return m_page; }

private:
    CNetMap m_page;
};

GeneratedPage& PageOf(int n) {
    static std::map<int, std::unique_ptr<GeneratedPage>> pages;
    auto& page = pages[n];
    if (!page)
        page = std::make_unique<GeneratedPage>(n, "");
    return *page;
}

void PaneTree(benchmark::State& state) {
    Viewer& viewer = TheViewer();
    const int n = static_cast<int>(state.range(0));
    GeneratedPage& page = PageOf(n);
    for (auto _ : state) {
        CDlgInnerData pane(viewer.frame.get());
        pane.mediator = &page;
        if (!pane.Create(viewer.frame.get()))
            std::abort();
        benchmark::DoNotOptimize(pane.Tree().GetCount());
        state.PauseTiming();
        pane.DestroyWindow();
        state.ResumeTiming();
    }
    state.counters["s_per_device"] = benchmark::Counter(
        double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PaneTree)->Arg(1250)->Arg(5000)->Unit(benchmark::kMillisecond);

// The route table's size in bytes: 20 MB unless VEXA_BENCH_ROUTE_TABLE_MB says otherwise.
size_t RouteTableBytes() {
    const char* env = std::getenv("VEXA_BENCH_ROUTE_TABLE_MB");
    const double mb = env && *env ? std::atof(env) : 20.0;
    return mb > 0 ? static_cast<size_t>(mb * (1 << 20)) : size_t(20) << 20;
}

// About 20 MB of route lines with LF line ends.
const std::string& BigRouteTable() {
    static const std::string text = [] {
        const size_t bytes = RouteTableBytes();
        std::string t;
        t.reserve(bytes + 256);
        for (int i = 0; t.size() < bytes; ++i)
            t += "O IA   10." + std::to_string(i % 250) + "." + std::to_string(i / 250 % 250) +
                 ".0/24 [110/20] via 192.168.1." + std::to_string(i % 200) + ", 00:01:02, GigabitEthernet0/" +
                 std::to_string(i % 48) + "\n";
        return t;
    }();
    return text;
}

GeneratedPage& BigPage() {
    static GeneratedPage page(1, BigRouteTable());
    return page;
}

void ShowRouteTable(benchmark::State& state) {
    Viewer& viewer = TheViewer();
    GeneratedPage& page = BigPage();
    CDlgMapInnerData dlg;
    dlg.mediator = &page;
    dlg.SetMapFullName(page.Page().GetFullName());
    if (!dlg.CreateChild(viewer.frame.get()))
        std::abort();
    dlg.FillDeviceList();
    dlg.SelectFirstDevice();
    vexa::ui::HTREEITEM route = nullptr;
    for (QTreeWidgetItemIterator it(static_cast<QTreeWidget*>(dlg.DataTree().GetWidget())); *it; ++it)
        if ((*it)->text(0) == "<route table>")
            route = reinterpret_cast<vexa::ui::HTREEITEM>(*it);
    if (!route)
        std::abort();
    for (auto _ : state) {
        state.PauseTiming();
        dlg.ContentBox().SetWindowText("");
        dlg.DataTree().SelectItem(nullptr);
        state.ResumeTiming();
        dlg.DataTree().SelectItem(route);
        dlg.ShowSelectedItem();
        benchmark::DoNotOptimize(dlg.ContentBox().GetTextLength());
    }
    dlg.DestroyWindow();
}
BENCHMARK(ShowRouteTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BareTextEdit(benchmark::State& state) {
    TheViewer();
    const QString text = QString::fromStdString(map_data::NormaliseLineEnds(BigRouteTable()));
    QTextEdit edit;
    edit.resize(622, 336);
    for (auto _ : state) {
        state.PauseTiming();
        edit.clear();
        state.ResumeTiming();
        edit.setText(text);
        benchmark::DoNotOptimize(edit.document()->characterCount());
    }
}
BENCHMARK(BareTextEdit)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
