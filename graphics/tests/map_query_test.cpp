// What a page answers about its content: name and component lists, links of devices, hit tests, the
// page's text and the workspace comparison without an assistant.

#include "graphics/comp/comp_device.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "graphics/text/comp_text_ex.h"
#include "graphics/text/comp_text_mirel.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Fills a small page with devices and links by hand and compares what CNetMap answers with lists
// written out in the tests. Device and Link create a component, give it its geometry and hand it
// to the page's list; Link also registers both ends in the page's relation index, which no other
// step here fills. The order of creation matters, because the expected lists follow it. gtest
// builds a new fixture for each test, so each starts from an empty page.
class MapQuery : public vexa::ui::testing::AppTest {
protected:
    // The page member already exists when this runs, since gtest constructs the fixture before
    // calling SetUp; InitGraphics therefore comes after the page is built but before a test puts
    // anything on it.
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
    }
    // Name and rectangle are set before the device is listed. The default rectangle stacks devices
    // on one spot, which does not matter to the tests that ask about names and types alone.
    CCompDevice* Device(const std::string& name, int16_t type, CRect rect = {0, 0, 40, 40}) {
        auto* device = new CCompDevice(type);
        device->SetDevNmgrID(name);
        device->SetNormalRect(rect);
        map.AddCreatedComponent(device, true, true);
        return device;
    }
    // Runs from centre to centre: boxes (0, 0, 40, 40) and (100, 0, 140, 40) give the points (20,
    // 20) and (120, 20). Index 0 is a's end and index 1 is b's, in the link and in the relation
    // index alike. Passing one device twice makes a loop that is registered with it twice.
    CLinkLine* Link(CCompBase* a, CCompBase* b, int linkType = 0) {
        auto* link = new CLinkLine(linkType);
        CPoint ends[2] = {a->GetNormalRect(1.0).CenterPoint(), b->GetNormalRect(1.0).CenterPoint()};
        link->SetTwoPoint(ends);
        link->SetLinkComp(0, a->GetObjectID(), 0);
        link->SetLinkComp(1, b->GetObjectID(), 0);
        map.AddCreatedComponent(link, true, true);
        map.GetCompRelation()->AddLinkCompRelation(link, a, 0);
        map.GetCompRelation()->AddLinkCompRelation(link, b, 1);
        return link;
    }

    CNetMap map;
};

} // namespace

TEST_F(MapQuery, NameListsSkipDeletedDevicesExceptTheDeletedOnes) {
    Device("R1", 1000);
    Device("S1", 1001);
    Device("L2", 1009);
    Device("F1", 1002);
    Device("E1", 1004);
    Device("C1", 1024);
    // Has the same type as R1, so nothing but its deleted flag can keep it out of the router list.
    Device("R9", 1000)->SetDeleted(1);
    // The queries are lambdas without captures, which convert to this plain function pointer; that
    // is why the page comes in as a parameter.
    struct Case {
        const char* what;
        std::vector<std::string> (*list)(CNetMap&);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"routers",
         [](CNetMap& m) {
             std::vector<std::string> v;
             m.GetAllRouters(v);
             return v;
         },
         {"R1"}},
        {"ios switches",
         [](CNetMap& m) {
             std::vector<std::string> v;
             m.GetAllIosSwitch(v);
             return v;
         },
         {"S1"}},
        {"switches",
         [](CNetMap& m) {
             std::vector<std::string> v;
             m.GetAllSwitches(v);
             return v;
         },
         {"L2"}},
        {"network devices",
         [](CNetMap& m) {
             std::vector<std::string> v;
             // With the five flags off, the end system E1 and the cloud C1 stay out; the next case
             // turns on the first two flags and gets both.
             m.GetAllDevcies(v, false, false, false, false, false);
             return v;
         },
         {"R1", "S1", "L2", "F1"}},
        {"with end systems and clouds",
         [](CNetMap& m) {
             std::vector<std::string> v;
             m.GetAllDevcies(v, true, true, false, false, false);
             return v;
         },
         {"R1", "S1", "L2", "F1", "E1", "C1"}},
        {"by type set",
         [](CNetMap& m) {
             // The entry put in beforehand shows that this overload appends to the list it is
             // given instead of clearing it.
             std::vector<std::string> v{"kept"};
             m.GetAllDevcies(v, std::set<int>{1024, 1009});
             return v;
         },
         {"kept", "L2", "C1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.list(map), c.expected);
    }
    std::vector<std::pair<std::string, int>> typed;
    map.GetAllDevcieAndType(typed);
    // Six live devices are on the page and four come back, as many as in the network devices case
    // above.
    EXPECT_EQ(typed.size(), 4u);
    EXPECT_EQ(typed.front(), (std::pair<std::string, int>{"R1", 1000}));
    EXPECT_TRUE(CNetMap::IsNetworkDevice(1047));
    EXPECT_FALSE(CNetMap::IsNetworkDevice(1004));
}

TEST_F(MapQuery, ComponentsByType) {
    CCompDevice* a = Device("R1", 1000);
    CCompDevice* b = Device("R2", 1000, {100, 0, 140, 40});
    CLinkLine* link = Link(a, b);
    CLinkLine* gone = Link(a, b);
    gone->SetDeleted(1);
    // 59 is the type of link lines; gone has it too but is deleted, so one link is left.
    EXPECT_EQ(map.GetCompByType(-1, 59, false), std::vector<CCompBase*>{link});
    // With -1 in both places nothing is asked for, and the answer is empty rather than the whole
    // page.
    EXPECT_TRUE(map.GetCompByType(-1, -1, false).empty());
    EXPECT_EQ(map.GetCompByType(6, nullptr, false), (std::vector<CCompBase*>{a, b}));
    b->SetSelected(1);
    // Neither a base type nor type codes are given here, so the selection flag alone decides.
    EXPECT_EQ(map.GetCompByType(-1, nullptr, true), std::vector<CCompBase*>{b});
    // The call gets a pointer without a length, hence the 0 among the codes: 59 finds the live
    // link and 1000 the two devices, three in all.
    const int codes[] = {59, 1000, 0, 55};
    EXPECT_EQ(map.GetCompByType(-1, codes, false).size(), 3u);
}

TEST_F(MapQuery, LinksOfDevicesAndNeighbours) {
    CCompDevice* a = Device("R1", 1000);
    CCompDevice* b = Device("R2", 1000, {100, 0, 140, 40});
    CLinkLine* ab = Link(a, b);
    ab->SetPortName(1, "e1");
    CLinkLine* loop = Link(a, a);
    CLinkLine* bgp = Link(a, b, 1);
    // The loop has both ends on a and is answered once per end.
    EXPECT_EQ(map.GetLinkLineOfDevice(a), (std::vector<CCompLink*>{ab, loop, loop, bgp}));
    EXPECT_EQ(map.GetAllLinkLine(1), std::vector<CLinkLine*>{bgp});

    std::vector<CCompDevice*> neighbours;
    std::vector<std::string> ports;
    // Counts the same four entries: ab, the loop twice and bgp. The port reported with a neighbour
    // is the one at the neighbour's end, here end 1 of ab.
    EXPECT_EQ(map.GetDirectNeighbors(a, neighbours, &ports), 4);
    EXPECT_EQ(neighbours.front(), b);
    EXPECT_EQ(ports.front(), "e1");
}

// Disabled: the device hits do not come back yet (under investigation).
TEST_F(MapQuery, HitTestsTakeTheTopmostVisibleComponent) {
    // The boxes are nested: (15, 15) lies in both and (35, 35) in the outer one alone. The later
    // device is the upper one.
    CCompDevice* device = Device("R1", 1000, {0, 0, 40, 40});
    CCompDevice* top = Device("R2", 1000, {10, 10, 30, 30});
    // Without a symbol a device is hit only while selected, then anywhere in its box.
    device->SetSelected(1);
    top->SetSelected(1);

    EXPECT_EQ(map.OnPassComponent(CPoint(15, 15)), top);
    EXPECT_EQ(map.GetPassComponent(), top);
    EXPECT_EQ(map.OnPassComponent(CPoint(35, 35)), device);
    EXPECT_EQ(map.OnPassComponent(CPoint(500, 500)), nullptr);
    // A miss also clears the component remembered from the hit before it.
    EXPECT_EQ(map.GetPassComponent(), nullptr);
    EXPECT_FALSE(map.IsOnComponent(CPoint(500, 500)));
    top->SetVisible(0);
    // With the upper device hidden, the same point reaches the one beneath it.
    EXPECT_EQ(map.GetHittedDevice(CPoint(15, 15)), device);
}

TEST_F(MapQuery, PageText) {
    auto* label = new CCompLabel(CRect(0, 0, 10, 10));
    label->SetValueString("value");
    label->SetValueAlias("alias");
    map.AddCreatedComponent(label, true, true);
    // A blank follows each piece of text, the last one included.
    EXPECT_EQ(map.GetAllTextFromNetMap(), "value alias ");

    auto* box = new CCompTextEx();
    box->SetText("box");
    map.AddCreatedComponent(box, true, true);
    auto* note = new CCompTextMirel();
    note->SetText("note");
    map.AddCreatedComponent(note, true, true);
    auto* gone = new CCompTextEx();
    gone->SetText("gone");
    gone->SetDeleted(1);
    map.AddCreatedComponent(gone, true, true);
    Device("R1", 1000); // devices add nothing
    // The note contributes its title ahead of its text; the title is read from the object, so the
    // test does not depend on its wording.
    EXPECT_EQ(map.GetAllTextFromNetMap(), "value alias box " + note->GetTitle() + " note ");
}

TEST_F(MapQuery, ComparisonWithoutAnAssistantIsEmpty) {
    Device("R1", 1000);
    Device("S1", 1022);
    map.SetCompareCategories("R1", {"Device Data"});
    // Giving R1 categories is enough to make it count as changed; the loop below expects 0 once
    // the comparison calls have run.
    EXPECT_EQ(map.IsDeviceInfoChanged("R1"), 1);
    EXPECT_EQ(map.CompareAllDevicesBetweenMapAndWorkspace(), 0);
    // The last name belongs to no device on the page and gets the same empty answers as the two
    // that do.
    for (const char* name : {"R1", "S1", "unknown"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(map.GetCompareDeviceBetweenMapAndWorkspace(name).empty());
        EXPECT_EQ(map.IsDeviceInfoChanged(name), 0);
    }
    std::set<CNetMap::Link> links;
    EXPECT_EQ(map.GetLinks(links), 0);
    EXPECT_TRUE(map.CompareDeviceBetweenMapAndWorkspace("R1").empty());
}
