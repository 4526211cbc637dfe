// Records of the composite, path, propagation and illustration curves in both forms: round trips, the
// version gates of old line-text pages, older XML spellings, stored paths, copies, and layer-2 sub links
// read one level deep.
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_site.h"
#include "graphics/comp/component_factory.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/illust_link_bezier.h"
#include "graphics/link/link_line.h"
#include "graphics/link/path_link_bezier.h"
#include "graphics/link/propagation_link_bezier.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "graphics/storage/map_version.h"
#include "networkmodel/path/routing_path.h"

#include "graphics/tests/comp_test_support.h"
#include "graphics/tests/link_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

using comptest::LineText;
using comptest::TextFile;
using link_test::kHead;
using link_test::kLinkBlock;

// Fixture for the record tests. A typical test fills an object, writes it as line text or XML,
// loads that into a new object and compares the two.
class CurveRecords : public ::testing::Test {
protected:
    void SetUp() override { InitGraphics(); }
    // Some tests lower the map version, which is global state that the loaders read. Resetting it
    // here also covers a test that leaves early through a failed ASSERT.
    void TearDown() override { SetCurrentMapVersion(CNetMap::MAP_VERSION_CURRENT); }

    // A layer-3 overlay through three points with two sub paths and every field set.
    static std::unique_ptr<CPathLinkBezier> Overlay() {
        auto overlay = std::make_unique<CPathLinkBezier>();
        overlay->SetPointArray({{10, 10}, {100, 40}, {200, 10}});
        overlay->SetLinkIDs({1, 2, 3});
        // The branch skips point 1, so a reader that merely counted up the indexes would be
        // noticed.
        const int main[] = {0, 1, 2}, branch[] = {0, 2};
        overlay->SetSubPathByIndex(main, 3);
        overlay->SetSubPathByIndex(branch, 2);
        overlay->SetObjectGuid(OVGuid2(-5));
        // This value needs more than 32 bits and the object's ID is negative, so the round trips
        // also check the width and the sign of the IDs.
        overlay->SetResultGuid(OVGuid2(1234567890123LL));
        overlay->SetForwardPath(false);
        overlay->SetPathType(5);
        overlay->SetPathStatus(3);
        overlay->SetSource("10.0.0.1");
        // The blanks in the destination check that the text is read to the end of its line and not
        // just to the first space.
        overlay->SetDestination("10.0.9.9 via gw");
        overlay->SetSiteModePathFlag(1);
        return overlay;
    }
    // The site mode flag is not compared here; the XML test checks it by itself.
    static void ExpectSameFields(const CPathLinkBezier& a, const CPathLinkBezier& b) {
        EXPECT_EQ(a.GetPointArray(), b.GetPointArray());
        EXPECT_EQ(a.GetSubPaths(), b.GetSubPaths());
        EXPECT_EQ(a.GetObjectGuid(), b.GetObjectGuid());
        EXPECT_EQ(a.GetResultGuid(), b.GetResultGuid());
        EXPECT_EQ(a.IsForwardPath(), b.IsForwardPath());
        EXPECT_EQ(a.GetPathType(), b.GetPathType());
        EXPECT_EQ(a.GetPathStatus(), b.GetPathStatus());
        EXPECT_EQ(a.GetNetworkLayerType(), b.GetNetworkLayerType());
        EXPECT_EQ(a.GetSource(), b.GetSource());
        EXPECT_EQ(a.GetDestination(), b.GetDestination());
    }
    // The caller gets a newly allocated path and must pass it on, as the tests do through
    // SetSimPathData. The name and the one hop give the comparisons after loading something to
    // tell apart.
    static RoutingPath* StoredPath() {
        auto* path = new RoutingPath(OVGuid2(77));
        path->name = "traced";
        RoutingHop hop("r1", 1004);
        hop.nextDevice = "r2";
        path->addHop(hop);
        return path;
    }
};

TEST_F(CurveRecords, FactoryMakesTheCurvedLinks) {
    // Codes 56 and 62 both make the path overlay, which reports type 62. A record read under the
    // old code is therefore written back under the new one.
    const struct {
        int code;
        int16_t type;
    } cases[] = {{56, 62}, {62, 62}, {63, 63}, {64, 64}};
    for (const auto& c : cases) {
        std::unique_ptr<CCompBase> comp(CreateComponentOfType(c.code));
        ASSERT_NE(comp, nullptr) << c.code;
        EXPECT_EQ(comp->GetType(), c.type) << c.code;
        EXPECT_EQ(comp->GetBaseType(), CCompLink::kBaseType) << c.code;
    }
    std::unique_ptr<CCompBase> old(CreateComponentOfType(56));
    EXPECT_NE(dynamic_cast<CPathLinkBezier*>(old.get()), nullptr);
    EXPECT_EQ(old->GetSave().rfind("OBJ 62\n", 0), 0u);
}

TEST_F(CurveRecords, CompositeSubPathsInBothForms) {
    CPropagationLinkBezier source;
    EXPECT_EQ(source.GetCamber(), 30);
    source.SetPointArray({{0, 0}, {10, 0}, {20, 0}, {30, 5}});
    // SetHop stores positions in this list, not IDs: IDs 4, 6 and 7 stand at 0, 2 and 3, so the
    // three hops become {0, 2, 3}, {0, 3} and {2}.
    source.SetLinkIDs({4, 5, 6, 7});
    CCompDevice d4(1000), d6(1000), d7(1000);
    d4.SetObjectID(4);
    d6.SetObjectID(6);
    d7.SetObjectID(7);
    CCompDevice* first[] = {&d4, &d6, &d7};
    CCompDevice* second[] = {&d4, &d7};
    CCompDevice* third[] = {&d6};
    ASSERT_TRUE(source.SetHop(first, 3, "a"));
    ASSERT_TRUE(source.SetHop(second, 2, "b"));
    // A hop of a single device and a null label are both accepted.
    ASSERT_TRUE(source.SetHop(third, 1, nullptr));
    EXPECT_EQ(source.GetSubPaths(), (std::vector<std::vector<int>>{{0, 2, 3}, {0, 3}, {2}}));
    // The block starts with the number of sub paths, followed by one line per sub path. A blank
    // follows each index, the last one included.
    EXPECT_NE(LineText(source).find("\n3\n0 2 3 \n0 3 \n2 \n[END]\n"), std::string::npos);

    TextFile file(LineText(source));
    CPropagationLinkBezier fromText;
    ASSERT_TRUE(fromText.Load(file.file));
    EXPECT_EQ(fromText.GetSubPaths(), source.GetSubPaths());
    CPropagationLinkBezier fromXml;
    ASSERT_TRUE(comptest::LoadXml(fromXml, comptest::Xml(source)));
    EXPECT_EQ(fromXml.GetSubPaths(), source.GetSubPaths());
    CPropagationLinkBezier withoutSubPaths;
    withoutSubPaths.SetPointArray({{1, 1}});
    // The sub paths are optional in XML: the load succeeds without them and leaves the list empty.
    ASSERT_TRUE(comptest::LoadXml(withoutSubPaths, comptest::Without(comptest::Xml(source), "SubPaths")));
    EXPECT_TRUE(withoutSubPaths.GetSubPaths().empty());

    std::vector<std::vector<CPoint>> points;
    source.GetSubPathPoints(points);
    // Each index is replaced by its point, and the grouping into sub paths is kept.
    EXPECT_EQ(points, (std::vector<std::vector<CPoint>>{{{0, 0}, {20, 0}, {30, 5}}, {{0, 0}, {30, 5}}, {{20, 0}}}));
}

TEST_F(CurveRecords, SubPathDevicesAndTipPositions) {
    CNetMap map;
    auto* device = new CCompDevice(1000);
    device->SetNormalRect(CRect(100, 200, 140, 240));
    map.AddCreatedComponent(device, true, true);
    auto* label = new CCompLabel();
    map.AddCreatedComponent(label, true, true);
    CPropagationLinkBezier link;
    link.SetNetMap(&map);
    link.SetPointArray({{0, 0}, {10, 0}, {20, 0}});
    // The three IDs stand for a label, a device and a component that is not on the map.
    link.SetLinkIDs({label->GetObjectID(), device->GetObjectID(), 999});
    CCompBase* hop[] = {label, device};
    ASSERT_TRUE(link.SetSubPathByDevice(hop, 2));
    // Index 2 leads to the unknown ID 999 and index 7 lies behind the last point, so neither
    // yields a device.
    const int outside[] = {2, 7};
    link.SetSubPathByIndex(outside, 2);
    std::vector<std::vector<CCompDevice*>> devices;
    link.GetSubPathDevice(devices);
    // The label is left out because it is no device. The second sub path yields nothing but still
    // takes its place as an empty list, so the result lines up with the sub paths.
    EXPECT_EQ(devices, (std::vector<std::vector<CCompDevice*>>{{device}, {}}));

    // A box 15 high beside a device from 200 to 240: on top, below, or where it was.
    const struct {
        // The y passed in is the bottom of the box. At 210 the box spans 195 to 210, overlaps the
        // device and moves up to end at 200. At 235 it moves below and ends at 240 + 15 = 255. At
        // 200 it only touches the device, so it stays.
        int y;
        CPoint at;
    } cases[] = {{210, {120, 200}}, {235, {120, 255}}, {300, {120, 300}}, {200, {120, 200}}, {184, {120, 184}}};
    for (const auto& c : cases)
        EXPECT_EQ(link.GetCompPos(device, CPoint(120, c.y), 15), c.at) << c.y;
    // Without a device the position comes back unchanged.
    EXPECT_EQ(link.GetCompPos(nullptr, CPoint(1, 2), 15), CPoint(1, 2));
    // A port stands for its switch.
    CCompDevice port(1023);
    // The port's own rectangle is nowhere near the box, so a result moved to 200 shows that the
    // parent's rectangle was used.
    port.SetNormalRect(CRect(0, 0, 2, 2));
    port.SetParentComp(device);
    EXPECT_EQ(link.GetCompPos(&port, CPoint(120, 210), 15), CPoint(120, 200));
}

TEST_F(CurveRecords, PathOverlayLineTextRoundTrip) {
    auto overlay = Overlay();
    const std::string text = LineText(*overlay);
    // The object's ID, the direction, the result's ID, the path type and the status open the first
    // line. The two ends follow on lines of their own, each marked with "!".
    EXPECT_NE(text.find("\n-5 0 1234567890123 5 3 1\n!10.0.0.1\n!10.0.9.9 via gw\n[END]\n"), std::string::npos)
        << text;
    TextFile file(text);
    CPathLinkBezier back;
    ASSERT_TRUE(back.Load(file.file));
    ExpectSameFields(*overlay, back);
    // The bounds are not part of the comparison above; they must come out the same from the loaded
    // points and fields.
    EXPECT_EQ(back.GetOriginalRect(), overlay->GetOriginalRect());
    // The tips above devices are inside the bounds.
    EXPECT_EQ(back.GetOriginalRect().top, 10 - 4 - 100);
}

TEST_F(CurveRecords, PathOverlayLineTextVersionGates) {
    // The record is assembled from its blocks so that each version gets just those it knew. The
    // bezier and composite blocks each close with their own "[END]", which the reader must consume
    // before the next block.
    const std::string bezier = "0.8 20\n10 10 100 40\n1 -1 2 -1\n[END]\n";
    const std::string composite = "1\n0 1 \n[END]\n";
    const std::string fields = "-5 1 6 2 0 1\n";
    const std::string ends = "!src\n!dst\n";
    const struct {
        const char* name;
        int version;
        std::string body;
        size_t subPaths;
        const char* source;
    } cases[] = {
        {"version 6: no composite block, no ends", 6, bezier + fields + "[END]\n", 0, ""},
        {"version 13: composite block, no ends", 13, bezier + composite + fields + "[END]\n", 1, ""},
        {"version 14: everything", 14, bezier + composite + fields + ends + "[END]\n", 1, "src"},
    };
    for (const auto& c : cases) {
        // The loader picks the blocks to expect by this version, so it must be set before Load.
        SetCurrentMapVersion(c.version);
        TextFile file(kHead + kLinkBlock + c.body);
        CPathLinkBezier overlay;
        ASSERT_TRUE(overlay.Load(file.file)) << c.name;
        EXPECT_EQ(overlay.GetSubPaths().size(), c.subPaths) << c.name;
        EXPECT_EQ(overlay.GetSource(), c.source) << c.name;
        // These checks show that the fields after the optional block were read from the right
        // line: a reader that wrongly expected or skipped the composite block would take them from
        // elsewhere.
        EXPECT_EQ(overlay.GetObjectGuid(), OVGuid2(-5)) << c.name;
        EXPECT_EQ(overlay.GetResultGuid(), OVGuid2(6)) << c.name;
        EXPECT_EQ(overlay.GetPathStatus(), 0) << c.name;
        // Status 0 counts as not completed.
        EXPECT_FALSE(overlay.IsCompleted()) << c.name;
    }
}

TEST_F(CurveRecords, PathOverlayXmlWithStoredPath) {
    auto overlay = Overlay();
    // The overlay is given no deleter for this path, only the path itself.
    overlay->SetSimPathData(StoredPath(), nullptr);
    const std::string doc = comptest::Xml(*overlay);
    CPathLinkBezier back;
    ASSERT_TRUE(comptest::LoadXml(back, doc));
    ExpectSameFields(*overlay, back);
    EXPECT_EQ(back.IsSiteModePath(), 1);
    auto* path = static_cast<RoutingPath*>(back.GetSimPathData());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->id, OVGuid2(77));
    EXPECT_EQ(path->name, "traced");
    // This compares the paths by content; the loaded one is a separate object.
    EXPECT_EQ(*path, *static_cast<RoutingPath*>(overlay->GetSimPathData()));

    // "Paths" ahead of the composite's elements is still found; the fields after it read as usual.
    std::string early = doc;
    // The 8 is the length of "</Paths>", so the cut includes the closing tag.
    const size_t from = early.find("<Paths>"), to = early.find("</Paths>") + 8;
    const std::string paths = early.substr(from, to - from);
    early.erase(from, to - from);
    early.insert(early.find("<Tension>"), paths);
    CPathLinkBezier moved;
    ASSERT_TRUE(comptest::LoadXml(moved, early));
    ExpectSameFields(*overlay, moved);
    ASSERT_NE(moved.GetSimPathData(), nullptr);
    EXPECT_EQ(static_cast<RoutingPath*>(moved.GetSimPathData())->name, "traced");

    // The stored path is optional: without its element the load succeeds and the pointer stays
    // null.
    CPathLinkBezier none;
    ASSERT_TRUE(comptest::LoadXml(none, comptest::Without(doc, "Paths")));
    EXPECT_EQ(none.GetSimPathData(), nullptr);
    ExpectSameFields(*overlay, none);
}

TEST_F(CurveRecords, PathOverlayXmlOlderAndMissingElements) {
    auto overlay = Overlay();
    const std::string doc = comptest::Xml(*overlay);
    std::string older = doc;
    // The 26 is the length of "<PathStatus>3</PathStatus>", so exactly this element is swapped for
    // its older form.
    older.replace(older.find("<PathStatus>3</PathStatus>"), 26, "<IsCompleted>1</IsCompleted>");
    older = comptest::Without(older, "IsSiteModePath");
    CPathLinkBezier back;
    ASSERT_TRUE(comptest::LoadXml(back, older));
    EXPECT_TRUE(back.IsCompleted());
    // An absent site mode element reads as 0, although the overlay written here had the flag set.
    EXPECT_EQ(back.IsSiteModePath(), 0);
    // In contrast to the site mode flag and the stored path, each of these elements is required,
    // and Load fails when one is absent.
    for (const char* name :
         {"ObjectGuid", "ResultRef", "IsForward", "PathType", "NetworkLayerType", "Source", "Destination"}) {
        CPathLinkBezier missing;
        EXPECT_FALSE(comptest::LoadXml(missing, comptest::Without(doc, name))) << name;
    }
    // PathStatus may be replaced by the older IsCompleted, but having neither of the two fails the
    // load.
    CPathLinkBezier noStatus;
    EXPECT_FALSE(comptest::LoadXml(noStatus, comptest::Without(doc, "PathStatus")));
}

TEST_F(CurveRecords, DeepCopyOwnsACopyOfTheStoredPath) {
    auto overlay = Overlay();
    overlay->SetSimPathData(StoredPath(), nullptr);
    // Going through XML gives an overlay whose path was made by the loader and which has no
    // deleter set. The deep copy has to duplicate the path in that case too.
    CPathLinkBezier fromFile;
    ASSERT_TRUE(comptest::LoadXml(fromFile, comptest::Xml(*overlay)));
    ASSERT_EQ(fromFile.GetExtraDataDeleter(), nullptr);

    auto copy = std::make_unique<CPathLinkBezier>();
    copy->CopyObject(&fromFile, true);
    ExpectSameFields(fromFile, *copy);
    ASSERT_NE(copy->GetSimPathData(), nullptr);
    // Different pointers but the same ID: the copy has its own path and does not share the
    // source's.
    EXPECT_NE(copy->GetSimPathData(), fromFile.GetSimPathData());
    EXPECT_EQ(static_cast<RoutingPath*>(copy->GetSimPathData())->id, OVGuid2(77));
    // The copy saves its path.
    EXPECT_NE(comptest::Xml(*copy).find("<Paths>"), std::string::npos);

    // A shallow copy takes the plain fields and leaves the path out, so two overlays do not end up
    // holding one path.
    CPathLinkBezier shallow;
    shallow.CopyObject(&fromFile, false);
    EXPECT_EQ(shallow.GetSimPathData(), nullptr);
    ExpectSameFields(fromFile, shallow);
}

// The deleter is a plain function pointer and can carry no state, so the count has to be global.
// The test resets it before use.
int g_paths_released = 0;
void ReleasePath(const void* data) {
    ++g_paths_released;
    // The cast back to RoutingPath is required, as deleting through a void pointer would not run
    // the destructor.
    delete static_cast<const RoutingPath*>(data);
}

TEST_F(CurveRecords, DeepCopyKeepsTheDeleter) {
    g_paths_released = 0;
    {
        CPathLinkBezier source;
        source.SetSimPathData(StoredPath(), &ReleasePath);
        CPathLinkBezier copy;
        copy.CopyObject(&source, true);
        EXPECT_EQ(copy.GetExtraDataDeleter(), &ReleasePath);
        EXPECT_NE(copy.GetSimPathData(), source.GetSimPathData());
    }
    // One release for the source's path and one for the copy's. A count of 1 would mean that a
    // path was left behind.
    EXPECT_EQ(g_paths_released, 2);
}

TEST_F(CurveRecords, GetSitesinMapNamesSitesInPathOrder) {
    CNetMap map;
    auto* west = new CCompSite();
    west->SetObjName("west");
    map.AddCreatedComponent(west, true, true);
    auto* east = new CCompSite();
    east->SetObjName("east");
    map.AddCreatedComponent(east, true, true);
    auto* device = new CCompDevice(1000);
    map.AddCreatedComponent(device, true, true);
    CPathLinkBezier overlay;
    overlay.SetPointArray({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    // The IDs put east before west, the reverse of the order in which the sites were added, so the
    // result shows that the path's order decides. The 0 and the device are passed over, as they
    // are not sites.
    overlay.SetLinkIDs({east->GetObjectID(), 0, device->GetObjectID(), west->GetObjectID()});
    std::vector<std::string> names;
    overlay.GetSitesinMap(names);
    // IDs can be resolved only through a map, so without one the list stays empty.
    EXPECT_TRUE(names.empty()); // off the page
    overlay.SetNetMap(&map);
    overlay.GetSitesinMap(names);
    EXPECT_EQ(names, (std::vector<std::string>{"east", "west"}));
}

// ---- layer-2 sub links, read one level deep

// A layer-2 overlay's line-text record without sub links, cut where they go.
std::pair<std::string, std::string> Layer2Parts() {
    // The cut is made at the last "[END]" because the blocks inside the record end with the same
    // line. Sub link records belong directly before the one that closes the whole record.
    CPathLinkBezier overlay;
    overlay.SetPointArray({{0, 0}, {5, 5}});
    overlay.SetNetworkLayerType(2);
    const std::string text = overlay.GetSave();
    const size_t at = text.rfind("[END]\n");
    return {text.substr(0, at), text.substr(at)};
}

// A layer-2 overlay's line-text record holding the given sub link records.
std::string Layer2Record(const std::string& subRecords) {
    // The result is again a complete record with its header, so it can serve as a sub record of
    // another call.
    const auto [head, tail] = Layer2Parts();
    return head + subRecords + tail;
}

// The x value is a marker: a test can tell from the first point which of the records it got back.
std::string LineRecord(int x) {
    CLinkLine line;
    std::vector<CPoint> points{{x, 0}, {x, 10}};
    line.SetPointArray(points);
    return line.GetSave();
}

TEST_F(CurveRecords, Layer2SubLinksLineText) {
    // Outer overlay: a link line, an overlay holding its own records (one of them a further overlay), and
    // another link line after it, which must still be found.
    const std::string deepest = Layer2Record(LineRecord(7));
    const std::string inner = Layer2Record(LineRecord(3) + deepest + LineRecord(4));
    const std::string record = Layer2Record(LineRecord(1) + inner + LineRecord(2));
    // Load expects the stream behind the "OBJ" line, so the outer header is cut off. The header
    // added at the end stands for the page's next record.
    TextFile file(record.substr(record.find('\n') + 1) + "OBJ 59\n");
    CPathLinkBezier outer;
    ASSERT_TRUE(outer.Load(file.file));
    const std::vector<CCompLink*> subs = outer.GetAllPaths();
    // Three and not more: the records inside the nested overlay must not be counted as sub links
    // of the outer one.
    ASSERT_EQ(subs.size(), 3u);
    EXPECT_EQ(subs[0]->GetType(), CLinkLine::kType);
    auto* nested = dynamic_cast<CPathLinkBezier*>(subs[1]);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->GetNetworkLayerType(), 2);
    // The nested overlay keeps its own fields, but its sub links are read past and dropped.
    EXPECT_TRUE(nested->GetAllPaths().empty());
    ASSERT_EQ(subs[2]->GetType(), CLinkLine::kType);
    std::vector<CPoint> points;
    static_cast<CLinkLine*>(subs[2])->GetPointArray(points, 1.0);
    ASSERT_FALSE(points.empty());
    // The x of 2 identifies the link written after the nested overlay. A reader that lost its
    // place inside would have returned the line with 3, 4 or 7.
    EXPECT_EQ(points[0], CPoint(2, 0));

    // Written back: the sub links as records, and read again the same.
    TextFile again(LineText(outer));
    CPathLinkBezier reread;
    ASSERT_TRUE(reread.Load(again.file));
    EXPECT_EQ(reread.GetAllPaths().size(), 3u);
}

TEST_F(CurveRecords, Layer2SubLinkListReadsPastARecordThatIsNoLink) {
    // A record of another kind among the sub links is read whole and left out; its lines are not taken
    // for headers, so the link after it is still a sub link and the page's next record follows.
    CCompDevice device(1000);
    device.SetDevNmgrID("r1");
    // The device record sits between two link lines, so reading on correctly can be seen from the
    // second line.
    const std::string record = Layer2Record(LineRecord(1) + device.GetSave() + LineRecord(2));
    TextFile file(record.substr(record.find('\n') + 1) + "OBJ 59\n");
    CPathLinkBezier outer;
    ASSERT_TRUE(outer.Load(file.file));
    const std::vector<CCompLink*> subs = outer.GetAllPaths();
    ASSERT_EQ(subs.size(), 2u);
    std::vector<CPoint> points;
    static_cast<CLinkLine*>(subs[1])->GetPointArray(points, 1.0);
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points[0], CPoint(2, 0));
    // The next component is read from the same stream. This works only if the outer overlay
    // stopped right behind its own closing line.
    std::unique_ptr<CCompBase> next(CCompBase::CreateComp(file.file, 0));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetType(), CLinkLine::kType);
}

TEST_F(CurveRecords, DeeplyNestedLayer2RecordLoadsOneLevelDeep) {
    const auto [head, tail] = Layer2Parts();
    std::string record;
    // All the opening parts come first, then one link line, then as many closing parts, which
    // makes 3000 overlays nested in each other. A reader that called itself for each level would
    // need stack for all of them.
    for (int i = 0; i < 3000; ++i)
        record += head;
    record += LineRecord(9);
    for (int i = 0; i < 3000; ++i)
        record += tail;
    TextFile file(record.substr(record.find('\n') + 1));
    CPathLinkBezier outer;
    ASSERT_TRUE(outer.Load(file.file));
    // The outer overlay has the second level as its single sub link, and that one has none of its
    // own.
    ASSERT_EQ(outer.GetAllPaths().size(), 1u);
    auto* nested = dynamic_cast<CPathLinkBezier*>(outer.GetAllPaths()[0]);
    ASSERT_NE(nested, nullptr);
    EXPECT_TRUE(nested->GetAllPaths().empty());
}

TEST_F(CurveRecords, Layer2SubLinksXml) {
    // Built from line text, written as XML, read back: the nested overlay comes without sub links.
    const std::string record = Layer2Record(
        LineRecord(1) + Layer2Record(LineRecord(3) + Layer2Record(LineRecord(5))) + LineRecord(2));
    TextFile file(record.substr(record.find('\n') + 1));
    CPathLinkBezier outer;
    ASSERT_TRUE(outer.Load(file.file));
    const std::string doc = comptest::Xml(outer);
    EXPECT_NE(doc.find("<Path Type=\"59\">"), std::string::npos);

    // A nested overlay given sub links of its own in the XML keeps none of them.
    CMarkup lineXml;
    // Builds the element of one link line by hand, to be placed into the nested overlay's list
    // further down.
    lineXml.AddElem("Path");
    lineXml.AddAttrib("Type", CLinkLine::kType);
    lineXml.IntoElem();
    CLinkLine line;
    line.SaveXml(lineXml);
    lineXml.OutOfElem();
    std::string crafted = doc;
    const size_t nestedAt = crafted.find("<Path Type=\"62\">");
    ASSERT_NE(nestedAt, std::string::npos);
    // The search starts at the nested overlay, so this finds its list and not the outer one, which
    // opens earlier in the document.
    const size_t links = crafted.find("<PathLinks", nestedAt);
    const size_t linksEnd = crafted.find(">", links) + 1;
    // The nested list must be written as an empty element here, since the replacement covers just
    // that one tag.
    ASSERT_EQ(crafted.substr(linksEnd - 2, 2), "/>");
    crafted.replace(links, linksEnd - links, "<PathLinks>" + lineXml.GetDoc() + "</PathLinks>");
    CPathLinkBezier back;
    ASSERT_TRUE(comptest::LoadXml(back, crafted)) << crafted;
    ASSERT_EQ(back.GetAllPaths().size(), 3u);
    auto* nested = dynamic_cast<CPathLinkBezier*>(back.GetAllPaths()[1]);
    ASSERT_NE(nested, nullptr);
    EXPECT_TRUE(nested->GetAllPaths().empty());
    // The link after the nested overlay must survive the dropped content and still come third.
    EXPECT_EQ(back.GetAllPaths()[2]->GetType(), CLinkLine::kType);
}

// ---- propagation and illustration

TEST_F(CurveRecords, PropagationHopsAndRecords) {
    CPropagationLinkBezier link;
    link.SetPointArray({{0, 0}, {10, 0}, {20, 0}});
    link.SetLinkIDs({1, 2, 3});
    CCompDevice on(1000), off(1000);
    on.SetObjectID(2);
    off.SetObjectID(9);
    // Only the device with ID 2 is on the link. The other one is skipped, so the hop becomes the
    // single index 1.
    CCompDevice* mixed[] = {&off, &on};
    CCompDevice* none[] = {&off};
    EXPECT_TRUE(link.SetHop(mixed, 2, "to B"));
    // A hop without a device on the link, a null array and a count of 0 are refused. They add
    // neither a sub path nor a label, which keeps the two lists in step.
    EXPECT_FALSE(link.SetHop(none, 1, "never"));
    EXPECT_FALSE(link.SetHop(nullptr, 1, "never"));
    EXPECT_FALSE(link.SetHop(mixed, 0, "never"));
    EXPECT_TRUE(link.SetHop(mixed, 2, "to C"));
    // Two hops over the same point are both kept, each with its own label.
    EXPECT_EQ(link.GetSubPaths(), (std::vector<std::vector<int>>{{1}, {1}}));
    EXPECT_EQ(link.GetDestinations(), (std::vector<std::string>{"to B", "to C"}));
    link.SetObjectGuid(OVGuid2(-3));
    link.SetResultGuid(OVGuid2(4));

    const std::string text = LineText(link);
    // The object's ID and the result's ID come first, then the number of labels and one "!" line
    // for each.
    EXPECT_NE(text.find("\n-3 4\n2\n!to B\n!to C\n[END]\n"), std::string::npos) << text;
    TextFile file(text);
    CPropagationLinkBezier fromText;
    ASSERT_TRUE(fromText.Load(file.file));
    CPropagationLinkBezier fromXml;
    ASSERT_TRUE(comptest::LoadXml(fromXml, comptest::Xml(link)));
    for (const CPropagationLinkBezier* back : {&fromText, &fromXml}) {
        EXPECT_EQ(back->GetDestinations(), link.GetDestinations());
        EXPECT_EQ(back->GetObjectGuid(), OVGuid2(-3));
        EXPECT_EQ(back->GetResultGuid(), OVGuid2(4));
        EXPECT_EQ(back->GetSubPaths(), link.GetSubPaths());
    }
    CPropagationLinkBezier copy;
    copy.CopyObject(&link, false);
    EXPECT_EQ(copy.GetDestinations(), link.GetDestinations());
    EXPECT_EQ(copy.GetResultGuid(), OVGuid2(4));

    CPropagationLinkBezier empty;
    const std::string doc = comptest::Xml(empty);
    // An empty label list writes no element, and the load accepts that, whereas ResultRef is
    // required.
    EXPECT_EQ(doc.find("Destinations"), std::string::npos);
    CPropagationLinkBezier back;
    EXPECT_TRUE(comptest::LoadXml(back, doc));
    EXPECT_FALSE(comptest::LoadXml(back, comptest::Without(doc, "ResultRef")));
    // Bounds cover the labels: 40 either side, 15 above and below.
    empty.SetCamber(0);
    empty.SetPointArray({{100, 100}, {200, 100}});
    EXPECT_EQ(empty.GetOriginalRect(), CRect(100 - 4 - 40, 100 - 4 - 15, 200 + 4 + 40, 100 + 4 + 15));
}

TEST_F(CurveRecords, IllustrationRecordsAndVersions) {
    CIllustLinkBezier link;
    link.SetPointArray({{0, 0}, {50, 0}});
    // This value is above the signed 32-bit maximum of 2147483647, so it survives only if it is
    // written and read as unsigned.
    link.SetExData(4000000000u);
    link.SetExString("note here");
    link.SetLabelPosition(3);
    const std::string text = LineText(link);
    EXPECT_NE(text.find("\n4000000000 3\n!note here\n[END]\n"), std::string::npos) << text;
    TextFile file(text);
    CIllustLinkBezier fromText;
    ASSERT_TRUE(fromText.Load(file.file));
    CIllustLinkBezier fromXml;
    ASSERT_TRUE(comptest::LoadXml(fromXml, comptest::Xml(link)));
    CIllustLinkBezier copy;
    copy.CopyObject(&link, false);
    for (const CIllustLinkBezier* back : {&fromText, &fromXml, &copy}) {
        EXPECT_EQ(back->GetExData(), 4000000000u);
        EXPECT_EQ(back->GetExString(), "note here");
        EXPECT_EQ(back->GetLabelPosition(), 3u);
    }
    for (const char* name : {"ExData", "LabelPosition", "ExString"}) {
        CIllustLinkBezier missing;
        // Each of the three elements is required; the load fails without it.
        EXPECT_FALSE(comptest::LoadXml(missing, comptest::Without(comptest::Xml(link), name))) << name;
    }

    const std::string bezier = "0.8\n0 0 50 0\n0 -1 0 -1\n[END]\n";
    // In version 8 the illustration's own line holds value, camber and position, as in "5 20 2".
    // From version 9 the camber stands in the bezier block, here 7, and the line is just "5 2". If
    // the line cannot be read, value and position become 0 and 1, and the label after it is still
    // read.
    const struct {
        int version;
        std::string block;
        uint32_t value;
        int camber;
        uint32_t position;
    } cases[] = {
        {8, "5 20 2\n!t\n[END]\n", 5, 20, 2},
        {9, "5 2\n!t\n[END]\n", 5, 7, 2},
        {9, "x\n!t\n[END]\n", 0, 7, 1},
    };
    for (const auto& c : cases) {
        SetCurrentMapVersion(c.version);
        // The bezier block has to match the version as well: the older one has no camber behind
        // the tension.
        const std::string head = c.version > 8 ? "0.8 7\n0 0 50 0\n0 -1 0 -1\n[END]\n" : bezier;
        TextFile in(kHead + kLinkBlock + head + c.block);
        CIllustLinkBezier read;
        ASSERT_TRUE(read.Load(in.file)) << c.block;
        EXPECT_EQ(read.GetExData(), c.value) << c.block;
        EXPECT_EQ(read.GetCamber(), c.camber) << c.block;
        EXPECT_EQ(read.GetLabelPosition(), c.position) << c.block;
        EXPECT_EQ(read.GetExString(), "t") << c.block;
    }
}

// A damaged page's route is held within the page coordinates' limit, so that the hit test made from it does
// not overflow.
TEST_F(CurveRecords, LineTextPointsReadFarOutAreHeldWithinThePageLimit) {
    constexpr int kLimit = kPageCoordinateLimit;
    // The points use the extremes of a 32-bit int, where a plain difference such as 2147483647 -
    // (-2147483648) no longer fits.
    TextFile in(kHead + kLinkBlock +
                "0.8 7\n2147483647 -2147483648 -2147483648 2147483647\n0 -1 0 -1\n[END]\n" +
                "5 2\n!t\n[END]\n");
    CIllustLinkBezier read;
    ASSERT_TRUE(read.Load(in.file));
    // Each coordinate is clamped by itself and keeps its sign, so the direction of the route stays
    // the same.
    EXPECT_EQ(read.GetPointArray(), (std::vector<CPoint>{{kLimit, -kLimit}, {-kLimit, kLimit}}));
    EXPECT_FALSE(read.IsPointIn(CPoint(5, 5), 1.0));
}

} // namespace
