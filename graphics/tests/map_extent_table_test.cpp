// The page's compact table of kinds and extents: the page extent, the occupied rectangles and the bulk
// deletions answer through it exactly what a walk over the components themselves answers, after changes of
// every kind, whether or not the change raised the signal the table follows.

#include "graphics/command/x_cmd_multiple.h"
#include "graphics/comp/comp_table.h"
#include "graphics/layer/layer.h"
#include "graphics/map/component_extent_table.h"
#include "graphics/map/occupied_area.h"
#include "graphics/text/comp_text_ex.h"
#include "map_ops_support.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

// The answers of walks over the components themselves.
CRect WalkedRealRect(CNetMap& page) {
    // With nothing visible the area stays empty and the result is just the margin of 10 on each
    // side. IsComponentVisiable is more than a question: it can clear a table's drawn mark, so
    // calling this walk changes state.
    CRect area;
    for (CCompBase* comp : page.GetComponentList())
        if (page.IsComponentVisiable(comp))
            area |= comp->GetRealRect(1.0);
    area.InflateRect(10, 10);
    return area;
}

// Base types 6 and 11 occupy space. Visibility is not asked, so a hidden device still counts, and
// a component listed twice gives two rectangles. The order is that of the component list, because
// the tests compare whole vectors.
std::vector<CRect> WalkedOccupied(CNetMap& page, const CCompBase* except) {
    std::vector<CRect> rects;
    for (CCompBase* comp : page.GetComponentList())
        if (comp != except && !comp->IsDeleted() && (comp->GetBaseType() == 6 || comp->GetBaseType() == 11))
            rects.push_back(comp->GetRealRect(1.0));
    return rects;
}

// A page of 30 named devices, 15 links and a text box, together with a check that compares the
// page's answers with the walks above. The vectors keep pointers in order of creation, so a test
// can change a component directly without going through the page.
class MapExtentTable : public vexa::ui::testing::AppTest {
protected:
    CNetMap page;
    std::vector<CCompDevice*> devices;
    std::vector<CCompLabel*> names;
    std::vector<CLinkLine*> links;
    // Filled for links[0] alone; the deletion test follows these two labels.
    CCompLabel* portLabels[2] = {};
    CCompTextEx* box = nullptr;

    void SetUp() override {
        AppTest::SetUp();
        for (int i = 0; i < 30; ++i) {
            // Six columns and five rows, 100 apart: device 7 is at (100, 100) and device 29 at
            // (500, 400), the far corner, so moving or deleting device 29 changes the page extent.
            const int x = (i % 6) * 100, y = (i / 6) * 100;
            devices.push_back(mapops::AddDevice(page, "D" + std::to_string(i), CRect(x, y, x + 40, y + 40)));
            names.push_back(mapops::AddLabel(page, devices.back(), devices.back()->GetDevNmgrID(), "", 1));
            names.back()->SetNormalRect(CRect(x, y + 42, x + 30, y + 54));
        }
        // Steps of two pair the devices off: links[k] joins devices 2k and 2k + 1, so no device
        // has more than one link at first.
        for (int i = 0; i + 1 < 30; i += 2)
            links.push_back(mapops::AddLinkWithPortLabels(page, devices[i], devices[i + 1], "Gi0/0", "Gi0/1",
                                                          i == 0 ? portLabels : nullptr));
        // The one link of type 1 at the start; it joins devices 6 and 7.
        links[3]->SetLinkType(1);
        // A component whose extent the table does not hold.
        box = new CCompTextEx();
        box->SetNormalRect(CRect(20, 20, 90, 60));
        page.AddCreatedComponent(box, true, true);
        page.BuildCompRelationship(nullptr);
    }

    // Both walks answer alike, asked twice (a page builds its table at the second asking).
    void ExpectSameAnswers(const std::string& what) {
        // The first round asks right after a change, when a table left from the previous check may
        // be out of date. The second asks again with nothing changed, so that the rebuilt table
        // answers as well.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(what + (round ? " (table built)" : ""));
            EXPECT_EQ(page.GetRealRect(), WalkedRealRect(page));
            EXPECT_EQ(page.GetOccupiedRects(), WalkedOccupied(page, nullptr));
            // Leaving out one device is how a device being placed avoids colliding with itself.
            EXPECT_EQ(page.GetOccupiedRects(devices[7]), WalkedOccupied(page, devices[7]));
            // The point searches' candidates (their deleted flags read only on a hit) agree on every
            // device's centre, the deleted ones' included.
            const OccupiedArea area = page.GetOccupiedArea(devices[7]);
            const std::vector<CRect> walked = WalkedOccupied(page, devices[7]);
            for (CCompDevice* device : devices) {
                const CPoint centre = device->GetRealRect(1.0).CenterPoint();
                // The area searches its own candidates while the expected value tests the walked
                // rectangles one by one, so a stale rectangle or a missed deleted flag shows up as
                // a wrong free or taken point.
                EXPECT_EQ(area.IsFreePoint(centre),
                          std::none_of(walked.begin(), walked.end(),
                                       [&](const CRect& r) { return r.PtInRect(centre); }))
                    << "at the centre of device " << device->GetDevNmgrID();
            }
        }
    }
};

} // namespace

TEST_F(MapExtentTable, AnswersFollowChangesOfEveryKind) {
    CLayer* layer = page.AddLayer("hidden later");
    ASSERT_NE(layer, nullptr);
    // The changes build on each other and run in this order, with a check after each. Several rely
    // on an earlier one: "always visible while hidden" needs the device hidden just before, and
    // the entries that zoom back, undelete or shift back undo previous steps.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"move a device", [&] { devices[29]->OnOffset(400, 300, 1.0); }},
        {"move a label out beyond everything", [&] { names[0]->OnOffset(-250, -120, 1.0); }},
        {"resize a device", [&] { devices[5]->SetNormalRect(CRect(500, 0, 900, 60)); }},
        {"rotate a label", [&] { names[0]->SetRadian(0.7f); }},
        {"a label's text and size",
         [&] {
             names[1]->SetValueString("a much longer name than before");
             names[1]->SetNormalRect(CRect(100, 42, 420, 54));
         }},
        {"delete a device without telling the page", [&] { devices[29]->SetDeleted(1); }},
        {"delete the label beyond everything", [&] { names[0]->SetDeleted(1); }},
        {"hide a device", [&] { devices[5]->SetVisible(0); }},
        {"always visible while hidden", [&] { devices[5]->SetAlwaysVisible(1); }},
        {"a label beyond everything on a layer that is then hidden",
         [&] {
             // Reaching to x -500 makes this label the left edge of the whole page, so hiding or
             // showing its layer has to move the extent.
             names[1]->SetNormalRect(CRect(-500, 42, 30, 54));
             names[1]->SetLayerID(layer->GetLayerID());
             layer->SetVisiable(false);
         }},
        {"the layer shown again", [&] { layer->SetVisiable(true); }},
        {"zoomed out below the port label threshold", [&] { page.SetActiveZoom(0.2); }},
        {"zoomed back", [&] { page.SetActiveZoom(1.0); }},
        {"intelligent zoom", [&] { page.SetIntelligentZoom(1); }},
        {"intelligent zoom off", [&] { page.SetIntelligentZoom(0); }},
        {"a small icon sized by a setting", [&] { devices[3]->SetIconSizeLevel(0); }},
        {"a label's kind", [&] { names[2]->SetValueType(4); }},
        {"the unwatched box grows", [&] { box->SetNormalRect(CRect(-300, -300, 90, 60)); }},
        {"add a device far away", [&] { mapops::AddDevice(page, "Far", CRect(2000, 2000, 2040, 2040)); }},
        {"remove it again", [&] { page.GetComponentList().pop_back(); }},
        {"undelete",
         [&] {
             devices[29]->SetDeleted(0);
             names[0]->SetDeleted(0);
         }},
        {"shift the content", [&] { page.OffsetMapContent(CSize(13, -7)); }},
        {"a device listed twice, then the content shifted",
         [&] {
             page.GetComponentList().push_back(devices[2]);
             // Two questions in a row get the table built with the double entry in it, so the
             // shift that follows meets a table that already holds the device twice.
             page.GetRealRect();
             page.GetRealRect();
             page.OffsetMapContent(CSize(-400, 9));
         }},
        {"listed once again", [&] { page.GetComponentList().pop_back(); }},
        {"shifted back", [&] { page.OffsetMapContent(CSize(400, -9)); }},
    };
    ExpectSameAnswers("before any change");
    // Taking an entry off the list with pop_back doesn't delete the component, so the pointer is
    // kept here and put back at the end.
    CCompBase* removed = nullptr;
    for (const auto& [what, change] : changes) {
        // Has to happen before the change runs, because afterwards the list no longer leads to the
        // component. It depends on the text of the entry: rename one and the other must follow.
        if (what == "remove it again")
            removed = page.GetComponentList().back();
        change();
        ExpectSameAnswers(what);
    }
    page.GetComponentList().push_back(removed); // the page deletes it
}

TEST_F(MapExtentTable, AHiddenTableInsideTheAreaStillForgetsItsDrawing) {
    auto* table = new CCompTable();
    // Well inside the area the devices cover, so it can't affect the extent. A shortcut that skips
    // components lying inside the area would still give the right rectangle but would miss the
    // visibility check that clears the drawn mark.
    table->SetNormalRect(CRect(110, 110, 150, 150));
    page.AddCreatedComponent(table, true, true);
    page.SetActiveZoom(0.2); // tables show only from 0.5 to 1.5
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round ? "table built" : "walked");
        table->SetDrawnState(true);
        const CRect area = page.GetRealRect();
        // Checked before WalkedRealRect runs, since that walk also asks for visibility and could
        // clear the mark itself.
        EXPECT_FALSE(table->HasBeenDrawn());
        EXPECT_EQ(area, WalkedRealRect(page));
    }
}

TEST_F(MapExtentTable, BulkDeletionsSeeKindAndFlagChangesMadeAfterTheTableWasBuilt) {
    page.GetRealRect();
    page.GetRealRect(); // the table is built now
    ASSERT_TRUE(page.GetExtentTable().size() == page.GetComponentList().size());

    links[0]->SetLinkType(1); // a second BGP link, unsignalled
    links[3]->SetDeleted(1);  // the first one already deleted, unsignalled
    links[5]->SetType(60);    // no longer a link line to the walk
    CXCmdMultiple group;
    // Just links[0] is left to delete: links[3] has type 1 but is already deleted.
    EXPECT_EQ(page.ClearBgpLinks(&group), 1);
    EXPECT_TRUE(links[0]->IsDeleted());
    // The port labels go with their link and come back with it on undo.
    EXPECT_TRUE(portLabels[0]->IsDeleted());
    EXPECT_TRUE(portLabels[1]->IsDeleted());
    // ClearBgpLinks has already carried out the deletions while filling the group, so the group is
    // marked as executed instead of being run, and Undo then has something to reverse.
    group.SetExecuted();
    group.Undo();
    EXPECT_FALSE(links[0]->IsDeleted());
    EXPECT_FALSE(portLabels[0]->IsDeleted());

    links[5]->SetType(CLinkLine::kType);
    links[5]->SetLinkType(1);
    // The two are links[0], restored by the undo, and links[5]. links[3] was deleted directly and
    // not through the group, so the undo left it deleted. A null group is accepted and the
    // deletion still happens.
    EXPECT_EQ(page.ClearBgpLinks(nullptr), 2) << "a kind changed back is seen again";

    // Every live device, none of the others.
    devices[4]->SetDeleted(1);
    CXCmdMultiple devicesGone;
    // Of 30 devices one is already deleted and isn't counted again, which leaves 29.
    EXPECT_EQ(page.ClearComp(6, 0, &devicesGone), 29);
    for (CCompDevice* device : devices)
        EXPECT_TRUE(device->IsDeleted());
    EXPECT_FALSE(box->IsDeleted());
}

TEST(ComponentExtentTable, HoldsKindsForAllAndExtentsOnlyForWatchedEntries) {
    CComponentList list;
    CDrawObject::NoteGeometryChange();
    auto* a = new CCompDevice(1000);
    a->SetNormalRect(CRect(0, 0, 10, 10));
    auto* b = new CCompTextEx();
    b->SetNormalRect(CRect(5, 5, 50, 50));
    list.push_back(a);
    list.push_back(nullptr);
    list.push_back(b);
    const std::vector<CCompBase*> comps(list.begin(), list.end());
    ComponentExtentTable table;
    // A source identifies the state a table was built from: the list's version, the geometry
    // generation and a third value that stays 0 here. A table is current while all three match.
    const ComponentExtentTable::Source source{list.Version(), CDrawObject::GetGeometryGeneration(), 0};
    EXPECT_FALSE(table.IsBuiltFrom(source));
    // The callback decides per component whether its extent is held. Here a is watched and b is
    // not, so the two ways of answering can be compared.
    table.Build(comps, source, [a](CCompBase* comp) {
        ComponentExtentTable::Watch watch;
        watch.watched = comp == a;
        return watch;
    });
    EXPECT_TRUE(table.IsBuiltFrom(source));
    // The null entry keeps its place, so positions in the table match positions in the list.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].type, 1000);
    EXPECT_TRUE(table[0].watched);
    EXPECT_EQ(table[1].comp, nullptr);
    EXPECT_FALSE(table[2].watched);
    // A copy taken before a is changed, to show that the table goes on answering with the old
    // extent.
    const CRect heldA = table[0].extent;
    b->SetNormalRect(CRect(1, 1, 2, 2));
    a->SetNormalRect(CRect(3, 3, 4, 4));
    EXPECT_EQ(ComponentExtentTable::ExtentOf(table[2]), b->GetRealRect(1.0)) << "unwatched: measured afresh";
    EXPECT_EQ(ComponentExtentTable::ExtentOf(table[0]), heldA) << "watched: as held until rebuilt";
    // The list itself is untouched; the new rectangles moved the geometry generation on, and that
    // alone makes the table out of date.
    EXPECT_FALSE(table.IsBuiltFrom({list.Version(), CDrawObject::GetGeometryGeneration(), 0}));

    // A walk visits the wanted entries in order, however many lie between them.
    std::vector<CCompBase*> seen;
    table.ForEachWanted([](const ComponentExtentTable::Entry& e) { return e.comp != nullptr; },
                        [&](const ComponentExtentTable::Entry& e) { seen.push_back(e.comp); });
    EXPECT_EQ(seen, (std::vector<CCompBase*>{a, b}));

    // The second finding of the same stale source asks for the build.
    const ComponentExtentTable::Source now{list.Version(), CDrawObject::GetGeometryGeneration(), 0};
    // A table is worth building when the same state is asked about twice, so a single question
    // between two changes costs no build. This is why the page tests ask twice before relying on
    // the table.
    EXPECT_FALSE(table.ShouldBuildFor(now));
    EXPECT_TRUE(table.ShouldBuildFor(now));
    // The bare list used here doesn't delete its components, unlike a page.
    delete a;
    delete b;
}

using MapBulkDeletion = vexa::ui::testing::AppTest;

TEST_F(MapBulkDeletion, BgpLinksAcrossManyBatchesAreAllTakenWithTheirPortLabels) {
    // Once gathering the link lines afresh, once from the page's list of them gathered before the changes.
    for (const bool gatheredFirst : {false, true}) {
        SCOPED_TRACE(gatheredFirst ? "from the kept list" : "gathered afresh");
        CNetMap page;
        std::vector<CCompDevice*> devices;
        // The 150 devices stand in a row, 40 wide and 60 apart, and each is linked to the next,
        // which gives 149 links.
        for (int i = 0; i < 150; ++i)
            devices.push_back(
                mapops::AddDevice(page, "N" + std::to_string(i), CRect(i * 60, 0, i * 60 + 40, 40)));
        std::vector<CLinkLine*> links;
        std::vector<std::pair<CCompLabel*, CCompLabel*>> labels;
        for (int i = 0; i + 1 < 150; ++i) {
            CCompLabel* ends[2] = {};
            links.push_back(
                mapops::AddLinkWithPortLabels(page, devices[i], devices[i + 1], "e0", "e1", ends));
            labels.emplace_back(ends[0], ends[1]);
            // Every third link, at 1, 4, 7 and so on up to 148, keeps its plain type: 50 plain
            // links and 99 of type 1.
            if (i % 3 != 1)
                links.back()->SetLinkType(1);
        }
        page.BuildCompRelationship(nullptr);
        if (gatheredFirst) {
            // Asking for the lists is what gathers them. The sum also shows that types 0 and 1
            // together cover all the links.
            ASSERT_EQ(page.GetLinkLines(0).size() + page.GetLinkLines(1).size(), links.size());
        }
        links[40]->SetDeleted(1);  // already gone: passed over
        links[41]->SetLinkType(1); // made a BGP link after the list was gathered: taken
        links[44]->SetLinkType(0); // and one no longer a BGP link: left

        CXCmdMultiple group;
        // States the outcome by index, without asking the page. The pattern gives 99 links and
        // number 44 drops out, so 98 are expected.
        auto taken = [](size_t i) { return (i % 3 != 1 || i == 41) && i != 40 && i != 44; };
        int expected = 0;
        for (size_t i = 0; i < links.size(); ++i)
            expected += taken(i);
        EXPECT_EQ(page.ClearBgpLinks(&group), expected);
        for (size_t i = 0; i < links.size(); ++i) {
            SCOPED_TRACE("link " + std::to_string(i));
            EXPECT_EQ(links[i]->IsDeleted() != 0, taken(i) || i == 40);
            // Link 40 is left out here on purpose: its deleted flag was set directly, which
            // doesn't touch its labels.
            EXPECT_EQ(labels[i].first->IsDeleted() != 0, taken(i));
            EXPECT_EQ(labels[i].second->IsDeleted() != 0, taken(i));
        }
        group.SetExecuted();
        group.Undo();
        for (size_t i = 0; i < links.size(); ++i) {
            // The undo restores what the group deleted. Link 40 was deleted outside it and stays
            // deleted.
            EXPECT_EQ(links[i]->IsDeleted() != 0, i == 40);
            EXPECT_FALSE(labels[i].first->IsDeleted());
        }
    }
}

TEST_F(MapExtentTable, ThePagesListsOfLinkLinesFollowTheListKindsAndLinkTypes) {
    // Counts instead of searching, so a link listed twice would fail as well as one that is
    // missing.
    auto listed = [&](const CCompBase* comp, int linkType) {
        const std::vector<CCompBase*>& lines = page.GetLinkLines(linkType);
        return std::count(lines.begin(), lines.end(), comp);
    };
    // In list order (the page adds at the head), one list per link type.
    const int plain = links[0]->GetLinkType();
    // The rest of the test moves links between the plain list and the list for type 1, which means
    // nothing if the two are the same.
    ASSERT_NE(plain, 1);
    // Built from the links in reverse order of creation to match the list, then without links[3],
    // which has type 1.
    std::vector<CCompBase*> plainOnes(links.rbegin(), links.rend());
    plainOnes.erase(std::find(plainOnes.begin(), plainOnes.end(), links[3]));
    EXPECT_EQ(page.GetLinkLines(plain), plainOnes);
    EXPECT_EQ(page.GetLinkLines(1), std::vector<CCompBase*>{links[3]});
    EXPECT_TRUE(page.GetLinkLines(4).empty());
    links[2]->SetDeleted(1); // flags leave the lists as they are
    EXPECT_EQ(listed(links[2], plain), 1);

    // A link type changed after the lists were gathered moves the link, in list order.
    links[4]->SetLinkType(1);
    // links[4] was added after links[3] and so stands nearer the head. It has to be put in at its
    // list position and not appended.
    EXPECT_EQ(page.GetLinkLines(1), (std::vector<CCompBase*>{links[4], links[3]}));
    EXPECT_EQ(listed(links[4], plain), 0);
    links[4]->SetLinkType(plain);
    EXPECT_EQ(listed(links[4], plain), 1);
    EXPECT_EQ(listed(links[4], 1), 0);

    // Added after the lists were gathered, so they have to pick up a new component too.
    CLinkLine* late = page.AddLink(devices[0], devices[3], "Gi2/0", "Gi2/1", false, nullptr, 0, false);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(listed(late, late->GetLinkType()), 1);

    links[5]->SetType(60);
    EXPECT_EQ(listed(links[5], plain), 0);
    links[5]->SetType(CLinkLine::kType);
    EXPECT_EQ(listed(links[5], plain), 1);

    // A link copied over another takes its kind and its link type.
    auto* other = new CLinkLine(1);
    // Its link type is 1, but with the type code 60 it isn't listed under any link type until
    // CopyObject gives it the kind of links[6].
    other->SetType(60);
    page.AddCreatedComponent(other, true, true);
    EXPECT_EQ(listed(other, 1), 0);
    other->CopyObject(links[6], false);
    EXPECT_EQ(listed(other, plain), 1);
    EXPECT_EQ(listed(other, 1), 0);
    // Only link lines are listed, whatever another object's type code says.
    auto* box2 = new CCompTextEx();
    page.AddCreatedComponent(box2, true, true);
    // The object is still a text box, so the type code alone must not get it into a list whose
    // entries are used as link lines.
    box2->SetType(CLinkLine::kType);
    EXPECT_EQ(listed(box2, plain) + listed(box2, 0), 0);
}

TEST_F(MapExtentTable, ARenameReachesLinksAddedAfterTheRelationsWereBuiltAndOnlyThose) {
    // devices[0] and devices[1] are linked by links[0]; a second link is added to the built page.
    CCompDevice* extra = mapops::AddDevice(page, "Extra", CRect(900, 900, 940, 940));
    // Joins devices[0] to a new device, so a rename of devices[0] has to reach two links: one
    // known when the relations were built and one added later.
    CLinkLine* late = page.AddLink(devices[0], extra, "Gi1/0", "Gi1/1", false, nullptr, 0, false);
    ASSERT_NE(late, nullptr);
    late->SetDeleted(1); // deleted links are renamed too
    page.ChangeDeviceName(static_cast<int>(devices[0]->GetObjectID()), "d0-renamed");
    EXPECT_EQ(links[0]->GetDevName(0), "d0-renamed");
    EXPECT_EQ(late->GetDevName(0), "d0-renamed");
    // The rename changes the end that belongs to the device; the other end keeps its name.
    EXPECT_EQ(late->GetDevName(1), "Extra");
    // links[1] joins devices 2 and 3.
    EXPECT_EQ(links[1]->GetDevName(0), "D2") << "a link of other devices keeps its names";
}

TEST_F(MapExtentTable, ThePagesListsOfRarerKindsFollowKindChanges) {
    auto notes = [&] {
        const auto boxes = page.GetKindLists().NoteBoxes();
        return std::count(boxes.begin(), boxes.end(), box);
    };
    // Taken before the kind changes, to show that a new kind leaves the component's place in the
    // page order alone.
    const std::size_t position = page.GetOrderIndex().Position(box);
    EXPECT_EQ(notes(), 0);
    // Type 65 is listed among the note boxes and type 61 is not, so the box has to enter the list
    // here and leave it again below.
    box->SetType(65); // the list is unchanged; the kind is not
    EXPECT_EQ(notes(), 1);
    EXPECT_EQ(page.GetOrderIndex().Position(box), position);
    box->SetType(61);
    EXPECT_EQ(notes(), 0);
}
