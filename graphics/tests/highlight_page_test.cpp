// A page's highlight: its category lists, applying and clearing records and controllers, the legends (laid
// out on a window's measuring context) and the records surviving a save and a read in both page forms.

#include "graphics/comp/comp_device.h"
#include "graphics/highlight/link_style_ctrler.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/wnd.h"
#include "testing/file_helpers.h"

#include "graphics/tests/highlight_test_support.h"
#include "graphics/tests/link_test_support.h"
#include "graphics/tests/map_test_components.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace hltest;
using link_test::Lines;
using link_test::Matching;
using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Two devices with name and information labels, joined by a link between named ports.
class HighlightPage : public vexa::ui::testing::AppTest {
protected:
    // Runs after the members are built, so the test tags are already registered when the graphics
    // module is shut down and started again. The devices come first because AddLink and AddLabel
    // read their ids, names and rectangles. Both labels belong to r1; r2 has none.
    void SetUp() override {
        AppTest::SetUp();
        ExitGraphics();
        InitGraphics();
        r1 = AddDevice("R1", CRect(0, 0, 40, 40), 1);
        r2 = AddDevice("R2", CRect(300, 0, 340, 40), 2);
        link = AddLink(r1, r2, 3);
        nameLabel = AddLabel(r1, 1, 10);
        infoLabel = AddLabel(r1, 32, 11);
    }
    // Takes the window away from the map while both still exist, before member destruction begins.
    void TearDown() override { map.SetParentWnd(nullptr); }

    // The id is fixed here because the test categories match components by id; 1 and 2 are the
    // devices in the ids sets below.
    CCompDevice* AddDevice(const char* name, CRect rect, uint32_t id) {
        auto* device = new CCompDevice(1000);
        device->SetNormalRect(rect);
        device->SetDevNmgrID(name);
        device->SetObjectID(id);
        map.AddCreatedComponent(device, false, true);
        return device;
    }
    // Joins the centres of two devices that already have ids and names, here (20,20) and (320,20).
    // End 0 is a and end 1 is b, which is what the vertex numbers in the tests refer to. The line
    // colour 0x0000FF is the one the style test expects back after clearing.
    CLinkLine* AddLink(CCompDevice* a, CCompDevice* b, uint32_t id) {
        auto* line = new CLinkLine(0);
        const CPoint pts[2] = {a->GetNormalRect(1.0).CenterPoint(), b->GetNormalRect(1.0).CenterPoint()};
        line->SetTwoPoint(pts);
        line->SetObjectID(id);
        line->SetLinkComp(0, a->GetObjectID(), -1);
        line->SetLinkComp(1, b->GetObjectID(), -1);
        line->SetDevName(0, a->GetDeviceName());
        line->SetPortName(0, "Gi0/1");
        line->SetDevName(1, b->GetDeviceName());
        line->SetPortName(1, "Gi0/2");
        line->SetLineColor(0x0000FF);
        map.AddCreatedComponent(line, false, true);
        return line;
    }
    // The kind is what TestLabelCtrler looks up in its visibility sets: 1 for the name label, 32
    // for the information label. The owner is recorded by id, so it must have its id before this
    // call.
    CCompLabel* AddLabel(CCompBase* owner, int kind, uint32_t id) {
        auto* label = new CCompLabel(CRect(0, 45, 60, 59));
        label->SetValueType(kind);
        label->SetValueString("text");
        label->SetValueAlias("text");
        label->SetParentCompID(static_cast<int>(owner->GetObjectID()));
        label->SetObjectID(id);
        map.AddCreatedComponent(label, false, true);
        return label;
    }
    // Presets the text extent so that GetTextSize answers without measuring and the expected
    // legend rectangles do not depend on a font. With the default width of 40 an entry takes 40 +
    // 18 + 20 = 78 across.
    template <class Category> Category* Measuring(const char* text, int weight, int width = 40) {
        auto* category = new Category(text, 0x0000FF, weight);
        category->textSize = vexa::ui::CSize(width, 13);
        return category;
    }
    // Legend layout needs a parent window to measure on; without one the positions stay as they
    // were.
    void UseWindow() { map.SetParentWnd(&wnd); }

    // Members are destroyed in reverse order, so the tags stay registered and the window stays
    // alive until the map is gone. Keep map below both.
    TestTags tags;
    vexa::ui::CWnd wnd;
    CNetMap map;
    CCompDevice* r1 = nullptr;
    CCompDevice* r2 = nullptr;
    CLinkLine* link = nullptr;
    CCompLabel* nameLabel = nullptr;
    CCompLabel* infoLabel = nullptr;
};

} // namespace

// ---- category lists

TEST_F(HighlightPage, CategoryListsRefuseEqualCategories) {
    auto* core = new TestDeviceCategory("Core", 0x0000FF, 1);
    ASSERT_TRUE(map.AddColorCategory(core));
    map.SetModified(false);
    // Differs from core in colour and weight, yet is refused, so tag and text decide equality
    // here. It can live on the stack because a refused category does not enter the list.
    TestDeviceCategory again("Core", 0x00FF00, 2);
    EXPECT_FALSE(map.AddColorCategory(&again));
    EXPECT_FALSE(map.AddColorCategory(nullptr));
    EXPECT_FALSE(map.IsModified());
    EXPECT_TRUE(map.AddColorCategory(new OtherDeviceCategory("Core", 0x00FF00, 2))) << "another tag";
    EXPECT_TRUE(map.AddColorCategory(new TestDeviceCategory("Edge", 0xFF0000, 3)));
    EXPECT_TRUE(map.IsModified());
    ASSERT_EQ(map.GetColorCategorys().size(), 3u);

    EXPECT_EQ(map.FindColorCategory(0xFF0000u)->GetWeight(), 3);
    EXPECT_EQ(map.FindColorCategory("Core"), core);
    // The cast gives the null the type of the text overload; the lookup by colour above uses an
    // unsigned number instead.
    EXPECT_EQ(map.FindColorCategory(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(map.FindColorCategory("core"), nullptr);
    map.DeleteDeviceColorCategory("missing");
    EXPECT_EQ(map.GetColorCategorys().size(), 3u);
    // Two entries are called Core, under different tags. One deletion removes the first, of weight
    // 1, so the one of weight 2 moves to index 0.
    map.DeleteDeviceColorCategory("Core");
    ASSERT_EQ(map.GetColorCategorys().size(), 2u);
    EXPECT_EQ(map.GetColorCategorys()[0]->GetWeight(), 2);

    std::string tag = "untouched";
    // With no link categories in the list the call fails and leaves the caller's string alone. The
    // device list below answers with the tag of its first entry.
    EXPECT_FALSE(map.GetLinkLineBkColorCategoryObjectTag(tag));
    EXPECT_EQ(tag, "untouched");
    EXPECT_TRUE(map.GetColorCategoryObjectTag(tag));
    EXPECT_EQ(tag, kOtherDeviceTag);
    std::vector<CDeviceBackColorCategory*> out(1, nullptr);
    // The null already in out counts: 1 entry passed in plus 2 categories gives 3.
    EXPECT_EQ(map.GetDeviceBkColorCategorys(out), 3);

    auto* style = new TestStyleCategory(0, 1, 0, "s");
    std::vector<CLinkLineStyleCategory*>& styles = map.GetLinkLineStyleCategories();
    styles.push_back(style);
    styles.push_back(nullptr);
    // Entries pushed straight into the list do not know their map yet. The next call of the getter
    // sets it, and has to step over the null entry. This check goes through the style pointer,
    // since calling the getter would change the answer.
    EXPECT_EQ(style->GetNetMap(), nullptr);
    map.GetLinkLineStyleCategories();
    EXPECT_EQ(style->GetNetMap(), &map);
    std::vector<CLinkLineStyleCategory*> copy(5, nullptr);
    // Unlike the device list, the five entries passed in do not count; 2 is the style and the
    // null.
    EXPECT_EQ(map.GetLinkLineStyleCategories(copy), 2);
}

// ---- applying and clearing

TEST_F(HighlightPage, ApplyingColoursDevicesAndLinkEnds) {
    auto* core = new TestDeviceCategory("Core", 0x0000FF, 1);
    core->ids = {1};
    auto* also = new TestDeviceCategory("Also", 0x00FF00, 2);
    also->ids = {1, 2};
    auto* slow = new TestLinkCategory("Slow", 0xFF0000, 1);
    slow->ids = {3};
    slow->ends = {0, 1};
    slow->SetLineThick(4);
    slow->SetLineStyle(2);
    auto* group = new LinkGroupCategory("Group", 0x00FFFF, 2);
    group->ids = {3};
    // Lets this link category colour r2 as well, which is where the second colour in r2's record
    // comes from.
    group->deviceIds = {2};
    map.AddColorCategory(core);
    map.AddColorCategory(also);
    map.AddLinkLineBkColorCategory(slow);
    map.AddLinkLineBkColorCategory(group);
    map.SetModified(false);

    // Colouring one link adds its bands but neither marks the page nor touches the devices. The
    // call for all links then adds the same bands again, colours the devices too and marks the
    // page.
    map.ApplyLinkLineBkColor(link);
    EXPECT_FALSE(map.IsModified());
    map.ApplyAllLinkLineBkColors();
    EXPECT_TRUE(map.IsModified());

    EXPECT_EQ(map.GetDeviceBackColor(r1)->GetColors(), (std::vector<COLORREF>{0x0000FF, 0x00FF00}));
    EXPECT_EQ(map.GetDeviceBackColor(r2)->GetColors(), (std::vector<COLORREF>{0x00FF00, 0x00FFFF}));
    EXPECT_EQ(map.GetDeviceBackColor(link), nullptr);
    CLinkLineBackColor* start = map.FindLinkLineBkColor(link, 0);
    CLinkLineBackColor* end = map.FindLinkLineBkColor(link, 1);
    ASSERT_TRUE(start && end);
    std::vector<COLORREF> colors;
    std::vector<int16_t> thicks, styles;
    // Both applications append: the first one's bands and the second's.
    EXPECT_EQ(start->GetLinklineColors(colors), 4);
    EXPECT_EQ(colors, (std::vector<COLORREF>{0xFF0000, 0x00FFFF, 0xFF0000, 0x00FFFF}));
    start->GetLinklineThincks(thicks);
    start->GetLinklineStyles(styles);
    // Slow has thickness 4 and style 2 set; Group keeps its defaults, 6 and 0. The two
    // applications give the pair twice.
    EXPECT_EQ(thicks, (std::vector<int16_t>{4, 6, 4, 6}));
    EXPECT_EQ(styles, (std::vector<int16_t>{2, 0, 2, 0}));
    // Slow covers both ends, so end 1 has one band per application, 2 in all. The vector still
    // holds the four colours of end 0, so the result does not include what was there before.
    EXPECT_EQ(end->GetLinklineColors(colors), 2) << "the group category colours end 0 only";
    // Both ends have a record, and the lookup without a vertex gives the one of end 0.
    EXPECT_EQ(map.GetLinkLineBackColor(link)->GetVertex(), 0);

    // The flag says whether the categories go along with the records: false leaves both link
    // categories in place, true empties the list.
    map.ClearLinkLineBackColors(false);
    EXPECT_EQ(map.GetDeviceBackColor(r1), nullptr) << "device records go too";
    EXPECT_EQ(map.FindLinkLineBkColor(link, 0), nullptr);
    EXPECT_EQ(map.GetLinkLineBkColorCategorys().size(), 2u);
    map.ClearLinkLineBackColors(true);
    EXPECT_TRUE(map.GetLinkLineBkColorCategorys().empty());
    map.ClearDeviceBackColors(true);
    EXPECT_TRUE(map.GetColorCategorys().empty());
    map.SetModified(false);
    map.ClearDeviceBackColors(true);
    EXPECT_FALSE(map.IsModified()) << "nothing to clear, nothing happens";
}

TEST_F(HighlightPage, ACategoryWithoutRecordsStillMarksThePage) {
    auto* core = new TestDeviceCategory("Core", 0x0000FF, 1);
    core->ids = {1};
    // The category still matches r1, but CreateDeviceColor now returns null. The page is marked
    // for the match, although no record comes of it.
    core->makesRecords = false;
    map.AddColorCategory(core);
    map.SetModified(false);
    map.ApplyDeviceBackColor(r1);
    EXPECT_EQ(map.GetDeviceBackColor(r1), nullptr);
    EXPECT_TRUE(map.IsModified());
    map.SetModified(false);
    // Neither a link nor null is a device to colour, so the page stays unmarked.
    map.ApplyDeviceBackColor(link);
    map.ApplyDeviceBackColor(nullptr);
    EXPECT_FALSE(map.IsModified());
    map.SetNetMapType(3);
    // Records are allowed again, so the page type is the one thing left that can keep r1
    // uncoloured.
    core->makesRecords = true;
    map.ApplyAllDeviceBackColors();
    EXPECT_EQ(map.GetDeviceBackColor(r1), nullptr) << "other page kinds colour nothing";
}

TEST_F(HighlightPage, SwitchMapsColourPortsButNotTrunks) {
    // On a page of type 2 colours go directly into the ports' background instead of into records.
    map.SetNetMapType(2);
    const auto addPort = [&](uint32_t id, bool trunk) {
        auto* port = new CCompSwitchPort;
        port->SetObjectID(id);
        port->SetTrunk(trunk);
        map.AddCreatedComponent(port, false, true);
        return port;
    };
    CCompSwitchPort* access = addPort(20, false);
    CCompSwitchPort* trunk = addPort(21, true);
    auto* first = new TestDeviceCategory("first", 0x0000FF, 1);
    // Lists the access port, the trunk port and r1, so that the trunk and the device are passed
    // over because of what they are and not for lack of a match.
    first->ids = {20, 21, 1};
    auto* later = new TestDeviceCategory("later", 0x00FF00, 2);
    later->ids = {20};
    map.AddColorCategory(first);
    map.AddColorCategory(later);
    map.ApplyAllDeviceBackColors();
    EXPECT_EQ(access->GetBkColor(), 0x00FF00u) << "the later category overwrites";
    EXPECT_EQ(trunk->GetBkColor(), 0xFFFFFFu);
    EXPECT_EQ(map.GetDeviceBackColor(access), nullptr) << "no records on switch maps";
    EXPECT_EQ(map.GetDeviceBackColor(r1), nullptr);

    // Gives the page traces other than colour, to show that the device clear on a switch map also
    // resets a port's blocked status, empties a link's blocked VLANs and deletes components
    // flagged for automatic deletion. The link can still be asked afterwards, so deletion here is
    // a mark on the object.
    access->SetSTPBlockedStatus(1);
    link->SetBlockedVlans(0, "10");
    link->SetAutoDeleteFlag(1);
    map.ClearDeviceBackColors(true);
    EXPECT_EQ(access->GetBkColor(), 0xFFFFFFu);
    EXPECT_EQ(access->GetSTPBlockedStatus(), 0);
    EXPECT_EQ(link->GetBlockedVlans(0), "");
    EXPECT_TRUE(link->IsDeleted());
    EXPECT_FALSE(r1->IsDeleted());
}

TEST_F(HighlightPage, LabelControllersShowAndRestoreLabels) {
    auto* category = new TestCtrlerCategory("peers");
    category->ids = {1};
    map.GetCtrlerCategories().push_back(category);
    // The category lists id 1, so r2 gets no controller.
    map.ApplyDeviceCtrler(r2);
    EXPECT_TRUE(map.GetLabelCtrlers().empty());
    map.ApplyDeviceCtrler(r1);
    ASSERT_EQ(map.GetLabelCtrlers().size(), 1u);
    auto* ctrler = static_cast<TestLabelCtrler*>(map.GetLabelCtrlers().at(r1));
    // The controller applies its set {1} as soon as it is attached: the name label, kind 1, shows
    // and the information label, kind 32, is hidden.
    EXPECT_TRUE(nameLabel->IsVisible());
    EXPECT_FALSE(infoLabel->IsVisible());
    map.ApplyDeviceCtrler(r1);
    EXPECT_EQ(map.GetLabelCtrlers().at(r1), ctrler) << "one controller per device";

    // 0 restores the history set {1, 32}, so both labels show; 1 applies the set {1} again. The
    // controller stays attached through both.
    map.ApplyLabelVisCtrlers(0);
    EXPECT_EQ(ctrler->restores, 1);
    EXPECT_TRUE(infoLabel->IsVisible());
    map.ApplyLabelVisCtrlers(1);
    EXPECT_FALSE(infoLabel->IsVisible());

    map.ClearLabelCtrlers(false);
    EXPECT_TRUE(map.GetLabelCtrlers().empty());
    EXPECT_TRUE(infoLabel->IsVisible()) << "restored before it went";
    EXPECT_TRUE(map.IsDeviceLabelsChanged());
    EXPECT_EQ(map.GetCtrlerCategories().size(), 1u);
    // The category remains after the clear and still matches r1, so it is the switch map type that
    // prevents a controller here.
    map.SetNetMapType(2);
    map.ApplyDeviceCtrler(r1);
    EXPECT_TRUE(map.GetLabelCtrlers().empty());
    map.ClearLabelCtrlers(true);
    EXPECT_TRUE(map.GetCtrlerCategories().empty());
}

TEST_F(HighlightPage, StyleCategoriesAttachToMatchingLinks) {
    // Has no ids and so matches no link. Being first in the list, it shows that the search goes on
    // to a later category.
    auto* plain = new TestStyleCategory(0x00FF00, 4, 1, "none");
    auto* bgp = new TestStyleCategory(0xFF0000, 5, 3, "bgp");
    bgp->ids = {3};
    map.GetLinkLineStyleCategories() = {plain, bgp};
    map.AttachLinkStyleCtrler(r1);
    EXPECT_TRUE(map.GetLinkStyleCtrlers().empty());
    map.AttachLinkStyleCtrler(link);
    ASSERT_EQ(map.GetLinkStyleCtrlers().size(), 1u);
    EXPECT_EQ(link->GetLineColor(), 0xFF0000u);
    EXPECT_EQ(link->GetLineThick(), 5);
    // A colour set by hand lasts until the controllers are applied again, which puts the
    // category's colour back.
    link->SetLineColor(0x123456);
    map.ApplyLinkStyleCtrlers();
    EXPECT_EQ(link->GetLineColor(), 0xFF0000u);

    map.ClearLinkStyleCtrlers(true);
    // Clearing brings back the look from before the controller was attached, colour 0x0000FF and
    // thickness 1, and not the colour set by hand in between.
    EXPECT_EQ(link->GetLineColor(), 0x0000FFu);
    EXPECT_EQ(link->GetLineThick(), 1);
    EXPECT_TRUE(map.GetLinkLineStyleCategories().empty());
}

// ---- legends

TEST_F(HighlightPage, OneEntryLegendLayout) {
    UseWindow();
    map.AddColorCategory(Measuring<TestDeviceCategory>("Core", 1));
    map.CalculateColorCategorysPosition();
    CColorCategoryImpl* entry = map.GetColorCategorys()[0];
    // The colour box is 18 by 8 from (15,17). The text starts 5 to its right at 38 and ends at 38
    // + 40 = 78. The bound runs to 15 + 78 = 93 across and 15 + 23 = 38 down.
    EXPECT_EQ(entry->GetColorPos(), CRect(15, 17, 33, 25));
    EXPECT_EQ(entry->GetTextPos(), CRect(38, 17, 78, 35));
    EXPECT_EQ(map.GetColorCategorysBound(1.0), CRect(5, 5, 93, 38));
    // Above zoom 1 the bound keeps its unzoomed size. Below it the bound shrinks and fractions are
    // cut off: 5 gives 2 and 93 gives 46 at half size.
    EXPECT_EQ(map.GetColorCategorysBound(2.0), CRect(5, 5, 93, 38));
    EXPECT_EQ(map.GetColorCategorysBound(0.5), CRect(2, 2, 46, 19));
    EXPECT_FALSE(map.IsCategorysBoundEmpty());

    EXPECT_EQ(map.GetHitDeviceBackColorCategory(CPoint(15, 17)), entry);
    EXPECT_EQ(map.GetHitDeviceBackColorCategory(CPoint(33, 20)), nullptr) << "right edge outside";
    EXPECT_EQ(map.GetHitDeviceBackColorCategory(CPoint(40, 20)), nullptr) << "the text is no hit";
}

TEST_F(HighlightPage, TheLegendGrowsASmallPageOnly) {
    UseWindow();
    map.AddColorCategory(Measuring<TestDeviceCategory>("Core", 1));
    map.CalculateColorCategorysPosition();
    EXPECT_EQ(map.GetNetMapSize(), CSize(1000, 695)) << "the legend (5, 5, 93, 38) fits already";

    map.SetNetMapSize(CSize(60, 30));
    map.CalculateColorCategorysPosition();
    // A side that is too short grows to the legend's edge plus 10: 60 becomes 103 and 30 becomes
    // 48.
    EXPECT_EQ(map.GetNetMapSize(), CSize(60 + (93 - 60) + 10, 30 + (38 - 30) + 10));
}

TEST_F(HighlightPage, SevenEntriesMakeASecondColumn) {
    UseWindow();
    // Added from the heaviest down, so the ascending order checked below must come from the
    // layout's sorting.
    for (int weight = 7; weight >= 1; --weight)
        map.AddColorCategory(Measuring<TestDeviceCategory>(("w" + std::to_string(weight)).c_str(), weight));
    map.CalculateDeviceBkColorCategorysPosition();
    const auto& sorted = map.GetColorCategorys();
    for (int j = 0; j < 7; ++j) {
        EXPECT_EQ(sorted[j]->GetWeight(), j + 1);
        // Six entries fill a column, 23 apart. The seventh, j = 6, starts the next column at x =
        // 93 and is back at y = 17.
        const int x = j < 6 ? 15 : 15 + 78;
        const int y = 17 + (j % 6) * 23;
        EXPECT_EQ(sorted[j]->GetColorPos(), CRect(x, y, x + 18, y + 8)) << j;
    }
    // Two columns of 78 end at 171, and the fuller column of six rows ends at 153.
    EXPECT_EQ(map.GetColorCategorysBound(1.0), CRect(5, 5, 15 + 2 * 78, 15 + 6 * 23));
}

TEST_F(HighlightPage, LegendsStandSideBySide) {
    UseWindow();
    auto* slow = Measuring<TestLinkCategory>("Slow", 1, 60);
    slow->ids = {3};
    map.AddLinkLineBkColorCategory(slow);
    auto* style = Measuring<TestStyleCategory>("BGP", 1);
    map.GetLinkLineStyleCategories().push_back(style);
    map.CalculateColorCategorysPosition();
    EXPECT_EQ(slow->GetColorPos().left, 15) << "no device legend";
    // The link legend already has positions, but its bound stays empty and it takes no hits until
    // a link has a colour record, even at (16,18) inside its box. The layout still keeps its room,
    // which is why the style legend does not start at 15.
    EXPECT_TRUE(map.GetLinkLineBkColorCategorysBound(1.0).IsRectEmpty()) << "no link colour records yet";
    EXPECT_EQ(map.GetHitLinkLineBackColorCategory(CPoint(16, 18)), nullptr);
    // The style legend follows the link legend: 15 + 60 + 18 + 20 + 15.
    EXPECT_EQ(style->GetColorPos(), CRect(128, 17, 188, 25));
    EXPECT_EQ(map.GetHitLinkLineStyleCategory(CPoint(130, 20)), style);

    map.AddColorCategory(Measuring<TestDeviceCategory>("Core", 1));
    map.CalculateColorCategorysPosition();
    // The device legend now ends at 93, and the next legend's boxes start 15 further on, at 108.
    EXPECT_EQ(slow->GetColorPos().left, 93 + 15);
    map.ApplyLinkLineBkColor(link);
    // The bound starts 10 left of the boxes, at 98, and ends one column later: 108 + 60 + 18 + 20
    // = 206.
    EXPECT_EQ(map.GetLinkLineBkColorCategorysBound(1.0), CRect(98, 5, 108 + 98, 38));
    EXPECT_EQ(map.GetHitLinkLineBackColorCategory(CPoint(110, 20)), slow);
}

TEST_F(HighlightPage, LayoutWithoutAWindowKeepsWhatWasThere) {
    map.AddColorCategory(Measuring<TestDeviceCategory>("Core", 1));
    map.CalculateColorCategorysPosition();
    EXPECT_TRUE(map.GetColorCategorys()[0]->GetColorPos().IsRectNull());
    EXPECT_TRUE(map.IsCategorysBoundEmpty());
    UseWindow();
    map.CalculateColorCategorysPosition();
    // Without the window the next layout does nothing, so the bound computed with it must survive.
    map.SetParentWnd(nullptr);
    map.CalculateDeviceBkColorCategorysPosition();
    EXPECT_EQ(map.GetColorCategorysBound(1.0), CRect(5, 5, 93, 38));
    map.ClearDeviceBackColors(true);
    EXPECT_TRUE(map.IsCategorysBoundEmpty());
}

TEST_F(HighlightPage, LegendDrawingOutlinesEachAreaAtMostUnzoomed) {
    UseWindow();
    map.AddColorCategory(Measuring<TestDeviceCategory>("Core", 1));
    map.CalculateColorCategorysPosition();
    for (double zoom : {1.0, 3.0}) {
        auto dc = CDC::CreateRecording();
        map.OnDrawColorSchema(dc.get(), zoom, 1);
        const Lines lines = dc->Recorded();
        // The fill is the colour box (15,17), 18 by 8, widened by 2 on each side: it starts at
        // (13,15) and measures 22 by 12. Zoom 3 must record the same output as zoom 1.
        EXPECT_EQ(Matching(lines, "FillRectangle("), Lines{"FillRectangle(Brush(#FFFF0000),13,15,22,12)"});
        EXPECT_EQ(Matching(lines, "LineTo("),
                  (Lines{"LineTo(93,5)", "LineTo(93,38)", "LineTo(5,38)", "LineTo(5,5)"}));
    }
    auto half = CDC::CreateRecording();
    map.OnDrawColorSchema(half.get(), 0.5, 1);
    EXPECT_EQ(Matching(half->Recorded(), "MoveTo("), Lines{"MoveTo(2,2)"});
}

// ---- switching a switch map's highlight

TEST_F(HighlightPage, ClearingGivesPortsColouredByALinkGroupTheirColourBack) {
    map.SetNetMapType(2);
    auto* port = new CCompSwitchPort;
    port->SetObjectID(20);
    map.AddCreatedComponent(port, false, true);
    auto* group = new LinkGroupCategory("Group", 0x00FFFF, 1);
    // The page has no device category, so the port can get its colour from this link category
    // alone, through its GetDeviceColor.
    group->deviceIds = {20};
    map.AddLinkLineBkColorCategory(group);
    map.ApplyAllDeviceBackColors();
    ASSERT_EQ(port->GetBkColor(), 0x00FFFFu);

    // The device clear resets the ports, whichever kind of category coloured them.
    map.ClearDeviceBackColors(true);
    map.ClearLinkLineBackColors(true);
    EXPECT_EQ(port->GetBkColor(), 0xFFFFFFu);
}
