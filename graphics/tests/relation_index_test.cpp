/*
 * Tests the index that ties labels, link lines and site members to the components they belong to,
 * and the map operations that move labels along with those components. Components go onto one
 * shared map through the Add helpers, and BuildCompRelationship then turns their stored object IDs
 * into relations that Index() answers for. Adding a component to the map does not index it, so a
 * test must build, or add the relation by hand, before it queries. Deletion is a mark that the
 * queries look at, so it takes effect without another build.
 */
#include "graphics/comp/comp_cloud.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_site.h"
#include "graphics/geometry/map_geometry.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_flash.h"
#include "graphics/link/link_line.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// A page of two devices, each with one glue point facing the other, joined by a link line whose ends carry
// port labels.
class RelationIndex : public vexa::ui::testing::AppTest {
protected:
    // The devices come before the link, because AddLink reads their glue points, object IDs and
    // names. Nothing is indexed here; a test builds once its own components are on the map.
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
        r1 = AddDevice("R1", CRect(0, 0, 40, 40), CPoint(40, 20), 1);
        r2 = AddDevice("R2", CRect(400, 0, 440, 40), CPoint(400, 20), 2);
        link = AddLink(r1, r2, 3);
    }

    // The glue point is given in page coordinates at zoom 1.0 and becomes glue point 0, the one
    // AddLink connects to. The ID is set before the map gets the device, since links, labels and
    // site members refer to it by that number.
    CCompDevice* AddDevice(const char* name, CRect rect, CPoint glue, uint32_t id) {
        auto* device = new CCompDevice(1000);
        device->SetNormalRect(rect);
        device->SetDevNmgrID(name);
        device->AddGluePoint(glue, 1.0);
        device->SetObjectID(id);
        map.AddCreatedComponent(device, false, true);
        return device;
    }
    // End 0 belongs to a and end 1 to b, in points, IDs and names alike. For the fixture's pair
    // the line runs from (40, 20) to (400, 20). FollowMainComp pairs labels with ends by these
    // device and port names, so changing them here changes which labels move.
    CLinkLine* AddLink(CCompDevice* a, CCompDevice* b, uint32_t id) {
        auto* line = new CLinkLine(0);
        const CPoint pts[2] = {a->GetGluePoint(0, 1.0), b->GetGluePoint(0, 1.0)};
        line->SetTwoPoint(pts);
        line->SetObjectID(id);
        line->SetLinkComp(0, a->GetObjectID(), 0);
        line->SetLinkComp(1, b->GetObjectID(), 0);
        line->SetDevName(0, a->GetDeviceName());
        line->SetPortName(0, "Gi0/1");
        line->SetDevName(1, b->GetDeviceName());
        line->SetPortName(1, "Gi0/2");
        map.AddCreatedComponent(line, false, true);
        return line;
    }
    // The label names its main component by object ID only, so main needs its ID beforehand and
    // the relation appears at the next build. An empty port makes the device name the shown value.
    CCompLabel* AddLabel(CCompBase* main, int valueType, const std::string& device, const std::string& port,
                         uint32_t id) {
        // Every label starts on this same 60 by 14 rectangle, which lets the tests tell a moved
        // label from an untouched one.
        auto* label = new CCompLabel(CRect(100, 100, 160, 114));
        label->SetObjectID(id);
        label->SetValueType(valueType);
        label->SetValueString(port.empty() ? device : port);
        label->SetDeviceName(device);
        label->SetPortName(port);
        // The CalcRect calls that compute expected positions pass the same 0.25, so the two must
        // be changed together.
        label->SetXOffset(0.25f);
        label->SetParentCompID(static_cast<int>(main->GetObjectID()));
        map.AddCreatedComponent(label, false, true);
        return label;
    }
    CCompRelation& Index() { return *map.GetCompRelation(); }
    // Starts from an empty vector on each call, because the query itself appends and would
    // otherwise mix in earlier results.
    std::vector<CCompBase*> LabelsOf(CCompBase* main, bool withDeleted) {
        std::vector<CCompBase*> out;
        Index().GetLabelByParentComp(main, out, withDeleted);
        return out;
    }

    CNetMap map;
    // Plain pointers to components handed to the map. After DeleteAllComponent they point at
    // dropped objects, so a test must set again those it goes on using.
    CCompDevice* r1 = nullptr;
    CCompDevice* r2 = nullptr;
    CLinkLine* link = nullptr;
};

using Labels = std::vector<CCompBase*>;
using Comps = std::set<CCompBase*>;

} // namespace

TEST_F(RelationIndex, LabelsKeepDuplicatesAndLeaveDeletedOnesOutUnlessAsked) {
    CCompLabel* name = AddLabel(r1, 1, "R1", "", 10);
    CCompLabel* ip = AddLabel(r1, 32, "R1", "", 11);
    AddLabel(r2, 1, "R2", "", 12);
    map.BuildCompRelationship(nullptr);
    EXPECT_EQ(LabelsOf(r1, false), (Labels{name, ip}));

    // The index does not look for an existing entry: adding name a second time lists it twice, at
    // the end of r1's labels.
    Index().AddLabelRelation(name, r1);
    EXPECT_EQ(LabelsOf(r1, false), (Labels{name, ip, name}));
    // A null on either side is ignored, so the count stays at three.
    Index().AddLabelRelation(nullptr, r1);
    Index().AddLabelRelation(name, nullptr);
    EXPECT_EQ(LabelsOf(r1, false).size(), 3u);

    // No rebuild follows; the entry for ip stays in its place and is filtered out while querying,
    // which is why asking for deleted labels brings it back between the two others.
    ip->SetDeleted(1);
    EXPECT_EQ(LabelsOf(r1, false), (Labels{name, name}));
    EXPECT_EQ(LabelsOf(r1, true), (Labels{name, ip, name}));

    // Queries append to what the caller holds.
    Labels out{r2};
    Index().GetLabelByParentComp(r1, out, false);
    EXPECT_EQ(out, (Labels{r2, name, name}));

    // A full build starts over.
    map.BuildCompRelationship(nullptr);
    // The duplicate added by hand is gone, while ip is indexed again although it is marked
    // deleted: the build takes deleted labels in and leaves the filtering to the query.
    EXPECT_EQ(LabelsOf(r1, true), (Labels{name, ip}));
}

TEST_F(RelationIndex, EachKeyKeepsItsOwnOrderAcrossManyKeys) {
    // Entries added round-robin over many keys, so the chains interleave and the table grows meanwhile.
    std::vector<CCompDevice*> mains;
    for (uint32_t i = 0; i < 50; ++i)
        mains.push_back(
            AddDevice(("D" + std::to_string(i)).c_str(), CRect(0, 0, 4, 4), CPoint(0, 0), 100 + i));
    std::vector<Labels> expected(mains.size());
    // Label IDs start well above the devices' 100 to 149, so no label shares an ID with a main
    // component.
    uint32_t id = 1000;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < mains.size(); ++i) {
            // Skips one round for three keys out of four. Key 0 misses round 0 and gets two
            // labels, key 1 sees 1, 2 and 3 and gets all three.
            if ((i + round) % 4 == 0)
                continue; // keys with differing counts
            CCompLabel* label = AddLabel(mains[i], 1, "D", "", id++);
            // No build has run yet, so this call alone creates the relation.
            Index().AddLabelRelation(label, mains[i]);
            expected[i].push_back(label);
        }
    }
    for (std::size_t i = 0; i < mains.size(); ++i)
        EXPECT_EQ(LabelsOf(mains[i], true), expected[i]) << i;
    EXPECT_TRUE(LabelsOf(link, true).empty());
    EXPECT_TRUE(LabelsOf(nullptr, true).empty());

    // A full build finds the same, in list order.
    map.BuildCompRelationship(nullptr);
    // The labels were added to the map in the same order as to the index by hand, so list order
    // gives each key the same sequence.
    for (std::size_t i = 0; i < mains.size(); ++i)
        EXPECT_EQ(LabelsOf(mains[i], true), expected[i]) << i;
}

TEST_F(RelationIndex, LinkRelationsCountOnlyLinkLinesAndSkipDeletedEnds) {
    auto* flash = new CLinkFlash();
    flash->SetObjectID(20);
    flash->SetLinkComp(0, r1->GetObjectID(), 0);
    flash->SetLinkComp(1, 99, 0); // no such component
    map.AddCreatedComponent(flash, false, true);
    map.BuildCompRelationship(nullptr);

    Comps lines;
    // The flash also ends at r1, but it is not a link line and must stay out of this answer.
    Index().GetLinkLineByDevice(r1, lines, false);
    EXPECT_EQ(lines, (Comps{link}));
    Comps ends;
    Index().GetDevicesByLinkLine(link, ends, false);
    EXPECT_EQ(ends, (Comps{r1, r2}));
    ends.clear();
    // End 1 names ID 99, which no component has, so only the resolved end comes back.
    Index().GetDevicesByLinkLine(flash, ends, false);
    EXPECT_EQ(ends, (Comps{r1}));

    std::vector<CCompRelation::LINK_INFO> infos;
    Index().FindRelation(r2, infos);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].link, link);
    // FindRelation also tells which end of the link sits at the device; r2 was given to AddLink as
    // b, hence end 1.
    EXPECT_EQ(infos[0].end, 1);
    infos.clear();
    Index().FindRelation(r1, infos);
    // Unlike GetLinkLineByDevice, this query counts the flash as well: link and flash make two.
    EXPECT_EQ(infos.size(), 2u);

    link->SetDeleted(1);
    r2->SetDeleted(1);
    lines.clear();
    Index().GetLinkLineByDevice(r1, lines, false);
    EXPECT_TRUE(lines.empty());
    Index().GetLinkLineByDevice(r1, lines, true);
    EXPECT_EQ(lines, (Comps{link}));
    ends.clear();
    // The link is marked deleted too, yet its ends can still be asked for; only the deleted r2
    // drops out.
    Index().GetDevicesByLinkLine(link, ends, false);
    EXPECT_EQ(ends, (Comps{r1}));
    infos.clear();
    Index().FindRelation(r2, infos);
    EXPECT_TRUE(infos.empty());
}

TEST_F(RelationIndex, PartialBuildAddsOnlyTheGivenComponents) {
    CCompLabel* first = AddLabel(r1, 1, "R1", "", 10);
    map.BuildCompRelationship(nullptr);
    CCompDevice* r3 = AddDevice("R3", CRect(0, 200, 40, 240), CPoint(40, 220), 30);
    CLinkLine* second = AddLink(r1, r3, 31);
    CCompLabel* third = AddLabel(r3, 1, "R3", "", 32);
    CCompLabel* notInSet = AddLabel(r1, 32, "R1", "", 33);
    // notInSet is on the map but left out here, to show that a partial build does not scan the
    // whole page.
    const std::set<CDrawObject*> added{r3, second, third};
    map.BuildCompRelationship(&added);

    // The partial build adds to what is there: first is neither lost nor listed twice.
    EXPECT_EQ(LabelsOf(r1, true), (Labels{first}));
    EXPECT_EQ(LabelsOf(r3, true), (Labels{third}));
    Comps lines;
    Index().GetLinkLineByDevice(r1, lines, false);
    // r1 is not in the set. It gains the second line because the relation is made from the link,
    // which is.
    EXPECT_EQ(lines, (Comps{link, second}));
    Index().AddLabelRelation(notInSet, r1);
    EXPECT_EQ(LabelsOf(r1, true), (Labels{first, notInSet}));
}

TEST_F(RelationIndex, SitesHoldTheirMembersOnce) {
    auto* site = new CCompSite(CRect(-50, -50, 500, 300));
    site->SetObjectID(40);
    map.AddCreatedComponent(site, false, true);
    auto* cloud = new CCompCloud(CRect(600, 0, 700, 100));
    cloud->SetObjectID(41);
    map.AddCreatedComponent(cloud, false, true);
    r1->SetParentObjectID(40);
    r2->SetParentObjectID(41); // a cloud is no site group
    map.BuildCompRelationship(nullptr);

    std::vector<CCompDevice*> members;
    Index().GetDevicesByGroupSite(site, members, false);
    EXPECT_EQ(members, std::vector<CCompDevice*>{r1});
    // r1 is already a member and must not appear twice, whereas r2 joins by this call even though
    // its parent ID names the cloud.
    Index().AddSiteGroupDeviceRelation(r1, site);
    Index().AddSiteGroupDeviceRelation(r2, site);
    members.clear();
    Index().GetDevicesByGroupSite(site, members, false);
    EXPECT_EQ(members, (std::vector<CCompDevice*>{r1, r2}));
    r2->SetDeleted(1);
    members.clear();
    Index().GetDevicesByGroupSite(site, members, false);
    EXPECT_EQ(members, std::vector<CCompDevice*>{r1});

    // The cloud is refused as a group even when the relation is added directly, and asking for
    // deleted members finds nothing either.
    Index().AddSiteGroupDeviceRelation(r1, cloud);
    members.clear();
    Index().GetDevicesByGroupSite(cloud, members, true);
    EXPECT_TRUE(members.empty());
}

TEST_F(RelationIndex, UnloadingThePageForgetsItsComponents) {
    map.BuildCompRelationship(nullptr);
    map.DeleteAllComponent();
    // The same IDs are used again on purpose, and no build follows. An empty answer below
    // therefore means that the index itself was cleared with the page.
    r1 = AddDevice("R1", CRect(0, 0, 40, 40), CPoint(40, 20), 1);
    r2 = AddDevice("R2", CRect(400, 0, 440, 40), CPoint(400, 20), 2);
    CLinkLine* again = AddLink(r1, r2, 3);
    // Walks every link relation: entries of the dropped components would be read after they were freed.
    Comps ends;
    map.GetCompRelation()->GetDevicesByLinkLine(again, ends, false);
    EXPECT_TRUE(ends.empty());
}

TEST_F(RelationIndex, FollowMainCompPutsLinkEndsOnTheMovedGluePointsAndReplacesLabels) {
    CCompLabel* near = AddLabel(link, 6, "R1", "Gi0/1", 10);
    CCompLabel* far = AddLabel(link, 13, "R2", "Gi0/2", 11);
    CCompLabel* other = AddLabel(link, 6, "R9", "Gi0/1", 12); // names neither end
    CCompLabel* bare = AddLabel(link, 6, "R1", "", 13);       // no port on a plain link
    map.BuildCompRelationship(nullptr);
    const CRect otherRect = other->GetNormalRect(1.0);
    const CRect bareRect = bare->GetNormalRect(1.0);
    // Gives the label a valid polygon, so that its becoming invalid shows that the move dropped
    // it.
    near->GetBoundRect().SetRect(CPoint(0, 0), CPoint(1, 0), CPoint(0, 1), CPoint(1, 1), true);

    // Moves the glue point from (40, 20) to (40, 120); the link's end 0 has to follow while end 1
    // stays at (400, 20).
    r1->OnOffset(0, 100, 1.0);
    map.FollowMainComp(r1, 1.0, nullptr, false);

    CPoint ends[2];
    ASSERT_TRUE(link->GetGluePoints(ends, 1.0));
    EXPECT_EQ(ends[0], CPoint(40, 120));
    EXPECT_EQ(ends[1], CPoint(400, 20));
    EXPECT_FALSE(near->GetBoundRect().IsValid());

    // Each label lies where placing it along its own end of the moved link puts it.
    const float angle = GetLineAngle(ends[0], ends[1]);
    const float length = static_cast<float>(GetDistanceOfTwoPt(ends[0], ends[1]));
    // The expected places are worked out on copies, which share the labels' settings but leave the
    // labels on the page alone.
    CCompLabel expectNear(*near), expectFar(*far);
    expectNear.CalcRect(nullptr, ends[0], angle, near->GetYPosType(), length, 0.25f);
    // The second end looks along the link in the opposite direction, so its angle is turned by
    // half a circle.
    expectFar.CalcRect(nullptr, ends[1], angle + 3.1415926f, far->GetYPosType(), length, 0.25f);
    EXPECT_EQ(near->GetNormalRect(1.0), expectNear.GetNormalRect(1.0));
    EXPECT_FLOAT_EQ(near->GetRadian(), expectNear.GetRadian());
    EXPECT_EQ(far->GetNormalRect(1.0), expectFar.GetNormalRect(1.0));
    EXPECT_NE(near->GetNormalRect(1.0), CRect(100, 100, 160, 114));
    // The ping of a type-13 label at the second end of a left-to-right link points back.
    EXPECT_EQ(far->GetProxyPingDirection(), 2);

    EXPECT_EQ(other->GetNormalRect(1.0), otherRect);
    EXPECT_EQ(bare->GetNormalRect(1.0), bareRect);

    // On a BGP link, whose ends name no ports, a label without a port follows too.
    link->SetLinkType(1);
    link->SetPortName(0, "");
    r1->OnOffset(0, -100, 1.0);
    map.FollowMainComp(r1, 1.0, nullptr, false);
    link->GetGluePoints(ends, 1.0);
    CCompLabel expectBare(*bare);
    expectBare.CalcRect(nullptr, ends[0], GetLineAngle(ends[0], link->GetPoint(1)), bare->GetYPosType(),
                        static_cast<float>(GetDistanceOfTwoPt(ends[0], link->GetPoint(1))), 0.25f);
    EXPECT_EQ(bare->GetNormalRect(1.0), expectBare.GetNormalRect(1.0));
}

TEST_F(RelationIndex, IntelligentZoomReplacesAndLeavesThePolygonToTheNextPass) {
    CCompLabel* near = AddLabel(link, 6, "R1", "Gi0/1", 10);
    map.BuildCompRelationship(nullptr);
    map.SetIntelligentZoom(1);
    near->GetBoundRect().SetRect(CPoint(0, 0), CPoint(1, 0), CPoint(0, 1), CPoint(1, 1), true);
    // The link has not moved, but the call still places the label anew and drops its polygon.
    map.MoveLabelOfLink(link, nullptr, 0, 0, 0, 1.0, false);
    EXPECT_FALSE(near->GetBoundRect().IsValid());
    EXPECT_NE(near->GetNormalRect(1.0), CRect(100, 100, 160, 114));
}

TEST_F(RelationIndex, MoveLabelMovesTheLabelsOfAComponent) {
    CCompLabel* name = AddLabel(r1, 1, "R1", "", 10);
    CCompLabel* chosen = AddLabel(r1, 32, "R1", "", 11);
    map.BuildCompRelationship(nullptr);
    chosen->SetSelected(1);
    name->GetBoundRect().SetRect(CPoint(0, 0), CPoint(1, 0), CPoint(0, 1), CPoint(1, 1), true);

    map.SetActiveZoom(2.0);
    map.MoveLabel(r1, nullptr, 10, 6, true, false, 0, 0);
    // The shift of (10, 6) is divided by the active zoom of 2: 100 + 5 and 100 + 3. The selected
    // label stays, because the fifth argument skips selected ones.
    EXPECT_EQ(name->GetNormalRect(1.0), CRect(105, 103, 165, 117));
    EXPECT_FALSE(name->GetBoundRect().IsValid());
    EXPECT_EQ(chosen->GetNormalRect(1.0), CRect(100, 100, 160, 114));

    // Its own offset is in page units, whatever the page's zoom; selected labels follow when not skipped.
    map.MoveLabel(r1, nullptr, 10, 6, false, true, 7, -3);
    // With the sixth argument true the last two values are used in place of (10, 6), undivided:
    // 105 + 7 = 112 and 103 - 3 = 100.
    EXPECT_EQ(name->GetNormalRect(1.0), CRect(112, 100, 172, 114));
    EXPECT_EQ(chosen->GetNormalRect(1.0), CRect(107, 97, 167, 111));
}

TEST_F(RelationIndex, APageReadBackIsIndexed) {
    AddLabel(r1, 1, "R1", "", 10);
    AddLabel(link, 6, "R1", "Gi0/1", 11);
    const std::string path = vexa::test::TempPath("relation/page.vexa");
    std::filesystem::create_directories(vexa::test::TempPath("relation"));
    map.SetFullName(path);
    ASSERT_TRUE(map.Save());

    CNetMap back;
    back.SetFullName(path);
    ASSERT_TRUE(back.LoadHead());
    ASSERT_TRUE(back.Load());
    // Loading makes new objects, so they are looked up by the IDs saved with them. No build is
    // called on this map: Load must have indexed the page.
    CCompBase* device = back.GetComponentByID(1);
    CCompBase* line = back.GetComponentByID(3);
    ASSERT_NE(device, nullptr);
    ASSERT_NE(line, nullptr);
    std::vector<CCompBase*> labels;
    back.GetCompRelation()->GetLabelByParentComp(device, labels, false);
    EXPECT_EQ(labels, Labels{back.GetComponentByID(10)});
    labels.clear();
    back.GetCompRelation()->GetLabelByParentComp(line, labels, false);
    EXPECT_EQ(labels, Labels{back.GetComponentByID(11)});
    Comps lines;
    back.GetCompRelation()->GetLinkLineByDevice(device, lines, false);
    EXPECT_EQ(lines, Comps{line});
}

TEST_F(RelationIndex, DeviceLabelFollowsTheDevice) {
    CCompLabel* label = AddLabel(r1, 1, "R1", "", 10);
    label->GetBoundRect().SetRect(CPoint(0, 0), CPoint(1, 0), CPoint(0, 1), CPoint(1, 1), true);
    // Its repaint rectangle (the box grown by 3) moves with the centre across and the bottom down.
    r1->ReCalcDeviceLabel(CRect(0, 0, 40, 40), CRect(10, 0, 50, 60));
    // The centre goes from 20 to 30 and the bottom from 40 to 60, a shift of (10, 20). The grown
    // box (97, 97, 163, 117) becomes (107, 117, 173, 137).
    EXPECT_EQ(label->GetNormalRect(1.0), CRect(107, 117, 173, 137));
    EXPECT_FALSE(label->GetBoundRect().IsValid());

    auto* sw = new CCompDevice(1022);
    sw->SetObjectID(50);
    map.AddCreatedComponent(sw, false, true);
    CCompLabel* swLabel = AddLabel(sw, 1, "S1", "", 51);
    sw->ReCalcDeviceLabel(CRect(0, 0, 10, 10), CRect(0, 0, 100, 41));
    // For this device type the label spans the device's width and is centred in its height: (41 -
    // 14) / 2 gives 13 in whole numbers, and 13 + 14 = 27.
    EXPECT_EQ(swLabel->GetNormalRect(1.0), CRect(0, 13, 100, 27));

    // Off the page there is no label to find.
    CCompDevice loose(1000);
    // Has no expectation of its own; the call only has to return when the device belongs to no
    // map.
    loose.ReCalcDeviceLabel(CRect(0, 0, 40, 40), CRect(10, 0, 50, 60));
}
