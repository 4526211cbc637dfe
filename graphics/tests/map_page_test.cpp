/*
 * Checks a page in memory: what a new one starts with, which code makes which component, and how
 * ids, order, layers, copies and notes change as the page is edited. In the fixture's tests,
 * components come from creators registered before each test and cleared after it, because that
 * table is shared. A component is made, given an id and handed to AddCreatedComponent, whose two
 * flags choose between a new and a stored id, and between the end of the list and a place chosen
 * by kind. The last test stands outside the fixture and uses InitGraphics and ExitGraphics
 * instead.
 */
#include "graphics/comp/component_factory.h"
#include "graphics/layer/layer.h"
#include "graphics/map/component_list.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/map_note_item_property.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_node_factory.h"
#include "graphics/map/page_version.h"
#include "graphics/module/graphics_module.h"
#include "map_test_components.h"
#include "platform/docengine/document_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using maptest::CTestComp;
using vexa::ui::CRect;

namespace {

// The creators are registered anew for each test, so one test may empty a row of the table, as
// FactoryTable does, without harm to the next.
class MapPage : public ::testing::Test {
protected:
    void SetUp() override { maptest::RegisterTestComponents(); }
    void TearDown() override { maptest::ClearTestComponents(); }

    // Lists the type codes in list order, bottom component first, so a comparison checks the
    // stacking as well as the contents.
    static std::vector<int16_t> Types(const CNetMap& map) {
        std::vector<int16_t> out;
        for (const CCompBase* c : map.GetComponentList())
            out.push_back(c->GetType());
        return out;
    }
    // The code must have a creator, as the result is used without a null check. An id of 0 serves
    // where the page is to give its own. The caller owns the component until a page takes it.
    static CCompBase* Make(int16_t code, uint32_t id) {
        CCompBase* c = CNetMap::CreateComponent(code);
        c->SetObjectID(id);
        return c;
    }
};

} // namespace

TEST_F(MapPage, NewPageDefaults) {
    CNetMap map;
    EXPECT_EQ(map.GetNetMapType(), 1);
    EXPECT_EQ(map.GetNetMapSize(), vexa::ui::CSize(1000, 695));
    EXPECT_EQ(map.GetActiveZoom(), 1.0);
    EXPECT_EQ(map.GetBkColor(), 0xFFFFFFu);
    EXPECT_EQ(map.GetStamp(), 1);
    EXPECT_EQ(map.GetMaxObjID(), 0u);
    EXPECT_EQ(map.GetMapVersion(), CNetMap::MAP_VERSION_CURRENT);
    EXPECT_EQ(map.GetStatus(), vexa::docengine::Document::kNew);
    EXPECT_EQ(map.GetNodeType(), 257);
    EXPECT_EQ(map.GetPageGuid(), OVGuid2(-1));
    EXPECT_EQ(map.IsShowVendorModel(), 1);
    EXPECT_EQ(map.IsShowMngIp(), 1);
    EXPECT_EQ(map.IsShowAlarmIcon(), 1);
    EXPECT_TRUE(map.GetComponentList().empty());
    EXPECT_EQ(map.GeMapNoteNum(), 0);
    ASSERT_EQ(map.GetLayerList().size(), 13u);
    // The names stand in the order of the layer ids, which start at 1: Device at index 1 is layer
    // 2, and Dynamic Label at index 10 is layer 11. Other tests use these ids directly.
    const char* names[] = {"Illustration", "Device",         "Velt Icon",     "Zorem Icon",
                           "Path Curve",   "Next Hop Arrow", "Device Name",   "Interface Name",
                           "Interface IP", "Comment",        "Dynamic Label", "Other Interface Info",
                           "IP SLA Info"};
    for (uint32_t i = 0; i < 13; ++i) {
        const CLayer& layer = *map.GetLayerList()[i];
        EXPECT_EQ(layer.GetLayerID(), i + 1);
        EXPECT_STREQ(layer.GetLayerName(), names[i]);
        EXPECT_TRUE(layer.IsVisiable() && layer.IsSelectable() && layer.IsEditable());
    }
    EXPECT_EQ(map.GetZoomSize(), vexa::ui::CSize(1000, 695));
}

// The start-up sets the version for new pages once; a page made after it takes that version, and the
// page's own name for it follows.
TEST_F(MapPage, NewPageTakesTheVersionSetForNewPages) {
    // The version is a global that outlives the test, so it is kept here and put back at the end;
    // otherwise later pages in the same run would start with 19.
    const int saved = gNewPageMapVersion;
    gNewPageMapVersion = 21;
    CNetMap map;
    EXPECT_EQ(map.GetMapVersion(), 21);
    // The two names stand for one value: a write through either shows in the other, which is
    // checked in both directions.
    EXPECT_EQ(CNetMap::MAP_VERSION_CURRENT, 21);
    CNetMap::MAP_VERSION_CURRENT = 19;
    EXPECT_EQ(gNewPageMapVersion, 19);
    gNewPageMapVersion = saved;
}

TEST_F(MapPage, FactoryTable) {
    struct Case {
        // An int, wider than the 16 bits a component's type holds, so that 70000 can be passed as
        // it is. Cut to 16 bits it would turn into 4464.
        int code;
        // The type the made component reports, which can differ from the code asked for: 10 gives
        // 52, 11 gives 53 and 56 gives 62.
        int16_t carried; // 0: nothing made
        int16_t baseType;
    };
    const Case cases[] = {
        {1, 1, 3},       {9, 9, 3},        {10, 52, 4},     {52, 52, 4},     {11, 53, 5},
        {53, 53, 5},     {56, 62, 9},      {62, 62, 9},     {55, 55, 13},    {59, 59, 9},
        {61, 61, 0},     {65, 65, 0},      {75, 75, 18},    {1000, 1000, 6}, {1036, 1036, 6},
        {1050, 1050, 6}, {1022, 1022, 6},  {1023, 1023, 6}, {2004, 2004, 7}, {2002, 2002, 16},
        {3007, 3007, 8}, {4001, 4001, 14}, {0, 0, 0},       {-3, 0, 0},      {12, 0, 0},
        {51, 0, 0},      {68, 0, 0},       {69, 0, 0},      {76, 0, 0},      {1005, 0, 0},
        {1011, 0, 0},    {1025, 0, 0},     {1049, 0, 0},    {1051, 0, 0},    {2006, 0, 0},
        {3008, 0, 0},    {4002, 0, 0},     {70000, 0, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CCompBase> made(CreateComponentOfType(c.code));
        if (!c.carried) {
            EXPECT_EQ(made, nullptr) << c.code;
            continue;
        }
        ASSERT_NE(made, nullptr) << c.code;
        EXPECT_EQ(made->GetType(), c.carried) << c.code;
        EXPECT_EQ(made->GetBaseType(), c.baseType) << c.code;
    }
    // A row without a creator makes nothing.
    RegisterComponentCreator("CCompDevice", nullptr);
    // Code 1000 made a device in the loop above, so the null here comes from the emptied row and
    // not from an unknown code.
    EXPECT_EQ(CNetMap::CreateComponent(1000), nullptr);
    // Only class names already in the table can be given a creator; any other name is refused.
    EXPECT_FALSE(RegisterComponentCreator("CNoSuchClass", &maptest::CreateTestComp));
}

TEST_F(MapPage, DefaultLayerTable) {
    // The second number is a layer id of a new page: 1000 goes to layer 2, Device, and 3 to layer
    // 1, Illustration.
    const std::pair<int16_t, uint32_t> cases[] = {
        {10, 10},  {52, 10},  {61, 10},  {65, 10},  {70, 10},  {58, 2},   {59, 2},   {60, 2},   {1000, 2},
        {1007, 2}, {1050, 2}, {62, 5},   {63, 6},   {64, 6},   {2001, 3}, {2005, 3}, {3001, 4}, {3007, 4},
        {1021, 1}, {1022, 1}, {1023, 1}, {1024, 1}, {1036, 1}, {3, 1},    {75, 1},
    };
    for (auto [code, layer] : cases) {
        CTestComp c(code);
        c.SetType(code);
        // No case expects 77, so a code that the function failed to handle would show up.
        c.SetLayerID(77);
        CNetMap::SetDefaultLayer(&c);
        EXPECT_EQ(c.GetLayerID(), layer) << code;
    }
}

TEST_F(MapPage, PlacementIdsAndNotice) {
    CNetMap map;
    // On an empty page a device then a shape (not appended): the shape goes under the device.
    CCompBase* dev = map.AddNewComponent(1000, CRect(50, 60, 10, 20), false);
    CCompBase* shape = map.AddNewComponent(3, CRect(0, 0, 5, 5), false);
    EXPECT_EQ(Types(map), (std::vector<int16_t>{3, 1000}));
    // Ids follow the order of the calls, not the place in the list: the device keeps 1 although
    // the shape now lies below it.
    EXPECT_EQ(dev->GetObjectID(), 1u);
    EXPECT_EQ(shape->GetObjectID(), 2u);
    EXPECT_EQ(map.GetMaxObjID(), 2u);
    // The rect was passed with its corners swapped, 50, 60, 10, 20, and the page stores it with
    // left below right and top below bottom.
    EXPECT_EQ(dev->GetNormalRect(1.0), CRect(10, 20, 50, 60));
    EXPECT_EQ(dev->GetNetMap(), &map);
    EXPECT_TRUE(map.IsModified());

    // shape, shape, link, device: a new device goes before the link.
    CNetMap second;
    for (int16_t code : {4, 9, 59, 1000})
        second.AddCreatedComponent(Make(code, 0), true, true);
    second.AddCreatedComponent(Make(1001, 0), true, false);
    EXPECT_EQ(Types(second), (std::vector<int16_t>{4, 9, 1001, 59, 1000}));

    // A stored id raises MaxObjID without marking the page modified; the stored layer gives way.
    CNetMap third;
    third.SetMaxObjID(12);
    CCompBase* loaded = Make(1000, 40);
    loaded->SetLayerID(7);
    third.AddCreatedComponent(loaded, false, true);
    EXPECT_EQ(third.GetMaxObjID(), 40u);
    EXPECT_FALSE(third.IsModified());
    // Layer 7 was set before the call, but adding a component applies the default layer of its
    // type, which is 2 for code 1000.
    EXPECT_EQ(loaded->GetLayerID(), 2u);
    EXPECT_EQ(third.GetPositionIndex(loaded), 0);
    // This device lies on the first page, and a component that is not in the list has index -1.
    EXPECT_EQ(third.GetPositionIndex(dev), -1);
}

TEST_F(MapPage, IdLookupsAnswerAsTheWalk) {
    CNetMap map;
    CCompBase* a = Make(1000, 5);
    CCompBase* b = Make(1001, 5); // same id further down
    CCompBase* c = Make(59, 9);
    for (CCompBase* x : {a, b, c})
        map.AddCreatedComponent(x, false, true);
    CMapCompFinder* finder = map.GetMapCompFinder();
    EXPECT_EQ(finder->FindObject(5, false), a);
    EXPECT_EQ(map.GetComponentByID(9), c);
    a->SetDeleted(1);
    // With false the finder passes over the deleted component and goes on to the next one with the
    // same id. With true it takes the first match, deleted or not, as GetComponentByID does.
    EXPECT_EQ(finder->FindObject(5, false), b);
    EXPECT_EQ(finder->FindObject(5, true), a);
    EXPECT_EQ(map.GetComponentByID(5), a);
    b->SetDeleted(1);
    EXPECT_EQ(finder->FindCompByObjId(5, false), nullptr);
    // The index follows the list.
    map.GetComponentList().remove(a);
    EXPECT_EQ(map.GetComponentByID(5), b);
    // Removing a component from the list does not free it, so from then on the test owns it.
    delete a;
    CCompBase* d = Make(3, 11);
    // The lookups above have already run by now, so a component added afterwards must still be
    // found.
    map.AddCreatedComponent(d, false, false);
    EXPECT_EQ(finder->FindObject(11, false), d);
    EXPECT_EQ(finder->FindObject(12, true), nullptr);

    // The vector starts with a null entry to show that the call replaces the contents instead of
    // adding to them.
    std::vector<CCompBase*> out{nullptr};
    finder->GetCompBaseByType(59, out);
    EXPECT_EQ(out, (std::vector<CCompBase*>{c}));
    finder->GetCompBaseByType2(6, out);
    EXPECT_TRUE(out.empty()); // both devices are deleted
    // -1 matches every type, though deleted components stay out. The shape comes first because it
    // was placed by kind, below the link.
    finder->GetCompBaseByType(-1, out);
    EXPECT_EQ(out, (std::vector<CCompBase*>{d, c}));
}

TEST_F(MapPage, CloneKeepsIdsOrderAndLayers) {
    CNetMap map;
    // The ids are out of order on purpose: a copy that sorted them or numbered them afresh would
    // not give 5, 9, 7.
    for (uint32_t id : {5u, 9u, 7u})
        map.AddCreatedComponent(Make(1000, id), false, true);
    map.SetLayerInfo(11, "Dyn", false, true, true, true, 0.5);
    map.AddDefaultMapNote();
    map.SetNetMapSize({300, 200});
    map.SetName("orig");
    std::unique_ptr<CNetMap> copy = map.Clone();
    std::vector<uint32_t> ids;
    for (const CCompBase* c : copy->GetComponentList())
        ids.push_back(c->GetObjectID());
    EXPECT_EQ(ids, (std::vector<uint32_t>{5, 9, 7}));
    EXPECT_EQ(copy->GetMaxObjID(), 9u);
    // The source page has one note, and the copy starts without any.
    EXPECT_EQ(copy->GeMapNoteNum(), 0);
    EXPECT_EQ(copy->GetNetMapSize(), vexa::ui::CSize(300, 200));
    EXPECT_EQ(copy->GetName(), "orig");
    EXPECT_STREQ(copy->FindLayer(11)->GetLayerName(), "Dyn");
    EXPECT_EQ(copy->GetLayerList().size(), 13u);
}

TEST_F(MapPage, LayersAndDeleteAll) {
    CNetMap map;
    // The new id follows the 13 layers of a new page. An unknown id passed to SetLayerInfo, such
    // as 99, fails and adds no layer.
    EXPECT_EQ(map.AddLayer("extra")->GetLayerID(), 14u);
    EXPECT_FALSE(map.SetLayerInfo(99, "x", true, true, true, false, 0));
    EXPECT_EQ(map.GetLayerList().size(), 14u);
    CCompBase* c = Make(1000, 1);
    map.AddCreatedComponent(c, false, true);
    // The layer is set after the component is added, because adding would replace it with the
    // default one.
    c->SetLayerID(11);
    // With 0 as the last argument only the layer is hidden and its components keep their own flag;
    // with 1 the flag is passed on to them.
    map.ShowLayer(11, 0, 0);
    EXPECT_FALSE(map.FindLayer(11)->IsVisiable());
    EXPECT_EQ(c->IsVisible(), 1);
    map.ShowLayer(11, 0, 1);
    EXPECT_EQ(c->IsVisible(), 0);

    map.SetStatus(vexa::docengine::Document::kLoaded);
    map.DeleteAllComponent();
    EXPECT_TRUE(map.GetComponentList().empty());
    // Emptying a loaded page takes it back to the state where only the head is loaded, while a
    // kept page stays kept. The layers remain in both cases, the added one included.
    EXPECT_EQ(map.GetStatus(), vexa::docengine::Document::kHeadLoaded);
    EXPECT_EQ(map.GetLayerList().size(), 14u);
    map.SetStatus(vexa::docengine::Document::kKept);
    map.DeleteAllComponent();
    EXPECT_EQ(map.GetStatus(), vexa::docengine::Document::kKept);
}

TEST_F(MapPage, VisualRectAndNames) {
    CNetMap map;
    map.SetVisualRect(CRect(0, 0, 10, 10));
    map.SetVisualRect(CRect(0, 0, 10, 10));
    EXPECT_EQ(map.GetPrevVisualRect(), CRect(0, 0, 10, 10));
    EXPECT_EQ(map.GetVisualRect(), CRect(0, 0, 10, 10));
    EXPECT_EQ(CNetMap::ExtractNameFromFullPath("/a/b/core.vexa"), "core");
    // The last dot ends the name, so core.v1.vexa gives core.v1, and both kinds of slash separate
    // folders. A path without a dot gives an empty name, not the whole last part.
    EXPECT_EQ(CNetMap::ExtractNameFromFullPath("C:\\maps\\core.v1.vexa"), "core.v1");
    EXPECT_EQ(CNetMap::ExtractNameFromFullPath("a/b\\c/d.x"), "d");
    EXPECT_EQ(CNetMap::ExtractNameFromFullPath("/a/b/core"), "");
}

TEST_F(MapPage, Notes) {
    CNetMap map;
    EXPECT_TRUE(map.AddDefaultMapNote());
    ASSERT_EQ(map.GeMapNoteNum(), 1);
    XMapNoteItemProperty* first = map.GetMapNote()[0];
    EXPECT_EQ(first->Title, "Note1");
    EXPECT_EQ(first->DocType, "RTF");
    EXPECT_TRUE(first->own);
    EXPECT_EQ(first->DocName.size(), 42u);
    EXPECT_EQ(first->Time.size(), 19u);
    // The page already has a note, so no default is added, whatever title is asked for.
    EXPECT_FALSE(map.AddDefaultMapNote("Other"));
    EXPECT_TRUE(map.HasOnlyDefaultNote(false));
    // The default note cannot be deleted while it is the only one, and a note already in the list
    // cannot be added again.
    EXPECT_FALSE(map.DeleteMapNote(first));
    EXPECT_FALSE(map.AddMapNote(first, 0));

    CNetMap named;
    named.AddDefaultMapNote("Memo");
    EXPECT_EQ(named.GetMapNote()[0]->Title, "Memo");

    for (const char* t : {"b", "a", "C"}) {
        auto* n = new XMapNoteItemProperty;
        n->Title = t;
        map.AddMapNote(n, map.GeMapNoteNum());
    }
    map.SortMapNote(true);
    std::vector<std::string> titles;
    for (auto* n : map.GetMapNote())
        titles.push_back(n->Title);
    // The order goes by character code, so capitals come before small letters: C and Note1 stand
    // ahead of a and b. The lookup below also tells c from C.
    EXPECT_EQ(titles, (std::vector<std::string>{"C", "Note1", "a", "b"}));
    map.SortMapNote(false);
    EXPECT_EQ(map.GetMapNote()[0]->Title, "b");
    EXPECT_EQ(map.FindMapNote("c"), nullptr);
    XMapNoteItemProperty* c = map.FindMapNote("C");
    ASSERT_NE(c, nullptr);
    // After the descending sort C is last, behind b, a and Note1, so the swap brings it to the
    // front.
    map.SwapMapNote(c, map.GetMapNote()[0]);
    EXPECT_EQ(map.GetMapNote()[0], c);
    auto* front = new XMapNoteItemProperty;
    EXPECT_TRUE(map.AddMapNote(front, 0));
    EXPECT_EQ(map.GetMapNote()[0], front);
    EXPECT_TRUE(map.DeleteMapNote(c));
    // Four notes, one more added in front and one deleted leave four.
    EXPECT_EQ(map.GeMapNoteNum(), 4);
    map.SetStatus(vexa::docengine::Document::kLoaded);
    EXPECT_FALSE(map.HasOnlyDefaultNote(false));
}

TEST(MapNodeFactory, InitRegistersPagesAndManager) {
    InitGraphics();
    auto* registry = vexa::docengine::NodeFactoryRegistry::Instance();
    std::unique_ptr<vexa::docengine::Node> page(registry->CreateNode(257));
    ASSERT_NE(page, nullptr);
    EXPECT_NE(dynamic_cast<CNetMap*>(page.get()), nullptr);
    // The codes on either side of 257 make nothing, so pages are registered under that one code
    // and not under a range.
    EXPECT_EQ(registry->CreateNode(256), nullptr);
    EXPECT_EQ(registry->CreateNode(258), nullptr);
    std::unique_ptr<vexa::docengine::Node> manager(registry->CreateNode(1282));
    ASSERT_NE(dynamic_cast<vexa::docengine::DocumentManager*>(manager.get()), nullptr);
    EXPECT_EQ(manager->GetName(), "Vexas");
    EXPECT_EQ(manager->GetGuid(), -1);
    ExitGraphics();
    // The registry itself is still there after ExitGraphics, but the creator for pages is gone, so
    // the same code now gives null.
    EXPECT_EQ(registry->CreateNode(257), nullptr);
}
