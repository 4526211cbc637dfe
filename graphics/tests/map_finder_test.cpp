// The page's finder: lookups by name, device id, label owner and kind, link ends, analysis-object GUIDs,
// buses, illustrative beziers and switch ports, each answering as a walk from head to tail (first match,
// deleted components passed over).
#include "adaptor/locator/gui_map_center.h"
#include "graphics/comp/comp_analysis_icons.h"
#include "graphics/comp/comp_bus.h"
#include "graphics/comp/comp_cluster.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_icon_base.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/illust_link_bezier.h"
#include "graphics/link/link_line.h"
#include "graphics/link/path_link_bezier.h"
#include "graphics/link/propagation_link_bezier.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"
#include "graphics/text/comp_text_mirel.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Fixture with an empty page per test and helpers that build a component, fill in what the lookups
// compare and add it to the page. The order of the helper calls matters, because where several
// components match, the one added first is the expected answer.
class MapFinder : public ::testing::Test {
protected:
    CCompDevice* Device(const std::string& name, uint32_t id, int16_t type = 1000) {
        auto* d = new CCompDevice(type);
        d->SetDevNmgrID(name);
        d->SetDeviceID(id);
        map.AddCreatedComponent(d, true, true);
        return d;
    }
    // A link carries its ends twice, as object ids and as device names with ports, and different
    // lookups read different ones. Both ends must already be on the page, since their object ids
    // are read here. An end that is not a device gets an empty name.
    CLinkLine* Link(CCompBase* a, const char* portA, CCompBase* b, const char* portB, int linkType = 0) {
        auto* l = new CLinkLine(0);
        l->SetLinkComp(0, a->GetObjectID(), -1);
        l->SetLinkComp(1, b->GetObjectID(), -1);
        auto* da = dynamic_cast<CCompDevice*>(a);
        auto* db = dynamic_cast<CCompDevice*>(b);
        l->SetDevName(0, da ? da->GetDevNmgrID().c_str() : "");
        l->SetDevName(1, db ? db->GetDevNmgrID().c_str() : "");
        l->SetPortName(0, portA);
        l->SetPortName(1, portB);
        l->SetLinkType(linkType);
        map.AddCreatedComponent(l, true, true);
        return l;
    }
    // The parent is a plain object id that is not checked against the page, so a test can use ids
    // such as 5 and 6 without creating their owners.
    CCompLabel* Label(int parent, int valueType, const std::string& device, const std::string& port,
                      const std::string& value = {}, int yPos = 0) {
        auto* l = new CCompLabel();
        l->SetParentCompID(parent);
        l->SetValueType(valueType);
        l->SetDeviceName(device);
        l->SetPortName(port);
        l->SetValueString(value);
        l->SetYPosType(yPos);
        map.AddCreatedComponent(l, true, true);
        return l;
    }
    CNetMap map;
    // Must stay below the map, because members are initialized in the order of their declaration
    // and this reference is taken from the map.
    CMapCompFinder& finder = *map.GetMapCompFinder();
};

TEST_F(MapFinder, DevicesByNameAndIdSkipDeletedOnes) {
    // Deleted and first in the list under the same name, so a lookup that forgot the deleted flag
    // would return this one.
    CCompDevice* gone = Device("core", 7);
    gone->SetDeleted(1);
    CCompDevice* core = Device("core", 8, 1001);
    EXPECT_EQ(finder.FindDevice("core"), core);
    // With deleted components allowed, the first holder of the name wins, even though a live one
    // follows.
    EXPECT_EQ(finder.FindDevice("core", true), gone);
    EXPECT_EQ(finder.FindDevice("CORE"), nullptr); // exact
    EXPECT_EQ(finder.FindDevice(nullptr), nullptr);
    EXPECT_EQ(finder.FindDeviceComponent(8), core);
    // The type is an extra condition: id 8 is found without one or with 1001, but not with 1000.
    EXPECT_EQ(finder.FindDeviceComponent(8, 1001), core);
    EXPECT_EQ(finder.FindDeviceComponent(8, 1000), nullptr);
    EXPECT_EQ(finder.FindDeviceComponent(7), nullptr);
    std::vector<std::string> names;
    finder.GetDeviceNamesByType(1001, names);
    EXPECT_EQ(names, std::vector<std::string>{"core"});
}

TEST_F(MapFinder, IdLookupsAnswerTheFirstHolderInListOrder) {
    // Ids from 5 up without gaps, then a repeated id, a gap and an id below the first: each lookup must
    // answer as the walk does whether the id sits where a gapless run puts it or not.
    std::vector<CCompDevice*> run;
    // These ids are set by hand, so the components are added with false as the first flag, where
    // the fixture's helpers pass true. The device with id n then sits at index n - 5.
    for (uint32_t id = 5; id < 25; ++id) {
        run.push_back(new CCompDevice(1000));
        run.back()->SetObjectID(id);
        map.AddCreatedComponent(run.back(), false, true);
    }
    auto add = [this](uint32_t id) {
        auto* d = new CCompDevice(1000);
        d->SetObjectID(id);
        map.AddCreatedComponent(d, false, true);
        return d;
    };
    // This one lands at index 20, the place where a gapless run would have id 25. A lookup of 25
    // that trusted the position would wrongly return it.
    CCompDevice* again = add(12);
    CCompDevice* far = add(40);
    CCompDevice* low = add(2);
    for (std::size_t i = 0; i < run.size(); ++i)
        EXPECT_EQ(finder.FindObject(static_cast<uint32_t>(5 + i), false), run[i]) << i;
    EXPECT_EQ(finder.FindObject(40, false), far);
    EXPECT_EQ(finder.FindObject(2, false), low);
    // Covers ids below the first, inside the gap and past the end. For an id below 5, an unsigned
    // id - 5 wraps round to a huge index, so the position has to be checked before use.
    for (uint32_t missing : {0u, 1u, 3u, 4u, 25u, 39u, 41u, 0xFFFFFFFFu})
        EXPECT_EQ(finder.FindObject(missing, false), nullptr) << missing;
    run[7]->SetDeleted(1); // id 12: the later holder answers now
    EXPECT_EQ(finder.FindObject(12, false), again);
    // Once deleted components are allowed, the earlier holder of id 12 comes first again.
    EXPECT_EQ(finder.FindObject(12, true), run[7]);
}

TEST_F(MapFinder, LinkObjectsCompareNamesWithoutCase) {
    auto* cluster = new CCompCluster();
    cluster->SetClusterName("Branch");
    map.AddCreatedComponent(cluster, true, true);
    // The type must match exactly even though the name ignores case, so the next type up finds
    // nothing.
    EXPECT_EQ(finder.FindLinkObj("BRANCH", cluster->GetType()), cluster);
    EXPECT_EQ(finder.FindLinkObj("BRANCH", int16_t(cluster->GetType() + 1)), nullptr);
    EXPECT_EQ(finder.FindLinkObj(nullptr, cluster->GetType()), nullptr);
    std::vector<CCompBase*> groups;
    finder.GetDeviceGroup(groups);
    // Clusters count as a device group when their type is 66. The expected size follows the actual
    // type, so the check does not fix which type a cluster has.
    EXPECT_EQ(groups.size(), cluster->GetType() == 66 ? 1u : 0u);
}

TEST_F(MapFinder, LabelsByOwnerKindDeviceAndPort) {
    CCompLabel* name = Label(5, 1, "r1", "", "r1");
    CCompLabel* ip = Label(5, 3, "r1", "Gi0/1", "10.0.0.1", 2);
    CCompLabel* other = Label(6, 3, "r1", "Gi0/2", "10.0.0.2", 2);
    EXPECT_EQ(finder.FindLabelOfMainComp(5), name);
    EXPECT_EQ(finder.FindLabel(5, 3), ip);
    // A value type of -1 accepts any type, so the first label of owner 5 answers.
    EXPECT_EQ(finder.FindLabel(5, -1), name);
    EXPECT_EQ(finder.FindLabel(3, "10.0.0.2"), other);
    EXPECT_EQ(finder.FindLabel(3, "r1", "Gi0/2"), other);
    // A null port leaves the port open and the first label of type 3 on r1 answers, but a null
    // device finds nothing.
    EXPECT_EQ(finder.FindLabel(3, "r1", nullptr), ip);
    EXPECT_EQ(finder.FindLabel(3, nullptr, "Gi0/2"), nullptr);
    EXPECT_EQ(finder.FindLabelInPos(2, "r1", nullptr), ip); // the name label has no port
    // The name label is at position 0 on r1, yet its empty port keeps it out of this lookup.
    EXPECT_EQ(finder.FindLabelInPos(0, "r1", nullptr), nullptr);
    EXPECT_EQ(finder.FindLabelOfPort("r1", "Gi0/2", 6, -1), other);
    // The owner has to match along with device and port: this label belongs to 6, not to 5.
    EXPECT_EQ(finder.FindLabelOfPort("r1", "Gi0/2", 5, -1), nullptr);
}

TEST_F(MapFinder, LinksByEndsPortsAndTypes) {
    CCompDevice* a = Device("a", 1);
    CCompDevice* b = Device("b", 2);
    CCompDevice* c = Device("c", 3);
    CLinkLine* ab = Link(a, "p1", b, "p2");
    CLinkLine* ab2 = Link(a, "p3", b, "p4", 1);
    CLinkLine* ca = Link(c, "x", a, "y");
    // The casts pick the overload for base components, whose flag tells whether the direction
    // counts. With true, the first argument must be the link's end 0, so b to a finds nothing.
    // With false, either order will do.
    EXPECT_EQ(finder.FindLink(static_cast<CCompBase*>(a), static_cast<CCompBase*>(b), true), ab);
    EXPECT_EQ(finder.FindLink(static_cast<CCompBase*>(b), static_cast<CCompBase*>(a), true), nullptr);
    EXPECT_EQ(finder.FindLink(static_cast<CCompBase*>(b), static_cast<CCompBase*>(a), false), ab);
    EXPECT_EQ(finder.FindLink(a, b, false, 1), ab2);
    EXPECT_EQ(finder.FindLink(a, nullptr, false, 1), nullptr);
    // When the ends are swapped, the ports swap with them: b goes with p4 and a with p3. With the
    // direction enforced, the same call finds nothing.
    EXPECT_EQ(finder.FindLink(b, a, "p4", "p3", false, -1), ab2);
    EXPECT_EQ(finder.FindLink(b, a, "p4", "p3", true, -1), nullptr);
    // One device and port are enough, and they may be at either end: a with port y is the second
    // end of this link.
    EXPECT_EQ(finder.FindLink("a", "y", 0), ca);
    EXPECT_EQ(finder.FindLink("a", "y", 1), nullptr);
    EXPECT_EQ(finder.FindLink("b", "a", "p2", "p1"), ab); // both pairs in either order
    // Empty device names match nothing, even with ports that do occur.
    EXPECT_EQ(finder.FindLink("", "", "p1", "p2"), nullptr);
    std::vector<CLinkLine*> found{ca};
    // The vector already holds one link, and the result of 2 is its size after the call, not the
    // number of new matches.
    EXPECT_EQ(finder.FindLink(found, "a", "p3", -1, false), 2); // appended, not cleared
    EXPECT_EQ(found.back(), ab2);
    std::vector<CCompBase*> links;
    EXPECT_EQ(finder.GetLinks(b, a, links), 2);
    // Each component comes with a name and a port, but the pairs may be crossed: a can come with
    // b's name and port. Both ports must belong to one link, so p1 with p4 fails, as they are on
    // different ones.
    EXPECT_EQ(finder.FindLink(a, "b", "p4", b, "a", "p3"), ab2);
    EXPECT_EQ(finder.FindLink(a, "a", "p3", b, "b", "p4"), ab2);
    EXPECT_EQ(finder.FindLink(a, "a", "p1", b, "b", "p4"), nullptr);
    ab->SetDeleted(1);
    // The vector still holds two links from the call above, yet the result is 1. Unlike the
    // appending lookup, this one does not count what was there before.
    EXPECT_EQ(finder.GetLinks(a, b, links), 1);
}

// ---- analysis objects and buses

template <class T> T* Added(CNetMap& map, T* comp, long long guid, bool deleted = false) {
    // GUID and deleted flag are set before the component is added, so it is never on the page
    // without them.
    comp->SetObjectGuid(guid);
    comp->SetDeleted(deleted);
    map.AddCreatedComponent(comp, true, true);
    return comp;
}

// The result GUID is set after the component is already on the page, so the lookups must read it
// from the component as it is when they are called.
template <class T> T* AddedResult(CNetMap& map, long long object, long long result, bool deleted = false) {
    auto* b = Added(map, new T(), object, deleted);
    b->SetResultGuid(result);
    return b;
}

// Several kinds share a GUID or a name here on purpose. GUID 11 belongs to a deleted brell, a
// probe and a live brell, and Web is the name of both an application and a propagation, so each
// lookup has to check the kind as well.
TEST_F(MapFinder, AnalysisObjectsByGuidSkipDeletedAndOtherKinds) {
    Added(map, new CCompBrell(2001), 11, true);
    auto* probeOf11 = Added(map, new CCompProbe(3001), 11);
    auto* brell = Added(map, new CCompBrell(2004), 11);
    auto* probe = Added(map, new CCompProbe(3002), 12);
    auto* app = Added(map, new CCompApplication(4001), 13);
    auto* mp2mp = Added(map, new CCompMp2mp(2003), 14);
    auto* propagation = Added(map, new CCompPropagation(2002), 15);
    app->SetObjectName("Web");
    propagation->SetObjectName("Web");
    auto* noGuid = Added(map, new CCompTextMirel(), 0); // a note standing for no object
    auto* note = Added(map, new CCompTextMirel(), 16);
    // Tied to the brell by its object id, which exists once the brell has been added. The lookup
    // starts from the GUID, finds the brell and then the label that has it as parent.
    CCompLabel* brellLabel = Label(static_cast<int>(brell->GetObjectID()), 1, "", "");

    // All lookups run while this table is being built, and the loop below just compares. The case
    // number in a failure message is the row, counted from 0.
    const std::vector<std::pair<CCompBase*, CCompBase*>> cases{
        {finder.FindBrellComp(11), brell}, // the deleted one first in the list and the probe are passed over
        {finder.FindMonitorComp(11), probeOf11},
        {finder.FindProbe(12), probe},
        {finder.FindBrellComp(12), nullptr},
        {finder.FindApplicationComp(13), app},
        {finder.FindMp2mpComp(14), mp2mp},
        {finder.FindPropagationComp(15), propagation},
        {finder.FindPropagationComp(14), nullptr},
        {finder.FindMirel(16), note},
        {finder.FindMirel(0), nullptr}, // invalid: not even the note without an object
        {finder.FindMirel(-1), nullptr},
        {finder.FindIconComponent("Web", -1, -1), app},
        {finder.FindIconComponent("Web", 16, -1), propagation},
        {finder.FindIconComponent("Web", 14, 4001), app},
        {finder.FindIconComponent("Web", 14, 4000), nullptr},
        {finder.FindIconComponent("web", -1, -1), nullptr}, // exact
        {finder.FindIconComponent(nullptr, -1, -1), nullptr},
        {finder.FindVeltLabel(11), brellLabel},
        {finder.FindVeltLabel(12), nullptr},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
    EXPECT_NE(noGuid, nullptr);

    // The application put in beforehand is gone from the result, so this call replaces the content
    // of the vector. The deleted brell, the probes and the other analysis objects are left out.
    std::vector<CCompBase*> velt{app};
    finder.GetVelt(velt);
    EXPECT_EQ(velt, std::vector<CCompBase*>{brell});
}

TEST_F(MapFinder, PathBeziersTakeInvalidGuidsAsWildcardsPropagationBeziersDoNot) {
    auto* path = AddedResult<CPathLinkBezier>(map, 20, 21);
    // Shares its object GUID with the path before it and its result GUID with the one after it, so
    // the flag for deleted ones decides which of them answers.
    auto* gone = AddedResult<CPathLinkBezier>(map, 20, 22, true);
    auto* other = AddedResult<CPathLinkBezier>(map, 23, 22);
    auto* spread = AddedResult<CPropagationLinkBezier>(map, 30, 31);
    // On paths, both 0 and -1 leave a GUID open. (-1, 22) thus gives the bezier with object 23, or
    // the deleted one, which is earlier in the list, when deleted ones are allowed. (0, 0) leaves
    // both open and gives the first path. A propagation bezier needs both GUIDs to match.
    const std::vector<std::pair<CCompBase*, CCompBase*>> cases{
        {finder.FindPathBezier(20, 21, false), path},
        {finder.FindPathBezier(20, 22, false), nullptr},
        {finder.FindPathBezier(20, 22, true), gone},
        {finder.FindPathBezier(20, -1, false), path},
        {finder.FindPathBezier(-1, 22, false), other},
        {finder.FindPathBezier(-1, 22, true), gone},
        {finder.FindPathBezier(0, 0, false), path},
        {finder.FindPathBezier(30, 31, false), nullptr}, // a propagation bezier is no path
        {finder.FindPropagationLinkBezier(30, 31, false), spread},
        {finder.FindPropagationLinkBezier(30, -1, false), nullptr},
        {finder.FindPropagationLinkBezier(-1, 31, false), nullptr},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
    spread->SetDeleted(1);
    EXPECT_EQ(finder.FindPropagationLinkBezier(30, 31, false), nullptr);
    EXPECT_EQ(finder.FindPropagationLinkBezier(30, 31, true), spread);
}

TEST_F(MapFinder, BusesByTheirParentsObjectId) {
    CCompDevice* a = Device("a", 1);
    CCompDevice* b = Device("b", 2);
    auto addBus = [&](CCompBase* parent, bool deleted) {
        auto* bus = new CCompBus();
        bus->SetParentComp(parent);
        bus->SetDeleted(deleted);
        map.AddCreatedComponent(bus, true, true);
        return bus;
    };
    addBus(b, true);
    // A bus without a parent must not answer for id 0, nor for its own object id, since the lookup
    // compares the id of the parent.
    CCompBus* orphan = addBus(nullptr, false);
    CCompBus* ofA = addBus(a, false);
    CCompBus* ofB = addBus(b, false);
    // The walk reaches the orphan before this bus, so a missing parent has to be passed over
    // without being read.
    EXPECT_EQ(finder.FindCompBus(a->GetObjectID()), ofA);
    EXPECT_EQ(finder.FindCompBus(b->GetObjectID()), ofB);
    EXPECT_EQ(finder.FindCompBus(0), nullptr);
    EXPECT_EQ(finder.FindCompBus(orphan->GetObjectID()), nullptr);
}

// ---- illustrative beziers

class IllustFinder : public MapFinder {
protected:
    // The defaults describe the first bezier of a pair, with camber 25 and label position 1. Tests
    // override them to mark steps and positions as taken.
    CIllustLinkBezier* Bezier(const char* d0, const char* d1, uint32_t exData, const char* exString,
                              int camber = 25, uint32_t labelPosition = 1, bool deleted = false) {
        auto* b = new CIllustLinkBezier();
        b->SetDevName(0, d0);
        b->SetDevName(1, d1);
        b->SetExData(exData);
        b->SetExString(exString);
        b->SetCamber(camber);
        b->SetLabelPosition(labelPosition);
        b->SetDeleted(deleted);
        map.AddCreatedComponent(b, true, true);
        return b;
    }
    struct Prepared {
        CIllustLinkBezier* found;
        int camber;
        unsigned long color;
        unsigned long labelPosition;
    };
    Prepared Prepare(const char* d0, const char* d1, uint32_t exData, const char* exString, int positive,
                     int forceNew) {
        // The outputs start at 7, a value that none of these tests expects back, so a 7 left over
        // shows that the lookup did not write to them.
        Prepared p{nullptr, 7, 7, 7};
        p.found = finder.FindIllustrativeLinkBezier(d0, d1, exData, exString, positive, forceNew, p.camber,
                                                    p.color, p.labelPosition);
        return p;
    }
};

TEST_F(IllustFinder, LookupsByEndsAndByValue) {
    // Deleted, first in the list and equal to a later one in ends and value, so each lookup below
    // has to pass over it.
    Bezier("a", "b", 1, "x", 25, 1, true);
    CIllustLinkBezier* ab = Bezier("a", "b", 2, "y");
    CIllustLinkBezier* ab1 = Bezier("a", "b", 1, "x");
    CIllustLinkBezier* ba = Bezier("b", "a", 1, "y");
    EXPECT_EQ(finder.FindIllustrativeLinkBezier("a", "b"), ab);
    // The direction counts: a to b and b to a are different beziers.
    EXPECT_EQ(finder.FindIllustrativeLinkBezier("b", "a"), ba);
    EXPECT_EQ(finder.FindIllustrativeLinkBezier("A", "b"), nullptr);
    EXPECT_EQ(finder.FindIllustrativeLinkBezier(1, "x"), ab1);
    // The earlier bezier with text y has the value 2. Number and text must match together, so the
    // one from b to a answers.
    EXPECT_EQ(finder.FindIllustrativeLinkBezier(1, "y"), ba);
    EXPECT_EQ(finder.FindIllustrativeLinkBezier(1, "X"), nullptr);
    EXPECT_EQ(finder.FindIllustrativeLinkBezier("a", "b", 1, "x"), ab1);
    EXPECT_EQ(finder.FindIllustrativeLinkBezier("a", "b", 1, "y"), nullptr);

    const Prepared existing = Prepare("a", "b", 1, "x", 1, 0);
    EXPECT_EQ(existing.found, ab1);
    EXPECT_EQ(existing.camber, 7) << "outputs untouched when one is found";
    EXPECT_EQ(Prepare("a", "b", 1, "x", 1, 1).found, nullptr) << "forceNew never answers an existing one";
}

TEST_F(IllustFinder, CamberStepsPastThoseOfTheSameDevicePair) {
    Bezier("a", "b", 7, "t", 25);
    Bezier("a", "b", 7, "t", 45);
    Bezier("a", "b", 7, "t", 85);
    Bezier("c", "b", 7, "t", 65);          // another first device: its camber does not count
    Bezier("a", "b", 8, "t", 65);          // another value: not a candidate
    Bezier("a", "b", 7, "t", 65, 1, true); // deleted
    // Cambers go up from 25 in steps of 20. 25 and 45 are taken, and the three beziers at 65 do
    // not count for this pair and value, so 65 is free. The one at 85 plays no part, because the
    // first gap wins.
    EXPECT_EQ(Prepare("a", "b", 7, "t", 1, 1).camber, 65);
    EXPECT_EQ(Prepare("a", "b", 7, "t", 0, 1).camber, -25) << "no candidate bends by -25";
    EXPECT_EQ(Prepare("x", "b", 7, "t", 1, 1).camber, 25) << "no candidate from x";
    EXPECT_EQ(Prepare("a", "z", 7, "t", 0, 1).camber, -25);

    // The negative side is stepped through on its own: with -25 and -45 taken, the next is -65,
    // whatever the positive side holds.
    Bezier("a", "b", 7, "t", -25);
    Bezier("a", "b", 7, "t", -45);
    EXPECT_EQ(Prepare("a", "b", 7, "t", 0, 1).camber, -65);
    // Together with 25 and 45 from above, this fills the steps up to 985. The search has an end,
    // and when it finds no free step it falls back to 25 rather than going on to 1005.
    for (int v = 65; v <= 985; v += 20)
        Bezier("a", "b", 7, "t", v);
    EXPECT_EQ(Prepare("a", "b", 7, "t", 1, 1).camber, 25) << "every step in use: the first value";
}

TEST_F(IllustFinder, LabelPositionAndColourStandApartFromOtherTexts) {
    // k beziers with another text at positions 1..k; the new one takes k + 1 and a red shaded by it.
    struct Case {
        int others;
        unsigned long position;
        unsigned long color;
    };
    // In these colours the lowest byte is red, the next green and the third blue. Position 2 is
    // thus red 255 with green 100, position 3 has green 150 and position 6 has blue 50. Position
    // 11 gets plain red again.
    const Case cases[] = {
        {0, 1, 255}, // no candidate: pure red even though position 1 has a shade
        {1, 2, 255 + 256 * 100},
        {2, 3, 255 + 256 * 150},
        {5, 6, 255 + 65536 * 50},
        {10, 11, 255},
    };
    for (const Case& c : cases) {
        // A page of its own for each case, so that the beziers of one case do not take positions
        // in the next.
        CNetMap page;
        CMapCompFinder& f = *page.GetMapCompFinder();
        for (int i = 1; i <= c.others; ++i) {
            auto* b = new CIllustLinkBezier();
            b->SetDevName(0, "a");
            b->SetDevName(1, "b");
            b->SetExData(7);
            b->SetExString(("other" + std::to_string(i)).c_str());
            b->SetLabelPosition(static_cast<uint32_t>(i));
            page.AddCreatedComponent(b, true, true);
        }
        int camber = 0;
        unsigned long color = 0, position = 0;
        // No existing bezier has the text mine, so nothing is found even without forceNew, and the
        // outputs are filled in for a new one.
        EXPECT_EQ(f.FindIllustrativeLinkBezier("a", "b", 7, "mine", 1, 0, camber, color, position), nullptr);
        EXPECT_EQ(position, c.position) << c.others;
        EXPECT_EQ(color, c.color) << c.others;
    }
    // The same text does not count, a gap is filled.
    Bezier("a", "b", 7, "mine", 25, 1);
    Bezier("q", "b", 7, "other", 25, 2);
    const Prepared p = Prepare("a", "b", 7, "mine", 1, 1);
    // Position 1 is held by the same text and counts as free, while 2 is taken by another. The
    // colour is the shade of position 1, red with green 50, not the plain red of a page without
    // candidates.
    EXPECT_EQ(p.labelPosition, 1u);
    EXPECT_EQ(p.color, 255u + 256 * 50);
}

// ---- switch ports and the map centre's sub-interfaces

// Names sub-interfaces after the map given; answers false for any other name. Registered once for the
// process; with no object set the default centre answers.
class SubInterfaceCentre : public GuiMapCenter {
public:
    // The question is recorded before it is answered, so names without an entry show up in the
    // list too. The lookup here is exact in case, and the parent is left alone when the answer is
    // false.
    bool SwichPortisSubIf(const std::string& port, std::string& parent) override {
        asked.push_back(port);
        auto it = parents.find(port);
        if (it == parents.end())
            return false;
        parent = it->second;
        return true;
    }
    std::map<std::string, std::string> parents;
    std::vector<std::string> asked;
};

SubInterfaceCentre* g_centre = nullptr;
// The pointer is converted to the base class before it becomes a void pointer. A void pointer has
// to be cast back to the type it came from, and code that knows just the base could otherwise end
// up with a wrong address.
void* CentreAccessor() {
    return g_centre ? static_cast<GuiMapCenter*>(g_centre) : nullptr;
}

class SwitchPortFinder : public MapFinder {
protected:
    void SetUp() override {
        // A static local is initialized once, so the accessor is registered by the first test that
        // gets here and stays in place afterwards. Each test then just swaps the object that the
        // accessor returns.
        static const bool registered = (GuiMapCenter::Instance()->SetInstance(&CentreAccessor), true);
        (void)registered;
        g_centre = &centre;
    }
    // The accessor outlives the fixture, while the centre is a member of it. Without this reset,
    // later tests would reach a destroyed object.
    void TearDown() override { g_centre = nullptr; }
    // A port can be found in two ways, by switch and port name or by its device name alone, so all
    // three are set.
    CCompSwitchPort* Port(const char* sw, const char* port, const char* deviceName, bool deleted = false) {
        auto* p = new CCompSwitchPort();
        p->SetSwitchName(sw);
        p->SetPortName(port);
        p->SetDevNmgrID(deviceName);
        p->SetDeleted(deleted);
        map.AddCreatedComponent(p, true, true);
        return p;
    }
    SubInterfaceCentre centre;
};

TEST_F(SwitchPortFinder, NamesIgnoreCaseAndSubInterfacesGetOneMoreTry) {
    // A deleted twin ahead of the live port, equal in all names, which both kinds of lookup must
    // pass over.
    Port("SW1", "Gi0/1", "sw1-gi0/1", true);
    CCompSwitchPort* port = Port("SW1", "Gi0/1", "sw1-gi0/1");
    Port("SW2", "Gi0/1.10", "sw2-sub"); // a port of another switch with the sub-interface's name
    Device("sw1-gi0/2", 9);             // a device is no port
    // The parents of the first two entries differ in case from the port's own names, so the second
    // try has to ignore case as well. Gi0/9 does not exist as a port, and sw1-gi0/2 is the name of
    // a device.
    centre.parents = {{"Gi0/1.10", "gi0/1"},
                      {"sw1-gi0/1.10", "SW1-GI0/1"},
                      {"Gi0/9.1", "Gi0/9"},
                      {"sw1-gi0/2.5", "sw1-gi0/2"}};

    struct Case {
        // Stored as a function so that the lookup runs inside the loop, after the record of
        // questions has been cleared.
        std::function<CCompSwitchPort*()> find;
        CCompSwitchPort* expected;
        std::vector<std::string> asked;
    };
    // The third column shows when the centre is asked: not on a direct hit or a null name, and
    // once otherwise. For Gi0/1.10 on SW1 the direct search fails, the centre names gi0/1, and the
    // second search finds the port. For Gi0/9.1 the second search fails as well, and its parent is
    // not asked about in turn.
    const std::vector<Case> cases{
        {[&] { return finder.FindSwitchPort("sw1", "GI0/1"); }, port, {}},
        {[&] { return finder.FindSwitchPort("SW1", "Gi0/1.10"); }, port, {"Gi0/1.10"}},
        {[&] { return finder.FindSwitchPort("SW1", "Gi0/9.1"); }, nullptr, {"Gi0/9.1"}}, // no second retry
        {[&] { return finder.FindSwitchPort("SW1", "Gi0/7"); }, nullptr, {"Gi0/7"}},
        {[&] { return finder.FindSwitchPort(nullptr, "Gi0/1"); }, nullptr, {}},
        {[&] { return finder.FindSwitchPort("SW1", nullptr); }, nullptr, {}},
        {[&] { return finder.FindSwitchPort("SW1-GI0/1"); }, port, {}},
        {[&] { return finder.FindSwitchPort("sw1-gi0/1.10"); }, port, {"sw1-gi0/1.10"}},
        {[&] { return finder.FindSwitchPort("sw1-gi0/2.5"); }, nullptr, {"sw1-gi0/2.5"}},
        {[&] { return finder.FindSwitchPort(static_cast<const char*>(nullptr)); }, nullptr, {}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Leaves just the questions of the current case, which makes the comparison of the list
        // exact.
        centre.asked.clear();
        EXPECT_EQ(cases[i].find(), cases[i].expected) << "case " << i;
        EXPECT_EQ(centre.asked, cases[i].asked) << "case " << i;
    }

    g_centre = nullptr; // the default centre knows no sub-interfaces
    EXPECT_EQ(finder.FindSwitchPort("SW1", "Gi0/1.10"), nullptr);
    // A direct hit does not need the centre, so it works the same without the test's object.
    EXPECT_EQ(finder.FindSwitchPort("SW1", "gi0/1"), port);
}

} // namespace
