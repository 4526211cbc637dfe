// Page extent (growing, cropping, shifting content), the free-place searches and the paste check.

#include "core/settings/ov_environment.h"
#include "graphics/command/x_cmd_map_size.h"
#include "graphics/comp/comp_site.h"
#include "graphics/map/component_list.h"
#include "graphics/map/component_store.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map_helper.h"
#include "graphics/map/occupied_area.h"
#include "graphics/map/site_layout_helper.h"
#include "l2_test_support.h"
#include "map_ops_support.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

// Each test gets its own fixture object, so what one test adds to the page is gone for the next.
// The expected numbers rest on a new page measuring 1000 by 695.
class MapExtent : public vexa::ui::testing::AppTest {
protected:
    CNetMap page;
};

// The viewer's run model for the duration of a test.
class ViewerRunModel {
public:
    // The old run model is read in the initializer list, before the body overwrites it. The
    // version object belongs to the process-wide environment, so without the destructor the
    // changed model would leak into later tests.
    ViewerRunModel() : m_saved(Version().GetRunModel()) {
        Version().SetRunModel(static_cast<enumOVVersionType>(7));
    }
    // Runs on every way out of the test's scope, including the early return of a failed ASSERT.
    ~ViewerRunModel() { Version().SetRunModel(m_saved); }

private:
    // Returned by reference, so that setting the run model changes the shared version and not a
    // copy.
    static CVersion& Version() { return OVEnvironment::Instance()->GetCurrentVersion(); }
    enumOVVersionType m_saved;
};

} // namespace

TEST_F(MapExtent, GrowingThePageShiftsTheContentOnlyWithACommand) {
    CCompDevice* device = mapops::AddDevice(page, "R", CRect(100, 100, 140, 140));
    const CRect wanted(-5, 20, 1200, 50);
    // The left edge at -5 needs 5 units plus a margin of 10, hence the shift of 15. The width is
    // then 1200 + 15 + 10 = 1225. Vertically 20 to 50 already fits, so the height stays at 695.
    // Without a command the shift is reported but not applied, and the device keeps its left edge
    // at 100.
    EXPECT_EQ(page.ExtendMapToCoverRect(wanted, nullptr, nullptr), CSize(15, 0));
    EXPECT_EQ(page.GetNetMapSize(), CSize(1225, 695));
    EXPECT_EQ(device->GetNormalRect(1.0, false).left, 100);

    // Back to the starting width, because the page would otherwise already cover part of the
    // wanted rectangle and the second call would give other numbers.
    page.SetNetMapSize(CSize(1000, 695));
    CXCmdMapSize cmd(&page, nullptr);
    EXPECT_EQ(page.ExtendMapToCoverRect(wanted, &cmd, nullptr), CSize(15, 0));
    EXPECT_EQ(device->GetNormalRect(1.0, false).left, 115);
    EXPECT_EQ(cmd.GetOldSize(), CSize(1000, 695));
    EXPECT_EQ(cmd.GetNewSize(), CSize(1225, 695));
    EXPECT_EQ(cmd.GetState(), CXCommand::kExecuted);
    EXPECT_FALSE(cmd.IsEmpty());
    // Undo has to take back both effects, the new size and the shift of 15, and Do has to bring
    // both back.
    cmd.Undo();
    EXPECT_EQ(page.GetNetMapSize(), CSize(1000, 695));
    EXPECT_EQ(device->GetNormalRect(1.0, false).left, 100);
    cmd.Do();
    EXPECT_EQ(page.GetNetMapSize(), CSize(1225, 695));
    EXPECT_EQ(device->GetNormalRect(1.0, false).left, 115);

    // A rectangle within the page adds no margin, even where it touches the edge at 0, and the
    // command stays empty.
    CXCmdMapSize inside(&page, nullptr);
    EXPECT_EQ(page.ExtendMapToCoverRect(CRect(0, 0, 10, 10), &inside, nullptr), CSize(0, 0));
    EXPECT_TRUE(inside.IsEmpty());
}

TEST_F(MapExtent, CroppingLeavesTheDrawnAreaWithAMinimumSize) {
    ViewerRunModel viewer;
    CCompDevice* device = mapops::AddDevice(page, "R", CRect(100, 100, 140, 140));
    const CRect drawn = device->GetRealRect(1.0);
    // The page's real rectangle is the drawn one with 10 added on each side. The drawn rectangle
    // is asked from the device, since it need not equal the normal rectangle it was created with.
    EXPECT_EQ(page.GetRealRect(),
              CRect(drawn.left - 10, drawn.top - 10, drawn.right + 10, drawn.bottom + 10));
    CXCmdMapSize cmd(&page, nullptr);
    page.CropMapToRealSize(&cmd, 1, 0, 0);
    EXPECT_EQ(page.GetNetMapSize(), CSize(300, 200));
    // The drawn area's upper left corner lands on (30, 30). The device's normal rectangle keeps
    // its distance from the drawn one, so that difference is added.
    EXPECT_EQ(device->GetNormalRect(1.0, false).TopLeft(),
              CPoint(30, 30) + CSize(100 - drawn.left, 100 - drawn.top));
    EXPECT_EQ(cmd.GetOldSize(), CSize(1000, 695));
    EXPECT_EQ(cmd.GetNewSize(), CSize(300, 200));

    CNetMap empty;
    // With nothing drawn, the margin of 10 is put around an empty rectangle at the origin.
    EXPECT_EQ(empty.GetRealRect(), CRect(-10, -10, 10, 10));
}

// The devices are added one by one, and each addition rules out the place that was the answer
// before it.
TEST_F(MapExtent, ASwitchPlaceIsTakenOnlyThroughItsTwoCorners) {
    mapops::AddDevice(page, "small", CRect(90, 90, 110, 110));
    CPoint p(100, 100);
    EXPECT_EQ(NetMapHelper::GetAppropriatePosSwitch(p, &page), CPoint(100, 100))
        << "wholly inside the square";
    // This device lies up and to the left of the start point, where a corner of the switch's
    // square falls. The search then moves 50 down, and once that place is blocked too, 50 up from
    // the start.
    mapops::AddDevice(page, "corner", CRect(30, 30, 50, 50));
    EXPECT_EQ(NetMapHelper::GetAppropriatePosSwitch(p, &page), CPoint(100, 150));
    mapops::AddDevice(page, "below", CRect(30, 80, 50, 100));
    EXPECT_EQ(NetMapHelper::GetAppropriatePosSwitch(p, &page), CPoint(100, 50)) << "below, then above";
    EXPECT_EQ(NetMapHelper::GetAppropriatePos(p, &page, 0, 60), p) << "no step: the start point";
}

// The function remembers its row between calls, so the answers depend on the order of the calls:
// 30 below the centre, 30 above, level with it, then from the start again.
TEST_F(MapExtent, BesideASwitchTheRowsAlternate) {
    CCompSwitch* sw = l2test::AddSwitch(page, CRect(0, 0, 100, 60));
    const CPoint centre = sw->GetRealRect(1.0).CenterPoint();
    int shift = 0;
    // The remembered row outlives a single call, so the test does not assume where the cycle
    // stands. With three rows, at most three calls reach the one 30 below, and the checks that
    // follow count on from there.
    for (int i = 0; i < 3 && shift != 30; ++i)
        shift = NetMapHelper::GetSpaceAroundSwitch_Switch(sw, 200, &page).y - centre.y;
    ASSERT_EQ(shift, 30);
    EXPECT_EQ(NetMapHelper::GetSpaceAroundSwitch_Switch(sw, 200, &page),
              CPoint(centre.x + 200, centre.y - 30));
    EXPECT_EQ(NetMapHelper::GetSpaceAroundSwitch_Switch(sw, 200, &page), CPoint(centre.x + 200, centre.y));
    CCompDevice* plain = mapops::AddDevice(page, "R", CRect(0, 0, 10, 10));
    // A component that is not a switch gets the fixed point (100, 100).
    EXPECT_EQ(NetMapHelper::GetSpaceAroundSwitch_Switch(plain, 200, &page), CPoint(100, 100));
}

TEST_F(MapExtent, FreePointSearchesSkipOccupiedPointsAndStopOnBadSteps) {
    CCompDevice* device = mapops::AddDevice(page, "R", CRect(100, 100, 140, 140));
    const CPoint centre = device->GetRealRect(1.0).CenterPoint();
    // A step or count that cannot lead anywhere gives back the centre of the component, although
    // that point is occupied.
    EXPECT_EQ(page.GetSpaceAround(device, 0, 4), centre);
    EXPECT_EQ(page.GetSpaceAround(device, 10, -1), centre);
    EXPECT_EQ(page.GetSpaceNeighbor(device, 1, 1, 50, 0), centre);
    EXPECT_EQ(page.GetSpaceNeighbor(device, 0, 5, 50, 0), centre);

    const CPoint around = page.GetSpaceAround(device, 10, 4);
    EXPECT_TRUE(page.GetOccupiedArea().IsFreePoint(around));
    // The search goes right first. The device reaches 20 from its centre, and its edge counts as
    // occupied, so 30 is the first free radius.
    EXPECT_EQ(around, CPoint(centre.x + 30, centre.y)) << "radius 10 and 20 still lie on the device";
    EXPECT_EQ(page.GetSpaceNeighbor(device, 1, 4, 50, 0), CPoint(centre.x - 150, centre.y + 50));
    // Without a component the search starts at (100, 100). Its first candidate, 10 to the right,
    // touches the top edge of the device and must be passed over.
    const CPoint fromDefault = page.GetSpaceAround(nullptr, 10, 4);
    EXPECT_TRUE(page.GetOccupiedArea().IsFreePoint(fromDefault));
    EXPECT_NE(fromDefault, CPoint(110, 100)) << "the first candidate lies on the device";
}

TEST_F(MapExtent, ASiteRingHasItsBorderCellsOnly) {
    SiteLayoutHelper site(CRect(0, 0, 200, 100));
    // Columns stand 48 apart and rows 36. Places 0 to 192 put five columns into a width of 200,
    // and 0 to 72 put three rows into a height of 100. Of these 15 cells the 3 inside do not
    // count, which leaves 12.
    EXPECT_EQ(site.GetColumns(), 5);
    EXPECT_EQ(site.GetRows(), 3);
    EXPECT_EQ(site.GetCount(), 12);
    // The row comes first, then the column. Cell (1, 2) is in the middle of the ring and has no
    // place of its own, so it answers the origin and an empty rectangle.
    EXPECT_EQ(site.GetPosition(1, 2), CPoint(0, 0));
    EXPECT_TRUE(site.GetRect(1, 2).IsRectEmpty());
    EXPECT_EQ(site.GetPosition(2, 4), CPoint(192, 72));
    EXPECT_EQ(site.GetRect(0, 1), CRect(24, -18, 72, 24));

    // Selected, the device is hit anywhere in its rectangle (without a symbol to ask).
    mapops::AddDevice(page, "taken", CRect(180, 60, 200, 80))->SetSelected(1);
    // The nearest place to (190, 75) is (192, 72), which the device covers. Next comes (192, 36),
    // about 39 away, before (144, 72), about 46 away.
    EXPECT_EQ(site.GetBestPosition(&page, CPoint(190, 75)), CPoint(192, 36));

    SiteLayoutHelper grown(CRect(0, 0, 200, 100));
    // The ring already has 12 cells, so asking for 12 leaves the rectangle alone. A larger count
    // may change it, but its centre stays at (100, 50).
    grown.ResetRectbyCount(12);
    EXPECT_EQ(grown.GetRect(), CRect(0, 0, 200, 100));
    grown.ResetRectbyCount(20);
    EXPECT_GE(grown.GetCount(), 12);
    EXPECT_EQ(grown.GetRect().CenterPoint(), CPoint(100, 50));
}

TEST_F(MapExtent, PastingRefusesTwinsAlreadyOnThePage) {
    CCompDevice* r1 = mapops::AddDevice(page, "R1", CRect(0, 0, 40, 40));
    CCompDevice* r2 = mapops::AddDevice(page, "R2", CRect(200, 0, 240, 40));
    CLinkLine* link = page.AddLink(r1, r2, "e0", "e1", false, nullptr, 0, false);
    CCompLabel* label = mapops::AddLabel(page, link, "R1", "e0", 4);
    CCompLabel* text = mapops::AddLabel(page, nullptr, "", "", 11);
    auto* site = new CCompSite(CRect(300, 300, 400, 400));
    site->SetObjName("HQ");
    page.AddCreatedComponent(site, true, true);

    CNetMap clip;
    CCompDevice* copyR1 = mapops::AddDevice(clip, "R1", CRect(0, 0, 40, 40));
    CCompDevice* copyNew = mapops::AddDevice(clip, "R9", CRect(0, 0, 40, 40));
    CCompDevice* copyUnnamed = mapops::AddDevice(clip, "", CRect(0, 0, 40, 40));
    CCompLabel* copyLabel = mapops::AddLabel(clip, nullptr, "R1", "e0", 4);
    CCompLabel* copyText = mapops::AddLabel(clip, nullptr, "", "", 11);
    // Text labels have no device or port to compare, so the same text is what makes this one a
    // twin.
    copyText->SetValueString(text->GetValueString());
    // The copy names its ends in the opposite order to the link on the page and has no end
    // components set. The twin must therefore be found by device and port names, whichever end
    // comes first.
    auto* copyLink = new CLinkLine(0);
    copyLink->SetDevName(0, "R2");
    copyLink->SetPortName(0, "e1");
    copyLink->SetDevName(1, "R1");
    copyLink->SetPortName(1, "e0");
    clip.AddCreatedComponent(copyLink, true, true);
    auto* copySite = new CCompSite(CRect(0, 0, 10, 10));
    copySite->SetObjName("HQ");
    clip.AddCreatedComponent(copySite, true, true);

    struct Row {
        const char* what;
        CCompBase* comp;
        bool allowed;
        int id;
    } rows[] = {
        {"named device", copyR1, false, static_cast<int>(r1->GetObjectID())},
        {"new device", copyNew, true, -1},
        {"unnamed device", copyUnnamed, true, -1},
        {"port label", copyLabel, false, static_cast<int>(label->GetObjectID())},
        {"text label", copyText, false, static_cast<int>(text->GetObjectID())},
        {"link", copyLink, false, static_cast<int>(link->GetObjectID())},
        {"site", copySite, false, -1},
    };
    // The id starts at -1 in each round. A refusal reports the object id of the twin on the page,
    // except for a site, where the id is still -1 afterwards.
    for (const Row& row : rows) {
        int id = -1;
        EXPECT_EQ(page.IsAllowPaste(row.comp, id), row.allowed) << row.what;
        EXPECT_EQ(id, row.id) << row.what;
    }
    // The link itself is not deleted, just the device at one end, and that is enough to let the
    // copy in.
    r2->SetDeleted(1);
    int id = -1;
    EXPECT_TRUE(page.IsAllowPaste(copyLink, id)) << "a link whose end is gone has no twin";
}

TEST_F(MapExtent, TheComponentArrayFollowsTheListAndWalksSeeEveryComponent) {
    EXPECT_TRUE(page.GetComponentArray().empty());
    std::vector<CCompBase*> devices;
    for (int i = 0; i < 40; ++i)
        devices.push_back(
            mapops::AddDevice(page, "D" + std::to_string(i), CRect(i * 50, 0, i * 50 + 40, 40)));
    auto listed = [this] {
        const CComponentList& list = page.GetComponentList();
        return std::vector<CCompBase*>(list.begin(), list.end());
    };
    EXPECT_EQ(page.GetComponentArray(), listed());
    // Moving a device to the front keeps the number of components the same, so the array cannot
    // detect the change by comparing sizes.
    page.GetComponentList().remove(devices[3]);
    page.GetComponentList().push_front(devices[3]);
    EXPECT_EQ(page.GetComponentArray(), listed()) << "rebuilt after the list changed";

    // More components than the walk looks ahead: the last ones still count.
    CRect all;
    for (CCompBase* device : devices)
        all |= device->GetRealRect(1.0);
    all.InflateRect(10, 10);
    EXPECT_EQ(page.GetRealRect(), all);
    // The shift moves and unplaces the labels too, and the store finds everything where it went.
    CCompLabel* label = mapops::AddLabel(page, devices.front(), "D0", "", 1);
    // Marked valid by hand, so that the check after the shift can tell that the move cleared it.
    label->GetBoundRect().SetValidFlag(true);
    page.OffsetMapContent(CSize(7, 5));
    EXPECT_FALSE(label->GetBoundRect().IsValid());
    EXPECT_EQ(devices.back()->GetNormalRect(1.0), CRect(39 * 50 + 7, 5, 39 * 50 + 47, 45));
    // The label is on the page as well but adds no occupied rectangle.
    EXPECT_EQ(page.GetOccupiedRects().size(), devices.size());
    std::vector<CCompBase*> found;
    // The point (1996, 44) lies inside the last device's shifted rectangle, which ends at (1997,
    // 45), but outside the old one, which ended at (1990, 40). An index that still held the old
    // place would miss it.
    page.GetStore().Query(CRect(39 * 50 + 46, 44, 39 * 50 + 46, 44), found);
    EXPECT_TRUE(std::find(found.begin(), found.end(), devices.back()) != found.end());

}
