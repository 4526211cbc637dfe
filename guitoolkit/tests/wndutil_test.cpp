/*
 * Exercises small window helpers: HTML tips that hide after a time, a drop target that turns drags
 * into messages, menu actions grouped by item type, list columns that widen to their text, window
 * opacity, tree expansion and toolbar lookup. Each test builds its own windows and shares nothing
 * with the others beyond the base fixture. Time moves only through clock->Advance, so the tip
 * tests do not wait for real timers. The drop tests call the target directly first and then send
 * real Qt drag events through a registered window.
 */
#include "guitoolkit/wndutil/gui_toolkit_functions.h"
#include "guitoolkit/wndutil/ole_drop_target_ex.h"
#include "guitoolkit/wndutil/project_bar_item_action_base.h"
#include "guitoolkit/wndutil/wnd_tip_helper.h"
#include "platform/ui/app/view.h"
#include "platform/ui/dlg/dialog.h"
#include "platform/ui/html/html_element.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/toolkit/xtp_tool_bar.h"
#include "platform/ui/wnd/list_ctrl.h"
#include "platform/ui/wnd/tree_ctrl.h"

#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>

using namespace vexa::ui;

namespace {

class WndUtilTest : public vexa::ui::testing::UiTest {};

// An owner that hands its timers to the tip helper, as the owner's timer handler does.
class TipOwner : public CDialog {
public:
    // Stays null until a test sets it, and OnTimer does nothing until then. The helper's timer
    // runs on the owner window, so without this forwarding a tip would not hide by itself.
    CWndTipHelper* tips = nullptr;

protected:
    void OnTimer(uint32_t id) override {
        if (tips)
            tips->OnTimer(id);
    }
};

// The tip is HTML: markup formats it, and text escaped by the caller (text from maps or servers) shows as
// it stands.
TEST_F(WndUtilTest, TipsShowHtmlAndEscapedTextAsItStands) {
    CDialog owner;
    ASSERT_TRUE(owner.CreateDialogWindow());
    CWndTipHelper tips;
    ASSERT_TRUE(tips.Create(&owner));
    const CPoint at(100, 100);
    // Shows the text with duration 0, so that it cannot vanish before it is captured, and returns
    // a picture of the tip. Calls reuse the same tip window.
    auto shown = [&](const std::string& text) {
        tips.ShowTooltip(&at, text.c_str(), 0, 0);
        return tips.GetTipWindow()->grab().toImage();
    };
    // Dark pixels of the text: bold markup gives more of them than the plain word.
    auto ink = [](const QImage& image) {
        // A pixel counts as dark when its grey value is below 100, on a scale from 0 to 255.
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 100;
        return dark;
    };
    const QImage plain = shown("WWWW");
    const QImage bold = shown("<b>WWWW</b>");
    // Both tips show the same four letters, so only the weight of the strokes can make the
    // difference.
    EXPECT_GT(ink(bold), ink(plain)) << "the markup made the word bold";
    EXPECT_LT(bold.width(), shown(html::EscapeHtmlText("<b>WWWW</b>")).width())
        << "escaped, the tags are shown as text";
    EXPECT_FALSE(tips.GetTipWindow()->openExternalLinks());
}

TEST_F(WndUtilTest, TipsHideAfterTheirDurationOrWhenAsked) {
    TipOwner owner;
    // The dialog gets a control with id 7, and the child window created below gets id 8, the one
    // the tips are placed against.
    owner.AddControl({DialogControlKind::Static, 7, "", CRect(10, 20, 110, 40)});
    ASSERT_TRUE(owner.CreateDialogWindow());
    CWnd control;
    ASSERT_TRUE(control.Create(&owner, CRect(30, 40, 130, 70), 8));
    CWndTipHelper tips;
    owner.tips = &tips;

    // Nothing shows before Create.
    const CPoint at(100, 100);
    tips.ShowTooltip(&at, "early", 0, 0);
    EXPECT_FALSE(tips.IsTipVisible());
    ASSERT_TRUE(tips.Create(&owner));

    tips.ShowTooltip(&at, "<b>a &amp; b</b>", 0, CWndTipHelper::TipTopLeft);
    EXPECT_TRUE(tips.IsTipVisible());
    // The label keeps the markup as it was passed, with the entity not decoded.
    EXPECT_EQ(tips.GetTipWindow()->text(), "<b>a &amp; b</b>");
    clock->Advance(60'000);
    EXPECT_TRUE(tips.IsTipVisible()) << "duration 0 stays";
    tips.HideTooltip();
    EXPECT_FALSE(tips.IsTipVisible());

    // The first tip would end at 2000 ms. The second replaces it at 1500 and runs until 3500, so a
    // tip is still visible at 3000 and gone at 3600.
    tips.ShowTooltip(&at, "first", 2000, 0);
    clock->Advance(1500);
    tips.ShowTooltip(&at, "second", 2000, 0); // restarts the timer
    clock->Advance(1500);
    EXPECT_TRUE(tips.IsTipVisible());
    clock->Advance(600);
    EXPECT_FALSE(tips.IsTipVisible());
    tips.OnTimer(1); // another timer is ignored
    EXPECT_FALSE(tips.IsTipVisible());

    // Beside a control: the corner by position; 9 points top-right.
    const CRect rc = control.GetWindowRect();
    // Positions 1 to 4 are the corners and 5 is the centre. Position 9 is expected at the same
    // point as 2.
    const struct {
        int pos;
        CPoint point;
    } places[] = {{1, CPoint(rc.left, rc.top)},
                  {2, CPoint(rc.right, rc.top)},
                  {3, CPoint(rc.left, rc.bottom)},
                  {4, CPoint(rc.right, rc.bottom)},
                  {5, CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2)},
                  {9, CPoint(rc.right, rc.top)}};
    for (const auto& p : places) {
        // The unsigned 8 selects the overload that looks up a control by id, not the one that
        // takes a point.
        tips.ShowTooltip(8u, "tip", static_cast<CWndTipHelper::ControlPos>(p.pos), 0, 0);
        EXPECT_EQ(tips.GetTipPoint(), p.point) << p.pos;
    }
    // The direction puts the tip's corner at the point.
    tips.ShowTooltip(&at, "tip", 0, CWndTipHelper::TipBottomRight);
    const QRect tip = tips.GetTipWindow()->frameGeometry();
    // Adds the width to x because QRect::right() would give one pixel less.
    EXPECT_EQ(tip.x() + tip.width(), at.x);
    EXPECT_EQ(tip.y() + tip.height(), at.y);
    // No such control: nothing changes.
    tips.HideTooltip();
    tips.ShowTooltip(99u, "tip", CWndTipHelper::TopLeft, 0, 0);
    EXPECT_FALSE(tips.IsTipVisible());
    // The helper is declared after the owner and is destroyed before it. The window is closed
    // here, while the owner's pointer to the helper is still valid.
    owner.DestroyWindow();
}

// A dialog that answers the drag messages.
class DropDialog : public CDialog {
public:
    // Keeps the order in which the messages arrived, which is how the test sees the fallback from
    // 3003 to 3002.
    std::vector<uint32_t> messages;
    COleDataObject* data = nullptr;

protected:
    LRESULT WindowProc(Message& msg) override {
        if (msg.message >= 3000 && msg.message <= 3004) {
            messages.push_back(msg.message);
            // The payload is a pointer to the data object's pointer. A message without one leaves
            // data as it was, so data holds the object from the last message that had one.
            COleDataObject* const* payload = msg.Payload<COleDataObject*>();
            if (payload)
                data = *payload;
            // The object must also be in wParam, and wParam must be 0 when there is no payload.
            EXPECT_EQ(msg.wParam, reinterpret_cast<WPARAM>(payload ? *payload : nullptr));
            switch (msg.message) {
            case 3000:
                // Enter and over answer with different effects, so a result mapped to the wrong
                // message would show.
                return DROPEFFECT_COPY;
            case 3001:
                return DROPEFFECT_MOVE;
            case 3002:
                return 1;
            case 3003:
                return -1; // let the plain drop decide
            default:
                return 0;
            }
        }
        return CDialog::WindowProc(msg);
    }
};

// Answers enter with the link effect, which DropDialog does not use, so the result shows that the
// view's own handler ran. OnDragOver is left to the base class.
class DropView : public CView {
public:
    int drops = 0;
    uint32_t OnDragEnter(COleDataObject*, uint32_t, CPoint) override { return DROPEFFECT_LINK; }
    bool OnDrop(COleDataObject* data, uint32_t, CPoint) override {
        ++drops;
        return data && data->IsDataAvailable("text/plain");
    }
};

TEST_F(WndUtilTest, DropTargetTurnsDragsIntoMessagesExceptOverViews) {
    DropDialog dlg;
    ASSERT_TRUE(dlg.CreateDialogWindow());
    COleDropTargetEx target;
    // The data object is built around this Qt object, which is declared first and so outlives it.
    QMimeData mime;
    mime.setText("dragged");
    COleDataObject data(&mime);
    EXPECT_EQ(target.OnDragEnter(&dlg, &data, 0, CPoint()), DROPEFFECT_COPY);
    EXPECT_EQ(target.OnDragOver(&dlg, &data, 0, CPoint()), DROPEFFECT_MOVE);
    EXPECT_TRUE(target.OnDrop(&dlg, &data, DROPEFFECT_COPY, CPoint()));
    // The -1 from message 3003 is passed back unchanged, and it means that the plain drop should
    // decide.
    EXPECT_EQ(target.OnDropEx(&dlg, &data, DROPEFFECT_COPY, DROPEFFECT_COPY, CPoint()), -1);
    target.OnDragLeave(&dlg);
    EXPECT_EQ(dlg.messages, (std::vector<uint32_t>{3000, 3001, 3002, 3003, 3004}));
    EXPECT_EQ(dlg.data, &data);

    // A real drag over the registered window: 3003 defers the drop, so the 3002 answer decides.
    ASSERT_TRUE(target.Register(&dlg));
    EXPECT_TRUE(dlg.GetWidget()->acceptDrops());
    dlg.messages.clear();
    // The enter event comes before the drop, as in a real drag. It reaches the target through the
    // dialog's widget, not through a direct call.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dlg.GetWidget(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dlg.GetWidget(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_EQ(dlg.messages, (std::vector<uint32_t>{3000, 3003, 3002}));

    // Over a view its own handlers run and no message is sent.
    CDialog parent;
    ASSERT_TRUE(parent.CreateDialogWindow());
    DropView view;
    ASSERT_TRUE(view.Create(&parent, CRect(0, 0, 50, 50)));
    EXPECT_EQ(target.OnDragEnter(&view, &data, 0, CPoint()), DROPEFFECT_LINK);
    // DropView does not override this handler, so the base class answers with no effect.
    EXPECT_EQ(target.OnDragOver(&view, &data, 0, CPoint()), DROPEFFECT_NONE);
    EXPECT_TRUE(target.OnDrop(&view, &data, DROPEFFECT_COPY, CPoint()));
    EXPECT_EQ(view.drops, 1);
    // The registration ends while the dialog's window still exists.
    target.Revoke();
    view.DestroyWindow();
    parent.DestroyWindow();
    dlg.DestroyWindow();
}

TEST_F(WndUtilTest, ProjectBarActionsAreListedAndCalledByTypeAndIndex) {
    // Makes the base class's IsBaseline callable from the test.
    class Actions : public ProjectBarItemActionBase {
    public:
        using ProjectBarItemActionBase::IsBaseline;
    };
    Actions actions;
    std::vector<std::string> calls;
    const auto type = static_cast<enumProjectBarItemType>(120);
    actions.AddActionItem(type, {"Open", [&](enumProjectBarItemType t, int v, const char* s) {
                                     calls.push_back("open " + std::to_string(t) + " " + std::to_string(v) +
                                                     " " + s);
                                 }});
    actions.AddActionItem(
        type, {"Close", [&](enumProjectBarItemType, int, const char*) { calls.push_back("close"); }});

    std::vector<std::string> menus = {"kept"};
    // A type without actions leaves the caller's list as it was, whereas a known type replaces its
    // contents, so "kept" is gone after the second call.
    actions.GetMenuStringA(static_cast<enumProjectBarItemType>(5), menus);
    EXPECT_EQ(menus, std::vector<std::string>{"kept"});
    actions.GetMenuStringA(type, menus);
    EXPECT_EQ(menus, (std::vector<std::string>{"Open", "Close"}));

    // The last argument is the position in the type's list, so 0 runs "Open". The type, the number
    // and the text are passed on to the action.
    actions.OnMenuAction(type, 7, "x", 0);
    actions.OnMenuAction(type, 0, "", 1);
    actions.OnMenuAction(type, 0, "", 2);  // one past the list
    actions.OnMenuAction(type, 0, "", -1); // before it
    actions.OnMenuAction(static_cast<enumProjectBarItemType>(5), 0, "", 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"open 120 7 x", "close"}));

    // A copy holds its own actions.
    Actions copy = actions;
    copy.GetMenuStringA(type, menus);
    // Two entries and not four: the list is replaced on every call, even when it already holds the
    // same names.
    EXPECT_EQ(menus.size(), 2u);
    // The boundary lies between 99 and 100.
    EXPECT_TRUE(Actions::IsBaseline(static_cast<enumProjectBarItemType>(99)));
    EXPECT_FALSE(Actions::IsBaseline(static_cast<enumProjectBarItemType>(100)));
}

TEST_F(WndUtilTest, ListColumnsWidenToTheirTextAndNeverNarrow) {
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateDialogWindow());
    CListCtrl list;
    ASSERT_TRUE(list.Create(LVS_REPORT, CRect(0, 0, 300, 200), &dlg, 1));
    list.InsertColumn(0, "A", LVCFMT_LEFT, 10);
    list.InsertColumn(1, "B", LVCFMT_LEFT, 10);
    list.InsertItem(0, "a rather long first cell");
    list.SetItemText(0, 1, "second cell text");

    const int first = list.GetStringWidth("a rather long first cell");
    const int second = list.GetStringWidth("second cell text");
    // Without a third argument the 0 is a row, and each column is fitted to its cell in that row.
    // The first column gets 30 pixels beyond its text and the second gets 15.
    EnsureListColStringVisible(list, 0);
    EXPECT_EQ(list.GetColumnWidth(0), first + 30);
    EXPECT_EQ(list.GetColumnWidth(1), second + 15);
    // With a text as the third argument the 1 is a column. "x" needs less room than the column
    // already has, so the width stays.
    EnsureListColStringVisible(list, 1, "x");
    EXPECT_EQ(list.GetColumnWidth(1), second + 15) << "never narrowed";
    EnsureListColStringVisible(list, 2, "a very long text beyond any column"); // no such column
    EXPECT_EQ(list.GetColumnCount(), 2);
    // Made too narrow on purpose. The next call gives column 1 and row 0, and it widens the column
    // to that cell's text again.
    list.SetColumnWidth(1, 5);
    EnsureListColStringVisible(list, 1, 0);
    EXPECT_EQ(list.GetColumnWidth(1), second + 15);
    dlg.DestroyWindow();
}

TEST_F(WndUtilTest, WindowAlphaAndTreeExpansionAndToolBarLookup) {
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateDialogWindow());
    // Values above 255 are cut to 255, which is fully opaque.
    SetWindowAlpha(dlg.GetSafeHwnd(), 300);
    EXPECT_EQ(dlg.GetWindowOpacity(), 255);
    SetWindowAlpha(dlg.GetSafeHwnd(), 128);
    EXPECT_EQ(dlg.GetWindowOpacity(), 128);

    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(0, CRect(0, 0, 200, 200), &dlg, 2));
    HTREEITEM top = tree.InsertItem("top");
    HTREEITEM child = tree.InsertItem("child", top);
    HTREEITEM grandchild = tree.InsertItem("grandchild", child);
    // The leaf gives grandchild something to open, since an item without children does not expand.
    tree.InsertItem("leaf", grandchild);
    const auto expanded = [&](HTREEITEM item) { return tree.GetItemState(item, TVIS_EXPANDED) != 0; };
    // Depth 0 opens nothing, and a null tree is accepted and ignored.
    ExpendTreeControl(&tree, top, 0);
    ExpendTreeControl(nullptr, top, 2);
    EXPECT_FALSE(expanded(top));
    // The depth counts the starting item: 2 opens top and child and stops before grandchild.
    ExpendTreeControl(&tree, top, 2);
    EXPECT_TRUE(expanded(top));
    EXPECT_TRUE(expanded(child));
    EXPECT_FALSE(expanded(grandchild));
    // Starting from the root, a depth of 4 reaches far enough to open grandchild as well.
    ExpendTreeControl(&tree, TVI_ROOT, 4);
    EXPECT_TRUE(expanded(grandchild));

    CXTPToolBar bar;
    CXTPControl* first = bar.Add<CXTPControl>(XTPControlType::Button, 1u);
    first->SetCaption("Zoom");
    // This caption begins with the one searched for below, so the lookup has to compare whole
    // captions. It is also case-sensitive, and it gives null when there is no control list.
    bar.Add<CXTPControl>(XTPControlType::Button, 2u)->SetCaption("Zoom In");
    EXPECT_EQ(GuiToolkitFunctions::FindXTPControlFromText(&bar.GetControls(), "Zoom"), first);
    EXPECT_EQ(GuiToolkitFunctions::FindXTPControlFromText(&bar.GetControls(), "zoom"), nullptr);
    EXPECT_EQ(GuiToolkitFunctions::FindXTPControlFromText(nullptr, "Zoom"), nullptr);
    dlg.DestroyWindow();
}

} // namespace
