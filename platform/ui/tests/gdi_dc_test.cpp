#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/tests/gdi_test_pixels.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace vexa::ui;
using namespace vexa::ui::gditest;

namespace {

using GdiDc = vexa::ui::testing::AppTest;

const QRgb kWhite = 0xFFFFFFFF;
const QRgb kBlack = 0xFF000000;

} // namespace

TEST_F(GdiDc, TenByTenRectangleFillsExactlyTenByTen) {
    for (bool withPen : {true, false}) {
        QImage img = WhiteSurface(30, 30);
        {
            CDC dc(&img);
            dc.SelectObject(CBrush(RGB(0, 0, 0)));
            dc.SelectObject(withPen ? CPen(PS_SOLID, 1, RGB(0, 0, 0)) : CPen(PS_NULL, 0, 0));
            dc.Rectangle(5, 5, 15, 15);
        }
        // Without a pen GDI fills one pixel short at the right and bottom; drawings allow for it.
        int side = withPen ? 10 : 9;
        EXPECT_EQ(InkBounds(img), QRect(5, 5, side, side)) << withPen;
        EXPECT_EQ(CountColor(img, kBlack), side * side) << withPen;
    }
    QImage img = WhiteSurface(30, 30);
    {
        CDC dc(&img);
        dc.FillSolidRect(CRect(5, 5, 15, 15), RGB(0, 0, 0));
    }
    EXPECT_EQ(InkBounds(img), QRect(5, 5, 10, 10));
    EXPECT_EQ(CountColor(img, kBlack), 100);
}

TEST_F(GdiDc, LineToLeavesOutItsEndPoint) {
    struct Case {
        CPoint from, to;
        int pixels;
    };
    const Case cases[] = {
        {{2, 2}, {12, 2}, 10}, {{2, 2}, {2, 12}, 10}, {{2, 2}, {12, 12}, 10}, {{12, 7}, {2, 2}, 10}};
    for (const Case& c : cases) {
        QImage img = WhiteSurface(20, 20);
        {
            CDC dc(&img);
            dc.MoveTo(c.from);
            dc.LineTo(c.to);
            EXPECT_EQ(dc.GetCurrentPosition(), c.to);
        }
        EXPECT_EQ(CountColor(img, kBlack), c.pixels);
        EXPECT_EQ(img.pixel(c.from.x, c.from.y), kBlack);
        EXPECT_EQ(img.pixel(c.to.x, c.to.y), kWhite);
    }
}

TEST_F(GdiDc, XorRubberBandDrawnTwiceRestoresEveryPixel) {
    QImage img = WhiteSurface(60, 60);
    {
        CDC dc(&img);
        dc.SelectObject(CBrush(RGB(200, 30, 90)));
        dc.Ellipse(5, 5, 50, 40);
        dc.TextOut(3, 30, "Rubber");
    }
    const QImage before = img.copy();
    CDC dc(&img);
    auto band = [&dc] {
        dc.SetROP2(R2_XORPEN);
        dc.SelectObject(CPen(PS_DOT, 1, RGB(255, 255, 255)));
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(10, 8, 45, 52);
        dc.MoveTo(0, 0);
        dc.LineTo(59, 33);
        CPoint tri[3] = {{30, 2}, {55, 55}, {4, 40}};
        dc.Polygon(tri, 3);
    };
    band();
    EXPECT_NE(img, before);
    band();
    EXPECT_EQ(img, before);
    // The inverting mode restores as well.
    dc.SetROP2(R2_NOT);
    dc.Rectangle(1, 1, 30, 30);
    dc.Rectangle(1, 1, 30, 30);
    EXPECT_EQ(img, before);
}

TEST_F(GdiDc, PolylineAndPolygonCoverEachPixelOnce) {
    QImage img = WhiteSurface(20, 20);
    {
        CDC dc(&img);
        dc.SetROP2(R2_XORPEN);
        dc.SelectObject(CPen(PS_SOLID, 0, RGB(255, 255, 255)));
        dc.SelectStockObject(NULL_BRUSH);
        CPoint square[4] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
        dc.Polygon(square, 4);
    }
    // A pixel drawn twice under XOR would come back white; the outline is 40 distinct pixels.
    EXPECT_EQ(CountColor(img, kBlack), 40);
}

TEST_F(GdiDc, PolygonFillModes) {
    // A five-pointed star: the centre is outside under alternate filling and inside under winding.
    CPoint star[5] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
    for (int mode : {ALTERNATE, WINDING}) {
        QImage img = WhiteSurface(40, 40);
        {
            CDC dc(&img);
            dc.SelectStockObject(NULL_PEN);
            dc.SelectObject(CBrush(RGB(0, 0, 0)));
            dc.SetPolyFillMode(mode);
            dc.Polygon(star, 5);
        }
        EXPECT_EQ(img.pixel(20, 20) == kBlack, mode == WINDING);
        EXPECT_EQ(img.pixel(20, 8), kBlack);
    }
}

TEST_F(GdiDc, DashedCosmeticPenLeavesGapsAndOpaqueBackgroundFillsThem) {
    for (int mode : {TRANSPARENT, OPAQUE}) {
        QImage img = WhiteSurface(40, 4);
        {
            CDC dc(&img);
            dc.SetBkMode(mode);
            dc.SetBkColor(RGB(255, 0, 0));
            dc.SelectObject(CPen(PS_DOT, 1, RGB(0, 0, 0)));
            dc.MoveTo(0, 1);
            dc.LineTo(12, 1);
        }
        // Dots of three on, three off.
        for (int x = 0; x < 12; ++x) {
            QRgb expected = (x / 3) % 2 == 0 ? kBlack : (mode == OPAQUE ? 0xFFFF0000 : kWhite);
            EXPECT_EQ(img.pixel(x, 1), expected) << "x=" << x << " mode=" << mode;
        }
    }
}

// A page read from a file may place a figure billions of pixels long: only its part on the surface is drawn,
// as the same figure kept on the surface draws it, dashes in step.
TEST_F(GdiDc, ThinFiguresFarBeyondTheSurfaceDrawTheirVisiblePartAsIfNear) {
    constexpr int kFar = 1'000'000'000;
    struct Case {
        const char* name;
        std::function<void(CDC&)> far, near;
    };
    const auto line = [](CPoint from, CPoint to) {
        return [=](CDC& dc) {
            dc.MoveTo(from.x, from.y);
            dc.LineTo(to.x, to.y);
        };
    };
    const std::vector<Case> cases = {
        // Dots of six pixels a period, from a start a whole number of periods to the left.
        {"dotted level line", line({-6 * (kFar / 3), 1}, {12, 1}), line({0, 1}, {12, 1})},
        {"rectangle wider than any surface", [](CDC& dc) { dc.Rectangle(-kFar, 5, kFar, 9); },
         [](CDC& dc) { dc.Rectangle(-1, 5, 41, 9); }},
        {"diagonal through the surface", line({-kFar, -kFar}, {kFar, kFar}), line({0, 0}, {41, 41})},
        // A third of a pixel down for each to the right, through the surface's corner.
        {"shallow line through the surface", line({-3 * (kFar / 3), -(kFar / 3)}, {3 * (kFar / 3), kFar / 3}),
         line({0, 0}, {42, 14})},
        {"steep line from far below", line({20, 2 * kFar}, {20, -3}), line({20, 40}, {20, -3})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage far = WhiteSurface(40, 40), near = WhiteSurface(40, 40);
        for (auto [img, draw] : {std::pair{&far, c.far}, std::pair{&near, c.near}}) {
            CDC dc(img);
            dc.SetBkMode(OPAQUE);
            dc.SetBkColor(RGB(255, 0, 0));
            dc.SelectObject(
                CPen(std::string(c.name).starts_with("dotted") ? PS_DOT : PS_SOLID, 1, RGB(0, 0, 0)));
            draw(dc);
        }
        EXPECT_EQ(far, near);
        EXPECT_NE(near, WhiteSurface(40, 40)); // something of it shows
    }
}

TEST_F(GdiDc, SelectObjectReturnsThePreviousAndSaveRestore) {
    auto rec = CDC::CreateRecording();
    CDC& dc = *rec;
    CPen red(PS_SOLID, 2, RGB(255, 0, 0));
    CPen old = dc.SelectObject(red);
    EXPECT_EQ(old.GetColor(), RGB(0, 0, 0));
    int saved = dc.SaveDC();
    dc.SelectObject(CPen(PS_DASH, 1, RGB(0, 255, 0)));
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetViewportOrg(-5, -7);
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(dc.GetCurrentPen(), red);
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
    EXPECT_FALSE(dc.RestoreDC(saved)); // already popped
    GdiObject prev = dc.SelectStockObject(NULL_BRUSH);
    ASSERT_TRUE(std::holds_alternative<CBrush>(prev));
    EXPECT_TRUE(dc.GetCurrentBrush().IsNull());
    dc.SelectObject(prev);
    EXPECT_EQ(dc.GetCurrentBrush().GetColor(), RGB(255, 255, 255));
}

TEST_F(GdiDc, AnisotropicMappingAndConversions) {
    QImage img = WhiteSurface(100, 100);
    CDC dc(&img);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(100, 100);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportOrg(10, 20);
    dc.SetViewportExt(100, -100); // y up
    CPoint p(600, 300);
    dc.LPtoDP(&p);
    EXPECT_EQ(p, CPoint(60, 0));
    dc.DPtoLP(&p);
    EXPECT_EQ(p, CPoint(600, 300));
    CRect r(100, 100, 200, 200);
    dc.LPtoDP(&r);
    EXPECT_EQ(r, CRect(10, 20, 20, 10));
    dc.FillSolidRect(CRect(100, 100, 200, 0), RGB(0, 0, 0)); // 10 × 10 device pixels going down
    EXPECT_EQ(InkBounds(img), QRect(10, 20, 10, 10));
    CRect clip;
    dc.GetClipBox(&clip);
    EXPECT_EQ(clip, CRect(0, -700, 1000, 300));
    // MM_TEXT ignores extents.
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowExt(5, 5);
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
}

TEST_F(GdiDc, ClipRegionsLimitDrawing) {
    QImage img = WhiteSurface(40, 40);
    {
        CDC dc(&img);
        CRgn tri;
        CPoint pts[3] = {{0, 0}, {40, 0}, {0, 40}};
        ASSERT_TRUE(tri.CreatePolygonRgn(pts, 3, ALTERNATE));
        EXPECT_EQ(dc.SelectClipRgn(&tri), COMPLEXREGION);
        CRect box;
        dc.GetClipBox(&box);
        EXPECT_EQ(box, CRect(0, 0, 40, 40));
        dc.IntersectClipRect(CRect(0, 0, 20, 40));
        dc.FillSolidRect(CRect(0, 0, 40, 40), RGB(0, 0, 0));
        EXPECT_EQ(dc.GetPixel(30, 2), CLR_INVALID); // outside the clip
    }
    EXPECT_EQ(img.pixel(2, 2), kBlack);
    EXPECT_EQ(img.pixel(25, 2), kWhite);  // cut by the rectangle
    EXPECT_EQ(img.pixel(15, 35), kWhite); // cut by the triangle
}

TEST_F(GdiDc, BlitsCopyStretchAndKeyOutAColour) {
    CDC mem;
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&mem, 4, 4));
    mem.CreateCompatibleDC(nullptr);
    EXPECT_EQ(mem.SelectObject(&bmp), nullptr);
    mem.FillSolidRect(CRect(0, 0, 4, 4), RGB(255, 0, 255)); // key colour
    mem.FillSolidRect(CRect(1, 1, 3, 3), RGB(0, 0, 255));

    QImage img = WhiteSurface(30, 30);
    CDC dc(&img);
    ASSERT_TRUE(dc.BitBlt(0, 0, 4, 4, &mem, 0, 0, SRCCOPY));
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 255));
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(0, 0, 255));
    ASSERT_TRUE(dc.StretchBlt(10, 10, 8, 8, &mem, 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(dc.GetPixel(12, 12), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(11, 11), RGB(255, 0, 255));
    ASSERT_TRUE(dc.TransparentBlt(20, 20, 4, 4, &mem, 0, 0, 4, 4, RGB(255, 0, 255)));
    EXPECT_EQ(dc.GetPixel(20, 20), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(21, 21), RGB(0, 0, 255));
    // Inverting twice with the source restores.
    QImage before = img.copy();
    dc.BitBlt(0, 0, 4, 4, &mem, 0, 0, SRCINVERT);
    dc.BitBlt(0, 0, 4, 4, &mem, 0, 0, SRCINVERT);
    EXPECT_EQ(img, before);
    // No source pixels to read from.
    EXPECT_FALSE(dc.BitBlt(0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
}

TEST_F(GdiDc, HugeBitmapIsReportedAsOutOfMemory) {
    // The image export lowers its zoom while the answer is lack of memory, and gives up on anything else.
    CBitmap bmp;
    EXPECT_FALSE(bmp.CreateCompatibleBitmap(nullptr, 200000, 200000));
    EXPECT_EQ(bmp.GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_TRUE(bmp.IsNull());
    EXPECT_FALSE(bmp.CreateCompatibleBitmap(nullptr, 0, 10));
    EXPECT_EQ(bmp.GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(bmp.CreateCompatibleBitmap(nullptr, 16, 16));
    EXPECT_EQ(bmp.GetLastError(), 0u);
    EXPECT_EQ(bmp.GetSize(), CSize(16, 16));
}

TEST_F(GdiDc, DeviceCapsUseNinetySixDpi) {
    QImage img = WhiteSurface(320, 200);
    CDC dc(&img);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 320);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 200);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 0);
    EXPECT_FALSE(dc.IsPrinting());
    EXPECT_EQ(img.dotsPerMeterX(), 3780);
}

TEST_F(GdiDc, FrameControlsAnd3dRect) {
    QImage img = WhiteSurface(40, 20);
    {
        CDC dc(&img);
        dc.Draw3dRect(CRect(0, 0, 10, 10), RGB(255, 0, 0), RGB(0, 0, 255));
        EXPECT_TRUE(dc.DrawFrameControl(CRect(20, 0, 36, 16), DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED));
        EXPECT_FALSE(dc.DrawFrameControl(CRect(20, 0, 36, 16), 1, 0));
    }
    EXPECT_EQ(img.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(img.pixel(0, 8), 0xFFFF0000u);
    EXPECT_EQ(img.pixel(9, 9), 0xFF0000FFu);
    EXPECT_EQ(img.pixel(9, 0), 0xFF0000FFu);
    EXPECT_EQ(img.pixel(5, 5), kWhite);
    EXPECT_EQ(img.pixel(28, 8), kBlack); // the check mark
}

TEST_F(GdiDc, BezierPathBecomesAClipRegion) {
    // The way curved shapes are filled: record the outline as a path, clip to its region, fill the box.
    QImage img = WhiteSurface(60, 60);
    CDC dc(&img);
    // A circle of radius 20 about (30, 30) as four Béziers.
    const int k = 11; // 20 × 0.5523
    CPoint c[13] = {{50, 30},     {50, 30 + k}, {30 + k, 50}, {30, 50},     {30 - k, 50},
                    {10, 30 + k}, {10, 30},     {10, 30 - k}, {30 - k, 10}, {30, 10},
                    {30 + k, 10}, {50, 30 - k}, {50, 30}};
    ASSERT_TRUE(dc.BeginPath());
    dc.PolyBezier(c, 13);
    ASSERT_TRUE(dc.EndPath());
    EXPECT_EQ(InkBounds(img), QRect()); // nothing drawn while collecting
    CRgn rgn;
    ASSERT_TRUE(dc.PathToRegion(&rgn));
    EXPECT_TRUE(rgn.PtInRegion({30, 30}));
    EXPECT_FALSE(rgn.PtInRegion({12, 12}));
    dc.SelectClipRgn(&rgn);
    CBrush green(RGB(0, 255, 0));
    dc.FillRect(CRect(0, 0, 60, 60), &green);
    dc.SelectClipRgn(nullptr);
    EXPECT_EQ(img.pixel(30, 30), 0xFF00FF00u);
    EXPECT_EQ(img.pixel(12, 12), kWhite);
    EXPECT_NEAR(InkBounds(img).width(), 40, 1);
    EXPECT_FALSE(dc.PathToRegion(&rgn)); // used up
    CRgn again;
    ASSERT_TRUE(again.CreateEllipticRgn(0, 0, 10, 10));
    CBrush black(RGB(0, 0, 0));
    EXPECT_TRUE(dc.FillRgn(&again, &black));
    EXPECT_EQ(img.pixel(5, 5), kBlack);
}

TEST_F(GdiDc, EdgesAdjustTheirRectangle) {
    QImage img = WhiteSurface(20, 20);
    CDC dc(&img);
    CRect r(0, 0, 20, 20);
    ASSERT_TRUE(dc.DrawEdge(&r, EDGE_SUNKEN, BF_RECT | BF_ADJUST));
    EXPECT_EQ(r, CRect(2, 2, 18, 18));
    EXPECT_EQ(dc.GetPixel(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(dc.GetPixel(19, 10), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(255, 255, 255));
    dc.GradientFill(CRect(0, 0, 20, 1), RGB(0, 0, 0), RGB(190, 0, 0), true);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(19, 0), RGB(190, 0, 0));
    EXPECT_TRUE(dc.DrawFrameControl(CRect(0, 4, 16, 20), DFC_SCROLL, DFCS_SCROLLDOWN));
}

TEST_F(GdiDc, ThinLinesReachTheSurfaceWhileACopySharesIt) {
    // A shallow copy taken during drawing must not split the pixels the context writes from the painter's.
    QImage img = WhiteSurface(20, 20);
    CDC dc(&img);
    dc.FillSolidRect(CRect(0, 0, 1, 1), RGB(0, 0, 0));
    QImage shared = img;
    dc.MoveTo(2, 5);
    dc.LineTo(12, 5);
    dc.FillSolidRect(CRect(0, 19, 1, 20), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(2, 5), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(0, 19), RGB(0, 0, 0));
    EXPECT_EQ(CountColor(img, kBlack), 12);
}

TEST_F(GdiDc, ArcAndPieRunCounterClockwiseFromStartToEnd) {
    // From the radial through the right edge to the radial through the top: the upper right quarter.
    QImage arc = WhiteSurface(50, 50);
    {
        CDC dc(&arc);
        dc.Arc(CRect(5, 5, 45, 45), CPoint(45, 25), CPoint(25, 0));
    }
    QRect ink = InkBounds(arc);
    EXPECT_GE(ink.left(), 24);
    EXPECT_LE(ink.bottom(), 26);
    EXPECT_NEAR(ink.top(), 5, 1);
    EXPECT_NEAR(ink.right(), 44, 1);
    // The same radials the other way round give the three other quarters, filled for a pie.
    QImage pie = WhiteSurface(50, 50);
    {
        CDC dc(&pie);
        dc.SelectObject(CBrush(RGB(0, 0, 0)));
        dc.Pie(CRect(5, 5, 45, 45), CPoint(25, 0), CPoint(45, 25));
    }
    EXPECT_EQ(pie.pixel(15, 35), kBlack);
    EXPECT_EQ(pie.pixel(15, 15), kBlack);
    EXPECT_EQ(pie.pixel(35, 15), kWhite);
}

TEST_F(GdiDc, MemoryContextDoubleBuffersTheClipBox) {
    // The flicker-free pattern: draw the clip box off screen in target coordinates, then copy it in one blit.
    QImage img = WhiteSurface(50, 50);
    CDC target(&img);
    target.IntersectClipRect(CRect(10, 10, 30, 30));
    CRect box;
    target.GetClipBox(&box);
    ASSERT_EQ(box, CRect(10, 10, 30, 30));
    {
        CDC mem;
        ASSERT_TRUE(mem.CreateCompatibleDC(&target));
        CBitmap bmp;
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(&target, box.Width(), box.Height()));
        CBitmap* old = mem.SelectObject(&bmp);
        mem.SetWindowOrg(box.TopLeft());
        mem.FillSolidRect(CRect(0, 0, 50, 50), RGB(255, 0, 0));
        mem.FillSolidRect(CRect(15, 15, 20, 20), RGB(0, 0, 255));
        ASSERT_TRUE(
            target.BitBlt(box.left, box.top, box.Width(), box.Height(), &mem, box.left, box.top, SRCCOPY));
        mem.SelectObject(old);
    }
    EXPECT_EQ(target.GetPixel(16, 16), RGB(0, 0, 255));
    EXPECT_EQ(target.GetPixel(12, 12), RGB(255, 0, 0));
    EXPECT_EQ(img.pixel(5, 5), kWhite);
    EXPECT_EQ(img.pixel(35, 35), kWhite);
}

TEST_F(GdiDc, PolyBezierToContinuesFromTheCurrentPosition) {
    QImage img = WhiteSurface(40, 40);
    CDC dc(&img);
    dc.MoveTo(5, 30);
    CPoint handles[3] = {{5, 5}, {35, 5}, {35, 30}};
    ASSERT_TRUE(dc.PolyBezierTo(handles, 3));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(35, 30));
    EXPECT_EQ(img.pixel(5, 30), kBlack);
    EXPECT_EQ(img.pixel(35, 30), kBlack);
    EXPECT_EQ(img.pixel(20, 20), kWhite);
    QRect ink = InkBounds(img);
    EXPECT_NEAR(ink.top(), 11, 1); // the curve's top: 30 − 0.75 × 25
    EXPECT_FALSE(dc.PolyBezierTo(handles, 2));
}

TEST_F(GdiDc, PatternAndHatchBrushesTileFromTheSurfaceOrigin) {
    CBitmap checker(QImage(2, 2, QImage::Format_RGB32));
    checker.Image().fill(Qt::white);
    checker.Image().setPixel(0, 0, qRgb(0, 0, 0));
    checker.Image().setPixel(1, 1, qRgb(0, 0, 0));
    CBrush pattern;
    ASSERT_TRUE(pattern.CreatePatternBrush(checker));
    QImage img = WhiteSurface(10, 10);
    CDC dc(&img);
    dc.SelectObject(pattern);
    ASSERT_TRUE(dc.PatBlt(1, 1, 6, 6, PATCOPY));
    for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 7; ++x)
            EXPECT_EQ(img.pixel(x, y), (x + y) % 2 == 0 ? kBlack : kWhite) << x << "," << y;
    EXPECT_EQ(img.pixel(8, 8), kWhite); // outside the blit
    // A hatch on an opaque background paints the gaps in the background colour.
    CBrush hatch;
    ASSERT_TRUE(hatch.CreateHatchBrush(HS_HORIZONTAL, RGB(0, 0, 0)));
    dc.SetBkColor(RGB(255, 0, 0));
    dc.FillRect(CRect(0, 0, 10, 10), &hatch);
    EXPECT_EQ(CountColor(img, kBlack) + CountColor(img, 0xFFFF0000), 100);
    EXPECT_GT(CountColor(img, kBlack), 0);
    EXPECT_FALSE(hatch.CreateHatchBrush(99, 0));
}

TEST_F(GdiDc, DragRectInvertsItsFrameAndMovesWithoutTrace) {
    QImage img = WhiteSurface(60, 60);
    {
        CDC dc(&img);
        dc.FillSolidRect(CRect(0, 30, 60, 60), RGB(20, 120, 200));
    }
    const QImage before = img.copy();
    CDC dc(&img);
    // A one-pixel band: only the frame changes, the inside and outside stay.
    CRect band(10, 10, 40, 45);
    dc.DrawDragRect(&band, CSize(1, 1), nullptr, CSize(1, 1));
    int changed = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (img.pixel(x, y) != before.pixel(x, y)) {
                ++changed;
                const bool onFrame = band.PtInRect({x, y}) && (x == 10 || x == 39 || y == 10 || y == 44);
                EXPECT_TRUE(onFrame) << x << "," << y;
            }
    EXPECT_GT(changed, 0);
    // Moving it with the last rectangle given leaves what a fresh band on the new place draws.
    CRect moved(15, 12, 50, 50);
    dc.DrawDragRect(&moved, CSize(2, 2), &band, CSize(1, 1));
    QImage fresh = before.copy();
    {
        CDC other(&fresh);
        other.DrawDragRect(&moved, CSize(2, 2), nullptr, CSize(1, 1));
    }
    EXPECT_EQ(img, fresh);
    // Drawing the same band again erases it.
    dc.DrawDragRect(&moved, CSize(2, 2), nullptr, CSize(2, 2));
    EXPECT_EQ(img, before);
}

TEST_F(GdiDc, FrameRgnPaintsTheRegionsBorderInside) {
    QImage img = WhiteSurface(40, 40);
    CRgn box, tri, shape;
    box.CreateRectRgn(5, 5, 25, 20);
    CPoint pts[3] = {{10, 20}, {14, 30}, {20, 20}};
    tri.CreatePolygonRgn(pts, 3, WINDING);
    shape.CreateRectRgn(0, 0, 0, 0);
    shape.CombineRgn(&box, &tri, RGN_OR);
    {
        CDC dc(&img);
        CBrush red(RGB(255, 0, 0));
        EXPECT_TRUE(dc.FrameRgn(&shape, &red, 1, 1));
    }
    const QRgb kRed = 0xFFFF0000;
    // Corners and edges of the box are painted, its inside is not, and nothing outside the region is.
    EXPECT_EQ(img.pixel(5, 5), kRed);
    EXPECT_EQ(img.pixel(24, 19), kRed);
    EXPECT_EQ(img.pixel(15, 5), kRed);
    EXPECT_EQ(img.pixel(15, 12), kWhite);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (img.pixel(x, y) == kRed) {
                EXPECT_TRUE(shape.PtInRegion({x, y})) << x << "," << y;
            }
    // Where the triangle joins the box the border opens: the joint is inside the shape.
    EXPECT_EQ(img.pixel(15, 19), kWhite);
}

TEST_F(GdiDc, StretchModeChoosesPickingOrAveraging) {
    CBitmap bits;
    ASSERT_TRUE(bits.CreateBitmap(2, 1));
    bits.Image().setPixel(0, 0, 0xFF000000);
    bits.Image().setPixel(1, 0, 0xFFFFFFFF);
    CDC src;
    src.CreateCompatibleDC(nullptr);
    src.SelectObject(&bits);
    for (int mode : {COLORONCOLOR, HALFTONE}) {
        QImage img = WhiteSurface(20, 4);
        {
            CDC dc(&img);
            EXPECT_EQ(dc.SetStretchBltMode(mode), BLACKONWHITE);
            EXPECT_EQ(dc.SetStretchBltMode(0), 0);
            EXPECT_EQ(dc.GetStretchBltMode(), mode);
            dc.StretchBlt(0, 0, 20, 4, &src, 0, 0, 2, 1, SRCCOPY);
        }
        // Picking copies pixels as they are; averaging leaves greys where black meets white.
        int greys = 0;
        for (int x = 0; x < 20; ++x) {
            QRgb c = img.pixel(x, 2) & 0xFFFFFF;
            greys += (c != 0 && c != 0xFFFFFF) ? 1 : 0;
        }
        if (mode == COLORONCOLOR)
            EXPECT_EQ(greys, 0);
        else
            EXPECT_GT(greys, 0);
    }
}

// A drawn image gives the pixels a smoothing painter gives, at its own size (where smoothing changes nothing)
// as well as scaled or on a surface of twice the pixel density (where it does).
TEST_F(GdiDc, DrawImageMatchesASmoothingPainterAtAnySize) {
    QImage picture(6, 5, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(40 * x, 50 * y, 200 - 30 * x, (x + y) % 3 == 0 ? 255 : 60 + 40 * x));
    QImage premultiplied = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    struct Case {
        const char* name;
        const QImage* image;
        CRect dest;
        qreal density;
    };
    const Case cases[] = {
        {"own size", &picture, CRect(3, 4, 9, 9), 1},
        {"own size, premultiplied", &premultiplied, CRect(3, 4, 9, 9), 1},
        {"twice the size", &picture, CRect(2, 2, 14, 12), 1},
        {"shrunk", &picture, CRect(1, 1, 4, 3), 1},
        {"own size, dense surface", &picture, CRect(3, 4, 9, 9), 2},
    };
    for (const Case& c : cases) {
        QImage drawn = WhiteSurface(40, 30);
        drawn.setDevicePixelRatio(c.density);
        QImage expected = drawn.copy();
        {
            CDC dc(&drawn);
            ASSERT_TRUE(dc.DrawImage(*c.image, c.dest)) << c.name;
        }
        {
            QPainter p(&expected);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRect(c.dest.left, c.dest.top, c.dest.Width(), c.dest.Height()), *c.image);
        }
        EXPECT_EQ(drawn, expected) << c.name;
        EXPECT_FALSE(InkBounds(drawn).isEmpty()) << c.name;
    }
}

// Coordinates from a damaged page reach the ends of 32 bits; converted through the origins and extents they
// go past them. Such points are held at the limits, as far out as a coordinate goes.
TEST_F(GdiDc, MappingHoldsFarOutPointsAtTheLimits) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        const char* name;
        CPoint winOrg, vpOrg;
        CSize winExt, vpExt;
        CPoint logical, device;
    };
    const Case cases[] = {
        {"shifted right past the end",
         {-10, -10},
         {0, 0},
         {1, 1},
         {1, 1},
         {kMax - 3, kMax - 3},
         {kMax, kMax}},
        {"shifted left past the start", {10, 0}, {0, 0}, {1, 1}, {1, 1}, {kMin + 3, 0}, {kMin, 0}},
        {"viewport origin added", {0, 0}, {kMax, kMin}, {1, 1}, {1, 1}, {kMax, kMin}, {kMax, kMin}},
        {"scaled up past the end", {0, 0}, {0, 0}, {1, 1}, {1000, -1000}, {kMax / 2, kMax / 2}, {kMax, kMin}},
        // The difference to the origin takes 33 bits and the scale 31: their product passes 64 bits.
        {"origins and scale together",
         {kMin, kMax},
         {kMax, kMin},
         {1, 1},
         {kMax, kMax},
         {kMax, kMin},
         {kMax, kMin}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rec = CDC::CreateRecording();
        CDC& dc = *rec;
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg(c.winOrg);
        dc.SetViewportOrg(c.vpOrg);
        dc.SetWindowExt(c.winExt);
        dc.SetViewportExt(c.vpExt);
        CPoint p = c.logical;
        dc.LPtoDP(&p);
        EXPECT_EQ(p, c.device);
        CRect r(c.logical, c.logical);
        dc.LPtoDP(&r);
        EXPECT_EQ(r, CRect(c.device, c.device));
        // Back the other way, point and rectangle alike.
        p = c.device;
        dc.DPtoLP(&p);
        CRect back(c.device, c.device);
        dc.DPtoLP(&back);
        EXPECT_EQ(back, CRect(p, p));
    }
    // The inverse direction past its limits too: a device point far from the viewport origin, scaled up.
    auto rec = CDC::CreateRecording();
    rec->SetMapMode(MM_ANISOTROPIC);
    rec->SetViewportOrg(kMin, kMax);
    rec->SetWindowExt(kMax, kMax);
    CPoint p(kMax, kMin);
    rec->DPtoLP(&p);
    EXPECT_EQ(p, CPoint(kMax, kMin));
    CSize s(kMax, kMin);
    rec->DPtoLP(&s);
    EXPECT_EQ(s, CSize(kMax, kMin));
}

// A figure from a damaged page may span the whole coordinate range: it draws the part on the surface, as one
// just wider than the surface does, with no width worked out past 32 bits.
TEST_F(GdiDc, FiguresSpanningTheCoordinateRangeDrawTheirVisiblePart) {
    constexpr int kFar = 2'000'000'000;
    const CRect far(-kFar, 5, kFar, 9), near(-1, 5, 41, 9);
    struct Case {
        const char* name;
        std::function<void(CDC&, const CRect&)> draw;
        bool sameAsNear; // false for curves, whose visible part differs from a short one's
    };
    const CBrush black(RGB(0, 0, 0));
    const std::vector<Case> cases = {
        {"rectangle", [](CDC& dc, const CRect& r) { dc.Rectangle(r); }, true},
        {"rectangle without pen",
         [](CDC& dc, const CRect& r) {
             dc.SelectObject(CPen(PS_NULL, 0, 0));
             dc.Rectangle(r);
         },
         true},
        {"rectangle with a wide pen",
         [](CDC& dc, const CRect& r) {
             dc.SelectObject(CPen(PS_SOLID, 3, RGB(0, 0, 0)));
             dc.Rectangle(r);
         },
         true},
        {"filled", [&](CDC& dc, const CRect& r) { dc.FillRect(r, &black); }, true},
        {"solid fill", [](CDC& dc, const CRect& r) { dc.FillSolidRect(r, RGB(0, 0, 0)); }, true},
        {"framed", [&](CDC& dc, const CRect& r) { dc.FrameRect(r, &black); }, true},
        {"clipped",
         [](CDC& dc, const CRect& r) {
             dc.IntersectClipRect(r);
             dc.FillSolidRect(CRect(0, 0, 40, 40), RGB(0, 0, 0));
         },
         true},
        {"region",
         [&](CDC& dc, const CRect& r) {
             CRgn rgn;
             rgn.CreateRectRgnIndirect(r);
             dc.FillRgn(&rgn, &black);
         },
         true},
        {"image",
         [](CDC& dc, const CRect& r) {
             QImage dark(2, 2, QImage::Format_RGB32);
             dark.fill(Qt::black);
             dc.DrawImage(dark, r);
         },
         true},
        {"stretched",
         [](CDC& dc, const CRect&) {
             CDC mem;
             CBitmap bmp;
             bmp.CreateCompatibleBitmap(&mem, 2, 2); // black
             mem.CreateCompatibleDC(&dc);
             mem.SelectObject(&bmp);
             dc.StretchBlt(-kFar, 5, kFar + 100, 4, &mem, 0, 0, 2, 2, SRCCOPY);
         },
         false},
        {"drag frame",
         [](CDC& dc, const CRect& r) { dc.DrawDragRect(&r, CSize(1, 1), nullptr, CSize(1, 1)); }, true},
        {"ellipse", [](CDC& dc, const CRect& r) { dc.Ellipse(r); }, false},
        {"round rectangle", [](CDC& dc, const CRect& r) { dc.RoundRect(r, CPoint(4, 4)); }, false},
        {"pie", [](CDC& dc, const CRect& r) { dc.Pie(r, CPoint(0, 0), CPoint(1, 0)); }, false},
        {"centred text",
         [](CDC& dc, const CRect& r) {
             CRect box = r;
             dc.DrawText("Label", &box, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage farImage = WhiteSurface(40, 40), nearImage = WhiteSurface(40, 40);
        for (auto [img, rect] : {std::pair{&farImage, far}, std::pair{&nearImage, near}}) {
            CDC dc(img);
            dc.SelectObject(CBrush(RGB(0, 0, 0)));
            if (c.sameAsNear || rect == far)
                c.draw(dc, rect);
        }
        if (c.sameAsNear)
            EXPECT_EQ(farImage, nearImage);
        const QRect ink = InkBounds(farImage);
        EXPECT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.top(), 4);
        EXPECT_LE(ink.bottom(), 9);
    }
}
