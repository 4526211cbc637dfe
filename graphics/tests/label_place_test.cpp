#include "graphics/comp/comp_device.h"
#include "graphics/label/comp_label.h"
#include "graphics/label/label_pass_list.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// A page with one two-point link line between free ends and labels at its ends.
class LabelPlacement : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
        map.SetNetMapType(1);
        // The plain placement rules; a new page takes intelligent zoom from its label settings.
        map.SetIntelligentZoom(0);
    }

    CLinkLine* AddLink(CPoint a, CPoint b, uint32_t id) {
        auto* link = new CLinkLine(0);
        const CPoint pts[2] = {a, b};
        link->SetTwoPoint(pts);
        link->SetObjectID(id);
        link->SetDevName(0, "R1");
        link->SetPortName(0, "Gi0/1");
        link->SetDevName(1, "R2");
        link->SetPortName(1, "Gi0/2");
        map.AddCreatedComponent(link, false, true);
        return link;
    }
    CCompLabel* AddLabel(const CLinkLine* link, int end, CRect rect, uint32_t id) {
        auto* label = new CCompLabel(rect);
        label->SetObjectID(id);
        label->SetValueType(6);
        label->SetValueString(end == 0 ? "Gi0/1" : "Gi0/2");
        label->SetDeviceName(end == 0 ? "R1" : "R2");
        label->SetPortName(end == 0 ? "Gi0/1" : "Gi0/2");
        label->SetParentCompID(static_cast<int>(link->GetObjectID()));
        map.AddCreatedComponent(label, false, true);
        return label;
    }
    // A label of no link whose polygon is the rectangle, placed earlier in the pass.
    CCompLabel* Obstacle(CRect r) {
        auto* label = new CCompLabel(r);
        label->SetValueType(5);
        map.AddCreatedComponent(label, true, true);
        label->GetBoundRect().SetRect(CPoint(r.left, r.top), CPoint(r.right, r.top), CPoint(r.left, r.bottom),
                                      CPoint(r.right, r.bottom), true);
        return label;
    }

    CNetMap map;
    CDC dc;
};

} // namespace

TEST_F(LabelPlacement, LinkOfLabelAndVisibleSegment) {
    CLinkLine* link = AddLink(CPoint(0, 100), CPoint(400, 100), 1);
    CCompLabel* first = AddLabel(link, 0, CRect(50, 80, 110, 92), 2);
    CCompLabel* second = AddLabel(link, 1, CRect(300, 80, 360, 92), 3);
    bool atStart = false;
    EXPECT_EQ(map.GetLinkLineOfLabel(first, &atStart), link);
    EXPECT_TRUE(atStart);
    EXPECT_EQ(map.GetLinkLineOfLabel(second, &atStart), link);
    EXPECT_FALSE(atStart);
    second->SetPortName("other");
    EXPECT_EQ(map.GetLinkLineOfLabel(second, &atStart), nullptr);
    EXPECT_EQ(map.GetLinkLineOfLabel(second, nullptr), link);
    second->SetDeviceName("");
    EXPECT_EQ(map.GetLinkLineOfLabel(second, nullptr), nullptr);

    // Free ends: the glue points themselves, scaled.
    CPoint p1, p2;
    ASSERT_TRUE(GetVisibleLinkSegment(2.0, first, p1, p2));
    EXPECT_EQ(p1, CPoint(0, 200));
    EXPECT_EQ(p2, CPoint(800, 200));

    CPoint at;
    EXPECT_FALSE(IntersectSegmentWithRect(CRect(0, 0, 100, 100), CPoint(10, 10), CPoint(90, 90), at));
    ASSERT_TRUE(IntersectSegmentWithRect(CRect(0, 0, 100, 100), CPoint(50, 50), CPoint(150, 50), at));
    EXPECT_EQ(at, CPoint(100, 50));
}

// A pasted twin may share an id: the label's link is the first live link line with its parent's id, whatever
// else holds that id before it.
TEST_F(LabelPlacement, LinkOfLabelIsTheFirstLiveLinkLineWithItsParentsId) {
    auto* device = new CCompDevice(1000);
    device->SetObjectID(5);
    device->SetNormalRect(CRect(0, 0, 40, 40));
    map.AddCreatedComponent(device, false, true);
    CCompLabel* label = AddLabel(AddLink(CPoint(0, 300), CPoint(400, 300), 9), 0, CRect(50, 280, 110, 292), 10);
    label->SetParentCompID(5);
    EXPECT_EQ(map.GetLinkLineOfLabel(label, nullptr), nullptr) << "only a device holds the id";
    CLinkLine* first = AddLink(CPoint(0, 100), CPoint(400, 100), 5);
    CLinkLine* second = AddLink(CPoint(0, 200), CPoint(400, 200), 5);
    EXPECT_EQ(map.GetLinkLineOfLabel(label, nullptr), first);
    first->SetDeleted(1);
    EXPECT_EQ(map.GetLinkLineOfLabel(label, nullptr), second);
    second->SetDeleted(1);
    EXPECT_EQ(map.GetLinkLineOfLabel(label, nullptr), nullptr);
}

TEST_F(LabelPlacement, SlidesClearOfAnEarlierLabel) {
    CLinkLine* link = AddLink(CPoint(0, 100), CPoint(1000, 100), 1);
    // The obstacle's region covers x 21..80, the label's 51..110: a 30 x 12 overlap.
    CCompLabel* obstacle = Obstacle(CRect(20, 79, 82, 95));
    CCompLabel* label = AddLabel(link, 0, CRect(50, 80, 112, 94), 3);
    CLabelPassList pass;
    pass.Add(obstacle);
    pass.Add(label);
    ASSERT_TRUE(label->ComputeBestRect(&dc, 1.0, 1, pass));
    CCommonRect& polygon = label->GetBoundRect();
    EXPECT_TRUE(polygon.IsValid());
    EXPECT_TRUE(polygon.GetComputedFlag());
    EXPECT_DOUBLE_EQ(polygon.TopLeft().x, 90.0); // moved 40 along the link
    EXPECT_DOUBLE_EQ(polygon.TopLeft().y, 80.0);
    EXPECT_FLOAT_EQ(label->GetXOffset(), 0.09f); // foot (90, 100) over the 1000 of the link

    // A label later in the list is no candidate for an earlier one.
    CLabelPassList reversed;
    reversed.Add(label);
    reversed.Add(obstacle);
    label->GetBoundRect().SetValidFlag(false);
    ASSERT_TRUE(label->ComputeBestRect(&dc, 1.0, 1, reversed));
    EXPECT_DOUBLE_EQ(label->GetBoundRect().TopLeft().x, 50.0);
}

TEST_F(LabelPlacement, GivesUp) {
    CLinkLine* link = AddLink(CPoint(0, 100), CPoint(1000, 100), 1);
    CCompLabel* wall = Obstacle(CRect(0, 70, 2000, 100));
    CCompLabel* label = AddLabel(link, 0, CRect(50, 80, 112, 94), 3);
    CLabelPassList pass;
    pass.Add(wall);
    pass.Add(label);
    EXPECT_FALSE(label->ComputeBestRect(&dc, 1.0, 1, pass));
    EXPECT_FALSE(label->GetBoundRect().IsValid());
    EXPECT_TRUE(label->GetBoundRect().GetComputedFlag());
    EXPECT_EQ(label->GetBoundRect().MaxX(), 0.0);

    // The twin at the other end gives the later label up at once.
    CLinkLine* other = AddLink(CPoint(0, 300), CPoint(100, 300), 10);
    CCompLabel* twinA = AddLabel(other, 1, CRect(40, 280, 100, 292), 11);
    CCompLabel* twinB = AddLabel(other, 0, CRect(45, 281, 105, 293), 12);
    CLabelPassList twins;
    twins.Add(twinA);
    twins.Add(twinB);
    ASSERT_TRUE(twinA->ComputeBestRect(&dc, 1.0, 1, twins));
    EXPECT_FALSE(twinB->ComputeBestRect(&dc, 1.0, 1, twins));

    // An IP SLA label that overlaps is not placed either.
    CCompLabel* sla = AddLabel(link, 0, CRect(50, 80, 112, 94), 13);
    sla->SetValueType(29);
    CLabelPassList slaPass;
    slaPass.Add(wall);
    slaPass.Add(sla);
    EXPECT_FALSE(sla->ComputeBestRect(&dc, 1.0, 1, slaPass));
}

TEST_F(LabelPlacement, OffsetPastTheEndAndZeroLengthLinks) {
    CLinkLine* shortLink = AddLink(CPoint(0, 100), CPoint(100, 100), 1);
    CCompLabel* beyond = AddLabel(shortLink, 0, CRect(200, 80, 260, 92), 2);
    CLabelPassList pass;
    pass.Add(beyond);
    EXPECT_FALSE(beyond->ComputeBestRect(&dc, 1.0, 1, pass));
    EXPECT_FLOAT_EQ(beyond->GetXOffset(), 1.0f);
    EXPECT_TRUE(beyond->GetBoundRect().IsValid()); // the pre-pass still draws it at its polygon

    CLinkLine* point = AddLink(CPoint(50, 50), CPoint(50, 50), 5);
    CCompLabel* onPoint = AddLabel(point, 0, CRect(60, 30, 120, 42), 6);
    onPoint->SetXOffset(-0.5f);
    CLabelPassList single;
    single.Add(onPoint);
    EXPECT_TRUE(onPoint->ComputeBestRect(&dc, 1.0, 1, single));
    EXPECT_FALSE(std::isnan(onPoint->GetXOffset()));
    EXPECT_FLOAT_EQ(onPoint->GetXOffset(), 0.0f);
}

TEST_F(LabelPlacement, IntelligentZoomPlacesAlongTheLink) {
    map.SetIntelligentZoom(1);
    CLinkLine* link = AddLink(CPoint(0, 100), CPoint(400, 100), 1);
    CCompLabel* label = AddLabel(link, 0, CRect(0, 0, 10, 10), 2);
    CLabelPassList pass;
    pass.Add(label);
    ASSERT_TRUE(label->ComputeBestRect(&dc, 1.0, 1, pass));
    // x offset 0.05 of 400 is 20; kind 0 puts the box h + 6 above the line.
    const CCommonRect& polygon = label->GetBoundRect();
    EXPECT_DOUBLE_EQ(polygon.TopLeft().x, 20.0);
    EXPECT_LT(polygon.MaxY(), 100.0);
    EXPECT_FLOAT_EQ(label->GetXOffset(), 0.05f);

    // The anchor form of CalcRect along the link at zoom 1, from the second end.
    CCompLabel* end = AddLabel(link, 1, CRect(0, 0, 10, 10), 3);
    end->SetXOffset(0.25f);
    end->CalcRect(nullptr, 1, 0.0f);
    EXPECT_NEAR(end->GetRadian(), 3.1415926f, 1e-5);
    const CRect r = end->GetNormalRect(1.0);
    EXPECT_NEAR(r.right, 300,
                1); // turned half round about the text's centre: it ends 100 before the second end
    EXPECT_LT(r.bottom, 100);
}
