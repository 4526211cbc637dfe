// The page view: zoom steps and the point under the cursor, browsing keys, the pan-and-zoom bar's
// geometry and mouse, and scrolling through the page-tab strip.

#include "graphics/command/x_cmd_multiple.h"
#include "graphics/comp/comp_device.h"
#include "graphics/edit/map_edit_ctrl.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/link/path_link_bezier.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "mapviewer/center/gui_map_viewer_center_impl.h"
#include "mapviewer/center/gui_map_viewer_init.h"
#include "mapviewer/panzoom/pan_zoom_bar.h"
#include "mapviewer/view/browse_move.h"
#include "mapviewer/view/topology_base_view.h"
#include "platform/ui/app/excel_tab_ctrl.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/input_state.h"

#include <QImage>
#include <QScrollBar>
#include <QWidget>

#include <functional>
#include <memory>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

// Drives a page view of about 400 x 300 pixels over a 1000 x 500 page and checks what painting,
// zooming, keys, cropping and the pan-and-zoom bar do to it. PageViewTest builds the map, one
// device and the view; PanZoomBarTest adds the bar, taken from the viewer centre's shared instance
// and bound to the same map and view. Input goes in as scripted keys and mouse moves, commands or
// messages, and the results are read from the scroll position, the map, the selection and the
// bar's rectangles. The last test stands apart, with a page inside a tab control.
constexpr short kEditMode = 1;
// Handed to the edit controller's SetType. In this mode Up, V and X each end in a message box and
// the selected device stays where it is.
constexpr short kBrowseMode = 2;

class PageViewTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InitGraphics();
        InitGuiMapViewer();
        map.SetNetMapSize({1000, 500});
        map.GetPortLabelCtrl()->SetZoomStep(10);
        // Content reaching the page's right edge, so a click in the bar scales like a drag.
        device = static_cast<CCompDevice*>(CNetMap::CreateComponent(1000));
        device->SetNormalRect({958, 458, 998, 498}); // drawn extent: the page
        map.AddCreatedComponent(device, true, true);
        view.SetNetMap(&map);
        ASSERT_TRUE(view.Create(nullptr, CRect(0, 0, 400, 300), 0, vexa::ui::WS_VISIBLE));
        view.OnInitialUpdate();
        view.OnSetZoom(1.0);
    }
    // The centre is a shared instance that outlives the test, so the bar lets go of the map and
    // view first. A derived fixture takes down its own window before it calls this.
    void TearDown() override {
        GuiMapViewerCenterImpl::Instance()->SetPanZoomBarMapView(nullptr, nullptr);
        view.DestroyWindow();
        UiTest::TearDown();
    }
    // Sizes the window so that its client area (less the view's own bars) is w x h.
    void FitClient(int w, int h) {
        // Resizing can make scroll bars appear or vanish, which changes the client area again.
        // Each pass therefore measures the remaining difference afresh and adds it to the window
        // size; once the size is right, a further pass adds zero.
        for (int i = 0; i < 3; ++i) {
            const CRect c = view.GetClientRect();
            const CRect win = view.GetWindowRect();
            view.MoveWindow(CRect(win.left, win.top, win.left + win.Width() + w - c.Width(),
                                  win.top + win.Height() + h - c.Height()));
        }
        ASSERT_EQ(view.GetClientRect().Size(), CSize(w, h));
    }
    // Takes the point by value, because ClientToScreen converts it in place; the caller's point
    // stays in client coordinates.
    CPoint ScreenOf(CPoint client) {
        view.ClientToScreen(client);
        return client;
    }

    CMapEditCtrl& edit() { return *view.GetMapEditCtrl(); }

    // Declared before the view that is given its address, so C++ destroys it after the view.
    CNetMap map;
    CCompDevice* device = nullptr;
    CTopologyBaseView view;
};

TEST_F(PageViewTest, AViewWithAPageCoversItsWholeAreaWhenPainted) {
    // Marked opaque only while it has a page to draw: without one, what lies beneath must show.
    EXPECT_TRUE(view.GetWidget()->testAttribute(Qt::WA_OpaquePaintEvent));
    // The attribute tells Qt that the widget fills every pixel itself, so Qt erases nothing
    // beforehand. It has to follow each SetNetMap call, in both directions, and not just be set
    // once at creation.
    view.SetNetMap(nullptr);
    EXPECT_FALSE(view.GetWidget()->testAttribute(Qt::WA_OpaquePaintEvent));
    view.SetNetMap(&map);
    EXPECT_TRUE(view.GetWidget()->testAttribute(Qt::WA_OpaquePaintEvent));

    // A view that never had a page must not carry the attribute either, so creating the window
    // alone must not set it.
    CTopologyBaseView bare;
    ASSERT_TRUE(bare.Create(nullptr, CRect(0, 0, 100, 100), 0, 0));
    EXPECT_FALSE(bare.GetWidget()->testAttribute(Qt::WA_OpaquePaintEvent));
    bare.DestroyWindow();
}

TEST_F(PageViewTest, AWindowPaintShowsWhatAMemoryContextDraws) {
    // The window's own paint draws the page straight into the toolkit's store; any other context goes
    // through a memory bitmap. Both must give the same pixels, scrolled or not.
    FitClient(300, 200);
    // With a 300 x 200 client, (700, 300) is the far corner of the page: 1000 - 300 and 500 - 200.
    // The two positions are thus the first and the last the view can show.
    for (const CPoint scroll : {CPoint(0, 0), CPoint(700, 300)}) {
        view.ScrollToPosition(scroll);
        const CRect client = view.GetClientRect();
        // Only the client rectangle is grabbed, which keeps the scroll bars out of the picture.
        // Both images use RGB32, so that comparing them compares colours and not formats.
        const QImage shown = view.GetWidget()
                                 ->grab(QRect(client.left, client.top, client.Width(), client.Height()))
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        QImage drawn(client.Width(), client.Height(), QImage::Format_RGB32);
        // Red stands for "not painted": a pixel the view leaves out stays red and makes the images
        // differ. The check on pixel (0, 0) after the comparison shows that the drawing did reach
        // the image.
        drawn.fill(Qt::red);
        {
            // The inner block ends the device context before the image is read and compared.
            vexa::ui::CDC dc(&drawn);
            view.OnPrepareDC(&dc);
            view.OnDraw(&dc);
        }
        EXPECT_EQ(shown, drawn) << "scrolled to " << scroll.x << ", " << scroll.y;
        EXPECT_NE(drawn.pixel(0, 0), QColor(Qt::red).rgb());
    }
}

TEST_F(PageViewTest, ZoomCommandsStepWithinBoundsAndFitIsUnbounded) {
    struct Case {
        double from;
        uint32_t command;
        CSize page;
        double expected;
    };
    // The first two steps would pass a limit and stop at it, 5.0 and 0.05. Fit takes the smaller
    // ratio of client to page: for 800 x 300 that is min(400 / 800, 300 / 300) = 0.5. The last two
    // rows give 400 / 40000 = 0.01 and 400 / 40 = 10, both outside the limits of the step
    // commands.
    const Case cases[] = {
        {4.95, CTopologyBaseView::ID_ZOOM_IN, {1000, 500}, 5.0},
        {0.1, CTopologyBaseView::ID_ZOOM_OUT, {1000, 500}, 0.05},
        {2.5, CTopologyBaseView::ID_NO_ZOOM, {1000, 500}, 1.0},
        {1.0, CTopologyBaseView::ID_ZOOM_FIT, {800, 300}, 0.5},
        {1.0, CTopologyBaseView::ID_ZOOM_FIT, {40000, 300}, 0.01},
        {1.0, CTopologyBaseView::ID_ZOOM_FIT, {40, 30}, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        map.SetNetMapSize(c.page);
        view.OnSetZoom(0.001); // the page fits: the window shows no scroll bar
        ASSERT_EQ(view.GetClientRect().Size(), CSize(400, 300));
        // Set on the map and not through OnSetZoom, so the window is not laid out again: no scroll
        // bar appears and Fit still works with the full 400 x 300.
        map.SetActiveZoom(c.from);
        view.OnCmdMsg(c.command);
        EXPECT_NEAR(map.GetActiveZoom(), c.expected, 1e-9);
        // The scrolled size is page times zoom cut to whole pixels, for example 1000 x 500 at 0.05
        // gives 50 x 25.
        EXPECT_EQ(view.GetTotalSize(), CSize(int(c.page.cx * c.expected), int(c.page.cy * c.expected)));
    }
}

TEST_F(PageViewTest, ZoomKeepsThePagePointUnderTheCursor) {
    view.ScrollToPosition(CPoint(100, 50));
    const CPoint cursor(150, 120);
    // Zooming takes its fixed point from the mouse position on the screen, so the cursor must be
    // placed before OnSetZoom runs.
    ASSERT_TRUE(vexa::ui::SetCursorPos(ScreenOf(cursor)));
    // Page point (250, 170) at zoom 1; at zoom 2 it lies at (500, 340), under the cursor again.
    view.OnSetZoom(2.0);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(500 - 150, 340 - 120));
    // Back at a zoom where the page fits, the view shows it from its corner.
    view.OnSetZoom(0.2);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 0));
}

TEST_F(PageViewTest, IntelligentZoomMarksThePageModified) {
    map.SetIntelligentZoom(0); // a new page takes it on from its label settings
    map.SetModified(false);
    view.OnSetZoom(1.5);
    EXPECT_FALSE(map.IsModified());
    map.SetIntelligentZoom(1);
    view.OnSetZoom(1.0);
    EXPECT_TRUE(map.IsModified());
}

TEST_F(PageViewTest, BrowseKeysGiveTheirMessagesOrReachTheController) {
    vexa::ui::testing::InputScript input(view);
    // One answer for each box the three browse-mode keys bring up. The count of 3 checked further
    // down shows that the later keys in edit mode asked nothing.
    services->messageBox.answers = {vexa::ui::IDOK, vexa::ui::IDOK, vexa::ui::IDOK};
    edit().SetType(kBrowseMode);
    edit().SetObjectSelect(device, 0);
    const CRect at = device->GetOriginalRect();
    input.Key(Qt::Key_Up).Key(Qt::Key_V).Key(Qt::Key_X);
    input.Run();
    EXPECT_EQ(device->GetOriginalRect(), at);
    std::vector<std::string> texts;
    for (const auto& b : services->messageBox.asked)
        texts.push_back(b.text);
    EXPECT_EQ(texts,
              (std::vector<std::string>{"The current map is read only", "The current Vexa is read only",
                                        "The current Vexa is read only"}));

    // In edit mode Down moves the selection by one zoomed pixel, rounded up (one page unit at zoom 2).
    edit().SetType(kEditMode);
    edit().SetObjectSelect(device, 0);
    view.OnSetZoom(2.0);
    input.Key(Qt::Key_Down);
    input.Run();
    EXPECT_EQ(device->GetOriginalRect(), CRect(at.left, at.top + 1, at.right, at.bottom + 1));
    // Each nudge is an undo step of its own.
    input.Key(Qt::Key_Down);
    input.Run();
    view.OnCmdMsg(CTopologyBaseView::ID_FILE_UNDO);
    EXPECT_EQ(device->GetOriginalRect(), CRect(at.left, at.top + 1, at.right, at.bottom + 1));
    view.OnCmdMsg(CTopologyBaseView::ID_FILE_UNDO);
    EXPECT_EQ(device->GetOriginalRect(), at);
    view.OnCmdMsg(CTopologyBaseView::ID_FILE_REDO);
    EXPECT_EQ(device->GetOriginalRect(), CRect(at.left, at.top + 1, at.right, at.bottom + 1));
    auto* other = static_cast<CCompDevice*>(CNetMap::CreateComponent(1000));
    other->SetNormalRect({10, 10, 50, 50});
    map.AddCreatedComponent(other, true, true);
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool deviceSelected, otherSelected;
    };
    // Each row starts from the selection the row before it left. Plain A after Escape selects
    // nothing, so it is Ctrl that makes it "select all"; Ctrl+R inverts, which turns an empty
    // selection into both devices.
    const Step steps[] = {
        {Qt::Key_Escape, Qt::NoModifier, false, false}, {Qt::Key_A, Qt::NoModifier, false, false},
        {Qt::Key_A, Qt::ControlModifier, true, true},   {Qt::Key_Escape, Qt::NoModifier, false, false},
        {Qt::Key_R, Qt::ControlModifier, true, true},
    };
    edit().SetObjectSelect(device, 0);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        // The modifier is set back within the same script, or later keys would still be sent with
        // Ctrl held.
        input.Modifiers(step.mods).Key(step.key).Modifiers(Qt::NoModifier);
        input.Run();
        EXPECT_EQ(bool(device->IsSelected()), step.deviceSelected);
        EXPECT_EQ(bool(other->IsSelected()), step.otherSelected);
    }
    edit().SelectClear();
    // A mixed selection tells inverting from selecting all: with just the device selected, Ctrl+R
    // must leave only the other one.
    edit().SetObjectSelect(device, 0);
    input.Modifiers(Qt::ControlModifier).Key(Qt::Key_R).Modifiers(Qt::NoModifier);
    input.Run();
    EXPECT_FALSE(device->IsSelected());
    EXPECT_TRUE(other->IsSelected());
    EXPECT_EQ(services->messageBox.asked.size(), 3u);

    view.ScrollToPosition(CPoint(300, 100));
    input.Key(Qt::Key_Home);
    input.Run();
    EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 0));
    input.Key(Qt::Key_End);
    input.Run();
    // The expected value is asked from the view, since the limits depend on the zoom of 2 still in
    // force here and on the client size.
    EXPECT_EQ(view.GetScrollPosition(),
              CPoint(view.GetScrollLimit(vexa::ui::SB_HORZ), view.GetScrollLimit(vexa::ui::SB_VERT)));
}

TEST_F(PageViewTest, TabCyclesToThePreviousPath) {
    CPathLinkBezier* paths[3];
    // The order of adding is the order Tab walks: paths[0], [1] and [2] are A, B and C. The
    // fixture's device is in the map too but is no path, so Tab must pass over it.
    for (auto*& p : paths) {
        p = static_cast<CPathLinkBezier*>(CNetMap::CreateComponent(CPathLinkBezier::kType));
        ASSERT_NE(p, nullptr);
        map.AddCreatedComponent(p, true, true);
    }
    vexa::ui::testing::InputScript input(view);
    // C selected gives B, A selected gives C.
    view.SetSelLinkBezier(paths[2]);
    input.Key(Qt::Key_Tab);
    input.Run();
    EXPECT_EQ(view.GetSelLinkBezier(), paths[1]);
    EXPECT_TRUE(paths[1]->IsSelected());
    // A count of 1 shows that the path selected before was let go, and not merely joined by the
    // new one.
    EXPECT_EQ(edit().GetSelectCount(), 1);
    view.SetSelLinkBezier(paths[0]);
    input.Key(Qt::Key_Tab);
    // The script is used a second time, so Run must play just the keys queued since the last Run.
    // Were the first Tab played again, A would lead past C to B.
    input.Run();
    EXPECT_EQ(view.GetSelLinkBezier(), paths[2]);
}

TEST_F(PageViewTest, CropIsOneUndoStepAndUndoRedoRunOnlyWithSomethingToDo) {
    map.SetModified(false);
    // With an empty undo list both commands must do nothing at all; even marking the page modified
    // would be wrong.
    view.OnCmdMsg(CTopologyBaseView::ID_FILE_UNDO);
    view.OnCmdMsg(CTopologyBaseView::ID_FILE_REDO);
    EXPECT_FALSE(map.IsModified());

    const CRect at = device->GetOriginalRect();
    view.ReCropMapSize(nullptr, 0, 0, 0);
    const CSize cropped = map.GetNetMapSize();
    const CRect moved = device->GetOriginalRect();
    // If the crop changed nothing, the undo and redo checks below would pass without proving
    // anything, so the test stops here.
    ASSERT_NE(cropped, CSize(1000, 500));
    EXPECT_EQ(view.GetTotalSize(), cropped);
    // The crop changes the page size and may shift the components, yet it counts as one step, so a
    // single undo has to bring back both.
    EXPECT_EQ(edit().GetCmdControler().GetCount(), 1);

    view.OnCmdMsg(CTopologyBaseView::ID_FILE_UNDO);
    EXPECT_TRUE(map.IsModified());
    EXPECT_EQ(map.GetNetMapSize(), CSize(1000, 500));
    EXPECT_EQ(device->GetOriginalRect(), at);
    EXPECT_EQ(view.GetTotalSize(), CSize(1000, 500));
    view.OnCmdMsg(CTopologyBaseView::ID_FILE_UNDO); // nothing older
    EXPECT_EQ(map.GetNetMapSize(), CSize(1000, 500));
    view.OnCmdMsg(CTopologyBaseView::ID_FILE_REDO);
    EXPECT_EQ(map.GetNetMapSize(), cropped);
    EXPECT_EQ(device->GetOriginalRect(), moved);

    // Given a group, the crop joins it instead of the undo list.
    CXCmdMultiple group;
    view.ReCropMapSize(&group, 1, 5, 5);
    EXPECT_EQ(group.GetCount(), 1u);
    // Still 1, the crop from the start of the test. Whoever passes a group is left to put it on
    // the undo list.
    EXPECT_EQ(edit().GetCmdControler().GetCount(), 1);
}

TEST_F(PageViewTest, BrowseMoveScrollsByTheDeltaWithinThePage) {
    vexa::ui::Message move(WM_BROWSE_MOVE, 0, 0, BrowseMoveDelta{120, 40});
    EXPECT_EQ(view.SendMessage(move), 0);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(120, 40));
    vexa::ui::Message back(WM_BROWSE_MOVE, 0, 0, BrowseMoveDelta{-500, 9000});
    // From (120, 40) this would lead to (-380, 9040). Each axis is held within its own range, so x
    // ends at 0 and y at the vertical limit.
    view.SendMessage(back);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(0, view.GetScrollLimit(vexa::ui::SB_VERT)));
}

// The numbers in these tests rest on three sizes: a 1000 x 500 page, a 400 x 300 client and a 204
// x 204 bar. Changing one of them changes nearly every expected rectangle below.
class PanZoomBarTest : public PageViewTest {
protected:
    void SetUp() override {
        PageViewTest::SetUp();
        FitClient(400, 300);
        bar = GuiMapViewerCenterImpl::Instance()->GetPanZoomBar();
        ASSERT_NE(bar, nullptr);
        // The bar object is shared between tests while TearDown destroys just its window, so the
        // window has to be created again when it is gone.
        if (!bar->IsWindow()) {
            ASSERT_TRUE(GuiMapViewerCenterImpl::Instance()->CreatePanZoomBar(4000, nullptr));
        }
        bar->MoveWindow(CRect(500, 0, 704, 204));
        bar->ShowWindow(vexa::ui::SW_SHOW);
        ASSERT_EQ(bar->GetClientRect().Size(), CSize(204, 204));
        // Bound last, when the view and the bar both have their final size.
        GuiMapViewerCenterImpl::Instance()->SetPanZoomBarMapView(&map, &view);
    }
    void TearDown() override {
        bar->DestroyWindow();
        PageViewTest::TearDown();
    }
    CPanZoomBar* bar = nullptr;
};

TEST_F(PanZoomBarTest, ThumbnailAndFrameOfAWidePage) {
    // A margin of 2 leaves 200 pixels, so the page is shown at 200 / 1000 = 0.2, that is 200 x
    // 100. It is centred in height: (204 - 100) / 2 = 52.
    EXPECT_EQ(bar->GetThumbRect(), CRect(2, 52, 202, 152));
    // Measured from the thumbnail's corner and not from the bar's: 400 x 0.2 = 80 and 300 x 0.2 =
    // 60. Mouse points in the tests therefore add 2 and 52.
    EXPECT_EQ(bar->GetVisibleRect(), CRect(0, 0, 80, 60));
    EXPECT_EQ(GuiMapViewerCenterImpl::Instance()->GetPanZoomBarWnd(), bar);
}

TEST_F(PanZoomBarTest, DraggingTheFrameScrollsTheViewAndAClickRecentresIt) {
    vexa::ui::testing::InputScript input(*bar);
    const CPoint frameCentre(2 + 40, 52 + 30);
    input.Press(frameCentre)
        .Move(CPoint(frameCentre.x + 10, frameCentre.y))
        .Release(CPoint(frameCentre.x + 10, frameCentre.y));
    input.Run();
    // A drag scales by 0.204 and not by the thumbnail's 0.2, which would give 50.
    EXPECT_EQ(view.GetScrollPosition(), CPoint(49, 0)) << "10 / 0.204 pixels, truncated";

    view.ScrollToPosition(CPoint(0, 0));
    bar->RecalcRects();
    // Beside the frame: the frame's centre moves to the clicked point.
    input.Click(CPoint(2 + 140, 52 + 50));
    input.Run();
    // The clicked thumbnail point (140, 50) is page point (700, 250); less half the client, (200,
    // 150), that is (500, 100). The frame follows to 500 x 0.2 = 100 and 100 x 0.2 = 20.
    EXPECT_EQ(view.GetScrollPosition(), CPoint(500, 100));
    EXPECT_EQ(bar->GetVisibleRect(), CRect(100, 20, 180, 80));
}

TEST_F(PanZoomBarTest, ClickBesideTheFrameCentresTheViewWhereverTheContentEnds) {
    struct Case {
        const char* name;
        CRect device;
    };
    // Both rows expect the same result, because the click is scaled by the page and not by how far
    // its content reaches.
    const Case cases[] = {
        {"content to the page's right edge", CRect(958, 458, 998, 498)},
        {"content in the page's left part", CRect(100, 100, 140, 140)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device->SetNormalRect(c.device);
        view.ScrollToPosition(CPoint(0, 0));
        bar->RecalcRects();
        vexa::ui::testing::InputScript input(*bar);
        // Thumbnail point (140, 50) is page point (700, 250): the middle of the view goes there.
        input.Click(CPoint(2 + 140, 52 + 50));
        input.Run();
        EXPECT_EQ(view.GetScrollPosition(), CPoint(500, 100));
        EXPECT_EQ(bar->GetVisibleRect(), CRect(100, 20, 180, 80));
    }
}

TEST_F(PanZoomBarTest, FrameFollowsTheViewScrolledByItsBarAndKeys) {
    QScrollBar* vbar = nullptr;
    // The search covers all child widgets, so orientation and visibility pick out the bar the user
    // would see.
    for (QScrollBar* b : view.GetWidget()->findChildren<QScrollBar*>())
        if (b->orientation() == Qt::Vertical && b->isVisible())
            vbar = b;
    ASSERT_NE(vbar, nullptr);
    vexa::ui::testing::InputScript input(view);
    struct Case {
        const char* name;
        CPoint from;
        std::function<void()> scroll;
    };
    // triggerAction goes the way of a user's click on the bar's parts, whereas setValue would skip
    // the action signal.
    const Case cases[] = {
        {"bar line down", CPoint(0, 0), [&] { vbar->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
        {"bar page down", CPoint(0, 0), [&] { vbar->triggerAction(QAbstractSlider::SliderPageStepAdd); }},
        {"bar to the end", CPoint(0, 0), [&] { vbar->triggerAction(QAbstractSlider::SliderToMaximum); }},
        {"End", CPoint(0, 0), [&] { input.Key(Qt::Key_End).Run(); }},
        {"Home", CPoint(300, 100), [&] { input.Key(Qt::Key_Home).Run(); }},
    };
    // The thumbnail shows the 1000 x 500 page at 0.2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.ScrollToPosition(c.from);
        bar->RecalcRects();
        // RecalcRects is not called after this, so the frame must have moved by itself as a result
        // of the scrolling.
        c.scroll();
        const CPoint pos = view.GetScrollPosition();
        // Guards against a scroll that did nothing, where an unmoved frame would pass.
        ASSERT_NE(pos, c.from);
        // Each edge is scaled and cut on its own: position (600, 200) gives (120, 40, 200, 100).
        EXPECT_EQ(bar->GetVisibleRect(), CRect(int(pos.x * 0.2), int(pos.y * 0.2), int((pos.x + 400) * 0.2),
                                               int((pos.y + 300) * 0.2)));
    }
}

TEST_F(PanZoomBarTest, HandCursorOnlyOverTheFrame) {
    vexa::ui::testing::InputScript input(*bar);
    input.Move(CPoint(2 + 40, 52 + 30));
    input.Run();
    EXPECT_EQ(bar->GetWidget()->cursor().shape(), Qt::PointingHandCursor);
    // Still inside the thumbnail but right of the frame, which ends at x = 2 + 80.
    input.Move(CPoint(2 + 150, 52 + 30));
    input.Run();
    EXPECT_EQ(bar->GetWidget()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PanZoomBarTest, AGoneViewUnbindsTheBar) {
    // Just the window goes; the view object lives on in the fixture, and TearDown calls
    // DestroyWindow on it once more.
    view.DestroyWindow();
    bar->RecalcRects();
    EXPECT_EQ(bar->GetNetMap(), nullptr);
    // Without a page there are no proportions to keep, so the thumbnail fills the bar up to its
    // margin of 2.
    EXPECT_EQ(bar->GetThumbRect(), CRect(2, 2, 202, 202));
}

class PageViewStripTest : public vexa::ui::testing::UiTest {};

TEST_F(PageViewStripTest, ThumbDragBeyond16BitsLandsRight) {
    InitGraphics();
    CNetMap wide;
    wide.SetNetMapSize({100000, 400});
    vexa::ui::CExcelTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(vexa::ui::WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 100000));
    CTopologyBaseView page;
    page.SetNetMap(&wide);
    ASSERT_TRUE(page.Create(&tabs, CRect(), 0xE901, vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE));
    tabs.InsertItem(0, "Wide", &page);
    tabs.SetCurSel(0);
    page.OnSetZoom(1.0);
    EXPECT_EQ(page.SyncScrollBar(), 1);
    QScrollBar* strip = tabs.ScrollBar();
    ASSERT_NE(strip, nullptr);
    // Qt holds a slider position within its range, so the strip must reach beyond 40000 for the
    // drag to arrive there.
    ASSERT_GT(strip->maximum(), 40000);

    // Marking the slider as held makes Qt report the change as a user's drag. Forced into a signed
    // 16-bit value, 40000 would become -25536, so the check below shows that the full position
    // gets through.
    strip->setSliderDown(true);
    strip->setSliderPosition(40000);
    strip->setSliderDown(false);
    EXPECT_EQ(page.GetScrollPosition().x, 40000);
    page.DestroyWindow();
}

} // namespace
