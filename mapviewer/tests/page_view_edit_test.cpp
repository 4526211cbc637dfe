// Mouse editing in a page view: the view's own edit controller receives the mouse as the viewer's page
// view forwards it; drags become undo steps the view's undo command takes back, the selection is framed
// when the page is painted, the cursor follows the controller and zooming keeps what was edited in place.

#include "graphics/command/x_cmd_multiple.h"
#include "graphics/comp/comp_device.h"
#include "graphics/edit/map_edit_ctrl.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "mapviewer/center/gui_map_viewer_center_impl.h"
#include "mapviewer/center/gui_map_viewer_init.h"
#include "mapviewer/view/topology_base_view.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/input_state.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

// The mouse forwarding of the viewer's page view, without its panning and tips.
class EditingView : public CTopologyBaseView {
protected:
    void OnMouseMove(uint32_t flags, CPoint pt) override {
        if (!(flags & vexa::ui::MK_LBUTTON) || !vexa::ui::CWnd::GetCapture()) {
            const CPoint scroll = GetScrollPosition();
            GetMapEditCtrl()->SetHitObject(
                GetNetMap()->OnPassComponent(CPoint(pt.x + scroll.x, pt.y + scroll.y)));
        }
        GetMapEditCtrl()->OnMouseMove(flags, pt);
    }
    void OnLButtonDown(uint32_t flags, CPoint pt) override { GetMapEditCtrl()->OnLButtonDown(flags, pt); }
    void OnLButtonUp(uint32_t flags, CPoint pt) override { GetMapEditCtrl()->OnLButtonUp(flags, pt); }
    void OnCaptureChanged(vexa::ui::CWnd* wnd) override { GetMapEditCtrl()->OnCaptureChanged(wnd); }
};

// Ends a tracking loop that never ends: the capture goes after two seconds.
class CaptureGuard {
public:
    CaptureGuard() {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] { vexa::ui::CWnd::ReleaseCapture(); });
        m_timer.start(2000);
    }

private:
    QTimer m_timer;
};

class PageViewEditTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InitGraphics();
        InitGuiMapViewer();
        map.SetNetMapSize({1000, 500});
        view.SetNetMap(&map);
        ASSERT_TRUE(view.Create(nullptr, CRect(0, 0, 400, 300), 0, vexa::ui::WS_VISIBLE));
        view.OnInitialUpdate();
        map.SetParentWnd(&view);
        view.OnSetZoom(1.0);
    }
    void TearDown() override {
        view.DestroyWindow();
        UiTest::TearDown();
    }
    CCompDevice* AddDevice(CRect rect) {
        auto* d = static_cast<CCompDevice*>(CNetMap::CreateComponent(1000));
        d->SetNormalRect(rect);
        map.AddCreatedComponent(d, true, true);
        return d;
    }
    // Hovers at from, presses, moves in two steps to to and releases there (client points).
    void Drag(CPoint from, CPoint to) {
        CaptureGuard guard;
        vexa::ui::testing::InputScript input(view);
        input.Move(from).Press(from);
        input.Move(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2)).Move(to).Release(to).Move(to);
        input.Run();
    }
    // Two moves: the platform asks for the cursor before it delivers each move, as the controller does
    // before it looks at the point, so the cursor shows what the previous move found.
    void Hover(CPoint at) {
        vexa::ui::testing::InputScript input(view);
        input.Move(at).Move(at);
        input.Run();
    }
    Qt::CursorShape Cursor() { return view.GetWidget()->cursor().shape(); }
    // The view painted into an image of its client area.
    QImage Paint() {
        const CRect client = view.GetClientRect();
        QImage image(client.Width(), client.Height(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        vexa::ui::CDC dc(&image);
        view.OnDraw(&dc);
        return image;
    }
    CMapEditCtrl& edit() { return *view.GetMapEditCtrl(); }
    CXCommandsControler& undo() { return edit().GetCmdControler(); }

    CNetMap map;
    EditingView view;
};

TEST_F(PageViewEditTest, ADragMovesADeviceAndTheViewsUndoPutsItBack) {
    // Selected first: a device without a symbol is hit only while selected.
    CCompDevice* d = AddDevice({200, 200, 240, 240});
    edit().SetObjectSelect(d, 0);
    view.ScrollToPosition(CPoint(100, 50)); // client = page - scroll
    map.SetModified(false);
    Drag(CPoint(120, 170), CPoint(170, 200));
    EXPECT_EQ(d->GetOriginalRect(), CRect(250, 230, 290, 270));
    ASSERT_EQ(undo().GetCount(), 1);

    view.OnCmdMsg(CTopologyBaseView::ID_FILE_UNDO);
    EXPECT_EQ(d->GetOriginalRect(), CRect(200, 200, 240, 240));
    EXPECT_TRUE(map.IsModified());
    view.OnCmdMsg(CTopologyBaseView::ID_FILE_REDO);
    EXPECT_EQ(d->GetOriginalRect(), CRect(250, 230, 290, 270));
}

TEST_F(PageViewEditTest, EscapeDuringADragLeavesTheMoveItsOwnUndoStep) {
    CCompDevice* d = AddDevice({200, 200, 240, 240});
    CCompDevice* other = AddDevice({300, 100, 340, 140});
    edit().SetObjectSelect(d, 0);
    {
        CaptureGuard guard;
        vexa::ui::testing::InputScript input(view);
        input.Move(CPoint(220, 220)).Press(CPoint(220, 220)).Move(CPoint(240, 230));
        input.Key(Qt::Key_Escape).Move(CPoint(260, 240)).Release(CPoint(260, 240)).Move(CPoint(260, 240));
        input.Run();
    }
    // The drag ended where the mouse was at the key; the moves after it moved nothing.
    EXPECT_EQ(edit().GetSelectCount(), 0);
    EXPECT_EQ(d->GetOriginalRect(), CRect(220, 210, 260, 250));
    ASSERT_EQ(undo().GetCount(), 1);

    // The next drag is a step of its own: undoing it leaves the first move alone.
    edit().SetObjectSelect(other, 0);
    Drag(CPoint(320, 120), CPoint(350, 130));
    EXPECT_EQ(other->GetOriginalRect(), CRect(330, 110, 370, 150));
    ASSERT_EQ(undo().GetCount(), 2);
    view.OnCmdMsg(CTopologyBaseView::ID_FILE_UNDO);
    EXPECT_EQ(other->GetOriginalRect(), CRect(300, 100, 340, 140));
    EXPECT_EQ(d->GetOriginalRect(), CRect(220, 210, 260, 250));
    view.OnCmdMsg(CTopologyBaseView::ID_FILE_UNDO);
    EXPECT_EQ(d->GetOriginalRect(), CRect(200, 200, 240, 240));
}

TEST_F(PageViewEditTest, UndoAndRedoLeaveNoDeletedComponentSelected) {
    CCompDevice* d = AddDevice({200, 200, 240, 240});
    CCompDevice* other = AddDevice({300, 200, 340, 240});
    edit().SetObjectSelect(d, 0);
    auto* group = new CXCmdMultiple();
    ASSERT_EQ(edit().DelSelect(group, nullptr), 1);
    edit().AddMultiCmdToUndoList(group);
    ASSERT_TRUE(d->IsDeleted());

    view.OnCmdMsg(CTopologyBaseView::ID_FILE_UNDO);
    ASSERT_FALSE(d->IsDeleted());
    edit().SetObjectSelect(d, 1);
    edit().SetObjectSelect(other, 1);
    ASSERT_EQ(edit().GetSelectCount(), 2);
    // The redo deletes a selected device: the other one alone stays selected.
    view.OnCmdMsg(CTopologyBaseView::ID_FILE_REDO);
    ASSERT_TRUE(d->IsDeleted());
    EXPECT_EQ(edit().GetSelectCount(), 1);
    EXPECT_EQ(edit().GetSelectObjectList()->front(), other);
}

TEST_F(PageViewEditTest, ARubberBandSelectsWhatLiesInsideAndThePaintFramesIt) {
    CCompDevice* a = AddDevice({50, 50, 90, 90});
    CCompDevice* b = AddDevice({120, 60, 160, 100});
    CCompDevice* outside = AddDevice({300, 60, 340, 100});
    Drag(CPoint(20, 20), CPoint(200, 150));
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(outside->IsSelected());
    EXPECT_EQ(undo().GetCount(), 0);

    // Several selected: the plain (green) frame on each selected one, none on the other.
    const QColor plain(0x00, 0xA0, 0x00);
    const QColor current(0x00, 0x00, 0xFF);
    QImage image = Paint();
    EXPECT_EQ(image.pixelColor(50, 50), plain);
    EXPECT_EQ(image.pixelColor(160, 100), plain);
    EXPECT_NE(image.pixelColor(300, 60), plain);

    // One selected: it is the current object, framed in blue.
    edit().SetObjectSelect(outside, 0);
    image = Paint();
    EXPECT_EQ(image.pixelColor(300, 60), current);
    EXPECT_NE(image.pixelColor(50, 50), plain);
}

TEST_F(PageViewEditTest, TheCursorFollowsTheControllersHandle) {
    // A rectangle: its frame can be sized, so its handles have their own cursors.
    auto* shape = dynamic_cast<CCompBase*>(map.AddNewComponent(4, CRect(100, 100, 160, 160), true));
    ASSERT_NE(shape, nullptr);
    edit().SetObjectSelect(shape, 0);
    struct Case {
        CPoint at;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {{130, 130}, Qt::SizeAllCursor},   // inside: move
        {{101, 101}, Qt::SizeFDiagCursor}, // top-left handle
        {{159, 130}, Qt::SizeHorCursor},   // right side handle
        {{300, 250}, Qt::ArrowCursor},     // away from it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        Hover(c.at);
        EXPECT_EQ(Cursor(), c.shape);
    }
}

TEST_F(PageViewEditTest, ZoomingWhileEditingKeepsPositionsAndDragsScale) {
    CCompDevice* d = AddDevice({100, 100, 140, 140});
    edit().SetObjectSelect(d, 0);
    CPoint screen(0, 0);
    view.ClientToScreen(screen);
    ASSERT_TRUE(vexa::ui::SetCursorPos(screen));
    view.OnSetZoom(2.0);
    EXPECT_EQ(d->GetOriginalRect(), CRect(100, 100, 140, 140));
    EXPECT_TRUE(d->IsSelected());
    EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 0));

    // At zoom 2 the device covers client (200, 200)-(280, 280); 40 pixels are 20 page units.
    Drag(CPoint(240, 240), CPoint(280, 260));
    EXPECT_EQ(d->GetOriginalRect(), CRect(120, 110, 160, 150));
    view.OnSetZoom(1.0);
    EXPECT_EQ(d->GetOriginalRect(), CRect(120, 110, 160, 150));
    view.OnCmdMsg(CTopologyBaseView::ID_FILE_UNDO);
    EXPECT_EQ(d->GetOriginalRect(), CRect(100, 100, 140, 140));
}

} // namespace
