/*
 * Checks where dialogs put their controls when the window changes size: recorded distances to the
 * edges, moving and stretching above a minimum size, the resize grip and scrolling. LayoutHost
 * shows a dialog at a known size, adds plain children and reads their rectangles back in client
 * coordinates, so the expected numbers can be worked out by hand. Later steps in a test start from
 * the places and positions that earlier ones left, so their order matters.
 */
#include "guitoolkit/dialogs/ov_dialog_resize.h"
#include "guitoolkit/dialogs/scroll_dialog.h"
#include "guitoolkit/dialogs/x_auto_size.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/window_scroll_bars.h"

#include <memory>

using namespace vexa::ui;
using vexa::ui::testing::PumpEvents;

namespace {

// A shown dialog of the size with plain child windows at the rectangles (ids 100, 101, ...).
class LayoutHost {
public:
    LayoutHost(CDialog& dlg, CSize size) : m_dlg(dlg) {
        m_dlg.CreateDialogWindow();
        Resize(size);
        m_dlg.ShowWindow(SW_SHOW);
        PumpEvents();
    }
    // Ids follow the order of the Add calls, and the tests name controls by them. The children sit
    // behind unique_ptr, so a returned reference stays valid while the vector grows.
    CWnd& Add(const CRect& rc) {
        auto child = std::make_unique<CWnd>();
        child->Create(&m_dlg, rc, 100 + static_cast<uint32_t>(m_children.size()));
        m_children.push_back(std::move(child));
        return *m_children.back();
    }
    void Resize(CSize size) {
        m_dlg.GetWidget()->resize(size.cx, size.cy);
        PumpEvents();
    }
    CRect RectOf(CWnd& wnd) const {
        CRect rc = wnd.GetWindowRect();
        m_dlg.ScreenToClient(rc);
        return rc;
    }

private:
    // Only referenced: the dialog must outlive the host, so the tests declare it first.
    CDialog& m_dlg;
    std::vector<std::unique_ptr<CWnd>> m_children;
};

class DialogsLayoutTest : public vexa::ui::testing::UiTest {};

TEST_F(DialogsLayoutTest, DialogResizeKeepsRecordedDistancesToTheEdges) {
    CDialog dlg;
    LayoutHost host(dlg, CSize(300, 200));
    CWnd& button = host.Add(CRect(200, 150, 280, 180));
    CWnd& list = host.Add(CRect(10, 10, 280, 140));
    OVDialogResize resize;
    // This records the button as 20 from the right and 20 from the bottom (300 - 280, 200 - 180);
    // the list is 20 and 60 away.
    resize.RecordCtrlOrgPos(&dlg, 100);
    resize.RecordCtrlOrgPos(&dlg, 101);
    resize.RecordCtrlOrgPos(&dlg, 999); // no such control
    EXPECT_EQ(resize.Find(999), nullptr);

    host.Resize(CSize(400, 260));
    // A later record of the same id keeps the first.
    resize.RecordCtrlOrgPos(&dlg, 100);
    // At 400 wide a fresh record would give 400 - 280 = 120 here.
    EXPECT_EQ(resize.Find(100)->right, 20);

    // With the last two flags false the button keeps its 80 x 30 and moves to right 400 - 20 and
    // bottom 260 - 20. With them true the list keeps its top left corner and grows to bottom 260 -
    // 60 = 200.
    resize.MoveControlToRB(&dlg, 100, true, true, false, false);
    EXPECT_EQ(host.RectOf(button), CRect(300, 210, 380, 240));
    resize.MoveControlToRB(&dlg, 101, true, true, true, true);
    EXPECT_EQ(host.RectOf(list), CRect(10, 10, 380, 200));
    resize.MoveControlToRB(&dlg, 999, true, true, false, false); // nothing to move

    // The -5 shifts the recorded place from 300 to 295. AdaptRight ends 2 pixels short of the
    // client's edge whatever was recorded, and SetComboHeight adds its 100 to the control's height
    // of 30.
    resize.MoveControlToRight(&dlg, 100, -5, false);
    EXPECT_EQ(host.RectOf(button), CRect(295, 210, 375, 240));
    resize.AdaptRight(&dlg, 101);
    EXPECT_EQ(host.RectOf(list), CRect(10, 10, 398, 200));
    OVDialogResize::SetComboHeight(&dlg, button, 100);
    EXPECT_EQ(host.RectOf(button), CRect(295, 210, 375, 340));
    dlg.DestroyWindow();
}

TEST_F(DialogsLayoutTest, AutoSizeMovesControlsOnlyWhileLargerThanTheMinimum) {
    CDialog dlg;
    LayoutHost host(dlg, CSize(400, 300));
    CWnd& mover = host.Add(CRect(300, 250, 380, 280));
    CWnd& stretcher = host.Add(CRect(10, 10, 390, 240));
    CWnd& both = host.Add(CRect(10, 250, 100, 280));
    CXAutoSize autoSize;
    // The minimum equals the current size, so growth past it is the shift: 500 x 350 gives 100
    // across and 50 down.
    autoSize.Init(&dlg, CSize(400, 300));
    EXPECT_TRUE(autoSize.AddDlgItem(100, CXAutoSize::MoveRight | CXAutoSize::MoveBottom));
    EXPECT_TRUE(autoSize.AddDlgItem(&stretcher, CXAutoSize::StretchRight | CXAutoSize::StretchBottom));
    // Move wins over stretch.
    EXPECT_TRUE(autoSize.AddDlgItem(&both, CXAutoSize::MoveRight | CXAutoSize::StretchRight));
    EXPECT_FALSE(autoSize.AddDlgItem(999, CXAutoSize::MoveRight));
    EXPECT_FALSE(autoSize.AddDlgItem(nullptr, CXAutoSize::MoveRight));

    host.Resize(CSize(500, 350));
    autoSize.OnSize();
    EXPECT_EQ(host.RectOf(mover), CRect(400, 300, 480, 330));
    EXPECT_EQ(host.RectOf(stretcher), CRect(10, 10, 490, 290));
    EXPECT_EQ(host.RectOf(both), CRect(110, 250, 200, 280));

    // Narrower than the minimum: the horizontal places stay, the vertical ones follow.
    host.Resize(CSize(350, 400));
    // The vertical shift is counted from the first place, not the last one: the mover's top is 250
    // + 100 = 350.
    autoSize.OnSize();
    EXPECT_EQ(host.RectOf(mover), CRect(400, 350, 480, 380));
    EXPECT_EQ(host.RectOf(stretcher), CRect(10, 10, 490, 340));
    dlg.DestroyWindow();
}

class TestGripper : public CGripper {
public:
    using CGripper::OnNcHitTest;
};

TEST_F(DialogsLayoutTest, GripperBodyDragsTheBottomRightCorner) {
    TestGripper grip;
    EXPECT_EQ(grip.OnNcHitTest(CPoint(5, 5)), static_cast<uint32_t>(HTBOTTOMRIGHT));
}

// Makes the scroll handlers public, so a test can send scroll codes directly without a mouse on a
// bar.
class TestScrollDialog : public CScrollDialog {
public:
    TestScrollDialog() : CScrollDialog(0) {}
    using CScrollDialog::OnHScroll;
    using CScrollDialog::OnVScroll;
};

TEST_F(DialogsLayoutTest, ScrollDialogGetsScrollBarsWhenSmallerThanItsContent) {
    TestScrollDialog dlg;
    LayoutHost host(dlg, CSize(300, 200));
    CWnd& child = host.Add(CRect(0, 0, 20, 20));
    // The content is what the client showed at the start; here the size the test gave it.
    dlg.SetShowRectSize(CSize(300, 200));
    CWnd* grip = dlg.GetDlgItem(CScrollDialog::IDC_GRIPPER);
    ASSERT_EQ(grip, &dlg.Gripper());
    EXPECT_TRUE(grip->IsWindowVisible());

    // The client lacks 300 - 283 = 17 pixels, which at 8 a step is 2 whole steps; the odd pixel
    // adds none.
    host.Resize(CSize(283, 200));
    EXPECT_EQ(dlg.GetHorzRange(), 2);
    EXPECT_EQ(dlg.GetVertRange(), 0);
    EXPECT_FALSE(grip->IsWindowVisible());
    int minPos = -1, maxPos = -1;
    dlg.GetScrollRange(SB_HORZ, &minPos, &maxPos);
    EXPECT_EQ(maxPos, 2);

    // Steps of 8 pixels across, clamped to the range.
    const struct {
        uint32_t code;
        int32_t pos;
        int expected;
    } steps[] = {{SB_LINERIGHT, 0, 1}, {SB_PAGERIGHT, 0, 2}, {SB_LINELEFT, 0, 1},  {SB_THUMBTRACK, 9, 2},
                 {SB_LEFT, 0, 0},      {SB_RIGHT, 0, 2},     {SB_ENDSCROLL, 0, 2}, {SB_PAGELEFT, 0, 0}};
    // Each row starts from the position the row before left. The thumb's 9 is cut to 2, and
    // SB_ENDSCROLL moves nothing.
    for (const auto& s : steps) {
        dlg.OnHScroll(s.code, s.pos, nullptr);
        EXPECT_EQ(dlg.GetHorzPos(), s.expected) << s.code;
        EXPECT_EQ(host.RectOf(child).left, -8 * s.expected) << s.code;
    }
    // Scrolls to the far end, so that growing the window has something to undo.
    dlg.OnHScroll(SB_RIGHT, 0, nullptr);

    // Back at full size: no range, the content back at its place and the grip again.
    host.Resize(CSize(300, 200));
    EXPECT_EQ(dlg.GetHorzRange(), 0);
    EXPECT_EQ(dlg.GetHorzPos(), 0);
    EXPECT_EQ(host.RectOf(child).left, 0);
    EXPECT_TRUE(grip->IsWindowVisible());
    dlg.GetScrollRange(SB_HORZ, &minPos, &maxPos);
    EXPECT_EQ(maxPos, 0);
    EXPECT_EQ(dlg.GetClientRect(), CRect(0, 0, 300, 200)) << "no scroll bar shows";
    dlg.DestroyWindow();
}

TEST_F(DialogsLayoutTest, ScrollDialogPagesDownByTheWholeVerticalRange) {
    TestScrollDialog dlg;
    LayoutHost host(dlg, CSize(300, 200));
    CWnd& child = host.Add(CRect(0, 100, 20, 120));
    dlg.SetShowRectSize(CSize(300, 200));
    // A vertical step is 4 pixels: the 40 missing pixels make 10 steps, and position 10 puts the
    // child at 100 - 40 = 60.
    host.Resize(CSize(300, 160));
    EXPECT_EQ(dlg.GetVertRange(), 10);
    dlg.OnVScroll(SB_PAGEDOWN, 0, nullptr);
    EXPECT_EQ(dlg.GetVertPos(), 10);
    EXPECT_EQ(host.RectOf(child).top, 60);
    dlg.OnVScroll(SB_LINEDOWN, 0, nullptr);
    EXPECT_EQ(dlg.GetVertPos(), 10) << "clamped at the maximum";
    dlg.OnVScroll(SB_THUMBTRACK, 50, nullptr);
    EXPECT_EQ(dlg.GetVertPos(), 10);
    dlg.OnVScroll(SB_LINEUP, 0, nullptr);
    EXPECT_EQ(dlg.GetVertPos(), 9);
    EXPECT_EQ(host.RectOf(child).top, 64);

    // A smaller content clamps the position and scrolls the content back by the excess.
    dlg.SetShowRectSize(CSize(300, 180));
    // 180 - 160 leaves 20 pixels or 5 steps, so position 9 drops to 5 and the child moves from 64
    // to 80. At 163 the 3 pixels left are less than a step, so the range is 0.
    EXPECT_EQ(dlg.GetVertRange(), 5);
    EXPECT_EQ(dlg.GetVertPos(), 5);
    EXPECT_EQ(host.RectOf(child).top, 80);
    dlg.SetShowRectSize(CSize(300, 163));
    EXPECT_EQ(dlg.GetVertRange(), 0);
    EXPECT_EQ(dlg.GetVertPos(), 0);
    EXPECT_EQ(host.RectOf(child).top, 100);
    dlg.DestroyWindow();
}

} // namespace
