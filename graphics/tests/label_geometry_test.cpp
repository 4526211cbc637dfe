#include "graphics/label/comp_label.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/wnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

class LabelGeometry : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
    }
    // The measured size of the label's text, as CalcRect measures it.
    static CSize Measured(const CCompLabel& label) {
        CDC dc;
        return label.MeasureText(&dc, *label.GetFont(), label.GetMeasureText(), label.IsDeviceLabel());
    }
    static CCompLabel LinkLabel(const char* text) {
        CCompLabel label;
        label.SetValueType(6);
        label.SetValueString(text);
        return label;
    }
};

} // namespace

TEST_F(LabelGeometry, CalcRectByKindAndPageType) {
    CNetMap layer2;
    layer2.SetNetMapType(2);
    CCompLabel label = LinkLabel("Gi0/1");
    const CSize size = Measured(label);
    const int w = size.cx, h = size.cy;
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    // At angle 0 the box starts at along 100 and `across` above the line (negative: below).
    struct Case {
        int kind;
        bool l2;
        int top;
    };
    const Case cases[] = {
        {0, false, 100 - (h + 6)}, {1, false, 100 + 8},      {2, false, 100 - (2 * h + 10)},
        {3, false, 100 + h + 12},  {0, true, 100 - (h + 2)}, {1, true, 100 + 4},
        {2, true, 100 - (h + 6)},  {3, true, 100 + h + 8},   {7, false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " l2 " << c.l2);
        label.SetNetMap(c.l2 ? &layer2 : nullptr);
        label.SetXOffset(0.5f);
        label.CalcRect(nullptr, CPoint(100, 100), 0.0f, c.kind, 200.0f, 0.0f);
        EXPECT_EQ(label.GetNormalRect(1.0), CRect(200, c.top, 200 + w, c.top + h));
        EXPECT_EQ(label.GetYPosType(), c.kind);
    }
    label.SetNetMap(nullptr);
}

TEST_F(LabelGeometry, CalcRectOffsetsAndTurnedCentres) {
    CCompLabel label = LinkLabel("Fa0/0");
    const CSize size = Measured(label);
    // An x offset of 0 keeps the stored one; 2.5 stores 1.0.
    label.SetXOffset(0.25f);
    label.CalcRect(nullptr, CPoint(0, 0), 0.0f, 0, 100.0f, 0.0f);
    EXPECT_FLOAT_EQ(label.GetXOffset(), 0.25f);
    EXPECT_EQ(label.GetNormalRect(1.0).left, 25);
    label.CalcRect(nullptr, CPoint(0, 0), 0.0f, 0, 100.0f, 2.5f);
    EXPECT_FLOAT_EQ(label.GetXOffset(), 1.0f);
    EXPECT_EQ(label.GetNormalRect(1.0).left, 100);

    // Turned a quarter up, the unturned box's centre sits on the turned text's centre: x beside the line
    // by the centre-across distance, y along the line.
    const float up = static_cast<float>(std::numbers::pi / 2);
    label.CalcRect(nullptr, CPoint(100, 100), up, 1, 100.0f, 0.5f);
    EXPECT_FLOAT_EQ(label.GetRadian(), up);
    const CRect r = label.GetNormalRect(1.0);
    EXPECT_EQ(r.Width(), size.cx);
    EXPECT_EQ(r.Height(), size.cy);
    const double centreAcross = -8 - size.cy / 2.0;
    EXPECT_NEAR((r.left + r.right) / 2.0, 100 - centreAcross, 1.0);
    EXPECT_NEAR((r.top + r.bottom) / 2.0, 100 - (50 + size.cx / 2.0), 1.0);
}

TEST_F(LabelGeometry, MeasuringAddsBlanksAndAFifteenth) {
    CCompLabel device;
    device.SetValueType(1);
    device.SetValueString("router-1");
    CCompLabel link = LinkLabel("router-1");
    CDC dc;
    dc.SelectObject(vexa::ui::CFont(*device.GetFont()));
    const int bare = dc.GetTextExtent("router-1").cx;
    const CSize d = device.MeasureText(&dc, *device.GetFont(), "router-1", true);
    EXPECT_GE(d.cx, bare + bare / 15);
    EXPECT_LE(d.cx, bare + bare / 15 + 3); // the overhang of a few characters at most
    const CSize l = link.MeasureText(&dc, *link.GetFont(), "router-1", false);
    EXPECT_GT(l.cx, link.MeasureText(&dc, *link.GetFont(), "router-1", true).cx);

    // A window's measuring context and no window at all size a label alike.
    vexa::ui::CWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 100, 100), 0, vexa::ui::WS_POPUP));
    CCompLabel a = LinkLabel("10.1.1.1"), b = LinkLabel("10.1.1.1");
    a.SetNormalRect(CRect(10, 10, 20, 20));
    b.SetNormalRect(CRect(10, 10, 20, 20));
    a.AdjustSize(&wnd, false);
    b.AdjustSize(static_cast<vexa::ui::CWnd*>(nullptr), false);
    EXPECT_EQ(a.GetNormalRect(1.0), b.GetNormalRect(1.0));
    EXPECT_EQ(a.GetNormalRect(1.0).left, 10);
    a.SetNormalRect(CRect(0, 10, 100, 20));
    a.AdjustSize(&wnd, true);
    EXPECT_EQ((a.GetNormalRect(1.0).left + a.GetNormalRect(1.0).right) / 2, 50);
    wnd.DestroyWindow();

    // Proxy ping labels measure their arrow; "p-channel" is measured short.
    CCompLabel ping;
    ping.SetValueType(13);
    ping.SetValueString("5 ms");
    EXPECT_EQ(ping.GetMeasureText(), "5 ms-->");
    CCompLabel channel = LinkLabel("p-channel1");
    EXPECT_EQ(channel.GetMeasureText(), "po1");
}

// Measures are remembered between calls; each must still follow the text, the font and the context's scaling.
TEST_F(LabelGeometry, RepeatedMeasuresFollowTextFontAndScaling) {
    CCompLabel label = LinkLabel("Gi0/1");
    vexa::ui::LOGFONT font = *label.GetFont();
    vexa::ui::LOGFONT large = font;
    large.lfHeight *= 2;
    CDC plain;
    CDC scaled;
    scaled.SetMapMode(vexa::ui::MM_ANISOTROPIC);
    scaled.SetWindowExt(1, 1);
    scaled.SetViewportExt(1, 2); // text twice as tall, lengths unscaled: twice as wide
    struct Case {
        CDC* dc;
        const vexa::ui::LOGFONT* font;
        const char* text;
        bool bare;
    };
    const Case cases[] = {{&plain, &font, "Gi0/1", false},   {&plain, &font, "Gi0/1", true},
                          {&plain, &font, "Gi0/100", false}, {&plain, &large, "Gi0/1", false},
                          {&scaled, &large, "Gi0/1", false}};
    std::vector<CSize> first;
    for (const Case& c : cases)
        first.push_back(label.MeasureText(c.dc, *c.font, c.text, c.bare));
    EXPECT_GT(first[0].cx, first[1].cx);
    EXPECT_GT(first[2].cx, first[0].cx);
    EXPECT_GT(first[3].cy, first[0].cy);
    EXPECT_NE(first[4], first[3]);
    for (size_t i = std::size(cases); i-- > 0;)
        EXPECT_EQ(label.MeasureText(cases[i].dc, *cases[i].font, cases[i].text, cases[i].bare), first[i]) << i;
    // The context's own font is what it was before the measure.
    EXPECT_EQ(plain.GetCurrentFont().GetLogFont(), CDC().GetCurrentFont().GetLogFont());
}

// A label's extent is remembered between calls; it must follow moves, turns and zooms.
TEST_F(LabelGeometry, RealRectsFollowMovesTurnsAndZooms) {
    const auto fresh = [](CRect rect, float radian, double zoom) {
        CCompLabel label(rect);
        label.SetRadian(radian);
        return label.GetRealRect(zoom);
    };
    CCompLabel label(CRect(100, 100, 160, 114));
    struct Step {
        CRect rect;
        float radian;
        double zoom;
    };
    const float half = static_cast<float>(std::numbers::pi / 2);
    const Step steps[] = {{CRect(100, 100, 160, 114), 0, 1.0},       {CRect(100, 100, 160, 114), half, 1.0},
                          {CRect(100, 100, 160, 114), half, 0.5},    {CRect(100, 100, 160, 114), half, 1.0},
                          {CRect(140, 100, 200, 114), half, 1.0},    {CRect(140, 100, 200, 114), 0.3f, 1.0},
                          {CRect(140, 100, 200, 114), 0.3f, 2.0},    {CRect(140, 100, 200, 114), 0, 0.5},
                          // Below the turning threshold, then turned again with the remembered base.
                          {CRect(140, 100, 200, 114), 0.005f, 1.0},  {CRect(140, 100, 200, 114), 0.3f, 1.0},
                          {CRect(-61, -33, -1, -19), 0.3f, 1.0},     {CRect(-61, -33, -1, -19), 0.008f, 1.0},
                          {CRect(-61, -33, -1, -19), 0.008f, 1.5}};
    for (const Step& step : steps) {
        label.SetNormalRect(step.rect);
        label.SetRadian(step.radian);
        EXPECT_EQ(label.GetRealRect(step.zoom), fresh(step.rect, step.radian, step.zoom))
            << step.radian << " at " << step.zoom;
        // Without intelligent zoom, a label covers what any component of its rectangle and angle covers.
        EXPECT_EQ(label.GetRealRect(step.zoom), label.CCompBase::GetRealRect(step.zoom))
            << step.radian << " at " << step.zoom;
    }
    EXPECT_NE(fresh(CRect(100, 100, 160, 114), half, 1.0), fresh(CRect(100, 100, 160, 114), 0, 1.0));
}

TEST_F(LabelGeometry, NormalRectsMovesAndAdjusts) {
    CCompLabel label(CRect(10, 10, 50, 22));
    EXPECT_EQ(label.GetNormalRect(2.0), CRect(40, 26, 80, 38));
    EXPECT_EQ(label.GetNormalRect(0.5), CRect(5, 5, 25, 11));
    EXPECT_EQ(label.GetNormalRect(1.0), CRect(10, 10, 50, 22));

    // Half a page unit per move at zoom 2: the first move keeps it, the second adds it.
    const CRect first = label.OnOffset(1, 0, 2.0);
    EXPECT_EQ(label.GetNormalRect(1.0), CRect(10, 10, 50, 22));
    const CRect second = label.OnOffset(1, 0, 2.0);
    EXPECT_EQ(label.GetNormalRect(1.0), CRect(11, 10, 51, 22));
    for (const CRect& repaint : {first, second}) {
        EXPECT_LE(repaint.left, 20);
        EXPECT_GE(repaint.right, 103);
    }

    label.OnAdjustRect(CRect(20, 40, 60, 52), 0.5);
    EXPECT_EQ(label.GetNormalRect(1.0), CRect(40, 80, 120, 104));
    label.OnAdjustRect(CRect(20, 40, 60, 52), 2.0); // above 1: moved by its centre, kept at its size
    EXPECT_EQ(label.GetNormalRect(1.0), CRect(0, 17, 40, 29));
    EXPECT_FALSE(label.IsAllowAdjustRect());
    EXPECT_TRUE(label.IsKeepSizeIfZoomIn());
    label.OnRotate(1.0f);
    EXPECT_EQ(label.GetRadian(), 0.0f);
}

TEST_F(LabelGeometry, HitTestHonoursTheZoomThresholdAndTheLastPass) {
    CNetMap map;
    map.SetIntelligentZoom(0); // a new page takes it on from its label settings
    auto* label = new CCompLabel(CRect(10, 10, 50, 22));
    label->SetValueType(5); // threshold 120
    map.AddCreatedComponent(label, true, true);
    const CPoint inside(30, 16);
    EXPECT_FALSE(label->IsPointIn(inside, 1.0));
    EXPECT_FALSE(label->IsPointIn(inside, 1.19));
    EXPECT_TRUE(label->IsPointIn(CPoint(36, 19), 1.195)); // 1.195 + 0.005 reaches 120
    map.GetPortLabelCtrl()->SetPortLabelZoomThresh(5, 100);
    EXPECT_TRUE(label->IsPointIn(inside, 1.0));
    EXPECT_FALSE(label->IsPointIn(CPoint(100, 100), 1.0));
    map.SetIntelligentZoom(1);
    EXPECT_FALSE(label->IsPointIn(inside, 1.0));
    label->SetDrawnState(true);
    EXPECT_TRUE(label->IsPointIn(inside, 1.0));
    label->SetDeleted(1);
    EXPECT_FALSE(label->IsPointIn(inside, 1.0));
}

TEST_F(LabelGeometry, BoundingPolygons) {
    CCommonRect a;
    EXPECT_FALSE(a.IsValid());
    a.SetRect(CPoint(0, 0), CPoint(40, 0), CPoint(0, 12), CPoint(40, 12), true);
    CCommonRect b;
    b.SetRect(CPoint(30, 6), CPoint(70, 6), CPoint(30, 18), CPoint(70, 18), true);
    CRect box;
    ASSERT_TRUE(a.Intersect(b, box));
    EXPECT_EQ(box, CRect(31, 7, 39, 11)); // both pulled in by 1
    EXPECT_EQ(a.MinX(), 0);
    EXPECT_EQ(a.MaxY(), 12);
    EXPECT_EQ(a.CenterPoint(), CDPoint(20, 6));

    // Copies build and free their own regions.
    {
        CCommonRect copy(a);
        EXPECT_TRUE(copy.IsValid());
        ASSERT_TRUE(copy.Intersect(b, box));
    }
    ASSERT_TRUE(a.Intersect(b, box));

    // Moved apart they no longer meet; turned back onto each other they do.
    b.OffsetRect(100, 0);
    EXPECT_FALSE(a.Intersect(b, box));
    b.Rotate(CDPoint(85, 9), std::numbers::pi); // b's centre (150, 12) lands on a's (20, 6)
    EXPECT_TRUE(a.Intersect(b, box));

    // Polygons that only touch share no pixel once pulled in.
    CCommonRect touching;
    touching.SetRect(CPoint(40, 0), CPoint(80, 0), CPoint(40, 12), CPoint(80, 12), true);
    EXPECT_FALSE(touching.Intersect(a, box));

    a.SetComputedFlag(true);
    a.SetValidFlag(false);
    EXPECT_FALSE(a.GetComputedFlag());
}
