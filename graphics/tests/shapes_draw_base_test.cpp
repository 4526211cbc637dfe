/*
 * Checks the basic drawn shape, CDrawBase: its defaults, rotating, resizing, hit testing, pens,
 * filling and both storage formats. The type number given to the constructor decides much of the
 * behaviour, so most tests build a shape of a chosen type through Shape and then compare types.
 * Drawing is checked on a recording CDC where the order of calls matters, and on a QImage where
 * the resulting pixels do. The storage tests write a shape with BlockOf or XmlOf, alter the text,
 * and read it into a fresh object.
 */
#include "graphics/drawing/draw_base.h"
#include "graphics/drawtool/global_color.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/tests/shapes_test_support.h"
#include "platform/ui/gdi/dc.h"

#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

namespace {

// Fonts, pictures and cursors need the offscreen application.
using ShapesDrawBaseTest = vexa::ui::testing::AppTest;

using shapes_test::BlockOf;
using shapes_test::LoadBlock;
using shapes_test::LoadXmlDoc;
using shapes_test::XmlOf;
using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using Lines = std::vector<std::string>;

CDrawBase Shape(int16_t type, std::vector<CDPoint> points) {
    // The count goes over as a short, so a list must stay below 32768 points.
    CDrawBase shape(type);
    shape.SetPointArray(points.data(), short(points.size()));
    return shape;
}

std::vector<std::string> Matching(const Lines& lines, const std::string& prefix) {
    // Searching backwards from position 0 can only match at the very start, so rfind serves as a
    // prefix test here and below.
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0)
            out.push_back(l);
    return out;
}

TEST_F(ShapesDrawBaseTest, NewShapesAndTheirBoundingRectangle) {
    CDrawBase filled(4), line(1);
    EXPECT_TRUE(filled.IsFill());
    EXPECT_FALSE(line.IsFill());
    EXPECT_EQ(filled.GetLineThick(), 1);
    EXPECT_EQ(filled.GetLineStyle(), 0);
    EXPECT_EQ(filled.GetLineColor(), 0xFFFFFFu);
    EXPECT_EQ(filled.GetBaseType(), 1);
    EXPECT_EQ(filled.GetType(), 4);

    // A vertical line still gets a rectangle two wide.
    CDrawBase vertical = Shape(1, {{10, 10}, {10, 50}});
    EXPECT_EQ(vertical.GetOriginalRect().Width(), 2);
}

TEST_F(ShapesDrawBaseTest, RotatingAndResizing) {
    CDrawBase rect = Shape(3, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // Type 3 stores the angle and leaves its points alone, while type 8 below turns the points
    // themselves and keeps its angle at 0.
    rect.OnRotate(0.5f);
    EXPECT_FLOAT_EQ(rect.GetRadian(), 0.5f);
    EXPECT_EQ(rect.GetPoint(1), CPoint(10, 0));

    CDrawBase polygon = Shape(8, {{0, 0}, {100, 0}, {100, 100}});
    polygon.OnRotate(0.5f);
    EXPECT_FLOAT_EQ(polygon.GetRadian(), 0.0f);
    EXPECT_NE(polygon.GetPoint(0), CPoint(0, 0));

    // A line of no width keeps its x offsets unscaled.
    CDrawBase line = Shape(1, {{10, 0}, {10, 100}});
    // The normal rectangle is what resizing scales from. Its width of 0 gives no x factor, so x is
    // 30 + (10 - 10) = 30, while y doubles from 100 to 200.
    line.SetNormalRect(CRect(10, 0, 10, 100));
    line.OnAdjustRect(CRect(30, 0, 50, 200), 1.0);
    EXPECT_EQ(line.GetPoint(0), CPoint(30, 0));
    EXPECT_EQ(line.GetPoint(1), CPoint(30, 200));
}

TEST_F(ShapesDrawBaseTest, HitVerticesAndOutlines) {
    CDrawBase rect = Shape(3, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    rect.SetHitVertex(2);
    // Type 3 has no vertices to grab: even a point right on a corner gives -1, and the vertex set
    // before stays as it was.
    EXPECT_EQ(rect.OnHitVertex(CPoint(0, 0)), -1);
    EXPECT_EQ(rect.GetHitVertex(), 2);

    CDrawBase polyline = Shape(2, {{20, 20}, {60, 20}});
    // The last vertex is at x 60. Three units to the left still hit and three to the right do not,
    // so the hit area includes its near edge but not its far one.
    EXPECT_EQ(polyline.OnHitVertex(CPoint(57, 20)), 1);
    EXPECT_EQ(polyline.OnHitVertex(CPoint(63, 20)), -1);
    EXPECT_EQ(polyline.GetHitVertex(), -1);

    // Two points: only the one segment is near, and nothing past the last point is read.
    const CRect r = polyline.GetOriginalRect();
    EXPECT_TRUE(polyline.IsPointIn(r, 0.0f, CPoint(40, 23)));
    EXPECT_FALSE(polyline.IsPointIn(r, 0.0f, CPoint(40, 40)));
    // The first point is far from the line, so the hit has to come from the second one, 3 units
    // below it.
    EXPECT_TRUE(polyline.IsPointIn(r, 0.0f, CPoint(-1, -1), CPoint(40, 23)));

    // Filled shapes of fewer than three points fall back to the outline.
    CDrawBase filledLine = Shape(1, {{0, 0}, {50, 0}});
    filledLine.SetFill(1);
    EXPECT_TRUE(filledLine.IsPointIn(filledLine.GetOriginalRect(), 0.0f, CPoint(25, 2)));
    EXPECT_FALSE(filledLine.IsPointIn(filledLine.GetOriginalRect(), 0.0f, CPoint(25, 30)));

    // An unfilled filled-polygon type tests its own outline.
    CDrawBase polygon = Shape(9, {{0, 0}, {100, 0}, {0, 100}});
    polygon.SetFill(0);
    // The slanted side runs where x + y = 100, and (50,51) is under one unit off it. The point
    // (20,20) is 20 units from the nearest side, so it counts only once the shape is filled.
    EXPECT_TRUE(polygon.IsPointIn(polygon.GetOriginalRect(), 0.0f, CPoint(50, 51)));
    EXPECT_FALSE(polygon.IsPointIn(polygon.GetOriginalRect(), 0.0f, CPoint(20, 20)));
    polygon.SetFill(1);
    EXPECT_TRUE(polygon.IsPointIn(polygon.GetOriginalRect(), 0.0f, CPoint(20, 20)));
}

TEST_F(ShapesDrawBaseTest, DashedRectangleKeepsItsRhythmRoundTheCorners) {
    CDrawBase rect = Shape(3, {{0, 0}, {9, 0}, {9, 9}, {0, 9}});
    rect.SetLineStyle(1); // dash 2, gap 2 at width 1
    rect.SetLineColor(vexa::ui::RGB(1, 2, 3));
    auto dc = CDC::CreateRecording();
    rect.OnDraw(dc.get(), rect.GetOriginalRect(), 0.0f, 1);
    Lines strokes;
    for (const std::string& l : dc->Recorded())
        if (l.rfind("MoveTo", 0) == 0 || l.rfind("LineTo", 0) == 0)
            strokes.push_back(l);
    // The dash running at the first corner goes on round it instead of starting again.
    ASSERT_GE(strokes.size(), 8u);
    // With dash 2 and gap 2 the third dash starts at x 8 and has 1 unit left at the corner (9,0).
    // That unit goes down to (9,1), with no MoveTo between, and the gap then ends at (9,3).
    EXPECT_EQ(Lines(strokes.begin(), strokes.begin() + 8),
              (Lines{"MoveTo(0,0)", "LineTo(2,0)", "MoveTo(4,0)", "LineTo(6,0)", "MoveTo(8,0)", "LineTo(9,0)",
                     "LineTo(9,1)", "MoveTo(9,3)"}));
    // The recorded colour reads blue, green, red, since RGB keeps red in the lowest byte: RGB(1,
    // 2, 3) shows as #030201.
    EXPECT_EQ(Matching(dc->Recorded(), "SelectObject(Pen(")[0], "SelectObject(Pen(74240,1,#030201))");
}

TEST_F(ShapesDrawBaseTest, BlinkAndPrintPens) {
    // The blink colour is shared by all shapes through GlobalColor, not held by the one under
    // test.
    GlobalColor().blinkColor = vexa::ui::RGB(0, 50, 220);
    CDrawBase rect = Shape(3, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    rect.SetLineThick(3);
    rect.SetLineColor(vexa::ui::RGB(9, 9, 9));
    rect.SetPrintZoom(2.0f);
    auto dc = CDC::CreateRecording();
    rect.OnDraw(dc.get(), rect.GetOriginalRect(), 0.0f, 3);
    // Mode 3 swaps the shape's own colour for the blink colour and draws with a pen of 4, one more
    // than the line's 3.
    EXPECT_EQ(Matching(dc->Recorded(), "SelectObject(Pen(")[0], "SelectObject(Pen(74240,4,#DC3200))");
    dc->ClearRecord();
    rect.OnDraw(dc.get(), rect.GetOriginalRect(), 0.0f, 4);
    // Mode 4 keeps the shape's colour and applies the print zoom: 3 * 2.0 = 6.
    EXPECT_EQ(Matching(dc->Recorded(), "SelectObject(Pen(")[0], "SelectObject(Pen(74240,6,#090909))");
    // The colour outlives this test, so it is set to 0 for those that run later in the same
    // process.
    GlobalColor().blinkColor = 0;
}

TEST_F(ShapesDrawBaseTest, FilledEllipseFillsInsideItsOutline) {
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc(&image);
    CDrawBase ellipse = Shape(6, {{0, 0}, {60, 0}, {60, 40}, {0, 40}});
    ellipse.SetFillColor(vexa::ui::RGB(0, 0, 255));
    ellipse.SetLineColor(vexa::ui::RGB(255, 0, 0));
    ellipse.OnDraw(&dc, CRect(0, 0, 60, 40), 0.0f, 1);
    EXPECT_EQ(image.pixelColor(30, 20), QColor(0, 0, 255));
    // The pixel (2,2) is inside the bounding rectangle but outside the ellipse, so it shows that
    // the fill stops at the curve.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
}

TEST_F(ShapesDrawBaseTest, LineTextRecord) {
    CDrawBase shape = Shape(8, {{1.5, 2}, {10, 20}, {30.25, 4}});
    shape.SetLineColor(vexa::ui::RGB(255, 0, 0));
    shape.SetFillColor(0x00ABCDEF);
    const std::string block = BlockOf(shape);
    // Colours are stored as decimal numbers: red is 255 and 0x00ABCDEF is 11259375. Coordinates
    // keep their fractions, though GetPoint below gives 30 for the stored 30.25.
    EXPECT_NE(block.find("[END]\n0 1 0 255 11259375\n3\n1.5 2 10 20 30.25 4 \n[END]\n"), std::string::npos) << block;

    CDrawBase back(8);
    ASSERT_TRUE(LoadBlock(back, block));
    EXPECT_EQ(back.GetPointNumber(), 3);
    EXPECT_EQ(back.GetFillColor(), 0x00ABCDEFu);
    EXPECT_EQ(back.GetPoint(2), CPoint(30, 4));

    // Count 3 with five numbers fails; a count of 0 clears the points; a missing points line keeps them.
    const std::string root = block.substr(0, block.find("[END]") + 6);
    CDrawBase bad(8);
    EXPECT_FALSE(LoadBlock(bad, root + "0 1 0 0 0\n3\n1 2 3 4 5\n[END]\n"));
    CDrawBase cleared = Shape(8, {{1, 1}, {5, 5}, {9, 1}});
    EXPECT_TRUE(LoadBlock(cleared, root + "0 1 0 0 0\n0\n[END]\n"));
    EXPECT_EQ(cleared.GetPointNumber(), 0);
    CDrawBase kept = Shape(8, {{1, 1}, {5, 5}, {9, 1}});
    EXPECT_TRUE(LoadBlock(kept, root + "0 1 0 0 0\n4\n[END]\n"));
    // The stored count of 4 is dropped along with the missing points, so the number still matches
    // the three points held.
    EXPECT_EQ(kept.GetPointNumber(), 3);
}

// A damaged page's points are held within the page coordinates' limit, so that the hit test made from them
// does not overflow.
TEST_F(ShapesDrawBaseTest, LineTextPointsReadFarOutAreHeldWithinThePageLimit) {
    constexpr double kLimit = kPageCoordinateLimit;
    CDrawBase shape = Shape(8, {{1, 1}, {5, 5}, {9, 1}});
    const std::string root = BlockOf(shape);
    CDrawBase far(8);
    ASSERT_TRUE(LoadBlock(far, root.substr(0, root.find("[END]") + 6) +
                                   "0 1 0 0 0\n3\n1e300 -1e300 -2147483648 2147483647 0 0\n[END]\n"));
    const CRect r = far.GetOriginalRect();
    // The 2 allows for the rectangle being drawn slightly wider than the points, as it is for a
    // vertical line.
    EXPECT_GE(r.left, -kLimit - 2);
    EXPECT_LE(r.right, kLimit + 2);
    EXPECT_GE(r.top, -kLimit - 2);
    EXPECT_LE(r.bottom, kLimit + 2);
    // Points held at plus and minus the same limit lie with (0,0) on the line y = -x, about 7
    // units from (5,5).
    EXPECT_FALSE(far.IsPointIn(r, 0.0f, CPoint(5, 5)));
}

TEST_F(ShapesDrawBaseTest, XmlRecord) {
    CDrawBase shape = Shape(2, {{1, 2}, {3, 4}});
    shape.SetLineThick(2);
    const std::string doc = XmlOf(shape);
    EXPECT_NE(doc.find("<Pointsx>3.00000000000000000000</Pointsx>"), std::string::npos) << doc;
    CDrawBase back(2);
    ASSERT_TRUE(LoadXmlDoc(back, doc));
    EXPECT_EQ(back.GetLineThick(), 2);
    EXPECT_EQ(back.GetPoint(1), CPoint(3, 4));

    // "Fill" 2 reads unfilled; a missing required element fails.
    std::string two = doc;
    two.replace(two.find("<Fill>0</Fill>"), 14, "<Fill>2</Fill>");
    // Type 4 starts out filled, so an unfilled result can only come from the value read.
    CDrawBase filled(4);
    ASSERT_TRUE(LoadXmlDoc(filled, two));
    EXPECT_FALSE(filled.IsFill());
    std::string missing = doc;
    // The 9 is the length of the closing tag, so the whole element goes and not just its value.
    missing.erase(missing.find("<CrFill>"), missing.find("</CrFill>") + 9 - missing.find("<CrFill>"));
    CDrawBase none(2);
    EXPECT_FALSE(LoadXmlDoc(none, missing));
}

} // namespace
