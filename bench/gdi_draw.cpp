// Drawing speed on an image surface: thin lines (drawn pixel by pixel for exact end points and XOR), wide
// lines, filled polygons, text and float-side curves.
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <vector>

using namespace vexa::ui;

namespace {

QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "gdi_draw";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QGuiApplication(argc, argv);
    }();
    return *app;
}

std::vector<CPoint> Zigzag(int n) {
    std::vector<CPoint> pts;
    for (int i = 0; i < n; ++i)
        pts.emplace_back(10 + (i * 37) % 980, 10 + (i * 53) % 740);
    return pts;
}

void BM_ThinPolyline(benchmark::State& state) {
    App();
    QImage img(1000, 760, QImage::Format_RGB32);
    img.fill(Qt::white);
    CDC dc(&img);
    dc.SetROP2(int(state.range(0)));
    auto pts = Zigzag(200);
    for (auto _ : state)
        dc.Polyline(pts.data(), int(pts.size()));
    state.SetItemsProcessed(state.iterations() * int64_t(pts.size() - 1));
}
BENCHMARK(BM_ThinPolyline)->Arg(R2_COPYPEN)->Arg(R2_XORPEN);

void BM_WidePolyline(benchmark::State& state) {
    App();
    QImage img(1000, 760, QImage::Format_RGB32);
    img.fill(Qt::white);
    CDC dc(&img);
    dc.SelectObject(CPen(PS_SOLID, 3, RGB(0, 0, 255)));
    auto pts = Zigzag(200);
    for (auto _ : state)
        dc.Polyline(pts.data(), int(pts.size()));
    state.SetItemsProcessed(state.iterations() * int64_t(pts.size() - 1));
}
BENCHMARK(BM_WidePolyline);

void BM_RectanglesAndText(benchmark::State& state) {
    App();
    QImage img(1000, 760, QImage::Format_RGB32);
    img.fill(Qt::white);
    CDC dc(&img);
    dc.SelectObject(CBrush(RGB(200, 220, 255)));
    dc.SetBkMode(TRANSPARENT);
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            CRect r(10 + (i % 10) * 90, 10 + (i / 10) * 90, 90 + (i % 10) * 90, 60 + (i / 10) * 90);
            dc.Rectangle(r);
            dc.DrawText("Router-12", &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        }
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_RectanglesAndText);

void BM_CurvedLinks(benchmark::State& state) {
    App();
    QImage img(1000, 760, QImage::Format_RGB32);
    img.fill(Qt::white);
    CDC dc(&img);
    Graphics g(&dc);
    g.SetSmoothingMode(SmoothingModeHighQuality);
    Pen pen(Color(255, 0, 128, 0), 2);
    AdjustableArrowCap arrow(4, 4, true);
    pen.SetCustomEndCap(&arrow);
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            PointF pts[3] = {
                {float(10 + i * 19), 700}, {float(60 + i * 17), 300}, {float(110 + i * 15), 600}};
            g.DrawCurve(&pen, pts, 3, 0.5f);
        }
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_CurvedLinks);

} // namespace

BENCHMARK_MAIN();
