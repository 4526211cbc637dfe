// Painting a page pass by pass: which components each pass draws, in which order, at which zoom and mode,
// the group-site pass, the grid, monitoring and the line angle the passes share.

#include "graphics/comp/comp_base.h"
#include "graphics/geometry/map_geometry.h"
#include "graphics/link/link_line.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/wnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

using Log = std::vector<std::string>;

// A component that writes "<name>/<mode>@<zoom x 100>" when drawn and "<name>:glue" for its glue points;
// its real rectangle is exactly its rectangle at the zoom.
class Logged : public CCompBase {
public:
    // The log is borrowed, not owned: it has to be alive whenever the component is drawn.
    Logged(int16_t type, int16_t base, CRect rect, Log* log, std::string name)
        : CCompBase(type), m_log(log), m_name(std::move(name)) {
        SetBaseType(base);
        SetNormalRect(rect);
    }
    // With no margin added for line width or text, the size and view limits in the tests can be
    // worked out from the rectangle and the zoom alone.
    CRect GetRealRect(double zoom) override { return GetNormalRect(zoom); }
    void OnDraw(CDC*, double zoom, short mode) override {
        // The zoom is rounded to whole hundredths, so 0.21 is logged as 21 and 0.006, which is 0.6
        // hundredths, as 1.
        m_log->push_back(m_name + "/" + std::to_string(mode) + "@" + std::to_string(std::lround(zoom * 100)));
    }
    void DrawGluePoints(CDC*, double) override { m_log->push_back(m_name + ":glue"); }

private:
    Log* m_log;
    std::string m_name;
};

// A real link line, for the cases where the page has to treat the component as a link with two
// ends. It logs its bare name, so its entries in the expected logs carry neither mode nor zoom.
class LoggedLink : public CLinkLine {
public:
    LoggedLink(CRect rect, Log* log, std::string name) : m_log(log), m_name(std::move(name)) {
        SetNormalRect(rect);
    }
    CRect GetRealRect(double zoom) override { return GetNormalRect(zoom); }
    void OnDraw(CDC*, double, short) override { m_log->push_back(m_name); }

private:
    Log* m_log;
    std::string m_name;
};

// Components made through Add write to the fixture's log as the map paints them, and Paint returns
// what one painting wrote. The tests compare whole logs, so a missing, extra or misplaced drawing
// fails alike.
class MapDrawPass : public ::testing::Test {
protected:
    void SetUp() override { InitGraphics(); }

    // The map takes the component into its list; the returned pointer is for changing flags
    // afterwards.
    Logged* Add(int16_t type, int16_t base, CRect rect, const std::string& name) {
        auto* comp = new Logged(type, base, rect, &log, name);
        map.AddCreatedComponent(comp, true, true);
        return comp;
    }
    Logged* Shape(CRect rect, const std::string& name) { return Add(3, 3, rect, name); }
    Logged* Device(CRect rect, const std::string& name) { return Add(1000, 6, rect, name); }
    Log Paint(double zoom = 1.0, short mode = 1, bool selectedOnly = false) {
        // Starting from an empty log keeps the result to this one painting, so a test can call
        // Paint several times.
        log.clear();
        auto dc = CDC::CreateRecording();
        map.OnDraw(dc.get(), zoom, mode, selectedOnly, false, false);
        return log;
    }

    // Declared before the map, so it is destroyed after the map and the components that point to
    // it.
    Log log;
    CNetMap map;
};

} // namespace

TEST_F(MapDrawPass, SizeZoomAndGlueFilters) {
    struct Case {
        const char* what;
        CRect rect;
        double activeZoom, zoom;
        int showGlue;
        Log expected;
    };
    // One side longer than 5 at the zoom in use is enough to be drawn. In the active zoom cases a
    // 4 x 4 box becomes 8 x 8 at 2.0 and passes, while unscaled it would be skipped. At 0.006 the
    // 1000 x 1000 box measures 6 x 6, just over the limit, which shows that the zoom was kept and
    // not replaced by 2.0.
    const Case cases[] = {
        {"5 x 5 is skipped", {0, 0, 5, 5}, 1.0, 1.0, 0, {}},
        {"6 x 1 is drawn", {0, 0, 6, 1}, 1.0, 1.0, 0, {"c/1@100"}},
        {"1 x 6 is drawn", {0, 0, 1, 6}, 1.0, 1.0, 0, {"c/1@100"}},
        {"zoom 0 takes the active zoom", {0, 0, 4, 4}, 2.0, 0.0, 0, {"c/1@200"}},
        {"zoom 0.005 takes the active zoom", {0, 0, 4, 4}, 2.0, 0.005, 0, {"c/1@200"}},
        {"zoom 0.006 is kept", {0, 0, 1000, 1000}, 2.0, 0.006, 0, {"c/1@1"}},
        {"no glue points at 0.2", {0, 0, 100, 100}, 1.0, 0.2, 1, {"c/1@20"}},
        {"glue points above 0.2", {0, 0, 100, 100}, 1.0, 0.21, 1, {"c/1@21", "c:glue"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh page and log per case, so that the active zoom and glue setting of one row can't
        // reach the next.
        CNetMap page;
        Log drawn;
        page.SetActiveZoom(c.activeZoom);
        page.ShowGluePoint(c.showGlue);
        page.AddCreatedComponent(new Logged(3, 3, c.rect, &drawn, "c"), true, true);
        auto dc = CDC::CreateRecording();
        page.OnDraw(dc.get(), c.zoom, 1, false, false, false);
        EXPECT_EQ(drawn, c.expected);
    }
}

TEST_F(MapDrawPass, PassOrderAndVisualRectangle) {
    // Added first but expected last: the device pass decides its place, not the order of adding.
    Device({0, 0, 20, 20}, "dev");
    Shape({0, 0, 20, 20}, "shape");
    Add(58, 10, {500, 500, 520, 520}, "bus-outside");
    Add(59, 9, {500, 500, 520, 520}, "link-outside");
    // Shares just the corner point (30, 30) with the view set below.
    Add(3, 3, {30, 30, 40, 40}, "touching");
    map.SetVisualRect(CRect(0, 0, 30, 30));
    // Devices come after everything else; a bus is drawn outside the view, a link is not; a shared edge
    // counts as meeting the view.
    EXPECT_EQ(Paint(), (Log{"shape/1@100", "bus-outside/1@100", "touching/1@100", "dev/1@100"}));
}

TEST_F(MapDrawPass, EmptyVisualRectangleWithAWindowDrawsNothingOnScreen) {
    Shape({0, 0, 20, 20}, "shape");
    vexa::ui::CWnd wnd;
    map.SetParentWnd(&wnd);
    // On screen an empty visual rectangle means that nothing is in view once the map has a window.
    // The other tests set no window, and there an empty rectangle lets everything through.
    EXPECT_TRUE(Paint().empty());
    // Mode 4 is the print mode, which draws in spite of the empty rectangle and the window.
    EXPECT_EQ(Paint(1.0, 4), (Log{"shape/4@100"}));
    // The window is local to this test while the map lives on in the fixture, so the map has to
    // let go of it before it is destroyed.
    map.SetParentWnd(nullptr);
}

// Printing empties the visual rectangle for the whole page, or gives one sheet's share.
TEST_F(MapDrawPass, PrintModeDrawsTheWholePageOrOnlyWhatMeetsTheShareItIsGiven) {
    Shape({0, 0, 20, 20}, "inside");
    Shape({500, 500, 520, 520}, "outside");
    // No visual rectangle has been set yet, so both shapes are drawn although they lie far apart.
    EXPECT_EQ(Paint(1.0, 4), (Log{"inside/4@100", "outside/4@100"}));
    map.SetVisualRect(CRect(0, 0, 100, 100));
    EXPECT_EQ(Paint(1.0, 4), (Log{"inside/4@100"}));
    map.SetVisualRect(CRect(480, 480, 600, 600));
    EXPECT_EQ(Paint(1.0, 4), (Log{"outside/4@100"}));
}

TEST_F(MapDrawPass, SelectedOnlyAndBlinkList) {
    Logged* selected = Shape({500, 500, 520, 520}, "selected-outside");
    Shape({0, 0, 20, 20}, "unselected");
    Logged* blinking = Shape({0, 0, 20, 20}, "blink");
    selected->SetSelected(1);
    map.SetVisualRect(CRect(0, 0, 100, 100));
    map.AddBlink(blinking);
    // Being selected doesn't help a component outside the view in an ordinary painting. The
    // blinking one is drawn once, in mode 3, and not a second time in mode 1.
    EXPECT_EQ(Paint(), (Log{"unselected/1@100", "blink/3@100"}));
    // Now both selected and on the blink list: the painting of selected components draws it in the
    // mode passed in, 1, and not in 3.
    blinking->SetSelected(1);
    // Selected components are drawn even outside the view, the blink list is left out.
    EXPECT_EQ(Paint(1.0, 1, true), (Log{"selected-outside/1@100", "blink/1@100"}));
}

TEST_F(MapDrawPass, TableShowsBetweenHalfAndOneAndAHalf) {
    Logged* table = Add(75, 18, {0, 0, 50, 50}, "table");
    // The table is marked hidden and still shows within the zoom range, so for this type the zoom
    // decides and not the flag.
    table->SetVisible(0);
    for (const auto& [zoom, shown] : std::vector<std::pair<double, bool>>{
             {0.49, false}, {0.5, true}, {1.0, true}, {1.5, true}, {1.51, false}}) {
        SCOPED_TRACE(zoom);
        // Paint(0) falls back to the active zoom, so the painting and IsComponentVisiable judge
        // the table at the same zoom.
        map.SetActiveZoom(zoom);
        // Set before each round so that the check below can see the mark being cleared when the
        // zoom hides the table.
        table->SetDrawnState(true);
        EXPECT_EQ(!Paint(0).empty(), shown);
        EXPECT_EQ(map.IsComponentVisiable(table), shown);
        if (!shown) {
            EXPECT_FALSE(table->HasBeenDrawn());
        }
    }
}

TEST_F(MapDrawPass, VisibilityRules) {
    Logged* hidden = Shape({0, 0, 20, 20}, "hidden");
    hidden->SetVisible(0);
    Logged* always = Shape({0, 0, 20, 20}, "always");
    always->SetAlwaysVisible(1);
    Logged* deleted = Shape({0, 0, 20, 20}, "deleted");
    deleted->SetDeleted(1);
    // Deletion wins over the always visible flag.
    deleted->SetAlwaysVisible(1);
    Logged* onUnknownLayer = Shape({0, 0, 20, 20}, "unknown-layer");
    // No layer has the id 999; a component on an unknown layer counts as visible, as the layer
    // itself does below.
    onUnknownLayer->SetLayerID(999);
    // Link type 1 is the kind that monitoring hides.
    auto* bgpLink = new CLinkLine(1);
    map.AddCreatedComponent(bgpLink, true, true);

    EXPECT_FALSE(map.IsComponentVisiable(hidden));
    EXPECT_TRUE(map.IsComponentVisiable(always));
    EXPECT_FALSE(map.IsComponentVisiable(deleted));
    EXPECT_TRUE(map.IsComponentVisiable(onUnknownLayer));
    EXPECT_TRUE(map.IsComponentVisiable(bgpLink));
    map.SetMonitoring(true);
    EXPECT_FALSE(map.IsComponentVisiable(bgpLink));
    map.SetMonitoring(false);
    EXPECT_TRUE(map.IsLayerVisiable(0));
    EXPECT_TRUE(map.IsLayerVisiable(999));
}

TEST_F(MapDrawPass, NestedSitesDrawLargestFirstThenTheirDevices) {
    // Lies inside both sites but is drawn once, after the smaller of them. Sites are painted from
    // large to small so that a big one doesn't cover those nested in it.
    Device({60, 60, 80, 80}, "inner-dev");
    Add(74, 11, {50, 50, 100, 100}, "small-site");
    Add(74, 11, {0, 0, 300, 300}, "big-site");
    Device({400, 400, 420, 420}, "outside-dev");
    EXPECT_EQ(Paint(), (Log{"outside-dev/1@100", "big-site/1@100", "small-site/1@100", "inner-dev/1@100"}));
}

TEST_F(MapDrawPass, SitesOrderBySmallerInBothDirectionsOnly) {
    // Neither of the first two is smaller than the other in both directions: they keep their order.
    Add(74, 11, {0, 0, 100, 10}, "wide");
    // 10 x 100 against 100 x 10: each is smaller in one direction and larger in the other, so the
    // comparison leaves them tied. The 7 x 7 site is smaller than both in both directions and goes
    // last.
    Add(74, 11, {0, 0, 10, 100}, "tall");
    Add(74, 11, {0, 0, 7, 7}, "tiny");
    Device({1, 1, 4, 9}, "dev");
    EXPECT_EQ(Paint(), (Log{"tall/1@100", "wide/1@100", "tiny/1@100", "dev/1@100"}));
}

TEST_F(MapDrawPass, LinkAttachedToASiteStaysOutOfTheGroup) {
    Logged* site = Add(74, 11, {0, 0, 300, 300}, "site");
    Logged* a = Device({10, 10, 30, 30}, "a");
    Logged* b = Device({100, 100, 120, 120}, "b");
    auto* inGroup = new LoggedLink({20, 20, 110, 110}, &log, "grouped-link");
    auto* attached = new LoggedLink({20, 20, 110, 110}, &log, "site-link");
    // Both links have the same ends and the same rectangle, so the relation to the site added
    // below is the one thing that can separate them.
    for (LoggedLink* link : {inGroup, attached}) {
        link->SetLinkComp(0, a->GetObjectID(), 0);
        link->SetLinkComp(1, b->GetObjectID(), 0);
        map.AddCreatedComponent(link, true, true);
    }
    // This takes the link out of the site's group: it is drawn before the site, while the other
    // link follows the site and comes before the devices.
    map.GetCompRelation()->AddLinkCompRelation(attached, site, 0);
    EXPECT_EQ(Paint(), (Log{"site-link", "site/1@100", "grouped-link", "a/1@100", "b/1@100"}));
}

TEST_F(MapDrawPass, GridFromASpacingOfFive) {
    map.ShowGrid(true);
    map.SetNetMapSize({40, 20});
    map.SetBkColor(vexa::ui::RGB(10, 20, 30));
    // Paints the whole page and keeps the SetPixel lines, since OnDraw may record other calls such
    // as the background fill.
    const auto pixels = [&](double zoom) {
        auto dc = CDC::CreateRecording();
        map.OnDraw(dc.get(), zoom, 1, false, false, false);
        std::vector<std::string> out;
        for (const std::string& line : dc->Recorded())
            if (line.rfind("SetPixel", 0) == 0)
                out.push_back(line);
        return out;
    };
    EXPECT_TRUE(pixels(0.2).empty());
    // 40 x 20 at 0.25 is 10 x 5 with a step of 5: three columns and two rows.
    const std::vector<std::string> grid = pixels(0.25);
    ASSERT_EQ(grid.size(), 6u);
    EXPECT_NE(grid.front().find("0,0"), std::string::npos) << grid.front();
    auto dc = CDC::CreateRecording();
    map.DrawGrid(dc.get(), 0.25);
    // Compared without filtering, so DrawGrid has to record these pixels in the same order and
    // nothing else.
    EXPECT_EQ(dc->Recorded(), grid);
}

TEST_F(MapDrawPass, MonitoringKeepsTheDesignColour) {
    map.SetBkColor(0x123456);
    map.SetMonitoring(true);
    EXPECT_EQ(map.GetBkColor(), 0xF0FFF0u);
    EXPECT_EQ(map.GetDesignColor(), 0x123456u);
    // Switching on twice must not save the monitoring colour as the design colour, or switching
    // off would have nothing to restore.
    map.SetMonitoring(true);
    EXPECT_EQ(map.GetDesignColor(), 0x123456u);
    map.SetMonitoring(false);
    EXPECT_EQ(map.GetBkColor(), 0x123456u);
}

TEST(MapLineAngle, Values) {
    constexpr double kPi = 3.14159265358979;
    struct Case {
        CPoint a, b;
        double angle;
    };
    // The y axis points down, so a line to (0, -3) goes up and has the angle +pi/2. Angles run on
    // past pi instead of wrapping: (-1, 1) gives 5 pi/4, where atan2 would give -3 pi/4. Two equal
    // points give -pi/2, the same as a line straight down.
    const Case cases[] = {
        {{0, 0}, {0, 0}, -kPi / 2}, {{0, 0}, {-5, 0}, kPi},         {{0, 0}, {-1, -1}, 3 * kPi / 4},
        {{0, 0}, {0, -3}, kPi / 2}, {{0, 0}, {0, 3}, -kPi / 2},     {{0, 0}, {4, 0}, 0.0},
        {{0, 0}, {1, 1}, -kPi / 4}, {{0, 0}, {-1, 1}, 5 * kPi / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b.x << "," << c.b.y);
        EXPECT_NEAR(GetLineAngle(c.a, c.b), c.angle, 1e-5);
    }
}
