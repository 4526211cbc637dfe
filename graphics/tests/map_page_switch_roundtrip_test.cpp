// A layer-2 page saved and read back: switches, their ports (every field and slot) and a link between
// ports come back with the same layout, and each switch holds its own ports again.
#include "graphics/l2/comp_switch.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/l2/switch_port_layout.h"
#include "graphics/link/link_line.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "l2_test_support.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using l2test::AddPort;
using l2test::AddSwitch;
using vexa::ui::CRect;

namespace {

// Both the first save and any later one in a test go through SavedAndRead, which returns a
// separate page built from the file alone; the page passed in stays alive for comparison.
class SwitchPageRoundTrip : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
    }

    // Saves the page and reads it back from its file.
    std::unique_ptr<CNetMap> SavedAndRead(CNetMap& page) {
        // The path is the same for every call, so a second save in a test replaces the file of the
        // first.
        const std::string path = vexa::test::TempPath("maps/l2.vexa");
        std::filesystem::create_directories(vexa::test::TempPath("maps"));
        page.SetFullName(path);
        EXPECT_TRUE(page.Save());
        auto back = std::make_unique<CNetMap>();
        back->SetFullName(path);
        EXPECT_TRUE(back->LoadHead());
        EXPECT_TRUE(back->Load());
        return back;
    }
};

// Compares a port with its read-back twin field by field. EXPECT is used throughout, so one run
// reports every field that differs, and the trace names the port in each failure.
void ExpectSamePort(const CCompSwitchPort& a, const CCompSwitchPort& b) {
    SCOPED_TRACE(a.GetPortName());
    EXPECT_EQ(a.GetObjectID(), b.GetObjectID());
    EXPECT_EQ(a.GetDevNmgrID(), b.GetDevNmgrID());
    // The names are C strings, so STREQ compares their characters; EXPECT_EQ would compare the two
    // pointers, which belong to different objects.
    EXPECT_STREQ(a.GetSwitchName(), b.GetSwitchName());
    EXPECT_STREQ(a.GetPortName(), b.GetPortName());
    EXPECT_EQ(a.IsTrunk(), b.IsTrunk());
    EXPECT_EQ(a.IsBelongToChannel(), b.IsBelongToChannel());
    EXPECT_EQ(a.GetParentCompID(), b.GetParentCompID());
    EXPECT_EQ(a.GetBkColor(), b.GetBkColor());
    EXPECT_EQ(a.GetPortType(), b.GetPortType());
    EXPECT_EQ(a.GetRowIndex(), b.GetRowIndex());
    EXPECT_EQ(a.GetColumnIndex(), b.GetColumnIndex());
    EXPECT_EQ(a.GetSTPBlockedStatus(), b.GetSTPBlockedStatus());
    EXPECT_EQ(a.GetDisplayInfo(), b.GetDisplayInfo());
    EXPECT_EQ(a.GetNormalRect(1.0), b.GetNormalRect(1.0));
}

} // namespace

TEST_F(SwitchPageRoundTrip, SwitchesKeepTheirPortsFieldsAndLayout) {
    CNetMap page;
    page.SetName("L2");
    CCompSwitch* core = AddSwitch(page, CRect(100, 100, 300, 200), "core");
    core->SetManageIP("");
    // The angle brackets and the ampersand are markup characters in XML, so the text comes back
    // whole only if the writer escapes them and the reader undoes it.
    core->SetDescriptionInfo("floor 2 <rack & row>");
    CCompSwitch* edge = AddSwitch(page, CRect(500, 100, 580, 300), "edge");
    edge->SetHorizontal(false);
    edge->SetManageIP("10.0.0.2");

    // The two numbers after the name are the row, which picks the edge, and the column along it.
    // The rects agree with the rows: row 0 ends at the top edge, y 100, row 1 starts at the bottom
    // edge, y 200, and row 3 ends at the left edge of the other switch, x 500.
    CCompSwitchPort* up = AddPort(page, core, "Gi0/1", 0, 0, CRect(110, 93, 120, 100));
    up->SetDevNmgrID("core$Gi0/1");
    up->SetTrunk(true);
    up->SetBelongToChannel(true);
    up->SetBkColor(vexa::ui::RGB(10, 20, 30));
    up->SetSTPBlockedStatus(1);
    // The empty last entry has to come back as an entry of its own, since the lists are compared
    // whole: three strings, not two.
    up->SetDisplayInfo({"Gi0/1", "vlan 10", ""});
    CCompSwitchPort* down = AddPort(page, core, "Gi0/2", 1, 3, CRect(176, 200, 186, 207));
    down->SetPortType(2);
    // This port is left out of the expected list below, so its neighbours must come back without a
    // gap in the switch's list.
    AddPort(page, core, "Gi0/3", 1, 4, CRect(197, 200, 207, 207))->SetDeleted(1);
    // Row and column -1 mark a port without a slot, and the read must keep it so rather than place
    // it.
    CCompSwitchPort* unplaced = AddPort(page, core, "Gi0/9", -1, -1, CRect(0, 0, 10, 7));
    CCompSwitchPort* far = AddPort(page, edge, "Fa0/1", 3, 2, CRect(490, 150, 500, 158));

    auto* link = new CLinkLine(0);
    // The link holds its ends by object id, so the ports must already be on the page and have
    // their ids.
    link->SetLinkComp(0, up->GetObjectID(), -1);
    link->SetLinkComp(1, far->GetObjectID(), -1);
    link->SetDevName(0, "core");
    link->SetDevName(1, "edge");
    link->SetPortName(0, "Gi0/1");
    link->SetPortName(1, "Fa0/1");
    // Each end touches its port: x 115 is the middle of 110 to 120 at the port's top, y 93, and y
    // 154 is the middle of 150 to 158 at the other port's left side, x 490.
    const vexa::ui::CPoint ends[2] = {{115, 93}, {490, 154}};
    link->SetTwoPoint(ends);
    page.AddCreatedComponent(link, true, true);

    std::unique_ptr<CNetMap> back = SavedAndRead(page);
    CMapCompFinder& finder = *back->GetMapCompFinder();

    // The expected ports stand in the order they were added, because the loop below compares the
    // lists index by index.
    const std::vector<std::pair<CCompSwitch*, std::vector<CCompSwitchPort*>>> switches{
        {core, {up, down, unplaced}}, {edge, {far}}};
    for (const auto& [sw, ports] : switches) {
        SCOPED_TRACE(sw->GetDevNmgrID());
        auto* read = dynamic_cast<CCompSwitch*>(finder.FindObject(sw->GetObjectID(), true));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetDevNmgrID(), sw->GetDevNmgrID());
        EXPECT_EQ(read->IsHorizontal(), sw->IsHorizontal());
        EXPECT_EQ(read->GetManageIP(), sw->GetManageIP());
        EXPECT_EQ(read->GetDescriptionInfo(), sw->GetDescriptionInfo());
        EXPECT_EQ(read->GetOriginalRect(), sw->GetOriginalRect());
        // This must stop the test on a mismatch, as the loop indexes the read list by the expected
        // count.
        ASSERT_EQ(read->GetPorts().size(), ports.size()) << "the deleted port is not saved";
        for (size_t i = 0; i < ports.size(); ++i) {
            ExpectSamePort(*ports[i], *read->GetPorts()[i]);
            // The lookup by switch and port name must give the very object in the switch's list,
            // not merely an equal one.
            EXPECT_EQ(finder.FindSwitchPort(sw->GetDevNmgrID().c_str(), ports[i]->GetPortName()),
                      read->GetPorts()[i]);
        }
    }

    auto* linkBack = dynamic_cast<CLinkLine*>(finder.FindObject(link->GetObjectID(), false));
    ASSERT_NE(linkBack, nullptr);
    EXPECT_EQ(linkBack->GetLinkCompID(0), up->GetObjectID());
    EXPECT_EQ(linkBack->GetLinkCompID(1), far->GetObjectID());
    EXPECT_EQ(linkBack->GetPortName(1), "Fa0/1");
    EXPECT_EQ(l2test::Points(*linkBack), l2test::Points(*link));

    // Saved again, the page reads back the same once more.
    std::unique_ptr<CNetMap> again = SavedAndRead(*back);
    auto* coreAgain =
        dynamic_cast<CCompSwitch*>(again->GetMapCompFinder()->FindObject(core->GetObjectID(), false));
    // Comparing the second read with the ports of the first page, rather than with the first read,
    // also shows a small change that builds up over two saves.
    ASSERT_NE(coreAgain, nullptr);
    ASSERT_EQ(coreAgain->GetPorts().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        ExpectSamePort(*switches[0].second[i], *coreAgain->GetPorts()[i]);
}

// A damaged file can hold any column; one off the edge's slots reads as unplaced, as a row off the edges
// does, so the layout gives the port a free slot instead of working out a slot beyond the int range.
TEST_F(SwitchPageRoundTrip, ColumnsOffTheSlotsReadAsUnplacedAndGetFreeSlots) {
    // 65535 is the highest column kept and 65536 the first one refused. The last value is the
    // lowest int, written as a subtraction because 2147483648 does not fit an int literal.
    const struct {
        int column;
        bool kept;
    } cases[] = {{0, true},           {65535, true},           {-2, false}, {-5, false}, {65536, false},
                 {2147483647, false}, {-2147483647 - 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        CNetMap page;
        page.SetName("L2");
        CCompSwitch* sw = AddSwitch(page, CRect(100, 100, 300, 200), "core");
        AddPort(page, sw, "Gi0/1", 0, c.column, CRect(110, 100, 120, 107));
        // The second port lies on the other edge with a valid slot in every case, so it does not
        // take the slot that the first port is to get.
        AddPort(page, sw, "Gi0/2", 1, 0, CRect(110, 193, 120, 200));

        std::unique_ptr<CNetMap> back = SavedAndRead(page);
        auto* read =
            dynamic_cast<CCompSwitch*>(back->GetMapCompFinder()->FindObject(sw->GetObjectID(), false));
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->GetPorts().size(), 2u);
        CCompSwitchPort* port = read->GetPorts()[0];
        // A bad column drops the row as well: a port is either fully placed or has -1 for both.
        EXPECT_EQ(port->GetRowIndex(), c.kept ? 0 : -1);
        EXPECT_EQ(port->GetColumnIndex(), c.kept ? c.column : -1);
        if (c.kept)
            continue;

        // The factory returns a raw pointer that the caller has to free, hence the unique_ptr. The
        // layout is made for the page that was read, whose switch it then arranges.
        const std::unique_ptr<SwitchPortLayout> layout(CreateSwitchPortLayout(true, back.get(), nullptr));
        read->LayoutPort(layout.get(), 0);
        EXPECT_EQ(port->GetRowIndex(), 0);
        EXPECT_EQ(port->GetColumnIndex(), 0);
        const CRect frame = read->GetNormalRect(1.0);
        EXPECT_EQ(frame.left, 100);
        // The switch was 200 wide, from 100 to 300. With a single port on each edge the layout
        // narrows it, while the left side stays at 100.
        EXPECT_LT(frame.Width(), 200) << "one slot per edge";
        EXPECT_EQ(port->GetNormalRect(1.0), CRect(110, 100, 120, 107));
    }
}

// A copy of the page is a page of its own: each copied switch holds the copy's ports, the ones its list
// holds and saves, and moves them with it.
TEST_F(SwitchPageRoundTrip, ACopiedPageSwitchHoldsTheCopysOwnPorts) {
    CNetMap page;
    page.SetName("L2");
    CCompSwitch* core = AddSwitch(page, CRect(100, 100, 300, 200), "core");
    AddPort(page, core, "Gi0/1", 0, 0, CRect(110, 100, 120, 107));
    AddPort(page, core, "Gi0/2", 1, 0, CRect(110, 193, 120, 200));
    // Unlike a save, a copy keeps deleted ports, so the copied switch lists three ports while
    // GetPortSize counts two.
    AddPort(page, core, "Gi0/3", 0, 1, CRect(131, 100, 141, 107))->SetDeleted(1);

    std::unique_ptr<CNetMap> copy = page.Clone();
    auto* copied = dynamic_cast<CCompSwitch*>(copy->GetComponentByID(core->GetObjectID()));
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->GetPorts().size(), core->GetPorts().size());
    for (size_t i = 0; i < core->GetPorts().size(); ++i) {
        CCompSwitchPort* port = copied->GetPorts()[i];
        SCOPED_TRACE(port->GetPortName());
        // The copied port has the same id as its source but must be another object. Sharing one
        // would let a change to the copy reach the source page.
        EXPECT_NE(port, core->GetPorts()[i]);
        EXPECT_EQ(copy->FindComponentByID(port->GetObjectID(), true), port) << "a port of the copied page";
        EXPECT_EQ(port->GetParentComp(), copied);
        EXPECT_EQ(port->IsDeleted(), core->GetPorts()[i]->IsDeleted());
    }
    EXPECT_EQ(copied->GetPortSize(), 2);

    copied->OnOffset(40, 0, 1.0);
    // The port is fetched through the page, not the switch, so the check fails if the switch moved
    // a port that the page does not hold. An offset of 40 takes x 110 to 150 and 120 to 160.
    const CCompBase* moved = copy->FindComponentByID(core->GetPorts()[0]->GetObjectID(), false);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetNormalRect(1.0), CRect(150, 100, 160, 107));
    EXPECT_EQ(core->GetPorts()[0]->GetNormalRect(1.0), CRect(110, 100, 120, 107)) << "the source stays";
}
