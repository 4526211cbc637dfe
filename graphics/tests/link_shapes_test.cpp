// The zig-zag link and the curve: geometry, handles, hit tests, drawing and records.

#include "graphics/geometry/int_convert.h"
#include "graphics/link/link_flash.h"
#include "graphics/shape/comp_curve.h"
#include "graphics/tests/link_test_support.h"
#include "graphics/tests/shapes_test_support.h"
#include "platform/ui/gdi/dc.h"

#include <gtest/gtest.h>

#include <cmath>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

using link_test::kHead;
using link_test::kLinkBlock;
using link_test::Lines;
using link_test::Matching;

using shapes_test::BlockOf;
using shapes_test::LoadBlock;
using shapes_test::LoadXmlDoc;
using shapes_test::XmlOf;

// A link is worked out from its head, its tail and a height across the line between them. The
// normal rectangle is the bolt laid flat: as long as that line, as high as the height and centred
// on its midpoint, with the angle kept apart as the radian.
TEST(LinkFlash, BoundsFollowHeadAndTail) {
    CLinkFlash bolt;
    EXPECT_EQ(bolt.GetType(), 60);
    EXPECT_EQ(bolt.GetBaseType(), 9);
    EXPECT_EQ(bolt.GetHeight(), 18.0);
    EXPECT_EQ(bolt.GetFillColor(), vexa::ui::RGB(200, 200, 200));
    EXPECT_EQ(bolt.GetTipName(), "link flash");
    EXPECT_FALSE(bolt.IsAllowAdjustRect());
    bolt.SetTwoPoint({0, 0}, {60, 0});
    // Placing the ends also replaces the height: the initial 18 becomes 10 for a span of 60, which
    // gives 5 on either side of the axis.
    EXPECT_EQ(bolt.GetHeight(), 10.0);
    EXPECT_EQ(bolt.GetRadian(), 0.0f);
    EXPECT_EQ(bolt.GetNormalRect(1.0), CRect(0, -5, 60, 5));

    bolt.SetTwoPoint({0, 0}, {0, 60});
    // With y growing downwards, a tail straight below the head gives minus a quarter turn. The
    // rectangle stays 60 wide and 10 high, now centred on (0, 30).
    EXPECT_FLOAT_EQ(bolt.GetRadian(), -3.14159265f / 2);
    const CRect r = bolt.GetNormalRect(1.0);
    EXPECT_EQ(r.Width(), 60);
    EXPECT_EQ(r.Height(), 10);
    EXPECT_EQ((r.left + r.right) / 2, 0);
    EXPECT_EQ((r.top + r.bottom) / 2, 30);
    // Its painted area is the turned box.
    const CRect real = bolt.GetRealRect(1.0);
    EXPECT_LE(real.top, -3);
    EXPECT_GE(real.bottom, 63);
    // The hit test works on the turned bolt. The flat rectangle spans y 25 to 35 and would miss
    // (2, 50), while 12 across the axis is beyond the half height of 5.
    EXPECT_TRUE(bolt.IsPointIn(CPoint(2, 50), 1.0));
    EXPECT_FALSE(bolt.IsPointIn(CPoint(12, 50), 1.0));
}

TEST(LinkFlash, OutlineAndDrawing) {
    CLinkFlash bolt;
    bolt.SetTwoPoint({0, 0}, {60, 0});
    bolt.SetLineColor(vexa::ui::RGB(1, 2, 3));
    auto dc = CDC::CreateRecording();
    bolt.OnDraw(dc.get(), 1.0, 1);
    // Points i and i + 3 mirror each other through the midpoint (30, 0), so head and tail are
    // points 0 and 3: (35, -5) pairs with (25, 5), and (31.25, 2.5) with (28.75, -2.5).
    const CDPoint expected[6] = {{0, 0}, {35, -5}, {31.25, 2.5}, {60, 0}, {25, 5}, {28.75, -2.5}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(bolt.GetOutline()[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(bolt.GetOutline()[i].y, expected[i].y, 1e-9) << i;
    }
    // The drawn integers fit adding a half and cutting towards zero, which is uneven for
    // negatives: 2.5 becomes 3, -2.5 becomes -2 and -5 becomes -4.
    EXPECT_EQ(Matching(dc->Recorded(), "Polygon("), Lines{"Polygon(0,0 35,-4 31,3 60,0 25,5 29,-2)"});
    // The recorded GDI colour is the raw value with blue in the high byte, so RGB(1, 2, 3) reads
    // 030201.
    EXPECT_EQ(Matching(dc->Recorded(), "SelectObject(Pen(")[0], "SelectObject(Pen(0,1,#030201))");

    dc->ClearRecord();
    EXPECT_TRUE(bolt.DrawForSel(dc.get(), 1.0, true));
    // Each handle is a 6 by 6 square around its spot, in the order head, tail, upper side, lower
    // side. The upper one is centred on y -4, not -5, by the same rounding as the polygon.
    EXPECT_EQ(Matching(dc->Recorded(), "Rectangle("),
              (Lines{"Rectangle(-3,-3,3,3)", "Rectangle(57,-3,63,3)", "Rectangle(27,-7,33,-1)",
                     "Rectangle(27,2,33,8)"}));
    const Lines pens = Matching(dc->Recorded(), "SelectObject(Pen(");
    EXPECT_NE(pens[0].find("#00A000"), std::string::npos);
    // In the same blue-first notation FF0000 is blue.
    EXPECT_NE(pens[1].find("#FF0000"), std::string::npos);
}

TEST(LinkFlash, HandlesAndHeight) {
    CLinkFlash bolt;
    bolt.SetTwoPoint({0, 0}, {60, 0});
    int code = 0;
    // A result of 2 means a handle was hit, and the vertex number matches the outline point on
    // that side: 4 below the axis, 1 above it. The code depends on the bolt's angle.
    EXPECT_EQ(bolt.GetHitInfo({30, 5}, 1.0, code), 2);
    EXPECT_EQ(bolt.GetHitVertex(), 4);
    EXPECT_EQ(code, 6);
    bolt.OnAdjustVertex({30, 12}, 1.0);
    // Dragging a side handle sets the height to twice the distance from the axis: 12 below it
    // gives 24. The upper handle moves as well, to y -12, which is why (31, -11) hits next.
    EXPECT_DOUBLE_EQ(bolt.GetHeight(), 24.0);
    EXPECT_EQ(bolt.GetHitInfo({31, -11}, 1.0, code), 2);
    EXPECT_EQ(bolt.GetHitVertex(), 1);
    EXPECT_EQ(bolt.GetHitInfo({2, 2}, 1.0, code), 2);
    EXPECT_EQ(bolt.GetHitVertex(), 0);
    EXPECT_EQ(code, -3);
    // The middle of the bolt holds no handle, and a miss also clears the vertex left by the
    // previous hit.
    EXPECT_EQ(bolt.GetHitInfo({30, 0}, 1.0, code), 0);
    EXPECT_EQ(bolt.GetHitVertex(), -1);

    // Ends: the tail follows a glue-point move; the head a drag at zoom 2.
    bolt.SetGluePoint(1, {160, 0}, 2.0);
    // Glue points and drag positions come in zoomed units and are divided by the zoom, so 160 at
    // zoom 2 is stored as 80. GetGluePoints multiplies back.
    EXPECT_EQ(bolt.GetTail(), CDPoint(80, 0));
    bolt.SetHitVertex(0);
    bolt.OnAdjustVertex({10, 0}, 2.0);
    EXPECT_EQ(bolt.GetHead(), CDPoint(5, 0));
    CPoint ends[2];
    ASSERT_TRUE(bolt.GetGluePoints(ends, 2.0));
    EXPECT_EQ(ends[1], CPoint(160, 0));

    // A vertical bolt, and one whose ends meet, keep a finite height.
    CLinkFlash vertical;
    vertical.SetTwoPoint({0, 0}, {0, 60});
    EXPECT_EQ(vertical.GetHitInfo({5, 30}, 1.0, code), 2);
    EXPECT_EQ(code, 5);
    vertical.OnAdjustVertex({12, 30}, 1.0);
    EXPECT_DOUBLE_EQ(vertical.GetHeight(), 24.0);
    CLinkFlash point;
    point.SetTwoPoint({5, 5}, {5, 5});
    // With both ends at one spot the axis has no direction to measure from, so the side drag must
    // leave the height at 0 and keep "nan" out of the record.
    point.SetHitVertex(1);
    point.OnAdjustVertex({40, 40}, 1.0);
    EXPECT_EQ(point.GetHeight(), 0.0);
    EXPECT_EQ(BlockOf(point).find("nan"), std::string::npos);
}

TEST(LinkFlash, HandleCodesByAngle) {
    // The radian is sorted into sectors an eighth of a turn wide, centred on multiples of that
    // angle. The first border is at about 0.3927, hence 0.3926 and 0.4 differ, and 4.71239 wraps
    // round to the code of -1.5708.
    const struct {
        float radian;
        int code;
    } cases[] = {{0.0f, 6},     {0.3926f, 6}, {0.4f, 0},  {1.5708f, 7}, {-1.5708f, 5}, {2.0f, 3},
                 {3.14159f, 4}, {-3.0f, 4},   {-2.0f, 0}, {-0.5f, 1},   {4.71239f, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(CLinkFlash::HandleCodeOfRadian(c.radian), c.code) << c.radian;
}

TEST(LinkFlash, MovesAndResizes) {
    CLinkFlash bolt;
    bolt.SetTwoPoint({0, 0}, {60, 0});
    bolt.OnOffset(10, 6, 2.0);
    EXPECT_EQ(bolt.GetHead(), CDPoint(5, 3));
    EXPECT_EQ(bolt.GetNormalRect(1.0), CRect(5, -2, 65, 8));
    bolt.OnAdjustRect(CRect(0, 0, 100, 20), 1.0);
    // Fitting to a rectangle lays the bolt flat: the ends go to the middles of the left and right
    // sides, here y 10, and the height becomes the rectangle's own.
    EXPECT_EQ(bolt.GetHead(), CDPoint(0, 10));
    EXPECT_EQ(bolt.GetTail(), CDPoint(100, 10));
    EXPECT_EQ(bolt.GetHeight(), 20.0);
    bolt.SetNormalRect(CRect(10, 20, 50, 30));
    EXPECT_EQ(bolt.GetHead(), CDPoint(10, 25));
    EXPECT_EQ(bolt.GetHeight(), 10.0);
}

TEST(LinkFlash, Records) {
    CLinkFlash bolt;
    bolt.SetTwoPoint({3, 4}, {90, 40});
    bolt.SetFillColor(0xFF112233);
    const std::string block = BlockOf(bolt);
    CLinkFlash back;
    ASSERT_TRUE(LoadBlock(back, block));
    EXPECT_EQ(back.GetHead(), CDPoint(3, 4));
    EXPECT_EQ(back.GetTail(), CDPoint(90, 40));
    EXPECT_EQ(back.GetHeight(), bolt.GetHeight());
    EXPECT_EQ(back.GetFillColor(), 0xFF112233u);
    EXPECT_EQ(back.GetNormalRect(1.0), bolt.GetNormalRect(1.0));
    EXPECT_EQ(BlockOf(back), block);

    CLinkFlash three;
    // Coordinates that have begun must be complete, so three of the four numbers fail the load. A
    // record that ends right after colour and height is accepted, with both ends at the origin and
    // the height as read.
    EXPECT_FALSE(LoadBlock(three, kHead + kLinkBlock + "0 12\n1 2 3\n[END]\n"));
    CLinkFlash early;
    ASSERT_TRUE(LoadBlock(early, kHead + kLinkBlock + "255 12\n[END]\n"));
    EXPECT_EQ(early.GetHead(), CDPoint(0, 0));
    EXPECT_EQ(early.GetTail(), CDPoint(0, 0));
    EXPECT_EQ(early.GetHeight(), 12.0);
    EXPECT_EQ(early.GetFillColor(), 255u);

    const std::string doc = XmlOf(bolt);
    // XML holds the colour as a signed 32-bit number: 0xFF112233 is 4279312947, less 4294967296
    // gives -15654349.
    EXPECT_NE(doc.find("<CrFill>-15654349</CrFill>"), std::string::npos) << doc;
    CLinkFlash fromXml;
    ASSERT_TRUE(LoadXmlDoc(fromXml, doc));
    EXPECT_EQ(fromXml.GetTail(), CDPoint(90, 40));
    EXPECT_EQ(XmlOf(fromXml), doc);
    // The 8 is the length of the closing tag, so the whole element is cut out and the rest stays
    // well formed. The load then fails for the missing value alone.
    const std::string noTaily = doc.substr(0, doc.find("<Taily>")) + doc.substr(doc.find("</Taily>") + 8);
    CLinkFlash missing;
    EXPECT_FALSE(LoadXmlDoc(missing, noTaily));
}

// ---- curve

std::unique_ptr<CCompCurve> Curve(std::vector<CPoint> pts, bool closed = false, bool filled = false) {
    auto curve = std::make_unique<CCompCurve>();
    curve->SetClosed(closed);
    curve->SetFill(filled);
    // The points go in last, so the curve already has its closed and fill flags when they arrive.
    curve->SetPointArray(pts);
    return curve;
}

TEST(CompCurve, DefaultsAndBounds) {
    CCompCurve curve;
    EXPECT_EQ(curve.GetType(), 67);
    EXPECT_EQ(curve.GetLineColor(), 0u);
    EXPECT_EQ(curve.GetLineThick(), 2);
    EXPECT_EQ(curve.GetLineStyle(), 0);
    EXPECT_FALSE(curve.IsFill());
    EXPECT_FALSE(curve.IsClosed());
    EXPECT_EQ(curve.GetTension(), 1.0f);
    EXPECT_EQ(curve.GetFillColor(), vexa::ui::RGB(15, 190, 239));
    EXPECT_EQ(curve.GetTipName(), "curve");
    EXPECT_FALSE(curve.IsAllowAdjustRect());

    auto three = Curve({{10, 10}, {60, 80}, {120, 20}});
    const CRect r = three->GetNormalRect(1.0);
    EXPECT_LE(r.left, 5);
    EXPECT_LE(r.top, 5);
    EXPECT_GE(r.right, 125);
    EXPECT_GE(r.bottom, 85);
    // The curve overshoots its middle point a little, and the rectangle holds that too.
    EXPECT_LT(r.right, 140);
}

TEST(CompCurve, PenWidthAndFill) {
    auto curve = Curve({{10, 10}, {60, 80}, {120, 20}}, true, true);
    auto dc = CDC::CreateRecording();
    curve->OnDraw(dc.get(), 2.0, 1);
    const Lines draws = Matching(dc->Recorded(), "DrawPath(");
    ASSERT_EQ(draws.size(), 1u);
    // The pen thins with the zoom but is not widened by it: thickness 2 stays 2 at zoom 2 and
    // becomes 1 at zoom 0.5. Searching from position 0 for a result of 0 is a prefix test, leaving
    // the path data unchecked.
    EXPECT_EQ(draws[0].rfind("DrawPath(Pen(#FF000000,2,0),", 0), 0u) << draws[0];
    const Lines fills = Matching(dc->Recorded(), "FillPath(");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rfind("FillPath(Brush(#FF0FBEEF)", 0), 0u) << fills[0];
    dc->ClearRecord();
    curve->OnDraw(dc.get(), 0.5, 1);
    EXPECT_EQ(Matching(dc->Recorded(), "DrawPath(")[0].rfind("DrawPath(Pen(#FF000000,1,0),", 0), 0u);
    dc->ClearRecord();
    // With 2 as the last argument a single rectangle stands in for the path.
    curve->OnDraw(dc.get(), 1.0, 2);
    EXPECT_TRUE(Matching(dc->Recorded(), "DrawPath(").empty());
    EXPECT_EQ(Matching(dc->Recorded(), "Rectangle(").size(), 1u);
    auto empty = Curve({});
    dc->ClearRecord();
    empty->OnDraw(dc.get(), 1.0, 1);
    EXPECT_TRUE(Matching(dc->Recorded(), "DrawPath(").empty());
}

TEST(CompCurve, HitTests) {
    auto closed = Curve({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true, true);
    EXPECT_TRUE(closed->IsPointIn(CPoint(50, 50), 1.0));
    // Without a fill the inside no longer counts, and just the neighbourhood of the outline is
    // hit, such as 5 below the corner at (100, 100).
    closed->SetFill(false);
    EXPECT_FALSE(closed->IsPointIn(CPoint(50, 50), 1.0));
    EXPECT_TRUE(closed->IsPointIn(CPoint(100, 0), 1.0));
    EXPECT_TRUE(closed->IsPointIn(CPoint(100, 105), 1.0));
    EXPECT_FALSE(closed->IsPointIn(CPoint(300, 300), 1.0));
    EXPECT_FALSE(Curve({})->IsPointIn(CPoint(0, 0), 1.0));

    int code = 0;
    EXPECT_EQ(closed->GetHitInfo({103, 97}, 1.0, code), 2);
    EXPECT_EQ(closed->GetHitVertex(), 2);
    EXPECT_EQ(code, -3);
    // The drag moves the vertex remembered by the preceding GetHitInfo, so that call has to come
    // first. At zoom 2, 240 becomes 120, and the bounds must grow along.
    closed->OnAdjustVertex({240, 240}, 2.0);
    EXPECT_EQ(closed->GetPointArray()[2], CPoint(120, 120));
    EXPECT_GE(closed->GetNormalRect(1.0).right, 120);
    EXPECT_EQ(closed->GetHitInfo({50, 50}, 1.0, code), 0);
    EXPECT_EQ(closed->GetHitVertex(), -1);
    closed->OnOffset(6, 3, 2.0);
    // Points are whole numbers: an offset of 3 at zoom 2 is 1.5 and ends up as 1.
    EXPECT_EQ(closed->GetPointArray()[0], CPoint(3, 1));
}

// A damaged page's points are held within the page coordinates' limit, so that the hit test made from them
// does not overflow.
TEST(CompCurve, LineTextPointsReadFarOutAreHeldWithinThePageLimit) {
    constexpr int kLimit = kPageCoordinateLimit;
    CCompCurve read;
    ASSERT_TRUE(LoadBlock(
        read, kHead + "1 2 0 0 0 0 0\n2147483647 -2147483648 -2147483648 2147483647 0 0 \n[END]\n"));
    EXPECT_EQ(read.GetPointArray(), (std::vector<CPoint>{{kLimit, -kLimit}, {-kLimit, kLimit}, {0, 0}}));
    int code = 0;
    EXPECT_EQ(read.GetHitInfo(CPoint(5, 5), 1.0, code), 0);
}

// Any line thickness from a damaged page: the curve still draws, is hit, and reshapes by a point handle with
// its rectangle in range.
TEST(CompCurve, FarOutThicknessFromAPageStillReshapes) {
    for (const char* thick : {"2147483647", "-2147483648"}) {
        CCompCurve read;
        ASSERT_TRUE(LoadBlock(read, kHead + "1 " + thick + " 0 0 0 0 0\n10 10 60 80 120 20 \n[END]\n"))
            << thick;
        auto dc = CDC::CreateRecording();
        read.OnDraw(dc.get(), 1.0, 1);
        // The result is ignored because the call just has to cope with the extreme pen width.
        read.IsPointIn(CPoint(60, 80), 1.0);
        int code = 0;
        ASSERT_EQ(read.GetHitInfo(CPoint(61, 79), 1.0, code), 2) << thick;
        read.OnAdjustVertex(CPoint(70, 90), 1.0);
        EXPECT_EQ(read.GetPointArray()[1], CPoint(70, 90)) << thick;
        const CRect r = read.GetNormalRect(1.0);
        for (int side : {r.left, r.top, r.right, r.bottom})
            EXPECT_LE(std::abs(side), 4 * kPageCoordinateLimit) << thick;
    }
}

TEST(CompCurve, Records) {
    auto curve = Curve({{10, 10}, {60, 80}, {120, 20}}, true, true);
    curve->SetLineColor(0xFF000001);
    const std::string block = BlockOf(*curve);
    // Thickness is the second number and the two flags come last. Colours are unsigned decimals
    // here: 0xFF000001 is 4278190081.
    EXPECT_NE(block.find("1 2 0 4278190081 15711759 1 1\n10 10 60 80 120 20 \n[END]\n"), std::string::npos)
        << block;
    CCompCurve back;
    ASSERT_TRUE(LoadBlock(back, block));
    EXPECT_EQ(back.GetPointArray(), curve->GetPointArray());
    EXPECT_TRUE(back.IsFill());
    EXPECT_TRUE(back.IsClosed());
    EXPECT_EQ(BlockOf(back), block);

    const struct {
        const char* name;
        std::string own;
        size_t points;
    } cases[] = {{"no points", "1 2 0 0 0 0 0\n!\n[END]\n", 0},
                 {"lone x", "1 2 0 0 0 0 0\n1 2 3 4 5\n[END]\n", 2},
                 {"end after the style", "1 2 0 0 0 0 0\n[END]\n", 1}};
    for (const auto& c : cases) {
        // Starting with one point tells the cases apart: "!" empties the list, five numbers give
        // two pairs with the odd one dropped, and a record ending after the style leaves the
        // existing point in place.
        auto read = Curve({{7, 7}});
        ASSERT_TRUE(LoadBlock(*read, kHead + c.own)) << c.name;
        EXPECT_EQ(read->GetPointCount(), int(c.points)) << c.name;
    }
    auto empty = Curve({});
    EXPECT_NE(BlockOf(*empty).find("\n!\n[END]"), std::string::npos);

    const std::string doc = XmlOf(*curve);
    EXPECT_NE(doc.find("<clrLine>-16777215</clrLine>"), std::string::npos) << doc;
    CCompCurve fromXml;
    ASSERT_TRUE(LoadXmlDoc(fromXml, doc));
    EXPECT_EQ(fromXml.GetPointArray(), curve->GetPointArray());
    EXPECT_EQ(XmlOf(fromXml), doc);
    const std::string noPoints = doc.substr(0, doc.find("<Points>"));
    CCompCurve missing;
    // A missing points element fails the load, whereas an empty one is a valid curve without
    // points.
    EXPECT_FALSE(LoadXmlDoc(missing, noPoints + "</Component>"));
    const std::string emptyPoints = noPoints + "<Points/></Component>";
    CCompCurve none;
    ASSERT_TRUE(LoadXmlDoc(none, emptyPoints));
    EXPECT_EQ(none.GetPointCount(), 0);
}

} // namespace
