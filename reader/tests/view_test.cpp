// The page view's geometry, panning that grows the page, and the document window's note timer.

#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "guitoolkit/controls/bmp_zoom_bar.h"
#include "mapviewer/notes/dlg_map_note_new.h"
#include "mapviewer/notes/dlg_map_note_tab.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/wnd/messages.h"
#include "reader/docframe/child_frame.h"
#include "reader/frame/main_frame.h"
#include "reader/pages/excel_tab_view.h"
#include "reader/tests/reader_test_support.h"
#include "reader/view/topology_view.h"
#include "reader/view/view_geometry.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTextEdit>
#include <QWidget>

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;
using vexa::ui::CPoint;

namespace reader_test {
namespace {

TEST(ViewGeometry, RotatePoint) {
    const double pi = std::acos(-1.0);
    struct Case {
        double angle;
        CPoint centre, point, expected;
    };
    const Case cases[] = {
        {0.0, {0, 0}, {10, 5}, {10, 5}},
        {0.009, {0, 0}, {10, 5}, {10, 5}},
        {-0.009, {0, 0}, {10, 5}, {10, 5}},
        {pi / 2, {50, 50}, {50, 50}, {50, 50}},
        // Counter-clockwise as the screen shows it: right of the centre goes up (smaller y).
        {pi / 2, {0, 0}, {10, 0}, {0, -10}},
        {-pi / 2, {0, 0}, {10, 0}, {0, 10}},
        {pi, {100, 100}, {110, 100}, {90, 100}},
        {pi / 4, {0, 0}, {10, 0}, {7, -7}},
        // 10 cos 60 = 5 and 10 sin 60 = 8.66: halves and beyond round away from zero, on both sides.
        {pi / 3, {0, 0}, {-10, 0}, {-5, 9}},
        {pi / 3, {0, 0}, {10, 0}, {5, -9}},
        {0.01, {0, 0}, {1000, 0}, {1000, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.angle << " (" << c.point.x << "," << c.point.y << ")");
        const CPoint got = vexa::reader::RotatePoint(c.angle, c.centre, c.point);
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
    }
}

TEST(ViewGeometry, HyperlinkTextProbeTurnsTheClickBackIntoTheNote) {
    const double pi = std::acos(-1.0);
    // The picture forms: the page point turned back about the note's centre.
    struct PictureCase {
        CPoint click, scroll;
        double radian;
        CPoint point;
    };
    const CPoint centre(200, 100);
    const PictureCase pictures[] = {
        {{30, 40}, {100, 50}, 0, {130, 90}},
        // Turned a quarter counter-clockwise, the point above the centre came from its right.
        {{200, 90}, {0, 0}, pi / 2, {210, 100}},
        {{150, 40}, {50, 50}, pi / 2, {210, 100}},
    };
    for (const PictureCase& c : pictures) {
        const vexa::reader::LinkTextProbe probe =
            vexa::reader::HyperlinkTextProbe(c.click, c.scroll, 1.0, {}, {}, c.radian, centre, false);
        EXPECT_EQ(probe.point, c.point) << c.click.x << "," << c.click.y;
        EXPECT_EQ(probe.bottom, 0);
    }

    // The box form: the click in its text (80 x 20 page units) centred in the note's height.
    struct BoxCase {
        const char* name;
        CPoint click, scroll;
        double zoom;
        vexa::ui::CRect normal; // at the zoom
        double radian;
        CPoint point;
        int bottom;
    };
    const BoxCase boxes[] = {
        {"20 above the text", {110, 125}, {0, 0}, 1.0, {100, 100, 300, 160}, 0, {10, 5}, 20},
        {"scrolled", {10, 25}, {100, 100}, 1.0, {100, 100, 300, 160}, 0, {10, 5}, 20},
        // A margin of 41 leaves 20 above the text: integer halves.
        {"odd margin", {110, 125}, {0, 0}, 1.0, {100, 100, 300, 161}, 0, {10, 5}, 20},
        // Half round about the text's middle (40, 10).
        {"turned", {110, 125}, {0, 0}, 1.0, {100, 100, 300, 160}, pi, {70, 15}, 20},
        // The text is 40 x 10 in a 30 high note; y alone goes back to page units.
        {"zoomed out", {60, 70}, {0, 0}, 0.5, {50, 50, 150, 80}, 0, {10, 20}, 10},
        {"zoomed in", {110, 125}, {0, 0}, 2.0, {100, 100, 300, 160}, 0, {10, 5}, 20},
    };
    for (const BoxCase& c : boxes) {
        SCOPED_TRACE(c.name);
        const vexa::reader::LinkTextProbe probe = vexa::reader::HyperlinkTextProbe(
            c.click, c.scroll, c.zoom, c.normal, {0, 0, 80, 20}, c.radian, centre, true);
        EXPECT_EQ(probe.point, c.point);
        EXPECT_EQ(probe.bottom, c.bottom);
    }
}

TEST(ViewGeometry, PanMarginFollowsTheZoomBelowOne) {
    const std::pair<double, int> cases[] = {{1.0, 10}, {2.5, 10}, {0.5, 5}, {0.99, 9}, {0.25, 2}, {0.05, 0}};
    for (const auto& [zoom, margin] : cases)
        EXPECT_EQ(vexa::reader::PanMargin(zoom), margin) << zoom;
}

class PageViewTest : public ReaderTest {
protected:
    CTopologyView* StartOnPackage() {
        EXPECT_EQ(Start({WriteThreePagePackage(work)}), 1);
        return Frame() ? Frame()->GetActivePageView() : nullptr;
    }
};

TEST_F(PageViewTest, PanningPastTheRightEdgeGrowsThePageByTheMargin) {
    CTopologyView* view = StartOnPackage();
    ASSERT_NE(view, nullptr);
    CNetMap* map = view->GetNetMap();
    for (double zoom : {1.0, 0.5}) {
        SCOPED_TRACE(zoom);
        static_cast<CTopologyBaseView*>(view)->OnSetZoom(zoom);
        view->MoveWindow(vexa::ui::CRect(0, 0, 300, 200));
        vexa::ui::testing::PumpEvents();
        const vexa::ui::CSize total = map->GetZoomSize();
        view->ScrollToPosition(CPoint(total.cx, 10));
        ASSERT_NE(view->GetScrollPosition().x, 0);
        const vexa::ui::CSize before = map->GetNetMapSize();
        // Press on empty space starts panning; a drag of more than 5 pixels to the left at the right end.
        vexa::ui::testing::InputScript input(*view);
        input.Press(CPoint(150, 100)).Run();
        ASSERT_TRUE(view->IsPanning());
        input.Move(CPoint(140, 100)).Release(CPoint(140, 100)).Run();
        EXPECT_FALSE(view->IsPanning());
        // The page covers the margin past its edge, and keeps its own 10-pixel border beyond what it covers.
        EXPECT_EQ(map->GetNetMapSize().cx, before.cx + vexa::reader::PanMargin(zoom) + 10);
        EXPECT_EQ(map->GetNetMapSize().cy, before.cy);
    }
}

TEST_F(PageViewTest, ZoomBarTrackTopStaysWithinTheMaximumZoom) {
    CTopologyView* view = StartOnPackage();
    ASSERT_NE(view, nullptr);
    CNetMap* map = view->GetNetMap();
    // The bar's track spans client rows 42 to 140 at x 12 to 29; its top row is the largest zoom.
    vexa::ui::testing::InputScript input(*view);
    input.Move(CPoint(20, 42)).Click(CPoint(20, 42)).Run();
    EXPECT_GT(map->GetActiveZoom(), 4.0);
    EXPECT_LE(map->GetActiveZoom(), CTopologyView::kZoomMax);
    EXPECT_DOUBLE_EQ(view->GetZoomBar().GetZoom(), map->GetActiveZoom());
}

TEST_F(PageViewTest, ThePagesStoredZoomShowsOnTheZoomBar) {
    InitGraphics();
    const std::string path = work + "/zoomed/Half.vexa";
    fs::create_directories(fs::path(path).parent_path());
    {
        CNetMap page;
        page.SetFullName(path);
        page.SetName(CNetMap::ExtractNameFromFullPath(path));
        page.SetPageGuid(OVGuid2(7));
        page.SetNetMapSize({1200, 800});
        page.SetActiveZoom(0.5);
        ASSERT_TRUE(page.Save());
    }
    ASSERT_EQ(Start({path}), 1);
    CTopologyView* view = Frame()->GetActivePageView();
    ASSERT_NE(view, nullptr);
    CNetMap* map = view->GetNetMap();
    ASSERT_DOUBLE_EQ(map->GetActiveZoom(), 0.5);
    EXPECT_EQ(view->GetTotalSize(), vexa::ui::CSize(600, 400));
    EXPECT_DOUBLE_EQ(view->GetZoomBar().GetZoom(), 0.5);
    // The bar's plus steps from what the page shows.
    vexa::ui::testing::InputScript input(*view);
    input.Move(CPoint(20, 30)).Click(CPoint(20, 30)).Run();
    EXPECT_DOUBLE_EQ(map->GetActiveZoom(), 0.75);
}

TEST_F(PageViewTest, NoteTimerOpensTheNotesOfAPageThatAsksForThem) {
    struct Case {
        const char* name;
        const char* showTimer; // null: the default 800 ms
        bool notesWhenOpen;
        int64_t due;
    };
    const std::string ini = vexa::test::RootDir() + "/conf/Graphics.ini";
    const std::string saved = vexa::test::ReadFile(ini);
    for (const Case& c :
         {Case{"asks, default time", nullptr, true, 800}, Case{"does not ask", nullptr, false, 800},
          Case{"time 0: the next tick", "0", true, 10}}) {
        SCOPED_TRACE(c.name);
        vexa::test::WriteFile(ini, c.showTimer ? std::string("[MapNote]\nShowTimer=") + c.showTimer + "\n"
                                               : saved);
        const std::string root = work + "/" + c.name;
        WritePage(root + "/Only.vexa", 5, 1, c.notesWhenOpen);
        ASSERT_EQ(Start({root + "/Only.vexa"}), 1);
        auto* child = dynamic_cast<CChildFrame*>(Frame()->MDIGetActive());
        ASSERT_NE(child, nullptr);
        ASSERT_NE(child->GetNoteTimer(), 0u);
        EXPECT_FALSE(child->IsPaneGroupOpen());
        // Until its pane shows it, the note window is hidden (never loose over the page) and has made no
        // note editor.
        CDlgMapNoteTab* notes = Tabs()->GetNoteWindow();
        ASSERT_NE(notes, nullptr);
        QWidget* noteWidget = notes->GetWidget();
        EXPECT_FALSE(noteWidget->isVisible());
        EXPECT_TRUE(noteWidget->findChildren<QTextEdit*>().isEmpty());
        clock->Advance(c.due - 1);
        EXPECT_NE(child->GetNoteTimer(), 0u);
        clock->Advance(1);
        EXPECT_EQ(child->GetNoteTimer(), 0u);
        EXPECT_EQ(child->IsPaneGroupOpen(), c.notesWhenOpen);
        EXPECT_EQ(child->IsNotePaneShown(), c.notesWhenOpen);
        EXPECT_EQ(noteWidget->isVisible(), c.notesWhenOpen);
        if (c.notesWhenOpen) {
            EXPECT_EQ(noteWidget->findChildren<QTextEdit*>().size(), 1) << "the page's one note, once shown";
            EXPECT_EQ(noteWidget->window(), child->GetWidget()->window());
            ASSERT_EQ(notes->GetNoteCount(), 1);
            EXPECT_EQ(notes->GetNotePage(0)->GetNetMap(), Tabs()->GetActiveMap());
        }
        CloseMainFrame();
        app.reset();
    }
    vexa::test::WriteFile(ini, saved);
}

TEST_F(PageViewTest, MapNoteAndMapDataCommandsToggleThePaneGroup) {
    ASSERT_NE(StartOnPackage(), nullptr);
    auto* child = dynamic_cast<CChildFrame*>(Frame()->MDIGetActive());
    ASSERT_NE(child, nullptr);
    struct Step {
        uint32_t command;
        bool open, note, data;
    };
    const Step steps[] = {
        {CChildFrame::ID_MAP_NOTE, true, true, false},   {CChildFrame::ID_MAP_NOTE, false, false, false},
        {CChildFrame::ID_MAP_NOTE, true, true, false},   {CChildFrame::ID_MAP_DATA, true, false, true},
        {CChildFrame::ID_MAP_DATA, false, false, false},
    };
    for (const Step& s : steps) {
        child->SendMessage(vexa::ui::WM_COMMAND, s.command);
        EXPECT_EQ(child->IsPaneGroupOpen(), s.open);
        EXPECT_EQ(child->IsNotePaneShown(), s.note);
        EXPECT_EQ(child->IsDataPaneShown(), s.data);
    }
}

TEST_F(PageViewTest, PaneGroupSplitterShowsItsStateAndTogglesOnlyFromItsHandle) {
    ASSERT_NE(StartOnPackage(), nullptr);
    auto* child = dynamic_cast<CChildFrame*>(Frame()->MDIGetActive());
    ASSERT_NE(child, nullptr);
    QWidget* bar = child->GetPaneGroupSplitter();
    ASSERT_NE(bar, nullptr);
    bar->resize(bar->width(), 200);
    const auto handleShot = [bar] { return bar->grab().toImage().copy(0, 75, bar->width(), 50); };
    const auto press = [bar](int y) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(bar->width() / 2, y),
                          bar->mapToGlobal(QPointF(0, y)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &event);
    };
    child->SendMessage(CChildFrame::WM_CLOSE_PANE_GROUP);
    ASSERT_FALSE(child->IsPaneGroupOpen());
    const QImage collapsed = handleShot();
    // Outside the band across the middle a press leaves the group as it is.
    press(10);
    press(190);
    EXPECT_FALSE(child->IsPaneGroupOpen());
    press(100);
    EXPECT_TRUE(child->IsPaneGroupOpen());
    EXPECT_NE(handleShot(), collapsed) << "the open handle is drawn differently";
    press(100);
    EXPECT_FALSE(child->IsPaneGroupOpen());
    EXPECT_EQ(handleShot(), collapsed);
}

TEST_F(PageViewTest, ZoomBarDrawsFromItsBitmaps) {
    ASSERT_NE(StartOnPackage(), nullptr);
    // A bar set up as the view sets up its own, from the images start-up registered.
    CBmpZoomBar bar;
    bar.LoadBitmap(CTopologyView::kZoomBarBitmap, CTopologyView::kZoomThumbBitmap);
    vexa::ui::CRect rect;
    ASSERT_TRUE(bar.GetRect(rect));
    EXPECT_EQ(rect, vexa::ui::CRect(0, 0, 21, 140));
    bar.SetBarPos(vexa::ui::CPoint(10, 20));
    bar.SetRect(BZB_TRACK, vexa::ui::CRect(2, 22, 20, 121));
    QImage image(60, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        vexa::ui::CDC dc(&image);
        ASSERT_TRUE(bar.Draw(&dc, 0, 0));
    }
    // At (10, 20) the key colour stays out, the plus button shows.
    EXPECT_EQ(image.pixel(10, 20), qRgb(255, 255, 255));
    EXPECT_NE(image.pixel(20, 31), qRgb(255, 255, 255));
    EXPECT_NE(image.pixel(20, 31), qRgb(255, 0, 255));
}

} // namespace
} // namespace reader_test
