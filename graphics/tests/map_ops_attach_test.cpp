// Gluing link ends after a drag, free ends finding a component, linkable points, switches carrying the
// links of their live ports, and the line helpers.

#include "graphics/geometry/map_geometry.h"
#include "graphics/l2/comp_switch.h"
#include "graphics/l2/comp_switch_port.h"
#include "l2_test_support.h"
#include "map_ops_support.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Components are made with new and given to the page, which must therefore hold them before any of
// its gluing calls run.
class MapAttach : public vexa::ui::testing::AppTest {
protected:
    CNetMap page;

    // A two-point link with free ends at p and q.
    CLinkLine* LooseLink(CPoint p, CPoint q) {
        auto* link = new CLinkLine(0);
        const CPoint ends[2] = {p, q};
        link->SetTwoPoint(ends);
        page.AddCreatedComponent(link, true, true);
        return link;
    }
};

} // namespace

// The end is moved off the glue point on both axes at once. (25, 5) lies about 7.07 from (20, 0)
// in a straight line and still glues, so the five units are not a straight-line distance.
TEST_F(MapAttach, AnEndGluesWithinFiveUnitsOfAGluePointAndNotAtSix) {
    CCompDevice* device = mapops::AddDevice(page, "R", CRect(0, 0, 40, 40));
    device->AddGluePoint(CPoint(20, 0), 1.0);
    for (const int off : {5, 6}) {
        CLinkLine* link = LooseLink(CPoint(20 + off, off), CPoint(300, 300));
        // The last argument names the glue point: 0 leaves the end open to point gluing, while -1
        // ties it to the component as a whole.
        link->SetLinkComp(0, 0, 0);
        page.CompVertexMoved(link);
        const bool glued = off == 5;
        EXPECT_EQ(link->GetLinkCompID(0), glued ? device->GetObjectID() : 0u) << off;
        EXPECT_EQ(link->GetPoint(0), glued ? CPoint(20, 0) : CPoint(20 + off, off)) << off;
        // Taken out before the next round, so that no live link from this one is left at the glue
        // point.
        link->SetDeleted(1);
    }
    // (22, 2) is well within reach of (20, 0), so only the -1 can be what keeps this end from
    // gluing.
    CLinkLine* whole = LooseLink(CPoint(22, 2), CPoint(300, 300));
    whole->SetLinkComp(0, 0, -1);
    page.CompVertexMoved(whole);
    EXPECT_EQ(whole->GetLinkCompID(0), 0u) << "an end glued to the whole device keeps its place";
}

TEST_F(MapAttach, FreeEndsGlueToAComponentAndOldFreeIdsCountAsFree) {
    CCompDevice* device = mapops::AddDevice(page, "R", CRect(0, 0, 40, 40));
    device->AddGluePoint(CPoint(40, 20), 1.0);
    CLinkLine* fresh = LooseLink(CPoint(42, 22), CPoint(300, 300));
    CLinkLine* old = LooseLink(CPoint(300, 300), CPoint(38, 18));
    // End 1 holds 0xFFFFFFFF instead of 0 as its mark of being free; both must be accepted, or
    // links from old pages would never glue.
    old->SetLinkComp(1, 0xFFFFFFFFu, -1);
    CLinkLine* far = LooseLink(CPoint(100, 100), CPoint(300, 300));
    // The ends at (42, 22) and (38, 18) are each two units off the glue point on both axes and
    // snap to it. The end at (100, 100) is out of reach and stays free.
    page.ComputeLinkOfMainComp(device, 1.0);
    EXPECT_EQ(fresh->GetLinkCompID(0), device->GetObjectID());
    EXPECT_EQ(fresh->GetLinkVertex(0), 0);
    EXPECT_EQ(fresh->GetPoint(0), CPoint(40, 20));
    EXPECT_EQ(old->GetLinkCompID(1), device->GetObjectID());
    EXPECT_EQ(far->GetLinkCompID(0), 0u);

    page.LinkableOfMainComp(device, 1.0);
    EXPECT_TRUE(page.GetLinkablePoints().empty()) << "no free end is near the glue point now";
    LooseLink(CPoint(41, 21), CPoint(500, 500));
    page.LinkableOfMainComp(device, 1.0);
    // The list holds the glue point (40, 20), not the loose end at (41, 21) that made it linkable.
    EXPECT_EQ(page.GetLinkablePoints(), std::vector<CPoint>{CPoint(40, 20)});
    page.CompChanged(device, nullptr, false);
    EXPECT_TRUE(page.GetLinkablePoints().empty());
}

TEST_F(MapAttach, AMovedSwitchCarriesTheLinksOfItsLivePortsOnly) {
    CCompSwitch* sw = l2test::AddSwitch(page, CRect(0, 0, 200, 100));
    CCompSwitchPort* live = l2test::AddPort(page, sw, "p1", 0, 0, CRect(10, 0, 30, 10));
    CCompSwitchPort* gone = l2test::AddPort(page, sw, "p2", 0, 1, CRect(50, 0, 70, 10));
    live->SetDevNmgrID("sw:p1");
    gone->SetDevNmgrID("sw:p2");
    CCompDevice* host = mapops::AddDevice(page, "H", CRect(0, 300, 40, 340));
    CLinkLine* toLive = page.AddLinkDeviceOrSite(live, "sw:p1", "", host, "H", "", nullptr, 0);
    CLinkLine* toGone = page.AddLinkDeviceOrSite(gone, "sw:p2", "", host, "H", "", nullptr, 0);
    ASSERT_TRUE(toLive && toGone);
    const CPoint liveStart = toLive->GetPoint(0), goneStart = toGone->GetPoint(0);
    // Deleted only after its link was made, so the link is still glued to the port and the page
    // has to skip it by the port's state.
    gone->SetDeleted(1);
    sw->OnOffset(100, 50, 1.0); // takes its live ports along
    // Moving the switch does not by itself settle the link ends; they are checked after
    // CompChanged, where the live one has shifted by the same (100, 50).
    page.CompChanged(sw, nullptr, false);
    EXPECT_EQ(toLive->GetPoint(0), liveStart + vexa::ui::CSize(100, 50));
    EXPECT_EQ(toGone->GetPoint(0), goneStart);
}

TEST(MapGeometry, TheFootOfAPerpendicularTruncatesTowardsZero) {
    // The line is vertical, where a slope would divide by zero; the foot takes the line's x of 0
    // and the point's y of 3.
    EXPECT_EQ(GetPtVerticalToLine(CPoint(0, 0), CPoint(0, 10), CPoint(5, 3)), CPoint(0, 3));
    EXPECT_EQ(GetPtVerticalToLine(CPoint(0, 10), CPoint(10, 0), CPoint(0, 0)), CPoint(6, 4));
}
