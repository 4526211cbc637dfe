// The switch: records, its port list, geometry, moves and copies, and its label column.

#include "comp_test_support.h"
#include "graphics/label/comp_label.h"
#include "graphics/map/component_list.h"
#include "l2_test_support.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/wnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using comptest::LineText;
using comptest::TextFile;
using comptest::Without;
using l2test::AddPort;
using l2test::AddSwitch;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

// The label is tied to its switch by object ID alone, so the switch must already be on the page
// with its final ID. Text and alias get the same string, and kind is the value type the switch
// later tells its labels apart by.
CCompLabel* AddLabel(CNetMap& page, CCompSwitch* sw, int kind, const std::string& text, CRect rect) {
    auto* label = new CCompLabel(rect);
    label->SetParentCompID(static_cast<int>(sw->GetObjectID()));
    label->SetValueString(text);
    label->SetValueAlias(text);
    label->SetValueType(kind);
    page.AddCreatedComponent(label, true, true);
    // As a page read from a file, the label is known to the relation index.
    const std::set<CDrawObject*> added{label};
    page.BuildCompRelationship(&added);
    return label;
}

// Keeps the order of the page's component list; the tests compare the result with whole vectors,
// so that order counts.
std::vector<CCompLabel*> LabelsOf(CNetMap& page) {
    std::vector<CCompLabel*> out;
    for (CCompBase* c : page.GetComponentList())
        if (auto* l = dynamic_cast<CCompLabel*>(c))
            out.push_back(l);
    return out;
}

} // namespace

TEST(L2Switch, XmlRecordKeepsItsThreeElements) {
    CCompSwitch sw;
    // A new switch is horizontal, so false can only come back if the element was really read.
    sw.SetHorizontal(false);
    sw.SetManageIP("10.0.0.1");
    sw.SetDescriptionInfo("core switch");
    const std::string doc = comptest::Xml(sw);
    CCompSwitch back;
    ASSERT_TRUE(comptest::LoadXml(back, doc));
    EXPECT_FALSE(back.IsHorizontal());
    EXPECT_EQ(back.GetManageIP(), "10.0.0.1");
    EXPECT_EQ(back.GetDescriptionInfo(), "core switch");
    // Takes one element at a time out of a document that loads, so each refusal is due to that
    // element alone.
    for (const char* required : {"Horizontal", "ManageIP", "Info"}) {
        CCompSwitch missing;
        EXPECT_FALSE(comptest::LoadXml(missing, Without(doc, required))) << required;
    }
}

TEST(L2Switch, LineTextKeepsEmptyTextsApart) {
    struct Case {
        std::string ip, info;
    } cases[] = {
        {"10.0.0.1", "core"}, {"", "core switch"}, {"10.0.0.1", ""}, {"", ""}, {"# not a comment", "--"}};
    for (const Case& c : cases) {
        CCompSwitch sw;
        sw.SetDevNmgrID("core");
        sw.SetHorizontal(false);
        sw.SetManageIP(c.ip);
        sw.SetDescriptionInfo(c.info);
        const std::string text = LineText(sw);
        // The record ends with the direction flag (0 for not horizontal), the address, the
        // description and the end mark, each on its own line. With both texts empty the tail is
        // "0\n\n\n[END]\n": an empty text still takes a line, so a lone description cannot slide
        // into the address's place.
        EXPECT_NE(text.find("0\n" + c.ip + "\n" + c.info + "\n[END]\n"), std::string::npos) << text;
        TextFile file(text);
        CCompSwitch back;
        ASSERT_TRUE(back.Load(file.file)) << text;
        EXPECT_FALSE(back.IsHorizontal());
        EXPECT_EQ(back.GetManageIP(), c.ip);
        EXPECT_EQ(back.GetDescriptionInfo(), c.info);
    }
}

TEST(L2Switch, LineTextStopsAtAnEarlyEnd) {
    CCompSwitch sw;
    sw.SetDevNmgrID("core");
    sw.SetManageIP("10.0.0.1");
    const std::string text = LineText(sw);
    // rfind takes the last flag and address, which belong to the switch's own tail, and head keeps
    // all that comes before. The new tail has a flag and an address but goes to [END] without a
    // description line. Load must accept that and leave the description as it was, hence "kept".
    const std::string head = text.substr(0, text.rfind("1\n10.0.0.1\n"));
    TextFile file(head + "0\n10.0.0.9\n[END]\n");
    CCompSwitch back;
    back.SetDescriptionInfo("kept");
    ASSERT_TRUE(back.Load(file.file));
    EXPECT_EQ(back.GetManageIP(), "10.0.0.9");
    EXPECT_EQ(back.GetDescriptionInfo(), "kept");
}

TEST(L2Switch, PortListLookups) {
    CNetMap page;
    CCompSwitch* sw = AddSwitch(page, CRect(0, 0, 200, 100));
    CCompSwitchPort* a = AddPort(page, sw, "Gi1/0/1", 0, 0, CRect(10, 0, 20, 7));
    CCompSwitchPort* gone = AddPort(page, sw, "Gi1/0/2", 0, 1, CRect(31, 0, 41, 7));
    CCompSwitchPort* b = AddPort(page, sw, "gi1/0/2", 1, 0, CRect(10, 93, 20, 100));
    // Deleting only marks the port: it stays in GetPorts, which is why the list below has 3
    // entries while GetPortSize counts 2.
    gone->SetDeleted(1);
    EXPECT_EQ(a->GetParentComp(), sw);
    EXPECT_FALSE(sw->AddPort(nullptr));
    EXPECT_FALSE(sw->AddPort(gone)) << "a deleted port is still listed";
    EXPECT_EQ(sw->GetPorts().size(), 3u);
    EXPECT_EQ(sw->GetPortSize(), 2);
    EXPECT_EQ(sw->GetPort(nullptr), nullptr);
    EXPECT_EQ(sw->GetPort("GI1/0/1"), a);
    // The name asked for equals the deleted port's exactly and b's only when case is ignored, so
    // finding b shows both rules at once.
    EXPECT_EQ(sw->GetPort("Gi1/0/2"), b) << "the deleted port of that name is passed over";
    EXPECT_EQ(sw->GetPort("Gi1/0/9"), nullptr);
    // (35, 3) lies inside the deleted port's rectangle, 31 to 41 by 0 to 7, so the miss is due to
    // the mark and not to the position.
    EXPECT_EQ(sw->HitTestPort(CPoint(35, 3), 1.0), nullptr);
    EXPECT_EQ(sw->HitTestPort(CPoint(15, 96), 1.0), b);
    // The point is in zoomed units: (30, 192) at zoom 2 is (15, 96) on the page, the same spot as
    // in the line above.
    EXPECT_EQ(sw->HitTestPort(CPoint(30, 192), 2.0), b);

    for (bool skip : {true, false}) {
        // The caller owns the iterator. With skip true it passes over deleted ports; with false it
        // gives them too, in the order they were added.
        std::unique_ptr<Iterator<CCompBase*>> it(sw->CreateCompPortIterator(skip));
        std::vector<CCompBase*> seen;
        for (it->First(); !it->IsDone(); it->Next())
            seen.push_back(it->CurrentItem());
        const std::vector<CCompBase*> expected =
            skip ? std::vector<CCompBase*>{a, b} : std::vector<CCompBase*>{a, gone, b};
        EXPECT_EQ(seen, expected);
    }
}

TEST(L2Switch, MinimumFrame) {
    CCompSwitch sw;
    // A frame far too small, so the result shows the minimum growing right and down from the fixed
    // corner (5, 5). The height is the body of 70 plus a port height of 7 above and below: 84,
    // hence a bottom of 89.
    sw.SetNormalRect(CRect(5, 5, 6, 6));
    EXPECT_EQ(sw.GetMinBoundRect(1.0, false), CRect(5, 5, 15, 89)) << "no ports: one port width, base height";
    // Five ports fill columns 0 to 4 of row 0, and the sixth sits in row 2 at column 5. The sums
    // below give a width of 63 + 20 - 11 = 72 and a height of 84 + 77 = 161, so the frame ends at
    // (77, 166).
    for (int i = 0; i < 6; ++i) {
        auto* port = new CCompSwitchPort();
        port->SetPositionIndex(i < 5 ? 0 : 2, i < 5 ? i : 5);
        sw.AddPort(port);
    }
    // Three slots per row: 3 * (10 + 11) + 2 * 10 - 11; one side slot above 4 adds port height and body.
    EXPECT_EQ(sw.GetMinBoundRect(1.0, false), CRect(5, 5, 5 + 72, 5 + 84 + 77));
    // These ports were put on no page, so the test frees them. The switch goes out of scope later
    // with the pointers still in its list, so its destructor must not follow them.
    for (CCompSwitchPort* p : sw.GetPorts())
        delete p;
}

TEST(L2Switch, OffsetMovesTheLivePorts) {
    CNetMap page;
    CCompSwitch* sw = AddSwitch(page, CRect(0, 0, 200, 100));
    CCompSwitchPort* a = AddPort(page, sw, "a", 0, 0, CRect(10, 0, 20, 7));
    CCompSwitchPort* gone = AddPort(page, sw, "b", 0, 1, CRect(31, 0, 41, 7));
    gone->SetDeleted(1);
    // The offset is in zoomed units: (30, 20) at zoom 2 moves the page rectangles by (15, 10). The
    // live port moves with the switch, while the deleted one keeps its old place.
    sw->OnOffset(30, 20, 2.0);
    EXPECT_EQ(sw->GetNormalRect(1.0), CRect(15, 10, 215, 110));
    EXPECT_EQ(a->GetNormalRect(1.0), CRect(25, 10, 35, 17));
    EXPECT_EQ(gone->GetNormalRect(1.0), CRect(31, 0, 41, 7));
    EXPECT_EQ(sw->OnAdjustVertex(CPoint(500, 500), 1.0), CRect(15, 10, 215, 110));
    EXPECT_EQ(sw->GetExtendNeighborPos(1.0), CPoint(205, 68));
}

TEST(L2Switch, CopyAddsCopiesOfTheLivePorts) {
    CNetMap page;
    CCompSwitch* source = AddSwitch(page, CRect(0, 0, 200, 100), "core");
    source->SetHorizontal(false);
    source->SetManageIP("10.0.0.1");
    source->SetDescriptionInfo("info");
    AddPort(page, source, "a", 0, 0, CRect(10, 0, 20, 7));
    // Added and at once marked deleted, so the source lists two ports and the copy must end up
    // with one.
    AddPort(page, source, "b", 0, 1)->SetDeleted(1);
    auto* copy = new CCompSwitch();
    // The copy joins the page before CopyObject runs, since the copied ports store its object ID
    // as their parent.
    page.AddCreatedComponent(copy, true, true);
    ASSERT_TRUE(copy->CopyObject(source, true));
    ASSERT_EQ(copy->GetPorts().size(), 1u);
    CCompSwitchPort* port = copy->GetPorts()[0];
    // CopyObject puts the new port into the copy's list; the test itself then adds it to the page,
    // which must not disturb the parent link checked below.
    page.AddCreatedComponent(port, true, true);
    EXPECT_NE(port, source->GetPorts()[0]);
    EXPECT_STREQ(port->GetPortName(), "a");
    EXPECT_EQ(port->GetParentComp(), copy);
    EXPECT_EQ(port->GetParentCompID(), static_cast<int>(copy->GetObjectID()));
    EXPECT_FALSE(copy->IsHorizontal());
    EXPECT_EQ(copy->GetManageIP(), "10.0.0.1");
    EXPECT_EQ(copy->GetDescriptionInfo(), "info");
    EXPECT_TRUE(copy->GetShownLabels().empty());
}

TEST(L2Switch, TextRectanglesAreEmpty) {
    CCompSwitch sw;
    // The switch has a real frame, so the empty rectangles do not come from an empty switch.
    sw.SetNormalRect(CRect(0, 0, 100, 100));
    EXPECT_EQ(sw.GetDescriptionInfoRect(nullptr, 1.0), CRect());
    EXPECT_EQ(sw.GetNameInfoRect(nullptr, 1.0), CRect());
    EXPECT_EQ(sw.GetManagementIPRect(nullptr, 1.0), CRect());
}

namespace {

class L2SwitchLabels : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 400, 300), 0, vexa::ui::WS_POPUP));
        page.SetNetMapType(2);
        page.SetParentWnd(&wnd);
        sw = AddSwitch(page, CRect(100, 100, 300, 200), "core");
        sw->SetManageIP("10.1.1.1");
    }
    // The page holds a plain pointer to wnd, so it is cleared while both still exist.
    void TearDown() override { page.SetParentWnd(nullptr); }

    vexa::ui::CWnd wnd;
    CNetMap page;
    CCompSwitch* sw = nullptr;
};

} // namespace

// With no label at all, the first sync makes two: type 1 with the device name, then type 32 with
// the management address. The second sync finds them and adds nothing.
TEST_F(L2SwitchLabels, AnOlderSwitchGetsNameAndAddressLabels) {
    sw->SyncCachedShownLabelsPtrs();
    const std::vector<CCompLabel*> made = LabelsOf(page);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->GetValueType(), 1);
    EXPECT_EQ(made[0]->GetValueString(), "core");
    EXPECT_EQ(made[1]->GetValueType(), 32);
    EXPECT_EQ(made[1]->GetValueString(), "10.1.1.1");
    EXPECT_EQ(sw->GetShownLabels(), made);
    sw->SyncCachedShownLabelsPtrs();
    EXPECT_EQ(LabelsOf(page).size(), 2u) << "made once";
}

// One label of another type is enough to stop the switch from making its own, even though no name
// label exists.
TEST_F(L2SwitchLabels, OtherLabelsWithoutANameLabelGetNone) {
    CCompLabel* vendor = AddLabel(page, sw, 34, "vendor", CRect(0, 0, 40, 14));
    sw->SyncCachedShownLabelsPtrs();
    EXPECT_EQ(LabelsOf(page), std::vector<CCompLabel*>{vendor});
    EXPECT_EQ(sw->GetShownLabels(), std::vector<CCompLabel*>{vendor});
    // The page option reaches the label at the next sync, not when it is set.
    page.SetShowVendorModel(0);
    sw->SyncCachedShownLabelsPtrs();
    EXPECT_FALSE(vendor->IsVisible()) << "the page's options hide labels";
}

TEST_F(L2SwitchLabels, ZoneIsMeasuredOnceAndLabelsStack) {
    CCompLabel* name = AddLabel(page, sw, 1, "core-switch-01", CRect(0, 0, 80, 15));
    CCompLabel* ip = AddLabel(page, sw, 32, "10.1.1.1", CRect(0, 0, 50, 13));
    sw->SyncCachedShownLabelsPtrs();
    EXPECT_EQ(sw->GetShownLabels(), (std::vector<CCompLabel*>{name, ip}));
    // The name is 15 high and fills 120 to 135, so the address starts at 135 and ends 13 lower, at
    // 148. Both keep the left edge at 170.
    sw->MoveLabelsToXY(170, 120);
    EXPECT_EQ(name->GetNormalRect(1.0), CRect(170, 120, 250, 135)) << "labels keep their size";
    EXPECT_EQ(ip->GetNormalRect(1.0), CRect(170, 135, 220, 148)) << "one column, no gaps";

    // The frame ends at 150, left of the symbol's edge at 170, so relocating must widen it. Only
    // the right edge may move.
    const CRect narrow(100, 100, 150, 200);
    const CRect symbol(120, 120, 170, 170);
    const CRect frame = sw->RelocateSwitchLabels(narrow, symbol, 1.0);
    EXPECT_EQ(name->GetFont()->lfWeight, 700);
    EXPECT_EQ(ip->GetFont()->lfWeight, 400);
    EXPECT_EQ(frame.left, 100);
    EXPECT_EQ(frame.top, 100);
    EXPECT_EQ(frame.bottom, 200);
    // 21 is a port width of 10 plus a gap of 11, which makes the bound 212. It is only a lower
    // bound because the label width depends on the font.
    EXPECT_GE(frame.right, 170 + 2 * 21) << "symbol, label column and one port width with its gap";

    // Measured once: a changed text keeps the cached size until the cache is refreshed.
    name->SetValueString("a much longer device name than before");
    name->SetValueAlias(name->GetValueString());
    EXPECT_EQ(sw->RelocateSwitchLabels(narrow, symbol, 1.0), frame);
    sw->SyncCachedShownLabelsPtrs();
    EXPECT_GT(sw->RelocateSwitchLabels(narrow, symbol, 1.0).right, frame.right);
}

TEST_F(L2SwitchLabels, NoWindowNoZone) {
    AddLabel(page, sw, 1, "core", CRect(0, 0, 40, 15));
    // Without a window the text cannot be measured, so the label adds no room and the minimum
    // falls back to one port width from the left edge at 100.
    page.SetParentWnd(nullptr);
    const CRect frame = sw->GetMinBoundRect(1.0, false);
    EXPECT_EQ(frame.right, 100 + 10) << "no zone: one port width";
}
