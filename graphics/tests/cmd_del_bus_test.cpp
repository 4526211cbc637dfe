// Deleting a device that a bus connects along with another, and taking the deletion back: the bus's
// connection point goes back onto the device.

#include "graphics/command/x_cmd_del.h"
#include "graphics/comp/comp_bus.h"
#include "graphics/comp/comp_device.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// A host (id 1) with a bus running right from its centre, connecting two devices (ids 2 and 4).
class CmdDelBus : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
        host = AddDevice(CRect(0, 0, 40, 40), 1, "H");
        first = AddDevice(CRect(280, 230, 320, 270), 2, "M1");
        second = AddDevice(CRect(380, 230, 420, 270), 4, "M2");
        bus = AddBus(3, 3, CPoint(20, 20), CPoint(420, 20));
        bus->SetLinkComp(1, 2, 0);
        bus->SetLinkComp(2, 4, 0);
        map.BuildCompRelationship(nullptr);
        map.FollowMainComp(first, 1.0, nullptr, false);
        map.FollowMainComp(second, 1.0, nullptr, false);
    }
    CCompDevice* AddDevice(CRect rect, uint32_t id, const char* name) {
        auto* device = new CCompDevice(1000);
        device->SetNormalRect(rect);
        device->SetObjectID(id);
        device->SetDevNmgrID(name);
        map.AddCreatedComponent(device, false, true);
        return device;
    }
    CCompBus* AddBus(uint32_t id, int points, CPoint start, CPoint end) {
        auto* made = new CCompBus();
        made->SetInitData(points);
        made->SetTwoPoint(start, end);
        made->SetObjectID(id);
        made->SetParentCompID(1);
        map.AddCreatedComponent(made, false, true);
        return made;
    }
    std::vector<CPoint> Points() const {
        std::vector<CPoint> points;
        CPoint start, end;
        bus->GetPointArray(points, start, end, 1.0);
        return points;
    }

    CNetMap map;
    CCompDevice* host = nullptr;
    CCompDevice* first = nullptr;
    CCompDevice* second = nullptr;
    CCompBus* bus = nullptr;
};

} // namespace

TEST_F(CmdDelBus, UndoPutsTheConnectionPointBackOnTheDevice) {
    const std::vector<CPoint> before = Points();
    ASSERT_EQ(before[1], first->GetNormalRect(1.0).CenterPoint());
    CXCmdDel del(&map, nullptr);
    del.Init(first);
    del.Do();
    EXPECT_FALSE(bus->IsDeleted()) << "another device is still connected";
    del.Undo();
    EXPECT_FALSE(first->IsDeleted());
    EXPECT_EQ(Points(), before);
}

// Deleting a device puts its connection point back onto the bus's start at whatever zoom the page shows,
// also where the start in view units is not whole.
TEST_F(CmdDelBus, DeletingPutsTheConnectionPointOnTheStartAtAnyZoom) {
    auto* other = AddBus(5, 2, CPoint(101, 33), CPoint(501, 33));
    other->SetLinkComp(0, 2, 0);
    other->SetLinkComp(1, 4, 0);
    map.BuildCompRelationship(nullptr);
    map.FollowMainComp(first, 1.0, nullptr, false);
    const auto pointOf = [&](CCompBus* b, int i) {
        std::vector<CPoint> points;
        CPoint start, end;
        b->GetPointArray(points, start, end, 1.0);
        return points[i];
    };
    ASSERT_EQ(pointOf(other, 0), first->GetNormalRect(1.0).CenterPoint());
    for (const double zoom : {1.0, 0.75, 0.3, 1.5}) {
        SCOPED_TRACE(zoom);
        map.SetActiveZoom(zoom);
        CXCmdDel del(&map, nullptr);
        del.Init(first);
        del.Do();
        EXPECT_EQ(pointOf(other, 0), CPoint(101, 33));
        EXPECT_EQ(pointOf(bus, 1), CPoint(20, 20));
        del.Undo();
        map.FollowMainComp(first, 1.0, nullptr, false);
        ASSERT_EQ(pointOf(other, 0), first->GetNormalRect(1.0).CenterPoint());
    }
}
