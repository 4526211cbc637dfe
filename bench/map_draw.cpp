// Painting a map page with CNetMap::OnDraw: generated pages of 5,000 and 50,000 devices with name labels,
// twice as many link lines with a port label near each end and sites holding some devices, one to every
// 9 x 15 devices, intelligent zoom on.
//
//   Redraw          the view's full repaint at zoom 1.0 into 1920 x 1080, placements kept from a warm-up
//   RedrawChanged   the same after a change the label passes follow, which searches the labels again
//   FirstPaint      the first paint of the view on a page just built, its labels not yet placed
//   Reference       the same device pictures, link polylines and label texts straight with QPainter
//   WholePage       the whole 5,000-device page at zoom 1.0 into an image of the page's size (T_page)
//   EmptyView       a paint whose visual rectangle meets no component (T_walk)
//   ZoomedOut       the pages of 5,000 and 50,000 devices each drawn whole at the zoom that fits the
//                   5,000-device page, timed side by side (bench/size_pair.h): whole-page work
//   PassEmpty       the hit test over empty space on the 5,000-device page
//
// Redraw, RedrawChanged, FirstPaint, Reference and EmptyView take the page's devices as their argument and
// run on both pages.
// Bounds: Redraw <= 1.5 x Reference; Redraw <= s x WholePage + EmptyView on the 5,000-device page (s: the
// image's share of the page); Redraw, RedrawChanged and EmptyView on 50,000 devices <= 2 x on 5,000
// (fixed-view work); FirstPaint on 50,000 devices <= 12 x on 5,000 (the first measuring of labels moves
// extents, after which the paint takes the whole site group); ZoomedOut's "ratio" (50,000 over 5,000) <= 12;
// PassEmpty <= Redraw / 4. Run by hand on a Release build, pinned to a core other work leaves alone:
//   taskset -c N build-release/bench/map_draw --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true
#include "bench/scratch_folder.h"
#include "bench/size_pair.h"
#include "core/catalog/device_factory.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_site.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/map/component_list.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "graphics/symbol/symbol.h"
#include "graphics/symbol/symbol_manager.h"
#include "platform/ui/gdi/dc.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSpacing = 90;
constexpr int kDevice = 40;
constexpr int kPortWidth = 40;
constexpr int kPortHeight = 12;
// Rows and columns of devices from one site to the next.
constexpr int kSiteRowPitch = 9;
constexpr int kSiteColumnPitch = 15;

// A private installation tree with the shipped symbol images and one device type per image folder.
void MakeTree() {
    static vexa::bench::ScratchFolder scratch{"vexa-map-draw-bench"};
    const std::string& root = scratch.base;
    fs::copy(VEXA_BENCH_RESOURCE, root + "/Resource", fs::copy_options::recursive);
    fs::create_directories(root + "/conf");
    setenv("VEXA_ROOT", root.c_str(), 1);
    int code = 20000, symbol = 1000;
    for (const auto& entry : fs::directory_iterator(root + "/Resource/SymbolImage/Vectorgraph")) {
        std::string dir = root + "/catalog/" + std::to_string(code);
        fs::create_directories(dir);
        std::ofstream(dir + "/main.xml")
            << "<DeviceType><ID>" << code << "</ID><Name>" << entry.path().filename().string()
            << "</Name><Category>1000"
            << "</Category><IsVisible>1</IsVisible><ShowOrder>" << code << "</ShowOrder><DefaultSymbolID>"
            << symbol << "</DefaultSymbolID><Actions/></DeviceType>";
        ++code, ++symbol;
    }
    OVDeviceFactory::Instance()->ReloadDeviceTypes(root + "/catalog/", true);
    CSymbolManager::Instance()->Load();
}

void Setup() {
    static bool done = [] {
        static int argc = 1;
        static char name[] = "map_draw";
        static char* argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        new QGuiApplication(argc, argv);
        MakeTree();
        InitGraphics();
        return true;
    }();
    (void)done;
}

struct Page {
    std::unique_ptr<CNetMap> map;
    CSize size;
};

CCompLabel* NewLabel(CRect rect, int kind, const std::string& text, const std::string& device,
                     const std::string& port, uint32_t parent) {
    auto* label = new CCompLabel(rect);
    label->SetValueType(kind);
    label->SetValueString(text);
    label->SetValueAlias(text);
    label->SetDeviceName(device);
    label->SetPortName(port);
    label->SetParentCompID(static_cast<int>(parent));
    return label;
}

// Where a saved page keeps a port label: centred a little way along its link from its own end's device
// centre, just clear of that device's symbol.
CRect PortLabelRect(CPoint end, CPoint other) {
    const double dx = other.x - end.x, dy = other.y - end.y, length = std::hypot(dx, dy);
    const double ux = dx / length, uy = dy / length;
    constexpr double gap = 2;
    const double along = std::min(((kDevice + kPortWidth) / 2 + gap) / std::max(std::abs(ux), 1e-6),
                                  ((kDevice + kPortHeight) / 2 + gap) / std::max(std::abs(uy), 1e-6));
    const int x = end.x + static_cast<int>(std::lround(ux * along)),
              y = end.y + static_cast<int>(std::lround(uy * along));
    return CRect(x - kPortWidth / 2, y - kPortHeight / 2, x + kPortWidth / 2, y + kPortHeight / 2);
}

// n devices on a jittered grid (one per 90 x 90 units), each linked to its right and lower neighbours, a
// site around every 3 x 3 block of a sparse lattice.
Page MakePage(int n) {
    Setup();
    std::vector<CSymbol*> symbols;
    CSymbolManager::Instance()->FindSymbolList(-1, symbols);
    Page page;
    page.map = std::make_unique<CNetMap>();
    CNetMap& map = *page.map;
    map.SetIntelligentZoom(1);
    const int columns = static_cast<int>(std::lround(std::sqrt(n * 16.0 / 9.0)));
    const int rows = (n + columns - 1) / columns;
    page.size = CSize(columns * kSpacing, rows * kSpacing);
    map.SetNetMapSize(page.size);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> jitter(0, 20);
    uint32_t id = 1;
    std::vector<CCompDevice*> devices;
    for (int i = 0; i < n; ++i) {
        const int x = (i % columns) * kSpacing + jitter(random),
                  y = (i / columns) * kSpacing + jitter(random);
        auto* device = new CCompDevice(1000);
        CSymbol* symbol = symbols[size_t(i) % symbols.size()];
        device->SetSymbol(symbol);
        device->SetImageName(symbol->GetImageName());
        device->SetNormalRect(CRect(x, y, x + kDevice, y + kDevice));
        device->SetDevNmgrID("R" + std::to_string(i));
        device->SetObjectID(id++);
        map.AddCreatedComponent(device, false, true);
        devices.push_back(device);
        CCompLabel* name =
            NewLabel(CRect(x - 5, y + kDevice, x + 45, y + kDevice + 14), 1, device->GetDevNmgrID(),
                     device->GetDevNmgrID(), "", device->GetObjectID());
        name->SetObjectID(id++);
        map.AddCreatedComponent(name, false, true);
    }
    const auto link = [&](CCompDevice* a, CCompDevice* b, int k) {
        auto* line = new CLinkLine(0);
        const CPoint ends[2] = {a->GetNormalRect(1.0).CenterPoint(), b->GetNormalRect(1.0).CenterPoint()};
        line->SetTwoPoint(ends);
        line->SetLinkComp(0, a->GetObjectID(), 0);
        line->SetLinkComp(1, b->GetObjectID(), 0);
        line->SetObjectID(id++);
        const std::string port[2] = {"Gi0/" + std::to_string(k), "Gi1/" + std::to_string(k)};
        const CCompDevice* end[2] = {a, b};
        for (int e = 0; e < 2; ++e) {
            line->SetDevName(e, end[e]->GetDevNmgrID().c_str());
            line->SetPortName(e, port[e].c_str());
        }
        map.AddCreatedComponent(line, false, true);
        for (int e = 0; e < 2; ++e) {
            CCompLabel* label = NewLabel(PortLabelRect(ends[e], ends[1 - e]), 6, port[e],
                                         end[e]->GetDevNmgrID(), port[e], line->GetObjectID());
            label->SetObjectID(id++);
            map.AddCreatedComponent(label, false, true);
        }
    };
    int links = 0;
    for (int i = 0; i < n && links < 2 * n; ++i) {
        if ((i % columns) + 1 < columns && i + 1 < n)
            link(devices[size_t(i)], devices[size_t(i) + 1], links++);
        if (i + columns < n)
            link(devices[size_t(i)], devices[size_t(i + columns)], links++);
        else if ((i % columns) + 1 < columns && i + 1 < n) // the last row closes with its right neighbour
            link(devices[size_t(i)], devices[size_t(i) + 1], links++);
    }
    // Sites, each around a 3 x 3 block of devices, as many to a stretch of page on either size: three dozen
    // on 5,000 devices.
    for (int r = 1; r + 3 < rows; r += kSiteRowPitch)
        for (int c = 1; c + 3 < columns; c += kSiteColumnPitch) {
            auto* site = new CCompSite(CRect(c * kSpacing - 10, r * kSpacing - 10, (c + 3) * kSpacing - 20,
                                             (r + 3) * kSpacing - 20));
            site->SetObjectID(id++);
            map.AddCreatedComponent(site, false, false);
        }
    map.BuildCompRelationship(nullptr);
    return page;
}

Page& PageOf(int n) {
    static std::map<int, Page> pages;
    auto it = pages.find(n);
    if (it == pages.end())
        it = pages.emplace(n, MakePage(n)).first;
    return it->second;
}

void Paint(CNetMap& map, QImage& image, double zoom) {
    CDC dc(&image);
    map.OnDraw(&dc, zoom, 1, false, true, false);
}

// The view at zoom 1.0 over the top-left 1920 x 1080 of the page of n devices, placed by a warm-up paint.
CNetMap& WarmView(int n) {
    static std::map<int, CNetMap*> views;
    CNetMap*& view = views[n];
    if (!view) {
        view = PageOf(n).map.get();
        view->SetActiveZoom(1.0);
        view->SetVisualRect(CRect(0, 0, kWidth, kHeight));
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        Paint(*view, image, 1.0);
        Paint(*view, image, 1.0);
    }
    return *view;
}

int Devices(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

void BM_Redraw(benchmark::State& state) {
    CNetMap& map = WarmView(Devices(state));
    map.SetVisualRect(CRect(0, 0, kWidth, kHeight));
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        Paint(map, image, 1.0);
}
BENCHMARK(BM_Redraw)
    ->Arg(vexa::bench::kPageSizes[0])
    ->Arg(vexa::bench::kPageSizes[1])
    ->Unit(benchmark::kMillisecond);

// The first paint of a page just built, whose labels have no placement yet.
void BM_FirstPaint(benchmark::State& state) {
    const int n = Devices(state);
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        Page page = MakePage(n);
        page.map->SetActiveZoom(1.0);
        page.map->SetVisualRect(CRect(0, 0, kWidth, kHeight));
        const auto start = std::chrono::steady_clock::now();
        Paint(*page.map, image, 1.0);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_FirstPaint)
    ->Arg(vexa::bench::kPageSizes[0])
    ->Arg(vexa::bench::kPageSizes[1])
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The repaint after a change that the label passes must follow: the labels in view are searched for again.
void BM_RedrawChanged(benchmark::State& state) {
    CNetMap& map = WarmView(Devices(state));
    map.SetVisualRect(CRect(0, 0, kWidth, kHeight));
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        map.NoteChange();
        Paint(map, image, 1.0);
    }
}
BENCHMARK(BM_RedrawChanged)
    ->Arg(vexa::bench::kPageSizes[0])
    ->Arg(vexa::bench::kPageSizes[1])
    ->Unit(benchmark::kMillisecond);

// What the redraw shows, collected once: device pictures, link polylines and label texts with places.
struct Text {
    QString text;
    QPoint at;      // top-left corner of the text
    double degrees; // turned about that corner, as the label turns along its link
};
struct Scene {
    std::vector<std::pair<QImage, QPoint>> pictures;
    std::vector<std::vector<QPoint>> lines;
    std::vector<Text> texts;
};

const Scene& TheScene(int n) {
    static std::map<int, Scene*> scenes;
    Scene*& scene = scenes[n];
    if (scene)
        return *scene;
    scene = [n] {
        CNetMap& map = WarmView(n);
        auto* s = new Scene;
        const CRect view(0, 0, kWidth, kHeight);
        for (CCompBase* comp : map.GetComponentList()) {
            CRect meet;
            if (!meet.IntersectRect(comp->GetRealRect(1.0), view))
                continue;
            if (auto* device = dynamic_cast<CCompDevice*>(comp)) {
                SymbolImageSet set;
                if (!CSymbolManager::Instance()->GetImages(device->GetImageName(), set))
                    continue;
                for (const auto& [flag, image] : set) {
                    if (!(flag & 1) || !image)
                        continue;
                    const CRect r = device->GetNormalRect(1.0);
                    s->pictures.emplace_back(image->ToQImage(QSize(r.Width(), r.Height())),
                                             QPoint(r.left, r.top));
                }
            } else if (auto* line = dynamic_cast<CLinkLine*>(comp)) {
                CPoint ends[2];
                line->GetGluePoints(ends, 1.0);
                s->lines.push_back({QPoint(ends[0].x, ends[0].y), QPoint(ends[1].x, ends[1].y)});
            }
        }
        // The labels the redraw drew in the image, of all its passes (a label whose search failed is listed
        // but not drawn), where it drew them: placed labels at their found corner, turned upright like the
        // label's own drawing. Each once, though the group-site pass draws the labels in sites again.
        QImage scratch(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        Paint(map, scratch, 1.0);
        for (CCompBase* comp : map.GetComponentList()) {
            auto* label = dynamic_cast<CCompLabel*>(comp);
            if (!label || !label->HasBeenDrawn() || label->IsDeleted())
                continue;
            const CRect r = label->GetNormalRect(1.0);
            QPoint at(r.left, r.top);
            CRect box = r;
            if (!label->IsFixed() && label->GetBoundRect().IsValid()) {
                CCommonRect& bound = label->GetBoundRect();
                at = QPoint(static_cast<int>(bound.TopLeft().x), static_cast<int>(bound.TopLeft().y));
                box = CRect(static_cast<int>(bound.MinX()), static_cast<int>(bound.MinY()),
                            static_cast<int>(bound.MaxX()) + 1, static_cast<int>(bound.MaxY()) + 1);
            }
            CRect meet;
            if (!meet.IntersectRect(box, view))
                continue;
            int tenths = static_cast<int>(label->GetRadian() * 1800 / 3.1415926);
            if (tenths >= 900 && tenths < 2700)
                tenths += tenths < 1800 ? 1800 : -1800;
            s->texts.push_back({QString::fromStdString(label->GetValueString()), at, -tenths / 10.0});
        }
        return s;
    }();
    return *scene;
}

void BM_Reference(benchmark::State& state) {
    const Scene& scene = TheScene(Devices(state));
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QFont font("Arial");
    font.setPixelSize(11);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.setPen(QPen(Qt::black, 1));
        for (const auto& line : scene.lines)
            painter.drawPolyline(line.data(), static_cast<int>(line.size()));
        for (const auto& [picture, at] : scene.pictures)
            painter.drawImage(at, picture);
        painter.setFont(font);
        const int ascent = QFontMetrics(font).ascent();
        for (const Text& text : scene.texts) {
            painter.save();
            painter.translate(text.at);
            painter.rotate(text.degrees);
            painter.drawText(QPoint(0, ascent), text.text);
            painter.restore();
        }
    }
    state.counters["labels"] = double(scene.texts.size());
}
BENCHMARK(BM_Reference)
    ->Arg(vexa::bench::kPageSizes[0])
    ->Arg(vexa::bench::kPageSizes[1])
    ->Unit(benchmark::kMillisecond);

void BM_WholePage(benchmark::State& state) {
    CNetMap& map = WarmView(vexa::bench::kPageSizes[0]);
    const CSize size = PageOf(5000).size;
    QImage image(size.cx, size.cy, QImage::Format_ARGB32_Premultiplied);
    map.IgnoreVisualRect();
    Paint(map, image, 1.0); // places the labels of the whole page
    for (auto _ : state)
        Paint(map, image, 1.0);
    map.SetVisualRect(CRect(0, 0, kWidth, kHeight));
    state.counters["share"] = double(kWidth) * kHeight / (double(size.cx) * size.cy);
}
BENCHMARK(BM_WholePage)->Unit(benchmark::kMillisecond);

void BM_EmptyView(benchmark::State& state) {
    CNetMap& map = WarmView(Devices(state));
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    map.SetVisualRect(CRect(-10 * kWidth, -10 * kHeight, -9 * kWidth, -9 * kHeight));
    for (auto _ : state)
        Paint(map, image, 1.0);
    map.SetVisualRect(CRect(0, 0, kWidth, kHeight));
}
BENCHMARK(BM_EmptyView)
    ->Arg(vexa::bench::kPageSizes[0])
    ->Arg(vexa::bench::kPageSizes[1])
    ->Unit(benchmark::kMillisecond);

// Each page drawn whole, its labels placed by the untimed paint before the timed one.
void ZoomedOut(benchmark::State& state) {
    const CSize base = PageOf(5000).size;
    const double zoom = std::min(double(kWidth) / base.cx, double(kHeight) / base.cy);
    std::map<int, QImage> images;
    for (int n : vexa::bench::kPageSizes) {
        Page& page = PageOf(n);
        page.map->SetActiveZoom(zoom);
        page.map->IgnoreVisualRect();
        images[n] = QImage(static_cast<int>(page.size.cx * zoom) + 1,
                           static_cast<int>(page.size.cy * zoom) + 1, QImage::Format_ARGB32_Premultiplied);
    }
    vexa::bench::TimeBothSizes(state, "ZoomedOut", vexa::bench::kWholePageBound, [&](int n) {
        return vexa::bench::Seconds([&] { Paint(*PageOf(n).map, images[n], zoom); });
    });
    for (int n : vexa::bench::kPageSizes) {
        PageOf(n).map->SetActiveZoom(1.0);
        PageOf(n).map->SetVisualRect(CRect(0, 0, kWidth, kHeight));
    }
    state.counters["zoom"] = zoom;
}
BENCHMARK(ZoomedOut)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PassEmpty(benchmark::State& state) {
    CNetMap& map = WarmView(vexa::bench::kPageSizes[0]);
    const CPoint nowhere(-5000, -5000);
    for (auto _ : state)
        benchmark::DoNotOptimize(map.OnPassComponent(nowhere));
}
BENCHMARK(BM_PassEmpty)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
