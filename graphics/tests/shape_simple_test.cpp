// Simple shapes: hit tests by type, vertex editing through the drawing object's frame, points as drawn,
// drawing, copies and records, and the factory rows of shapes, images and buttons.

#include "comp_test_support.h"
#include "graphics/comp/component_factory.h"
#include "graphics/drawing/draw_base.h"
#include "graphics/module/graphics_module.h"
#include "graphics/shape/comp_button.h"
#include "graphics/shape/comp_image.h"
#include "graphics/shape/comp_simple.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// A shape of the given type on rect whose drawing object holds points (in the same frame unless frame says
// otherwise).
std::unique_ptr<CCompSimple> Shape(int16_t type, CRect rect, std::vector<CPoint> points, CRect frame = {}) {
    // The component's rectangle is in page units and the points are in the drawing object's frame.
    // When the two differ in size, the points are scaled to the rectangle on their way to the
    // page.
    auto comp = std::make_unique<CCompSimple>(type, rect);
    auto* shape = new CDrawBase(type);
    shape->SetPointArray(points.data(), short(points.size()));
    // The default frame is null and leaves the one that came with the points. A given frame is set
    // after the points so that it has the last word.
    if (!frame.IsRectNull())
        shape->SetNormalRect(frame);
    comp->SetDrawBase(shape);
    return comp;
}

std::vector<CPoint> Corners(CRect r) {
    // Runs clockwise on screen from the top left corner.
    return {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
}

std::vector<CPoint> PointsOf(const CCompSimple& comp) {
    // GetPoints fills a bare array of floating-point points and reports the number through n, so
    // the room is made beforehand. ToPoint then brings each back to whole units for exact
    // comparison.
    std::vector<CDPoint> d(size_t(comp.GetDrawBase()->GetPointNumber()));
    short n = 0;
    comp.GetDrawBase()->GetPoints(d.data(), n);
    std::vector<CPoint> out;
    for (int i = 0; i < n; ++i)
        out.push_back(d[size_t(i)].ToPoint());
    return out;
}

// A drawing object that notes how it is asked to draw.
struct DrawProbe : CDrawBase {
    using CDrawBase::CDrawBase;
    using CDrawBase::OnDraw;
    // Notes the call and draws nothing. The using line above keeps the base's other OnDraw
    // overloads visible, which this override would otherwise hide.
    void OnDraw(CDC*, CRect rect, float angle, short mode) override { calls.push_back({rect, angle, mode}); }
    struct Call {
        CRect rect;
        float angle;
        short mode;
    };
    std::vector<Call> calls;
};

} // namespace

TEST(ShapeSimple, HitTestsFollowTheShapeType) {
    const CRect box(0, 0, 100, 100);
    auto line = Shape(1, box, {{0, 0}, {100, 100}});
    auto outlined = Shape(3, box, Corners(box));
    auto filled = Shape(4, box, Corners(box));
    auto arc = Shape(7, box, {{0, 0}, {100, 100}});
    auto polyline = Shape(2, box, {{0, 0}, {100, 0}, {100, 100}});
    // For the diagonal, (50,52) is about 1.4 away and hits, (50,60) is about 7 away and misses,
    // and (150,150) lies on its extension but past the end. The filled rectangle leaves out its
    // right edge at x = 100. The point (10,90) hits the arc but is far from the polyline, which
    // runs along the top and right sides.
    const struct {
        CCompSimple* comp;
        CPoint point;
        bool hit;
    } cases[] = {
        {line.get(), {50, 52}, true},      {line.get(), {50, 60}, false},   {line.get(), {150, 150}, false},
        {outlined.get(), {50, 50}, false}, {outlined.get(), {1, 50}, true}, {filled.get(), {50, 50}, true},
        {filled.get(), {100, 50}, false},  {arc.get(), {10, 90}, true},     {polyline.get(), {10, 90}, false},
        {polyline.get(), {98, 50}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.comp->IsPointIn(c.point, 1.0), c.hit)
            << c.comp->GetTipName() << " at " << c.point.x << "," << c.point.y;

    // Until now (10,90) missed this polyline; selecting it widens the hit area from the line to
    // the rectangle.
    polyline->SetSelected(1);
    EXPECT_TRUE(polyline->IsPointIn(CPoint(10, 90), 1.0))
        << "a selected shape is hit anywhere in its rectangle";
    EXPECT_FALSE(polyline->IsPointIn(CPoint(10, 110), 1.0));
    filled->SetDeleted(1);
    EXPECT_FALSE(filled->IsPointIn(CPoint(50, 50), 1.0));
    CCompSimple bare(4, box);
    EXPECT_FALSE(bare.IsPointIn(CPoint(50, 50), 1.0)) << "no drawing object, never hit";
    auto zoomed = Shape(4, box, Corners(box));
    // The point is in screen units: (190,190) at zoom 2 is (95,95) on the page and inside, while
    // at zoom 1 it lies beyond the 100 by 100 box.
    EXPECT_TRUE(zoomed->IsPointIn(CPoint(190, 190), 2.0));
    EXPECT_FALSE(zoomed->IsPointIn(CPoint(190, 190), 1.0));
}

TEST(ShapeSimple, TipNames) {
    const char* names[] = {
        "unknown simple component", "line",           "polyline", "unfilled rectangel", "filled rectangel",
        "unfilled ellipse",         "filled ellipse", "arc",      "unfilled polygon",   "filled polygon",
        "unknown simple component"};
    // The index is the type. Types 0 and 10 lie just outside the known range 1 to 9 and get the
    // fallback name.
    for (int16_t type = 0; type <= 10; ++type)
        EXPECT_EQ(CCompSimple(type, {}).GetTipName(), names[type]) << type;
}

TEST(ShapeSimple, VertexEditingWorksInTheDrawingObjectsFrame) {
    // The drawing object's frame is (0,0)-(100,100); the component was resized to twice that at (200,100).
    auto comp = Shape(2, CRect(200, 100, 400, 300), {{0, 0}, {50, 50}, {100, 100}});
    auto dc = CDC::CreateRecording();
    // Drawing leaves the drawing object's active points in the screen units of that zoom; they must not
    // steer a test at another zoom.
    comp->OnDraw(dc.get(), 3.0, 1);

    int code = 0;
    // The vertex (50,50) is at (300,200) on the page, so drawing at zoom 3 put it at (900,600). At
    // zoom 2 it shows at (600,400), and the old place must miss.
    EXPECT_EQ(comp->GetHitInfo(CPoint(900, 600), 2.0, code), 0) << "where the last drawing put the vertex";
    // Two pixels right and one down of (600,400) still counts as the vertex.
    EXPECT_EQ(comp->GetHitInfo(CPoint(602, 401), 2.0, code), 2);
    EXPECT_EQ(code, -3);
    // The hit test leaves the vertex index in the drawing object, and OnAdjustVertex moves that
    // vertex. A GetHitInfo call that finds a vertex therefore has to come before each adjustment.
    EXPECT_EQ(comp->GetDrawBase()->GetHitVertex(), 1);

    EXPECT_EQ(comp->OnAdjustVertex(CPoint(-1, 400), 2.0), comp->GetRealRect(2.0))
        << "negative points are refused";
    EXPECT_EQ(PointsOf(*comp)[1], CPoint(50, 50));

    // Taken before the move, since the area returned must cover the old place as well as the new
    // one.
    const CRect before = comp->GetRealRect(2.0);
    const CRect area = comp->OnAdjustVertex(CPoint(700, 400), 2.0);
    // Screen (700,400) is page (350,200), which is (75,50) in the frame.
    EXPECT_EQ(PointsOf(*comp), (std::vector<CPoint>{{0, 0}, {75, 50}, {100, 100}}));
    EXPECT_EQ(comp->GetNormalRect(1.0), CRect(200, 100, 400, 300)) << "the points' box, mapped onto the page";
    // Both rectangles are in screen units at zoom 2, the zoom passed to OnAdjustVertex.
    EXPECT_EQ(area, before | comp->GetRealRect(2.0));

    // The last vertex dragged out by 20 page units widens the frame by 10 and the component by 20.
    ASSERT_EQ(comp->GetHitInfo(CPoint(400, 300), 1.0, code), 2);
    comp->OnAdjustVertex(CPoint(420, 300), 1.0);
    // Page x 420 is 220 from the left edge at 200, and two page units make one frame unit, so the
    // vertex lands at 110. Back on the page the frame's width of 110 gives 220, hence the right
    // edge at 420.
    EXPECT_EQ(PointsOf(*comp)[2], CPoint(110, 100));
    EXPECT_EQ(comp->GetNormalRect(1.0), CRect(200, 100, 420, 300));

    // An index of -1 means no vertex is hit; the call must then leave the points alone and return
    // the present rectangle.
    comp->GetDrawBase()->SetHitVertex(-1);
    EXPECT_EQ(comp->OnAdjustVertex(CPoint(10, 10), 1.0), comp->GetRealRect(1.0));
    EXPECT_EQ(PointsOf(*comp)[1], CPoint(75, 50)) << "without a hit vertex nothing moves";
}

TEST(ShapeSimple, VertexDragDropsTheRotation) {
    auto comp = Shape(8, CRect(0, 0, 100, 100), {{0, 0}, {100, 0}, {50, 100}});
    comp->SetRadian(float(M_PI / 2));
    int code = 0;
    // Turned a quarter counter-clockwise about (50,50), the vertex (100,0) shows at (0,0).
    ASSERT_EQ(comp->GetHitInfo(CPoint(0, 0), 1.0, code), 2);
    EXPECT_EQ(comp->GetDrawBase()->GetHitVertex(), 1);
    comp->OnAdjustVertex(CPoint(100, 10), 1.0);
    EXPECT_FLOAT_EQ(comp->GetRadian(), 0.0f);
    // Component and drawing object each hold an angle. Both must be cleared, or the reshaped
    // outline could still be turned by the one left behind.
    EXPECT_FLOAT_EQ(comp->GetDrawBase()->GetRadian(), 0.0f);
}

TEST(ShapeSimple, StorePointsAreThePointsAsDrawn) {
    // The frame is as large as the component, so a point is shifted by (10,20) and then zoomed:
    // (50,10) becomes (60,30), and (120,60) at zoom 2.
    auto polyline = Shape(2, CRect(10, 20, 110, 70), {{0, 0}, {50, 10}, {100, 50}}, CRect(0, 0, 100, 50));
    std::vector<CPoint> out(3);
    // A start value no call would report, so a count of 3 or 0 must have been written by
    // GetStorePoints.
    short count = -1;
    polyline->GetStorePoints(out.data(), count, 2.0);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(out, (std::vector<CPoint>{{20, 40}, {120, 60}, {220, 140}}));

    polyline->SetRadian(float(M_PI));
    polyline->GetStorePoints(out.data(), count, 1.0);
    // Half a turn about (60,45).
    EXPECT_EQ(out, (std::vector<CPoint>{{110, 70}, {60, 60}, {10, 20}}));

    // Rectangles, ellipses and arcs report no points, although their drawing objects hold four
    // here.
    for (int16_t type : {3, 4, 5, 6, 7}) {
        auto other = Shape(type, CRect(0, 0, 10, 10), Corners(CRect(0, 0, 10, 10)));
        count = -1;
        other->GetStorePoints(out.data(), count, 1.0);
        EXPECT_EQ(count, 0) << type;
    }
}

TEST(ShapeSimple, DrawsTheDrawingObjectIntoItsZoomedRectangle) {
    CCompSimple comp(2, CRect(10, 10, 60, 40));
    // The component holds the probe from here on; the test keeps the pointer just to read the
    // calls, and so must not outlive comp with it.
    auto* probe = new DrawProbe(2);
    comp.SetDrawBase(probe);
    comp.SetRadian(0.25f);
    auto dc = CDC::CreateRecording();
    // The order matters: the checks below find each mode's call by its place in this list.
    for (short mode : {1, 5, 4, 2})
        comp.OnDraw(dc.get(), 2.0, mode);
    ASSERT_EQ(probe->calls.size(), 4u);
    // The component has already applied zoom 2, so the drawing object gets a screen rectangle and
    // no zoom of its own.
    EXPECT_EQ(probe->calls[0].rect, CRect(20, 20, 120, 80));
    EXPECT_FLOAT_EQ(probe->calls[0].angle, 0.25f);
    EXPECT_EQ(probe->calls[1].mode, 1) << "mode 5 is drawn as 1";
    EXPECT_EQ(probe->calls[2].mode, 4);
    EXPECT_EQ(probe->calls[3].mode, 2);
    EXPECT_FALSE(comp.DrawForSel(dc.get(), 1.0, true));

    comp.SetDeleted(1);
    comp.OnDraw(dc.get(), 1.0, 1);
    EXPECT_EQ(probe->calls.size(), 4u) << "a deleted shape draws nothing";
}

TEST(ShapeSimple, CopiesOwnTheirDrawingObject) {
    auto source = Shape(9, CRect(0, 0, 40, 40), {{0, 0}, {40, 0}, {20, 40}});
    source->SetObjectID(12);
    // Differs from the component's 12, so a copy that mixed up the two ids would show.
    source->GetDrawBase()->SetObjectID(13);
    source->GetDrawBase()->SetLineColor(vexa::ui::RGB(1, 2, 3));
    CCompSimple copy(9, {});
    EXPECT_EQ(copy.CopyObject(source.get(), false), 1);
    ASSERT_NE(copy.GetDrawBase(), nullptr);
    // Two components sharing one drawing object would change together and both lay claim to it.
    EXPECT_NE(copy.GetDrawBase(), source->GetDrawBase());
    EXPECT_EQ(copy.GetDrawBase()->GetType(), 9);
    EXPECT_EQ(copy.GetDrawBase()->GetObjectID(), 13u) << "the drawing object keeps its id";
    EXPECT_EQ(copy.GetDrawBase()->GetLineColor(), vexa::ui::RGB(1, 2, 3));
    EXPECT_EQ(PointsOf(copy), PointsOf(*source));

    CCompSimple empty(9, {});
    // This copy already has a drawing object from the first call, so the second must drop it and
    // not merely skip the missing one.
    EXPECT_EQ(copy.CopyObject(&empty, false), 1);
    EXPECT_EQ(copy.GetDrawBase(), nullptr) << "a source without drawing object leaves the copy without one";
}

TEST(ShapeSimple, RecordsCarryTheDrawingObjectBothWays) {
    auto source = Shape(8, CRect(5, 6, 105, 56), {{0, 0}, {100, 0}, {50, 50}});
    source->SetObjectID(4);
    source->SetURL("u");
    // With all 32 bits set the colour is written as the signed number -1 and has to come back as
    // the same unsigned value.
    source->GetDrawBase()->SetLineColor(0xFFFFFFFF);
    source->GetDrawBase()->SetLineThick(3);

    // Shared by the XML and the text form. The fatal check on the drawing object returns from this
    // lambda alone, in time to keep the lines after it from using a null pointer.
    auto check = [&](const CCompSimple& back) {
        EXPECT_EQ(back.GetObjectID(), 4u);
        EXPECT_EQ(back.GetURL(), "u");
        EXPECT_EQ(back.GetNormalRect(1.0), CRect(5, 6, 105, 56));
        ASSERT_NE(back.GetDrawBase(), nullptr);
        EXPECT_EQ(back.GetDrawBase()->GetLineThick(), 3);
        EXPECT_EQ(back.GetDrawBase()->GetLineColor(), 0xFFFFFFFFu);
        EXPECT_EQ(PointsOf(back), PointsOf(*source));
    };
    const std::string xml = comptest::Xml(*source);
    EXPECT_NE(xml.find("<CrLine>-1</CrLine>"), std::string::npos);
    // The target starts with a drawing object of the same type but without points, so the three
    // vertices compared later must come from the record.
    auto fromXml = Shape(8, {}, {});
    ASSERT_TRUE(comptest::LoadXml(*fromXml, xml));
    check(*fromXml);
    // Leaving out a single element of the drawing object is enough to make the whole load fail.
    EXPECT_FALSE(comptest::LoadXml(*Shape(8, {}, {}), comptest::Without(xml, "CrFill")));

    // The shape's level ends with one more "[END]" after the drawing object's blocks.
    const std::string text = comptest::LineText(*source) + "OBJ 1\n";
    // The added heading of a next record shows where reading stops: one line too many would
    // swallow it, one too few would leave an "[END]" in front.
    comptest::TextFile file(text);
    auto fromText = Shape(8, {}, {});
    ASSERT_TRUE(fromText->Load(file.file));
    check(*fromText);
    std::string line;
    ASSERT_TRUE(file.file.ReadValidLine(line));
    EXPECT_EQ(line, "OBJ 1") << "the whole record was read, nothing more";

    // Cuts at the last "[END]", which removes the closing line of the shape's level together with
    // the heading added after it.
    const std::string cut = text.substr(0, text.rfind("[END]"));
    comptest::TextFile truncated(cut);
    EXPECT_FALSE(Shape(8, {}, {})->Load(truncated.file)) << "the end of the file inside the level fails";
}

TEST(ShapeFactory, InitFillsTheRowsOfShapesImagesAndButtons) {
    InitGraphics();
    // Each of the nine codes must yield a shape whose own type and whose drawing object's type
    // both equal the code; a row with the wrong number would show here.
    for (int16_t code = 1; code <= 9; ++code) {
        std::unique_ptr<CCompBase> comp(CreateComponentOfType(code));
        auto* simple = dynamic_cast<CCompSimple*>(comp.get());
        ASSERT_NE(simple, nullptr) << code;
        EXPECT_EQ(simple->GetType(), code);
        EXPECT_EQ(simple->GetBaseType(), 3);
        ASSERT_NE(simple->GetDrawBase(), nullptr);
        EXPECT_EQ(simple->GetDrawBase()->GetType(), code);
        // The factory gives no position; a new shape starts with the empty rectangle until it is
        // loaded or placed.
        EXPECT_EQ(simple->GetNormalRect(1.0), CRect());
    }
    // Both codes create an image that reports type 53, so one read under 11 is written back as 53.
    for (int16_t code : {11, 53}) {
        std::unique_ptr<CCompBase> comp(CreateComponentOfType(code));
        ASSERT_NE(dynamic_cast<CCompImage*>(comp.get()), nullptr) << code;
        EXPECT_EQ(comp->GetType(), 53);
        EXPECT_EQ(comp->GetBaseType(), 5);
    }
    // Held in a unique_ptr because the caller owns what the factory returns.
    std::unique_ptr<CCompBase> button(CreateComponentOfType(54));
    ASSERT_NE(dynamic_cast<CCompButton*>(button.get()), nullptr);
    EXPECT_EQ(button->GetBaseType(), 12);
}
