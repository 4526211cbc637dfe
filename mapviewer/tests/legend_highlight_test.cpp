// The highlight legend window: its size around the categories and the layer-2 key, its first placement,
// its pull-back onto the monitor, dragging off the categories, the user's close, and what it paints.

#include "guitoolkit/controls/monitors.h"
#include "mapviewer/legend/dlg_highlight_graph.h"
#include "mapviewer/tests/page_output_test_support.h"
#include "mapwidget/category/device_color_categories.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/messages.h"

#include <QImage>

using page_output_test::PageOutputTest;
using vexa::ui::CPoint;
using vexa::ui::CRect;
namespace ui = vexa::ui;

namespace {

// Drives the legend window of a page view through layout, hit testing, following the view, closing
// and painting. The map type is set first in each test, because the layer-2 key and the color
// categories decide between them whether UpdateLayout shows the window. Categories come from the
// map, which works out their positions before the legend is laid out. The window starts hidden, so
// the tests call UpdateLayout before they look at a shown legend.
class HighlightLegend : public PageOutputTest {
protected:
    CDlgHighlightGraph& Legend() { return *view.GetHighlightGraphWnd(); }
    // The expected height counts the client area while the expected width counts the whole window,
    // so the height check has to add this difference.
    int NonClientHeight() { return Legend().GetWindowRect().Height() - Legend().GetClientRect().Height(); }
    // The map is handed the new category and the test never deletes it, so the returned pointer is
    // good only while the map keeps it. The check is an EXPECT because ASSERT needs a function
    // returning void.
    CDeviceBackColorCategory* AddCategory() {
        auto* category = new CRtHopBackColorCategory("hops", ui::RGB(255, 0, 0), 1);
        EXPECT_TRUE(map.AddColorCategory(category));
        // GetColorPos is read later to find a point on the category, so the positions must be
        // worked out here, before the layout.
        map.CalculateColorCategorysPosition();
        return category;
    }
};

TEST_F(HighlightLegend, IsMadeHiddenAndALayer3PageWithoutCategoriesKeepsItHidden) {
    map.SetNetMapType(1);
    EXPECT_FALSE(view.IsLengendVisible());
    // Wanting the legend and showing it are separate states: before the first layout it is wanted
    // but hidden, and the layout of a page with nothing to list clears the wish too.
    EXPECT_TRUE(view.IsShowLegend());
    Legend().UpdateLayout(true);
    EXPECT_FALSE(Legend().IsWindowVisible());
    EXPECT_FALSE(view.IsShowLegend());
}

TEST_F(HighlightLegend, ALayer2PageWithoutCategoriesShowsTheKeyIn160By70) {
    map.SetNetMapType(2);
    const int frame = NonClientHeight();
    Legend().UpdateLayout(true);
    EXPECT_TRUE(Legend().IsWindowVisible());
    EXPECT_TRUE(view.IsShowLegend());
    const CRect w = Legend().GetWindowRect();
    EXPECT_EQ(w.Width(), 160);
    EXPECT_EQ(w.Height(), 70 + frame);
}

TEST_F(HighlightLegend, TheFirstLayoutMovesBy40And20AndLaterOnesKeepTheCorner) {
    map.SetNetMapType(2);
    // The corner has to be read before the first layout, since that layout shifts it. Created at
    // (200, 100), the window goes to (240, 120) and the second layout leaves it there.
    const CPoint created = Legend().GetWindowRect().TopLeft();
    Legend().UpdateLayout(true);
    EXPECT_EQ(Legend().GetWindowRect().TopLeft(), CPoint(created.x + 40, created.y + 20));
    EXPECT_FALSE(Legend().IsFirstPlace());
    Legend().UpdateLayout(true);
    EXPECT_EQ(Legend().GetWindowRect().TopLeft(), CPoint(created.x + 40, created.y + 20));
    const CRect viewRect = view.GetWindowRect();
    // The offsets are measured from the view's window corner, not from the screen, and already
    // include the first shift.
    EXPECT_EQ(Legend().GetOffsetX(), created.x + 40 - viewRect.left);
    EXPECT_EQ(Legend().GetOffsetY(), created.y + 20 - viewRect.top);
}

TEST_F(HighlightLegend, ALegendDraggedPastItsMonitorIsPulledBackToItsEdge) {
    map.SetNetMapType(2);
    // This layout uses up the first-placement shift, so the second one below shows the pull-back
    // alone.
    Legend().UpdateLayout(true);
    CRect monitor;
    CMonitors::GetNearestMonitor(&Legend()).GetMonitorRect(&monitor);
    ASSERT_FALSE(monitor.IsRectEmpty());
    const CRect w = Legend().GetWindowRect();
    // The window is put wholly beyond the right and bottom edges with its size kept. On a monitor
    // ending at x = 1920 its left edge lands at 1970, and the layout must bring its right edge
    // back to 1920.
    Legend().MoveWindow(CRect(monitor.right + 50, monitor.bottom + 30, monitor.right + 50 + w.Width(),
                              monitor.bottom + 30 + w.Height()));
    Legend().UpdateLayout(true);
    const CRect back = Legend().GetWindowRect();
    EXPECT_EQ(back.right, monitor.right);
    EXPECT_EQ(back.bottom, monitor.bottom);
    EXPECT_EQ(back.Width(), w.Width());
}

TEST_F(HighlightLegend, PressingOnACategoryDoesNotDragButAnywhereElseDoes) {
    map.SetNetMapType(1);
    CDeviceBackColorCategory* category = AddCategory();
    Legend().UpdateLayout(true);
    ASSERT_TRUE(Legend().IsWindowVisible());
    // Category positions are client coordinates and the hit test takes screen coordinates, hence
    // the conversion.
    CPoint onCategory = category->GetColorPos().CenterPoint();
    Legend().ClientToScreen(onCategory);
    EXPECT_EQ(Legend().OnNcHitTest(onCategory), uint32_t(ui::HTCLIENT));
    CPoint elsewhere(2, 2);
    Legend().ClientToScreen(elsewhere);
    // Answering as if the point were on the caption lets the window system drag the window from
    // its client area.
    EXPECT_EQ(Legend().OnNcHitTest(elsewhere), uint32_t(ui::HTCAPTION));
}

TEST_F(HighlightLegend, AfterTheUserClosesItFollowingTheViewDoesNotBringItBack) {
    map.SetNetMapType(2);
    Legend().UpdateLayout(true);
    // Following the view: hidden with it, back with it.
    Legend().ShowWithView(false);
    EXPECT_FALSE(Legend().IsWindowVisible());
    Legend().ShowWithView(true);
    EXPECT_TRUE(Legend().IsWindowVisible());
    // Closed by the user (command 1320), it stays closed through page switches.
    Legend().OnCmdMsg(CDlgHighlightGraph::ID_CLOSE);
    EXPECT_FALSE(Legend().IsWindowVisible());
    EXPECT_FALSE(Legend().CanShow());
    // Hiding and showing with the view is what a page switch looks like to the legend; CanShow
    // being false must outlast it.
    Legend().ShowWithView(false);
    Legend().ShowWithView(true);
    EXPECT_FALSE(Legend().IsWindowVisible());
    // Until the view shows it explicitly.
    view.ShowLegend(true);
    EXPECT_TRUE(Legend().IsWindowVisible());
}

TEST_F(HighlightLegend, PaintsTheGradientStripAndOnLayer2TheKeyAtTheRight) {
    map.SetNetMapType(2);
    Legend().UpdateLayout(true);
    const CRect client = Legend().GetClientRect();
    // The image has the size of the client area, so pixel and client coordinates agree, and the
    // white fill marks whatever DrawContent leaves unpainted.
    QImage image(client.Width(), client.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the DC before any pixel is read.
        ui::CDC dc(&image);
        Legend().DrawContent(&dc);
    }
    // Gradient colors may be rounded differently, so each channel may be off by 3: for 229, the
    // values 226 to 232 pass.
    const auto near = [](QColor c, int r, int g, int b) {
        return std::abs(c.red() - r) <= 3 && std::abs(c.green() - g) <= 3 && std::abs(c.blue() - b) <= 3;
    };
    EXPECT_TRUE(near(image.pixelColor(2, 0), 229, 241, 255)) << image.pixelColor(2, 0).name().toStdString();
    EXPECT_TRUE(near(image.pixelColor(2, client.Height() - 1), 191, 214, 245));
    EXPECT_EQ(image.pixelColor(6, client.Height() / 2), QColor(Qt::white)); // the strip is 5 wide
    const int x = client.right - 150;
    // Sample lines: access black at y + 7, trunk red at y + 27, port channel blue at y + 47 (y = 5).
    EXPECT_EQ(image.pixelColor(x + 20, 5 + 7), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(x + 20, 5 + 27), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(x + 20, 5 + 47), QColor(Qt::blue));
    // The dotted frame's left edge has ink and gaps.
    int ink = 0;
    // These are 58 rows, from 6 to 63. A solid line would count 58 and a blank one 0, so a count
    // from 11 to 57 shows both dots and gaps.
    for (int y = 6; y < 64; ++y)
        ink += image.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_GT(ink, 10);
    EXPECT_LT(ink, 58);
}

} // namespace
