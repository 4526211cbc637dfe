// Finding what lies under a click asks every component in turn, so each link's own hit test must stay
// cheap. 10,000 links of mixed kinds (two-point and routed straight links, curves through an adjust point,
// bent links, zig-zag links) lie over a page; the reference is drawing them all at zoom 1 onto a 96-DPI
// image, and one click that lies on none of them is tested against all. The hit test should take less
// than the drawing. Run by hand on a Release build:
//   build-release/bench/link_hit --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "graphics/link/link_flash.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"
#include "platform/ui/gdi/dc.h"
#include "bench/offscreen_app.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <memory>
#include <vector>

using vexa::ui::CPoint;

namespace {

constexpr int kLinks = 10000;
constexpr int kColumns = 100;
constexpr int kCell = 40;
// The middle of a cell's lower right part, which no link below reaches.
const CPoint kClick(50 * kCell + 33, 50 * kCell + 35);

void App() {
    vexa::bench::OffscreenApp("link_hit");
}

struct Page {
    CNetMap map;
    std::vector<std::unique_ptr<CCompLink>> links;
};

// Six kinds in turn, each in its own cell of a 100 x 100 grid, kept in the cell's upper left part.
Page& MakePage() {
    static Page* page = [] {
        auto* made = new Page;
        Page& p = *made;
        for (int i = 0; i < kLinks; ++i) {
            const int x = (i % kColumns) * kCell, y = (i / kColumns) * kCell;
            std::unique_ptr<CCompLink> link;
            switch (i % 6) {
            case 0:
            case 1: {
                auto line = std::make_unique<CLinkLine>(0);
                std::vector<CPoint> pts =
                    i % 6 == 0 ? std::vector<CPoint>{{x + 2, y + 2}, {x + 20, y + 14}}
                               : std::vector<CPoint>{
                                     {x + 2, y + 2}, {x + 12, y + 2}, {x + 12, y + 14}, {x + 22, y + 14}};
                line->SetPointArray(pts);
                line->SetArrowStyle(5);
                link = std::move(line);
                break;
            }
            case 2:
            case 3: {
                auto curve = std::make_unique<CLinkLine>(i % 6 == 2 ? 1 : 5);
                std::vector<CPoint> pts = {{x + 2, y + 2}, {x + 22, y + 2}};
                curve->SetPointArray(pts);
                curve->SetCurveAdjustPoint({x + 12, y + 10});
                link = std::move(curve);
                break;
            }
            case 4: {
                auto bent = std::make_unique<CLinkLine>(4);
                std::vector<CPoint> pts = {{x + 2, y + 2}, {x + 2, y + 14}};
                bent->SetPointArray(pts);
                link = std::move(bent);
                break;
            }
            default: {
                auto bolt = std::make_unique<CLinkFlash>();
                bolt->SetTwoPoint({x + 2, y + 4}, {x + 22, y + 4});
                link = std::move(bolt);
                break;
            }
            }
            link->SetNetMap(&p.map);
            p.links.push_back(std::move(link));
        }
        for (auto& link : p.links)
            if (link->IsPointIn(kClick, 1.0))
                std::abort(); // the click must lie on none of them
        return made;
    }();
    return *page;
}

void BM_DrawAllLinks(benchmark::State& state) {
    App();
    Page& page = MakePage();
    QImage image(kColumns * kCell, kLinks / kColumns * kCell, QImage::Format_RGB32);
    image.fill(Qt::white);
    vexa::ui::CDC dc(&image);
    for (auto _ : state)
        for (auto& link : page.links)
            link->OnDraw(&dc, 1.0, 1);
}
BENCHMARK(BM_DrawAllLinks)->Unit(benchmark::kMillisecond);

void BM_HitTestAllLinks(benchmark::State& state) {
    App();
    Page& page = MakePage();
    for (auto _ : state) {
        int hits = 0;
        for (auto& link : page.links)
            hits += link->IsPointIn(kClick, 1.0) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_HitTestAllLinks)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
