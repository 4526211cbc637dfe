/*
 * Drives two tree controls with scripted mouse and keyboard input and checks the selection, caret,
 * anchor, drag requests and parent notices that result. A templated fixture creates a recording
 * host window with the tree as its child, and the derived fixtures fill that tree. Input enters
 * through InputScript, notices pile up in host->notices, and the tests then read both the list and
 * the tree. Because the list only grows, a test clears it before a step whose notices it counts.
 */
#include "guitoolkit/tests/trees_test_support.h"
#include "guitoolkit/trees/multi_sel_tree_ctrl.h"
#include "guitoolkit/trees/tree_ctrl_ex.h"
#include "platform/ui/gdi/image_list.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/scripted_drag.h"
#include "platform/ui/wnd/messages.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::HTREEITEM;
namespace ui = vexa::ui;
namespace uit = vexa::ui::testing;

// The base fixture is set up first and torn down last, so the windows exist only in between. Both
// fixtures below call this SetUp before they insert items, since the tree window has to exist by
// then.
template <class Tree> class TreeFixture : public uit::UiTest {
protected:
    void SetUp() override {
        uit::UiTest::SetUp();
        host = std::make_unique<treestest::NoticeHost>();
        ASSERT_TRUE(host->Create(nullptr, CRect(0, 0, 300, 400), 0, ui::WS_POPUP | ui::WS_VISIBLE));
        ASSERT_TRUE(tree.Create(ui::WS_CHILD | ui::WS_VISIBLE, CRect(0, 0, 300, 400), host.get(), 1001));
    }
    void TearDown() override {
        // The tree is a child of the host, so its window goes before the host is released.
        tree.DestroyWindow();
        host.reset();
        uit::UiTest::TearDown();
    }
    // Returns the centre of the item's text, not of its whole row, as the point to press. The item
    // must be visible: an item hidden in a collapsed branch has no rectangle, and the expectation
    // reports it.
    CPoint Label(HTREEITEM item) {
        CRect rc;
        EXPECT_TRUE(tree.GetItemRect(item, &rc, true));
        return rc.CenterPoint();
    }

    std::unique_ptr<treestest::NoticeHost> host;
    Tree tree;
};

class TreesMultiSelTest : public TreeFixture<CMultiSelTreeCtrl> {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        // Two leading spaces make N2a and N2b children of N2, and Fill expands everything. The
        // visible order the ranges rely on is therefore N1, N2, N2a, N2b, N3, N4, N5.
        items = treestest::Fill(tree, {"N1", "N2", "  N2a", "  N2b", "N3", "N4", "N5"});
    }
    // Collects names in tree order, whatever order the items were clicked in, so expected lists
    // are written from top to bottom.
    std::vector<std::string> Selected() {
        std::vector<std::string> out;
        for (HTREEITEM h = tree.GetFirstSelectedItem(); h; h = tree.GetNextSelectedItem(h))
            out.push_back(tree.GetItemText(h));
        return out;
    }
    void Click(const std::string& name, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        uit::InputScript(tree).Modifiers(mods).Click(Label(items.at(name))).Run();
    }
    std::map<std::string, HTREEITEM> items;
};

using Names = std::vector<std::string>;

// The steps build on each other: each click starts from the selection the one before it left.
TEST_F(TreesMultiSelTest, PlainShiftAndCtrlClicks) {
    Click("N2");
    EXPECT_EQ(Selected(), Names{"N2"});
    // A plain click on an unselected item tells the parent twice.
    const auto changed = host->With(ui::TVN_SELCHANGED);
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].tree.itemNew.hItem, items.at("N2"));
    EXPECT_EQ(changed[0].tree.itemNew.mask, 0x1Cu);
    EXPECT_EQ(changed[0].wParam, 1001u);

    // The range runs from the anchor N2 down to N2b and takes in N2a between them, which makes
    // three items. The anchor stays at N2, so a further Shift+click would start there again.
    Click("N2b", Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (Names{"N2", "N2a", "N2b"}));
    EXPECT_EQ(tree.GetAnchorItem(), items.at("N2"));
    EXPECT_EQ(tree.GetSelectedCount(), 3u);

    host->notices.clear();
    // Ctrl+click on a selected item removes just that item, and the selection may be left with a
    // gap.
    Click("N2a", Qt::ControlModifier);
    EXPECT_EQ(Selected(), (Names{"N2", "N2b"}));

    // Ctrl+click on an unselected item announces the change with the click point, before the caret moves.
    host->notices.clear();
    Click("N4", Qt::ControlModifier);
    EXPECT_EQ(Selected(), (Names{"N2", "N2b", "N4"}));
    const auto changing = host->With(ui::TVN_SELCHANGING);
    ASSERT_FALSE(changing.empty());
    EXPECT_EQ(changing[0].tree.ptDrag, Label(items.at("N4")));
    EXPECT_EQ(changing[0].tree.action, ui::TVC_BYMOUSE);
    EXPECT_EQ(changing[0].tree.itemNew.hItem, items.at("N4"));
    // The backward walk passes over the unselected N3.
    EXPECT_EQ(tree.GetPrevSelectedItem(items.at("N4")), items.at("N2b"));

    // Released without moving, a press on a selected item leaves it the only selection.
    Click("N2b");
    EXPECT_EQ(Selected(), Names{"N2b"});
}

TEST_F(TreesMultiSelTest, DragOfTheSelectionIsAnnounced) {
    Click("N1");
    Click("N3", Qt::ControlModifier);
    Click("N5", Qt::ControlModifier);
    ASSERT_EQ(Selected(), (Names{"N1", "N3", "N5"}));
    host->notices.clear();
    // The press lands on an item that is already selected. It must not reduce the selection at
    // once, because the three items could then no longer be dragged together.
    const CPoint at = Label(items.at("N3"));
    // Two pixels beyond the platform's drag threshold, so the move counts as a drag whatever that
    // setting is.
    const int far = QApplication::startDragDistance() + 2;
    uit::InputScript(tree).Press(at).Move(CPoint(at.x + far, at.y)).Release(CPoint(at.x + far, at.y)).Run();
    const auto drag = host->With(ui::TVN_BEGINDRAG);
    ASSERT_EQ(drag.size(), 1u);
    EXPECT_EQ(drag[0].tree.itemNew.hItem, items.at("N3"));
    // The notice carries the point where the drag was recognised, not the point of the press.
    EXPECT_EQ(drag[0].tree.ptDrag.x, at.x + far);
    EXPECT_EQ(Selected(), (Names{"N1", "N3", "N5"}));
}

TEST_F(TreesMultiSelTest, CollapseUnselectsTheBranch) {
    Click("N2a");
    Click("N3", Qt::ShiftModifier);
    // N2a, N2b and N3 are adjacent in visible order, so the Shift range holds three items, two of
    // them inside N2.
    ASSERT_EQ(tree.GetSelectedCount(), 3u);
    host->notices.clear();
    // Left on N2a goes to its parent; Left again collapses it.
    tree.SelectItem(items.at("N2"));
    // SelectItem has already put the caret on N2, so a single Left is enough to collapse it.
    uit::InputScript(tree).Key(Qt::Key_Left).Run();
    EXPECT_FALSE(tree.GetItemState(items.at("N2"), ui::TVIS_EXPANDED));
    EXPECT_EQ(host->With(ui::TVN_ITEMEXPANDING).size(), 1u);
    EXPECT_EQ(tree.GetItemState(items.at("N2b"), ui::TVIS_SELECTED), 0u);
    // N3 lies outside the collapsed branch and keeps its selection, while N2a and N2b lose theirs.
    EXPECT_EQ(Selected(), (Names{"N2", "N3"}));
}

TEST_F(TreesMultiSelTest, ShiftArrowsExtendFromTheAnchor) {
    Click("N3");
    // The caret moves from N3 to N4 to N5 while the anchor stays at N3.
    uit::InputScript(tree).Modifiers(Qt::ShiftModifier).Key(Qt::Key_Down).Key(Qt::Key_Down).Run();
    EXPECT_EQ(Selected(), (Names{"N3", "N4", "N5"}));
    EXPECT_EQ(tree.GetSelectedItem(), items.at("N5"));
    host->notices.clear();
    // At the last visible item only TVN_KEYDOWN goes out.
    uit::InputScript(tree).Modifiers(Qt::ShiftModifier).Key(Qt::Key_Down).Run();
    // The whole list of codes is compared, so an extra selection notice would fail here as well.
    ASSERT_EQ(host->Codes(), std::vector<uint32_t>{ui::TVN_KEYDOWN});
    EXPECT_EQ(host->notices[0].key.wVKey, ui::VK_DOWN);
    // Back inside the range the caret moves and the selection stays.
    uit::InputScript(tree).Modifiers(Qt::ShiftModifier).Key(Qt::Key_Up).Run();
    EXPECT_EQ(tree.GetSelectedItem(), items.at("N4"));
    EXPECT_EQ(Selected(), (Names{"N3", "N4", "N5"}));
    // A plain arrow drops the range.
    uit::InputScript(tree).Key(Qt::Key_Up).Run();
    // The caret stood on N4, so Up lands on N3, which becomes both the only selection and the new
    // anchor.
    EXPECT_EQ(Selected(), Names{"N3"});
    EXPECT_EQ(tree.GetAnchorItem(), items.at("N3"));
}

TEST_F(TreesMultiSelTest, WalksAndSearches) {
    tree.SetItemData(items.at("N2b"), 7);
    tree.Expand(items.at("N2"), ui::TVE_COLLAPSE);
    // The search by data also finds items hidden in a collapsed branch.
    EXPECT_EQ(tree.ItemFromData(7), items.at("N2b"));
    // The second argument is where the search starts. N2b lies before N3, and the search does not
    // wrap round to the top.
    EXPECT_EQ(tree.ItemFromData(7, items.at("N3")), nullptr);
    EXPECT_EQ(tree.ItemFromData(99), nullptr);
    // Preorder ignores whether branches are open: after the last child N2b it climbs to N2's next
    // sibling. The visible walk on the next line starts at N2 and steps over its hidden children.
    EXPECT_EQ(tree.GetNextItem(items.at("N2b"), CMultiSelTreeCtrl::TVGN_NEXT_PREORDER), items.at("N3"));
    EXPECT_EQ(tree.GetNextItem(items.at("N2"), ui::TVGN_NEXTVISIBLE), items.at("N3"));
    // The ends may come in reverse order. The caret goes to the second one, N1, and the hidden N2a
    // and N2b are left out of the range.
    EXPECT_TRUE(tree.SelectItems(items.at("N4"), items.at("N1")));
    EXPECT_EQ(Selected(), (Names{"N1", "N2", "N3", "N4"}));
    EXPECT_EQ(tree.GetSelectedItem(), items.at("N1"));
    // Items inside a collapsed branch cannot be the ends of a range.
    EXPECT_FALSE(tree.SelectItems(items.at("N2a"), items.at("N2b")));
    tree.SetItemTextColor(items.at("N5"), ui::RGB(200, 0, 0));
    EXPECT_TRUE(tree.DeleteItem(items.at("N5")));
}

// Items removed with a branch or with the whole tree leave nothing behind that a later click or colour
// reset would touch.
TEST_F(TreesMultiSelTest, RemovedItemsAreForgotten) {
    tree.SetItemTextColor(items.at("N2a"), ui::RGB(200, 0, 0));
    Click("N2b");
    Click("N2a", Qt::ShiftModifier);
    EXPECT_TRUE(tree.DeleteItem(items.at("N2")));
    // The plain click made N2b the anchor, and it went away with its parent N2.
    EXPECT_EQ(tree.GetAnchorItem(), nullptr);
    // N2a had a colour of its own when it was deleted, so the reset must no longer hold its
    // handle.
    tree.ResetItemTextColor();
    Click("N4");
    Click("N5", Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (Names{"N4", "N5"}));

    tree.SetItemTextColor(items.at("N4"), ui::RGB(0, 0, 200));
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetAnchorItem(), nullptr);
    // The old handles died with DeleteAllItems, so the map that Click reads has to be replaced
    // too.
    items = treestest::Fill(tree, {"M1", "M2", "M3"});
    tree.ResetItemTextColor();
    Click("M2");
    Click("M3", Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (Names{"M2", "M3"}));
}

class TreesDragSourceTest : public TreeFixture<CTreeCtrlEx> {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        images.Create(16, 16, ui::ILC_MASK, 4, 1);
        tree.SetImageList(&images);
        root = tree.InsertItem("Site", 1, 2);
        router = tree.InsertItem("Router1", 2, 3, root);
        // This item is given no data, so it keeps 0, which is what makes it undraggable below.
        plain = tree.InsertItem("Switch", 2, 3, root);
        tree.SetItemData(root, 5);
        tree.SetItemData(router, 42);
        tree.Expand(root, ui::TVE_EXPAND);
    }
    void DragFrom(HTREEITEM item) {
        const CPoint at = Label(item);
        const int far = QApplication::startDragDistance() + 2;
        uit::InputScript(tree).Press(at).Move(CPoint(at.x, at.y + far)).Release(CPoint(at.x, at.y + far)).Run();
    }
    // The tree is handed a pointer to this list. TearDown destroys the tree window before the list
    // goes.
    ui::CImageList images;
    HTREEITEM root = nullptr, router = nullptr, plain = nullptr;
    uit::ScriptedDrag drags;
};

TEST_F(TreesDragSourceTest, DraggedItemsGoOutAsRecords) {
    DragFrom(router);
    ASSERT_EQ(drags.asked.size(), 1u);
    // The record begins with the tree's control id 1001 and the item data 42, and it ends with the
    // label.
    EXPECT_EQ(drags.asked[0].text, "1001,42,3,Router1");
    EXPECT_EQ(drags.asked[0].allowedEffects, ui::DROPEFFECT_COPY | ui::DROPEFFECT_MOVE);

    // A root item and an item with data 0 stay put, and so does a click without a move.
    DragFrom(root);
    DragFrom(plain);
    uit::InputScript(tree).Click(Label(router)).Run();
    // The list is not cleared in between, so a count of one means that none of the three later
    // gestures started a drag.
    EXPECT_EQ(drags.asked.size(), 1u);
    EXPECT_EQ(tree.GetNextItem(router), plain);
    EXPECT_EQ(tree.GetNextItem(plain), nullptr);
}

} // namespace
