// The page's label operations: device name and information labels, object and MIB labels, monitor and
// route-table labels, link and port label queries, hiding and deleting, moving and the empty hooks.

#include "graphics/comp/comp_device.h"
#include "graphics/label/comp_label.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/link/link_line.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "graphics/text/comp_text_ex.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vexa::ui::CRect;

namespace {

// Builds small maps from devices, links and labels and checks what the page's label operations
// create, move, show, hide and delete. The helpers add a component to the page and, for a link or
// a label with a parent, also enter it in the page's relation index, from which LabelsOf reads.
// Devices are later found by name or pointer, links by pointer or object id, and labels by kind,
// the number given to SetValueType. Deleting only marks a label, so the tests go on using their
// pointers afterwards and may see the same object come back.
class MapLabelOps : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
    }

    // The name is set before the device joins the page. Tests later pass that same string, such as
    // "R1", to calls that look the device up, so two devices in one test need different names.
    CCompDevice* Device(const std::string& name, CRect rect, int16_t type = 1000) {
        auto* device = new CCompDevice(type);
        device->SetDevNmgrID(name);
        device->SetNormalRect(rect);
        map.AddCreatedComponent(device, true, true);
        return device;
    }
    // With a null parent the label gets parent id 0 and no index entry. The device name defaults
    // to R1, so a label for another device must pass its own name, or it will claim to belong to
    // R1.
    CCompLabel* Label(CCompBase* parent, int kind, const std::string& value, const std::string& device = "R1",
                      const std::string& port = "") {
        auto* label = new CCompLabel(CRect(0, 0, 60, 14));
        label->SetParentCompID(parent ? static_cast<int>(parent->GetObjectID()) : 0);
        label->SetValueType(kind);
        label->SetValueString(value);
        label->SetValueAlias(value);
        label->SetDeviceName(device);
        label->SetPortName(port);
        map.AddCreatedComponent(label, true, true);
        // The parent id stored in the label and this index entry are separate records. Without the
        // entry LabelsOf would not find the label, although its parent id is right.
        if (parent)
            map.GetCompRelation()->AddLabelRelation(label, parent);
        return label;
    }
    // Makes a the end 0 and b the end 1, and the order matters: label queries report the start for
    // labels that carry the device and port name of end 0.
    CLinkLine* Link(CCompDevice* a, const std::string& portA, CCompDevice* b, const std::string& portB) {
        auto* link = new CLinkLine(0);
        // The ends lie at the device centres: rectangles 0 to 40 and 200 to 240 wide, both 40
        // high, give (20, 20) and (220, 20).
        vexa::ui::CPoint ends[2] = {a->GetNormalRect(1.0).CenterPoint(), b->GetNormalRect(1.0).CenterPoint()};
        link->SetTwoPoint(ends);
        link->SetLinkComp(0, a->GetObjectID(), 0);
        link->SetLinkComp(1, b->GetObjectID(), 0);
        link->SetDevName(0, a->GetDevNmgrID().c_str());
        link->SetDevName(1, b->GetDevNmgrID().c_str());
        link->SetPortName(0, portA.c_str());
        link->SetPortName(1, portB.c_str());
        map.AddCreatedComponent(link, true, true);
        // The component ids set on the link do not fill the relation index, so both ends are
        // entered here too, with the same end numbers.
        map.GetCompRelation()->AddLinkCompRelation(link, a, 0);
        map.GetCompRelation()->AddLinkCompRelation(link, b, 1);
        return link;
    }
    // A related component that is not a label would stay in the result as a null pointer, so a
    // comparison with the expected labels fails instead of passing over it.
    std::vector<CCompLabel*> LabelsOf(CCompBase* comp) {
        std::vector<CCompBase*> related;
        map.GetCompRelation()->GetLabelByParentComp(comp, related, false);
        std::vector<CCompLabel*> labels;
        for (CCompBase* each : related)
            labels.push_back(dynamic_cast<CCompLabel*>(each));
        return labels;
    }

    // gtest builds a new fixture object for each test, so components and display options set in
    // one test do not carry over to the next.
    CNetMap map;
};

} // namespace

TEST_F(MapLabelOps, ShowDeviceLabelCreatesThenUpdates) {
    CCompDevice* router = Device("R1", {0, 0, 40, 40});
    // With a null text the label takes the device's name.
    CCompLabel* label = map.ShowDeviceLabel(router, nullptr, nullptr, 1, 0);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetValueString(), "R1");
    EXPECT_EQ(label->GetParentCompID(), static_cast<int>(router->GetObjectID()));
    EXPECT_EQ(LabelsOf(router), std::vector<CCompLabel*>{label});
    // Starts 2 below the device's real rectangle, 14 high.
    EXPECT_EQ(label->GetNormalRect(1.0).top, router->GetRealRect(1.0).bottom + 2);
    EXPECT_TRUE(map.IsModified());

    // Null here does not mean failure: the device already has its name label, so the text is
    // changed in place and no new label is returned.
    EXPECT_EQ(map.ShowDeviceLabel(router, nullptr, "core", 1, 0), nullptr);
    EXPECT_EQ(label->GetValueString(), "core");
    EXPECT_EQ(label->GetValueAlias(), "core");

    // LAN names go through the (absent) assistant; unknown types and nameless devices get nothing.
    EXPECT_EQ(map.ShowDeviceLabel(router, nullptr, "lan", 18, 0), nullptr);
    // An update also returns null, so the refusals are tried on new devices that have no label
    // yet.
    EXPECT_EQ(map.ShowDeviceLabel(Device("L1", {100, 0, 140, 40}, 1007), nullptr, "lan", 1, 0), nullptr);
    EXPECT_EQ(map.ShowDeviceLabel(Device("", {200, 0, 240, 40}), nullptr, "x", 1, 0), nullptr);
    EXPECT_EQ(map.ShowDeviceLabel(Device("P1", {300, 0, 340, 40}, 1005), nullptr, "x", 1, 0), nullptr);
}

TEST_F(MapLabelOps, DefaultDeviceNameSkipsTakenNames) {
    Device("Switch0", {0, 0, 10, 10});
    Device("Switch1", {0, 0, 10, 10});
    // The number counts up from 0 for the given prefix: Switch0 and Switch1 are taken, which gives
    // Switch2, while Router has no device yet and starts at Router0.
    EXPECT_EQ(map.GetDefaultDeviceName(0, "Switch"), "Switch2");
    EXPECT_EQ(map.GetDefaultDeviceName(0, "Router"), "Router0");
}

TEST_F(MapLabelOps, DeviceLabelsStackFlushInKindOrder) {
    CCompDevice* router = Device("R1", {0, 0, 40, 40});
    CCompLabel* name = Label(router, 1, "R1");
    name->SetNormalRect({0, 40, 60, 54});
    CCompLabel* type = Label(router, 33, "router");
    type->SetNormalRect({0, 100, 60, 120});
    CCompLabel* ip = Label(router, 32, "10.0.0.1");
    ip->SetNormalRect({0, 200, 60, 210});
    CCompLabel* empty = Label(router, 34, "");
    empty->SetNormalRect({0, 300, 60, 310});
    // The labels are passed out of order and are stacked by kind: 1, 32, 33. Each keeps its height
    // and starts where the one before ends: the name ends at 54, the 10 high address takes 54 to
    // 64, the 20 high type 64 to 84.
    map.RelocateDeviceLabels({type, ip, name, empty});
    EXPECT_EQ(name->GetNormalRect(1.0), CRect(0, 40, 60, 54));
    EXPECT_EQ(ip->GetNormalRect(1.0), CRect(0, 54, 60, 64));
    EXPECT_EQ(type->GetNormalRect(1.0), CRect(0, 64, 60, 84));
    // A label with empty text takes no room in the stack and is not moved.
    EXPECT_EQ(empty->GetNormalRect(1.0), CRect(0, 300, 60, 310));
}

TEST_F(MapLabelOps, InformationLabelVisibility) {
    CCompDevice* router = Device("R1", {0, 0, 40, 40});
    CCompLabel* ip = Label(router, 32, "10.0.0.1");
    CCompLabel* type = Label(router, 33, "router");
    CCompLabel* emptyModel = Label(router, 34, "");
    CCompLabel* hsrp = Label(router, 37, "hsrp");
    // Hidden beforehand, so that a call which wrongly showed labels without an option would be
    // noticed.
    hsrp->SetVisible(0);

    map.SetShowMngIp(0);
    map.SetShowDevType(1);
    map.SetShowVendorModel(1);
    // Two conditions count: the option of the kind and a text. The address fails on its option,
    // the model on its empty text although its option is on.
    map.SetDeviceInfoLabelVisible({ip, type, emptyModel, hsrp});
    EXPECT_FALSE(ip->IsVisible());
    EXPECT_TRUE(type->IsVisible());
    EXPECT_FALSE(emptyModel->IsVisible());
    EXPECT_FALSE(hsrp->IsVisible()); // no option of its own: left alone

    // All options on and monitoring: a router's information labels hide, a layer-2 switch's stay.
    for (auto set : {&CNetMap::SetShowMngIp, &CNetMap::SetShowDevType, &CNetMap::SetShowVendorModel,
                     &CNetMap::SetShowIosVersion, &CNetMap::SetShowSerialNumber})
        (map.*set)(1);
    map.SetMonitoring(true);
    // The address was hidden already, so the telling check is the type label, which was visible
    // until now.
    map.SetDeviceInfoLabelVisible({ip, type});
    EXPECT_FALSE(ip->IsVisible());
    EXPECT_FALSE(type->IsVisible());
    // Monitoring stays on. Both the page's map type and the device type differ from the router
    // case, so the result below holds for the two together.
    map.SetNetMapType(2);
    CCompDevice* sw = Device("S1", {100, 0, 140, 40}, 1022);
    CCompLabel* swIp = Label(sw, 32, "10.0.0.2", "S1");
    map.SetDeviceInfoLabelVisible({swIp});
    EXPECT_TRUE(swIp->IsVisible());
}

TEST_F(MapLabelOps, AppendCreatesMissingInformationLabelsUnderTheName) {
    CCompDevice* router = Device("R1", {0, 0, 40, 40});
    CCompLabel* name = Label(router, 1, "R1");
    name->SetNormalRect({0, 60, 60, 74});
    map.AppendDeviceInfoLabels(router, 0);
    // The name label moves up to the device's bottom; kinds 32 to 36 are created with empty texts.
    EXPECT_EQ(name->GetNormalRect(1.0).top, 40);
    std::vector<int> kinds;
    // The second argument adds the name label, kind 1, to the information labels: six kinds with
    // it, five without.
    for (CCompLabel* label : map.GetDeviceInfoLabels(router, true, false))
        kinds.push_back(label->GetValueType());
    EXPECT_EQ(kinds, (std::vector<int>{1, 32, 33, 34, 35, 36}));
    EXPECT_TRUE(map.GetDeviceInfoLabels(router, false, false).front()->GetValueString().empty());

    // A second append finds them all; a device without a name label gets none.
    map.AppendDeviceInfoLabels(router, 0);
    EXPECT_EQ(map.GetDeviceInfoLabels(router, false, false).size(), 5u);
    CCompDevice* cloud = Device("C1", {100, 0, 140, 40}, 1024);
    map.AppendDeviceInfoLabels(cloud, 0);
    EXPECT_TRUE(map.GetDeviceInfoLabels(cloud, false, false).empty());
    // The name label is the precondition: the same call on this device made nothing just before.
    // Type 1024 then gets four labels where the router got five.
    Label(cloud, 1, "C1", "C1");
    map.AppendDeviceInfoLabels(cloud, 0);
    EXPECT_EQ(map.GetDeviceInfoLabels(cloud, false, false).size(), 4u); // no management address
}

TEST_F(MapLabelOps, ChangedOptionsRearrangeAtTheNextPaint) {
    CCompDevice* router = Device("R1", {0, 0, 40, 40});
    // Needed for the paint to have something to do, since a device without a name label gets no
    // information labels.
    Label(router, 1, "R1")->SetNormalRect({0, 40, 60, 54});
    map.SetShowSerialNumber(1);
    EXPECT_TRUE(map.IsDeviceLabelsChanged());
    auto dc = vexa::ui::CDC::CreateRecording();
    // The paint carries out the pending rearrangement: afterwards the changed flag is cleared and
    // the router has its five information labels.
    map.OnDraw(dc.get(), 1.0, 1, false, false, false);
    EXPECT_FALSE(map.IsDeviceLabelsChanged());
    EXPECT_EQ(map.GetDeviceInfoLabels(router, false, false).size(), 5u);
    // With the last argument true, hidden labels are left out, so the five labels counted above
    // give an empty list.
    EXPECT_TRUE(map.GetDeviceInfoLabels(router, false, true).empty()); // empty texts stay hidden
}

TEST_F(MapLabelOps, MonitorAndRouteTableLabels) {
    CCompDevice* router = Device("R1", {0, 0, 40, 40});
    CCompLabel* cpu = Label(router, 7, "5%");
    // Added after the monitor label, which makes it the last label of the device and so the one
    // the route label is placed under: a bottom of 14 would give a top of 34.
    CCompLabel* name = Label(router, 1, "R1");
    CCompLabel* route = static_cast<CCompLabel*>(map.CreateFennicLabel("R1", "10.0.0.0/8"));
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->GetValueType(), 14);
    EXPECT_EQ(route->GetValueColor(), 0x00FF00u);
    // Below the last other label of the device: its left, bottom + 20.
    EXPECT_EQ(route->GetNormalRect(1.0).TopLeft(),
              vexa::ui::CPoint(name->GetNormalRect(1.0).left, name->GetNormalRect(1.0).bottom + 20));
    // The same text again returns the existing label and is not added twice, while a different
    // text is appended directly, with no separator.
    EXPECT_EQ(map.CreateFennicLabel("R1", "10.0.0.0/8"), route);
    EXPECT_EQ(route->GetValueString(), "10.0.0.0/8");
    map.CreateFennicLabel("R1", "+x");
    EXPECT_EQ(route->GetValueString(), "10.0.0.0/8+x");
    EXPECT_EQ(map.CreateFennicLabel("nobody", "x"), nullptr);

    // Hiding reaches kind 7 but not the route label of kind 14; clearing, further down, deletes
    // both and spares the name label.
    map.HideMonitorLabels(nullptr);
    EXPECT_FALSE(cpu->IsVisible());
    EXPECT_TRUE(route->IsVisible());
    map.ClearPerfLabels();
    EXPECT_TRUE(cpu->IsDeleted());
    EXPECT_TRUE(route->IsDeleted());
    EXPECT_FALSE(name->IsDeleted());
    // The deleted route label is taken back into use instead of a second one being made, so the
    // pointer is the same and the deleted mark is gone.
    EXPECT_EQ(map.CreateFennicLabel("R1", "y"), route);
    EXPECT_FALSE(route->IsDeleted());

    // Starts at neither 0 nor 1, so the value checked below must have been written by the call.
    int created = -1;
    auto* box = static_cast<CCompTextEx*>(map.CreateFennicLabel2("R1", "a", created));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(created, 1);
    // The box points at the centre of the device: (20, 20) for a rectangle from 0 to 40.
    EXPECT_EQ(box->GetLinkPoint(), vexa::ui::CPoint(20, 20));
    // Unlike the route label, the box appends a repeated text as well, so "a" twice gives "aa".
    EXPECT_EQ(map.CreateFennicLabel2("R1", "a", created), box);
    EXPECT_EQ(created, 0);
    EXPECT_EQ(box->GetText(), "aa");
    map.DeleteLabel2(nullptr);
    EXPECT_TRUE(box->IsDeleted());
}

TEST_F(MapLabelOps, LinkAndPortLabelQueries) {
    map.GetPortLabelCtrl()->SetPortLabelZoomThresh(22, 50);
    map.GetPortLabelCtrl()->SetPortLabelZoomThresh(5, 50);
    CCompDevice* a = Device("R1", {0, 0, 40, 40});
    CCompDevice* b = Device("R2", {200, 0, 240, 40});
    CLinkLine* link = Link(a, "e0", b, "e1");
    CCompLabel* atA = Label(link, 22, "ospf", "R1", "e0");
    CCompLabel* atB = Label(link, 5, "10.0.0.2", "R2", "e1");
    // Its parent is the link, but R3 and e9 match neither end, which separates lookups by parent
    // from lookups by end.
    CCompLabel* stray = Label(link, 5, "x", "R3", "e9");

    bool atStart = false;
    EXPECT_EQ(map.GetLinkLineOfLabel(atA, &atStart), link);
    EXPECT_TRUE(atStart);
    EXPECT_EQ(map.GetLinkLineOfLabel(atB, &atStart), link);
    EXPECT_FALSE(atStart);
    // When the caller asks which end it is, the label's device and port must match one of them.
    // With a null pointer the parent link is enough, as the next check shows, unless the device
    // name is empty.
    EXPECT_EQ(map.GetLinkLineOfLabel(stray, &atStart), nullptr);
    EXPECT_EQ(map.GetLinkLineOfLabel(stray, nullptr), link);
    stray->SetDeviceName("");
    EXPECT_EQ(map.GetLinkLineOfLabel(stray, nullptr), nullptr);

    std::vector<std::string> texts;
    // The return value is the number of labels found, and each line is the port name, a tab and
    // the label's text.
    EXPECT_EQ(map.GetLinkLabels(link, texts, 0, 22), 1);
    EXPECT_EQ(texts, std::vector<std::string>{"e0\tospf"});
    // Only the label at R2's own end counts, not the other one of kind 5 on the same link, and
    // here the text has no port in front. The assertion stops the test before back() could be
    // called on an empty list.
    ASSERT_EQ(map.GetDeviceLinkLabels(b, texts, 5), 1);
    EXPECT_EQ(texts.back(), "10.0.0.2");

    EXPECT_EQ(map.GetPortNameLabelOfLink(link, 1, 5, false), atB);
    // Kind -1 stands for any kind, so the labels of kinds 22 and 5 are counted together.
    EXPECT_EQ(map.GetLabelOfLink(link, -1, false).size(), 3u);
    EXPECT_EQ(map.GetLabelOfLink(link, 5, false), (std::vector<CCompLabel*>{atB, stray}));

    map.HideLinkLabels(link, 5, nullptr);
    EXPECT_FALSE(atB->IsVisible());
    EXPECT_TRUE(atA->IsVisible());
    // A null list of links still reaches this link, and the label hidden above is visible again.
    map.ShowLinksLabels(nullptr, 5, nullptr);
    EXPECT_TRUE(atB->IsVisible());
    map.HideLinksLabel({link}, 22, nullptr);
    EXPECT_FALSE(atA->IsVisible());

    std::vector<CCompBase*> removed;
    // Device, port and link id together pick the label, and what was deleted is reported through
    // the last argument. The queries after it differ only in their last flag, which lets deleted
    // labels be found.
    map.DeletePortLabel("R2", "e1", static_cast<int>(link->GetObjectID()), nullptr, removed);
    EXPECT_EQ(removed, std::vector<CCompBase*>{atB});
    EXPECT_TRUE(atB->IsDeleted());
    EXPECT_EQ(map.GetPortNameLabelOfLink(link, 1, 5, false), nullptr);
    EXPECT_EQ(map.GetPortNameLabelOfLink(link, 1, 5, true), atB);
}

TEST_F(MapLabelOps, ObjectMibAndTextLabels) {
    bool created = false;
    CCompDevice* router = Device("R1", {0, 0, 40, 40});
    EXPECT_EQ(map.ShowObjectLabel(router, "x", created), nullptr); // a device is no object
    CCompLabel* mib = map.ShowDeviceMib("R1", "42");
    ASSERT_NE(mib, nullptr);
    EXPECT_EQ(mib->GetValueType(), 4);
    const CRect r = router->GetRealRect(1.0);
    // As wide as the device's real rectangle, 5 below it and 14 high: a real bottom of 54 would
    // give 59 to 73.
    EXPECT_EQ(mib->GetNormalRect(1.0), CRect(r.left, r.bottom + 5, r.right, r.bottom + 19));
    EXPECT_EQ(map.ShowDeviceMib("nobody", "42"), nullptr);
    // Addresses the label by object id and sets value and alias together.
    map.SetLabelText(static_cast<int>(mib->GetObjectID()), "43");
    EXPECT_EQ(mib->GetValueString(), "43");
    EXPECT_EQ(mib->GetValueAlias(), "43");
    EXPECT_FALSE(mib->IsDynamicFont());
}

TEST_F(MapLabelOps, MoveLabelYPosStoresTheNewKind) {
    CCompDevice* a = Device("R1", {0, 0, 40, 40});
    CCompDevice* b = Device("R2", {200, 0, 240, 40});
    CLinkLine* link = Link(a, "e0", b, "e1");
    CCompLabel* label = Label(link, 5, "10.0.0.1", "R1", "e0");
    // Held as a copy, since the label's own rectangle changes in the move.
    const CRect before = label->GetNormalRect(1.0);
    map.MoveLabelYPos(nullptr, label, 1);
    EXPECT_EQ(label->GetYPosType(), 1);
    EXPECT_NE(label->GetNormalRect(1.0), before);
    CCompLabel* deviceLabel = Label(a, 1, "R1");
    // The parent is a device and not a link, so the request is ignored and the stored position
    // kind stays 0.
    map.MoveLabelYPos(nullptr, deviceLabel, 1);
    EXPECT_EQ(deviceLabel->GetYPosType(), 0);
}

TEST_F(MapLabelOps, HooksAnswerNothing) {
    CCompDevice* router = Device("R1", {0, 0, 40, 40});
    // Passed as an output list below and checked at the end, so a hook that returned 0 but still
    // added an entry would be caught.
    std::vector<void*> made;
    std::string text;
    EXPECT_EQ(map.ShowLanLabels(router, nullptr), nullptr);
    EXPECT_EQ(map.ShowLinkLabel(nullptr, nullptr, "R1", "e0", 5, 0, 0.f, false, nullptr, 0), nullptr);
    EXPECT_EQ(map.CreatePerformanceLabel(made, "R1", "x", 7, nullptr), 0);
    EXPECT_EQ(map.SetModifiedLabelText(nullptr, 5, nullptr, nullptr, text), 0);
    EXPECT_TRUE(made.empty());
}
