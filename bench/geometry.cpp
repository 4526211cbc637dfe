// Hit tests and rotations over 150,000 generated rotated components, as the page runs them for every
// component on every frame and mouse move. Every operator new of the process is counted: the timed loops
// must make none (the counter "allocs" stays 0). Run by hand on a Release build:
//   bench/geometry --benchmark_repetitions=3
#include "bench/allocation_count.h"
#include "graphics/geometry/geometry_functions.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using vexa::ui::CPoint;
using vexa::ui::CRect;

constexpr int kComponents = 150000;

struct Component {
    CRect rect;
    float angle;
};

const std::vector<Component>& Components() {
    static const std::vector<Component> components = [] {
        std::vector<Component> out;
        out.reserve(kComponents);
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> pos(0, 20000), size(8, 120);
        std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
        for (int i = 0; i < kComponents; ++i) {
            const int x = pos(rng), y = pos(rng);
            out.push_back({CRect(x, y, x + size(rng), y + size(rng)), angle(rng)});
        }
        return out;
    }();
    return components;
}

// Mouse positions spread over the page, one per iteration.
CPoint Probe(long long i) {
    return CPoint(static_cast<int>((i * 7919) % 20120), static_cast<int>((i * 104729) % 20120));
}

// Runs body over every component per iteration and reports the allocations made while timed.
template <class Body> void RunOverComponents(benchmark::State& state, Body body) {
    const std::vector<Component>& components = Components();
    long long iteration = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        const CPoint probe = Probe(iteration++);
        const int64_t before = vexa::bench::AllocationCount();
        int hits = 0;
        for (const Component& c : components)
            hits += body(c, probe);
        allocations += vexa::bench::AllocationCount() - before;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["allocs"] = static_cast<double>(allocations);
    state.SetItemsProcessed(state.iterations() * kComponents);
    if (allocations != 0)
        state.SkipWithError("the timed loop allocated");
}

void BM_IsPointInRectTurned(benchmark::State& state) {
    RunOverComponents(state, [](const Component& c, CPoint p) { return IsPointInRect(c.rect, c.angle, p); });
}

void BM_IsPointInRectCorners(benchmark::State& state) {
    RunOverComponents(state, [](const Component& c, CPoint p) {
        const CPoint corners[3] = {c.rect.TopLeft(), {c.rect.right, c.rect.top}, c.rect.BottomRight()};
        return IsPointInRect(corners, p);
    });
}

void BM_IsPointNearLine(benchmark::State& state) {
    RunOverComponents(state, [](const Component& c, CPoint p) {
        return IsPointNearLine(c.rect.TopLeft(), c.rect.BottomRight(), p, 4);
    });
}

void BM_RotatePoint(benchmark::State& state) {
    RunOverComponents(state, [](const Component& c, CPoint p) {
        const CPoint turned = RotatePoint(c.angle, c.rect.CenterPoint(), p);
        return turned.x > p.x;
    });
}

void BM_RotateDPoint(benchmark::State& state) {
    RunOverComponents(state, [](const Component& c, CPoint p) {
        CDPoint turned(p);
        RotateDPoint(c.angle, CDPoint(c.rect.CenterPoint()), turned);
        return turned.x > p.x;
    });
}

// The full per-component pass of a frame: turn the four corners, bound them, cull against the view, then
// test the mouse against the turned outline and its diagonal.
void BM_FramePass(benchmark::State& state) {
    RunOverComponents(state, [](const Component& c, CPoint p) {
        const CDPoint centre(c.rect.CenterPoint());
        CDPoint corners[4] = {CDPoint(c.rect.left, c.rect.top), CDPoint(c.rect.right, c.rect.top),
                              CDPoint(c.rect.right, c.rect.bottom), CDPoint(c.rect.left, c.rect.bottom)};
        for (CDPoint& corner : corners)
            RotateDPoint(c.angle, centre, corner);
        CRect bound;
        GetRectByPoints(bound, corners, 4);
        const CRect view(p.x - 400, p.y - 300, p.x + 400, p.y + 300);
        if (!IsRectIntersect(bound, view))
            return 0;
        const CPoint outline[3] = {corners[0].ToPoint(), corners[1].ToPoint(), corners[2].ToPoint()};
        return int(IsPointInRect(outline, p)) + int(IsPointNearLine(outline[0], outline[2], p, 4));
    });
}

} // namespace

BENCHMARK(BM_IsPointInRectTurned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsPointInRectCorners)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsPointNearLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotatePoint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotateDPoint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramePass)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
