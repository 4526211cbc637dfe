#pragma once
// Size-growth figures of the page benchmarks: one operation timed on a page of 5,000 devices and on one of
// 50,000 within the same iteration, the order swapped every other iteration, so that a phase of the shared
// machine weighs on both sizes alike. A benchmark reports, per figure, the counters "<figure>:ms_5000" and
// "<figure>:ms_50000" (mean milliseconds), "<figure>:ratio" (the larger page's total over the smaller's) and
// "<figure>:bound" (the ratio it should stay within):
//   2   work that should not depend on the page's size (pointer work over a fixed area, a fixed block's edit)
//   12  whole-page work, ten times the devices: linear
// bench/page_bench_table.py prints them from JSON reports as one table.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <map>
#include <string>
#include <utility>

namespace vexa::bench {

inline constexpr std::array<int, 2> kPageSizes = {5000, 50000};
inline constexpr double kFixedWorkBound = 2;
inline constexpr double kWholePageBound = 12;

template <class F> double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sums the seconds of named figures per page size and writes their counters.
class SizeFigures {
public:
    void Add(const std::string& figure, double bound, int size, double seconds) {
        Figure& f = m_figures[figure];
        f.bound = bound;
        f.total[size == kPageSizes[0] ? 0 : 1] += seconds;
    }
    void Report(benchmark::State& state) const {
        const auto iterations = static_cast<double>(state.iterations());
        for (const auto& [name, f] : m_figures) {
            state.counters[name + ":ms_5000"] = f.total[0] * 1e3 / iterations;
            state.counters[name + ":ms_50000"] = f.total[1] * 1e3 / iterations;
            state.counters[name + ":ratio"] = f.total[0] > 0 ? f.total[1] / f.total[0] : 0;
            state.counters[name + ":bound"] = f.bound;
        }
    }

    // The mean seconds of a figure on one size.
    double Mean(const std::string& figure, int size, double iterations) const {
        const auto it = m_figures.find(figure);
        return it == m_figures.end() ? 0 : it->second.total[size == kPageSizes[0] ? 0 : 1] / iterations;
    }

private:
    struct Figure {
        double bound = 0;
        double total[2] = {0, 0};
    };
    std::map<std::string, Figure> m_figures;
};

// The figures one run on one page size adds: Add answers the seconds it was given.
class SizeRun {
public:
    SizeRun(SizeFigures* figures, int size) : m_figures(figures), m_size(size) {}
    double Add(const std::string& figure, double bound, double seconds) {
        if (m_figures)
            m_figures->Add(figure, bound, m_size, seconds);
        total += seconds;
        return seconds;
    }
    double total = 0;

private:
    SizeFigures* m_figures;
    int m_size;
};

// Runs op(n, run) (timing its figures into run, leaving the page as it found it) on both sizes each
// iteration. With warm, each timed run follows an untimed one on the same page, so that it finds the
// caches as a loop on that page alone would; an operation too slow for that runs once per size. Answers the
// figures, for counters comparing one figure with another.
template <class Op> SizeFigures TimeFiguresBothSizes(benchmark::State& state, Op op, bool warm = true) {
    SizeFigures figures;
    int turn = 0;
    for (auto _ : state) {
        double both = 0;
        for (int step = 0; step < 2; ++step) {
            const int size = kPageSizes[static_cast<std::size_t>(step ^ (turn & 1))];
            if (warm) {
                SizeRun untimed(nullptr, size);
                op(size, untimed);
            }
            SizeRun run(&figures, size);
            op(size, run);
            both += run.total;
        }
        ++turn;
        state.SetIterationTime(both);
    }
    figures.Report(state);
    return figures;
}

// The same for one figure, op(n) answering the seconds it timed.
template <class Op>
void TimeBothSizes(benchmark::State& state, const char* figure, double bound, Op op, bool warm = true) {
    TimeFiguresBothSizes(
        state, [&](int size, SizeRun& run) { run.Add(figure, bound, op(size)); }, warm);
}

} // namespace vexa::bench

// A benchmark timing one figure on both page sizes: BOTH_SIZES(Name, bound, op).
#define BOTH_SIZES(name, bound, ...)                                                                         \
    void name(benchmark::State& state) {                                                                     \
        ::vexa::bench::TimeBothSizes(state, #name, bound, __VA_ARGS__);                                      \
    }                                                                                                        \
    BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)
