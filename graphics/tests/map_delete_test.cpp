// The deletion cascade, bulk deletions and renames.

#include "graphics/command/x_cmd_del.h"
#include "graphics/command/x_cmd_multiple.h"
#include "graphics/comp/comp_bus.h"
#include "graphics/map/cmd_observer.h"
#include "graphics/map/component_list.h"
#include "graphics/map/component_store.h"
#include "l2_test_support.h"
#include "map_ops_support.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Deletes and renames components on a fresh page and checks what else changes with them. Deleting
// sets a mark and leaves the object in place, which is why the tests can still read deleted
// components and why undo can bring them back. Tests that depend on which label, link or bus
// belongs to what call BuildCompRelationship after adding and before deleting or renaming. The
// cascade then reports through two lists: what went along with the deleted component, and the
// surviving neighbours. AcceptAll stands in where a test needs an observer that turns no device
// away.
class AcceptAll : public ICmdObserver {
public:
    bool AcceptDevice(CCompBase*) override { return true; }
    ICmdObserver* Clone() override { return new AcceptAll; }
};

// The two lists are shared by the Delete calls of a test and are not emptied between them, so a
// test that compares a whole list after a second deletion clears it first.
class MapDelete : public vexa::ui::testing::AppTest {
protected:
    CNetMap page;
    std::vector<CCompBase*> deleted;
    std::vector<CCompDevice*> affected;

    // The component is marked here before the page is told. The page then marks and collects what
    // goes with it, so the component itself is not in deleted.
    void Delete(CCompBase* comp, ICmdObserver* observer = nullptr) {
        comp->SetDeleted(1);
        page.CompDeleted(comp, nullptr, deleted, affected, observer);
    }
    bool InDeleted(CCompBase* comp) const {
        return std::find(deleted.begin(), deleted.end(), comp) != deleted.end();
    }
    // Puts a vertical bus at x = 500 on the page, owned by host, with one slot for each member. An
    // empty member list gives a bus that no device sits on.
    CCompBus* AddBus(CCompBase* host, std::vector<CCompBase*> members) {
        auto* bus = new CCompBus();
        // The slots are set up from the member count before the loop below fills them.
        bus->SetInitData(static_cast<int>(members.size()));
        bus->SetTwoPoint(CPoint(500, 0), CPoint(500, 300));
        bus->SetParentComp(host);
        bus->SetParentCompID(static_cast<int>(host->GetObjectID()));
        page.AddCreatedComponent(bus, true, true);
        // Slots hold object ids and not pointers, so the members must already have their ids.
        for (size_t i = 0; i < members.size(); ++i)
            bus->SetLinkComp(static_cast<int>(i), members[i]->GetObjectID(), -1);
        return bus;
    }
};

} // namespace

// Both port labels go, even the one at the R2 end, because they belong to the link. R2 stays,
// keeps its own name label and is reported as affected.
TEST_F(MapDelete, ADeviceTakesItsLabelsLinksAndTheirPortLabelsInListOrder) {
    CCompDevice* r1 = mapops::AddDevice(page, "R1", CRect(0, 0, 40, 40));
    CCompDevice* r2 = mapops::AddDevice(page, "R2", CRect(200, 0, 240, 40));
    CCompLabel* name = mapops::AddLabel(page, r1, "R1", "", 1);
    CCompLabel* otherName = mapops::AddLabel(page, r1, "r1", "", 1);
    CCompLabel* ports[2];
    CLinkLine* link = mapops::AddLinkWithPortLabels(page, r1, r2, "e0", "e1", ports);
    CCompLabel* r2Name = mapops::AddLabel(page, r2, "R2", "", 1);
    page.BuildCompRelationship(nullptr);

    Delete(r1);
    // The link went in under the devices, ahead of the labels added after it.
    EXPECT_EQ(deleted, (std::vector<CCompBase*>{link, ports[0], ports[1], name}));
    EXPECT_FALSE(otherName->IsDeleted()) << "names compare exactly";
    EXPECT_FALSE(r2Name->IsDeleted());
    EXPECT_EQ(affected, std::vector<CCompDevice*>{r2});

    // A device without a name takes nothing with it, although the page still holds other labels
    // and devices.
    CCompDevice* unnamed = mapops::AddDevice(page, "", CRect(0, 100, 40, 140));
    deleted.clear();
    Delete(unnamed);
    EXPECT_TRUE(deleted.empty());
}

// Of three linked neighbours one is reported. The device whose state already has 0x80 is skipped,
// as is the one of type 1007. The router gains 0x80 when it is reported, and that mark keeps a
// neighbour from being listed twice.
TEST_F(MapDelete, NeighboursAreReportedOnceAndNotOnALayer2Page) {
    CCompDevice* hub = mapops::AddDevice(page, "HUB", CRect(0, 0, 40, 40));
    CCompDevice* router = mapops::AddDevice(page, "R", CRect(200, 0, 240, 40), 1000);
    CCompDevice* marked = mapops::AddDevice(page, "M", CRect(200, 100, 240, 140), 1001);
    CCompDevice* lan = mapops::AddDevice(page, "L", CRect(200, 200, 240, 240), 1007);
    marked->SetState(0x80);
    for (CCompDevice* d : {router, marked, lan})
        page.AddLink(hub, d, "", "", false, nullptr, 0, false);
    page.BuildCompRelationship(nullptr);
    // The observer accepts every device, so the neighbours missing from the list were left out by
    // the page itself.
    AcceptAll observer;
    Delete(hub, &observer);
    EXPECT_EQ(affected, std::vector<CCompDevice*>{router});
    EXPECT_EQ(router->GetState() & 0x80, 0x80);

    CNetMap l2;
    l2.SetNetMapType(2);
    CCompDevice* x = mapops::AddDevice(l2, "X", CRect(0, 0, 40, 40));
    CCompDevice* y = mapops::AddDevice(l2, "Y", CRect(100, 0, 140, 40));
    CLinkLine* link = l2.AddLink(x, y, "", "", false, nullptr, 0, false);
    // The list still holds the router from the first page and would hide whether the layer 2 page
    // added anything.
    affected.clear();
    x->SetDeleted(1);
    l2.CompDeleted(x, nullptr, deleted, affected, &observer);
    EXPECT_TRUE(link->IsDeleted());
    EXPECT_TRUE(affected.empty());
}

// A bus outlives a deleted member while another live device sits on it. Deleting D1 leaves D2, so
// the bus stays; deleting D2 leaves none, so the bus and its label go, though HOST still stands.
TEST_F(MapDelete, BusesHostedElsewhereGoWithTheirLastDevice) {
    CCompDevice* host = mapops::AddDevice(page, "HOST", CRect(0, 0, 40, 40));
    CCompDevice* d1 = mapops::AddDevice(page, "D1", CRect(100, 100, 140, 140));
    CCompDevice* d2 = mapops::AddDevice(page, "D2", CRect(100, 200, 140, 240));
    CCompBus* bus = AddBus(host, {d1, d2});
    CCompLabel* busLabel = mapops::AddLabel(page, bus, "HOST");
    page.BuildCompRelationship(nullptr);
    // The glue point is moved off the bus line at x = 500, so its return to the start point after
    // D1 goes can be seen.
    bus->SetGluePoint(0, CPoint(520, 100), 1.0);

    Delete(d1);
    EXPECT_FALSE(bus->IsDeleted()) << "d2 still sits on the bus";
    EXPECT_EQ(bus->GetGluePoint(0, 1.0), bus->GetNormalStart(1.0)) << "d1's line went back to rest";
    Delete(d2);
    EXPECT_TRUE(bus->IsDeleted());
    EXPECT_TRUE(busLabel->IsDeleted());
    EXPECT_TRUE(InDeleted(busLabel));

    CCompBus* empty = AddBus(host, {});
    CCompDevice* bystander = mapops::AddDevice(page, "B", CRect(300, 300, 340, 340));
    page.BuildCompRelationship(nullptr);
    Delete(bystander);
    EXPECT_TRUE(empty->IsDeleted()) << "a bus with no device at all goes with any deleted device";
}

// Deletion runs down from the host: first the bus, then what hangs on the member, then the member
// itself. In the other direction, deleting a member does not take the host.
TEST_F(MapDelete, AHostTakesItsBusWithTheDevicesOnIt) {
    CCompDevice* host = mapops::AddDevice(page, "HOST", CRect(0, 0, 40, 40));
    CCompDevice* member = mapops::AddDevice(page, "M", CRect(100, 100, 140, 140));
    CCompLabel* memberName = mapops::AddLabel(page, member, "M", "", 1);
    CCompBus* bus = AddBus(host, {member});
    page.BuildCompRelationship(nullptr);
    Delete(host);
    EXPECT_EQ(deleted, (std::vector<CCompBase*>{bus, memberName, member}));
}

// The link and its port labels come before the port they hang on, and the switch's name label
// comes last. The switch is not in the list, yet Undo restores it too.
TEST_F(MapDelete, ASwitchTakesItsLivePortsAndUndoBringsEverythingBack) {
    CCompSwitch* sw = l2test::AddSwitch(page, CRect(0, 0, 200, 100));
    CCompSwitchPort* live = l2test::AddPort(page, sw, "p1", 0, 0, CRect(10, 0, 30, 10));
    CCompSwitchPort* gone = l2test::AddPort(page, sw, "p2", 0, 1, CRect(50, 0, 70, 10));
    live->SetDevNmgrID("sw:p1");
    gone->SetDevNmgrID("sw:p2");
    // Marked before the command runs, so the command must not record this port. If it did, Undo
    // would bring back something it had not deleted.
    gone->SetDeleted(1);
    CCompDevice* host = mapops::AddDevice(page, "H", CRect(0, 300, 40, 340));
    CCompLabel* ports[2];
    CLinkLine* link = mapops::AddLinkWithPortLabels(page, live, host, "p1", "h0", ports);
    CCompLabel* swName = mapops::AddLabel(page, sw, "sw", "", 1);
    page.BuildCompRelationship(nullptr);

    CXCmdDel cmd(&page, nullptr);
    cmd.Init(sw);
    cmd.Do();
    // This refers to the command's own list and is compared before Undo is called.
    const std::vector<CCompBase*>& list = cmd.GetDeletedComps();
    EXPECT_EQ(list, (std::vector<CCompBase*>{link, ports[0], ports[1], live, swName}));
    EXPECT_TRUE(sw->IsDeleted() && live->IsDeleted() && link->IsDeleted() && swName->IsDeleted());
    cmd.Undo();
    for (CCompBase* c : std::vector<CCompBase*>{sw, live, link, ports[0], ports[1], swName})
        EXPECT_FALSE(c->IsDeleted());
    EXPECT_TRUE(gone->IsDeleted());
}

// The first call finds one BGP link that is already deleted, so it returns 0, records nothing and
// leaves the page unmodified. Once the link is live again, the same call returns 1 and records one
// step.
TEST_F(MapDelete, ClearingBgpLinksRecordsOnlyWhatItDeletes) {
    CCompDevice* a = mapops::AddDevice(page, "A", CRect(0, 0, 40, 40));
    CCompDevice* b = mapops::AddDevice(page, "B", CRect(200, 0, 240, 40));
    page.AddLink(a, b, "", "", false, nullptr, 0, false);
    CLinkLine* dead = page.AddBgpLink(a, b);
    dead->SetDeleted(1);
    page.SetModified(false);
    CXCmdMultiple group;
    EXPECT_EQ(page.ClearBgpLinks(&group), 0);
    EXPECT_TRUE(group.IsEmpty());
    EXPECT_FALSE(page.IsModified());

    dead->SetDeleted(0);
    EXPECT_EQ(page.ClearBgpLinks(&group), 1);
    EXPECT_EQ(group.GetCount(), 1u);
    EXPECT_TRUE(dead->IsDeleted());
    EXPECT_TRUE(page.IsModified());
    // The page already deleted the link while recording it, so the group is marked as executed
    // instead of being run, and Undo can then take the step back.
    group.SetExecuted();
    group.Undo();
    EXPECT_FALSE(dead->IsDeleted());
    // The 2 counts the two devices. The null group means no undo steps are collected.
    EXPECT_EQ(page.ClearComp(6, 1000, nullptr), 2);
    EXPECT_TRUE(a->IsDeleted() && b->IsDeleted());
}

// Renames match names ignoring case, unlike the deletion of name labels, which compares exactly.
TEST_F(MapDelete, RenamesReachLinkEndsAndLabelsThatDifferOnlyInCase) {
    CCompDevice* r1 = mapops::AddDevice(page, "R1", CRect(0, 0, 40, 40));
    CCompDevice* r2 = mapops::AddDevice(page, "R2", CRect(200, 0, 240, 40));
    CCompLabel* ports[2];
    CLinkLine* link = mapops::AddLinkWithPortLabels(page, r1, r2, "e0", "e1", ports);
    // The link end and its port label are set to "r1" while the device is "R1", so an exact
    // comparison would miss both.
    link->SetDevName(0, "r1");
    ports[0]->SetDeviceName("r1");
    CCompLabel* name = mapops::AddLabel(page, r1, "R1", "", 1);
    // A label of type 33 follows the rename in its device name but keeps its text, while the type
    // 1 label shows the name and so changes its text.
    CCompLabel* info = mapops::AddLabel(page, r1, "R1", "", 33);
    page.BuildCompRelationship(nullptr);

    page.ChangeDeviceName(static_cast<int>(r1->GetObjectID()), "Core");
    EXPECT_EQ(r1->GetDevNmgrID(), "Core");
    EXPECT_EQ(link->GetDevName(0), "Core");
    EXPECT_EQ(ports[0]->GetDeviceName(), "Core");
    EXPECT_EQ(ports[1]->GetDeviceName(), "R2");
    EXPECT_EQ(link->GetDevName(1), "R2");
    EXPECT_EQ(name->GetValueString(), "Core");
    EXPECT_EQ(info->GetDeviceName(), "Core");
    EXPECT_EQ(info->GetValueString(), "R1");

    // The link is found by id and its end by device and port name. "core" and "E0" match end 0,
    // which is called "Core" since the rename above, and the port at the other end stays "e1".
    page.ChangePortName(static_cast<int>(link->GetObjectID()), "core", "E0", "Gi0");
    EXPECT_EQ(link->GetPortName(0), "Gi0");
    EXPECT_EQ(ports[0]->GetPortName(), "Gi0");
    EXPECT_EQ(ports[1]->GetPortName(), "e1");
}

// The hub is the second end of one link and the first end of the other, so its port labels are
// toLeft[1] and toRight[0]. The outer two belong to Left and Right and must keep their names.
TEST_F(MapDelete, ARenameReachesThePortLabelsOfEachLinkAndRefilesTheWidenedNameLabel) {
    CCompDevice* left = mapops::AddDevice(page, "Left", CRect(0, 200, 40, 240));
    CCompDevice* hub = mapops::AddDevice(page, "Hub", CRect(200, 200, 240, 240));
    CCompDevice* right = mapops::AddDevice(page, "Right", CRect(400, 200, 440, 240));
    CCompLabel* toLeft[2];
    CCompLabel* toRight[2];
    mapops::AddLinkWithPortLabels(page, left, hub, "e0", "e1", toLeft);
    mapops::AddLinkWithPortLabels(page, hub, right, "e2", "e3", toRight);
    CCompLabel* name = mapops::AddLabel(page, hub, "Hub", "", 1);
    page.BuildCompRelationship(nullptr);
    const CRect before = name->GetRealRect(1.0);

    const std::string renamed = "Hub with a name far longer than the one before";
    page.ChangeDeviceName(static_cast<int>(hub->GetObjectID()), renamed);
    EXPECT_EQ(toLeft[1]->GetDeviceName(), renamed);
    EXPECT_EQ(toRight[0]->GetDeviceName(), renamed);
    EXPECT_EQ(toLeft[0]->GetDeviceName(), "Left");
    EXPECT_EQ(toRight[1]->GetDeviceName(), "Right");
    EXPECT_EQ(name->GetValueString(), renamed);

    // The name label grew to its text, and the page's store holds the extent it grew to.
    const CRect after = name->GetRealRect(1.0);
    // The label has to grow by more than 20, or the store check below could pass with the extent
    // from before the rename.
    ASSERT_GT(after.right, before.right + 20);
    EXPECT_EQ(page.GetStore().ExtentOf(name), after);
}

// The four setters share one signature, so a table of member pointers runs the same checks on each
// of them.
TEST_F(MapDelete, ChangedRecordItemsRebuildTheDevicesInformationLabels) {
    using Change = void (CNetMap::*)(int, const std::string&);
    const struct {
        const char* name;
        Change change;
    } cases[] = {{"type", &CNetMap::ChangeDevType},
                 {"serial number", &CNetMap::ChangeSN},
                 {"software version", &CNetMap::ChangeIosVer},
                 {"management address", &CNetMap::ChangeMngIp}};
    int x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // x gives both the name and the place, so the rounds make D0, D100, D200 and D300 without
        // overlap on the one page they share.
        CCompDevice* device = mapops::AddDevice(page, "D" + std::to_string(x), CRect(x, 0, x + 40, 40));
        mapops::AddLabel(page, device, device->GetDevNmgrID(), "", 1);
        page.BuildCompRelationship(nullptr);
        x += 100;
        // Every information label is made, whichever item changed; the new text is not what they show.
        (page.*c.change)(static_cast<int>(device->GetObjectID()), "new value");
        std::vector<int> kinds;
        for (CCompLabel* label : page.GetDeviceInfoLabels(device, false, false)) {
            kinds.push_back(label->GetValueType());
            EXPECT_EQ(label->GetValueString(), "");
        }
        // Five labels come back, in this order. The name label of type 1 added above is not among
        // them.
        EXPECT_EQ(kinds, (std::vector<int>{32, 33, 34, 35, 36}));
        // An id naming no device changes nothing.
        const int before = page.GetComponentList().GetCount();
        (page.*c.change)(static_cast<int>(page.GetMaxObjID() + 7), "x");
        (page.*c.change)(static_cast<int>(page.GetComponentList().back()->GetObjectID()), "x"); // a label
        // Neither an id above the highest in use nor the id of a label may create labels, so the
        // count taken after the real change must hold.
        EXPECT_EQ(page.GetComponentList().GetCount(), before);
    }
}
