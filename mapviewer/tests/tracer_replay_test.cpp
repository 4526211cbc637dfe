// Replaying a stored path on a page view: where the tracer starts, stepping with the panel's arrow keys
// past a LAN segment and around both ends, the bubble's tip on each component, the text form, links in the
// log, the deletion event and the view's own calls.

#include "core/runtime/event_dispatcher.h"
#include "core/settings/global_set.h"
#include "graphics/command/x_cmd_multiple.h"
#include "graphics/edit/map_edit_ctrl.h"
#include "graphics/link/illust_link_bezier.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/module/graphics_module.h"
#include "mapviewer/center/gui_map_viewer_center_impl.h"
#include "mapviewer/center/gui_map_viewer_init.h"
#include "mapviewer/panzoom/pan_zoom_bar.h"
#include "mapviewer/tests/tracer_test_support.h"
#include "mapviewer/tracer/bezier_tracer.h"
#include "mapviewer/tracer/bezier_tracer_html_dlg.h"
#include "mapviewer/view/topology_base_view.h"
#include "networkmodel/path/path_node_log.h"
#include "networkmodel/path/path_node_log_entry.h"
#include "networkmodel/path/path_node_log_entry_factory.h"
#include "networkmodel/path/routing_path.h"
#include "platform/ui/html/html_document.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <QApplication>

using namespace tracer_test;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Sets up one view on a page with a five-device path, already rebuilt and selected in the tracer,
// so that a test can begin with Show. The tests then drive the tracer directly, through the
// panel's browser, through the view or through the event dispatcher, and read the result from the
// current index, the panel's caption and its visibility.
class TracerReplayTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InitGraphics();
        InitGuiMapViewer();
        // Needed before the devices, which take their symbols from it.
        catalog = std::make_unique<Catalog>();
        // Larger than the 400 by 300 window created below, so the view has room to scroll.
        map.SetNetMapSize({1000, 500});
        // Five devices along a path; the third is a LAN segment, the last lies beyond the window.
        const CRect places[5] = {{20, 100, 60, 140},
                                 {120, 100, 160, 140},
                                 {220, 100, 260, 140},
                                 {320, 100, 360, 140},
                                 {800, 400, 840, 440}};
        // Index 2 gets both the LAN type and the LAN symbol; this is the stop that stepping has to
        // pass over.
        for (int i = 0; i < 5; ++i)
            dev[i] = AddDevice(map, i == 2 ? 1007 : 1000, "D" + std::to_string(i), places[i],
                               catalog->Symbol(i == 2 ? kLanSymbol : kRouterSymbol));
        // Port names carry the index of their device: the line from D1 to D2 runs from out1 to
        // in2.
        for (int i = 0; i < 4; ++i)
            AddLine(map, dev[i], dev[i + 1], "out" + std::to_string(i), "in" + std::to_string(i + 1));
        link =
            AddPathLink(map, {dev[0], dev[1], dev[2], dev[3], dev[4]}, PATH_TYPE_SHORTEST, {{0, 1, 2, 3, 4}});
        link->SetSource("10.0.0.1");
        link->SetDestination("10.0.0.9");
        // Status 2 marks the path as incomplete, which decides where Show(nullptr) starts.
        link->SetPathStatus(2);
        link->SetObjectGuid(OVGuid2(77));
        view.SetNetMap(&map);
        ASSERT_TRUE(view.Create(nullptr, CRect(0, 0, 400, 300), 0, vexa::ui::WS_VISIBLE));
        view.OnInitialUpdate();
        // At zoom 1 page units equal pixels, so the rectangles above can be compared with the
        // window directly.
        view.OnSetZoom(1.0);
        // Attaches the rebuilt path to the link. It needs the view to have its page, so it comes
        // after SetNetMap.
        view.GenPathFromBezierForView(link);
        path = static_cast<RoutingPath*>(link->GetSimPathData());
        ASSERT_NE(path, nullptr);
        tracer = view.GetBezierTracer();
        ASSERT_NE(tracer, nullptr);
        panel = tracer->GetHtmlDlg();
        ASSERT_TRUE(panel && panel->IsWindow()) << "made at the initial update";
        // Show takes only a device name; the link it works on is the one selected here.
        tracer->SelectLinkBezier(link);
    }
    void TearDown() override {
        // The pan-and-zoom bar is reached through a singleton that outlives the fixture, so it
        // must let go of this map and view before they are destroyed.
        GuiMapViewerCenterImpl::Instance()->SetPanZoomBarMapView(nullptr, nullptr);
        view.DestroyWindow();
        UiTest::TearDown();
    }
    // Which device the panel shows, by its caption.
    std::string Shown() const { return panel->GetWindowText(); }
    static std::string LogOn(const char* device) { return std::string("Path Log on \"") + device + "\""; }
    std::string Content() const { return panel->GetBrowser()->GetElementText("content"); }
    // The component's rectangle on the screen now.
    CRect ScreenRect(CCompBase* comp) {
        CRect r = comp->GetNormalRect(map.GetActiveZoom());
        view.DocToClient(r);
        view.ClientToScreen(r);
        return r;
    }

    // Declared before the map and therefore destroyed after it: the devices point to symbols which
    // the catalog owns.
    std::unique_ptr<Catalog> catalog;
    CNetMap map;
    CTopologyBaseView view;
    CCompDevice* dev[5] = {};
    CPathLinkBezier* link = nullptr;
    // Points to the data attached to the link and is not owned here.
    RoutingPath* path = nullptr;
    CBezierTracer* tracer = nullptr;
    CBezierTracerHtmlDlg* panel = nullptr;
};

TEST_F(TracerReplayTest, ShowStartsWhereThePathStopped) {
    tracer->Show(nullptr);
    EXPECT_EQ(tracer->GetCurIndex(), 3) << "incomplete: the last device reached";
    EXPECT_EQ(Shown(), LogOn("D3"));
    EXPECT_TRUE(tracer->IsVisible());

    // A null or empty name on a complete path starts at 0. A known name wins whatever the status.
    // An unknown name gives 0 even on an incomplete path, where null would give 3, and "d3" counts
    // as unknown because names are matched by case.
    const struct {
        const char* name;
        int status;
        int index;
    } cases[] = {{nullptr, 1, 0},          {"", 1, 0},  {"D3", 1, 3}, {"D3", 2, 3},
                 {"no such device", 2, 0}, {"d3", 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        // Changed on the link only, without a rebuild: the tracer must follow the link's present
        // status, not the one the path was built with.
        link->SetPathStatus(c.status);
        tracer->Show(c.name);
        EXPECT_EQ(tracer->GetCurIndex(), c.index);
    }
}

TEST_F(TracerReplayTest, StepsPastTheLanAndWrapsBothWays) {
    // The answer and the index differ when the LAN is passed: from D1, Next answers 2 but the
    // tracer ends on 3, and from D3, Prev answers 2 and ends on 1.
    const struct {
        const char* from;
        bool next;
        unsigned result;
        int index;
    } cases[] = {
        {"D1", true, 2, 3}, // the segment at 2 is stepped over; the stored index is answered
        {"D3", false, 2, 1},
        {"D4", true, 0, 0},  // wraps to the first
        {"D0", false, 4, 4}, // wraps to the last
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        tracer->Show(c.from);
        EXPECT_EQ(c.next ? tracer->Next() : tracer->Prev(), c.result);
        EXPECT_EQ(tracer->GetCurIndex(), c.index);
        EXPECT_EQ(Shown(), LogOn(("D" + std::to_string(c.index)).c_str()));
    }

    // The same from the panel's keys.
    tracer->Show("D1");
    vexa::ui::testing::InputScript keys(*panel->GetBrowser());
    keys.Key(Qt::Key_Right).Run();
    EXPECT_EQ(tracer->GetCurIndex(), 3);
    // Two steps back from 3: the first passes the LAN to 1, the second reaches 0. One more wraps
    // to 4.
    keys.Key(Qt::Key_Left).Key(Qt::Key_Left).Run();
    EXPECT_EQ(tracer->GetCurIndex(), 0);
    keys.Key(Qt::Key_Left).Run();
    EXPECT_EQ(tracer->GetCurIndex(), 4);
    EXPECT_EQ(Shown(), LogOn("D4"));

    // Without a link the steps hide the panel.
    tracer->Reset();
    EXPECT_EQ(tracer->Next(), 0u);
    EXPECT_FALSE(tracer->IsVisible());
}

TEST_F(TracerReplayTest, TipOnTheComponentWhichIsScrolledIntoView) {
    tracer->Show("D1");
    EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 0)) << "fully visible: the view stays";
    CRect d1 = ScreenRect(dev[1]);
    CRect bubble = panel->GetWindowRect();
    // The tail offset is measured from the bubble's left edge, so the sum is the screen column of
    // the tip. It must meet the middle of the device, 20 pixels in from its left edge.
    EXPECT_EQ(bubble.left + panel->GetTailOffset(), (d1.left + d1.right) / 2);
    // The bubble sits on top of the device and does not cover it.
    EXPECT_EQ(bubble.bottom, d1.top);

    // D4 starts at (800, 400), outside the 400 by 300 window, so the page has to scroll before the
    // bubble can be placed.
    tracer->Show("D4");
    EXPECT_NE(view.GetScrollPosition(), CPoint(0, 0)) << "centred first";
    CRect d4 = dev[4]->GetNormalRect(1.0);
    view.DocToClient(d4);
    EXPECT_TRUE(view.GetClientRect().PtInRect(d4.TopLeft()));
    EXPECT_TRUE(view.GetClientRect().PtInRect(d4.BottomRight()));
    // Taken after Show, because the scrolling has moved the device on the screen.
    const CRect s4 = ScreenRect(dev[4]);
    bubble = panel->GetWindowRect();
    EXPECT_EQ(bubble.left + panel->GetTailOffset(), (s4.left + s4.right) / 2);
    EXPECT_EQ(bubble.bottom, s4.top);
}

TEST_F(TracerReplayTest, LayerTwoAndSitePathsShowText) {
    // Built from the path's own getters, so the test does not depend on how they format the
    // addresses.
    const std::string end = "\n" + path->getSrcIp() + " => " + path->getDestIp();
    // Layer type 2 replaces the log by a short text, and the caption then names no device. The
    // port out1 is the one by which D1 leaves towards D2.
    link->SetNetworkLayerType(2);
    tracer->Show("D1");
    EXPECT_EQ(Shown(), "Path Log");
    EXPECT_EQ(Content(), "Type:Shortest Path\nRouter:D1 out1" + end);

    link->SetNetworkLayerType(1);
    // The site flag alone is enough for the text form, even with layer type 1.
    link->SetSiteModePathFlag(1);
    tracer->Show("D3");
    EXPECT_EQ(Content(), "Type:Shortest Path\nRouter:D3 out3" + end);

    // With the flag cleared the same link goes back to the log, so the form is chosen anew at each
    // Show.
    link->SetSiteModePathFlag(0);
    tracer->Show("D3");
    EXPECT_EQ(Shown(), LogOn("D3")) << "a layer-3 path with its path: the log";
}

TEST_F(TracerReplayTest, MuteLanShowsItsAddressAndThePathKeepsItsSource) {
    // The address stands in parentheses inside the name; the panel is expected to show it as the
    // source in place of 10.0.0.1.
    CCompDevice* mute = AddDevice(map, 1026, "mute (10.5.5.5)", {120, 200, 160, 240});
    CPathLinkBezier* l2 = AddPathLink(map, {dev[0], mute, dev[1]}, PATH_TYPE_L2);
    l2->SetSource("10.0.0.1");
    l2->SetDestination("10.0.0.9");
    l2->SetNetworkLayerType(2);
    view.GenPathFromBezierForView(l2);
    const auto* l2Path = static_cast<RoutingPath*>(l2->GetSimPathData());
    ASSERT_NE(l2Path, nullptr);
    // Copied before Show, to prove that the replaced source is only displayed and not written back
    // to the path.
    const std::string stored = l2Path->getSrcIp();
    tracer->Reset();
    tracer->SelectLinkBezier(l2);
    tracer->Show("mute (10.5.5.5)");
    const std::string text = Content();
    // The leading line break ties the address to the start of the line, so the same address within
    // the device name cannot match.
    EXPECT_NE(text.find("\n10.5.5.5 => "), std::string::npos) << text;
    EXPECT_EQ(l2Path->getSrcIp(), stored);
    // Guards the comparison above, which would also hold if the path had never received its
    // source.
    EXPECT_NE(stored.find("10.0.0.1"), std::string::npos);
}

TEST_F(TracerReplayTest, NextHopLinkShowsThatDevice) {
    // The log is kept under the device's name, so it belongs to the stop D0 that is shown below.
    PathNodeLog log("D0");
    log.addLog(PathNodeLogEntryFactory::CreateMenualLog("Default Gateway: 10.0.0.2 ",
                                                        "D3" + PathNodeLogEntry::GetHyperLinkTextWithTip(
                                                                   "next_hop", "D3", "D3", "Go to Next Hop")),
               false);
    // Added before Show, so that the page shown for D0 contains the link.
    path->addPathNodeLog(log);
    tracer->Show("D0");
    vexa::ui::html::HtmlElement* anchor = nullptr;
    panel->GetBrowser()->GetDocument()->Root().Walk([&](vexa::ui::html::HtmlElement& e) {
        // Keeps the first match only, since the walk goes on after it.
        if (!anchor && e.Tag() == "a" && e.HasClass("next_hop"))
            anchor = &e;
        return true;
    });
    ASSERT_NE(anchor, nullptr) << "the link kept its class through the page's filter";
    panel->GetBrowser()->ClickElement(*anchor);
    // The click jumps straight from 0 to the named device, where a step would have reached only 1.
    EXPECT_EQ(tracer->GetCurIndex(), 3);
    EXPECT_EQ(Shown(), LogOn("D3"));
}

TEST_F(TracerReplayTest, DeletionOfTheShownObjectForgetsIt) {
    tracer->Show("D1");
    // Neither a record for another object, 78 against the link's 77, nor an event without a record
    // may disturb the tracer.
    PathObjectEventRecord other;
    other.objectGuid = OVGuid2(78);
    EventDispatcher::Instance()->DoAfter(CBezierTracer::kPublisherType, CBezierTracer::kObjectDeletedEvent,
                                         nullptr, &other);
    EventDispatcher::Instance()->DoAfter(CBezierTracer::kPublisherType, CBezierTracer::kObjectDeletedEvent,
                                         nullptr, nullptr);
    EXPECT_EQ(tracer->GetLinkBezier(), link);
    EXPECT_TRUE(tracer->IsVisible());

    // The matching id makes the tracer drop the link, go back to index 0 and hide.
    PathObjectEventRecord same;
    same.objectGuid = OVGuid2(77);
    EventDispatcher::Instance()->DoAfter(CBezierTracer::kPublisherType, CBezierTracer::kObjectDeletedEvent,
                                         nullptr, &same);
    EXPECT_EQ(tracer->GetLinkBezier(), nullptr);
    EXPECT_EQ(tracer->GetCurIndex(), 0);
    EXPECT_FALSE(tracer->IsVisible());
}

TEST_F(TracerReplayTest, ViewShowsAfterPaintAndHidesOnZoomPanAndDeactivation) {
    CGlobalSet::Instance()->m_bActiveBezierTracer = true;
    // Only marks the tracer as pending. The panel must not appear until the view has painted, so
    // the repaint below is what shows it.
    view.SelectTracerPath(link);
    EXPECT_TRUE(view.IsShowTracerPending());
    EXPECT_FALSE(tracer->IsVisible());
    vexa::ui::testing::RepaintNow(view);
    EXPECT_FALSE(view.IsShowTracerPending());
    EXPECT_TRUE(tracer->IsVisible());
    // The same start as Show(nullptr) on this incomplete path.
    EXPECT_EQ(tracer->GetCurIndex(), 3);

    view.OnSetZoom(1.5);
    EXPECT_FALSE(tracer->IsVisible());
    // Dragging the pan-and-zoom bar's frame scrolls the page from under the bubble, which would point at
    // the old place.
    view.OnSetZoom(1.0);
    CPanZoomBar* bar = GuiMapViewerCenterImpl::Instance()->GetPanZoomBar();
    ASSERT_NE(bar, nullptr);
    if (!bar->IsWindow())
        ASSERT_TRUE(GuiMapViewerCenterImpl::Instance()->CreatePanZoomBar(4000, nullptr));
    // To the right of the 400 pixel wide view, so the two windows do not overlap.
    bar->MoveWindow(CRect(500, 0, 704, 204));
    bar->ShowWindow(vexa::ui::SW_SHOW);
    GuiMapViewerCenterImpl::Instance()->SetPanZoomBarMapView(&map, &view);
    tracer->Show("D1");
    ASSERT_TRUE(tracer->IsVisible());
    // The thumb's corner plus half of the visible part inside it gives a point on the frame, where
    // a press begins a drag.
    const CPoint frame =
        bar->GetThumbRect().TopLeft() +
        vexa::ui::CSize(bar->GetVisibleRect().CenterPoint().x, bar->GetVisibleRect().CenterPoint().y);
    vexa::ui::testing::InputScript drag(*bar);
    drag.Press(frame).Move(frame + vexa::ui::CSize(10, 0)).Release(frame + vexa::ui::CSize(10, 0)).Run();
    // Without a real scroll the check that follows would say nothing about panning.
    ASSERT_NE(view.GetScrollPosition(), CPoint(0, 0)) << "the drag scrolled the page";
    EXPECT_FALSE(tracer->IsVisible());
    EXPECT_EQ(tracer->GetLinkBezier(), link) << "hidden, still on the path";
    bar->DestroyWindow();
    tracer->Show("D1");
    // Deactivation goes further than zooming or panning: it also drops the link.
    view.OnActivateView(false, nullptr, &view);
    EXPECT_FALSE(tracer->IsVisible());
    EXPECT_EQ(tracer->GetLinkBezier(), nullptr);
}

TEST_F(TracerReplayTest, KeysThatScrollThePageHideTheBubble) {
    // The page has the keyboard focus; each key goes where the platform sends it.
    view.GetWidget()->window()->activateWindow();
    QCoreApplication::processEvents();
    view.SetFocus();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    struct Case {
        Qt::Key key;
        CPoint to; // where the page is scrolled from (300, 100)
    };
    const CPoint end(view.GetScrollLimit(vexa::ui::SB_HORZ), view.GetScrollLimit(vexa::ui::SB_VERT));
    // Home and End move the page to its corners. The other four must leave it at (300, 100), and
    // then the bubble has to stay.
    const Case cases[] = {
        {Qt::Key_Home, CPoint(0, 0)},         {Qt::Key_End, end},
        {Qt::Key_PageDown, CPoint(300, 100)}, {Qt::Key_PageUp, CPoint(300, 100)},
        {Qt::Key_Left, CPoint(300, 100)},     {Qt::Key_Right, CPoint(300, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Comes before the scrolling below, because Show may itself scroll to bring D1 into view
        // and would spoil the fixed starting point.
        tracer->Show("D1");
        ASSERT_TRUE(tracer->IsVisible());
        // Mid-page, so that a scrolling key has somewhere to go.
        view.ScrollToPosition(CPoint(300, 100));
        vexa::ui::testing::InputScript(focus).Key(c.key).Run();
        EXPECT_EQ(view.GetScrollPosition(), c.to);
        EXPECT_EQ(tracer->IsVisible(), c.to == CPoint(300, 100)) << "hidden only when the page moved";
        EXPECT_EQ(tracer->GetLinkBezier(), link) << "still on the path";
    }
}

TEST_F(TracerReplayTest, TabShowsThePathItSelectsAsAClickWould) {
    // A second path whose stored path is not rebuilt yet.
    CPathLinkBezier* other = AddPathLink(map, {dev[0], dev[1], dev[3]}, PATH_TYPE_SHORTEST, {{0, 1, 2}});
    // Complete, so its display starts at D0 and not at the last device reached.
    other->SetPathStatus(1);
    ASSERT_EQ(other->GetSimPathData(), nullptr);
    CGlobalSet::Instance()->m_bActiveBezierTracer = true;

    // From the first path Tab wraps to the last one, which is shown with its log.
    view.SetSelLinkBezier(link);
    vexa::ui::testing::InputScript(view).Key(Qt::Key_Tab).Run();
    ASSERT_EQ(view.GetSelLinkBezier(), other);
    // The selection made by Tab is shown only with the next paint.
    vexa::ui::testing::RepaintNow(view);
    EXPECT_NE(other->GetSimPathData(), nullptr) << "rebuilt from the link";
    EXPECT_EQ(Shown(), LogOn("D0"));
}

TEST_F(TracerReplayTest, TabPassesOverCurvesThatAreNotPaths) {
    // An illustration curve shares the base class with path links, so the view must tell them
    // apart when it looks for the next path.
    auto* curve = static_cast<CLinkBezier*>(CNetMap::CreateComponent(CIllustLinkBezier::kType));
    ASSERT_NE(curve, nullptr);
    map.AddCreatedComponent(curve, true, true);
    CPathLinkBezier* other = AddPathLink(map, {dev[0], dev[1], dev[3]}, PATH_TYPE_SHORTEST, {{0, 1, 2}});
    // The page holds: link, curve, other.
    view.SetSelLinkBezier(other);
    // Tab goes backwards through the page: from the last link it has to pass the curve and stop at
    // the first.
    vexa::ui::testing::InputScript(view).Key(Qt::Key_Tab).Run();
    EXPECT_EQ(view.GetSelLinkBezier(), link);
    EXPECT_EQ(tracer->GetLinkBezier(), link);
}

TEST_F(TracerReplayTest, ADeletedPathIsNotSteppedAlong) {
    CMapEditCtrl& edit = *view.GetMapEditCtrl();
    edit.SetObjectSelect(link, 0);
    // Collects the deletion as one step and is then handed to the undo list, so that the view's
    // undo and redo commands act on it.
    auto* group = new CXCmdMultiple();
    ASSERT_EQ(edit.DelSelect(group, nullptr), 1);
    edit.AddMultiCmdToUndoList(group);
    // Brings the link back and leaves a redo that can delete it again while it is on show.
    view.OnCmdMsg(CTopologyBaseView::ID_FILE_UNDO);
    ASSERT_FALSE(link->IsDeleted());

    // Shown and selected, then deleted again by the view's redo.
    view.SetSelLinkBezier(link);
    tracer->Show("D1");
    ASSERT_TRUE(tracer->IsVisible());
    view.OnCmdMsg(CTopologyBaseView::ID_FILE_REDO);
    // The object can still be asked after the redo: deletion marks the link and does not free it,
    // so a pointer that is not null does not prove the path is still there.
    ASSERT_TRUE(link->IsDeleted());
    EXPECT_EQ(view.GetSelLinkBezier(), nullptr);

    // The panel is still open at this point, so the key reaches a tracer whose link is gone. It
    // must hide instead of moving on to index 3.
    vexa::ui::testing::InputScript keys(*panel->GetBrowser());
    keys.Key(Qt::Key_Right).Run();
    EXPECT_FALSE(tracer->IsVisible()) << "at " << Shown();
    EXPECT_EQ(tracer->Next(), 0u);
    EXPECT_EQ(tracer->GetCurIndex(), 0);
    // Asking for a device by name must not bring the deleted path back either.
    tracer->Show("D3");
    EXPECT_FALSE(tracer->IsVisible());
}

} // namespace
