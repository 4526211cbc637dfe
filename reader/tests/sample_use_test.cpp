// The shipped sample in the running viewer, as a user meets it: the viewer started on the installation tree
// as shipped, every step a real mouse or key event. Devices draw their catalogue symbols and are found under
// the mouse, so tips, dragging, the stored path, the link into stored data and the pan-and-zoom pane all
// work on the page itself.

#include "core/settings/global_set.h"
#include "graphics/comp/comp_device.h"
#include "graphics/edit/map_edit_ctrl.h"
#include "graphics/link/path_link_bezier.h"
#include "graphics/map/component_list.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"
#include "graphics/text/rich_text_hyperlink.h"
#include "mapviewer/bubble/dlg_map_device_tip.h"
#include "mapviewer/center/gui_map_viewer_center_impl.h"
#include "mapviewer/center/map_inner_data_context.h"
#include "mapviewer/data/dlg_tab_map_data.h"
#include "mapviewer/panzoom/pan_zoom_bar.h"
#include "mapviewer/tracer/bezier_tracer.h"
#include "mapviewer/tracer/bezier_tracer_html_dlg.h"
#include "platform/ui/app/docking_pane.h"
#include "platform/ui/html/html_panel.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_harness.h"
#include "reader/frame/main_frame.h"
#include "reader/tests/reader_test_support.h"
#include "reader/view/topology_view.h"
#include "testing/test_env.h"

#include <QDockWidget>
#include <QImage>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace reader_test {
namespace {

class SampleUseTest : public ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        // A copy: what the tests change is offered for saving when the viewer closes.
        const std::string sample = work + "/sample.vexa";
        std::filesystem::create_directories(work);
        std::filesystem::copy_file(vexa::test::SourcePath("samples/sample.vexa"), sample);
        ASSERT_EQ(Start({sample}), 1);
        view = Frame()->GetActivePageView();
        ASSERT_NE(view, nullptr);
        map = view->GetNetMap();
        ASSERT_EQ(map->GetName(), "Core");
        static_cast<CTopologyBaseView*>(view)->OnSetZoom(1.0);
        view->ScrollToPosition(CPoint(0, 0));
        Repaint();
    }

    CCompDevice* Device(const char* name) { return map->GetMapCompFinder()->FindDevice(name); }
    // Where a component lies in the view's client area now.
    CRect InClient(CCompBase* comp) {
        CRect r = comp->GetNormalRect(map->GetActiveZoom());
        view->DocToClient(r);
        return r;
    }
    // Scrolls the page so that the component lies inside the client area.
    void Reveal(CCompBase* comp) {
        const CRect r = comp->GetNormalRect(map->GetActiveZoom());
        view->ScrollToPosition(CPoint(std::max(0, r.left - 40), std::max(0, r.top - 40)));
        Repaint();
    }
    void Repaint() { vexa::ui::testing::RepaintNow(*view); }
    // The colours drawn inside the rectangle of the view's picture.
    static std::set<QRgb> Colours(const QImage& picture, const CRect& r) {
        std::set<QRgb> found;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                found.insert(picture.pixel(x, y));
        return found;
    }
    // The first point of the client area, on a grid of 4 pixels from the bottom right, whose component under
    // the mouse passes the test.
    std::optional<CPoint> FindInClient(const std::function<bool(CCompBase*)>& wanted) {
        const CRect client = view->GetClientRect();
        const CPoint scroll = view->GetScrollPosition();
        for (int y = client.bottom - 30; y > client.top + 30; y -= 4)
            for (int x = client.right - 30; x > client.left + 30; x -= 4)
                if (wanted(map->OnPassComponent(CPoint(x + scroll.x, y + scroll.y))))
                    return CPoint(x, y);
        return std::nullopt;
    }
    static QImage Region(const QImage& picture, const CRect& r) {
        return picture.copy(r.left, r.top, r.Width(), r.Height());
    }

    CTopologyView* view = nullptr;
    CNetMap* map = nullptr;
};

TEST_F(SampleUseTest, DevicesDrawTheirOwnSymbolsNotTheFallbackBox) {
    CCompDevice* router = Device("Core-R1");
    CCompDevice* firewall = Device("Core-FW");
    CCompDevice* cloud = Device("Internet");
    ASSERT_TRUE(router && firewall && cloud);
    // A device of a symbol the catalogue does not know keeps the grey box: the reference to differ from.
    auto* unknown = static_cast<CCompDevice*>(CNetMap::CreateComponent(1000));
    unknown->SetDevNmgrID("Unknown");
    unknown->SetNormalRect(CRect(100, 400, 148, 448));
    map->AddCreatedComponent(unknown, true, true);
    Repaint();

    const QImage picture = vexa::ui::testing::RenderWindow(*view);
    const CRect r = InClient(router), f = InClient(firewall), u = InClient(unknown);
    ASSERT_TRUE(view->GetClientRect().PtInRect(CPoint(f.right, f.bottom))) << "both devices in view";
    // Each symbol is a picture of several colours; the router's and the firewall's differ from each other
    // and from the fallback box.
    EXPECT_GT(Colours(picture, r).size(), 2u);
    EXPECT_NE(Region(picture, r), Region(picture, f));
    EXPECT_NE(Region(picture, r), Region(picture, u));
    EXPECT_NE(Region(picture, f), Region(picture, u));
    // Found under the mouse at its centre, which the fallback box is not.
    const CPoint centre = router->GetNormalRect(1.0).CenterPoint();
    EXPECT_EQ(map->OnPassComponent(centre), router);
    EXPECT_EQ(map->OnPassComponent(unknown->GetNormalRect(1.0).CenterPoint()), nullptr);
}

TEST_F(SampleUseTest, RestingOnADeviceShowsItsTip) {
    CCompDevice* router = Device("Core-R1");
    ASSERT_NE(router, nullptr);
    const CPoint at = InClient(router).CenterPoint();
    vexa::ui::testing::InputScript input(*view);
    input.Move(CPoint(at.x - 60, at.y - 60)).Move(at).Move(CPoint(at.x + 1, at.y)).Run();
    const auto shown = [] {
        CDlgMapDeviceTip* tip = GuiMapViewerCenterImpl::Instance()->GetDeviceTip();
        return tip && tip->IsWindow() && tip->IsWindowVisible();
    };
    EXPECT_FALSE(shown()) << "not at once";
    // The mouse rests: the window's timers run on the test's clock.
    clock->Advance(CDlgMapDeviceTip::kShowDelayMs);
    vexa::ui::testing::PumpEvents();
    ASSERT_TRUE(shown());
    CDlgMapDeviceTip* tip = GuiMapViewerCenterImpl::Instance()->GetDeviceTip();
    EXPECT_EQ(tip->GetDevice(), "Core-R1");
    EXPECT_EQ(tip->GetBrowser()->GetElementText("app"), "Core-R1");
}

TEST_F(SampleUseTest, ADragThatStartsOnADeviceMovesTheDeviceNotThePage) {
    CCompDevice* router = Device("Core-R1");
    ASSERT_NE(router, nullptr);
    ASSERT_EQ(view->GetMapEditCtrl()->GetType(), 1) << "the viewer starts in edit mode";
    const CRect before = router->GetNormalRect(1.0);
    const CPoint scroll = view->GetScrollPosition();
    const CPoint from = InClient(router).CenterPoint();
    vexa::ui::testing::InputScript input(*view);
    input.Move(from).Press(from);
    for (int step = 1; step <= 5; ++step)
        input.Move(CPoint(from.x + 10 * step, from.y + 6 * step));
    input.Release(CPoint(from.x + 50, from.y + 30)).Run();
    const CRect after = router->GetNormalRect(1.0);
    EXPECT_EQ(after.left - before.left, 50);
    EXPECT_EQ(after.top - before.top, 30);
    EXPECT_EQ(view->GetScrollPosition(), scroll) << "the page did not pan";
    EXPECT_FALSE(view->IsPanning());
}

TEST_F(SampleUseTest, AClickOnTheStoredPathStartsTheTracerAndItsKeysStepTheHops) {
    CPathLinkBezier* path = nullptr;
    for (CCompBase* comp : map->GetComponentList())
        if (comp->GetType() == CPathLinkBezier::kType)
            path = static_cast<CPathLinkBezier*>(comp);
    ASSERT_NE(path, nullptr);
    // The overlay is drawn as a curve through its hops: find where it lies, as a user sees it.
    const std::optional<CPoint> hit = FindInClient([&](CCompBase* c) { return c == path; });
    ASSERT_TRUE(hit.has_value()) << "the overlay is drawn in the view";
    vexa::ui::testing::InputScript click(*view);
    click.Move(*hit).Click(*hit).Run();
    Repaint();

    CBezierTracer* tracer = view->GetBezierTracer();
    EXPECT_EQ(view->GetSelLinkBezier(), path);
    EXPECT_EQ(tracer->GetLinkBezier(), path);
    ASSERT_TRUE(tracer->IsVisible());
    CBezierTracerHtmlDlg* panel = tracer->GetHtmlDlg();
    ASSERT_NE(panel, nullptr);
    const int first = tracer->GetCurIndex();
    const std::string firstCaption = panel->GetWindowText();
    EXPECT_NE(firstCaption.find("Path Log on"), std::string::npos) << firstCaption;

    // The bubble's Right key steps to the next hop, whose device its caption names.
    vexa::ui::testing::InputScript keys(*panel->GetBrowser());
    keys.Key(Qt::Key_Right).Run();
    EXPECT_NE(tracer->GetCurIndex(), first);
    const std::string next = panel->GetWindowText();
    EXPECT_NE(next, firstCaption);
    EXPECT_NE(next.find("Path Log on"), std::string::npos) << next;
}

TEST_F(SampleUseTest, AClickOnTheLinkOpensTheDataBrowserOnThatDevicesData) {
    CCompRichTextHyperlink* link = nullptr;
    for (CCompBase* comp : map->GetComponentList())
        if (comp->GetType() == 73)
            link = static_cast<CCompRichTextHyperlink*>(comp);
    ASSERT_NE(link, nullptr);
    Reveal(link);
    const vexa::ui::RectF text = link->GetTextRect();
    ASSERT_GT(text.Width, 0) << "the link text was drawn";
    CRect onText(static_cast<int>(text.X), static_cast<int>(text.Y), static_cast<int>(text.X + text.Width),
                 static_cast<int>(text.Y + text.Height));
    view->DocToClient(onText);
    const CPoint at = onText.CenterPoint();
    const auto opened = BrowserOpenedBy([&] {
        vexa::ui::testing::InputScript input(*view);
        input.Move(at).Click(at).Run();
    });
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->dataKind, 12);
    EXPECT_EQ(opened->device, "Core-R1");
    EXPECT_EQ(opened->dataFolder, "2026-03-02 Baseline");
    EXPECT_EQ(opened->showCommand, "show version");
    EXPECT_EQ(opened->mapFullName, map->GetFullName());
}

TEST_F(SampleUseTest, ADoubleClickOnEmptySpaceShowsThePanAndZoomPane) {
    vexa::ui::CDockingPane* pane = Frame()->FindPane(CMainFrame::kPanZoomPaneId);
    ASSERT_NE(pane, nullptr);
    const std::optional<CPoint> found = FindInClient([](CCompBase* c) { return c == nullptr; });
    ASSERT_TRUE(found.has_value());
    const CPoint empty = *found;
    vexa::ui::testing::InputScript input(*view);
    input.Move(empty).DoubleClick(empty).Run();
    QDockWidget* dock = pane->MadeDock();
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->isVisible());
    EXPECT_TRUE(dock->isFloating());
    CPanZoomBar* bar = GuiMapViewerCenterImpl::Instance()->GetPanZoomBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetView(), view);
    EXPECT_EQ(bar->GetNetMap(), map);
}

} // namespace
} // namespace reader_test
