// Drawing of links and curves: what reaches the recording device context (shapes, colours, widths, caps,
// captions, handles) and a few pixels of the real drawing.

#include "graphics/drawtool/global_color.h"
#include "graphics/link/link_flash.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"
#include "graphics/shape/comp_curve.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"
#include "platform/ui/testing/ui_harness.h"

#include "graphics/tests/link_test_support.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::PointF;

namespace {

using link_test::kHead;
using link_test::kLinkBlock;
using link_test::Lines;
using link_test::Matching;

class LinkDrawTest : public ::testing::Test {
protected:
    // The check marks are bitmaps, which want the application.
    void SetUp() override { vexa::ui::testing::EnsureApplication(); }
    std::unique_ptr<CLinkLine> Link(int type, std::vector<CPoint> pts) {
        auto link = std::make_unique<CLinkLine>(type);
        link->SetPointArray(pts);
        link->SetNetMap(&m_map);
        return link;
    }
    Lines Draw(CCompLink& link, double zoom, short mode = 1) {
        auto dc = CDC::CreateRecording();
        link.OnDraw(dc.get(), zoom, mode);
        return dc->Recorded();
    }
    static std::vector<PointF> CapPoints(const vexa::ui::CustomLineCap* cap) {
        return cap && cap->FillPath() ? cap->FillPath()->Points() : std::vector<PointF>{};
    }

    CNetMap m_map;
};

bool Near(const std::vector<PointF>& got, const std::vector<PointF>& want) {
    if (got.size() < want.size())
        return false;
    for (size_t i = 0; i < want.size(); ++i)
        if (std::fabs(got[i].X - want[i].X) > 1e-4 || std::fabs(got[i].Y - want[i].Y) > 1e-4)
            return false;
    return true;
}

TEST_F(LinkDrawTest, ShapeByLinkType) {
    auto straight = Link(0, {{0, 0}, {100, 0}});
    EXPECT_EQ(Matching(Draw(*straight, 1.0), "DrawLine("), Lines{"DrawLine(Pen(#FF057DE1,1,0),0,0,100,0)"});
    auto route = Link(3, {{0, 0}, {0, 50}, {100, 50}, {100, 100}});
    route->SetLineStyle(1);
    EXPECT_EQ(Matching(Draw(*route, 2.0), "DrawLine(").size(), 3u);
    EXPECT_EQ(Matching(Draw(*route, 2.0), "DrawLine(")[0], "DrawLine(Pen(#FF057DE1,1,1),0,0,0,100)");
    auto bent = Link(4, {{0, 0}, {200, 0}});
    EXPECT_EQ(Matching(Draw(*bent, 1.0), "DrawCurve("),
              Lines{"DrawCurve(Pen(#FF057DE1,1,0),0,0 100,30 200,0,1)"});
    auto curved = Link(1, {{0, 0}, {200, 0}});
    const Lines curve = Draw(*curved, 1.0);
    EXPECT_EQ(Matching(curve, "DrawPath(").size(), 1u);
    // Drawn once without an adjust point, it places one 30 units off the middle.
    EXPECT_EQ(curved->GetCurveAdjustPoint(), CPoint(100, 30));
    auto shortCurve = Link(5, {{0, 0}, {30, 0}});
    Draw(*shortCurve, 1.0);
    EXPECT_EQ(shortCurve->GetCurveAdjustPoint(), CPoint(15, 5));
    // Nothing without a page, without points, or deleted.
    CLinkLine loose;
    std::vector<CPoint> two = {{0, 0}, {10, 0}};
    loose.SetPointArray(two);
    EXPECT_TRUE(Matching(Draw(loose, 1.0), "Draw").empty());
    straight->SetDeleted(1);
    EXPECT_TRUE(Matching(Draw(*straight, 1.0), "Draw").empty());
}

TEST_F(LinkDrawTest, ColoursAndWidths) {
    const struct {
        const char* name;
        bool monitoring;
        int status, state;
        bool selected;
        short mode;
        const char* pen;
    } cases[] = {
        {"monitored, status 1", true, 1, 1, false, 1, "Pen(#FF007300,2,0)"},
        {"monitored, no status", true, -1, 1, false, 1, "Pen(#FF000000,2,0)"},
        {"check fail", false, -1, 0x41, false, 1, "Pen(#FFC0C0C0,1,0)"},
        {"blink", false, -1, 1, false, 3, "Pen(#FF0032DC,3,0)"},
        {"selected route", false, -1, 1, true, 1, "Pen(#FF057DE1,2,0)"},
    };
    GlobalColor().blinkColor = vexa::ui::RGB(0, 50, 220);
    for (const auto& c : cases) {
        auto link = Link(0, {{0, 0}, {0, 50}, {100, 50}, {100, 100}});
        link->SetMonitoring(c.monitoring);
        link->SetStatus(c.status);
        link->SetState(c.state);
        link->SetSelected(c.selected);
        const Lines lines = Matching(Draw(*link, 1.0, c.mode), "DrawLine(");
        ASSERT_FALSE(lines.empty()) << c.name;
        EXPECT_EQ(lines[0].substr(9, lines[0].find(')') - 8), c.pen) << c.name;
    }
    GlobalColor().blinkColor = 0;
    auto blinkingTrunk = Link(0, {{0, 0}, {100, 0}});
    blinkingTrunk->SetTrunkPortLink(true);
    EXPECT_EQ(blinkingTrunk->GetRealLineColor(), 0x0000FFu);
    blinkingTrunk->SetState(0x41);
    EXPECT_EQ(blinkingTrunk->GetRealLineColor(), 0xC0C0C0u);
    blinkingTrunk->SetMonitoring(true);
    blinkingTrunk->SetStatus(2);
    EXPECT_EQ(blinkingTrunk->GetRealLineColor(), vexa::ui::RGB(255, 255, 0));
}

TEST_F(LinkDrawTest, DirectionHeads) {
    CLinkLine link;
    vexa::ui::Pen oneEnd(vexa::ui::Color(0, 0, 0));
    link.SetPenCap(oneEnd, 1.0, 1, true, 0);
    EXPECT_EQ(oneEnd.GetCustomStartCap(), nullptr);
    EXPECT_TRUE(Near(CapPoints(oneEnd.GetCustomEndCap()), {{0, -17}, {-5, -25}, {0, -25}}));
    vexa::ui::Pen bent(vexa::ui::Color(0, 0, 0));
    link.SetPenCap(bent, 1.0, 1, true, 4);
    EXPECT_TRUE(Near(CapPoints(bent.GetCustomEndCap()), {{0, -17}, {-5, -25}, {5, -25}}));
    vexa::ui::Pen both(vexa::ui::Color(0, 0, 0));
    link.SetCapEndOffset(2, 0);
    link.SetPenCap(both, 0.5, 2, true, 0);
    EXPECT_TRUE(Near(CapPoints(both.GetCustomStartCap()), {{0, -8.5f}, {-1.5f, -12.5f}, {1.5f, -12.5f}}));
    EXPECT_TRUE(Near(CapPoints(both.GetCustomEndCap()), {{0, -7.5f}, {-1.5f, -11.5f}, {1.5f, -11.5f}}));
    vexa::ui::Pen none(vexa::ui::Color(0, 0, 0));
    link.SetPenCap(none, 1.0, -1, true, 0);
    EXPECT_EQ(none.GetCustomEndCap(), nullptr);
}

TEST_F(LinkDrawTest, ArrowStyleHeads) {
    CLinkLine link;
    vexa::ui::Pen filled(vexa::ui::Color(0, 0, 0));
    link.SetCustomPenCap(filled, 1.0, 1, true);
    EXPECT_TRUE(Near(CapPoints(filled.GetCustomEndCap()), {{0, 0}, {-5, -8}, {5, -8}}));
    vexa::ui::Pen open(vexa::ui::Color(0, 0, 0));
    link.SetCustomPenCap(open, 0.5, 0, false);
    EXPECT_TRUE(Near(CapPoints(open.GetCustomStartCap()), {{-2.5f, -4}, {0, 0}, {2.5f, -4}}));
    EXPECT_EQ(open.GetCustomEndCap(), nullptr);
    // A link with style 20 at its end and 255 at its start gets both on its drawing pen.
    auto styled = Link(0, {{10, 10}, {100, 10}});
    styled->SetStartArrowStyle(255);
    styled->SetEndArrowStyle(20);
    EXPECT_EQ(Matching(Draw(*styled, 1.0), "DrawLine(").size(), 1u);
}

TEST_F(LinkDrawTest, CaptionOnlyFromZoomPointSixAndWhenItFits) {
    auto link = Link(0, {{0, 100}, {300, 100}});
    EXPECT_TRUE(Matching(Draw(*link, 1.0), "DrawString(").empty());
    link->SetMidCaption("uplink");
    EXPECT_EQ(Matching(Draw(*link, 1.0), "DrawString(").size(), 1u);
    EXPECT_EQ(Matching(Draw(*link, 1.0), "FillRectangle(Brush(#FFFFFFFF)").size(), 1u);
    EXPECT_TRUE(Matching(Draw(*link, 0.5), "DrawString(").empty());
    EXPECT_EQ(Matching(Draw(*link, 0.6), "DrawString(").size(), 1u);
    auto shortLink = Link(0, {{0, 100}, {30, 100}});
    shortLink->SetMidCaption("uplink");
    EXPECT_TRUE(Matching(Draw(*shortLink, 1.0), "DrawString(").empty());
    // Right to left the text still reads upright: no turn for a horizontal link.
    auto reversed = Link(0, {{300, 100}, {0, 100}});
    reversed->SetMidCaption("uplink");
    EXPECT_EQ(Matching(Draw(*reversed, 1.0), "RotateTransform("), Lines{"RotateTransform(-0,0)"});
    // A check-fail mark takes the caption's place; routes carry none.
    link->SetState(0x41);
    EXPECT_TRUE(Matching(Draw(*link, 1.0), "DrawString(").empty());
}

TEST_F(LinkDrawTest, HandlesAndGluePoints) {
    auto link = Link(1, {{0, 0}, {200, 0}});
    auto dc = CDC::CreateRecording();
    EXPECT_TRUE(link->DrawForSel(dc.get(), 1.0, true));
    const Lines pens = Matching(dc->Recorded(), "SelectObject(Pen(");
    ASSERT_GE(pens.size(), 2u);
    EXPECT_NE(pens[0].find("#00A000"), std::string::npos);
    EXPECT_NE(pens[1].find("#FF0000"), std::string::npos);
    // The adjust handle stands at the default offset point until placed.
    EXPECT_EQ(Matching(dc->Recorded(), "Rectangle("),
              (Lines{"Rectangle(-4,-4,4,4)", "Rectangle(196,-4,204,4)", "Rectangle(96,26,104,34)"}));
    dc->ClearRecord();
    link->DrawForSel(dc.get(), 0.25, false);
    EXPECT_NE(Matching(dc->Recorded(), "SelectObject(Pen(")[0].find("#FF0000"), std::string::npos);
    EXPECT_EQ(Matching(dc->Recorded(), "Rectangle(")[0], "Rectangle(-2,-2,2,2)");

    auto route = Link(0, {{0, 0}, {50, 0}, {50, 100}, {100, 100}});
    dc->ClearRecord();
    route->DrawForSel(dc.get(), 0.3, false);
    EXPECT_EQ(Matching(dc->Recorded(), "Rectangle("),
              (Lines{"Rectangle(-4,-4,4,4)", "Rectangle(26,26,34,34)", "Rectangle(11,11,19,19)"}));
    dc->ClearRecord();
    route->OnDraw(dc.get(), 1.0, 2);
    EXPECT_EQ(Matching(dc->Recorded(), "MoveTo("),
              (Lines{"MoveTo(-2,2)", "MoveTo(-2,-2)", "MoveTo(98,102)", "MoveTo(98,98)"}));
}

// ---- pixels

class LinkPixelTest : public LinkDrawTest {
protected:
    LinkPixelTest() : m_image(240, 160, QImage::Format_ARGB32) { m_image.fill(Qt::white); }
    QRgb At(int x, int y) const { return m_image.pixel(x, y) & 0xFFFFFF; }
    // Whether some pixel within one of (x, y) has the colour.
    bool NearColour(int x, int y, QRgb rgb) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (At(x + dx, y + dy) == rgb)
                    return true;
        return false;
    }
    static bool Reddish(QRgb c) { return qRed(c) > 200 && qGreen(c) < 140 && qBlue(c) < 140; }
    QImage m_image;
};

TEST_F(LinkPixelTest, FilledArrowhead) {
    auto link = Link(0, {{20, 50}, {180, 50}});
    link->SetLineColor(vexa::ui::RGB(255, 0, 0));
    link->SetEndArrowStyle(20);
    {
        CDC dc(&m_image);
        link->OnDraw(&dc, 1.0, 1);
    }
    // Smoothed: a one-pixel line shares its pixel rows, the head's inside is solid.
    EXPECT_TRUE(Reddish(At(100, 50)));
    EXPECT_TRUE(Reddish(At(175, 52))); // inside the head, beside the line
    EXPECT_EQ(At(175, 56), 0xFFFFFFu);
    EXPECT_EQ(At(100, 53), 0xFFFFFFu);
}

// An arrow style no pen cap answers to, as a damaged page may store, draws as no arrow.
TEST_F(LinkPixelTest, UnknownArrowStylesDrawAsNone) {
    const auto draw = [this](int start, int end) {
        QImage image(240, 160, QImage::Format_ARGB32);
        image.fill(Qt::white);
        auto link = Link(0, {{20, 50}, {180, 50}});
        link->SetLineColor(vexa::ui::RGB(255, 0, 0));
        link->SetStartArrowStyle(start);
        link->SetEndArrowStyle(end);
        CDC dc(&image);
        link->OnDraw(&dc, 1.0, 1);
        return image;
    };
    const QImage none = draw(-1, -1);
    for (const int style : {-2, 4, 0x15, 256, -2147483647})
        EXPECT_EQ(draw(style, style), none) << style;
}

TEST_F(LinkPixelTest, CurvePassesItsAdjustPoint) {
    auto link = Link(1, {{20, 120}, {220, 120}});
    link->SetLineColor(vexa::ui::RGB(0, 0, 255));
    link->SetLineThick(3);
    link->SetDirection(-1);
    link->SetCurveAdjustPoint({120, 60});
    {
        CDC dc(&m_image);
        link->OnDraw(&dc, 1.0, 1);
    }
    EXPECT_TRUE(NearColour(120, 60, 0x0000FF));
    EXPECT_EQ(At(120, 120), 0xFFFFFFu);
}

TEST_F(LinkPixelTest, FilledBolt) {
    CLinkFlash bolt;
    bolt.SetTwoPoint({20, 50}, {200, 50});
    bolt.SetFillColor(vexa::ui::RGB(200, 200, 200));
    {
        CDC dc(&m_image);
        bolt.OnDraw(&dc, 1.0, 1);
    }
    EXPECT_EQ(At(110, 51), 0xC8C8C8u);
    EXPECT_EQ(At(110, 30), 0xFFFFFFu);
    EXPECT_EQ(At(60, 60), 0xFFFFFFu);
}

} // namespace

// What lies outside the clip box is left out: a caption far from it is not laid out, a piece that cannot reach
// it is not stroked, and a piece carrying an arrowhead is always stroked.
TEST_F(LinkDrawTest, CaptionsAndPiecesOutsideTheClipBoxAreLeftOut) {
    const auto draw = [&](CLinkLine& link) {
        auto dc = CDC::CreateRecording(vexa::ui::CSize(400, 300));
        link.OnDraw(dc.get(), 1.0, 1);
        return dc->Recorded();
    };
    // Crossing the box, its middle (and the caption) far to the right.
    auto crossing = Link(0, {{100, 100}, {5000, 100}});
    crossing->SetMidCaption("uplink");
    EXPECT_EQ(Matching(draw(*crossing), "DrawLine(").size(), 1u);
    EXPECT_TRUE(Matching(draw(*crossing), "DrawString(").empty());
    // Its caption across the right edge: drawn.
    auto edge = Link(0, {{250, 100}, {560, 100}});
    edge->SetMidCaption("uplink");
    EXPECT_EQ(Matching(draw(*edge), "DrawString(").size(), 1u);
    // A route with one piece inside and two beyond the box.
    auto route = Link(0, {{100, 100}, {300, 100}, {900, 100}, {900, 700}});
    EXPECT_EQ(Matching(draw(*route), "DrawLine("), (Lines{"DrawLine(Pen(#FF057DE1,1,0),100,100,300,100)",
                                                         "DrawLine(Pen(#FF057DE1,1,0),300,100,900,100)"}));
    // The same route with an arrowhead at its end keeps the last piece.
    route->SetEndArrowStyle(20);
    EXPECT_EQ(Matching(draw(*route), "DrawLine(").size(), 3u);
    // Wholly outside: nothing is stroked, yet the measuring is harmless.
    auto away = Link(0, {{1000, 1000}, {1400, 1000}});
    away->SetMidCaption("uplink");
    EXPECT_TRUE(Matching(draw(*away), "DrawLine(").empty());
    EXPECT_TRUE(Matching(draw(*away), "DrawString(").empty());
}

// Leaving things out changes no pixel: drawn under a clip, the links give inside it exactly what they give
// unclipped, for captions and pieces that straddle the clip's edges at several turns.
TEST_F(LinkPixelTest, ClippedDrawingKeepsEveryPixelInsideTheClip) {
    const CRect clip(60, 40, 180, 120);
    const std::vector<std::vector<CPoint>> shapes = {
        {{0, 80}, {240, 80}},     {{-200, 30}, {150, 150}}, {{20, 155}, {239, 5}},
        {{170, 0}, {170, 159}},   {{185, 20}, {200, 150}},  {{10, 10}, {100, 30}, {230, 30}, {230, 150}},
        {{150, 125}, {239, 125}}, {{-300, 115}, {100, 125}},
    };
    for (size_t i = 0; i < shapes.size(); ++i) {
        for (int thick : {1, 3}) {
            auto link = Link(0, shapes[i]);
            link->SetMidCaption("caption " + std::to_string(i));
            link->SetLineThick(static_cast<int16_t>(thick));
            QImage clipped(240, 160, QImage::Format_ARGB32), whole(240, 160, QImage::Format_ARGB32);
            clipped.fill(Qt::white);
            whole.fill(Qt::white);
            {
                CDC dc(&clipped);
                dc.IntersectClipRect(clip);
                link->OnDraw(&dc, 1.0, 1);
            }
            {
                CDC dc(&whole);
                link->OnDraw(&dc, 1.0, 1);
            }
            // The painter's own smoothing of a wide stroke shifts by a few levels under a clip; anything
            // left out that should show differs by far more.
            int worst = 0;
            for (int y = clip.top; y < clip.bottom; ++y)
                for (int x = clip.left; x < clip.right; ++x) {
                    const QRgb a = clipped.pixel(x, y), b = whole.pixel(x, y);
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
                }
            EXPECT_LE(worst, thick == 1 ? 0 : 16) << "shape " << i << " thickness " << thick;
        }
    }
}
