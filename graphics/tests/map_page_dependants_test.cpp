// What the page makes follow a changed component (CompChanged), the links it lists for a component
// (GetLinkLineOfDevice) and the overlap lookup of its helper.
#include "graphics/comp/comp_bus.h"
#include "graphics/comp/comp_cloud.h"
#include "graphics/comp/comp_device.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/illust_link_bezier.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_helper.h"
#include "graphics/module/graphics_module.h"
#include "l2_test_support.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

class PageDependants : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
    }
    // The rectangle is set before the component joins the page, and the typed pointer comes back
    // so that a test can go on using the class's own methods.
    template <class T> T* Add(T* comp, CRect rect) {
        comp->SetNormalRect(rect);
        page.AddCreatedComponent(comp, true, true);
        return comp;
    }
    // A link line from a free end at (5, 5) to an end glued to the whole of comp but lying at (0, 0).
    CLinkLine* LinkTo(CCompBase* comp) {
        auto* line = new CLinkLine(0);
        // End 1 is placed at (0, 0), away from the middle of each component used here, so an end
        // that was moved can be told from one left alone.
        const CPoint ends[2] = {{5, 5}, {0, 0}};
        line->SetTwoPoint(ends);
        line->SetLinkComp(1, comp->GetObjectID(), -1);
        page.AddCreatedComponent(line, true, true);
        return line;
    }
    // Reads the ends at zoom 1.0, so they compare directly with page coordinates.
    static CPoint End(CLinkLine* line, int end) {
        CPoint ends[2];
        line->GetGluePoints(ends, 1.0);
        return ends[end];
    }

    CNetMap page;
};

} // namespace

// Each case glues a link to a different kind of component and reports that component as changed. A
// following end lands on the centre, (120, 120) for the device and (230, 120) for the cloud; the
// others stay at (0, 0), and the free end never moves.
TEST_F(PageDependants, CompChangedMovesLinkEndsOnlyForDevicesLinkObjectsAndTexts) {
    auto* device = Add(new CCompDevice(1000), CRect(100, 100, 140, 140));
    auto* cloud = Add(new CCompCloud(), CRect(200, 100, 260, 140));
    auto* other = Add(new CCompDevice(1000), CRect(300, 300, 340, 340));
    auto* label = Add(new CCompLabel(), CRect(400, 100, 460, 114));
    auto* bus = new CCompBus();
    bus->SetInitData(1);
    bus->SetTwoPoint(CPoint(500, 100), CPoint(500, 300));
    page.AddCreatedComponent(bus, true, true);
    CLinkLine* onLine = nullptr;
    struct Case {
        CCompBase* main;
        CLinkLine* link;
        bool follows;
    };
    std::vector<Case> cases{{device, LinkTo(device), true},
                            {cloud, LinkTo(cloud), true},
                            {label, LinkTo(label), false},
                            {bus, LinkTo(bus), false}};
    // This link serves as the changed component of the last case, with a second link glued to it.
    onLine = LinkTo(other);
    cases.push_back({onLine, LinkTo(onLine), false});
    // Run once all links are on the page, so that the relations it builds take them in.
    page.BuildCompRelationship(nullptr);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.main->GetType());
        page.CompChanged(c.main, nullptr, false);
        EXPECT_EQ(End(c.link, 1), c.follows ? c.main->GetNormalRect(1.0).CenterPoint() : CPoint(0, 0));
        EXPECT_EQ(End(c.link, 0), CPoint(5, 5));
    }
    page.CompChanged(nullptr, nullptr, false); // nothing to follow
}

TEST_F(PageDependants, AChangedSwitchTakesTheLinksOfItsLivePortsAlong) {
    CCompSwitch* sw = l2test::AddSwitch(page, CRect(100, 100, 300, 200));
    CCompSwitchPort* live = l2test::AddPort(page, sw, "Gi0/1", 0, 0, CRect(110, 93, 120, 100));
    CCompSwitchPort* gone = l2test::AddPort(page, sw, "Gi0/2", 0, 1, CRect(131, 93, 141, 100));
    // Deleted before the relations are built, while a link is still glued to it below.
    gone->SetDeleted(1);
    CLinkLine* ofLive = LinkTo(live);
    CLinkLine* ofGone = LinkTo(gone);
    CLinkLine* ofSwitch = LinkTo(sw);
    page.BuildCompRelationship(nullptr);

    sw->OnOffset(50, 20, 1.0);
    page.CompChanged(sw, nullptr, false);
    EXPECT_EQ(live->GetOriginalRect(), CRect(160, 113, 170, 120));
    // The moved port is (160, 113, 170, 120), whose centre is (165, 116.5); the half is cut off,
    // giving 116.
    EXPECT_EQ(End(ofLive, 1), CPoint(165, 116));
    EXPECT_EQ(End(ofGone, 1), CPoint(0, 0)) << "a deleted port's links stay";
    EXPECT_EQ(End(ofSwitch, 1), sw->GetNormalRect(1.0).CenterPoint());
}

TEST_F(PageDependants, LinksOfADeviceOncePerGluedEndDeletedOnesToo) {
    auto* a = Add(new CCompDevice(1000), CRect(0, 0, 40, 40));
    auto* b = Add(new CCompDevice(1000), CRect(100, 0, 140, 40));
    CLinkLine* ab = LinkTo(b);
    // LinkTo glued end 1 to b; gluing end 0 to a makes this the link between the two devices.
    ab->SetLinkComp(0, a->GetObjectID(), -1);
    CLinkLine* loop = LinkTo(a);
    // Both ends are now on a, so the link is listed twice, once for each end.
    loop->SetLinkComp(0, a->GetObjectID(), -1);
    CLinkLine* gone = LinkTo(a);
    gone->SetDeleted(1);
    auto* curve = new CIllustLinkBezier(); // any link kind counts
    curve->SetLinkComp(0, a->GetObjectID(), -1);
    page.AddCreatedComponent(curve, true, true);
    auto* bus = new CCompBus(); // a bus is no link
    bus->SetInitData(1);
    bus->SetLinkComp(0, a->GetObjectID(), -1);
    page.AddCreatedComponent(bus, true, true);
    LinkTo(b);

    // The links come in the order they were added to the page. Callers must expect repeats and
    // deleted links and filter them if they need to; the bus is left out although its end is glued
    // to a.
    EXPECT_EQ(page.GetLinkLineOfDevice(a), (std::vector<CCompLink*>{ab, loop, loop, gone, curve}));
    // These are ab and the link added last.
    EXPECT_EQ(page.GetLinkLineOfDevice(b).size(), 2u);
    EXPECT_TRUE(page.GetLinkLineOfDevice(nullptr).empty());
}

// Index starts at -7, a value no lookup returns, to prove that it is left untouched when nothing
// overlaps. Callers may therefore read it only after a true result.
TEST(NetMapHelperOverlap, FirstRectangleWithACommonAreaWins) {
    const std::vector<CRect> rects{{0, 0, 10, 10}, {20, 0, 30, 10}, {25, 5, 40, 20}};
    struct Case {
        CRect rect;
        bool found;
        int index;
    };
    // Rectangles 1 and 2 share the area from (25, 5) to (30, 10), so (28, 8, 29, 9) lies in both
    // and must give 1. A rectangle of zero width has no area to share.
    const Case cases[] = {
        {{5, 5, 8, 8}, true, 0},     {{10, 0, 20, 10}, false, -7},  // touching edges share no area
        {{28, 8, 29, 9}, true, 1},                                  // inside two: the first
        {{35, 15, 50, 50}, true, 2}, {{12, 12, 12, 20}, false, -7}, // empty
        {{-5, -5, 1, 1}, true, 0},
    };
    for (const Case& c : cases) {
        int index = -7;
        EXPECT_EQ(NetMapHelper::RectOverlapsRects(c.rect, rects, index), c.found) << c.rect.left;
        EXPECT_EQ(index, c.index) << c.rect.left;
    }
    int index = -7;
    EXPECT_FALSE(NetMapHelper::RectOverlapsRects(CRect(0, 0, 10, 10), {}, index));
    EXPECT_EQ(index, -7);
}
