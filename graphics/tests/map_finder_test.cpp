// The page's finder: lookups by name, device id, label owner and kind, and link ends, each answering as a
// walk from head to tail (first match, deleted components passed over).
#include "graphics/comp/comp_cluster.h"
#include "graphics/comp/comp_device.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MapFinder : public ::testing::Test {
protected:
    CCompDevice* Device(const std::string& name, uint32_t id, int16_t type = 1000) {
        auto* d = new CCompDevice(type);
        d->SetDevNmgrID(name);
        d->SetDeviceID(id);
        map.AddCreatedComponent(d, true, true);
        return d;
    }
    CLinkLine* Link(CCompBase* a, const char* portA, CCompBase* b, const char* portB, int linkType = 0) {
        auto* l = new CLinkLine(0);
        l->SetLinkComp(0, a->GetObjectID(), -1);
        l->SetLinkComp(1, b->GetObjectID(), -1);
        auto* da = dynamic_cast<CCompDevice*>(a);
        auto* db = dynamic_cast<CCompDevice*>(b);
        l->SetDevName(0, da ? da->GetDevNmgrID().c_str() : "");
        l->SetDevName(1, db ? db->GetDevNmgrID().c_str() : "");
        l->SetPortName(0, portA);
        l->SetPortName(1, portB);
        l->SetLinkType(linkType);
        map.AddCreatedComponent(l, true, true);
        return l;
    }
    CCompLabel* Label(int parent, int valueType, const std::string& device, const std::string& port,
                      const std::string& value = {}, int yPos = 0) {
        auto* l = new CCompLabel();
        l->SetParentCompID(parent);
        l->SetValueType(valueType);
        l->SetDeviceName(device);
        l->SetPortName(port);
        l->SetValueString(value);
        l->SetYPosType(yPos);
        map.AddCreatedComponent(l, true, true);
        return l;
    }
    CNetMap map;
    CMapCompFinder& finder = *map.GetMapCompFinder();
};

TEST_F(MapFinder, DevicesByNameAndIdSkipDeletedOnes) {
    CCompDevice* gone = Device("core", 7);
    gone->SetDeleted(1);
    CCompDevice* core = Device("core", 8, 1001);
    EXPECT_EQ(finder.FindDevice("core"), core);
    EXPECT_EQ(finder.FindDevice("core", true), gone);
    EXPECT_EQ(finder.FindDevice("CORE"), nullptr); // exact
    EXPECT_EQ(finder.FindDevice(nullptr), nullptr);
    EXPECT_EQ(finder.FindDeviceComponent(8), core);
    EXPECT_EQ(finder.FindDeviceComponent(8, 1001), core);
    EXPECT_EQ(finder.FindDeviceComponent(8, 1000), nullptr);
    EXPECT_EQ(finder.FindDeviceComponent(7), nullptr);
    std::vector<std::string> names;
    finder.GetDeviceNamesByType(1001, names);
    EXPECT_EQ(names, std::vector<std::string>{"core"});
}

TEST_F(MapFinder, LinkObjectsCompareNamesWithoutCase) {
    auto* cluster = new CCompCluster();
    cluster->SetClusterName("Branch");
    map.AddCreatedComponent(cluster, true, true);
    EXPECT_EQ(finder.FindLinkObj("BRANCH", cluster->GetType()), cluster);
    EXPECT_EQ(finder.FindLinkObj("BRANCH", int16_t(cluster->GetType() + 1)), nullptr);
    EXPECT_EQ(finder.FindLinkObj(nullptr, cluster->GetType()), nullptr);
    std::vector<CCompBase*> groups;
    finder.GetDeviceGroup(groups);
    EXPECT_EQ(groups.size(), cluster->GetType() == 66 ? 1u : 0u);
}

TEST_F(MapFinder, LabelsByOwnerKindDeviceAndPort) {
    CCompLabel* name = Label(5, 1, "r1", "", "r1");
    CCompLabel* ip = Label(5, 3, "r1", "Gi0/1", "10.0.0.1", 2);
    CCompLabel* other = Label(6, 3, "r1", "Gi0/2", "10.0.0.2", 2);
    EXPECT_EQ(finder.FindLabelOfMainComp(5), name);
    EXPECT_EQ(finder.FindLabel(5, 3), ip);
    EXPECT_EQ(finder.FindLabel(5, -1), name);
    EXPECT_EQ(finder.FindLabel(3, "10.0.0.2"), other);
    EXPECT_EQ(finder.FindLabel(3, "r1", "Gi0/2"), other);
    EXPECT_EQ(finder.FindLabel(3, "r1", nullptr), ip);
    EXPECT_EQ(finder.FindLabel(3, nullptr, "Gi0/2"), nullptr);
    EXPECT_EQ(finder.FindLabelInPos(2, "r1", nullptr), ip); // the name label has no port
    EXPECT_EQ(finder.FindLabelInPos(0, "r1", nullptr), nullptr);
    EXPECT_EQ(finder.FindLabelOfPort("r1", "Gi0/2", 6, -1), other);
    EXPECT_EQ(finder.FindLabelOfPort("r1", "Gi0/2", 5, -1), nullptr);
}

TEST_F(MapFinder, LinksByEndsPortsAndTypes) {
    CCompDevice* a = Device("a", 1);
    CCompDevice* b = Device("b", 2);
    CCompDevice* c = Device("c", 3);
    CLinkLine* ab = Link(a, "p1", b, "p2");
    CLinkLine* ab2 = Link(a, "p3", b, "p4", 1);
    CLinkLine* ca = Link(c, "x", a, "y");
    EXPECT_EQ(finder.FindLink(static_cast<CCompBase*>(a), static_cast<CCompBase*>(b), true), ab);
    EXPECT_EQ(finder.FindLink(static_cast<CCompBase*>(b), static_cast<CCompBase*>(a), true), nullptr);
    EXPECT_EQ(finder.FindLink(static_cast<CCompBase*>(b), static_cast<CCompBase*>(a), false), ab);
    EXPECT_EQ(finder.FindLink(a, b, false, 1), ab2);
    EXPECT_EQ(finder.FindLink(a, nullptr, false, 1), nullptr);
    EXPECT_EQ(finder.FindLink(b, a, "p4", "p3", false, -1), ab2);
    EXPECT_EQ(finder.FindLink(b, a, "p4", "p3", true, -1), nullptr);
    EXPECT_EQ(finder.FindLink("a", "y", 0), ca);
    EXPECT_EQ(finder.FindLink("a", "y", 1), nullptr);
    EXPECT_EQ(finder.FindLink("b", "a", "p2", "p1"), ab); // both pairs in either order
    EXPECT_EQ(finder.FindLink("", "", "p1", "p2"), nullptr);
    std::vector<CLinkLine*> found{ca};
    EXPECT_EQ(finder.FindLink(found, "a", "p3", -1, false), 2); // appended, not cleared
    EXPECT_EQ(found.back(), ab2);
    std::vector<CCompBase*> links;
    EXPECT_EQ(finder.GetLinks(b, a, links), 2);
    EXPECT_EQ(finder.FindLink(a, "b", "p4", b, "a", "p3"), ab2);
    EXPECT_EQ(finder.FindLink(a, "a", "p3", b, "b", "p4"), ab2);
    EXPECT_EQ(finder.FindLink(a, "a", "p1", b, "b", "p4"), nullptr);
    ab->SetDeleted(1);
    EXPECT_EQ(finder.GetLinks(a, b, links), 1);
}

} // namespace
