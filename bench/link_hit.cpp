// Finding what lies under a click on pages of 5,000 and 50,000 links of mixed kinds (two-point and routed
// straight links, curves through an adjust point, bent links, zig-zag links), each in its own 40 x 40 cell of
// a square grid, kept in the cell's upper left part; the click lies in the lower right part of a cell in the
// middle of the page, on none of them. Both sizes are timed side by side (bench/size_pair.h):
//   PageHitTest        the page's hit test at the click: pointer work, "ratio" (50,000 over 5,000) <= 2
//   NearbyLinks        the reference of the same size of work as a hit test: the own hit tests of the links
//                      whose boxes meet the area a hit test must ask (a link is hit up to 64 view units
//                      beside its box). "PageHitTest.over_nearby:ratio", the page's hit test over it on the
//                      larger page, <= 4.
// Run by hand on a Release build, pinned to a core other work leaves alone:
//   taskset -c N build-release/bench/link_hit --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true
#include "bench/offscreen_app.h"
#include "bench/size_pair.h"
#include "graphics/link/link_flash.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

using vexa::ui::CPoint;

namespace {

constexpr int kCell = 40;
// How far beside its box a link can be hit, in view units: the page's hit test asks this far around a click.
constexpr int kHitReach = 64;

struct Page {
    CNetMap map;
    std::vector<CCompLink*> links; // in grid order, owned by the page
    int columns = 0;
    CPoint click;
    std::vector<CCompLink*> nearby; // the links whose boxes meet the hit test's area around the click
};

// Six kinds, each link in its own cell, kept in the cell's upper left part; the kind goes by the cell's
// row plus column, so that the cells around any two cells of the same kind hold the same kinds.
CCompLink* MakeLink(int kind, int x, int y) {
    switch (kind) {
    case 0:
    case 1: {
        auto* line = new CLinkLine(0);
        std::vector<CPoint> pts =
            kind == 0
                ? std::vector<CPoint>{{x + 2, y + 2}, {x + 20, y + 14}}
                : std::vector<CPoint>{{x + 2, y + 2}, {x + 12, y + 2}, {x + 12, y + 14}, {x + 22, y + 14}};
        line->SetPointArray(pts);
        line->SetArrowStyle(5);
        return line;
    }
    case 2:
    case 3: {
        auto* curve = new CLinkLine(kind == 2 ? 1 : 5);
        std::vector<CPoint> pts = {{x + 2, y + 2}, {x + 22, y + 2}};
        curve->SetPointArray(pts);
        curve->SetCurveAdjustPoint({x + 12, y + 10});
        return curve;
    }
    case 4: {
        auto* bent = new CLinkLine(4);
        std::vector<CPoint> pts = {{x + 2, y + 2}, {x + 2, y + 14}};
        bent->SetPointArray(pts);
        return bent;
    }
    default: {
        auto* bolt = new CLinkFlash();
        bolt->SetTwoPoint({x + 2, y + 4}, {x + 22, y + 4});
        return bolt;
    }
    }
}

// One page per size, built once per process.
Page& PageOf(int n) {
    vexa::bench::OffscreenApp("link_hit", [] { InitGraphics(); });
    static std::map<int, std::unique_ptr<Page>> pages;
    auto& slot = pages[n];
    if (slot)
        return *slot;
    slot = std::make_unique<Page>();
    Page& p = *slot;
    p.columns = static_cast<int>(std::sqrt(n));
    const int rows = (n + p.columns - 1) / p.columns;
    // The middle cell, moved left to one of kind 0: the same surroundings on every size.
    const int middleRow = rows / 2, middleColumn = p.columns / 2 - (middleRow + p.columns / 2) % 6;
    p.click = CPoint(middleColumn * kCell + 33, middleRow * kCell + 35);
    for (int i = 0; i < n; ++i) {
        const int column = i % p.columns, row = i / p.columns;
        CCompLink* link = MakeLink((row + column) % 6, column * kCell, row * kCell);
        p.map.AddCreatedComponent(link, true, true);
        p.links.push_back(link);
    }
    vexa::ui::CRect reach(p.click, p.click);
    reach.InflateRect(kHitReach, kHitReach);
    for (CCompLink* link : p.links) {
        vexa::ui::CRect met;
        if (met.IntersectRect(link->GetRealRect(1.0), reach))
            p.nearby.push_back(link);
    }
    p.map.SetNetMapSize(vexa::ui::CSize(p.columns * kCell + kCell, rows * kCell + kCell));
    p.map.SetActiveZoom(1.0);
    for (CCompLink* link : p.links)
        if (link->IsPointIn(p.click, 1.0))
            std::abort(); // the click must lie on none of them
    if (p.map.OnPassComponent(p.click) || p.nearby.empty())
        std::abort();
    return p;
}

int HitCount(const std::vector<CCompLink*>& links, CPoint click) {
    int hits = 0;
    for (CCompLink* link : links)
        hits += link->IsPointIn(click, 1.0) ? 1 : 0;
    return hits;
}

void PageHitTest(benchmark::State& state) {
    const auto figures = vexa::bench::TimeFiguresBothSizes(state, [](int n, vexa::bench::SizeRun& run) {
        Page& page = PageOf(n);
        run.Add("PageHitTest", vexa::bench::kFixedWorkBound, vexa::bench::Seconds([&] {
                    benchmark::DoNotOptimize(page.map.OnPassComponent(page.click));
                }));
        // A hundred rounds, the few tests being too quick for the clock one at a time.
        run.Add("NearbyLinks", vexa::bench::kFixedWorkBound,
                vexa::bench::Seconds([&] {
                    for (int round = 0; round < 100; ++round)
                        benchmark::DoNotOptimize(HitCount(page.nearby, page.click));
                }) / 100);
    });
    const auto iterations = static_cast<double>(state.iterations());
    const int large = vexa::bench::kPageSizes[1];
    const double nearby = figures.Mean("NearbyLinks", large, iterations);
    state.counters["PageHitTest.over_nearby:ratio"] =
        nearby > 0 ? figures.Mean("PageHitTest", large, iterations) / nearby : 0;
    state.counters["PageHitTest.over_nearby:bound"] = 4;
}
BENCHMARK(PageHitTest)->UseManualTime()->Unit(benchmark::kMicrosecond);


} // namespace

BENCHMARK_MAIN();
