// Buses in the page's relation index: indexed by host and by connected component, and following either
// when it moves.

#include "graphics/comp/comp_bus.h"
#include "graphics/comp/comp_device.h"
#include "graphics/geometry/map_geometry.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/label/comp_label.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// A host at (0, 0)-(40, 40) whose bus runs right from its centre, with a device attached at point 1.
class BusRelation : public vexa::ui::testing::AppTest {
protected:
    // Ids come first and pointers later: the bus names its parent (1) and its linked component (2)
    // by object id, and BuildCompRelationship turns those ids into relations. It therefore runs
    // last, after every component is on the page and the bus has its ids set.
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
        host = AddDevice(CRect(0, 0, 40, 40), 1);
        member = AddDevice(CRect(280, 230, 320, 270), 2);
        bus = new CCompBus();
        bus->SetInitData(2);
        bus->SetTwoPoint(CPoint(20, 20), CPoint(420, 20));
        bus->SetObjectID(3);
        bus->SetParentCompID(1);
        bus->SetLinkComp(1, 2, 0);
        bus->SetLinkComp(0, 999, 0); // nothing on the page
        map.AddCreatedComponent(bus, false, true);
        map.BuildCompRelationship(nullptr);
    }
    CCompDevice* AddDevice(CRect rect, uint32_t id) {
        auto* device = new CCompDevice(1000);
        device->SetNormalRect(rect);
        device->SetObjectID(id);
        map.AddCreatedComponent(device, false, true);
        return device;
    }
    // Reads the connection points in page units, as the zoom is 1; the line's ends are fetched too
    // but dropped.
    std::vector<CPoint> Points() const {
        std::vector<CPoint> points;
        CPoint start, end;
        bus->GetPointArray(points, start, end, 1.0);
        return points;
    }
    CCompRelation& Index() { return *map.GetCompRelation(); }

    CNetMap map;
    CCompDevice* host = nullptr;
    CCompDevice* member = nullptr;
    CCompBus* bus = nullptr;
};

} // namespace

TEST_F(BusRelation, IndexedByHostAndByConnectedComponent) {
    EXPECT_EQ(bus->GetParentComp(), host);
    std::vector<CCompBase*> hosted;
    // The last argument tells whether deleted buses are included, as the two queries after
    // SetDeleted show.
    Index().GetBusByParentComp(host, hosted, false);
    EXPECT_EQ(hosted, (std::vector<CCompBase*>{bus}));

    std::vector<CCompBus*> buses;
    std::vector<int> indexes;
    // The two lists are parallel: indexes[i] is the connection point through which buses[i] is
    // attached.
    Index().GetBusLineByHost(member, buses, indexes);
    EXPECT_EQ(buses, (std::vector<CCompBus*>{bus}));
    EXPECT_EQ(indexes, (std::vector<int>{1}));
    buses.clear(), indexes.clear();
    Index().GetBusLineByHost(host, buses, indexes);
    EXPECT_TRUE(buses.empty()) << "the host is not connected to its own bus";

    bus->SetDeleted(1);
    hosted.clear();
    Index().GetBusByParentComp(host, hosted, false);
    EXPECT_TRUE(hosted.empty());
    Index().GetBusByParentComp(host, hosted, true);
    EXPECT_EQ(hosted.size(), 1u);
    // This query has no flag for deleted buses and leaves them out.
    Index().GetBusLineByHost(member, buses, indexes);
    EXPECT_TRUE(buses.empty());

    // Nothing is compared after these two calls: they only have to return when given a null bus or
    // a null component.
    Index().AddBusRelation(nullptr, host);
    Index().AddBusRelationFromSub(bus, nullptr);
    Index().Clear();
    hosted.clear();
    // Even with deleted buses included nothing is found, so Clear has dropped the host's entry.
    Index().GetBusByParentComp(host, hosted, true);
    EXPECT_TRUE(hosted.empty());
}

TEST_F(BusRelation, BusFollowsItsHostWithWhatItConnects) {
    host->SetNormalRect(CRect(100, 50, 140, 90));
    map.FollowMainComp(host, 1.0, nullptr, false);
    EXPECT_EQ(bus->GetNormalStart(1.0), CPoint(120, 70)) << "the bus starts at the host's centre again";
    // The host's centre goes from (20, 20) to (120, 70), a shift of (100, 50), and the member's
    // rectangle moves by the same amount.
    EXPECT_EQ(member->GetOriginalRect(), CRect(380, 280, 420, 320)) << "moved with the bus";
    // The point was laid out at (286, 50) and is shifted like the rest. It is not pulled to the
    // member's centre, which is now (400, 300).
    EXPECT_EQ(Points()[1], CPoint(386, 100));
}

TEST_F(BusRelation, ConnectionPointFollowsItsComponent) {
    member->SetNormalRect(CRect(330, 60, 370, 100));
    map.FollowMainComp(member, 1.0, nullptr, false);
    EXPECT_EQ(Points()[1], CPoint(350, 80)) << "the point sits on the component's centre";
    EXPECT_EQ(bus->GetNormalStart(1.0), CPoint(20, 20)) << "the bus itself stays";
}

TEST_F(BusRelation, ASwitchPortsBusLaysItsLabelsAlongItsLine) {
    auto* port = new CCompSwitchPort();
    port->SetNormalRect(CRect(500, 500, 510, 510));
    port->SetObjectID(20);
    map.AddCreatedComponent(port, false, true);
    auto* portBus = new CCompBus();
    portBus->SetInitData(1);
    portBus->SetTwoPoint(CPoint(505, 505), CPoint(705, 505));
    portBus->SetObjectID(21);
    portBus->SetParentCompID(20);
    map.AddCreatedComponent(portBus, false, true);
    // The owner must have its object id before this is called, because the label stores that id as
    // its parent.
    auto label = [&](CCompBase* owner, uint32_t id) {
        auto* l = new CCompLabel(CRect(0, 0, 60, 14));
        l->SetObjectID(id);
        l->SetValueType(13);
        l->SetValueString("ping");
        l->SetXOffset(0.25f);
        l->SetParentCompID(static_cast<int>(owner->GetObjectID()));
        map.AddCreatedComponent(l, false, true);
        return l;
    };
    CCompLabel* onPort = label(portBus, 22);
    CCompLabel* onHost = label(bus, 23);
    // The build in SetUp ran before the port, its bus and the labels existed, so the relations are
    // built again.
    map.BuildCompRelationship(nullptr);
    ASSERT_EQ(map.GetMapCompFinder()->FindCompBus(20), portBus);

    // What laying a label along a bus from its start puts it at.
    auto laid = [](CCompLabel& l, CCompBus& b) {
        std::vector<CPoint> points;
        CPoint a, e;
        b.GetPointArray(points, a, e, 1.0);
        // Laying out a copy leaves the real label untouched while keeping its text, offset and
        // vertical placement. For the port's bus the length passed is 200 and the offset 0.25.
        CCompLabel expected(l);
        expected.CalcRect(nullptr, a, GetLineAngle(a, e), l.GetYPosType(),
                          static_cast<float>(GetDistanceOfTwoPt(a, e)), l.GetXOffset());
        return expected;
    };
    // The bound rectangle is made valid and the ping direction set to 2 beforehand, so the checks
    // below can only pass if following the port resets both.
    onPort->GetBoundRect().SetRect(CPoint(0, 0), CPoint(1, 0), CPoint(0, 1), CPoint(1, 1), true);
    onPort->SetProxyPingDirection(2);
    map.FollowMainComp(port, 1.0, nullptr, true);
    const CCompLabel expected = laid(*onPort, *portBus);
    EXPECT_EQ(onPort->GetNormalRect(1.0), expected.GetNormalRect(1.0));
    EXPECT_NE(onPort->GetNormalRect(1.0), CRect(0, 0, 60, 14));
    EXPECT_EQ(onPort->GetProxyPingDirection(), 1) << "along a bus running right";
    EXPECT_FALSE(onPort->GetBoundRect().IsValid());

    // A plain host's bus only carries its labels along, and a deleted port bus keeps them where they are.
    CRect hostLabel = onHost->GetNormalRect(1.0);
    host->SetNormalRect(CRect(100, 50, 140, 90));
    map.FollowMainComp(host, 1.0, nullptr, false);
    // The host moved from (0, 0) to (100, 50) and its label is expected to shift by exactly that,
    // with no new layout along the line.
    hostLabel.OffsetRect(100, 50);
    EXPECT_EQ(onHost->GetNormalRect(1.0), hostLabel);
    // The label is put at a known place first, so that a layout along the deleted bus would show
    // up as a change.
    onPort->SetNormalRect(CRect(0, 0, 60, 14));
    portBus->SetDeleted(1);
    map.FollowMainComp(port, 1.0, nullptr, false);
    EXPECT_EQ(onPort->GetNormalRect(1.0), CRect(0, 0, 60, 14));
}
