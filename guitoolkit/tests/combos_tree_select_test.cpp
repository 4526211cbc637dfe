/*
 * Drives a combo box with a tree in its drop window through scripted clicks, keys and sent
 * messages, and checks what closes the window and which caption the combo is left with. The
 * fixture puts the combo on a popup host and fills the tree, so a test has to drop the window
 * before it aims at a label. A call-back handed to the tree decides which items are accepted and
 * what text they give. The last test works on the dialog that holds such a tree and asks it for
 * the selection text by message.
 */
#include "guitoolkit/combos/outer_dialog.h"
#include "guitoolkit/combos/select_tree_combo_box.h"
#include "guitoolkit/tests/trees_test_support.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/wnd/messages.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CWnd;
using vexa::ui::HTREEITEM;
namespace uit = vexa::ui::testing;

// Takes only items without children; counts the picks.
struct LeavesOnly : ISelectTreeCallBack {
    bool CanSelectChange(vexa::ui::CTreeCtrl* tree, HTREEITEM item) override {
        // The null test comes first, so the tree is not asked about an item that does not exist.
        return item && !tree->ItemHasChildren(item);
    }
    void OnSelectChange(vexa::ui::CTreeCtrl*, HTREEITEM item) override { picked.push_back(item); }
    // The brackets mark the source of a caption: "<R1>" can come only from here, while the default
    // gives the bare item text.
    std::string GetSelectText(vexa::ui::CTreeCtrl* tree, HTREEITEM item) override {
        return "<" + tree->GetItemText(item) + ">";
    }
    std::vector<HTREEITEM> picked;
};

class CombosTreeSelectTest : public uit::UiTest {
protected:
    void SetUp() override {
        uit::UiTest::SetUp();
        dialog = std::make_unique<CWnd>();
        ASSERT_TRUE(dialog->Create(nullptr, CRect(100, 100, 500, 400), 0, vexa::ui::WS_POPUP | vexa::ui::WS_VISIBLE));
        ASSERT_TRUE(combo.Create(vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE, CRect(10, 10, 200, 34), dialog.get(), 701));
        tree = combo.GetTreeControl();
        ASSERT_NE(tree, nullptr);
        items = treestest::Fill(*tree, {"Site", "  R1", "  R2", "Other"});
        // No item has this text, so a caption that still reads "before" proves that nothing was
        // picked.
        combo.SetWindowText("before");
    }
    void TearDown() override {
        // The combo is a child of the dialog, so it goes first, and both go before the base
        // fixture shuts down.
        combo.DestroyWindow();
        dialog.reset();
        uit::UiTest::TearDown();
    }
    // Gives a point for input sent to the tree itself. The tests call it after Open(), when the
    // tree has its place; a name that was not filled in makes at() throw.
    CPoint Label(const std::string& name) {
        CRect rc;
        EXPECT_TRUE(tree->GetItemRect(items.at(name), &rc, true));
        return rc.CenterPoint();
    }
    // A failed ASSERT here leaves this helper and not the calling test, which then runs on.
    // Pumping lets events queued by the drop finish before input follows.
    void Open() {
        combo.Drop(true);
        ASSERT_TRUE(combo.IsDropped());
        uit::PumpEvents();
    }

    std::unique_ptr<CWnd> dialog;
    CSelectTreeComboBox combo;
    CSelectTreeCtrl* tree = nullptr;
    std::map<std::string, HTREEITEM> items;
};

TEST_F(CombosTreeSelectTest, ClickPicksWithTheDefaults) {
    Open();
    uit::InputScript(*tree).Click(Label("R2")).Run();
    EXPECT_FALSE(combo.IsDropped());
    EXPECT_EQ(combo.GetWindowText(), "R2");
}

// Escape is a cancel: the window closes, but no text is carried over.
TEST_F(CombosTreeSelectTest, NoCaretKeepsTheCaption) {
    Open();
    uit::InputScript(*tree).Key(Qt::Key_Escape).Run();
    EXPECT_FALSE(combo.IsDropped());
    EXPECT_EQ(combo.GetWindowText(), "before");
}

TEST_F(CombosTreeSelectTest, RefusingCallBackKeepsDropDownAndCaption) {
    LeavesOnly leaves;
    tree->SetCallBack(&leaves);
    Open();
    uit::InputScript(*tree).Click(Label("Site")).Run();
    EXPECT_TRUE(combo.IsDropped());
    // Refusal does not undo the tree's own selection: Site stays selected, yet the window stays
    // open and nothing is reported.
    EXPECT_EQ(tree->GetSelectedItem(), items.at("Site"));
    uit::InputScript(*tree).Key(Qt::Key_Escape).Run();
    EXPECT_FALSE(combo.IsDropped());
    EXPECT_EQ(combo.GetWindowText(), "before");
    EXPECT_TRUE(leaves.picked.empty());

    // The same call-back now accepts, since R1 has no children. The list holds R1 alone, so the
    // refused Site left no trace.
    Open();
    uit::InputScript(*tree).Click(Label("R1")).Run();
    EXPECT_FALSE(combo.IsDropped());
    EXPECT_EQ(combo.GetWindowText(), "<R1>");
    EXPECT_EQ(leaves.picked, std::vector<HTREEITEM>{items.at("R1")});
}

// Site has children and starts expanded, so a plain tree would collapse it on a double click. Here
// the double click counts as a pick, and the expanded state must survive.
TEST_F(CombosTreeSelectTest, DoubleClickClosesWithoutExpanding) {
    Open();
    const HTREEITEM site = items.at("Site");
    ASSERT_TRUE(tree->GetItemState(site, vexa::ui::TVIS_EXPANDED));
    tree->SelectItem(site);
    vexa::ui::Message dbl(vexa::ui::WM_LBUTTONDBLCLK, 0, 0, Label("Site"));
    tree->SendMessage(dbl);
    EXPECT_FALSE(combo.IsDropped());
    EXPECT_TRUE(tree->GetItemState(site, vexa::ui::TVIS_EXPANDED));
    EXPECT_EQ(combo.GetWindowText(), "Site");
}

// Selecting by code stays silent until the notification is switched on. After that R2 is reported,
// while Site is still filtered by CanSelectChange, which leaves one entry.
TEST_F(CombosTreeSelectTest, SelectionChangesReachTheCallBackWhenAsked) {
    LeavesOnly leaves;
    tree->SetCallBack(&leaves);
    tree->SelectItem(items.at("R1"));
    EXPECT_TRUE(leaves.picked.empty());
    tree->IsNotifyOnSelectChange(true);
    tree->SelectItem(items.at("R2"));
    tree->SelectItem(items.at("Site"));
    EXPECT_EQ(leaves.picked, std::vector<HTREEITEM>{items.at("R2")});
}

} // namespace

namespace {

using OuterDialogTest = uit::UiTest;

TEST_F(OuterDialogTest, TreeFillsTheDialogAndAnswersForIt) {
    CWnd combo;
    ASSERT_TRUE(combo.Create(nullptr, CRect(0, 0, 100, 20), 0, vexa::ui::WS_POPUP));
    COuterDialog dlg(&combo);
    ASSERT_TRUE(dlg.CreateModeless(nullptr));
    dlg.MoveWindow(CRect(0, 0, 240, 180));
    // The tree takes its new size from the dialog's resize, so pending events are handled before
    // the sizes are compared.
    uit::PumpEvents();
    CSelectTreeCtrl& tree = dlg.GetTree();
    ASSERT_TRUE(tree.IsWindow());
    EXPECT_EQ(tree.GetAttachWnd(), &combo);
    EXPECT_EQ(tree.GetWindowRect().Size(), dlg.GetClientRect().Size());

    std::string text;
    // The caller passes the address of a string in wParam. With nothing selected the answer is -1;
    // with a selection it is 0 and the string is filled.
    EXPECT_EQ(dlg.SendMessage(CUserComboBox::WM_GETSELECTTEXT, reinterpret_cast<vexa::ui::WPARAM>(&text)), -1);
    const HTREEITEM item = tree.InsertItem("Only");
    tree.SelectItem(item);
    EXPECT_EQ(dlg.SendMessage(CUserComboBox::WM_GETSELECTTEXT, reinterpret_cast<vexa::ui::WPARAM>(&text)), 0);
    EXPECT_EQ(text, "Only");
    dlg.DestroyWindow();
    combo.DestroyWindow();
}

} // namespace
