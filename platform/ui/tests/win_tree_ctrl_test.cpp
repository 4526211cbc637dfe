/*
 * Tests the tree control: item states, walks over the items, hit testing, notices and the redraw
 * switch. The fixture builds a visible host with a RoutedTree in it, holding A with children A1
 * and A2, then B, with A expanded. A notice goes to the tree's own OnChildNotify first and, unless
 * that claims it, on to the host as WM_NOTIFY, where an answer of 1 forbids the pending change.
 * The last test covers the visual style switch and needs no window.
 */
#include "platform/ui/gdi/image_list.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/messages.h"
#include "platform/ui/wnd/tree_ctrl.h"
#include "platform/ui/wnd/visual_style.h"

#include <QImage>
#include <QTreeWidget>

#include <memory>
#include <vector>

namespace vexa::ui {
namespace {

// Records the tree notices; answers a chosen code with a veto.
class Host : public CWnd {
public:
    Host() {
        OnMessage(WM_NOTIFY, [this](Message& m) {
            // A notice with another payload is logged as code 0 and answered with 0. A `veto` of 0
            // therefore means that nothing is forbidden.
            const auto* nm = m.Payload<NMTREEVIEW>();
            codes.push_back(nm ? nm->hdr.code : 0);
            if (nm)
                records.push_back(*nm);
            return nm && nm->hdr.code == veto ? LRESULT(1) : LRESULT(0);
        });
    }
    std::vector<uint32_t> codes;
    std::vector<NMTREEVIEW> records;
    uint32_t veto = 0;
};

// A tree with the control's own input handling that can take notices before its host.
class RoutedTree : public CTreeCtrl {
public:
    std::vector<uint32_t> reflected;
    // Code of the notice the tree keeps to itself; with 0 every tree notice goes on to the host.
    uint32_t keep = 0;

protected:
    bool RoutesInput() const override { return true; }
    bool OnChildNotify(Message& notice, LRESULT* result) override {
        const auto* nm = notice.Payload<NMTREEVIEW>();
        reflected.push_back(nm ? nm->hdr.code : 0);
        if (nm && nm->hdr.code == keep) {
            *result = 0;
            return true;
        }
        return false;
    }
};

class WinTreeCtrlTest : public testing::UiTest {
protected:
    // The host has to exist before the tree, which is created as its child. Expanding A makes all
    // four items visible, and the walk and hit tests count on that.
    void SetUp() override {
        testing::UiTest::SetUp();
        host = std::make_unique<Host>();
        ASSERT_TRUE(host->Create(nullptr, CRect(0, 0, 300, 300), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 300), host.get(), 55));
        a = tree.InsertItem("A");
        a1 = tree.InsertItem("A1", a);
        a2 = tree.InsertItem("A2", a);
        b = tree.InsertItem("B");
        tree.Expand(a, TVE_EXPAND);
    }
    // Undoes SetUp in reverse: the child window goes before its parent, and the base fixture last.
    void TearDown() override {
        tree.DestroyWindow();
        host.reset();
        testing::UiTest::TearDown();
    }

    std::unique_ptr<Host> host;
    RoutedTree tree;
    // Handles belong to the tree and are valid only while its items exist.
    HTREEITEM a = nullptr, a1 = nullptr, a2 = nullptr, b = nullptr;
};

TEST_F(WinTreeCtrlTest, StatesApartFromTheCaret) {
    tree.SetItemState(a1, TVIS_SELECTED, TVIS_SELECTED);
    // Only the bits named in the mask change. The state image index sits in bits 12 to 15, so
    // image 3 plus TVIS_SELECTED (2) reads back as 0x3002.
    tree.SetItemState(b, TVIS_SELECTED | (3u << 12), TVIS_SELECTED | TVIS_STATEIMAGEMASK);
    EXPECT_EQ(tree.GetItemState(a1, TVIS_SELECTED), TVIS_SELECTED);
    EXPECT_EQ(tree.GetItemState(b, 0xFFFFu), TVIS_SELECTED | (3u << 12));
    EXPECT_EQ(tree.GetItemState(a, TVIS_EXPANDED | TVIS_SELECTED), TVIS_EXPANDED);
    // Zero bits under the TVIS_SELECTED mask clear the selection and nothing else: 0x3002 becomes
    // 0x3000.
    tree.SetItemState(b, 0, TVIS_SELECTED);
    EXPECT_EQ(tree.GetItemState(b, 0xFFFFu), 3u << 12);
    tree.SetItemState(a2, TVIS_DROPHILITED, TVIS_DROPHILITED);
    EXPECT_EQ(tree.GetNextItem(nullptr, TVGN_DROPHILITE), a2);

    // Moving the caret unselects the old caret only.
    tree.SelectItem(a);
    tree.SelectItem(b);
    EXPECT_EQ(tree.GetSelectedItem(), b);
    EXPECT_EQ(tree.GetItemState(a, TVIS_SELECTED), 0u);
    // A1 was selected through its state and not by the caret, so it stays selected while the caret
    // moves from A to B. That allows several selected items at once.
    EXPECT_EQ(tree.GetItemState(a1, TVIS_SELECTED), TVIS_SELECTED);
    EXPECT_EQ(tree.GetItemState(b, TVIS_FOCUSED | TVIS_SELECTED), TVIS_FOCUSED | TVIS_SELECTED);

    TVITEM item;
    // The mask names the fields GetItem is to fill in, here the state and the item data.
    item.mask = TVIF_STATE | TVIF_PARAM;
    item.hItem = a1;
    tree.SetItemData(a1, 9);
    ASSERT_TRUE(tree.GetItem(&item));
    EXPECT_EQ(item.lParam, 9);
    EXPECT_EQ(item.state & TVIS_SELECTED, TVIS_SELECTED);
}

// With A expanded the visible order is A, A1, A2, B; collapsed, it is A, B. The walks by sibling,
// parent and child do not depend on expansion and still work inside the collapsed branch.
TEST_F(WinTreeCtrlTest, VisibleWalks) {
    EXPECT_EQ(tree.GetNextVisibleItem(a), a1);
    EXPECT_EQ(tree.GetNextVisibleItem(a2), b);
    EXPECT_EQ(tree.GetPrevVisibleItem(b), a2);
    EXPECT_EQ(tree.GetPrevVisibleItem(a1), a);
    EXPECT_EQ(tree.GetNextItem(nullptr, TVGN_LASTVISIBLE), b);
    tree.Expand(a, TVE_COLLAPSE);
    EXPECT_EQ(tree.GetNextVisibleItem(a), b);
    EXPECT_EQ(tree.GetPrevVisibleItem(b), a);
    EXPECT_EQ(tree.GetNextVisibleItem(a1), nullptr); // not shown itself
    EXPECT_EQ(tree.GetNextItem(a1, TVGN_NEXT), a2);
    EXPECT_EQ(tree.GetNextItem(a2, TVGN_PREVIOUS), a1);
    EXPECT_EQ(tree.GetNextItem(a2, TVGN_PARENT), a);
    EXPECT_EQ(tree.GetNextItem(a, TVGN_CHILD), a1);
    // The tree holds only four items, so a count above 5 shows that this is the number of rows
    // that fit into the window, not the number of items.
    EXPECT_GT(tree.GetVisibleCount(), 5u);
}

TEST_F(WinTreeCtrlTest, HitPartsFollowTheStateImageAndLabel) {
    CImageList states;
    states.Create(16, 16, ILC_MASK, 5, 1);
    // A strip of 80 by 16 pixels holds five images of 16 by 16, so the state indexes 0 to 4 are
    // available.
    QImage strip(80, 16, QImage::Format_RGB32);
    strip.fill(Qt::black);
    states.Add(strip);
    tree.SetStateImageList(&states);
    tree.SetItemState(b, 2u << 12, TVIS_STATEIMAGEMASK);

    const CRect box = tree.GetStateIconRect(b);
    ASSERT_EQ(box.Width(), 16);
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(b, &label, true));
    CRect row;
    ASSERT_TRUE(tree.GetItemRect(b, &row, false));
    // From left to right a row has the state image, the label and then free space up to the row's
    // end. The point 5 pixels past the label used below falls into that free space.
    EXPECT_GE(label.left, box.right);
    EXPECT_LT(label.right, row.right);
    EXPECT_TRUE(tree.GetStateIconRect(a).IsRectEmpty()); // index 0: no image

    struct Case {
        CPoint at;
        uint32_t flags;
        HTREEITEM item;
    };
    const Case cases[] = {
        {box.CenterPoint(), TVHT_ONITEMSTATEICON, b},
        {label.CenterPoint(), TVHT_ONITEMLABEL, b},
        {CPoint(label.right + 5, label.CenterPoint().y), TVHT_ONITEMRIGHT, b},
        {CPoint(10, 290), TVHT_NOWHERE, nullptr},
    };
    for (const Case& c : cases) {
        uint32_t flags = 0;
        EXPECT_EQ(tree.HitTestEx(c.at, &flags), c.item) << c.at.x << "," << c.at.y;
        EXPECT_EQ(flags, c.flags) << c.at.x << "," << c.at.y;
    }
}

TEST_F(WinTreeCtrlTest, NoticesAreReflectedFirstAndCanBeVetoed) {
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(a2, &label, true));
    testing::InputScript(tree).Click(label.CenterPoint()).Run();
    EXPECT_EQ(tree.GetSelectedItem(), a2);
    // One click produces the question and then the report. The host must have received the same
    // two, since the tree kept neither.
    EXPECT_EQ(tree.reflected, (std::vector<uint32_t>{TVN_SELCHANGING, TVN_SELCHANGED}));
    ASSERT_EQ(host->codes, tree.reflected);
    EXPECT_EQ(host->records[1].action, TVC_BYMOUSE);
    EXPECT_EQ(host->records[1].itemNew.hItem, a2);
    EXPECT_EQ(host->records[1].hdr.idFrom, 55u);

    // The host vetoes a caret move; the tree keeps a notice to itself.
    host->codes.clear();
    host->veto = TVN_SELCHANGING;
    // Down would move the caret from A2 to B, but the host answers 1 to TVN_SELCHANGING and the
    // caret stays put.
    testing::InputScript(tree).Key(Qt::Key_Down).Run();
    EXPECT_EQ(tree.GetSelectedItem(), a2);
    host->veto = 0;
    tree.keep = TVN_SELCHANGED;
    testing::InputScript(tree).Key(Qt::Key_Down).Run();
    EXPECT_EQ(tree.GetSelectedItem(), b);
    // One TVN_SELCHANGING comes from the refused key press and one from the accepted. The
    // TVN_SELCHANGED of the second stopped at the tree, although the caret did move to B.
    EXPECT_EQ(host->codes, (std::vector<uint32_t>{TVN_SELCHANGING, TVN_SELCHANGING}));

    // A double click expands or collapses, asking first.
    host->codes.clear();
    ASSERT_TRUE(tree.GetItemRect(a, &label, true));
    // A was expanded in SetUp, so the double click on its label collapses it and clears
    // TVIS_EXPANDED.
    Message dbl(WM_LBUTTONDBLCLK, 0, 0, label.CenterPoint());
    tree.SendMessage(dbl);
    EXPECT_EQ(tree.GetItemState(a, TVIS_EXPANDED), 0u);
    EXPECT_EQ(host->codes, (std::vector<uint32_t>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));
    EXPECT_EQ(host->records[0].action, TVE_COLLAPSE);
}

// WM_SETREDRAW with 0 suspends painting of the underlying widget and with 1 allows it again, so
// each 0 has to be followed by a 1.
TEST_F(WinTreeCtrlTest, RedrawSwitch) {
    tree.SendMessage(WM_SETREDRAW, 0);
    EXPECT_FALSE(tree.GetWidget()->updatesEnabled());
    tree.SendMessage(WM_SETREDRAW, 1);
    EXPECT_TRUE(tree.GetWidget()->updatesEnabled());
}

TEST(WinVisualStyleTest, SwitchReturnsThePreviousSetting) {
    EXPECT_TRUE(IsVisualStyleActive());
    EXPECT_TRUE(SetVisualStyleActive(false));
    EXPECT_FALSE(IsVisualStyleActive());
    // The call returns the previous setting, false, and switches the style on again, leaving the
    // setting as the test found it.
    EXPECT_FALSE(SetVisualStyleActive(true));
}

} // namespace
} // namespace vexa::ui
