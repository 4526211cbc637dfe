/*
 * Drives a combo whose drop-down is a tree with check boxes and checks the text it derives from
 * the ticks. Most tests set item states directly and then ask the tree for its text by message,
 * the same request whose answer becomes the caption. The last one works through real clicks and
 * keys and reads the caption once the drop-down has closed. The tree belongs to the combo, so the
 * fixture creates dialog, combo and tree pointer in that order and takes the windows down with the
 * combo first.
 */
#include "guitoolkit/bridge/gui_toolkit_init.h"
#include "guitoolkit/combos/check_tree_combo_box.h"
#include "guitoolkit/combos/list_separator.h"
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

class CombosTreeCheckTest : public uit::UiTest {
protected:
    void SetUp() override {
        uit::UiTest::SetUp();
        InitGuiToolkit();
        dialog = std::make_unique<CWnd>();
        ASSERT_TRUE(dialog->Create(nullptr, CRect(100, 100, 500, 400), 0, vexa::ui::WS_POPUP | vexa::ui::WS_VISIBLE));
        ASSERT_TRUE(combo.Create(vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE, CRect(10, 10, 200, 34), dialog.get(), 601));
        tree = combo.GetTreeControl();
        ASSERT_NE(tree, nullptr);
        // A tree starts with the user's list separator, which can differ between machines. A fixed
        // one keeps the expected texts stable.
        tree->SetSeparator(",");
    }
    void TearDown() override {
        // The combo is a member and would outlive the dialog, so its window is closed before its
        // parent goes.
        combo.DestroyWindow();
        dialog.reset();
        uit::UiTest::TearDown();
    }
    std::string Text() {
        std::string text;
        // The address of the local string travels in wParam and the tree writes through it. This
        // works because SendMessage returns only after the message is handled; a posted message
        // could arrive when the string is gone.
        EXPECT_EQ(tree->SendMessage(CUserComboBox::WM_GETSELECTTEXT, reinterpret_cast<vexa::ui::WPARAM>(&text)), 0);
        return text;
    }

    std::unique_ptr<CWnd> dialog;
    CCheckTreeComboBox combo;
    CCheckTreeCtrl* tree = nullptr;
};

TEST_F(CombosTreeCheckTest, DefaultTextNamesTopmostCheckedItems) {
    struct Case {
        const char* what;
        std::vector<std::string> outline;
        std::vector<std::string> toggled;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"nothing checked", {"A", "B"}, {}, ""},
        {"two siblings", {"A", "B", "C"}, {"A", "B"}, "A,B"},
        {"a checked parent once", {"P", "  P1", "  P2", "Q"}, {"P"}, "P"},
        {"a child and an uncle", {"P", "  P1", "  P2", "Q"}, {"P2", "Q"}, "P2,Q"},
    };
    for (const Case& c : cases) {
        tree->DeleteAllItems();
        const auto items = treestest::Fill(*tree, c.outline);
        // State 1 is the unchecked image. All cases share one tree, and the toggles below count on
        // every item starting from there.
        for (const auto& [name, h] : items)
            tree->SetItemState(h, 1u << 12, vexa::ui::TVIS_STATEIMAGEMASK);
        for (const std::string& name : c.toggled)
            tree->SetCheck(items.at(name), CMultistateTree::Toggle);
        // Toggling P ticks its children as well, yet only P is named. Toggling P2 alone leaves P
        // unnamed, so the child appears itself, followed by Q from the level above.
        EXPECT_EQ(Text(), c.text) << c.what;
    }
}

TEST_F(CombosTreeCheckTest, DefaultTextClimbsOneLevelOnly) {
    const auto items = treestest::Fill(*tree, {"X", "  X1", "    X1a", "Y"});
    // States are set by hand: 2 is checked, 3 marks an ancestor that is not fully checked and so
    // is not named itself.
    const std::pair<const char*, uint32_t> states[] = {{"X", 3}, {"X1", 3}, {"X1a", 2}, {"Y", 2}};
    for (const auto& [name, state] : states)
        tree->SetItemState(items.at(name), state << 12, vexa::ui::TVIS_STATEIMAGEMASK);
    // After X1a the walk climbs to X1, finds no further sibling and stops. It does not climb on to
    // X, so the checked Y is left out.
    EXPECT_EQ(Text(), "X1a");
}

TEST_F(CombosTreeCheckTest, CallBackAndSeparatorDecideTheText) {
    const auto items = treestest::Fill(*tree, {"A", "B"});
    for (const auto& [name, h] : items)
        tree->SetItemState(h, 2u << 12, vexa::ui::TVIS_STATEIMAGEMASK);
    tree->SetSeparator("; ");
    EXPECT_EQ(Text(), "A; B");
    tree->SetSeparator("");
    EXPECT_EQ(Text(), "AB");

    struct Fixed : ICheckTreeCallBack {
        std::string GetSelectText(CCheckTreeCtrl*, const std::string& sep) override { return "[" + sep + "]"; }
    } fixed;
    // While a callback is set its answer replaces the default text entirely. It receives the
    // current separator, hence the bar between the brackets.
    tree->SetCallBack(&fixed);
    tree->SetSeparator("|");
    EXPECT_EQ(Text(), "[|]");
    // The callback is a local object and the tree lives on until TearDown, so it is taken off
    // here. The default text returns with the separator set last.
    tree->SetCallBack(nullptr);
    EXPECT_EQ(Text(), "A|B");

    CCheckTreeCtrl fresh;
    EXPECT_EQ(fresh.GetSeparator(), UserListSeparator());
}

TEST_F(CombosTreeCheckTest, TickingInTheDropDownSetsTheCaptionOnClose) {
    const auto items = treestest::Fill(*tree, {"Core", "  R1", "  R2", "Edge"});
    for (const auto& [name, h] : items)
        tree->SetItemState(h, 1u << 12, vexa::ui::TVIS_STATEIMAGEMASK);
    combo.Drop(true);
    ASSERT_TRUE(combo.IsDropped());
    uit::PumpEvents();

    // The state images come from bitmap 330: a click on one ticks the item and its branch and keeps the
    // drop-down open.
    const CRect box = tree->GetStateIconRect(items.at("Core"));
    ASSERT_FALSE(box.IsRectEmpty());
    EXPECT_EQ(box.Width(), 16);
    uit::InputScript(*tree).Click(box.CenterPoint()).Run();
    EXPECT_TRUE(tree->IsItemChecked(items.at("R2")));
    EXPECT_TRUE(combo.IsDropped());
    // Ticking does not touch the caption while the list is open; the text is fetched when it
    // closes.
    EXPECT_EQ(combo.GetWindowText(), "");

    // Space on the caret toggles; the combo is told of both changes.
    tree->SelectItem(items.at("Edge"));
    uit::InputScript(*tree).Key(Qt::Key_Space).Run();
    EXPECT_TRUE(tree->IsItemChecked(items.at("Edge")));

    uit::InputScript(*tree).Key(Qt::Key_Escape).Run();
    EXPECT_FALSE(combo.IsDropped());
    // Escape closes the list without discarding the ticks. R1 and R2 are covered by Core and not
    // listed.
    EXPECT_EQ(combo.GetWindowText(), "Core,Edge");
}

} // namespace
