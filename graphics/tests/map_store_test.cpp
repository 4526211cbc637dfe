// The page's component store: the page extent, the occupied rectangles, the bulk deletions, the id lookups,
// the kind lists and the spatial index answer what walks over the list written here answer, after changes
// of every kind.

#include "graphics/command/x_cmd_del.h"
#include "graphics/command/x_cmd_map_size.h"
#include "graphics/command/x_cmd_multiple.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_table.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/kinds.h"
#include "graphics/l2/comp_switch.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/label/comp_label.h"
#include "graphics/layer/layer.h"
#include "graphics/link/comp_link.h"
#include "graphics/link/link_flash.h"
#include "graphics/map/component_list.h"
#include "graphics/map/component_store.h"
#include "graphics/map/occupied_area.h"
#include "graphics/module/graphics_module.h"
#include "graphics/tests/recorded_page_paint.h"
#include "graphics/text/comp_text_ex.h"
#include "l2_test_support.h"
#include "map_ops_support.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

// The answers of walks over the components themselves.
CRect WalkedRealRect(CNetMap& page) {
    // Unites the real rectangles of the components the page shows, then widens the union by 10 on
    // each side: rectangles (0, 0, 40, 40) and (100, 0, 140, 40) give (-10, -10, 150, 50).
    // Visibility is asked of the page and not of the component, because layers and zoom count as
    // well.
    CRect area;
    for (CCompBase* comp : page.GetComponentList())
        if (page.IsComponentVisiable(comp))
            area |= comp->GetRealRect(1.0);
    area.InflateRect(10, 10);
    return area;
}

// A component listed twice is held once.
std::vector<CRect> WalkedOccupied(CNetMap& page, const CCompBase* except) {
    std::vector<CRect> rects;
    std::vector<const CCompBase*> seen;
    // The comma expression notes the component and yields true, so a first meeting goes on to the
    // remaining conditions while a repeat stops at the find. Base types 6 and 11 are the ones the
    // store groups as DeviceOrSite. The rectangles come out in list order, and the page's answer
    // is compared in that order.
    for (CCompBase* comp : page.GetComponentList())
        if (std::find(seen.begin(), seen.end(), comp) == seen.end() && (seen.push_back(comp), true) &&
            comp != except && !comp->IsDeleted() && (comp->GetBaseType() == 6 || comp->GetBaseType() == 11))
            rects.push_back(comp->GetRealRect(1.0));
    return rects;
}

// A page with thirty devices in a grid, a name label under each, fifteen links and a text box,
// together with the check that sets the page's answers against the walks above. The vectors hold
// plain pointers to components the page deletes, so a test that takes one off the list has to put
// it back before it ends.
class MapStore : public vexa::ui::testing::AppTest {
protected:
    CNetMap page;
    std::vector<CCompDevice*> devices;
    std::vector<CCompLabel*> names;
    std::vector<CLinkLine*> links;
    // The labels at the two ends of links[0]; those of the other links are not kept.
    CCompLabel* portLabels[2] = {};
    CCompTextEx* box = nullptr;

    void SetUp() override {
        AppTest::SetUp();
        for (int i = 0; i < 30; ++i) {
            // Six columns, 100 units apart: device 7 stands at (100, 100, 140, 140) and device 29
            // at (500, 400, 540, 440).
            const int x = (i % 6) * 100, y = (i / 6) * 100;
            devices.push_back(mapops::AddDevice(page, "D" + std::to_string(i), CRect(x, y, x + 40, y + 40)));
            names.push_back(mapops::AddLabel(page, devices.back(), devices.back()->GetDevNmgrID(), "", 1));
            // Two units below the device, so the label touches neither its device nor the next
            // row.
            names.back()->SetNormalRect(CRect(x, y + 42, x + 30, y + 54));
        }
        // Neighbours are joined in pairs, 0 with 1 up to 28 with 29, so links[k] runs from
        // devices[2k] to devices[2k + 1].
        for (int i = 0; i + 1 < 30; i += 2)
            links.push_back(mapops::AddLinkWithPortLabels(page, devices[i], devices[i + 1], "Gi0/0", "Gi0/1",
                                                          i == 0 ? portLabels : nullptr));
        // The one link of type 1, which is what ClearBgpLinks looks for, until a test changes
        // others.
        links[3]->SetLinkType(1);
        // A component whose extent the table does not hold.
        box = new CCompTextEx();
        box->SetNormalRect(CRect(20, 20, 90, 60));
        page.AddCreatedComponent(box, true, true);
        // Comes last, when devices, labels and links are all on the page and can be related to one
        // another.
        page.BuildCompRelationship(nullptr);
    }

    // The page answers as the walks do.
    void ExpectSameAnswers(const std::string& what) {
        {
            SCOPED_TRACE(what);
            EXPECT_EQ(page.GetRealRect(), WalkedRealRect(page));
            EXPECT_EQ(page.GetOccupiedRects(), WalkedOccupied(page, nullptr));
            // The device passed here is left out of the occupied rectangles, so its own place
            // counts as free.
            EXPECT_EQ(page.GetOccupiedRects(devices[7]), WalkedOccupied(page, devices[7]));
            // The point searches' candidates (their deleted flags read only on a hit) agree on every
            // device's centre, the deleted ones' included.
            const OccupiedArea area = page.GetOccupiedArea(devices[7]);
            const std::vector<CRect> walked = WalkedOccupied(page, devices[7]);
            for (CCompDevice* device : devices) {
                const CPoint centre = device->GetRealRect(1.0).CenterPoint();
                // The centre of a device normally lies in its own rectangle, so it is free only if
                // that device is deleted or is the excepted one and no other live device or site
                // covers it.
                EXPECT_EQ(area.IsFreePoint(centre),
                          std::none_of(walked.begin(), walked.end(),
                                       [&](const CRect& r) { return r.PtInRect(centre); }))
                    << "at the centre of device " << device->GetDevNmgrID();
            }
        }
    }
};

} // namespace

TEST_F(MapStore, AnswersFollowChangesOfEveryKind) {
    // Made before the table of changes because the lambdas capture it.
    CLayer* layer = page.AddLayer("hidden later");
    ASSERT_NE(layer, nullptr);
    // The changes build on one another and must stay in this order: devices[29] is moved, deleted
    // and later brought back, zoom and layer changes are each reversed, and a removal follows the
    // addition it takes back.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"move a device", [&] { devices[29]->OnOffset(400, 300, 1.0); }},
        {"move a label out beyond everything", [&] { names[0]->OnOffset(-250, -120, 1.0); }},
        {"resize a device", [&] { devices[5]->SetNormalRect(CRect(500, 0, 900, 60)); }},
        {"rotate a label", [&] { names[0]->SetRadian(0.7f); }},
        {"a label's text and size",
         [&] {
             names[1]->SetValueString("a much longer name than before");
             // The rectangle grows from (100, 42, 130, 54) to (100, 42, 420, 54).
             names[1]->SetNormalRect(CRect(100, 42, 420, 54));
         }},
        {"delete a device", [&] { devices[29]->SetDeleted(1); }},
        {"delete the label beyond everything", [&] { names[0]->SetDeleted(1); }},
        {"hide a device", [&] { devices[5]->SetVisible(0); }},
        {"always visible while hidden", [&] { devices[5]->SetAlwaysVisible(1); }},
        {"a label beyond everything on a layer that is then hidden",
         [&] {
             // Placed this far left, the label sets the left edge of the page's extent. Hiding its
             // layer then has to bring the edge back in, although nothing about the label itself
             // changes at that moment.
             names[1]->SetNormalRect(CRect(-500, 42, 30, 54));
             names[1]->SetLayerID(layer->GetLayerID());
             layer->SetVisiable(false);
         }},
        {"the layer shown again", [&] { layer->SetVisiable(true); }},
        {"zoomed out below the port label threshold", [&] { page.SetActiveZoom(0.2); }},
        {"zoomed back", [&] { page.SetActiveZoom(1.0); }},
        {"intelligent zoom", [&] { page.SetIntelligentZoom(1); }},
        {"the content shifted on an intelligent page", [&] { page.OffsetMapContent(CSize(-70, 45)); }},
        {"intelligent zoom off", [&] { page.SetIntelligentZoom(0); }},
        {"a small icon sized by a setting", [&] { devices[3]->SetIconSizeLevel(0); }},
        {"a label's kind", [&] { names[2]->SetValueType(4); }},
        {"the box kept aside grows", [&] { box->SetNormalRect(CRect(-300, -300, 90, 60)); }},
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
             // Makes a second entry for a device that is already listed; its rectangle must still
             // be counted once.
             page.GetComponentList().push_back(devices[2]);
             // The extent is asked for before the shift, so one that was held over without being
             // brought up to date would show as a wrong answer afterwards.
             page.GetRealRect();
             page.GetRealRect();
             page.OffsetMapContent(CSize(-400, 9));
         }},
        {"listed once again", [&] { page.GetComponentList().pop_back(); }},
        {"shifted back", [&] { page.OffsetMapContent(CSize(400, -9)); }},
    };
    ExpectSameAnswers("before any change");
    CCompBase* removed = nullptr;
    for (const auto& [what, change] : changes) {
        // The step drops the last entry without deleting the component. The pointer is saved here,
        // before the step runs, as nothing else would lead back to it.
        if (what == "remove it again")
            removed = page.GetComponentList().back();
        change();
        // Comparing after each change ties a wrong answer to the change that caused it.
        ExpectSameAnswers(what);
    }
    page.GetComponentList().push_back(removed); // the page deletes it
}

TEST_F(MapStore, AHiddenTableInsideTheAreaStillForgetsItsDrawing) {
    auto* table = new CCompTable();
    // Lies within the grid of devices, so the table cannot move an edge of the extent whether it
    // is shown or not.
    table->SetNormalRect(CRect(110, 110, 150, 150));
    page.AddCreatedComponent(table, true, true);
    page.SetActiveZoom(0.2); // tables show only from 0.5 to 1.5
    // In the second round nothing but the drawn flag has changed, so an extent the page already
    // knows must not keep it from resetting the flag.
    for (int round = 0; round < 2; ++round) {
        table->SetDrawnState(true);
        const CRect area = page.GetRealRect();
        // Checked before the walk below, which asks about the table's visibility itself; the flag
        // thus tells what GetRealRect did and nothing else.
        EXPECT_FALSE(table->HasBeenDrawn());
        EXPECT_EQ(area, WalkedRealRect(page));
    }
}

TEST_F(MapStore, BulkDeletionsSeeKindAndFlagChanges) {
    links[0]->SetLinkType(1); // a second BGP link
    links[3]->SetDeleted(1);  // the first one already deleted
    links[5]->SetType(60);    // no longer a link line to the walk
    CXCmdMultiple group;
    // One link qualifies: links[0] is live and of type 1, links[3] is of that type but deleted,
    // and links[5] has another type code.
    EXPECT_EQ(page.ClearBgpLinks(&group), 1);
    EXPECT_TRUE(links[0]->IsDeleted());
    EXPECT_TRUE(portLabels[0]->IsDeleted());
    EXPECT_TRUE(portLabels[1]->IsDeleted());
    group.SetExecuted();
    group.Undo();
    EXPECT_FALSE(links[0]->IsDeleted());
    EXPECT_FALSE(portLabels[0]->IsDeleted());

    links[5]->SetType(CLinkLine::kType);
    links[5]->SetLinkType(1);
    // The undo gave links[0] back and links[5] now qualifies, which makes 2; links[3] is still
    // deleted. Passing null deletes without recording anything for an undo.
    EXPECT_EQ(page.ClearBgpLinks(nullptr), 2) << "a kind changed back is seen again";

    // Every live device, none of the others.
    devices[4]->SetDeleted(1);
    CXCmdMultiple devicesGone;
    // Base type 6 stands for devices. Thirty less the one deleted just above gives 29, while the
    // loop below finds all thirty deleted, that one included.
    EXPECT_EQ(page.ClearComp(6, 0, &devicesGone), 29);
    for (CCompDevice* device : devices)
        EXPECT_TRUE(device->IsDeleted());
    EXPECT_FALSE(box->IsDeleted());
}

using MapBulkDeletion = vexa::ui::testing::AppTest;

TEST_F(MapBulkDeletion, BgpLinksAcrossManyBatchesAreAllTakenWithTheirPortLabels) {
    // Once with the page's list of them read before the changes, once without.
    for (const bool gatheredFirst : {false, true}) {
        SCOPED_TRACE(gatheredFirst ? "read before" : "not read before");
        CNetMap page;
        std::vector<CCompDevice*> devices;
        // A single row of 150 devices, joined one to the next by 149 links, so inner devices carry
        // two links each.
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
            // Two links out of three become BGP links: indexes 0, 2, 3, 5, 6 and so on, 99 of the
            // 149.
            if (i % 3 != 1)
                links.back()->SetLinkType(1);
        }
        page.BuildCompRelationship(nullptr);
        if (gatheredFirst) {
            // Asking for both lists makes the page gather them, and together they account for each
            // link, so the plain links made here have link type 0. In the other round the test
            // reads neither list before the deletion.
            ASSERT_EQ(page.GetLinkLines(0).size() + page.GetLinkLines(1).size(), links.size());
        }
        links[40]->SetDeleted(1);  // already gone: passed over
        links[41]->SetLinkType(1); // made a BGP link after the list was gathered: taken
        links[44]->SetLinkType(0); // and one no longer a BGP link: left

        CXCmdMultiple group;
        // States which links should go, by index, after the three changes above. It holds for 98
        // links: the 99 whose index leaves 0 or 2 when divided by 3, less number 44.
        auto taken = [](size_t i) { return (i % 3 != 1 || i == 41) && i != 40 && i != 44; };
        int expected = 0;
        for (size_t i = 0; i < links.size(); ++i)
            expected += taken(i);
        EXPECT_EQ(page.ClearBgpLinks(&group), expected);
        for (size_t i = 0; i < links.size(); ++i) {
            SCOPED_TRACE("link " + std::to_string(i));
            EXPECT_EQ(links[i]->IsDeleted() != 0, taken(i) || i == 40);
            // links[40] was deleted through its flag alone, so its labels stay; a link taken by
            // ClearBgpLinks takes both of its labels along.
            EXPECT_EQ(labels[i].first->IsDeleted() != 0, taken(i));
            EXPECT_EQ(labels[i].second->IsDeleted() != 0, taken(i));
        }
        group.SetExecuted();
        group.Undo();
        for (size_t i = 0; i < links.size(); ++i) {
            // The undo gives back what the group deleted, and links[40] was gone before the group
            // began.
            EXPECT_EQ(links[i]->IsDeleted() != 0, i == 40);
            EXPECT_FALSE(labels[i].first->IsDeleted());
        }
    }
}

TEST_F(MapStore, ThePagesListsOfLinkLinesFollowTheListKindsAndLinkTypes) {
    // Asks the page again at each call and returns a count rather than a yes or no, so an expected
    // 1 also rules out a link listed twice.
    auto listed = [&](const CCompBase* comp, int linkType) {
        const std::vector<CCompBase*>& lines = page.GetLinkLines(linkType);
        return std::count(lines.begin(), lines.end(), comp);
    };
    // In list order (the page adds at the head), one list per link type.
    const int plain = links[0]->GetLinkType();
    // The test does not assume which number plain links carry, but it needs it to differ from 1,
    // or the two lists compared below would be one.
    ASSERT_NE(plain, 1);
    std::vector<CCompBase*> plainOnes(links.rbegin(), links.rend());
    // SetUp gave links[3] type 1, so it belongs in the other list.
    plainOnes.erase(std::find(plainOnes.begin(), plainOnes.end(), links[3]));
    EXPECT_EQ(page.GetLinkLines(plain), plainOnes);
    EXPECT_EQ(page.GetLinkLines(1), std::vector<CCompBase*>{links[3]});
    EXPECT_TRUE(page.GetLinkLines(4).empty());
    links[2]->SetDeleted(1); // flags leave the lists as they are
    EXPECT_EQ(listed(links[2], plain), 1);

    // A link type changed after the lists were gathered moves the link, in list order.
    links[4]->SetLinkType(1);
    // links[4] was added after links[3] and so stands nearer the head; the move between lists must
    // put it in front, not at the end.
    EXPECT_EQ(page.GetLinkLines(1), (std::vector<CCompBase*>{links[4], links[3]}));
    EXPECT_EQ(listed(links[4], plain), 0);
    links[4]->SetLinkType(plain);
    EXPECT_EQ(listed(links[4], plain), 1);
    EXPECT_EQ(listed(links[4], 1), 0);

    // Added after the lists have been read, so the page has to bring them up to date with the list
    // of components.
    CLinkLine* late = page.AddLink(devices[0], devices[3], "Gi2/0", "Gi2/1", false, nullptr, 0, false);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(listed(late, late->GetLinkType()), 1);

    // Still a CLinkLine object with its link type unchanged; the other type code alone takes it
    // out of the list.
    links[5]->SetType(60);
    EXPECT_EQ(listed(links[5], plain), 0);
    links[5]->SetType(CLinkLine::kType);
    EXPECT_EQ(listed(links[5], plain), 1);

    // A link copied over another takes its kind and its link type.
    auto* other = new CLinkLine(1);
    other->SetType(60);
    page.AddCreatedComponent(other, true, true);
    EXPECT_EQ(listed(other, 1), 0);
    // The copy brings over the type code of links[6] as well as its link type, so the link enters
    // the plain list and not the one it was constructed for.
    other->CopyObject(links[6], false);
    EXPECT_EQ(listed(other, plain), 1);
    EXPECT_EQ(listed(other, 1), 0);
    // Only link lines are listed, whatever another object's type code says.
    auto* box2 = new CCompTextEx();
    page.AddCreatedComponent(box2, true, true);
    // The reverse of the case above: the code of a link line on an object of another class. A
    // component is listed only when class and code both fit.
    box2->SetType(CLinkLine::kType);
    EXPECT_EQ(listed(box2, plain) + listed(box2, 0), 0);
}

TEST_F(MapStore, ARenameReachesLinksAddedAfterTheRelationsWereBuiltAndOnlyThose) {
    // devices[0] and devices[1] are linked by links[0]; a second link is added to the built page.
    CCompDevice* extra = mapops::AddDevice(page, "Extra", CRect(900, 900, 940, 940));
    CLinkLine* late = page.AddLink(devices[0], extra, "Gi1/0", "Gi1/1", false, nullptr, 0, false);
    ASSERT_NE(late, nullptr);
    late->SetDeleted(1); // deleted links are renamed too
    // The device is named by its object id, and the names kept by links at that end are rewritten.
    // Both links[0] and late have it at end 0; the other end of late must go on naming Extra.
    page.ChangeDeviceName(static_cast<int>(devices[0]->GetObjectID()), "d0-renamed");
    EXPECT_EQ(links[0]->GetDevName(0), "d0-renamed");
    EXPECT_EQ(late->GetDevName(0), "d0-renamed");
    EXPECT_EQ(late->GetDevName(1), "Extra");
    EXPECT_EQ(links[1]->GetDevName(0), "D2") << "a link of other devices keeps its names";
}

TEST_F(MapStore, ThePagesListsOfRarerKindsFollowKindChanges) {
    ComponentStore& store = page.GetStore();
    auto notes = [&] {
        const auto& boxes = store.OfKind(ComponentStore::Kind::NoteBox);
        return std::count(boxes.begin(), boxes.end(), box);
    };
    // The component just ahead of the box in the list. Stepping back with std::prev needs the box
    // not to be first, which holds because it was appended to a page already filled.
    const CCompBase* before =
        *std::prev(std::find(page.GetComponentList().begin(), page.GetComponentList().end(), box));
    EXPECT_EQ(notes(), 0);
    box->SetType(65); // the list is unchanged; the kind is not
    EXPECT_EQ(notes(), 1);
    // The change of kind must not disturb the positions: the component ahead of the box still
    // comes before it.
    EXPECT_TRUE(store.Before(before, box));
    box->SetType(61);
    EXPECT_EQ(notes(), 0);
}

namespace {

// What the store answers, against walks over the list.
void ExpectStoreAgreesWithTheList(CNetMap& page, const std::string& what) {
    SCOPED_TRACE(what);
    ComponentStore& store = page.GetStore();
    const CComponentList& list = page.GetComponentList();
    // A plain copy of the list, with repeated entries kept; the store's array is expected to
    // repeat them too.
    const std::vector<CCompBase*> listed(list.begin(), list.end());
    EXPECT_EQ(store.Array(), listed);
    // The list without repeats, in the order of first entries.
    std::vector<CCompBase*> once;
    // Looks through what was gathered so far for each entry, so the first of several entries
    // decides the place, and null entries are dropped.
    for (CCompBase* comp : listed)
        if (comp && std::find(once.begin(), once.end(), comp) == once.end())
            once.push_back(comp);
    // Each component's extent, read once (extents[i] is once[i]'s): the walks below ask it of every
    // component many times over.
    std::vector<CRect> extents;
    for (CCompBase* comp : once)
        extents.push_back(comp->GetRealRect(1.0));
    // Reversed, with a null and a second copy of the first component added. Sorting has to restore
    // list order and drop both extras, or it would not equal once.
    std::vector<CCompBase*> shuffled(once.rbegin(), once.rend());
    shuffled.push_back(nullptr);
    if (!once.empty())
        shuffled.push_back(once.front());
    store.SortByOrder(shuffled);
    EXPECT_EQ(shuffled, once);

    // The first component in list order with each id: live only, and deleted ones included.
    std::map<uint32_t, CCompBase*> firstLive, firstAny;
    // emplace leaves an existing key alone, so the first component met with an id stays. If A and
    // B share an id and A, the earlier one, is deleted, firstAny holds A and firstLive holds B.
    for (CCompBase* c : once) {
        firstAny.emplace(c->GetObjectID(), c);
        if (!c->IsDeleted())
            firstLive.emplace(c->GetObjectID(), c);
    }
    for (const auto& [id, first] : firstAny) {
        EXPECT_EQ(store.FindById(id, true), first) << "id " << id;
        const auto live = firstLive.find(id);
        // An id whose components are all deleted has no entry in firstLive, and the lookup of live
        // ones must then give null.
        EXPECT_EQ(store.FindById(id, false), live == firstLive.end() ? nullptr : live->second) << "id " << id;
    }

    // Restates each kind as a condition on the component itself. FreeLabel is the part of Label
    // without a parent, so hanging a label somewhere must change one list and leave the other.
    const std::vector<std::pair<ComponentStore::Kind, std::function<bool(CCompBase*)>>> kinds = {
        {ComponentStore::Kind::Bus, [](CCompBase* c) { return c->GetType() == 58; }},
        {ComponentStore::Kind::NoteBox, [](CCompBase* c) { return c->GetType() == 65; }},
        {ComponentStore::Kind::Site, [](CCompBase* c) { return c->GetType() == 74; }},
        {ComponentStore::Kind::Link, [](CCompBase* c) { return c->GetBaseType() == 9; }},
        {ComponentStore::Kind::Label, [](CCompBase* c) { return c->GetType() == 55; }},
        {ComponentStore::Kind::FreeLabel,
         [](CCompBase* c) { return c->GetType() == 55 && !c->GetParentComp(); }},
        {ComponentStore::Kind::DeviceOrSite,
         [](CCompBase* c) { return c->GetBaseType() == 6 || c->GetBaseType() == 11; }},
    };
    for (const auto& [kind, wanted] : kinds) {
        std::vector<CCompBase*> expected;
        std::copy_if(once.begin(), once.end(), std::back_inserter(expected), wanted);
        EXPECT_EQ(store.OfKind(kind), expected) << "kind " << static_cast<int>(kind);
    }
    for (const int linkType : {0, 1, 4}) {
        std::vector<CCompBase*> expected;
        // Asks for the class as well as the type code, since the steps of some tests change codes
        // without changing the object.
        for (CCompBase* c : once)
            if (auto* link = dynamic_cast<CLinkLine*>(c);
                link && c->GetType() == CLinkLine::kType && link->GetLinkType() == linkType)
                expected.push_back(c);
        EXPECT_EQ(store.LinkLines(linkType), expected) << "link type " << linkType;
    }

    // The extents the store keeps are the components' own.
    for (CCompBase* comp : once)
        EXPECT_EQ(store.ExtentOf(comp), comp->GetRealRect(1.0))
            << "extent of component " << comp->GetObjectID();
    // Reads the extents a second way, by the store's own visit, which must give the same
    // rectangles as asking for one component at a time.
    store.ForEachExtent([&](CCompBase* comp, const CRect& extent, int16_t) {
        EXPECT_EQ(extent, comp->GetRealRect(1.0)) << "extent visited of component " << comp->GetObjectID();
    });

    // The free-place searches' point test: a live device or site whose rectangle holds the point (left and
    // top inclusive, right and bottom exclusive), on each component's centre and corners.
    const CCompBase* except = once.empty() ? nullptr : once[once.size() / 2];
    std::vector<CRect> placeHolders; // the extents of the live devices and sites but except
    for (std::size_t i = 0; i < once.size(); ++i)
        if (CCompBase* c = once[i];
            c != except && !c->IsDeleted() && (c->GetBaseType() == 6 || c->GetBaseType() == 11))
            placeHolders.push_back(extents[i]);
    for (const CRect& r : extents) {
        // For (0, 0, 40, 40) the points are (20, 20), (0, 0) and (39, 39), which lie inside, then
        // (40, 40) and (-1, 0), which lie just outside.
        for (const CPoint p : {r.CenterPoint(), r.TopLeft(), CPoint(r.right - 1, r.bottom - 1),
                               CPoint(r.right, r.bottom), CPoint(r.left - 1, r.top)}) {
            const bool walked = std::any_of(placeHolders.begin(), placeHolders.end(),
                                            [&](const CRect& held) { return held.PtInRect(p); });
            EXPECT_EQ(store.AnyOfKindAt(ComponentStore::Kind::DeviceOrSite, p, except), walked)
                << "at (" << p.x << ", " << p.y << ")";
        }
    }

    // The labels by the id they hang on, and the links by the ids their ends are tied to.
    std::map<uint32_t, std::multiset<CCompBase*>> children, ends;
    for (CCompBase* c : once) {
        // typeid asks for exactly CCompLabel, so an object of a derived class is not expected
        // among the children.
        if (c->GetType() == Code(CompType::Label) && typeid(*c) == typeid(CCompLabel))
            children[static_cast<uint32_t>(static_cast<CCompLabel*>(c)->GetParentCompID())].insert(c);
        // A step below gives a device the base type of a link; the cast turns that one away, and a
        // link with fewer than two ends is passed over.
        if (auto* link = c->GetBaseType() == Code(BaseType::Link) ? dynamic_cast<CCompLink*>(c) : nullptr;
            link && link->GetLinkCompCount() >= 2)
            for (const int end : {0, 1})
                ends[link->GetLinkCompID(end)].insert(c);
    }
    // Besides the components' own ids this takes in the ids that labels and links refer to, so an
    // id that no listed component carries is asked for too.
    std::set<uint32_t> ids;
    for (CCompBase* c : once)
        ids.insert(c->GetObjectID());
    for (const auto& [id, held] : children)
        ids.insert(id);
    for (const auto& [id, held] : ends)
        ids.insert(id);
    for (const uint32_t id : ids) {
        // Indexing children and ends with an id they lack creates an empty set, which is the right
        // expectation there. The loop runs over ids, so these insertions do not disturb it.
        std::vector<CCompBase*> found;
        store.AppendChildren(static_cast<int>(id), found);
        EXPECT_EQ(std::multiset<CCompBase*>(found.begin(), found.end()), children[id]) << "labels of " << id;
        // Both calls append, so what the first one found has to go before the second.
        found.clear();
        store.AppendLinksEndingAt(id, found);
        EXPECT_EQ(std::multiset<CCompBase*>(found.begin(), found.end()), ends[id])
            << "links ending at " << id;
    }

    // Whether the extents lie inside an area: the box around them all, and that box less a unit on a side.
    CRect around;
    // Built with plain minimum and maximum, passing over empty rectangles so that a component
    // without an extent cannot pull the box towards it.
    for (const CRect& r : extents)
        if (!r.IsRectEmpty())
            around = around.IsRectEmpty()
                         ? r
                         : CRect(std::min(around.left, r.left), std::min(around.top, r.top),
                                 std::max(around.right, r.right), std::max(around.bottom, r.bottom));
    // The box itself, then the same box with its left side moved in by one and with its bottom
    // moved up by one; a component reaching that side is then no longer covered.
    for (const CRect& area : {around, CRect(around.left + 1, around.top, around.right, around.bottom),
                              CRect(around.left, around.top, around.right, around.bottom - 1)}) {
        const bool walked = std::all_of(extents.begin(), extents.end(),
                                        [&](const CRect& r) { return IsRectCovered(area, r); });
        EXPECT_EQ(store.ExtentsInside(area), walked) << "extents inside (" << area.left << ", " << area.top
                                                     << ", " << area.right << ", " << area.bottom << ")";
    }

    // Every component whose extent meets an area is answered, once and in list order.
    std::vector<CRect> areas = {CRect(0, 0, 0, 0), CRect(-5000, -5000, 5000, 5000)};
    // A rectangle may be turned over: (50, 50, 10, 10) becomes (10, 10, 50, 50), and the
    // comparison of sides below needs left before right and top before bottom.
    std::vector<CRect> boxes = extents; // normalised
    for (CRect& box : boxes)
        box.NormalizeRect();
    for (const CRect& r : extents) {
        areas.push_back(CRect(r.right, r.bottom, r.right + 3, r.bottom + 3)); // touching a corner
        // An area without width or height at the centre must still find the component around it.
        areas.push_back(CRect(r.CenterPoint().x, r.CenterPoint().y, r.CenterPoint().x, r.CenterPoint().y));
    }
    for (const CRect& area : areas) {
        std::vector<CCompBase*> found;
        store.Query(area, found);
        std::vector<CCompBase*> sorted = found;
        store.SortByOrder(sorted);
        // Sorting also removes repeats, so this fails on a wrong order and on a component answered
        // twice.
        EXPECT_EQ(found, sorted) << "in list order, once each";
        CRect a = area;
        a.NormalizeRect();
        // The answer is in list order, as once is: one walk over both tells which were answered.
        auto next = found.begin();
        for (std::size_t i = 0; i < once.size(); ++i) {
            CCompBase* comp = once[i];
            // Works because both sequences follow list order: next moves on when its component is
            // reached, which spares a search through the answer for each component.
            const bool answered = next != found.end() && *next == comp;
            if (answered)
                ++next;
            const CRect& r = boxes[i];
            // Shared edges count as meeting: (0, 0, 40, 40) and (40, 40, 43, 43) meet at one
            // point.
            const bool meets =
                r.left <= a.right && a.left <= r.right && r.top <= a.bottom && a.top <= r.bottom;
            // Checks one direction. The query may answer components that do not meet the area, but
            // it must not miss one that does.
            if (meets)
                EXPECT_TRUE(answered) << "component " << comp->GetObjectID() << " meets (" << area.left
                                      << ", " << area.top << ", " << area.right << ", " << area.bottom << ")";
        }
    }
}

} // namespace

TEST_F(MapStore, AgreesWithTheListThroughAddsMovesRemovalsAndKindChanges) {
    // The fixed seed repeats the same choices from run to run, so a failing step can be reached
    // again.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coord(-2000, 2000), pick(0, 1 << 20);
    std::vector<CCompBase*> removed; // taken off the list; deleted at the end
    // The box's own base type, noted by one step so that the next can give it back.
    int16_t boxBase = 0;
    CCompDevice* wide = nullptr;
    ExpectStoreAgreesWithTheList(page, "as set up");
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"a device added at the head, not appended",
         [&] {
             auto* d = new CCompDevice(1000);
             const int x = coord(random), y = coord(random);
             d->SetNormalRect(CRect(x, y, x + 40, y + 40));
             // The last argument decides the place: false puts the component at the head, true at
             // the end.
             page.AddCreatedComponent(d, true, false);
         }},
        {"a device moved far",
         [&] { devices[pick(random) % devices.size()]->OnOffset(coord(random), 777, 1.0); }},
        {"a label moved", [&] { names[pick(random) % names.size()]->OnOffset(-900, coord(random), 1.0); }},
        {"a link's points moved",
         [&] {
             const CPoint ends[2] = {CPoint(coord(random), coord(random)), CPoint(coord(random), 40)};
             links[pick(random) % links.size()]->SetTwoPoint(ends);
         }},
        {"a device made wider than the finest cells hold",
         [&] { devices[pick(random) % devices.size()]->SetNormalRect(CRect(-100000, 9, 100000, 49)); }},
        {"a device as wide as coordinates go",
         [&] {
             // Remembered because a later step has to make this device narrow for the length of
             // one shift.
             wide = devices[pick(random) % devices.size()];
             // Half the range to each side: the width is 1073741823 + 1073741824 = 2147483647, the
             // largest value a 32-bit int holds.
             wide->SetNormalRect(CRect(INT32_MIN / 2, -9, INT32_MAX / 2, 9));
         }},
        {"a link laid long and diagonal",
         [&] {
             // A long slanting line has a large box but passes through a small part of it, unlike
             // the wide devices above.
             const CPoint ends[2] = {CPoint(-9000 + coord(random), -7000),
                                     CPoint(8000, 9000 + coord(random))};
             links[pick(random) % links.size()]->SetTwoPoint(ends);
         }},
        {"a routed link's inner points changed within the same box",
         [&] {
             // The inner points lie between x = 0 and x = 1000, since coord gives at most 2000
             // either way: 2000 / 4 + 500 = 1000 and -2000 / 4 + 500 = 0. The box around the route
             // thus stays (0, 0, 1000, 900), and a change in the box cannot give the new route
             // away.
             std::vector<CPoint> route = {
                 {0, 0}, {coord(random) / 4 + 500, 0}, {coord(random) / 4 + 500, 900}, {1000, 900}};
             links[pick(random) % links.size()]->SetPointArray(route);
         }},
        {"a zig-zag link added, turned and moved",
         [&] {
             // Each round adds one more of these, and it is moved after it was listed, so the
             // store has to follow the move.
             auto* bolt = new CLinkFlash();
             bolt->SetTwoPoint(CPoint(coord(random), coord(random)), CPoint(coord(random), coord(random)));
             page.AddCreatedComponent(bolt, true, true);
             bolt->OnOffset(37, -11, 1.0);
         }},
        {"a device given a small icon, which the index keeps aside",
         [&] { devices[pick(random) % devices.size()]->SetIconSizeLevel(0); }},
        {"a device kept aside made a link object, and one made a link",
         [&] {
             // Takes the first device with icon size level 0, whichever it is, and changes its
             // base type while it stays a CCompDevice. One such device per round is enough, hence
             // the break.
             for (CCompDevice* d : devices)
                 if (d->GetIconSizeLevel() == 0) {
                     d->SetBaseType(pick(random) % 2 ? Code(BaseType::LinkObject) : Code(BaseType::Link));
                     break;
                 }
         }},
        {"a device turned over",
         [&] { devices[pick(random) % devices.size()]->SetNormalRect(CRect(50, 50, 10, 10)); }},
        {"a device deleted and another brought back",
         [&] {
             // The two picks are independent: they may hit the same device, or bring back one that
             // was not deleted.
             devices[pick(random) % devices.size()]->SetDeleted(1);
             devices[pick(random) % devices.size()]->SetDeleted(0);
         }},
        {"an id changed",
         [&] { devices[pick(random) % devices.size()]->SetObjectID(9000 + pick(random) % 50); }},
        {"two share an id", [&] { names[3]->SetObjectID(devices[4]->GetObjectID()); }},
        {"a link type changed",
         [&] { links[pick(random) % links.size()]->SetLinkType(pick(random) % 2 ? 1 : 4); }},
        {"a link's adjust point placed away from its line, then its type changed",
         [&] {
             CLinkLine* link = links[pick(random) % links.size()];
             link->SetCurveAdjustPoint(CPoint(coord(random), coord(random)));
             // Turns a straight link into a curved one or the reverse, so the adjust point set
             // just before starts or stops counting towards the extent.
             link->SetLinkType(link->IsCurved() ? 0 : 5);
         }},
        {"a component kept aside given a device's base type",
         [&] {
             boxBase = box->GetBaseType();
             box->SetBaseType(Code(BaseType::Device));
         }},
        {"and its base type given back", [&] { box->SetBaseType(boxBase); }},
        {"a kind changed", [&] { box->SetType(65); }},
        {"a kind changed back", [&] { box->SetType(61); }},
        {"a label hung on a component",
         [&] { names[pick(random) % names.size()]->SetParentComp(devices[pick(random) % devices.size()]); }},
        {"a label hung on nothing again",
         [&] { names[pick(random) % names.size()]->SetParentComp(nullptr); }},
        {"moved to the head",
         [&] {
             CComponentList& list = page.GetComponentList();
             // Removing an entry does not delete the component, so the pointer stays good for
             // listing it again at the head.
             CCompBase* comp = list.back();
             list.pop_back();
             list.push_front(comp);
         }},
        {"taken off the list",
         [&] {
             CComponentList& list = page.GetComponentList();
             // Picks an entry by position, so components the fixture has no pointer to, such as
             // port labels, can be drawn as well.
             auto it = std::next(list.begin(), static_cast<long>(pick(random) % list.size()));
             CCompBase* comp = *it;
             if (std::find(removed.begin(), removed.end(), comp) != removed.end())
                 return;
             list.remove(comp);
             removed.push_back(comp);
             // The component also leaves the fixture's vectors; otherwise a later step could
             // change one that is no longer on the page. Erasing from the vectors it is not in
             // does nothing.
             std::erase(devices, comp);
             std::erase(names, comp);
             std::erase(links, comp);
             // Later steps use the box without asking whether it is still listed, so a new one
             // takes its place.
             if (comp == box)
                 box = new CCompTextEx(), page.AddCreatedComponent(box, true, true);
         }},
        {"thirty added one after another at the same place",
         [&] {
             CComponentList& list = page.GetComponentList();
             // The position is taken once and held: each insertion goes directly ahead of the same
             // component, so the thirty end up in the order they were made, squeezed between two
             // neighbours.
             const auto at = std::next(list.begin(), static_cast<long>(list.size() / 2));
             for (int i = 0; i < 30; ++i) {
                 auto* d = new CCompDevice(1000);
                 d->SetNormalRect(CRect(i * 10, 5000, i * 10 + 8, 5008));
                 // The same thirty ids come again in the next round, which gives the lookups
                 // groups of components sharing an id.
                 d->SetObjectID(7000 + i);
                 list.insert(at, d);
             }
         }},
        // Far from the ends of the range (the box around the extents made tight again by a test of what it
        // covers), a shift trusts the components that tell their move was whole.
        {"the content shifted while the device as wide as coordinates go is narrow",
         [&] {
             // The wide device may have been taken off the list by an earlier step. It is then
             // left alone, as it no longer bears on the extents of the page.
             const bool held = std::find(devices.begin(), devices.end(), wide) != devices.end();
             const CRect wideRect = held ? wide->GetOriginalRect() : CRect();
             if (held)
                 wide->SetNormalRect(CRect(-50, -9, 50, 9));
             // Called for its effect on the store, so the result is not used; it has to come after
             // the narrowing and before the shift.
             page.GetStore().ExtentsInside(CRect(-1000000, -1000000, 1000000, 1000000));
             page.OffsetMapContent(CSize(coord(random), coord(random)));
             // The rectangle goes back to what it was before the shift, so this device ends the
             // step unmoved.
             if (held)
                 wide->SetNormalRect(wideRect);
         }},
        {"the content shifted", [&] { page.OffsetMapContent(CSize(coord(random), coord(random))); }},
        {"a link's end dragged at a zoom",
         [&] {
             CLinkLine* link = links[pick(random) % links.size()];
             // Chooses which of the two ends the next call drags, so it must come before it; the
             // zoom of 1.5 applies to the point given there.
             link->SetHitVertex(static_cast<int>(pick(random) % 2));
             link->OnAdjustVertex(CPoint(coord(random), coord(random)), 1.5);
         }},
        {"a curved link's adjust point dragged",
         [&] {
             CLinkLine* link = links[pick(random) % links.size()];
             // Type 5 makes the link curved, and vertex 2, after the two ends, is then its adjust
             // point.
             link->SetLinkType(5);
             link->SetHitVertex(2);
             link->OnAdjustVertex(CPoint(coord(random), coord(random)), 1.0);
         }},
        {"intelligent zoom", [&] { page.SetIntelligentZoom(1); }},
        {"a label under an icon's device moved on an intelligent page",
         [&] {
             CCompDevice* d = devices.front();
             d->OnOffset(311, -95, 1.0);
         }},
        {"the content shifted on an intelligent page",
         [&] { page.OffsetMapContent(CSize(coord(random), -40)); }},
        {"intelligent zoom off", [&] { page.SetIntelligentZoom(0); }},
    };
    // The later rounds run the same steps on what the earlier ones left behind: shared ids,
    // removed components, changed link types and one more batch of thirty devices.
    for (int round = 0; round < 3; ++round)
        for (const auto& [what, step] : steps) {
            step();
            ExpectStoreAgreesWithTheList(page, what + " (round " + std::to_string(round) + ")");
        }
    for (CCompBase* comp : removed)
        page.GetComponentList().push_back(comp); // the page deletes them
}

TEST_F(MapStore, ShiftsOfThePageFileEveryComponentWhereItMovedTo) {
    auto* extra = mapops::AddDevice(page, "Extra", CRect(250, 250, 290, 290)); // on a cell's edge
    ComponentStore& store = page.GetStore();
    // Every extent the store gives is the component's own.
    const auto expectExtents = [&](const std::string& what) {
        // Goes by the store's own visit, so components are checked as the store holds them and not
        // by asking for each one.
        store.ForEachExtent([&](CCompBase* comp, const CRect& extent, int16_t) {
            EXPECT_EQ(extent, comp->GetRealRect(1.0)) << what << ": component " << comp->GetObjectID();
        });
    };
    // One change made beforehand and the shift that follows it. The store has to take in the
    // change and the shift together, as nothing is compared between the two.
    struct Step {
        std::string what;
        std::function<void()> before;
        CSize offset;
    };
    // The page is never reset between steps, so later shifts also carry the fractions, turned
    // labels and odd links of earlier ones. Whole cells are multiples of 256: (256, -512) is one
    // cell right and two up, and the second step takes it back.
    const std::vector<Step> steps = {
        {"by whole cells", [] {}, CSize(256, -512)},
        {"by whole cells back", [] {}, CSize(-256, 512)},
        {"by a fraction of a cell", [] {}, CSize(5, 3)},
        {"across the origin, by more than a cell", [] {}, CSize(-300, -70)},
        {"with deleted components",
         [&] {
             devices[8]->SetDeleted(1);
             links[2]->SetDeleted(1);
             portLabels[1]->SetDeleted(1);
         },
         CSize(77, -13)},
        {"with a turned label", [&] { names[4]->SetRadian(0.7f); }, CSize(-3, 1)},
        // Moved by two thirds of a unit at zoom 1.5: the next move carries the fraction and moves it a unit
        // less.
        {"with a device carrying a fraction", [&] { extra->OnOffset(1, 1, 1.5); }, CSize(-5, -5)},
        {"with a device carrying a fraction, by whole cells", [&] { devices[11]->OnOffset(1, 1, 1.5); },
         CSize(-256, -256)},
        // Moves too small to change a rectangle still leave a fraction, which the next shift carries.
        {"with a label carrying a fraction it did not move by", [&] { names[2]->OnOffset(1, 0, 3.0); },
         CSize(-6, -2)},
        {"with a link carrying a fraction it did not move by", [&] { links[1]->OnOffset(1, 1, 4.0); },
         CSize(-5, -3)},
        {"with a link off the unit grid",
         [&] {
             links[4]->GetPointAddr()[0].x -= 0.5;
             // Writing through the point's address does not tell the link anything, so its
             // rectangle has to be worked out again by hand before the shift.
             links[4]->ComputeRectByPoints();
         },
         CSize(9, 4)},
        {"with a link without points", [&] { links[5]->SetPointNumber(0); }, CSize(-4, 6)},
        // A link line measures its rectangle again when it moves, from its type and adjust point too.
        {"with a straight link made curved, its adjust point placed away from it",
         [&] {
             // The adjust point goes far above the line while the link is still straight; making
             // it curved afterwards is what brings the point into the extent.
             links[6]->SetCurveAdjustPoint(CPoint(links[6]->GetPoint(0).x, -400));
             links[6]->SetLinkType(1);
         },
         CSize(6, -2)},
        {"with a curved link made straight, its adjust point placed away from it",
         [&] {
             // The opposite case: SetUp made this link curved, so its far adjust point counts at
             // first and stops counting with the change to type 0.
             links[3]->SetCurveAdjustPoint(CPoint(links[3]->GetPoint(0).x, 900));
             links[3]->SetLinkType(0);
         },
         CSize(-8, 1)},
        // (0, 0) stands for an adjust point not placed: one a shift brings there is no longer measured.
        {"with a curved link's adjust point shifted onto the page's corner",
         [&] {
             links[7]->SetLinkType(5);
             // The shift by (-4, 9) takes (4, -9) to exactly (0, 0).
             links[7]->SetCurveAdjustPoint(CPoint(4, -9));
         },
         CSize(-4, 9)},
        {"with a turned flash link",
         [&] {
             auto* bolt = new CLinkFlash();
             bolt->SetTwoPoint(CPoint(310, 40), CPoint(370, 75));
             page.AddCreatedComponent(bolt, true, true);
             // Turned once it is on the page, so the store has already filed it unturned.
             bolt->SetRadian(0.4f);
         },
         CSize(-3, 5)},
        {"with port labels moved onto their links",
         [&] {
             portLabels[0]->SetNormalRect(CRect(0, 0, 40, 12));
             // Starts on the negative side of both axes; the shift by (3, 2) takes (-2, -2, 38,
             // 10) to (1, 0, 41, 12).
             portLabels[1]->SetNormalRect(CRect(-2, -2, 38, 10));
         },
         CSize(3, 2)},
        {"on an intelligent page", [&] { page.SetIntelligentZoom(1); }, CSize(41, 9)},
        {"on an intelligent page, by whole cells", [] {}, CSize(0, 256)},
        {"on an intelligent page, a device carrying a fraction", [&] { devices[0]->OnOffset(1, 1, 1.5); },
         CSize(-7, -7)},
        // The switch moves its ports, which are told of that move as well as of their own.
        {"with a switch and its ports",
         [&] {
             CCompSwitch* sw = l2test::AddSwitch(page, CRect(700, 100, 900, 200));
             // The ports sit on the top edge of the switch and are components of the page in their
             // own right.
             l2test::AddPort(page, sw, "Fa0/1", 0, 0, CRect(710, 100, 720, 107));
             l2test::AddPort(page, sw, "Fa0/2", 0, 1, CRect(730, 100, 740, 107));
         },
         CSize(9, -6)},
        {"with a switch and its ports, by whole cells", [] {}, CSize(512, 0)},
        {"a device listed twice", [&] { page.GetComponentList().push_back(devices[6]); }, CSize(-11, 4)},
        {"listed once again", [&] { page.GetComponentList().pop_back(); }, CSize(-256, -256)},
    };
    for (const Step& step : steps) {
        step.before();
        page.OffsetMapContent(step.offset);
        // The first check compares the store with the list, the second the page's extent and
        // occupied places, and the third the extents once more after those reads.
        ExpectStoreAgreesWithTheList(page, step.what);
        ExpectSameAnswers(step.what);
        expectExtents(step.what);
    }
}

// The page's own shifts (growing over a rectangle, cropping to what it shows) and their undo and redo, with
// components whose moves are not all whole and links whose adjust points lie away from their lines.
TEST_F(MapStore, GrowingAndCroppingThePageAndTheirUndoKeepTheStoreRight) {
    // links[3] is curved from SetUp, so this point counts at once; for links[5] it counts after
    // the next line makes that link curved.
    links[3]->SetCurveAdjustPoint(CPoint(links[3]->GetPoint(0).x, -150));
    links[5]->SetCurveAdjustPoint(CPoint(links[5]->GetPoint(0).x, 700));
    links[5]->SetLinkType(5);
    names[6]->SetRadian(0.5f);
    // One unit at zoom 1.5 is two thirds of a unit on the page, which leaves a fraction for the
    // growth and the crops to carry.
    devices[9]->OnOffset(1, 1, 1.5);
    page.SetIntelligentZoom(1);
    // Each command records its own change and is undone or done again by later steps, so all three
    // must live as long as the table of steps.
    CXCmdMapSize grow(&page, nullptr), crop(&page, nullptr), cropWithMargins(&page, nullptr);
    // An undo follows the change it takes back, with no other shift in between. The two changes of
    // links[3] stand outside the commands, so an undo meets the link as it is now: it is straight
    // while the first crop is made and undone.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"grown over a rectangle above and left",
         [&] { page.ExtendMapToCoverRect(CRect(-333, -217, 50, 50), &grow, nullptr); }},
        {"the growth undone", [&] { grow.Undo(); }},
        {"the growth done again", [&] { grow.Do(); }},
        {"a link made straight, its adjust point away", [&] { links[3]->SetLinkType(0); }},
        {"cropped to what it shows", [&] { page.CropMapToRealSize(&crop, 0, 0, 0); }},
        {"the crop undone", [&] { crop.Undo(); }},
        {"a link made curved again", [&] { links[3]->SetLinkType(1); }},
        {"cropped with margins", [&] { page.CropMapToRealSize(&cropWithMargins, 1, 17, 5); }},
        {"the crop with margins undone", [&] { cropWithMargins.Undo(); }},
        {"the crop with margins done again", [&] { cropWithMargins.Do(); }},
    };
    for (const auto& [what, step] : steps) {
        step();
        ExpectStoreAgreesWithTheList(page, what);
        ExpectSameAnswers(what);
    }
}

TEST_F(MapStore, TheFreePlaceSearchFollowsAComponentIntoAndOutOfTheDevicesKinds) {
    ComponentStore& store = page.GetStore();
    CLinkLine* link = links[2];
    // links[2] joins devices 4 and 5, which leave a gap from x = 440 to x = 500, so the middle of
    // the link has no device under it.
    const CPoint middle = link->GetRealRect(1.0).CenterPoint();
    ASSERT_FALSE(store.AnyOfKindAt(ComponentStore::Kind::DeviceOrSite, middle, nullptr));
    // Nothing but the base type changes, neither position nor class, and the point search must
    // take the link in and let it go again by that alone.
    link->SetBaseType(Code(BaseType::Device));
    EXPECT_TRUE(store.AnyOfKindAt(ComponentStore::Kind::DeviceOrSite, middle, nullptr));
    link->SetBaseType(Code(BaseType::Link));
    EXPECT_FALSE(store.AnyOfKindAt(ComponentStore::Kind::DeviceOrSite, middle, nullptr));
}

// Labels hang on the first component in the list with their parent's id. A page whose components share one
// id (a file that gives them none) files its labels again when that first one comes, not once per component.
class MapStoreFiling : public vexa::ui::testing::AppTest {};

TEST_F(MapStoreFiling, ComponentsSharingAnIdFileTheirLabelsAgainOnlyForTheFirst) {
    // A store on its own, without a page: the test supplies the filing rule and keeps the
    // components alive.
    ComponentStore store;
    std::map<const CCompBase*, int> filed;
    // The store asks this rule whenever it files a component, so counting the calls shows how
    // often each one was filed. The rectangle is the same for all, as places play no part here.
    store.SetFilingRule([&](CCompBase* comp) {
        ++filed[comp];
        ComponentFiling filing;
        filing.aside = false;
        filing.rect = CRect(0, 0, 10, 10);
        if (auto* label = dynamic_cast<CCompLabel*>(comp)) {
            // Tells the store that this component hangs on another and by which id, which is what
            // makes it depend on the first component listed with that id.
            filing.hasParent = true;
            filing.parentId = label->GetParentCompID();
        }
        return filing;
    });
    std::vector<std::unique_ptr<CCompBase>> owned;
    const auto device = [&] {
        owned.push_back(std::make_unique<CCompDevice>(1000));
        owned.back()->SetObjectID(7);
        return owned.back().get();
    };
    std::vector<CCompBase*> labels;
    for (int i = 0; i < 3; ++i) {
        auto* label = new CCompLabel(CRect(0, 0, 10, 10));
        label->SetParentCompID(7);
        owned.emplace_back(label);
        labels.push_back(label);
        // The labels are listed while no device with id 7 exists yet, so they start out with a
        // parent that cannot be found.
        store.List().push_back(label);
    }
    const auto expectFiled = [&](int times, const char* what) {
        for (CCompBase* label : labels)
            EXPECT_EQ(filed[label], times) << what;
    };
    expectFiled(1, "added");

    for (int i = 0; i < 50; ++i)
        store.List().push_back(device());
    // The first of the fifty gives the labels something to hang on, which is their second filing.
    // The other 49 stand behind it and change nothing; filing per device would have given 51.
    expectFiled(2, "fifty devices with their parent's id appended");

    CCompBase* ahead = device();
    store.List().push_front(ahead);
    // Looked up before the counts are read, so a filing put off until the first question is
    // counted as well.
    EXPECT_EQ(store.FindById(7, true), ahead);
    expectFiled(3, "one with that id listed ahead of the rest");

    CCompBase* third = device();
    CCompBase* second = device();
    // Both go to the place right after the head, one after the other, so the one inserted last
    // comes first: ahead, second, third, then the rest.
    store.List().insert(std::next(store.List().begin()), third);
    store.List().insert(std::next(store.List().begin()), second);
    EXPECT_EQ(store.FindById(7, true), ahead);
    expectFiled(3, "two listed after the first");

    // Lookups follow the list's order as the first ones go.
    store.List().remove(ahead);
    // With the head gone, the next entry carrying the id takes over, although it was created after
    // third.
    EXPECT_EQ(store.FindById(7, true), second);
    second->SetDeleted(1);
    // The deleted flag keeps the component in the list; the lookup that includes deleted ones
    // still gives it, while the other goes on to third.
    EXPECT_EQ(store.FindById(7, true), second);
    EXPECT_EQ(store.FindById(7, false), third);
    store.List().remove(second);
    EXPECT_EQ(store.FindById(7, false), third);
    // The last argument limits the lookup to one type. Labels hang on id 7 here, but none carries
    // it.
    EXPECT_EQ(store.FindById(7, false, Code(CompType::Label)), nullptr);
    // owned is declared after the store and so is destroyed first; the list has to be empty by
    // then, or the store would be left holding deleted components.
    store.List().clear();
}

// A store that holds every component's extent exactly trusts a component that tells its move was whole: each
// class that tells it must move its real rectangle by just the offset, or say it did not.
TEST_F(MapStoreFiling, AShiftKeepsTheExactExtentOfEveryClassThatTellsItsMove) {
    ComponentStore store;
    // Declares the rectangle given here to be the exact extent, so after a shift the store's value
    // can be compared directly with the component's own.
    store.SetFilingRule([](CCompBase* comp) {
        ComponentFiling filing;
        filing.aside = false;
        filing.exact = true;
        filing.extent = filing.rect = comp->GetRealRect(1.0);
        return filing;
    });
    std::vector<std::unique_ptr<CCompBase>> owned;
    // Takes over ownership, lists the component and returns it with its description, so the
    // entries of held are listed in the order written.
    const auto hold = [&](CCompBase* comp, const std::string& what) {
        owned.emplace_back(comp);
        store.List().push_back(comp);
        return std::pair<CCompBase*, std::string>(comp, what);
    };
    auto* device = new CCompDevice(1000);
    device->SetNormalRect(CRect(10, 10, 50, 50));
    auto* label = new CCompLabel(CRect(60, 10, 90, 22));
    auto* line = new CLinkLine(1);
    const CPoint ends[2] = {CPoint(100, 100), CPoint(300, 140)};
    line->SetTwoPoint(ends);
    // Lies well above the line, which runs from y = 100 to y = 140, so the extent of the curve
    // depends on this point as well as on the ends.
    line->SetCurveAdjustPoint(CPoint(200, 30));
    auto* bolt = new CLinkFlash();
    bolt->SetTwoPoint(CPoint(310, 40), CPoint(370, 75));
    auto* sw = new CCompSwitch();
    sw->SetNormalRect(CRect(400, 100, 600, 200));
    // A port can be tied to the switch or left on its own; in both cases it is listed in the store
    // separately.
    const auto port = [&](CRect rect, bool ofTheSwitch) {
        auto* p = new CCompSwitchPort();
        p->SetNormalRect(rect);
        if (ofTheSwitch)
            sw->AddPort(p);
        return p;
    };
    CCompSwitchPort* deletedPort = port(CRect(430, 100, 440, 107), true);
    deletedPort->SetDeleted(1);
    const std::vector<std::pair<CCompBase*, std::string>> held = {
        hold(device, "a device"),
        hold(label, "a label"),
        hold(line, "a curved link line"),
        hold(bolt, "a flash link"),
        hold(sw, "a switch"),
        hold(port(CRect(410, 100, 420, 107), true), "a port of the switch"),
        hold(deletedPort, "a deleted port, which its switch leaves where it is"),
        hold(port(CRect(700, 100, 710, 107), false), "a port of no switch"),
    };
    // A small uneven shift and one by whole cells. The second starts where the first ended, so an
    // error left by the first is not wiped out.
    for (const CSize offset : {CSize(7, -5), CSize(-256, 512)}) {
        // The store does not move components itself: it gets the function that does and has to
        // bring its extents in line with the result.
        store.ShiftAll(offset, [offset](CCompBase* comp) { comp->OnOffset(offset.cx, offset.cy, 1.0); });
        for (const auto& [comp, what] : held)
            EXPECT_EQ(store.ExtentOf(comp), comp->GetRealRect(1.0)) << what;
    }
    store.List().clear();
}

namespace {

// The page written in the markup form, and in the line form its older files have.
std::unique_ptr<CNetMap> ReadBack(const std::string& path) {
    auto back = std::make_unique<CNetMap>();
    back->SetFullName(path);
    // The head is read first and the content after it, both from the name set just before. The
    // expectations do not stop the helper, so callers check the number of components themselves.
    EXPECT_TRUE(back->LoadHead());
    EXPECT_TRUE(back->Load());
    return back;
}

std::unique_ptr<CNetMap> ReadAsMarkup(CNetMap& page) {
    const std::string path = vexa::test::TempPath("maps/store_markup.vexa");
    // The page keeps this name afterwards, since saving goes by the name it holds.
    page.SetFullName(path);
    EXPECT_TRUE(page.Save());
    return ReadBack(path);
}

std::unique_ptr<CNetMap> ReadAsLineText(CNetMap& page) {
    std::ostringstream body;
    // The head of the line form is written out by hand; the components then write themselves in
    // list order, and the separator line closes their section.
    body << "14 1 0 800 600 16777215 42 1.0 1\n!Old\n<!Txt!>\n[END]\n0\n";
    for (CCompBase* comp : page.GetComponentList())
        comp->Save(body);
    body << "OV-OBJ-CATEGORY-SEPARATOR\n";
    const std::string path = vexa::test::TempPath("maps/store_line_text.vexa");
    vexa::test::WriteFile(path, body.str());
    return ReadBack(path);
}

// Collects by exact class, so objects of derived classes are left out, and the static_cast is
// right because typeid has just confirmed the type.
template <class T> std::vector<T*> AllOf(CNetMap& page) {
    std::vector<T*> out;
    for (CCompBase* comp : page.GetComponentList())
        if (comp && typeid(*comp) == typeid(T))
            out.push_back(static_cast<T*>(comp));
    return out;
}

} // namespace

// A page read from either form (its tables given back their spare room) goes on answering as the list does
// through the edits that follow: components added after the read, a wide device moved back and forth across
// the cell count that takes it a level up, renames, deletions and their undo and redo, link edits at zooms,
// shifts, growth and crops; a paint bounded by the view draws as it does from an index filed afresh; and the
// page read again after it let its components go answers as its list does too.
TEST_F(MapStore, PagesReadFromEitherFormAgreeWithTheListThroughTheirEdits) {
    // The fixture's SetUp does not call this, unlike the one of the query tests.
    InitGraphics();
    std::filesystem::create_directories(vexa::test::TempPath("maps"));
    // 16 cells of the finest level: a move of a few units right or down takes it to 20.
    mapops::AddDevice(page, "Wide", CRect(10, 1030, 1010, 2030));
    CLinkLine* diagonal = page.AddLink(devices[0], devices[29], "Gi9/0", "Gi9/1", false, nullptr, 0, false);
    ASSERT_NE(diagonal, nullptr);
    // Reaches far beyond the grid on both sides, so the page read back holds a link with a very
    // large box.
    const CPoint far[2] = {CPoint(-3000, -2500), CPoint(4000, 3500)};
    diagonal->SetTwoPoint(far);
    page.BuildCompRelationship(nullptr);

    // The edits below go to the page that was read, not to the fixture's page, so both forms start
    // from the same components.
    for (const bool markup : {true, false}) {
        SCOPED_TRACE(markup ? "read from markup" : "read from line text");
        std::unique_ptr<CNetMap> read = markup ? ReadAsMarkup(page) : ReadAsLineText(page);
        CNetMap& p = *read;
        // Stops here if the form lost or doubled a component, as the later steps would fail for
        // that reason alone.
        ASSERT_EQ(p.GetComponentList().size(), page.GetComponentList().size());
        ExpectStoreAgreesWithTheList(p, "as read");
        std::vector<CCompDevice*> ds = AllOf<CCompDevice>(p);
        std::vector<CLinkLine*> ls = AllOf<CLinkLine>(p);
        CCompDevice* wide = nullptr;
        // Reading makes new objects, so the device is found again by its name; the fixture's
        // pointers belong to the other page.
        for (CCompDevice* d : ds)
            if (d->GetDevNmgrID() == "Wide")
                wide = d;
        ASSERT_NE(wide, nullptr);
        ASSERT_FALSE(ls.empty());
        // Seeded anew for each form, so both go through their steps from the same start of the
        // sequence.
        std::mt19937 random(5);
        std::uniform_int_distribution<int> coord(-1500, 1500), pick(0, 1 << 20);
        // Keeps the commands alive for the steps that undo them. Those steps take the last one, so
        // each must directly follow the command it means, with nothing pushed in between.
        std::vector<std::unique_ptr<CXCommand>> done;
        std::vector<CCompBase*> removed;
        // Runs on through both rounds and serves added and renamed devices alike, so no name is
        // given twice.
        int named = 0;
        // The first step takes the right side from 1010 to 1024 = 4 * 256, where a fifth column of
        // cells begins: 5 columns by 4 rows make 20 cells instead of 16.
        const std::vector<std::pair<std::string, std::function<void()>>> steps = {
            {"the wide device a few units right, over the count", [&] { wide->OnOffset(14, 0, 1.0); }},
            {"and back under it", [&] { wide->OnOffset(-14, 0, 1.0); }},
            {"a few units down at a zoom, over it", [&] { wide->OnOffset(0, 21, 1.5); }},
            {"and back at the zoom", [&] { wide->OnOffset(0, -21, 1.5); }},
            {"devices and a linked pair added after the read",
             [&] {
                 // Left and right are drawn separately, so some of these devices come out turned
                 // over, with left beyond right.
                 for (int i = 0; i < 5; ++i)
                     ds.push_back(mapops::AddDevice(p, "N" + std::to_string(named++),
                                                    CRect(coord(random), 300, coord(random), 340)));
                 ls.push_back(
                     mapops::AddLinkWithPortLabels(p, ds[ds.size() - 1], ds[ds.size() - 2], "e0", "e1"));
             }},
            {"a device renamed",
             [&] {
                 // Drawn from the devices read and those added later, so renames reach links from
                 // both sources.
                 CCompDevice* d = ds[pick(random) % ds.size()];
                 p.ChangeDeviceName(static_cast<int>(d->GetObjectID()), "R" + std::to_string(named++));
             }},
            {"a link's ends laid long and diagonal",
             [&] {
                 const CPoint ends[2] = {CPoint(coord(random) * 4, -6000), CPoint(7000, coord(random) * 4)};
                 ls[pick(random) % ls.size()]->SetTwoPoint(ends);
             }},
            {"a link's end dragged at a zoom",
             [&] {
                 CLinkLine* link = ls[pick(random) % ls.size()];
                 link->SetHitVertex(static_cast<int>(pick(random) % 2));
                 link->OnAdjustVertex(CPoint(coord(random), coord(random)), 0.75);
             }},
            {"a device deleted with what hangs on it",
             [&] {
                 auto del = std::make_unique<CXCmdDel>(&p, nullptr);
                 // The command gathers the device here and deletes it in the next call; it is kept
                 // so that the following steps can undo and repeat it.
                 del->Init(ds[pick(random) % ds.size()]);
                 del->Do();
                 done.push_back(std::move(del));
             }},
            {"the deletion undone", [&] { done.back()->Undo(); }},
            {"and done again", [&] { done.back()->Do(); }},
            {"a device moved at a zoom", [&] { ds[pick(random) % ds.size()]->OnOffset(33, -47, 2.0); }},
            {"the content shifted", [&] { p.OffsetMapContent(CSize(coord(random), coord(random))); }},
            {"grown over a rectangle",
             [&] {
                 auto grow = std::make_unique<CXCmdMapSize>(&p, nullptr);
                 p.ExtendMapToCoverRect(CRect(-2000, -1700, 40, 40), grow.get(), nullptr);
                 done.push_back(std::move(grow));
             }},
            {"the growth undone", [&] { done.back()->Undo(); }},
            {"the growth done again", [&] { done.back()->Do(); }},
            {"cropped",
             [&] {
                 auto crop = std::make_unique<CXCmdMapSize>(&p, nullptr);
                 p.CropMapToRealSize(crop.get(), 1, 9, 4);
                 done.push_back(std::move(crop));
             }},
            {"the crop undone", [&] { done.back()->Undo(); }},
            {"taken off the list",
             [&] {
                 CComponentList& list = p.GetComponentList();
                 CCompBase* comp = *std::next(list.begin(), static_cast<long>(pick(random) % list.size()));
                 // The wide device has to stay on the page, because the next round begins by
                 // moving it again.
                 if (comp == wide || std::find(removed.begin(), removed.end(), comp) != removed.end())
                     return;
                 list.remove(comp);
                 // Off the list the page no longer answers for the component, so it is kept here
                 // and given back after the paints.
                 removed.push_back(comp);
                 std::erase(ds, comp);
                 std::erase(ls, comp);
             }},
        };
        for (int round = 0; round < 2; ++round)
            for (const auto& [what, step] : steps) {
                step();
                ExpectStoreAgreesWithTheList(p, what + " (round " + std::to_string(round) + ")");
            }

        // A paint bounded by the view, as settled, against one from an index filed afresh.
        p.SetVisualRect(CRect(-200, -200, 600, 500));
        for (const double zoom : {1.0, 0.5}) {
            // The result of this paint is dropped: it lets the page settle at the new zoom, so the
            // two recordings compared below start from the same state.
            vexa::test::RecordPagePaint(p, zoom);
            const auto settled = vexa::test::RecordPagePaint(p, zoom);
            // Files all components anew. If the index kept up through the edits is right, this
            // changes neither the calls nor the labels painted.
            p.GetStore().RefileAll();
            const auto afresh = vexa::test::RecordPagePaint(p, zoom);
            EXPECT_EQ(settled.calls, afresh.calls) << "at zoom " << zoom;
            EXPECT_EQ(settled.labels, afresh.labels) << "at zoom " << zoom;
        }
        // The commands refer to components the page is about to let go, so they are dropped first.
        done.clear();
        for (CCompBase* comp : removed)
            p.GetComponentList().push_back(comp); // the page deletes them

        // Read again into the same page, whose store has been shifted since it began.
        p.DeleteAllComponent();
        // From here on ds, ls and wide point to components that are gone and must not be used. The
        // name and head from the first read still stand, so the content alone is loaded.
        ASSERT_TRUE(p.Load());
        ASSERT_EQ(p.GetComponentList().size(), page.GetComponentList().size());
        ExpectStoreAgreesWithTheList(p, "read again after the page let its components go");
        p.OffsetMapContent(CSize(coord(random), coord(random)));
        ExpectStoreAgreesWithTheList(p, "and shifted");
    }
}

// The change listener may add components: the store takes each with its tables grown (after they were given
// back their spare room, every addition moves them), and what told it of the change is filed all the same.
TEST_F(MapStoreFiling, AListenerThatAddsComponentsLeavesEveryChangeFiled) {
    ComponentStore store;
    store.SetFilingRule([](CCompBase* comp) {
        ComponentFiling filing;
        filing.aside = false;
        filing.exact = true;
        filing.extent = filing.rect = comp->GetRealRect(1.0);
        if (auto* label = dynamic_cast<CCompLabel*>(comp)) {
            filing.hasParent = true;
            filing.parentId = label->GetParentCompID();
        }
        return filing;
    });
    std::vector<std::unique_ptr<CCompBase>> owned;
    // How many components the listener may still add. At 0 it does nothing, which keeps it quiet
    // while the test prepares a change.
    int toAdd = 0;
    store.SetChangeListener([&] {
        if (toAdd == 0)
            return;
        // Counted down before the device is listed, because listing it is itself a change and
        // calls the listener again. From 2 the calls nest: the first adds a device, the second
        // adds another, and the third returns at once.
        --toAdd;
        auto* d = new CCompDevice(1000);
        d->SetNormalRect(CRect(0, 0, 10, 10));
        // owned grows with each component and is never shortened, so these ids do not repeat, and
        // they stay clear of the 7, 8 and 9 used below.
        d->SetObjectID(500 + static_cast<uint32_t>(owned.size()));
        owned.emplace_back(d);
        store.List().push_back(d);
    });
    // Sets the id before the component is listed and hands ownership to the test, since the store
    // does not delete what it lists.
    const auto make = [&](CCompBase* comp, uint32_t id) {
        comp->SetObjectID(id);
        owned.emplace_back(comp);
        return comp;
    };
    auto* device = static_cast<CCompDevice*>(make(new CCompDevice(1000), 7));
    device->SetNormalRect(CRect(100, 100, 140, 140));
    auto* label = static_cast<CCompLabel*>(make(new CCompLabel(CRect(100, 150, 130, 162)), 8));
    label->SetParentCompID(7);
    // The order carries the test: the label is listed before its device exists there, and after
    // the device's id changes to 9 the label refers to an id nobody has until the next step.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a label added before what it hangs on", [&] { store.List().push_back(label); }},
        {"the device it hangs on added", [&] { store.List().push_back(device); }},
        {"the device moved", [&] { device->OnOffset(900, 40, 1.0); }},
        {"its id changed", [&] { device->SetObjectID(9); }},
        {"the label hung on it again", [&] { label->SetParentCompID(9); }},
        {"its kind changed", [&] { device->SetBaseType(Code(BaseType::LinkObject)); }},
        {"its state changed", [&] { label->SetParentComp(device); }},
        {"deleted", [&] { device->SetDeleted(1); }},
        {"listed twice", [&] { store.List().push_back(device); }},
        {"listed once again", [&] { store.List().pop_back(); }},
        {"the whole content shifted",
         [&] { store.ShiftAll(CSize(-300, 77), [](CCompBase* c) { c->OnOffset(-300, 77, 1.0); }); }},
        {"taken off the list", [&] { store.List().remove(label); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        store.Compact();
        // Set after the compacting and just before the change, so the two additions happen while
        // the store is still dealing with that change.
        toAdd = 2;
        change();
        const std::vector<CCompBase*>& listed = store.Array();
        std::vector<CCompBase*> met;
        // The area is wide enough for all the places used here, so each listed component has to be
        // found.
        store.Query(CRect(-100000, -100000, 100000, 100000), met);
        for (CCompBase* comp : listed) {
            EXPECT_EQ(store.ExtentOf(comp), comp->GetRealRect(1.0)) << comp->GetObjectID();
            // The ids are distinct, so the first component with an id is the component itself,
            // also for the device listed twice.
            EXPECT_EQ(store.FindById(comp->GetObjectID(), true), comp) << comp->GetObjectID();
            // A component must be met once even while it has two entries in the list; 0 would mean
            // that its change was lost.
            EXPECT_EQ(std::count(met.begin(), met.end(), comp), 1) << comp->GetObjectID();
        }
        std::vector<CCompBase*> children;
        store.AppendChildren(label->GetParentCompID(), children);
        // The label is expected under the id it names whether or not a component with that id is
        // listed, and no longer once it is taken off.
        EXPECT_EQ(children, store.Contains(label) ? std::vector<CCompBase*>{label} : std::vector<CCompBase*>{});
    }
    // Emptied while the components still live, as owned is destroyed before the store.
    store.List().clear();
}
