// The component store under whole-page work: components sharing an id and leaving in any order, flag changes
// that reach the listener without touching what is filed, components forgotten all at once, and components
// listed more than once moved once by a shift of the whole page.

#include "graphics/comp/comp_device.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/comp_link.h"
#include "graphics/map/component_list.h"
#include "graphics/map/component_store.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

class WholeStore : public vexa::ui::testing::AppTest {
protected:
    // Before the store: the store lets its components go when it ends.
    std::vector<std::unique_ptr<CCompBase>> owned;
    ComponentStore store;

    // For each id, what answer(id) gives against a walk of the list that takes each component as often as
    // times(comp, id) says, in no order.
    void ExpectAnswers(const std::vector<uint32_t>& ids,
                       const std::function<void(uint32_t, std::vector<CCompBase*>&)>& answer,
                       const std::function<int(CCompBase*, uint32_t)>& times, const std::string& when) {
        for (const uint32_t id : ids) {
            std::vector<CCompBase*> answered, held;
            answer(id, answered);
            for (CCompBase* comp : store.List())
                held.insert(held.end(), static_cast<std::size_t>(times(comp, id)), comp);
            std::sort(answered.begin(), answered.end());
            std::sort(held.begin(), held.end());
            EXPECT_EQ(answered, held) << when << ": id " << id;
        }
    }

    CCompDevice* Device(uint32_t id) {
        auto* device = new CCompDevice(1000);
        device->SetNormalRect(CRect(0, 0, 40, 40));
        device->SetObjectID(id);
        owned.emplace_back(device);
        store.List().push_back(device);
        return device;
    }

    // The first component in list order with the id, as a walk over the list finds it.
    CCompBase* Walked(uint32_t id, bool includeDeleted) const {
        for (CCompBase* comp : store.List())
            if (comp && comp->GetObjectID() == id && (includeDeleted || !comp->IsDeleted()))
                return comp;
        return nullptr;
    }

    void ExpectIdsAsWalked(const std::vector<uint32_t>& ids, const std::string& when) {
        for (const uint32_t id : ids)
            for (const bool includeDeleted : {false, true})
                EXPECT_EQ(store.FindById(id, includeDeleted), Walked(id, includeDeleted))
                    << when << ": id " << id << (includeDeleted ? " with deleted" : "");
    }
};

TEST_F(WholeStore, ComponentsSharingAnIdLeaveInAnyOrder) {
    // Which of the three holders of the id leaves first, second and third.
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {1, 2, 0}};
    // Small ids as a page gives them, and ids far beyond the count held as a file may carry.
    for (const uint32_t id : {7u, 4'000'000'000u})
        for (const std::vector<int>& order : orders) {
            store.List().clear();
            owned.clear();
            CCompDevice* holders[3] = {Device(id), Device(id + 1), Device(id)};
            holders[1]->SetObjectID(id); // filed under id + 1 first, then moved to id
            CCompDevice* other = Device(id + 2);
            holders[0]->SetDeleted(1);
            ExpectIdsAsWalked({id, id + 1, id + 2}, "all held");
            for (const int leaving : order) {
                store.List().remove(holders[leaving]);
                ExpectIdsAsWalked({id, id + 2}, "holder " + std::to_string(leaving) + " left");
            }
            EXPECT_EQ(store.FindById(id, true), nullptr);
            // A holder taken back is found again, and one given another id is found under it alone.
            store.List().push_front(holders[order.back()]);
            other->SetObjectID(id);
            ExpectIdsAsWalked({id, id + 2}, "taken back");
            other->SetObjectID(id + 2);
            ExpectIdsAsWalked({id, id + 2}, "given its id back");
        }
}

TEST_F(WholeStore, AnIdFiledWhenFewWereHeldKeepsItsHoldersAsThePageGrowsPastIt) {
    // 5000 is far beyond a store of one; the dense ids added then bring the store's reach past it.
    CCompDevice* early = Device(5000);
    for (uint32_t id = 0; id < 6000; ++id)
        if (id != 5000)
            Device(id);
    CCompDevice* late = Device(5000);
    ExpectIdsAsWalked({5000, 4999, 5001}, "both held");
    store.List().remove(early);
    ExpectIdsAsWalked({5000}, "the early one left");
    store.List().remove(late);
    EXPECT_EQ(store.FindById(5000, true), nullptr);
    store.List().push_back(early);
    ExpectIdsAsWalked({5000}, "filed again with the page grown");
}

TEST_F(WholeStore, SelectionAndDeletionReachTheListenerAndLeaveTheKindListsAlone) {
    int heard = 0;
    store.SetChangeListener([&] { ++heard; });
    auto* label = new CCompLabel(CRect(0, 0, 30, 12));
    owned.emplace_back(label);
    store.List().push_back(label);
    CCompDevice* device = Device(3);
    const std::vector<CCompBase*> freeLabels = {label};
    ASSERT_EQ(store.OfKind(ComponentStore::Kind::FreeLabel), freeLabels);

    for (CCompBase* comp : std::vector<CCompBase*>{label, device}) {
        const int before = heard;
        comp->SetSelected(1);
        comp->SetDeleted(1);
        comp->SetSelected(0);
        comp->SetDeleted(0);
        EXPECT_EQ(heard - before, 4);
    }
    EXPECT_EQ(store.OfKind(ComponentStore::Kind::FreeLabel), freeLabels);
    // A change of parent still moves the label out of the free ones.
    label->SetParentComp(device);
    EXPECT_TRUE(store.OfKind(ComponentStore::Kind::FreeLabel).empty());
    store.SetMuted(true);
    const int before = heard;
    device->SetSelected(1);
    EXPECT_EQ(heard, before) << "muted";
}

// A page about to delete every component has the store forget them all at once; until they are gone, what
// they or the list tell it must not reach the components that take their slots.
TEST_F(WholeStore, ComponentsForgottenAtOnceCannotDisturbTheOnesFiledAfterThem) {
    CCompDevice* a = Device(1);
    CCompDevice* b = Device(2);
    store.ForgetAll();
    EXPECT_EQ(store.FindById(1, true), nullptr);
    EXPECT_TRUE(store.OfKind(ComponentStore::Kind::DeviceOrSite).empty());

    // The newcomer takes the first slot, which a still names.
    CCompDevice* c = Device(3);
    a->SetNormalRect(CRect(500, 500, 540, 540));
    a->SetSelected(1);
    store.List().remove(a);
    store.List().remove(b);
    EXPECT_EQ(store.FindById(3, false), c);
    const std::vector<CCompBase*> devices = {c};
    EXPECT_EQ(store.OfKind(ComponentStore::Kind::DeviceOrSite), devices);
    for (const CRect& area : {CRect(0, 0, 40, 40), CRect(500, 500, 540, 540)}) {
        std::vector<CCompBase*> met;
        store.Query(area, met);
        EXPECT_EQ(met, devices);
    }
}

// The labels a component's id names as their parent, as the store answers them, against the labels held.
TEST_F(WholeStore, TheLabelsOfAParentFollowTheirAddsRemovalsAndMovesToAnotherParent) {
    store.SetFilingRule([](CCompBase* comp) {
        ComponentFiling filing;
        if (comp->GetType() == Code(CompType::Label)) {
            filing.hasParent = true;
            filing.parentId = static_cast<CCompLabel*>(comp)->GetParentCompID();
        }
        return filing;
    });
    // A small id, and one far beyond the slots held.
    const std::vector<uint32_t> parents = {7, 3000000};
    std::vector<CCompLabel*> labels;
    for (int i = 0; i < 6; ++i) {
        auto* label = new CCompLabel(CRect(0, 0, 30, 12));
        label->SetParentCompID(static_cast<int>(parents[i % 2]));
        owned.emplace_back(label);
        store.List().push_back(label);
        labels.push_back(label);
    }
    const auto expect = [&](const std::string& when) {
        ExpectAnswers(
            parents,
            [&](uint32_t id, std::vector<CCompBase*>& out) {
                store.AppendChildren(static_cast<int>(id), out);
            },
            [](CCompBase* comp, uint32_t id) {
                return static_cast<CCompLabel*>(comp)->GetParentCompID() == static_cast<int>(id) ? 1 : 0;
            },
            when);
    };
    expect("added");
    store.List().remove(labels[2]); // inside its chain
    store.List().remove(labels[5]); // the head of its chain
    expect("removed");
    labels[0]->SetParentCompID(parents[1]);
    store.RefileAll();
    expect("moved to the other parent");
    store.List().clear();
    expect("cleared");
}

TEST_F(WholeStore, TheLinksTiedToAnIdFollowTheirEndsAddsAndRemovals) {
    store.SetFilingRule([](CCompBase* comp) {
        ComponentFiling filing;
        const auto* link = static_cast<CCompLink*>(comp);
        filing.hasEnds = true;
        filing.ends[0] = link->GetLinkCompID(0);
        filing.ends[1] = link->GetLinkCompID(1);
        return filing;
    });
    // A small id, and one far beyond the slots held; the third link is tied to the same id at both ends.
    const std::vector<uint32_t> ids = {7, 3000000};
    std::vector<CCompLink*> links;
    for (int i = 0; i < 6; ++i) {
        auto* link = new CCompLink(59);
        link->SetLinkComp(0, ids[i % 2], 0);
        link->SetLinkComp(1, ids[i == 2 ? 0 : (i + 1) % 2], 0);
        owned.emplace_back(link);
        store.List().push_back(link);
        links.push_back(link);
    }
    const auto expect = [&](const std::string& when) {
        ExpectAnswers(
            ids, [&](uint32_t id, std::vector<CCompBase*>& out) { store.AppendLinksEndingAt(id, out); },
            [](CCompBase* comp, uint32_t id) {
                const auto* link = static_cast<CCompLink*>(comp);
                return int{link->GetLinkCompID(0) == id} + int{link->GetLinkCompID(1) == id};
            },
            when);
    };
    expect("added");
    links[1]->SetLinkComp(1, ids[1], 0);
    expect("an end tied elsewhere, the link telling the store");
    links[4]->SetLinkIDs({ids[1], ids[1], ids[0]});
    expect("its ids given at once");
    store.List().remove(links[2]);
    store.List().remove(links[5]);
    expect("removed");
    store.RefileAll();
    expect("filed again");
    store.List().clear();
    expect("cleared");
}

TEST_F(WholeStore, AShiftMovesEachComponentOnceHoweverOftenItIsListed) {
    CCompDevice* a = Device(1);
    CCompDevice* b = Device(2);
    CCompDevice* c = Device(3);
    // The list as each case leaves it, then shifted: every held component moves once.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"each listed once", [] {}},
        {"one listed twice", [&] { store.List().push_back(a); }},
        {"one listed three times", [&] { store.List().push_front(a); }},
        {"back to twice",
         [&] {
             store.List().remove(a);
             store.List().push_back(a);
             store.List().push_back(a);
         }},
        {"an entry of the repeated one taken off", [&] { store.List().pop_back(); }},
        {"another listed twice, the first taken off",
         [&] {
             store.List().push_back(b);
             store.List().remove(a);
         }},
    };
    for (const auto& [name, change] : cases) {
        change();
        std::map<CCompBase*, int> moves;
        std::map<CCompBase*, CRect> was;
        for (CCompBase* comp : std::vector<CCompBase*>{a, b, c})
            was[comp] = comp->GetRealRect(1.0);
        store.ShiftAll(CSize(3, -2), [&](CCompBase* comp) {
            ++moves[comp];
            comp->OnOffset(3, -2, 1.0);
        });
        for (CCompBase* comp : store.Array()) {
            EXPECT_EQ(moves[comp], 1) << name << ": component " << comp->GetObjectID();
            CRect moved = was[comp];
            moved.OffsetRect(3, -2);
            EXPECT_EQ(store.ExtentOf(comp), comp->GetRealRect(1.0)) << name;
            EXPECT_EQ(comp->GetRealRect(1.0), moved) << name;
        }
    }
}

} // namespace
