// The bus: laying out connection points, dragging them, statuses, links and both records.

#include "comp_test_support.h"
#include "graphics/comp/comp_bus.h"
#include "graphics/comp/comp_device.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using comptest::LoadXml;
using comptest::TextFile;
using comptest::Without;
using comptest::Xml;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using Points = std::vector<CPoint>;

namespace {

// Checks how a bus lays out its connection points, how dragging and offsets move them, how it
// keeps a status and a link for each, and what survives saving, loading and copying. Positions are
// read back through GetPointArray and GetVertexs, so the tests compare whole coordinates at a
// given zoom. Several tests start from HorizontalBus, whose points fall at x 200, 300 and 400
// between ends at 100 and 500. The record tests load saved, altered or hand-written text into a
// fresh bus.
Points GluePoints(const CCompBus& bus, double zoom = 1.0) {
    Points points;
    CPoint start, end;
    bus.GetPointArray(points, start, end, zoom);
    return points;
}

CPoint End(const CCompBus& bus) {
    CPoint start, end;
    bus.GetVertexs(start, end, 1.0);
    return end;
}

// Three points between (100, 200) and (500, 200).
CCompBus HorizontalBus() {
    CCompBus bus;
    bus.SetInitData(3);
    bus.SetTwoPoint(CPoint(100, 200), CPoint(500, 200));
    return bus;
}

// The part of a line-text record that precedes the bus's own block. The cases in LineTextBlocks
// are appended to it, so that a refusal is owed to the block under test.
const std::string kBaseBlock = "31\n10 20 50 60\n0\n1\n0\n1\n[END]\n4 0\n!\n[END]\n";

} // namespace

TEST(BusLayout, PointsAlternateBesideTheLine) {
    InitGraphics();
    std::unique_ptr<CCompBase> made(CNetMap::CreateComponent(58));
    ASSERT_NE(dynamic_cast<CCompBus*>(made.get()), nullptr);
    // The code that creates a bus, 58, and its base type, 10, are different numbers and cannot
    // stand in for each other.
    EXPECT_EQ(made->GetBaseType(), 10);
    EXPECT_EQ(made->GetTipName(), "bus");
    EXPECT_FALSE(made->IsAllowRotate());

    CCompBus h = HorizontalBus();
    EXPECT_TRUE(h.IsHorizon());
    // Three points cut the length of 400 into four steps of 100. They lie 30 above and 30 below
    // the line in turn, beginning above.
    EXPECT_EQ(GluePoints(h), (Points{{200, 170}, {300, 230}, {400, 170}}));
    // The bounds follow the line, 2 past each end and 7 to either side. The connection points at y
    // 170 and 230 lie outside them.
    EXPECT_EQ(h.GetOriginalRect(), CRect(98, 193, 502, 207));
    EXPECT_EQ(GluePoints(h, 0.5), (Points{{100, 85}, {150, 115}, {200, 85}}));

    CCompBus v;
    v.SetInitData(2);
    v.SetTwoPoint(CPoint(100, 100), CPoint(100, 500));
    EXPECT_FALSE(v.IsHorizon());
    // A vertical bus is cut into as many steps as it has points: 400 / 2 = 200, so the last point
    // is level with the end. The first point goes to the left.
    EXPECT_EQ(GluePoints(v), (Points{{70, 300}, {130, 500}}));

    CCompBus slanted;
    slanted.SetInitData(1);
    slanted.SetTwoPoint(CPoint(0, 0), CPoint(100, 40));
    EXPECT_TRUE(slanted.IsHorizon()) << "any change in x makes a horizontal bus";

    EXPECT_EQ(CCompBus::GetSpace(0), 100);
    EXPECT_EQ(CCompBus::GetSpace(4), 300);
}

TEST(BusEditing, DraggingConnectionPoints) {
    CCompBus bus = HorizontalBus();
    // An x of 50 lies before the start at 100, so the point stays at 200. The end is still worked
    // out again and drops from 500 to 400, the farthest point.
    bus.SetGluePoint(0, CPoint(50, 170), 1.0);
    EXPECT_EQ(GluePoints(bus)[0], CPoint(200, 170)) << "never dragged past the start";
    EXPECT_EQ(End(bus), CPoint(400, 200)) << "the end follows the farthest point";

    // Dragged positions are in zoomed units: at zoom 2, (1200, 480) is (600, 240) on the page.
    bus.SetGluePoint(1, CPoint(1200, 480), 2.0);
    EXPECT_EQ(GluePoints(bus)[1], CPoint(600, 240));
    EXPECT_EQ(End(bus), CPoint(600, 200)) << "beyond the end lengthens the bus";
    EXPECT_EQ(bus.GetHitGluePoint(), 1);

    // The ends do not move when dragged themselves.
    for (int16_t vertex : {0, 4, 9, -1}) {
        // With three points, 0 and 4 are the two ends, while 9 and -1 name no vertex.
        // OnAdjustVertex acts on the vertex set here, so it must be set first.
        bus.SetHitVertex(vertex);
        bus.OnAdjustVertex(CPoint(700, 700), 1.0);
        EXPECT_EQ(End(bus), CPoint(600, 200)) << vertex;
        EXPECT_EQ(GluePoints(bus), (Points{{200, 170}, {600, 240}, {400, 170}})) << vertex;
    }

    CCompBus v;
    v.SetInitData(2);
    v.SetTwoPoint(CPoint(100, 100), CPoint(100, 500));
    v.SetGluePoint(0, CPoint(40, 50), 1.0);
    EXPECT_EQ(GluePoints(v)[0], CPoint(40, 50)) << "vertical points move freely";
    v.SetGluePoint(1, CPoint(130, 650), 1.0);
    // Only the end's y follows the point; its x stays on the line.
    EXPECT_EQ(End(v), CPoint(100, 650));

    bus.SetStatus(0, 0x40);
    bus.ResetGluePoint(0, 1.0);
    EXPECT_EQ(GluePoints(bus)[0], CPoint(100, 200)) << "back onto the start";
    // Resetting a point also puts its status back to 1.
    EXPECT_EQ(bus.GetStatus(0), 1);
}

TEST(BusEditing, MovingKeepsTheFraction) {
    CCompBus bus = HorizontalBus();
    // At zoom 2 the offset is (1.5, 2) on the page. The x of 201.5 reads as 201, and the next half
    // step brings it to 202; rounding at each step would lose that half.
    bus.OnOffset(3, 4, 2.0);
    EXPECT_EQ(GluePoints(bus)[0], CPoint(201, 172));
    bus.OnOffset(1, 0, 2.0);
    EXPECT_EQ(GluePoints(bus)[0], CPoint(202, 172)) << "the halves add up";
    EXPECT_EQ(bus.GetNormalStart(1.0), CPoint(102, 202));
    EXPECT_EQ(bus.GetOriginalRect(), CRect(100, 195, 504, 209));
}

// A damaged page may give any pen width. When a connection point follows its device, as every device's do
// when the view takes the page, the bus's bounds, grown by the pen, stay on the page and so does the page's
// drawn area.
TEST(BusEditing, AConnectionPointFollowingItsDeviceKeepsAWidePenOnThePage) {
    CNetMap page;
    auto* device = new CCompDevice(1000);
    device->SetNormalRect(CRect(280, 260, 320, 300));
    page.AddCreatedComponent(device, true, true);
    CCompBus record = HorizontalBus();
    record.SetPenWidth(1);
    // The width is put in through the record, the way a damaged page would bring it, and the check
    // after loading makes sure it arrived unchanged.
    std::string doc = Xml(record);
    const std::string pen = "<PenWidth>1</PenWidth>";
    ASSERT_NE(doc.find(pen), std::string::npos);
    doc.replace(doc.find(pen), pen.size(), "<PenWidth>2147483647</PenWidth>");
    auto* bus = new CCompBus();
    ASSERT_TRUE(LoadXml(*bus, doc));
    ASSERT_EQ(bus->GetPenWidth(), INT32_MAX);
    page.AddCreatedComponent(bus, true, true);
    // Linked once both are on the page, and before the relations are built, since following the
    // device relies on that relation.
    bus->SetLinkComp(1, device->GetObjectID(), 0);
    page.BuildCompRelationship(nullptr);

    page.FollowMainComp(device, 1.0, nullptr, false);
    // Without this the bounds checks could pass on a bus that never followed its device. The point
    // moves from (300, 230) to the device's centre.
    ASSERT_EQ(GluePoints(*bus)[1], CPoint(300, 280)) << "the point is at its device";
    const CRect bounds = bus->GetOriginalRect();
    for (const int side : {bounds.left, bounds.top, bounds.right, bounds.bottom})
        EXPECT_LE(std::abs(side), kPageCoordinateLimit);
    const CRect drawn = page.GetRealRect();
    // The drawn area must still reach beyond the device's left side at 280 and the bus's first end
    // at 500, so limiting the bounds may not shrink it to nothing.
    EXPECT_LT(drawn.left, 280);
    EXPECT_GT(drawn.right, 500);
}

TEST(BusStatus, SubStatusesAndMonitoring) {
    CCompBus bus;
    // Setting a status past the end of the list extends it, and the gap is filled with 1: entries
    // 0 to 4 come into being here.
    bus.SetStatus(5, 64);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bus.GetStatus(i), 1) << i;
    EXPECT_EQ(bus.GetStatus(5), 64);
    EXPECT_EQ(bus.GetStatus(9), -1);
    // A negative index is ignored, so the list still ends at 5 and entry 6 reads as -1.
    bus.SetStatus(-1, 7);
    EXPECT_EQ(bus.GetStatus(6), -1);
    bus.ResetStatus();
    EXPECT_EQ(bus.GetStatus(5), 1);

    bus.SetMonitoring(true);
    bus.SetStatus(2);
    EXPECT_EQ(bus.GetStatus(), 2);
    bus.SetMonitoring(false);
    // Switching monitoring off discards the status.
    EXPECT_EQ(bus.GetStatus(), -1);
}

TEST(BusLinks, LinkedComponentsAndDevices) {
    CNetMap page;
    auto* device = new CCompDevice(1000);
    device->SetDevNmgrID("edge-7");
    page.AddCreatedComponent(device, true, true);
    auto* bus = new CCompBus();
    bus->SetInitData(3);
    bus->SetTwoPoint(CPoint(0, 0), CPoint(400, 0));
    page.AddCreatedComponent(bus, true, true);
    // The parent is the device the bus starts from, which is where GetStartDevName finds its name.
    // Links of single points are separate from it.
    bus->SetParentCompID(static_cast<int>(device->GetObjectID()));
    bus->SetLinkComp(1, device->GetObjectID(), 2);
    // Three points take indices 0 to 2, so this link and the next one are dropped; reading back
    // gives id 0, or vertex -1.
    bus->SetLinkComp(3, 99, 1);
    bus->SetLinkComp(-1, 99, 1);
    EXPECT_EQ(bus->GetLinkCompID(1), device->GetObjectID());
    EXPECT_EQ(bus->GetLinkVertex(1), 2);
    EXPECT_EQ(bus->GetLinkCompID(3), 0u);
    EXPECT_EQ(bus->GetLinkVertex(-2), -1);
    EXPECT_EQ(bus->GetIndex(device->GetObjectID()), 1);
    EXPECT_EQ(bus->GetIndex(12345), -1);
    EXPECT_EQ(bus->GetDevName(1), "edge-7");
    EXPECT_EQ(bus->GetDevName(0), "") << "nothing linked";
    EXPECT_EQ(bus->GetDevName(7), "");
    EXPECT_EQ(bus->GetStartDevName(), "edge-7");
    // Starts with an entry that must be gone afterwards: GetGlueDevices replaces the names and
    // does not append to them.
    std::vector<std::string> names{"stale"};
    std::vector<int> types;
    bus->GetGlueDevices(names, types);
    EXPECT_EQ(names, (std::vector<std::string>{"edge-7"}));
    EXPECT_EQ(types.size(), 1u);

    // Only statuses of existing points count; marked points are reset and unlinked.
    bus->SetStatus(1, 0x2000);
    bus->SetStatus(2, 0x40);
    bus->SetStatus(6, 0x2000);
    std::vector<CCompDevice*> devices;
    bus->RegenerateGluePoint(devices, 1.0);
    // Point 2 is marked as well but has no device linked, so one device is returned.
    EXPECT_EQ(devices, (std::vector<CCompDevice*>{device}));
    // A point unlinked this way holds 0xFFFFFFFF, not the 0 that an index out of range gives.
    EXPECT_EQ(bus->GetLinkCompID(1), 0xFFFFFFFFu);
    EXPECT_EQ(bus->GetLinkCompID(2), 0xFFFFFFFFu);
    EXPECT_EQ(bus->GetStatus(1), 1);
    EXPECT_EQ(bus->GetStatus(6), 0x2000) << "past the points: left alone";
    // The marked point is back on the start of the bus.
    EXPECT_EQ(GluePoints(*bus)[2], CPoint(0, 0));
}

TEST(BusRecord, LineTextRoundTripKeepsWideCoordinates) {
    CCompBus bus;
    bus.SetObjectID(8);
    bus.SetInitData(2);
    // Both coordinates are far beyond 16 bits, and the link id below is above the largest signed
    // 32-bit value, so a narrower or signed read would change them.
    bus.SetTwoPoint(CPoint(-2000000, 12345678), CPoint(16000000, 12345678));
    bus.SetPenWidth(3);
    bus.SetLineColor(0xFF00FFu);
    bus.SetParentCompID(44);
    bus.SetLinkComp(0, 4000000000u, 5);
    const std::string text = comptest::LineText(bus);
    TextFile f(text);
    CCompBus back;
    ASSERT_TRUE(back.Load(f.file)) << text;
    EXPECT_EQ(back.GetInitData(), 2);
    EXPECT_EQ(back.GetParentCompID(), 44);
    EXPECT_EQ(back.GetPenWidth(), 3);
    EXPECT_EQ(back.GetLineColor(), 0xFF00FFu);
    CPoint start, end;
    back.GetVertexs(start, end, 1.0);
    EXPECT_EQ(start, CPoint(-2000000, 12345678));
    EXPECT_EQ(end, CPoint(16000000, 12345678));
    EXPECT_EQ(GluePoints(back), GluePoints(bus));
    EXPECT_EQ(back.GetLinkCompID(0), 4000000000u);
    EXPECT_EQ(back.GetLinkVertex(0), 5);
}

TEST(BusRecord, LineTextBlocks) {
    // A block holds the count with a second number, the two ends, two single values, and then the
    // points, four numbers each. A bad number in the fixed lines, or no [END], refuses the record.
    // A bad number among the points only ends the list: "30 x" breaks the second point and one
    // remains. 32767 is the largest count accepted.
    const struct {
        const char* block;
        bool ok;
        int points;
    } cases[] = {
        {"2 7\n0 0 400 0\n1\n255\n10 20 1 0 30 40 2 1 \n[END]\n", true, 2},
        {"2 7\n0 0 400 0\n1\n255\n!\n[END]\n", true, 0},
        {"2 7\n0 0 400 0\n[END]\n", true, 2}, // early end: the laid-out points stay
        {"2 7\n0 0 400 0\n1\n255\n10 20 1 0 30 x\nmore\n[END]\n", true, 1},
        {"-1 7\n0 0 400 0\n1\n255\n!\n[END]\n", false, 0},
        {"32768 7\n0 0 400 0\n1\n255\n!\n[END]\n", false, 0},
        {"99999999999 7\n0 0 400 0\n1\n255\n!\n[END]\n", false, 0},
        {"32767 7\n[END]\n", true, 32767},
        {"2 7\n0 0 x 0\n1\n255\n!\n[END]\n", false, 0},
        {"2 7\n0 0 400 0\nwide\n255\n!\n[END]\n", false, 0},
        {"2 7\n0 0 400 0\n1\n255\n", false, 0},
    };
    for (const auto& c : cases) {
        TextFile f(kBaseBlock + c.block);
        CCompBus back;
        EXPECT_EQ(back.Load(f.file), c.ok) << c.block;
        // A refused record has no point count worth comparing, so that column counts only for
        // accepted ones.
        if (c.ok) {
            EXPECT_EQ(back.GetGluePointNumber(), c.points) << c.block;
        }
    }
}

TEST(BusRecord, XmlRoundTripAndFailures) {
    CCompBus bus = HorizontalBus();
    bus.SetLineColor(0xFFFFFFu);
    bus.SetLinkComp(2, 77, 3);
    bus.SetStatus(1, 0x2000);
    const std::string doc = Xml(bus);
    // The colour is written in decimal: 0xFFFFFF is 16777215.
    EXPECT_NE(doc.find("<CrLine>16777215</CrLine>"), std::string::npos) << doc;
    CCompBus back;
    ASSERT_TRUE(LoadXml(back, doc)) << doc;
    EXPECT_EQ(GluePoints(back), GluePoints(bus));
    EXPECT_EQ(back.GetLinkCompID(2), 77u);
    // Never set directly: setting status 1 filled the place before it with 1, and that was saved
    // too.
    EXPECT_EQ(back.GetStatus(0), 1);
    EXPECT_EQ(back.GetStatus(1), 0x2000);
    EXPECT_EQ(back.GetLineColor(), 0xFFFFFFu);

    CCompBus noStatuses;
    ASSERT_TRUE(LoadXml(noStatuses, Without(doc, "SubStatuses")));
    // The statuses are optional, and without them the list is empty. Leaving out any element named
    // in the next loop refuses the record.
    EXPECT_EQ(noStatuses.GetStatus(0), -1);
    for (const char* required : {"ConnPointNum", "ParentCompID", "Endy", "PenWidth", "CrLine", "ConnPoints"}) {
        CCompBus missing;
        EXPECT_FALSE(LoadXml(missing, Without(doc, required))) << required;
    }
    // A connection point lacking a child ends the list there.
    std::string cut = doc;
    // The closing bracket in the search text keeps "<ConnPoints>" and "<ConnPointNum>" from
    // matching.
    const size_t second = cut.find("<ConnPoint>", cut.find("<ConnPoint>") + 1);
    const size_t vertex = cut.find("<LinkVertexes>", second);
    // "</LinkVertexes>" is 15 characters long, so the element goes with its closing tag and the
    // rest stays well formed.
    cut.erase(vertex, cut.find("</LinkVertexes>", vertex) + 15 - vertex);
    CCompBus partial;
    ASSERT_TRUE(LoadXml(partial, cut)) << cut;
    EXPECT_EQ(partial.GetGluePointNumber(), 1);

    for (const char* count : {"-1", "32768", "2147483647"}) {
        std::string bad = doc;
        // The 16 characters replaced are "<ConnPointNum>", the digit and the next "<", which is
        // written back.
        bad.replace(bad.find("<ConnPointNum>3<"), 16, std::string("<ConnPointNum>") + count + "<");
        CCompBus refused;
        EXPECT_FALSE(LoadXml(refused, bad)) << count;
    }
}

TEST(BusCopy, CopiesAllButSubStatuses) {
    CCompBus bus = HorizontalBus();
    bus.SetStatus(0, 0x40);
    bus.SetParentCompID(3);
    bus.SetMonitoring(true);
    CCompBus copy;
    EXPECT_EQ(copy.CopyObject(&bus, false), 1);
    EXPECT_EQ(GluePoints(copy), GluePoints(bus));
    EXPECT_EQ(copy.GetParentCompID(), 3);
    EXPECT_TRUE(copy.IsMonitoring());
    // The source had 0x40 here; the copy's status list is empty, so it reads as -1.
    EXPECT_EQ(copy.GetStatus(0), -1);
}
