// Drawing of the bus (line, drop lines, extensions, status marks, selection and glue marks) and its hit
// tests, on the recording context.

#include "comp_test_support.h"
#include "graphics/comp/comp_bitmaps.h"
#include "graphics/comp/comp_bus.h"
#include "graphics/map/net_map.h"
#include "platform/markup/markup.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

using comptest::Starting;
using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using Lines = std::vector<std::string>;

namespace {

// Draws a bus into a recording context and compares the recorded calls as text, then probes buses
// with points to check their hit tests. Draw returns the raw record, which Segments and
// BitmapBottoms reduce to line segments and mark positions, so a test compares just the part it is
// about. MakeBus puts connection points at chosen places by rewriting the bus's stored XML and
// loading it back. The fixture registers the component bitmaps before each test, as status marks
// are drawn as bitmaps.
class BusDraw : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterCompBitmaps();
    }
    Lines Draw(CCompBus& bus, double zoom = 1.0) {
        // A fresh context for each call keeps one drawing's record out of the next.
        auto dc = CDC::CreateRecording();
        bus.OnDraw(dc.get(), zoom, 1);
        return dc->Recorded();
    }
};

// The segments drawn, as "x1,y1-x2,y2".
Lines Segments(const Lines& recorded) {
    Lines out;
    // Holds the last MoveTo. A LineTo does not change it, so two LineTo calls in a row would both
    // be reported from the same start.
    std::string from;
    for (const std::string& line : recorded) {
        // "MoveTo(" and "LineTo(" are 7 characters long, and the eighth one dropped is the closing
        // bracket: "MoveTo(1,2)" has 11 characters, so 3 are kept, "1,2".
        if (line.rfind("MoveTo(", 0) == 0)
            from = line.substr(7, line.size() - 8);
        else if (line.rfind("LineTo(", 0) == 0)
            out.push_back(from + "-" + line.substr(7, line.size() - 8));
    }
    return out;
}

// The bottom edges of the bitmaps drawn.
std::vector<int> BitmapBottoms(const Lines& recorded) {
    std::vector<int> out;
    for (const std::string& line : Starting(recorded, "TransparentBlt(")) {
        int l, t, r, b;
        // A call whose first four arguments are not all numbers is skipped, so the result can be
        // shorter than the list of calls.
        if (std::sscanf(line.c_str(), "TransparentBlt(%d,%d,%d,%d", &l, &t, &r, &b) == 4)
            out.push_back(b);
    }
    return out;
}

// A left-to-right bus from (100, 200) to (400, 200) with points given in page units.
CCompBus* MakeBus(std::vector<CPoint> points) {
    auto* bus = new CCompBus();
    // The count is set before the ends, so that laying out the line places that many points.
    bus->SetInitData(static_cast<int>(points.size()));
    bus->SetTwoPoint(CPoint(100, 200), CPoint(400, 200));
    // The stored form replaces the laid-out points, as a record does.
    CMarkup xml;
    xml.AddElem("Component");
    xml.IntoElem();
    bus->SaveXml(xml);
    xml.OutOfElem();
    std::string doc = xml.GetDoc();
    std::string list = "<ConnPoints>";
    for (const CPoint& p : points)
        list += "<ConnPoint><connPointsx>" + std::to_string(p.x) + "</connPointsx><connPointsy>" +
                std::to_string(p.y) +
                "</connPointsy><LinkCompIDs>0</LinkCompIDs><LinkVertexes>0</LinkVertexes></ConnPoint>";
    list += "</ConnPoints>";
    // The trailing s matters: "<ConnPointNum" does not match. Everything up to "<SubStatuses" is
    // replaced, the old closing tag included, so the statuses must follow the points directly in
    // the record.
    const size_t open = doc.find("<ConnPoints");
    const size_t close = doc.find("<SubStatuses");
    doc.replace(open, close - open, list);
    // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void. The
    // caller owns the bus returned.
    EXPECT_TRUE(comptest::LoadXml(*bus, doc)) << doc;
    return bus;
}

} // namespace

TEST_F(BusDraw, LineDropLinesAndExtensions) {
    std::unique_ptr<CCompBus> plain(MakeBus({}));
    EXPECT_EQ(Segments(Draw(*plain)), (Lines{"100,200-400,200"})) << "only the line";

    std::unique_ptr<CCompBus> inside(MakeBus({{200, 170}, {300, 230}}));
    // Drop lines come first, in point order, each running from its point straight to the line; the
    // bus line follows.
    EXPECT_EQ(Segments(Draw(*inside)), (Lines{"200,170-200,200", "300,230-300,200", "100,200-400,200"}));
    EXPECT_EQ(Segments(Draw(*inside, 0.5)), (Lines{"100,85-100,100", "150,115-150,100", "50,100-200,100"}));

    std::unique_ptr<CCompBus> outside(MakeBus({{50, 170}, {500, 230}}));
    EXPECT_EQ(Segments(Draw(*outside)), (Lines{"50,170-50,200", "500,230-500,200", "100,200-400,200",
                                               "100,200-50,200", "100,200-500,200"}))
        << "the line reaches the outermost points on either side";

    auto* v = new CCompBus();
    v->SetInitData(2);
    v->SetTwoPoint(CPoint(100, 100), CPoint(100, 300));
    v->SetGluePoint(0, CPoint(70, 50), 1.0); // above the start: a vertical point moves anywhere
    std::unique_ptr<CCompBus> vertical(v);
    // The second point keeps its laid-out place, 30 to the right at the end of the line. The
    // first, now at y 50, adds the extension from 100 up to 50.
    EXPECT_EQ(Segments(Draw(*vertical)),
              (Lines{"70,50-100,50", "130,300-100,300", "100,100-100,300", "100,100-100,50"}));
}

TEST_F(BusDraw, PensByStateAndMonitoring) {
    std::unique_ptr<CCompBus> bus(MakeBus({}));
    bus->SetPenWidth(2);
    bus->SetLineColor(vexa::ui::RGB(10, 20, 30));
    // Redraws the bus on each call and takes the first pen selected. front() needs at least one,
    // so the deleted bus is checked by its whole record instead.
    auto pen = [&] { return Starting(Draw(*bus), "SelectObject(Pen(").front(); };
    // The colour is recorded with blue first: 30, 20, 10 become 1E, 14, 0A.
    EXPECT_EQ(pen(), "SelectObject(Pen(0,2,#1E140A))");
    bus->SetSelected(1);
    // Selection widens the pen by one, from 2 to 3.
    EXPECT_EQ(pen(), "SelectObject(Pen(0,3,#1E140A))");
    bus->SetMonitoring(true);
    bus->SetStatus(1);
    EXPECT_EQ(pen(), "SelectObject(Pen(0,3,#007300))");
    bus->SetStatus(-1);
    bus->SetSelected(0);
    // The bus is no longer selected, yet the pen stays 3 wide, so here the extra width is not owed
    // to selection.
    EXPECT_EQ(pen(), "SelectObject(Pen(0,3,#000000))");
    bus->SetDeleted(1);
    EXPECT_TRUE(Draw(*bus).empty());
}

TEST_F(BusDraw, StatusMarks) {
    // Declared before the bus so that it is destroyed after it, as the bus is given its address
    // below.
    CNetMap page;
    std::unique_ptr<CCompBus> bus(MakeBus({{200, 170}, {300, 230}, {350, 170}}));
    bus->SetStatus(0, 0x40);
    bus->SetStatus(1, 0x40 | 0x2000);
    bus->SetStatus(2, 0x2000);
    // Above the line the mark's bottom is 18 below it, below the line 8 below it; 0x40 wins, and 0x2000
    // shows only on a page that shows check-fail states.
    EXPECT_EQ(BitmapBottoms(Draw(*bus)), (std::vector<int>{218, 208})) << "without a page";
    bus->SetNetMap(&page);
    EXPECT_EQ(BitmapBottoms(Draw(*bus)), (std::vector<int>{218, 208}));
    const Lines marks = Starting(Draw(*bus), "TransparentBlt(");
    ASSERT_EQ(marks.size(), 2u);
    // The mark is 15 wide, from 193 to 208, which puts 7 on the left of the point at 200.
    EXPECT_EQ(marks[0].rfind("TransparentBlt(193,203,208,218,", 0), 0u)
        << marks[0] << ": centred on the point";
    page.SetShowCheckFailState(1);
    const Lines shown = Starting(Draw(*bus), "TransparentBlt(");
    EXPECT_EQ(BitmapBottoms(shown), (std::vector<int>{218, 208, 218}))
        << "the page shows the second mark; one mark per point";
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2].rfind("TransparentBlt(343,", 0), 0u) << shown[2] << ": centred on the third point";
    page.SetDrawInAerialView(1);
    EXPECT_TRUE(BitmapBottoms(Draw(*bus)).empty()) << "no marks in the overview";
}

TEST_F(BusDraw, SelectionAndGlueMarks) {
    std::unique_ptr<CCompBus> bus(MakeBus({{200, 170}}));
    auto dc = CDC::CreateRecording();
    EXPECT_TRUE(bus->DrawForSel(dc.get(), 1.0, true));
    const Lines sel = dc->Recorded();
    EXPECT_EQ(Starting(sel, "SelectObject(Pen(").front(), "SelectObject(Pen(0,1,#00A000))");
    // The handles reach 4 to each side of the ends at (100, 200) and (400, 200).
    EXPECT_EQ(Starting(sel, "Rectangle("),
              (Lines{"Rectangle(96,196,104,204)", "Rectangle(396,196,404,204)"}));
    EXPECT_EQ(Starting(sel, "Polygon(").size(), 1u);

    auto small = CDC::CreateRecording();
    bus->DrawForSel(small.get(), 0.29, false);
    EXPECT_EQ(Starting(small->Recorded(), "SelectObject(Pen(").front(), "SelectObject(Pen(0,1,#FF0000))");
    // In floating point 0.29 * 100 falls just short of 29 and is cut to 28, and 0.29 * 200 to 57.
    // With 2 to each side that gives 26 to 30 and 55 to 59.
    EXPECT_EQ(Starting(small->Recorded(), "Rectangle(").front(), "Rectangle(26,55,30,59)");

    bus->SetDeleted(1);
    auto none = CDC::CreateRecording();
    // A deleted bus still reports success; it just draws nothing.
    EXPECT_TRUE(bus->DrawForSel(none.get(), 1.0, true));
    EXPECT_TRUE(none->Recorded().empty());
}

TEST_F(BusDraw, HitTests) {
    std::unique_ptr<CCompBus> bus(MakeBus({{200, 170}, {300, 230}}));
    EXPECT_TRUE(bus->IsPointIn(CPoint(250, 201), 1.0)) << "on the line";
    EXPECT_TRUE(bus->IsPointIn(CPoint(201, 180), 1.0)) << "on a drop line";
    EXPECT_FALSE(bus->IsPointIn(CPoint(250, 180), 1.0)) << "inside the bounds, on no line";
    EXPECT_TRUE(bus->IsPointIn(CPoint(150, 101), 0.5));

    int kind = 0;
    EXPECT_EQ(bus->GetHitInfo(CPoint(103, 203), 1.0, kind), 2);
    EXPECT_EQ(bus->GetHitVertex(), 0);
    EXPECT_EQ(kind, 7);
    EXPECT_EQ(bus->GetHitInfo(CPoint(400, 200), 1.0, kind), 2);
    // The start is vertex 0 and the end is the point count plus one, here 2 + 1 = 3.
    EXPECT_EQ(bus->GetHitVertex(), 3);
    EXPECT_EQ(bus->GetHitGluePoint(), -1);
    EXPECT_EQ(bus->GetHitInfo(CPoint(301, 229), 1.0, kind), 2);
    EXPECT_EQ(kind, -3);
    EXPECT_EQ(bus->GetHitGluePoint(), 1);
    // On the line but on no handle: the result is 0, and the vertex of the earlier hit is cleared.
    EXPECT_EQ(bus->GetHitInfo(CPoint(250, 200), 1.0, kind), 0);
    EXPECT_EQ(bus->GetHitVertex(), -1);
    // Handles are half-size 2 below zoom 0.3 and 4 from it.
    EXPECT_EQ(bus->GetHitInfo(CPoint(32, 60), 0.29, kind), 0);
    EXPECT_EQ(bus->GetHitInfo(CPoint(32, 62), 0.3, kind), 2);

    bus->SetDeleted(1);
    EXPECT_FALSE(bus->IsPointIn(CPoint(250, 200), 1.0));
}

TEST_F(BusDraw, ExtremeCoordinatesAndPenWidthsStayDefined) {
    // Ends at the limits of the integer range, a pen as wide as it gets: layout, hit tests and drawing
    // must not overflow.
    std::unique_ptr<CCompBus> bus(MakeBus({}));
    bus->SetInitData(3);
    // The ends lie 4294967295 apart in x, more than an int can hold, so a plain int subtraction
    // would overflow.
    bus->SetTwoPoint(CPoint(INT32_MIN, INT32_MAX), CPoint(INT32_MAX, INT32_MAX));
    bus->SetPenWidth(INT32_MAX);
    bus->SetSelected(1);
    bus->SetGluePoint(1, CPoint(INT32_MAX, INT32_MIN), 1.0);
    EXPECT_TRUE(bus->IsPointIn(CPoint(0, 0), 1.0));
    int kind = 0;
    bus->GetHitInfo(CPoint(0, 0), 1.0, kind);
    EXPECT_FALSE(Draw(*bus).empty());
}
