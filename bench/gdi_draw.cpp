// Drawing speed on an image surface: thin lines (drawn pixel by pixel for exact end points and XOR), wide
// lines, filled polygons, text and float-side curves; then the layer against the same figures in plain
// QPainter.
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/font_map.h"
#include "platform/ui/gdi/graphics.h"
#include "bench/offscreen_app.h"

#include <benchmark/benchmark.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace vexa::ui;

namespace {

// The benchmarks call this before they draw, because Qt needs a QGuiApplication to exist before
// fonts and text can be used, even on an image.
QGuiApplication& App() {
    return vexa::bench::OffscreenApp("gdi_draw");
}

// Points step by 37 and 53 and wrap, so x stays within 10 to 989 and y within 10 to 749, inside
// the 1000 x 760 image. The path starts (10,10), (47,63); where a coordinate wraps, as x does from
// 972 to 29 at point 27, a long segment crosses the image.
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
    // The benchmark argument is the raster operation itself. The image is not cleared between
    // iterations: copying writes the same pixels again, while XOR combines the pen with whatever
    // the previous pass left.
    dc.SetROP2(int(state.range(0)));
    auto pts = Zigzag(200);
    for (auto _ : state)
        dc.Polyline(pts.data(), int(pts.size()));
    // Items are line segments: 200 points joined in one polyline make 199.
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
            // Ten columns and five rows of 80 x 50 boxes, 90 apart; the last one ends at
            // (900,420), well inside the image. The rectangle is built anew for each text, so
            // nothing DrawText may write into it through the pointer reaches the next pass.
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
            // The start moves 19 pixels per curve, the middle 17 and the end 15, so the shape
            // changes along the row. Curve 0 runs from x 10 to 110, curve 25 has all three points
            // at x 485, and later ones run leftwards, up to curve 49 from 941 to 845.
            PointF pts[3] = {
                {float(10 + i * 19), 700}, {float(60 + i * 17), 300}, {float(110 + i * 15), 600}};
            g.DrawCurve(&pen, pts, 3, 0.5f);
        }
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_CurvedLinks);

// ---- the layer against plain QPainter -------------------------------------------------------------------
// Each case draws the same figures on the same 1920×1080 image, once through CDC (argument 0) and once
// written directly with QPainter (argument 1), so the overhead of the layer reads as the ratio of the two.

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A 200-point walk in short steps, starting somewhere on the image.
std::vector<CPoint> Walk(int seed) {
    std::vector<CPoint> pts;
    // The start lies at least 40 pixels from the edges. Steps are at most 15 across and 13 down,
    // and the clamp keeps a walk that reaches an edge on the image. Seed 0 gives (40,40), (25,27),
    // (17,27).
    int x = 40 + (seed * 97) % (kWidth - 80), y = 40 + (seed * 61) % (kHeight - 80);
    for (int i = 0; i < 200; ++i) {
        pts.emplace_back(x, y);
        x = std::clamp(x + ((i * 7 + seed) % 31) - 15, 0, kWidth - 1);
        y = std::clamp(y + ((i * 13 + seed * 3) % 27) - 13, 0, kHeight - 1);
    }
    return pts;
}

// The index is the seed, so both variants of a benchmark, and repeated runs, draw identical walks.
std::vector<std::vector<CPoint>> Walks(int n) {
    std::vector<std::vector<CPoint>> all;
    for (int i = 0; i < n; ++i)
        all.push_back(Walk(i));
    return all;
}

const char* Mode(const benchmark::State& state) {
    return state.range(0) == 0 ? "CDC" : "QPainter";
}

void BM_FilledRects(benchmark::State& state) {
    App();
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    std::vector<CRect> rects;
    for (int i = 0; i < 10000; ++i) {
        // The position wraps at the image size less the rectangle's own 40 x 24, so no rectangle
        // is cut off at an edge and both variants fill the same number of pixels.
        int x = (i * 131) % (kWidth - 40), y = (i * 71) % (kHeight - 24);
        rects.emplace_back(x, y, x + 40, y + 24);
    }
    const COLORREF colors[2] = {RGB(200, 220, 255), RGB(255, 230, 200)};
    if (state.range(0) == 0) {
        CDC dc(&img);
        // Brushes here and colours in the twin are created before the loop, so only the fills are
        // timed.
        const CBrush brushes[2] = {CBrush(colors[0]), CBrush(colors[1])};
        for (auto _ : state)
            for (size_t i = 0; i < rects.size(); ++i)
                dc.FillRect(rects[i], &brushes[i % 2]);
    } else {
        QPainter p(&img);
        const QColor qcolors[2] = {QColor(200, 220, 255), QColor(255, 230, 200)};
        for (auto _ : state)
            for (size_t i = 0; i < rects.size(); ++i)
                p.fillRect(QRect(rects[i].left, rects[i].top, rects[i].Width(), rects[i].Height()),
                           qcolors[i % 2]);
    }
    state.SetLabel(Mode(state));
    state.SetItemsProcessed(state.iterations() * int64_t(rects.size()));
}
BENCHMARK(BM_FilledRects)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 2,000 walks of 200 points with the pen; the twin draws them through pixel centres, as the layer does.
void Polylines(benchmark::State& state, const CPen& pen, const QPen& twin) {
    App();
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    auto walks = Walks(2000);
    if (state.range(0) == 0) {
        CDC dc(&img);
        dc.SelectObject(pen);
        for (auto _ : state)
            for (const auto& w : walks)
                dc.Polyline(w.data(), int(w.size()));
    } else {
        // The conversion to Qt polygons happens before the timed loop; otherwise its cost would
        // count against plain QPainter and make the layer look cheaper than it is.
        std::vector<QPolygonF> polys;
        for (const auto& w : walks) {
            QPolygonF poly;
            for (const CPoint& pt : w)
                poly.append(QPointF(pt.x + 0.5, pt.y + 0.5));
            polys.push_back(poly);
        }
        QPainter p(&img);
        p.setPen(twin);
        for (auto _ : state)
            for (const QPolygonF& poly : polys)
                p.drawPolyline(poly);
    }
    state.SetLabel(Mode(state));
    // Items here are whole polylines, unlike the segments counted by the 200-point benchmarks
    // above, so the two rates cannot be compared directly.
    state.SetItemsProcessed(state.iterations() * int64_t(walks.size()));
}

void BM_ThinPolylines(benchmark::State& state) {
    // A QPen of width 0 is cosmetic: it stays one pixel wide under any transform, which matches
    // the layer's solid pen of width 1.
    Polylines(state, CPen(PS_SOLID, 1, RGB(0, 0, 128)), QPen(QColor(128, 0, 0), 0));
}
BENCHMARK(BM_ThinPolylines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WideDashedPolylines(benchmark::State& state) {
    // Dash style, flat caps, mitred joins and width 3 are set alike on both pens. Change one only
    // together with the other, or the ratio would compare different figures.
    Polylines(state, CPen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_MITER, 3, RGB(0, 128, 0)),
              QPen(QColor(0, 128, 0), 3, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
}
BENCHMARK(BM_WideDashedPolylines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

std::string Label(int length, int seed) {
    static const char words[] = "core-router edge switch uplink 10.0.0.1 backbone access point ";
    std::string s;
    // One character is added per pass, so the result has exactly the length asked for, or is empty
    // for zero or less. Stepping by 7 through the 62 characters visits them all before repeating,
    // and the seed shifts the start: seed 0 begins "cugc". The subtracted 1 leaves out the
    // terminating null.
    for (int i = 0; int(s.size()) < length; ++i)
        s += words[(i * 7 + seed) % (sizeof words - 1)];
    return s;
}

void BM_EllipsisTexts(benchmark::State& state) {
    App();
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    std::vector<std::string> texts;
    for (int i = 0; i < 2000; ++i)
        texts.push_back(Label(80, i));
    auto box = [](int i) {
        int x = (i * 211) % (kWidth - 160), y = (i * 37) % (kHeight - 20);
        return CRect(x, y, x + 160, y + 20);
    };
    if (state.range(0) == 0) {
        CDC dc(&img);
        CFont font;
        // The size is in tenths of a point, so 90 means 9 points. At that size 80 characters are
        // far too long for a box of 160 pixels, and the ellipsis code has real work to do.
        font.CreatePointFont(90, "Sans");
        dc.SelectObject(font);
        dc.SetBkMode(TRANSPARENT);
        for (auto _ : state)
            for (size_t i = 0; i < texts.size(); ++i) {
                CRect r = box(int(i));
                dc.DrawText(texts[i], &r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            }
    } else {
        QPainter p(&img);
        CFont font;
        font.CreatePointFont(90, "Sans");
        // The twin takes its font through the layer's own mapping, so both variants measure and
        // draw with the same one. A font chosen separately could change the text widths and with
        // them the point where each text is cut.
        QFont qfont = MakeQFont(font.GetLogFont(), 1.0);
        p.setFont(qfont);
        p.setPen(Qt::black);
        QFontMetricsF fm(qfont);
        std::vector<QString> qtexts;
        for (const std::string& t : texts)
            qtexts.push_back(QString::fromStdString(t));
        for (auto _ : state)
            for (size_t i = 0; i < qtexts.size(); ++i) {
                CRect r = box(int(i));
                QRect q(r.left, r.top, r.Width(), r.Height());
                // DrawText clips to its rectangle unless told otherwise, so the twin sets a clip
                // for each text too. It also shortens the text inside the loop, since the layer
                // does that within its call.
                p.setClipRect(q);
                p.drawText(q, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                           fm.elidedText(qtexts[i], Qt::ElideRight, q.width()));
            }
    }
    state.SetLabel(Mode(state));
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_EllipsisTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One end ellipsis over a text of the given length: the cost should grow with the text, not its square.
void BM_EllipsisLength(benchmark::State& state) {
    App();
    QImage img(400, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    CDC dc(&img);
    dc.SetBkMode(TRANSPARENT);
    // From 80 to 320 characters the text grows fourfold: a cost linear in the length rises about 4
    // times, a quadratic one about 16 times. The box stays 160 pixels wide, so the visible part
    // hardly changes.
    const std::string text = Label(int(state.range(0)), 1);
    for (auto _ : state) {
        CRect r(0, 0, 160, 20);
        dc.DrawText(text, &r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}
BENCHMARK(BM_EllipsisLength)->Arg(80)->Arg(320)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
