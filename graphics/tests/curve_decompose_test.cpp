// The layer-2 path overlay split into sub links: overlays from device to port, copies of the page's links
// between ports, lines inside a switch, and what moving, drawing and hit testing do with them.
#include "graphics/comp/comp_device.h"
#include "graphics/l2/port_link_routing.h"
#include "graphics/link/link_line.h"
#include "graphics/link/path_link_bezier.h"
#include "graphics/map/net_map.h"
#include "platform/ui/gdi/dc.h"

#include "graphics/tests/l2_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Builds small pages of devices, switches, ports and links, lays a layer-2 overlay through the
// centres of chosen components and checks the sub links that DecomposeL2Path makes of it. Path
// gives the overlay its layer, line style, points, ids and page before decomposing, because the
// split works from them; points and ids run in parallel, one of each per component. The tests then
// compare the class, id and points of each sub link with the page's own links or with a freshly
// computed route. The overlays are locals of the tests and so are gone before the page they point
// to.
class CurveDecompose : public ::testing::Test {
protected:
    CCompDevice* Device(CRect rect) {
        auto* comp = new CCompDevice(1000);
        comp->SetNormalRect(rect);
        map.AddCreatedComponent(comp, true, true);
        return comp;
    }
    CLinkLine* Link(CCompBase* a, CCompBase* b) {
        auto* line = new CLinkLine(0);
        line->SetLinkComp(0, a->GetObjectID(), -1);
        line->SetLinkComp(1, b->GetObjectID(), -1);
        std::vector<CPoint> ends{a->GetNormalRect(1.0).CenterPoint(), b->GetNormalRect(1.0).CenterPoint()};
        line->SetPointArray(ends);
        // Both flags are set on every page link so that a test can see them cleared on the
        // overlay's copy.
        line->SetTrunkPortLink(true);
        line->SetPChannelPortLink(true);
        map.AddCreatedComponent(line, true, true);
        return line;
    }
    // A layer-2 overlay through the centres of the components.
    std::unique_ptr<CPathLinkBezier> Path(const std::vector<CCompBase*>& comps) {
        auto overlay = std::make_unique<CPathLinkBezier>();
        overlay->SetNetworkLayerType(2);
        overlay->SetLineColor(0x123456);
        overlay->SetLineThick(3);
        overlay->SetLineStyle(2);
        std::vector<CPoint> points;
        for (CCompBase* c : comps)
            points.push_back(c->GetNormalRect(1.0).CenterPoint());
        overlay->SetPointArray(points);
        std::vector<uint32_t> ids;
        for (CCompBase* c : comps)
            ids.push_back(c->GetObjectID());
        overlay->SetLinkIDs(std::move(ids));
        overlay->SetNetMap(&map);
        overlay->DecomposeL2Path();
        return overlay;
    }
    // Gives the points of either kind of sub link in page units, the line's being asked for at
    // zoom 1. A link of another class, or a null one, gives an empty list.
    static std::vector<CPoint> PointsOf(CCompLink* link) {
        if (auto* overlay = dynamic_cast<CPathLinkBezier*>(link))
            return overlay->GetPointArray();
        std::vector<CPoint> out;
        if (auto* line = dynamic_cast<CLinkLine*>(link))
            line->GetPointArray(out, 1.0);
        return out;
    }

    CNetMap map;
    _UseFixOffsetPLLStrategy fixed;
};

TEST_F(CurveDecompose, DevicePortPortDeviceGivesTwoOverlaysAndTheLinkBetween) {
    CCompDevice* a = Device(CRect(0, 0, 20, 20));
    CCompSwitch* s1 = l2test::AddSwitch(map, CRect(100, 0, 200, 40), "s1");
    CCompSwitchPort* p1 = l2test::AddPort(map, s1, "p1", 1, 0, CRect(110, 30, 120, 40));
    CCompSwitch* s2 = l2test::AddSwitch(map, CRect(300, 0, 400, 40), "s2");
    CCompSwitchPort* p2 = l2test::AddPort(map, s2, "p2", 1, 0, CRect(310, 30, 320, 40));
    CCompDevice* b = Device(CRect(500, 0, 520, 20));
    CLinkLine* between = Link(p1, p2);

    auto overlay = Path({a, p1, p2, b});
    const std::vector<CCompLink*> subs = overlay->GetAllPaths();
    // Four components make three sections: a to p1 and p2 to b as overlays, and p1 to p2 as a copy
    // of the page's link. The ends are rectangle centres, for example (110, 30, 120, 40) gives
    // (115, 35).
    ASSERT_EQ(subs.size(), 3u);
    ASSERT_NE(dynamic_cast<CPathLinkBezier*>(subs[0]), nullptr);
    EXPECT_EQ(PointsOf(subs[0]), (std::vector<CPoint>{{10, 10}, {115, 35}}));
    auto* copy = dynamic_cast<CLinkLine*>(subs[1]);
    ASSERT_NE(copy, nullptr);
    // The copy is an object of its own but carries the id of the page's link, so the id alone
    // doesn't tell the two apart.
    EXPECT_NE(copy, between);
    EXPECT_EQ(copy->GetObjectID(), between->GetObjectID());
    EXPECT_EQ(PointsOf(copy), PointsOf(between));
    EXPECT_FALSE(copy->IsTrunkPortLink());
    EXPECT_FALSE(copy->IsPChannelPortLink());
    ASSERT_NE(dynamic_cast<CPathLinkBezier*>(subs[2]), nullptr);
    EXPECT_EQ(PointsOf(subs[2]), (std::vector<CPoint>{{315, 35}, {510, 10}}));
    for (CCompLink* sub : subs) {
        EXPECT_EQ(sub->GetLineColor(), 0x123456u);
        EXPECT_EQ(sub->GetLineThick(), 3);
        EXPECT_EQ(sub->GetLineStyle(), 2);
        EXPECT_EQ(sub->GetNetMap(), &map);
    }

    // Drawn: only the last sub link ends in an arrow.
    overlay->SetSelected(1);
    auto dc = vexa::ui::CDC::CreateRecording();
    overlay->OnDraw(dc.get(), 1.0, 1);
    // Drawing must keep the same sub link objects. The checks that follow still use the pointers
    // fetched before the draw.
    EXPECT_EQ(overlay->GetAllPaths(), subs);
    EXPECT_EQ(subs[0]->GetLastSegment(), 0);
    EXPECT_EQ(subs[1]->GetLastSegment(), 0);
    EXPECT_EQ(subs[2]->GetLastSegment(), 1);
    EXPECT_EQ(subs[2]->GetEndArrowStyle(), CCompLink::kCapArrowAnchor);
    for (CCompLink* sub : subs)
        EXPECT_TRUE(sub->IsSelected());

    // Hit tests go to the sub links.
    EXPECT_TRUE(overlay->IsPointIn(CPoint(215, 36), 1.0));
    EXPECT_FALSE(overlay->IsPointIn(CPoint(250, 200), 1.0));

    // Moving moves the sub links with it.
    overlay->OnOffset(10, 0, 1.0);
    // The list is fetched again, so the check holds even if moving builds new sub links. The outer
    // ends go from 10 to 20 and from 510 to 520.
    EXPECT_EQ(PointsOf(overlay->GetAllPaths()[0])[0], CPoint(20, 10));
    EXPECT_EQ(PointsOf(overlay->GetAllPaths()[2])[1], CPoint(520, 10));
}

TEST_F(CurveDecompose, PortsOfOneSwitchThatAreLinkedGiveTheInnerLineAndTheCopy) {
    CCompDevice* a = Device(CRect(0, 0, 20, 20));
    CCompSwitch* s = l2test::AddSwitch(map, CRect(100, 0, 200, 40));
    CCompSwitchPort* p1 = l2test::AddPort(map, s, "p1", 1, 0, CRect(110, 30, 120, 40));
    CCompSwitchPort* p2 = l2test::AddPort(map, s, "p2", 1, 3, CRect(180, 30, 190, 40));
    CCompDevice* b = Device(CRect(300, 0, 320, 20));
    CLinkLine* between = Link(p1, p2);
    auto overlay = Path({a, p1, p2, b});
    const std::vector<CCompLink*> subs = overlay->GetAllPaths();
    // One more than between two switches, because the step from p1 to p2 gives two sub links here:
    // the line inside the switch first, then the copy of the page's link.
    ASSERT_EQ(subs.size(), 4u);
    auto* inner = dynamic_cast<CLinkLine*>(subs[1]);
    auto* copy = dynamic_cast<CLinkLine*>(subs[2]);
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetObjectID(), between->GetObjectID());
    // The inner line is the same-switch route: a U from one bottom port to the other.
    CLinkLine route;
    // The expected points come from the routing function itself, so this test follows a change of
    // the route as long as it keeps four points.
    SetSameSwitchPortLinkPoints(s, p1, p2, &route);
    EXPECT_EQ(PointsOf(inner), PointsOf(&route));
    EXPECT_EQ(PointsOf(inner).size(), 4u);

    // Unlinked ports of one switch: the inner line only.
    between->SetDeleted(1);
    // The split isn't updated by deleting the link, so it is run again. Without the copy, three
    // sub links are left. The pointers taken from the earlier list are not used after this.
    overlay->DecomposeL2Path();
    EXPECT_EQ(overlay->GetAllPaths().size(), 3u);

    // Unlinked ports of two switches: a line routed between them.
    CCompSwitch* other = l2test::AddSwitch(map, CRect(400, 0, 500, 40), "other");
    CCompSwitchPort* p3 = l2test::AddPort(map, other, "p3", 1, 0, CRect(410, 30, 420, 40));
    // No link joins p1 and p3, so there is nothing to copy and the middle section has to be
    // routed.
    auto crossing = Path({a, p1, p3, b});
    ASSERT_EQ(crossing->GetAllPaths().size(), 3u);
    CLinkLine expected;
    SetPortLinkPoints(p1, p3, &expected);
    EXPECT_EQ(PointsOf(crossing->GetAllPaths()[1]), PointsOf(&expected));
    EXPECT_EQ(PointsOf(&expected).size(), 4u);
}

TEST_F(CurveDecompose, WhatIsNotDecomposed) {
    CCompDevice* a = Device(CRect(0, 0, 20, 20));
    CCompDevice* b = Device(CRect(100, 0, 120, 20));
    // Devices only: one overlay through all points.
    auto plain = Path({a, b});
    ASSERT_EQ(plain->GetAllPaths().size(), 1u);
    EXPECT_EQ(PointsOf(plain->GetAllPaths()[0]), (std::vector<CPoint>{{10, 10}, {110, 10}}));
    // One point, a layer-3 path, or no page: none.
    EXPECT_TRUE(Path({a})->GetAllPaths().empty());
    auto layer3 = Path({a, b});
    // Decomposing a path of another layer returns without touching the list, so the sub link made
    // inside Path is still there.
    layer3->SetNetworkLayerType(1);
    layer3->DecomposeL2Path();
    EXPECT_EQ(layer3->GetAllPaths().size(), 1u); // kept from when it was layer 2
    // Having no page differs from having another layer: here the existing sub link is dropped and
    // the list ends up empty.
    plain->SetNetMap(nullptr);
    plain->DecomposeL2Path();
    EXPECT_TRUE(plain->GetAllPaths().empty());
}

} // namespace
