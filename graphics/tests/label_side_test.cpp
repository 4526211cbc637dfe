// Where a label lands beside its line for every direction of the line, and what is drawn where it is hit.

#include "graphics/geometry/map_geometry.h"
#include "graphics/label/comp_label.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/wnd.h"

#include "graphics/tests/link_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

class LabelSide : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
    }
};

// The turned box's centre in the line's own terms: how far along the line from the anchor, and how far
// across it (positive on the left of the line's direction).
struct AlongAcross {
    double along, across;
};

AlongAcross CentreOnLine(const CCompLabel& label, CPoint anchor, double angle) {
    const CRect r = label.GetNormalRect(1.0);
    const double cx = (r.left + r.right) / 2.0 - anchor.x, cy = (r.top + r.bottom) / 2.0 - anchor.y;
    const double c = std::cos(angle), s = std::sin(angle);
    return {cx * c - cy * s, -cx * s - cy * c};
}

} // namespace

// A line's label keeps its distance from the line whichever way the line runs.
TEST_F(LabelSide, SameGapForEveryDirection) {
    CNetMap layer2;
    layer2.SetNetMapType(2);
    const double degrees[] = {0, 45, 89, 90, 91, 135, 180, 225, 269, 270, 271, 315};
    for (const bool l2 : {false, true}) {
        for (int kind = 0; kind <= 3; ++kind) {
            CCompLabel label;
            label.SetValueType(6);
            label.SetValueString("Gi0/1");
            label.SetNetMap(l2 ? &layer2 : nullptr);
            const CPoint anchor(500, 500);
            label.CalcRect(nullptr, anchor, 0.0f, kind, 200.0f, 0.5f);
            const AlongAcross flat = CentreOnLine(label, anchor, 0.0);
            for (const double deg : degrees) {
                SCOPED_TRACE(testing::Message()
                             << "layer2 " << l2 << ", kind " << kind << ", " << deg << " deg");
                const float angle = static_cast<float>(deg * std::numbers::pi / 180);
                label.CalcRect(nullptr, anchor, angle, kind, 200.0f, 0.5f);
                const AlongAcross turned = CentreOnLine(label, anchor, angle);
                EXPECT_NEAR(turned.across, flat.across, 1.5);
                EXPECT_NEAR(turned.along, flat.along, 1.5);
            }
            label.SetNetMap(nullptr);
        }
    }
}

// A label whose kind shows from 30 % is drawn at every zoom the page counts as 30 %, however the zoom was
// reached: what is hit there must be seen there.
TEST_F(LabelSide, DrawnAtTheZoomItsThresholdShowsIt) {
    CNetMap map;
    map.SetIntelligentZoom(0);
    map.GetPortLabelCtrl()->SetPortLabelZoomThresh(6, 30);
    auto* label = new CCompLabel(CRect(100, 100, 160, 114));
    label->SetValueType(6);
    label->SetValueString("Gi0/1");
    label->SetValueAlias("Gi0/1");
    vexa::ui::LOGFONT font = *label->GetFont();
    font.lfHeight = -24; // large enough to be read at 30 %
    label->SetFont(font);
    map.AddCreatedComponent(label, true, true);
    // Zooming out from 100 % in steps of 5 % and of 10 %, and 30 % itself.
    double byFives = 1.0, byTens = 1.0;
    for (int i = 0; i < 14; ++i)
        byFives -= 0.05;
    for (int i = 0; i < 7; ++i)
        byTens -= 0.1;
    for (const double zoom : {byFives, byTens, 0.3}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        map.SetActiveZoom(zoom);
        ASSERT_TRUE(map.IsGreaterThanZoomTH(label, zoom));
        EXPECT_TRUE(label->IsPointIn(label->GetNormalRect(zoom).CenterPoint(), zoom));
        auto dc = vexa::ui::CDC::CreateRecording();
        label->OnDraw(dc.get(), zoom, 1);
        EXPECT_EQ(link_test::Matching(dc->Recorded(), "DrawString(").size(), 1u);
        EXPECT_TRUE(label->HasBeenDrawn());
    }
}

// The mark of a device whose data changed sits at the bottom middle of its name label, also on a page
// that places its labels where they are stored.
TEST_F(LabelSide, ChangedDeviceBadgeAtItsLabelOnAPlainPage) {
    CNetMap map;
    map.SetIntelligentZoom(0);
    auto* name = new CCompLabel(CRect(100, 100, 160, 114));
    name->SetValueType(1);
    name->SetValueString("R1");
    name->SetValueAlias("R1");
    name->SetDeviceName("R1");
    map.AddCreatedComponent(name, true, true);
    vexa::ui::CWnd wnd;
    map.SetParentWnd(&wnd);
    map.SetCompareCategories("R1", {"Device Data"});
    auto dc = vexa::ui::CDC::CreateRecording();
    name->OnDraw(dc.get(), 1.0, 1);
    EXPECT_EQ(link_test::Matching(dc->Recorded(), "TransparentBlt("),
              link_test::Lines{"TransparentBlt(123,99,138,114,0,0,15,15,#FFFFFF)"});
    map.SetParentWnd(nullptr);
}

// Labels of vertical links read the same way whichever way the link was drawn, and whichever end they
// belong to: the angles of a line straight up or down only differ by the rounding of their floats.
TEST_F(LabelSide, VerticalLinksReadTheSameWay) {
    CNetMap map;
    map.SetIntelligentZoom(0);
    auto* label = new CCompLabel(CRect(100, 100, 160, 114));
    label->SetValueType(6);
    label->SetValueString("Gi0/1");
    label->SetValueAlias("Gi0/1");
    map.AddCreatedComponent(label, true, true);
    const float pi = 3.1415926f;
    struct Case {
        const char* name;
        float angle;
    };
    const Case cases[] = {
        {"start of a link going up", GetLineAngle(CPoint(0, 100), CPoint(0, 0))},
        {"start of a link going down", GetLineAngle(CPoint(0, 0), CPoint(0, 100))},
        {"end of a link going up", GetLineAngle(CPoint(0, 100), CPoint(0, 0)) + pi},
        {"end of a link going down", GetLineAngle(CPoint(0, 0), CPoint(0, 100)) + pi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label->SetRadian(c.angle);
        auto dc = vexa::ui::CDC::CreateRecording();
        label->OnDraw(dc.get(), 1.0, 1);
        EXPECT_EQ(link_test::Matching(dc->Recorded(), "RotateTransform("),
                  link_test::Lines{"RotateTransform(-270,0)"});
    }
}
