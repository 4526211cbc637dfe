// Buses in the page's relation index: indexed by host and by connected component, and following either
// when it moves.

#include "graphics/comp/comp_bus.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_relation_index.h"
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
    Index().GetBusByParentComp(host, hosted, false);
    EXPECT_EQ(hosted, (std::vector<CCompBase*>{bus}));

    std::vector<CCompBus*> buses;
    std::vector<int> indexes;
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
    Index().GetBusLineByHost(member, buses, indexes);
    EXPECT_TRUE(buses.empty());

    Index().AddBusRelation(nullptr, host);
    Index().AddBusRelationFromSub(bus, nullptr);
    Index().Clear();
    hosted.clear();
    Index().GetBusByParentComp(host, hosted, true);
    EXPECT_TRUE(hosted.empty());
}

TEST_F(BusRelation, BusFollowsItsHostWithWhatItConnects) {
    host->SetNormalRect(CRect(100, 50, 140, 90));
    map.FollowMainComp(host, 1.0, nullptr, false);
    EXPECT_EQ(bus->GetNormalStart(1.0), CPoint(120, 70)) << "the bus starts at the host's centre again";
    EXPECT_EQ(member->GetOriginalRect(), CRect(380, 280, 420, 320)) << "moved with the bus";
    EXPECT_EQ(Points()[1], CPoint(386, 100));
}

TEST_F(BusRelation, ConnectionPointFollowsItsComponent) {
    member->SetNormalRect(CRect(330, 60, 370, 100));
    map.FollowMainComp(member, 1.0, nullptr, false);
    EXPECT_EQ(Points()[1], CPoint(350, 80)) << "the point sits on the component's centre";
    EXPECT_EQ(bus->GetNormalStart(1.0), CPoint(20, 20)) << "the bus itself stays";
}
