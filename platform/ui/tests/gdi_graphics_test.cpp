/*
 * Draws with paths, pens, brushes, text and images, then checks what comes out: paths by their
 * points, types and bounds, drawing by the pixels read back, and a recording context by the
 * strings it collects. Raster tests begin with a white surface, because the pixel probe takes
 * anything that is not white as ink. A CDC wraps the surface and a Graphics wraps the CDC, often
 * inside an inner block, so that both are gone before the image is read. Expected pixels follow
 * from the geometry given in each test, so a changed coordinate or pen width moves the probes too.
 */
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/tests/gdi_test_pixels.h"

#include <gtest/gtest.h>

#include <QPicture>

#include <cmath>

using namespace vexa::ui;
using namespace vexa::ui::gditest;

namespace {

using GdiGraphics = vexa::ui::testing::AppTest;

// Searches the square of the given radius around the point, so radius 0 tests one pixel and radius
// 1 a block of 3 × 3. The mask drops alpha, and even a faint antialiased trace counts as ink.
// Positions outside the image are skipped, so a probe wholly outside returns false.
bool Inked(const QImage& img, int x, int y, int radius = 0) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (img.rect().contains(x + dx, y + dy) && (img.pixel(x + dx, y + dy) & 0xFFFFFF) != 0xFFFFFF)
                return true;
    return false;
}

} // namespace

TEST_F(GdiGraphics, CardinalSplineWithTensionHalfPassesThroughItsPoints) {
    const PointF pts[] = {{10, 80}, {40, 10}, {70, 70}, {100, 20}, {130, 60}};
    GraphicsPath path;
    ASSERT_EQ(path.AddCurve(pts, 5, 0.5f), Ok);
    // Exactly one cubic per span: a start point plus three points per segment, ends on the data points.
    ASSERT_EQ(path.GetPointCount(), 1 + 3 * 4);
    // Data point i sits at index 3 * i, here 0, 3, 6, 9 and 12 of the 13 points; the count
    // asserted above keeps these indices in range.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(path.Points()[size_t(3 * i)], pts[i]) << i;
    // Tangent at an inner point is tension × (next − previous): controls sit a third of it either side.
    const PointF& before = path.Points()[2];
    const PointF& after = path.Points()[4];
    // Around (40, 10) the neighbours' X values are 10 and 70, so the outgoing control lies 0.5 ×
    // 60 / 3 = 10 to the right, at X 50. Their Y values are 80 and 70, so the incoming control is
    // offset by 0.5 × -10 / 3 and lies at about Y 11.67.
    EXPECT_NEAR(after.X - pts[1].X, 0.5f * (pts[2].X - pts[0].X) / 3, 1e-4);
    EXPECT_NEAR(pts[1].Y - before.Y, 0.5f * (pts[2].Y - pts[0].Y) / 3, 1e-4);

    // Drawn: the stroke covers every data point.
    QImage img = WhiteSurface(140, 100);
    {
        CDC dc(&img);
        Graphics g(&dc);
        Pen pen(Color(255, 0, 0, 0), 1.0f);
        ASSERT_EQ(g.DrawCurve(&pen, pts, 5, 0.5f), Ok);
    }
    // Coordinates are cut to whole pixels and a thin stroke may fall on the neighbouring pixel,
    // hence the radius of 1.
    for (const PointF& p : pts)
        EXPECT_TRUE(Inked(img, int(p.X), int(p.Y), 1)) << p.X << "," << p.Y;

    // Tension 0 degenerates to the polyline; flattening keeps the data points on the path.
    GraphicsPath straight;
    straight.AddCurve(pts, 5, 0.0f);
    // With tension 0 the controls add no bend, so each cubic is a straight span and flattening
    // must not insert points between the data points. The comparison below is exact, without a
    // tolerance.
    straight.Flatten(nullptr, 0.25f);
    for (const PointF& p : straight.Points())
        EXPECT_TRUE(p == pts[0] || p == pts[1] || p == pts[2] || p == pts[3] || p == pts[4]);
}

TEST_F(GdiGraphics, ClosedCurveAndFlattenStayWithinFlatness) {
    const Point pts[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    GraphicsPath path;
    ASSERT_EQ(path.AddClosedCurve(pts, 4, 0.5f), Ok);
    // Closing adds a span from the last point back to the first, so four points give four spans
    // and 13 path points; an open curve through them would have three spans and 10.
    EXPECT_EQ(path.GetPointCount(), 1 + 3 * 4);
    // The close flag shares the type byte of the figure's last point with the point's kind, so it
    // is tested as a bit and not by equality.
    EXPECT_TRUE(path.Types().back() & PathPointTypeCloseSubpath);
    // Each flattening replaces the curves of the path it is called on, so the two tolerances work
    // on separate copies.
    GraphicsPath coarse = path, fine = path;
    coarse.Flatten(nullptr, 5.0f);
    fine.Flatten(nullptr, 0.1f);
    EXPECT_LT(coarse.GetPointCount(), fine.GetPointCount());
    // The mask clears the top bit, which holds the close flag; without it a closing Bézier point
    // would not compare equal to the plain type and would slip through.
    for (uint8_t t : coarse.Types())
        EXPECT_NE(t & 0x7F, PathPointTypeBezier);
    // A flattened circle's points lie on the circle within the flatness.
    GraphicsPath circle;
    circle.AddEllipse(RectF(0, 0, 200, 200));
    circle.Flatten(nullptr, 1.0f);
    // The box puts the centre at (100, 100) with radius 100. The tolerance is the flatness of 1
    // plus a little for rounding and for the cubics' own deviation from a circle.
    for (const PointF& p : circle.Points())
        EXPECT_NEAR(std::hypot(p.X - 100, p.Y - 100), 100.0, 1.01);
}

TEST_F(GdiGraphics, FigureWalkGivesEachFiguresPointRangeAndWhetherItIsClosed) {
    EXPECT_TRUE(GraphicsPath().GetFigures().empty());
    GraphicsPath path;
    const PointF open[] = {{0, 0}, {10, 0}, {20, 5}};
    path.AddLines(open, 3);
    path.AddRectangle(RectF(0, 0, 5, 5));
    path.StartFigure();
    path.AddCurve(open, 3, 0.5f);
    // Flattening turns the curve into an unknown number of line points, so the third figure's end
    // is compared with the point count below and not with a fixed index.
    path.Flatten(nullptr, 0.25f);
    const std::vector<PathFigure> figures = path.GetFigures();
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(figures[0].first, 0);
    // The last index is inclusive: three points occupy 0 to 2.
    EXPECT_EQ(figures[0].last, 2);
    EXPECT_FALSE(figures[0].closed);
    EXPECT_EQ(figures[1].first, 3);
    // The rectangle holds four corners, 3 to 6. Its closing edge is carried by the closed flag and
    // not by a repeated fifth point.
    EXPECT_EQ(figures[1].last, 6);
    EXPECT_TRUE(figures[1].closed);
    EXPECT_EQ(figures[2].first, 7);
    EXPECT_EQ(figures[2].last, path.GetPointCount() - 1);
    EXPECT_FALSE(figures[2].closed);
    EXPECT_EQ(path.Points()[size_t(figures[2].last)], open[2]);
}

TEST_F(GdiGraphics, PathBoundsAndHitTests) {
    GraphicsPath path;
    path.AddRectangle(RectF(10, 10, 80, 40));
    RectF b;
    path.GetBounds(&b);
    EXPECT_EQ(b, RectF(10, 10, 80, 40));
    GraphicsPath odd;
    odd.AddRectangle(RectF(10.4f, 9.6f, 80.7f, 40.2f));
    Rect whole;
    ASSERT_EQ(odd.GetBounds(&whole), Ok);
    // Each value goes to the nearest integer: 10.4 to 10, 9.6 to 10, 80.7 to 81 and 40.2 to 40.
    // Cutting the fractions off would give Y 9 and width 80.
    EXPECT_EQ(whole, Rect(10, 10, 81, 40));
    EXPECT_TRUE(path.IsVisible(50, 30));
    EXPECT_FALSE(path.IsVisible(5, 30));
    // A pen 4 wide reaches 2 units either side of the left edge at X 10, so it covers 8 to 12: the
    // probes at 11 and 8.5 hit, while one in the middle of the rectangle misses although it is
    // inside the fill.
    Pen pen(Color(0, 0, 0), 4);
    EXPECT_TRUE(path.IsOutlineVisible(PointF(11, 30), &pen));
    EXPECT_TRUE(path.IsOutlineVisible(PointF(8.5f, 30), &pen));
    EXPECT_FALSE(path.IsOutlineVisible(PointF(50, 30), &pen));

    // Two overlapping squares: the overlap is a hole under alternate filling, inside under winding.
    for (FillMode mode : {FillModeAlternate, FillModeWinding}) {
        GraphicsPath two(mode);
        two.AddRectangle(RectF(0, 0, 20, 20));
        two.AddRectangle(RectF(10, 10, 20, 20));
        // The point (15, 15) lies in both squares. Alternate filling counts two crossings, an even
        // number, and leaves it out; winding adds two turns in the same direction and keeps it.
        EXPECT_EQ(two.IsVisible(15, 15), mode == FillModeWinding);
        EXPECT_TRUE(two.IsVisible(5, 5));
    }
    // A curve probed along its outline, as links are hit-tested.
    const Point curve[] = {{0, 50}, {50, 0}, {100, 50}};
    GraphicsPath c;
    c.AddCurve(curve, 3, 1.0f);
    Pen thin(Color(0, 0, 0), 1);
    // The curve passes through its middle data point (50, 0); the second probe lies 40 units below
    // that, between the two arms, where only a filled shape would be hit.
    EXPECT_TRUE(c.IsOutlineVisible(Point(50, 0), &thin));
    EXPECT_FALSE(c.IsOutlineVisible(Point(50, 40), &thin));
}

TEST_F(GdiGraphics, ArcsFollowTheClockwiseAngles) {
    GraphicsPath arc;
    arc.AddArc(RectF(0, 0, 100, 50), 0, 90); // from the right end down to the bottom
    // A quarter turn takes at least one cubic: a start point, two controls and an end point. With
    // Y growing downwards and the centre at (50, 25), angles 0 and 90 name (100, 25) and (50, 50).
    ASSERT_GE(arc.GetPointCount(), 4);
    EXPECT_NEAR(arc.Points().front().X, 100, 1e-3);
    EXPECT_NEAR(arc.Points().front().Y, 25, 1e-3);
    EXPECT_NEAR(arc.Points().back().X, 50, 1e-3);
    EXPECT_NEAR(arc.Points().back().Y, 50, 1e-3);
    // The angle names the ray from the centre, also on a flat ellipse.
    GraphicsPath ray;
    ray.AddArc(RectF(0, 0, 200, 100), 45, 10);
    PointF s = ray.Points().front();
    // The ray at 45 degrees from the centre (100, 50) meets the ellipse near (144.7, 94.7). Using
    // the angle as the ellipse's parameter would start the arc at about 26.6 degrees instead.
    EXPECT_NEAR(std::atan2(s.Y - 50, s.X - 100) * 180 / M_PI, 45, 0.01);
}

TEST_F(GdiGraphics, WorldTransformsPrependAppendSaveRestore) {
    auto dc = CDC::CreateRecording();
    Graphics g(dc.get());
    g.TranslateTransform(10, 0);
    g.ScaleTransform(2, 2); // prepended: scales before translating
    PointF p(1, 1);
    Matrix m;
    g.GetTransform(&m);
    m.TransformPoints(&p);
    // The point is scaled to (2, 2) and then moved by 10. Had the scaling been appended, the
    // result would be (22, 2).
    EXPECT_EQ(p, PointF(12, 2));
    GraphicsState s = g.Save();
    g.RotateTransform(90, MatrixOrderAppend); // after the others: (12,2) turns to (-2,12)
    g.GetTransform(&m);
    p = PointF(1, 1);
    m.TransformPoints(&p);
    // The sine and cosine of a right angle are not exact in floating point, so this result needs a
    // tolerance where the earlier one does not.
    EXPECT_NEAR(p.X, -2, 1e-4);
    EXPECT_NEAR(p.Y, 12, 1e-4);
    EXPECT_EQ(g.Restore(s), Ok);
    g.GetTransform(&m);
    p = PointF(1, 1);
    m.TransformPoints(&p);
    EXPECT_EQ(p, PointF(12, 2));
    // Restoring uses the saved state up, so the same token is refused the second time.
    EXPECT_EQ(g.Restore(s), InvalidParameter);
    // The context's viewport origin applies under the world transform.
    dc->SetViewportOrg(-100, -50);
    // The world transform gives (12, 2), and the viewport origin then shifts it by (-100, -50) to
    // (-88, -48).
    QPointF dev = g.DeviceTransform().map(QPointF(1, 1));
    EXPECT_EQ(dev, QPointF(-88, -48));
}

TEST_F(GdiGraphics, CustomArrowCapDrawsAtTheLineEnd) {
    auto draw = [](bool withCap) {
        QImage img = WhiteSurface(120, 60);
        CDC dc(&img);
        Graphics g(&dc);
        g.SetSmoothingMode(SmoothingModeHighQuality);
        Pen pen(Color(255, 0, 0, 0), 2);
        if (withCap) {
            // An arrowhead made as the map links make theirs: a filled triangle in pen widths.
            GraphicsPath head;
            // The tip is at the origin and the base 8 pen widths behind it. With a pen 2 wide the
            // head is 16 pixels long and 20 across at the base.
            PointF tri[3] = {{0, 0}, {-5, -8}, {5, -8}};
            head.AddPolygon(tri, 3);
            CustomLineCap cap(&head, nullptr);
            // The path and the cap end with this block, before the line is drawn, so the pen must
            // not depend on them staying alive.
            pen.SetCustomEndCap(&cap);
        }
        g.DrawLine(&pen, PointF(10, 30), PointF(110, 30));
        return img;
    };
    QImage plain = draw(false), capped = draw(true);
    // The head spreads up to 5 widths (10 px) either side of the line near its end, nowhere near its start.
    EXPECT_FALSE(Inked(plain, 96, 23));
    // The tip is at X 110 and the base at X 94. At X 96 the head spreads 14 × 5 / 8 = 8.75 pixels
    // either side of Y 30, which takes in 23 and 37, while the bare line covers only about 29 to
    // 31.
    EXPECT_TRUE(Inked(capped, 96, 23));
    EXPECT_TRUE(Inked(capped, 96, 37));
    EXPECT_FALSE(Inked(capped, 90, 21)); // behind the base
    EXPECT_FALSE(Inked(capped, 20, 22));
    // An adjustable arrow cap at the start of a vertical line points up.
    QImage img = WhiteSurface(60, 120);
    {
        CDC dc(&img);
        Graphics g(&dc);
        Pen pen(Color(0, 0, 255), 1);
        AdjustableArrowCap arrow(10, 10, true);
        pen.SetCustomStartCap(&arrow);
        g.DrawLine(&pen, PointF(30, 10), PointF(30, 110));
    }
    // The arrow's tip is at Y 10 and its base at Y 20, so at Y 18 it reaches 4 pixels either side
    // of X 30. At Y 60 only the line, one pixel wide, remains.
    EXPECT_TRUE(Inked(img, 33, 18));
    EXPECT_FALSE(Inked(img, 33, 60));
    // Anchor caps by their stored style numbers: a round anchor two pen widths across at the start only.
    QImage anchors = WhiteSurface(100, 40);
    {
        CDC dc(&anchors);
        Graphics g(&dc);
        Pen pen(Color(0, 0, 0), 4);
        pen.SetStartCap(LineCap(0x12));
        g.DrawLine(&pen, PointF(20, 20), PointF(80, 20));
    }
    // The anchor is 8 pixels across and reaches from Y 16 to 24, while the line alone covers 18 to
    // 22. A probe at Y 16 therefore sees the anchor and not the stroke.
    EXPECT_TRUE(Inked(anchors, 20, 16));
    EXPECT_FALSE(Inked(anchors, 50, 16));
    EXPECT_FALSE(Inked(anchors, 80, 16));
}

TEST_F(GdiGraphics, DashesSolidAndGradientBrushes) {
    QImage img = WhiteSurface(100, 40);
    {
        CDC dc(&img);
        Graphics g(&dc);
        Pen dashed(Color(0, 0, 0), 2);
        dashed.SetDashStyle(DashStyleDash); // 3 widths on, 1 off
        g.DrawLine(&dashed, PointF(0, 5), PointF(100, 5));
        LinearGradientBrush grad(PointF(0, 0), PointF(100, 0), Color(255, 255, 0, 0), Color(255, 0, 0, 255));
        g.FillRectangle(&grad, RectF(0, 20, 100, 20));
        SolidBrush half(Color(128, 0, 0, 0));
        // This square also covers the end of the dashed line near Y 5, so the blend is probed at Y
        // 1, where only white lies beneath.
        g.FillRectangle(&half, RectF(90, 0, 10, 10));
    }
    EXPECT_TRUE(Inked(img, 2, 5));
    EXPECT_FALSE(Inked(img, 7, 5)); // the first gap, 6 to 8
    // The pixels lie about 1.5 per cent in from each end, where the fading colour has reached only
    // about 4 of 255, well under the limit of 15.
    QRgb left = img.pixel(1, 30), right = img.pixel(98, 30);
    EXPECT_GT(qRed(left), 240);
    EXPECT_LT(qBlue(left), 15);
    EXPECT_GT(qBlue(right), 240);
    EXPECT_LT(qRed(right), 15);
    QRgb blended = img.pixel(95, 1);
    // White keeps 1 - 128 / 255 of its value, which leaves 127.
    EXPECT_NEAR(qRed(blended), 127, 2); // half-transparent black over white
}

TEST_F(GdiGraphics, MeasureAndDrawStringAgree) {
    QImage img = WhiteSurface(200, 200);
    CDC dc(&img);
    Graphics g(&dc);
    LOGFONT lf;
    // A negative height asks for the em size and not the cell height, so the font's pixel size is
    // 12.
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    lf.SetFaceName("Arial");
    Font font(&dc, &lf);
    EXPECT_FLOAT_EQ(font.PixelSize(), 12.0f);
    const std::string text = "A label long enough to wrap over several lines of the box";
    RectF oneLine, wrapped;
    // The zero-sized layout box sets no limit, so this gives the height of one unwrapped line.
    g.MeasureString("A label", &font, RectF(0, 0, 0, 0), nullptr, &oneLine);
    int fitted = 0, lines = 0;
    // The box is practically endless in height, so only its width of 100 breaks the lines and no
    // text is cut off; hence the fitted count equals the whole length.
    g.MeasureString(text, &font, RectF(20, 20, 100, 1000000), nullptr, &wrapped, &fitted, &lines);
    EXPECT_GT(lines, 2);
    EXPECT_NEAR(wrapped.Height, lines * oneLine.Height, 0.01);
    EXPECT_LE(wrapped.Width, 100);
    EXPECT_EQ(fitted, int(text.size()));
    SolidBrush black(Color(0, 0, 0));
    g.DrawString(text, &font, RectF(20, 20, 100, 1000000), nullptr, &black);
    QRect ink = InkBounds(img);
    EXPECT_GE(ink.left(), 20);
    EXPECT_LE(ink.right(), 120);
    EXPECT_LE(ink.bottom(), 20 + wrapped.Height + 1);
    // The ink must go below the top of the last measured line, which proves that drawing breaks
    // the text into as many lines as measuring did.
    EXPECT_GT(ink.bottom(), 20 + wrapped.Height - oneLine.Height);

    // No wrap with an ellipsis keeps to one line inside the box.
    StringFormat fmt(StringFormatFlagsNoWrap | StringFormatFlagsLineLimit);
    fmt.SetTrimming(StringTrimmingEllipsisWord);
    RectF trimmed;
    g.MeasureString(text, &font, RectF(0, 0, 80, 100), &fmt, &trimmed, nullptr, &lines);
    EXPECT_EQ(lines, 1);
    EXPECT_LE(trimmed.Width, 80);
}

TEST_F(GdiGraphics, RecordedPictureReplaysScaledAndRotated) {
    Metafile picture(20, 10);
    {
        // The recording Graphics ends with this block, so the picture is complete before it is
        // drawn.
        Graphics rec(&picture);
        ASSERT_EQ(rec.GetLastStatus(), Ok);
        SolidBrush red(Color(255, 0, 0));
        rec.FillRectangle(&red, RectF(0, 0, 10, 10)); // the left half
    }
    EXPECT_EQ(picture.GetWidth(), 20u);
    QImage img = WhiteSurface(100, 100);
    {
        CDC dc(&img);
        Graphics g(&dc);
        ASSERT_EQ(g.DrawImage(&picture, RectF(0, 0, 40, 20)), Ok); // twice the size
        g.TranslateTransform(70, 50);
        g.RotateTransform(90); // the left half now points down
        // After the turn about (70, 50) a local point (x, y) lands at (70 - y, 50 + x). The red
        // half covers X 65 to 75 and Y 50 to 60, and the unpainted half below it lets the white
        // surface show.
        g.DrawImage(&picture, RectF(0, -5, 20, 10));
    }
    EXPECT_EQ(img.pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(img.pixel(30, 10), 0xFFFFFFFFu);
    EXPECT_EQ(img.pixel(70, 54), 0xFFFF0000u);
    EXPECT_EQ(img.pixel(70, 65), 0xFFFFFFFFu);
}

TEST_F(GdiGraphics, OutOfMemoryIsReportedForAHugeBitmap) {
    // Ten thousand million pixels would need about 40 GB at four bytes each. The failure shows in
    // the status and a width of 0, and a Graphics made on such a bitmap reports an error too.
    Bitmap huge(100000, 100000);
    EXPECT_EQ(huge.GetLastStatus(), OutOfMemory);
    EXPECT_EQ(huge.GetWidth(), 0u);
    Graphics g(&huge);
    EXPECT_NE(g.GetLastStatus(), Ok);
    Bitmap small(8, 8);
    ASSERT_EQ(small.GetLastStatus(), Ok);
    {
        Graphics onBitmap(&small);
        SolidBrush blue(Color(0, 0, 255));
        onBitmap.FillRectangle(&blue, RectF(0, 0, 4, 8));
    }
    Color c;
    ASSERT_EQ(small.GetPixel(1, 1, &c), Ok);
    EXPECT_EQ(c.GetValue(), 0xFF0000FFu);
    ASSERT_EQ(small.GetPixel(6, 1, &c), Ok);
    // The right half was not painted, so this also proves that a new bitmap starts out
    // transparent.
    EXPECT_EQ(c.GetA(), 0);
}

TEST_F(GdiGraphics, RecordingContextRecordsTheFloatCalls) {
    auto dc = CDC::CreateRecording();
    {
        Graphics g(dc.get());
        g.SetSmoothingMode(SmoothingModeHighQuality);
        Pen pen(Color(255, 0, 0), 2);
        g.DrawLine(&pen, 0.5f, 1, 10, 1);
        SolidBrush brush(Color(0, 255, 0));
        g.FillEllipse(&brush, RectF(0, 0, 4, 4));
    }
    // The comparison covers the order of the calls and their exact text: colours as alpha, red,
    // green and blue in hex, with FF supplied for the missing alpha, and whole floats without a
    // decimal point.
    const std::vector<std::string> expected = {
        "G.SetSmoothingMode(2)",
        "G.DrawLine(Pen(#FFFF0000,2,0),0.5,1,10,1)",
        "G.FillEllipse(Brush(#FF00FF00),0,0,4,4)",
    };
    EXPECT_EQ(dc->Recorded(), expected);
}

TEST_F(GdiGraphics, TextOutlinesGiveTheBoundsOfAText) {
    // Sizing a caption by its outline: bounds grow with the em and with the text.
    FontFamily family("Arial");
    // The family reports the name of the font that stands in for the requested one, so the widths
    // below are those of Liberation Sans.
    EXPECT_EQ(family.GetFamilyName(), "Liberation Sans");
    auto bounds = [&](const std::string& text, float em) {
        GraphicsPath path;
        EXPECT_EQ(path.AddString(text, &family, FontStyleRegular, em, PointF(0, 0), nullptr), Ok);
        RectF b;
        path.GetBounds(&b);
        return b;
    };
    RectF small = bounds("Hg", 12), big = bounds("Hg", 24), longer = bounds("HgHg", 12);
    EXPECT_GT(small.Width, 8);
    // Outlines scale with the em and are not fitted to whole pixels, so twice the em gives twice
    // the bounds within a small tolerance.
    EXPECT_NEAR(big.Width, 2 * small.Width, 0.2);
    EXPECT_NEAR(big.Height, 2 * small.Height, 0.2);
    // The repeated text spans one advance plus one ink width, so the ratio is near 2 but not
    // exactly 2.
    EXPECT_GT(longer.Width, 1.9 * small.Width);
    EXPECT_GE(small.Y, 0); // the text hangs below its origin
    EXPECT_LT(small.Y, 12);
    // Empty text still succeeds and gives bounds of zero width, whereas a null family is refused
    // below.
    EXPECT_EQ(bounds("", 12).Width, 0);
    GraphicsPath none;
    EXPECT_EQ(none.AddString("x", nullptr, 0, 12, PointF(), nullptr), InvalidParameter);
}

TEST_F(GdiGraphics, ColorMatrixGreysAnImagePart) {
    QImage pic(4, 2, QImage::Format_ARGB32);
    pic.fill(QColor(255, 0, 0));
    // The right two columns turn blue, which leaves a red and a blue half of 2 × 2 pixels each.
    pic.setPixel(2, 0, qRgb(0, 0, 255));
    pic.setPixel(3, 0, qRgb(0, 0, 255));
    pic.setPixel(2, 1, qRgb(0, 0, 255));
    pic.setPixel(3, 1, qRgb(0, 0, 255));
    Bitmap image(pic);
    // Rows stand for the source channels and columns for the results. Red 255 thus adds 0.3 × 255
    // to each of red, green and blue, and the fourth row keeps alpha as it is.
    const ColorMatrix grey = {{{0.3f, 0.3f, 0.3f, 0, 0},
                               {0.49f, 0.49f, 0.49f, 0, 0},
                               {0.11f, 0.11f, 0.11f, 0, 0},
                               {0, 0, 0, 1, 0},
                               {0, 0, 0, 0, 1}}};
    ImageAttributes attributes;
    ASSERT_EQ(attributes.SetColorMatrix(&grey), Ok);
    // The refused call must leave the matrix set before in force, since the drawing below relies
    // on it.
    EXPECT_EQ(attributes.SetColorMatrix(nullptr), InvalidParameter);

    QImage img = WhiteSurface(40, 20);
    {
        CDC dc(&img);
        Graphics g(&dc);
        g.SetSmoothingMode(SmoothingModeHighSpeed);
        // The red half greyed into the left box, the blue half as it is into the right box.
        EXPECT_EQ(g.DrawImage(&image, RectF(0, 0, 20, 20), 0, 0, 2, 2, UnitPixel, &attributes), Ok);
        EXPECT_EQ(g.DrawImage(&image, Rect(20, 0, 20, 20), 2, 0, 2, 2, UnitPixel), Ok);
        EXPECT_EQ(g.DrawImage(&image, RectF(0, 0, 1, 1), 0, 0, 2, 2, UnitPoint), NotImplemented);
    }
    // The product is 76.5, which rounds away from zero to 77.
    const int r = int(std::lround(0.3 * 255));
    EXPECT_EQ(img.pixel(10, 10), qRgb(r, r, r));
    EXPECT_EQ(img.pixel(30, 10), qRgb(0, 0, 255));
}

TEST_F(GdiGraphics, FontFromARecordScalesOnceWithTheMapping) {
    LOGFONT lf;
    lf.lfHeight = -20;
    lf.lfWeight = FW_NORMAL;
    lf.SetFaceName("Arial");
    auto inkHeight = [&lf](int zoom) {
        QImage img = WhiteSurface(400, 200);
        CDC dc(&img);
        // The mode comes before the extents because fixed mapping modes do not take extents. One
        // logical unit then covers as many pixels as the zoom.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(100, 100);
        dc.SetViewportExt(100 * zoom, 100 * zoom);
        Font font(&dc, &lf);
        EXPECT_FLOAT_EQ(font.PixelSize(), 20.0f); // logical units, whatever the mapping
        Graphics g(&dc);
        SolidBrush black(Color(0, 0, 0));
        g.DrawString("HHHH", &font, PointF(5, 5), &black);
        return InkBounds(img).height();
    };
    const int one = inkHeight(1), two = inkHeight(2);
    // Guards the ratio below, which two empty drawings would satisfy as well.
    ASSERT_GT(one, 5);
    // The mapping must enlarge the text exactly once. If the font were scaled on creation and
    // again when drawn, zoom 2 would give four times the height.
    EXPECT_NEAR(two, 2 * one, 2);
}

// Straight lines take the painter's line route; their pixels stay those of the same figure stroked as a path.
TEST_F(GdiGraphics, StraightLinesDrawTheSamePixelsAsTheirPath) {
    struct Case {
        float width;
        DashStyle dash;
        SmoothingMode smoothing;
        LineCap cap;
    };
    const Case cases[] = {
        {1, DashStyleSolid, SmoothingModeHighQuality, LineCapFlat},
        {2, DashStyleSolid, SmoothingModeHighQuality, LineCapFlat},
        {3, DashStyleSolid, SmoothingModeAntiAlias, LineCapSquare},
        {1.5f, DashStyleSolid, SmoothingModeHighQuality, LineCapRound},
        {2, DashStyleDash, SmoothingModeHighQuality, LineCapFlat},
        {1, DashStyleDot, SmoothingModeHighSpeed, LineCapFlat},
        {2, DashStyleSolid, SmoothingModeHighSpeed, LineCapFlat},
        {2, DashStyleSolid, SmoothingModeHighQuality, LineCapArrowAnchor},
        {0, DashStyleSolid, SmoothingModeHighQuality, LineCapFlat},
    };
    // The lines cover whole and half-pixel starts, a right-to-left direction, a nearly vertical
    // slope, ends outside the 160 × 100 surface on both sides, and a line only about 2 units long.
    const PointF lines[][2] = {{{10, 10}, {150, 10}},   {{10.5f, 20}, {150, 90}}, {{150, 30}, {20, 95}},
                               {{40, 5}, {40.5f, 95}}, {{-30, 50}, {300, 60}}, {{5, 5}, {6, 7}}};
    // Three connected segments, so that the joins at the two inner corners are compared as well.
    const PointF route[] = {{20, 20}, {80, 20}, {80, 80}, {140, 40}};
    for (const Case& c : cases) {
        QImage viaLines = WhiteSurface(160, 100), viaPath = WhiteSurface(160, 100);
        Pen pen(Color(255, 0, 90, 200), c.width);
        pen.SetDashStyle(c.dash);
        pen.SetEndCap(c.cap);
        // The arrow sits at the end only, so a route that swapped the two ends would show up in
        // the pixels.
        pen.SetStartCap(c.cap == LineCapArrowAnchor ? LineCapFlat : c.cap);
        {
            CDC dc(&viaLines);
            Graphics g(&dc);
            g.SetSmoothingMode(c.smoothing);
            for (const auto& l : lines)
                ASSERT_EQ(g.DrawLine(&pen, l[0], l[1]), Ok);
            ASSERT_EQ(g.DrawLines(&pen, route, 4), Ok);
        }
        {
            CDC dc(&viaPath);
            Graphics g(&dc);
            g.SetSmoothingMode(c.smoothing);
            for (const auto& l : lines) {
                // Each line gets a path of its own, matching one DrawLine call. A single path
                // would cover the crossings once instead of blending the strokes over each other,
                // and antialiased edges there would differ.
                GraphicsPath path;
                path.AddLine(l[0], l[1]);
                ASSERT_EQ(g.DrawPath(&pen, &path), Ok);
            }
            GraphicsPath path;
            path.AddLines(route, 4);
            ASSERT_EQ(g.DrawPath(&pen, &path), Ok);
        }
        int worst = 0, differing = 0;
        for (int y = 0; y < viaLines.height(); ++y)
            for (int x = 0; x < viaLines.width(); ++x) {
                const QRgb a = viaLines.pixel(x, y), b = viaPath.pixel(x, y);
                // Takes the largest difference among the three colour channels. The worst one
                // decides the test, and the number of differing pixels only helps to read a
                // failure.
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
                worst = std::max(worst, d);
                differing += d > 0;
            }
        // No tolerance is allowed, so any change to the line route or to the path route must keep
        // the antialiasing, dash phase, caps and joins of both identical.
        EXPECT_EQ(worst, 0) << "width " << c.width << " dash " << int(c.dash) << " smoothing "
                            << int(c.smoothing) << " cap " << int(c.cap) << ": " << differing << " pixels";
    }
}
