/*
 * Exercises property pages and the special items they put into a property grid. A page finds its
 * handler by a notification code together with an item or control ID, searching its own map and
 * then that of its base; small page classes return distinct numbers or count their runs to show
 * which handler was reached. The remaining tests place items in a real grid window, whose parent
 * collects the notices, and follow the child windows that buttons and links keep on their rows.
 * Row positions in the expected rectangles depend on the help panel being off.
 */
#include "guitoolkit/propgrid/base_property.h"
#include "guitoolkit/propgrid/custom_item_button.h"
#include "guitoolkit/propgrid/custom_item_hyper_link.h"
#include "guitoolkit/propgrid/xtp_property_grid_item_bool_text.h"
#include "guitoolkit/propgrid/xtp_property_grid_item_number_ranged.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/toolkit/xtp_property_grid.h"
#include "platform/ui/wnd/button.h"
#include "platform/ui/wnd/message.h"
#include "platform/ui/wnd/messages.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using vexa::ui::CRect;
using vexa::ui::RGB;
using vexa::ui::CXTPPropertyGrid;
using vexa::ui::CXTPPropertyGridItem;
using vexa::ui::LRESULT;

// ---- dispatch ----

class PageA : public CBaseProperty {
public:
    // Keeps the callbacks in the order they ran, so one comparison checks both order and
    // arguments.
    std::vector<std::string> calls;
    void OnPrepareProperty() override { calls.push_back("prepare"); }
    // The logged text holds the flag and whether the grid was inside an update at that moment, for
    // example "fill 1 updating".
    void OnFillProperty(CXTPPropertyGrid* grid, bool flag) override {
        calls.push_back(std::string("fill ") + (flag ? "1" : "0") + (grid->IsUpdating() ? " updating" : ""));
        CXTPPropertyGridItem* cat = grid->AddCategory("General");
        selectMe = cat->AddChildItem(new CXTPPropertyGridItem("Name", "x"));
        // Names the item that the grid should have selected once ShowProperty is done.
        SetSelectItem(selectMe);
        SetShowHelp(showHelp);
    }
    // The handlers return 11, 12 and 13, so the result of a dispatch tells which one ran.
    LRESULT OnNameA(CXTPPropertyGridItem*) { return 11; }
    LRESULT OnSizeA(CXTPPropertyGridItem*) { return 12; }
    LRESULT OnPressA(vexa::ui::CButton*) { return 13; }
    CXTPPropertyGridItem* selectMe = nullptr;
    bool showHelp = false;
    DECLARE_PROPERTY_MAP()
};

// Each entry gives the notification code, then the ID to match, then the handler. Item entries
// compare the item's ID and button entries the control ID, so code 2 with item 1 leads to OnNameA.
BEGIN_PROPERTY_MAP(PageA, CBaseProperty)
ON_PROPERTY_ITEM(2, 1, OnNameA)
ON_PROPERTY_ITEM(2, 2, OnSizeA)
ON_PROPERTY_BUTTON(5, 100, OnPressA)
END_PROPERTY_MAP()

class PageB : public PageA {
public:
    LRESULT OnNameB(CXTPPropertyGridItem*) { return 21; }
    DECLARE_PROPERTY_MAP()
};

// Only code 2 with item 1 is replaced here. Anything else is looked up in the map of PageA, the
// base named in the first line.
BEGIN_PROPERTY_MAP(PageB, PageA)
ON_PROPERTY_ITEM(2, 1, OnNameB)
END_PROPERTY_MAP()

class PropGridTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 400, 300), 0, 0));
        // Each notice is copied, because the tests read the list after the message has been
        // handled. A message without this payload is ignored.
        parent.OnMessage(vexa::ui::XTPWM_PROPERTYGRID_NOTIFY, [this](vexa::ui::Message& msg) -> LRESULT {
            if (auto* n = msg.Payload<vexa::ui::XTPPropertyGridNotify>())
                notices.push_back(*n);
            return 0;
        });
        grid = std::make_unique<CXTPPropertyGrid>();
        // Help panel off: the rows get the whole 200 pixels, 11 rows of 18.
        grid->ShowHelp(false);
        ASSERT_TRUE(grid->Create(CRect(0, 0, 300, 200), &parent, 50));
    }
    // The grid is a child window of the parent, so it goes first.
    void TearDown() override {
        grid.reset();
        parent.DestroyWindow();
        UiTest::TearDown();
    }
    vexa::ui::CWnd parent;
    std::unique_ptr<CXTPPropertyGrid> grid;
    // The item pointers inside these copies are only good while the grid still holds the items.
    std::vector<vexa::ui::XTPPropertyGridNotify> notices;
};

TEST_F(PropGridTest, DispatchTakesTheFirstMatchFromTheClassThenItsBases) {
    PageA a;
    PageB b;
    CXTPPropertyGridItem name("Name");
    name.SetID(1);
    CXTPPropertyGridItem size("Size");
    size.SetID(2);
    CXTPPropertyGridItem other("Other");
    other.SetID(3);
    vexa::ui::CButton button;
    button.SetDlgCtrlID(100);

    struct Case {
        CBaseProperty* page;
        uint32_t code;
        CXTPPropertyGridItem* item;
        bool expected;
    };
    // The refused cases each miss in a different way: item 3 has no entry, code 3 has no entry,
    // and a null item cannot match.
    const Case cases[] = {
        {&a, 2, &name, true},     {&b, 2, &name, true}, {&b, 2, &size, true}, {&a, 2, &other, false},
        {&a, 3, &name, false},    {&a, 2, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.page->PropertyModified(c.code, c.item), c.expected) << c.code;

    // Results show which handler ran: the derived page's own entry wins, the base's serves the rest.
    EXPECT_EQ(a.OnLButtonDown(5, &button), 13);
    EXPECT_EQ(b.OnLButtonDown(5, &button), 13);
    // No entry has code 6, and a lookup without a match answers 0, as does the null button below.
    EXPECT_EQ(b.OnLButtonDown(6, &button), 0);
    EXPECT_EQ(a.OnLButtonDown(5, nullptr), 0);
    // No entry uses code 1, so this 1 is not the result of a page handler, which would be 11 or
    // 12.
    EXPECT_EQ(a.SelectionChanged(1, &name), 1);
    EXPECT_EQ(CBaseProperty::m_strDockingPaneTitle, "Properties");
}

// A page whose handlers report which ran by their result.
class PageC : public CBaseProperty {
public:
    void OnPrepareProperty() override {}
    void OnFillProperty(CXTPPropertyGrid*, bool) override {}
    // PropertyModified turns the handler's number into a bool: 1 from here reads as true, 0 from
    // the derived handler as false.
    LRESULT Base(CXTPPropertyGridItem*) { return 1; }
    DECLARE_PROPERTY_MAP()
};
BEGIN_PROPERTY_MAP(PageC, CBaseProperty)
ON_PROPERTY_ITEM(7, 4, Base)
END_PROPERTY_MAP()

class PageD : public PageC {
public:
    LRESULT Derived(CXTPPropertyGridItem*) {
        ++derivedRuns;
        return 0;
    }
    // Needed because an answer of 0 looks the same as finding no handler; the count proves that
    // this one ran.
    int derivedRuns = 0;
    DECLARE_PROPERTY_MAP()
};
BEGIN_PROPERTY_MAP(PageD, PageC)
ON_PROPERTY_ITEM(7, 4, Derived)
END_PROPERTY_MAP()

TEST_F(PropGridTest, DerivedEntryShadowsTheBaseEntryEvenWhenItAnswersZero) {
    PageD d;
    CXTPPropertyGridItem item("x");
    item.SetID(4);
    // The search must end at the first matching entry and not go on to the base because the answer
    // was 0. Going on would reach Base and give true.
    EXPECT_FALSE(d.PropertyModified(7, &item)) << "the base's handler would answer 1";
    EXPECT_EQ(d.derivedRuns, 1);
    PageC c;
    EXPECT_TRUE(c.PropertyModified(7, &item));
}

TEST_F(PropGridTest, ShowPropertyPreparesThenFillsInsideAnUpdateAndSelects) {
    PageA page;
    page.showHelp = true;
    page.ShowProperty(grid.get(), true);
    EXPECT_EQ(page.calls, (std::vector<std::string>{"prepare", "fill 1 updating"}));
    EXPECT_FALSE(grid->IsUpdating());
    EXPECT_FALSE(grid->IsWaitCursor());
    EXPECT_TRUE(grid->IsHelpVisible());
    EXPECT_EQ(grid->GetSelectedItem(), page.selectMe);
    // One row for the category and one for its item.
    EXPECT_EQ(grid->GetRows().size(), 2u);

    page.showHelp = false;
    page.ShowProperty(grid.get(), false);
    EXPECT_EQ(page.calls.back(), "fill 0 updating");
    EXPECT_FALSE(grid->IsHelpVisible());
    EXPECT_EQ(grid->GetRows().size(), 2u) << "a refill replaces the rows";
}

TEST_F(PropGridTest, SetTitleSendsTheTitleToTheMainWindow) {
    PageA page;
    page.SetTitle("nobody listens"); // no application: nothing happens

    vexa::ui::CWinApp app{"props"};
    vexa::ui::CWnd main;
    ASSERT_TRUE(main.Create(nullptr, CRect(0, 0, 10, 10), 0, 0));
    std::string got;
    main.OnMessage(0x427, [&got](vexa::ui::Message& msg) -> LRESULT {
        if (auto* text = msg.Payload<std::string>())
            got = *text;
        // The title travels as the message's payload, not through lParam.
        EXPECT_EQ(msg.lParam, 0);
        return 0;
    });
    // SetTitle finds its target through this pointer, so it must be set before the call.
    app.m_pMainWnd = &main;
    page.SetTitle("Device");
    EXPECT_EQ(got, "Device");
    // Cleared while the window still exists, so the application is not left pointing at a
    // destroyed one.
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
}

// ---- items ----

TEST_F(PropGridTest, RangedNumberOffersEachNumberAndNamesTheRange) {
    // The arguments after the name are the value and the two ends of the range, both included, so
    // 1 to 3 gives three choices.
    CXTPPropertyGridItemNumberRanged ranged("Level", 2, 1, 3);
    auto* constraints = ranged.GetConstraints();
    ASSERT_EQ(constraints->GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(constraints->GetConstraintAt(i)->m_strConstraint, std::to_string(i + 1));
        EXPECT_EQ(constraints->GetConstraintAt(i)->m_dwData, static_cast<uintptr_t>(i + 1));
    }
    EXPECT_TRUE(ranged.GetConstraintEdit());
    EXPECT_EQ(ranged.GetTooltip(), "Please input a number between 1 and 3.");
    EXPECT_EQ(ranged.GetNumber(), 2);

    // A range whose start lies above its end offers no choices, and the tooltip repeats both
    // numbers as given.
    CXTPPropertyGridItemNumberRanged empty("Level", 0, 5, 4);
    EXPECT_EQ(empty.GetConstraints()->GetCount(), 0);
    EXPECT_EQ(empty.GetTooltip(), "Please input a number between 5 and 4.");

    // The upper end is the largest 32-bit signed value, so a counter of that size cannot step past
    // it. The list has to stop after 2147483646 and 2147483647.
    CXTPPropertyGridItemNumberRanged top("Top", 0, 2147483646L, 2147483647L);
    EXPECT_EQ(top.GetConstraints()->GetCount(), 2) << "the end of the range ends the list";
}

TEST_F(PropGridTest, BoolTextItemDrawsItsTextBesideTheCheckBox) {
    // The item is not added to a grid, so the test owns it and frees it.
    std::unique_ptr<CXTPPropertyGridItemBoolText> item(CreateBoolTextItem(33, "Visible", true, true));
    EXPECT_EQ(item->GetID(), 33u);
    EXPECT_TRUE(item->GetReadOnly());
    EXPECT_TRUE(item->IsCheckBoxStyle());
    EXPECT_TRUE(item->GetBool());

    auto rec = vexa::ui::CDC::CreateRecording();
    EXPECT_TRUE(item->OnDrawItemValue(*rec, CRect(100, 36, 200, 54)));
    const auto& lines = rec->Recorded();
    ASSERT_GE(lines.size(), 2u);
    // The text gets the value rectangle moved 18 pixels to the right, from 100 to 118 and from 200
    // to 218, which leaves room for the check box on the left.
    EXPECT_EQ(lines[0].rfind("DrawText(\"True\",118,36,218,54,", 0), 0u) << lines[0];
    // The check box may appear anywhere in the recording, so the lines are searched by their
    // beginning.
    bool box = false;
    for (const std::string& line : lines)
        box = box || line.rfind("DrawFrameControl", 0) == 0;
    EXPECT_TRUE(box);
}

TEST_F(PropGridTest, InPlaceButtonFollowsItsItemThroughScrollCollapseAndShow) {
    CXTPPropertyGridItem* category = grid->AddCategory("Actions");
    // The two flags are full row and then the initial state, so this button sits in the value
    // column and starts checked.
    auto* item = static_cast<CCustomItemButton*>(category->AddChildItem(new CCustomItemButton("Run", false, true)));
    item->SetID(40);
    auto* full = static_cast<CCustomItemButton*>(category->AddChildItem(new CCustomItemButton("All", true, false)));
    EXPECT_EQ(item->GetCaption(), "Run");
    EXPECT_EQ(full->GetCaption(), "") << "a full-row item has no caption";

    CInplaceButton& button = item->GetButton();
    ASSERT_TRUE(button.IsWindow());
    // The control ID is 100 although the item's own ID is 40. Button entries in a property map
    // match the control ID.
    EXPECT_EQ(button.GetDlgCtrlID(), 100u);
    EXPECT_EQ(button.GetParent(), &grid->GetGridView());
    EXPECT_EQ(button.GetWindowText(), "Run");
    EXPECT_EQ(button.GetCheck(), vexa::ui::BST_CHECKED);
    EXPECT_NE(dynamic_cast<vexa::ui::CXTButtonThemeOfficeXP*>(button.GetTheme()), nullptr);
    EXPECT_EQ(button.GetWindowRect().Height(), 18);
    const CRect first = item->GetValueRect();
    // The category takes the first row, 0 to 18, so this item's row runs from 18 to 36.
    EXPECT_EQ(first, CRect(151, 18, 300, 36));

    // Full row: the row from indent 1 x 14, one pixel shorter.
    ASSERT_TRUE(full->GetButton().IsWindow());
    // Window rectangles are in screen coordinates and have to be converted before they can be
    // compared with row positions.
    CRect fullRect = full->GetButton().GetWindowRect();
    grid->GetGridView().ScreenToClient(fullRect);
    EXPECT_EQ(fullRect, CRect(14, 36, 300, 53));

    // Scrolling by a row moves the button up.
    grid->SetTopIndex(1);
    CRect moved = button.GetWindowRect();
    grid->GetGridView().ScreenToClient(moved);
    EXPECT_EQ(moved, CRect(151, 0, 300, 18));

    // Collapsing hides the item and destroys its button; expanding makes it again with the item's state.
    grid->SetTopIndex(0);
    item->SetBool(false);
    category->Collapse();
    // Only the window is gone. The button object belongs to the item, so the reference taken
    // earlier can still be used, and after expanding it shows the new window.
    EXPECT_FALSE(button.IsWindow());
    category->Expand();
    ASSERT_TRUE(button.IsWindow());
    // The state is kept by the item, so the change made before collapsing appears in the new
    // window.
    EXPECT_EQ(button.GetCheck(), vexa::ui::BST_UNCHECKED);
}

TEST_F(PropGridTest, ClickingTheButtonTwiceRestoresTheStateAndReportsEachChange) {
    CXTPPropertyGridItem* category = grid->AddCategory("Actions");
    auto* item = static_cast<CCustomItemButton*>(category->AddChildItem(new CCustomItemButton("Run", false, true)));
    EXPECT_FALSE(item->IsValueChanged());
    item->GetButton().SendMessage(vexa::ui::BM_CLICK);
    EXPECT_FALSE(item->GetBool());
    EXPECT_TRUE(item->IsValueChanged()) << "changed whenever the state is false";
    EXPECT_EQ(item->GetButton().GetCheck(), vexa::ui::BST_UNCHECKED);
    item->GetButton().SendMessage(vexa::ui::BM_CLICK);
    EXPECT_TRUE(item->GetBool());
    EXPECT_FALSE(item->IsValueChanged());
    // Other kinds of notice can arrive as well, so only value changes for this item are counted:
    // one for each click.
    int changes = 0;
    for (const auto& n : notices)
        changes += n.code == vexa::ui::XTP_PGN_ITEMVALUE_CHANGED && n.item == item;
    EXPECT_EQ(changes, 2);

    // Changed depends on the current state alone, not on a comparison with the starting value: an
    // item created with false counts as changed at once, and setting it to true ends that.
    CCustomItemButton loose("Later", false, false);
    EXPECT_TRUE(loose.IsValueChanged());
    loose.SetBool(true);
    EXPECT_FALSE(loose.IsValueChanged());
}

TEST_F(PropGridTest, HyperLinkClickFlipsTheStateAndOpensNothing) {
    CXTPPropertyGridItem* category = grid->AddCategory("Links");
    auto* item = static_cast<CCustomItemHyperLink*>(
        category->AddChildItem(new CCustomItemHyperLink("Site", "https://example.org", false, false)));
    CInplaceHyperLink& link = item->GetLink();
    ASSERT_TRUE(link.IsWindow());
    EXPECT_EQ(link.GetDlgCtrlID(), 100u);
    EXPECT_FALSE(link.IsShellExecuteEnabled());
    EXPECT_EQ(link.GetLinkColor(), RGB(0, 0, 255));
    EXPECT_EQ(link.GetVisitedColor(), RGB(128, 0, 128));
    EXPECT_EQ(link.GetHoverColor(), RGB(255, 0, 0));
    // With an address set, the empty list of opened addresses below shows that the click itself
    // opens nothing, not that there was nothing to open.
    link.SetURL("https://example.org");

    // The release alone counts as the click, and it turns the initial false into true.
    link.SendMessage(vexa::ui::WM_LBUTTONUP, 0, vexa::ui::MAKELPARAM(3, 3));
    EXPECT_TRUE(item->GetBool());
    // The rule is the same as for the button item: a true state counts as unchanged, even right
    // after the click that set it.
    EXPECT_FALSE(item->IsValueChanged());
    EXPECT_TRUE(services->urlOpen.opened.empty()) << "no browser";
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().item, item);

    category->Collapse();
    EXPECT_FALSE(link.IsWindow());
}

} // namespace
