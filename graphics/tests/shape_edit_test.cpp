// Shapes, texts and pictures edited with the mouse on a page view, checked against what the undo list
// puts back.

#include "edit_view_test.h"
#include "graphics/drawing/draw_base.h"
#include "graphics/shape/comp_curve.h"
#include "graphics/shape/comp_simple.h"
#include "graphics/symbol/symbol.h"
#include "graphics/text/comp_text_ex.h"
#include "map_ops_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Members are built in declaration order and destroyed in reverse, so the library exists before
// the symbol is made and outlives it.
struct ShapeBefore {
    edittest::GraphicsLibrary library;
    // Lives as long as the fixture's before, because the link tests pass its address to their
    // device.
    CSymbol symbol{1000};
};

class ShapeEdit : public edittest::EditViewTest<ShapeBefore> {
protected:
    // Hovers at from, presses, moves in two steps to to and releases there.
    void Drag(CPoint from, CPoint to) {
        // Halves with integer division, so a drag from (150,120) to (170,130) passes through
        // (160,125).
        DragThrough({from, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2), to});
    }
    // Hovers at the first point, presses, moves through the others and releases at the last.
    void DragThrough(const std::vector<CPoint>& points) {
        // Declared before the input script, so it is destroyed after it and covers the whole
        // gesture.
        edittest::CaptureGuard guard;
        vexa::ui::testing::InputScript input(view);
        // Both moves land on the first point, so the pointer already rests there when the button
        // goes down.
        input.Move(points.front()).Move(points.front()).Press(points.front());
        // Starts at 1 because the press has used point 0. The list must not be empty, since
        // front() and back() are read without a test.
        for (size_t i = 1; i < points.size(); ++i)
            input.Move(points[i]);
        input.Release(points.back()).Move(points.back());
        input.Run();
    }
    // Puts a type 8 shape on the page. The points are in the drawing object's own frame and rect
    // is in page units; the tests pass a rect as large as the points' box, so (50,20) on a rect at
    // (100,100) shows at (150,120). The page gets the component, and the returned pointer is for
    // looking at it, not for deleting.
    CCompSimple* Polygon(CRect rect, const std::vector<CPoint>& points) {
        auto* comp = new CCompSimple(8, rect);
        auto* shape = new CDrawBase(8);
        shape->SetPointArray(points.data(), short(points.size()));
        comp->SetDrawBase(shape);
        page.AddCreatedComponent(comp, true, true);
        return comp;
    }
    // The vertices where the page shows them.
    static std::vector<CPoint> Drawn(CCompSimple* comp) {
        // GetStorePoints writes through a bare pointer, so the buffer gets room for each vertex
        // first and is then cut to the count reported.
        std::vector<CPoint> points(size_t(comp->GetDrawBase()->GetPointNumber()));
        short count = 0;
        comp->GetStorePoints(points.data(), count, 1.0);
        points.resize(size_t(count));
        return points;
    }
    // The vertices as stored, in the drawing object's frame and without the component's position
    // or turn. Comparing these shows whether an undo restored the data itself, where Drawn shows
    // the resulting picture.
    static std::vector<CPoint> Points(CCompSimple* comp) {
        std::vector<CPoint> points;
        for (int i = 0; i < comp->GetDrawBase()->GetPointNumber(); ++i)
            points.push_back(comp->GetDrawBase()->GetPoint(i));
        return points;
    }
};

} // namespace

TEST_F(ShapeEdit, DraggingAVertexMovesThatVertexAlone) {
    // A notch whose inner corner lies inside the frame, and an outer corner that widens it when dragged.
    const std::vector<CPoint> notch = {{0, 0}, {100, 0}, {50, 20}, {100, 50}, {0, 50}};
    struct Case {
        CPoint from, to;
        std::vector<CPoint> drawn;
        CRect rect;
    };
    // The first case drags the inner corner (50,20), shown at (150,120), and the frame stays as it
    // was. The second drags (0,0), shown at (100,100), out to (80,90): left and top of the frame
    // follow, yet the other four vertices must stay where they were drawn.
    const Case cases[] = {
        {{150, 120},
         {170, 130},
         {{100, 100}, {200, 100}, {170, 130}, {200, 150}, {100, 150}},
         {100, 100, 200, 150}},
        {{100, 100},
         {80, 90},
         {{80, 90}, {200, 100}, {150, 120}, {200, 150}, {100, 150}},
         {80, 90, 200, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y);
        CCompSimple* polygon = Polygon(CRect(100, 100, 200, 150), notch);
        view.ctrl.SetObjectSelect(polygon, 0);
        Drag(c.from, c.to);
        EXPECT_EQ(polygon->GetNormalRect(1.0), c.rect);
        EXPECT_EQ(Drawn(polygon), c.drawn);
        // Both cases use the same rectangle. A deleted shape is no longer hit, so the next polygon
        // gets the mouse to itself.
        polygon->SetDeleted(1);
    }
}

TEST_F(ShapeEdit, UndoOfAVertexDragPutsThePolygonBack) {
    // The notch turned half round about its centre (150,125): its inner corner shows at (150,130).
    const std::vector<CPoint> notch = {{0, 0}, {100, 0}, {50, 20}, {100, 50}, {0, 50}};
    CCompSimple* polygon = Polygon(CRect(100, 100, 200, 150), notch);
    polygon->SetRadian(float(M_PI));
    view.ctrl.SetObjectSelect(polygon, 0);
    Drag(CPoint(150, 130), CPoint(160, 140));
    // Kept for the redo check. The drag has to rewrite the stored points, since the half turn is
    // gone afterwards.
    const std::vector<CPoint> dragged = Points(polygon);
    ASSERT_NE(dragged, notch);
    ASSERT_FLOAT_EQ(polygon->GetRadian(), 0.0f) << "a vertex drag drops the turn";
    // The drag moves in two steps but must leave a single undo entry, or Undo(1) would stop
    // halfway.
    ASSERT_EQ(undo().GetCount(), 1);

    undo().Undo(1);
    // Rectangle, points and angle are checked separately because the drag changes points and angle
    // together; putting back the points alone would show the notch unturned.
    EXPECT_EQ(polygon->GetNormalRect(1.0), CRect(100, 100, 200, 150));
    EXPECT_EQ(Points(polygon), notch);
    EXPECT_FLOAT_EQ(polygon->GetRadian(), float(M_PI));
    undo().Redo(1);
    EXPECT_EQ(Points(polygon), dragged);
    EXPECT_FLOAT_EQ(polygon->GetRadian(), 0.0f);
}

TEST_F(ShapeEdit, ATextBoxDraggedAcrossItsLinkPointStaysLinked) {
    CCompDevice* device = mapops::AddDevice(page, "D", CRect(300, 100, 340, 140));
    // The device gets the fixture's symbol; its rectangle (300,100)-(340,140) has the box's link
    // point (320,120) at its centre.
    device->SetSymbol(&before.symbol);
    auto* box = new CCompTextEx();
    box->SetNormalRect(CRect(100, 100, 200, 150));
    box->SetLinkPoint(CPoint(320, 120));
    box->SetDevLinkTo("D");
    page.AddCreatedComponent(box, true, true);
    view.ctrl.SetObjectSelect(box, 0);

    // Grabbed by its body, the box passes over the handle of its link point on the way.
    DragThrough({CPoint(150, 125), CPoint(320, 120), CPoint(420, 120)});
    // The pointer travels from (150,125) to (420,120), an offset of (270,-5), and the whole box
    // moves by just that: left 100 becomes 370 and top 100 becomes 95.
    EXPECT_EQ(box->GetNormalRect(1.0), CRect(370, 95, 470, 145));
    // The link point belongs to the device end and must not travel with the box. Passing over its
    // handle in mid-drag must not turn the move into a link drag either.
    EXPECT_EQ(box->GetLinkPoint(), CPoint(320, 120));
    EXPECT_EQ(box->GetDevLinkTo(), "D");
    ASSERT_EQ(undo().GetCount(), 1);
    undo().Undo(1);
    EXPECT_EQ(box->GetNormalRect(1.0), CRect(100, 100, 200, 150));
}

TEST_F(ShapeEdit, ALinkPointDroppedOnADeviceLinksTheTextBox) {
    CCompDevice* device = mapops::AddDevice(page, "D", CRect(300, 100, 340, 140));
    device->SetSymbol(&before.symbol);
    auto* box = new CCompTextEx();
    box->SetNormalRect(CRect(100, 100, 200, 150));
    // The link point lies inside the box near its lower right corner, so the press could mean
    // either the handle or the body. No device name is set, so the box starts unlinked.
    box->SetLinkPoint(CPoint(195, 145));
    page.AddCreatedComponent(box, true, true);
    view.ctrl.SetObjectSelect(box, 0);
    // Cleared after the setup, so that the flag tested at the end can come from the drag alone.
    page.SetModified(false);

    Drag(CPoint(195, 145), CPoint(320, 120));
    EXPECT_EQ(box->GetLinkPoint(), CPoint(320, 120));
    // The drop point (320,120) lies inside D's rectangle, and that is what gives the box its
    // device name.
    EXPECT_EQ(box->GetDevLinkTo(), "D");
    // An unchanged rectangle shows that the press took the handle and not the body under it.
    EXPECT_EQ(box->GetNormalRect(1.0), CRect(100, 100, 200, 150));
    EXPECT_TRUE(page.IsModified());
}

TEST_F(ShapeEdit, UndoOfAVertexDragPutsTheCurveBack) {
    // A curve's points are page positions with no frame in between: the middle one is grabbed at
    // (200,150) and stored as (220,200) after the drag.
    const std::vector<CPoint> arch = {{100, 100}, {200, 150}, {300, 100}};
    auto* curve = new CCompCurve();
    curve->SetPointArray(arch);
    page.AddCreatedComponent(curve, true, true);
    // Read from the curve instead of written out, so the test does not depend on how the curve
    // works out its rectangle.
    const CRect rect = curve->GetNormalRect(1.0);
    view.ctrl.SetObjectSelect(curve, 0);
    Drag(CPoint(200, 150), CPoint(220, 200));
    const std::vector<CPoint> dragged = curve->GetPointArray();
    ASSERT_EQ(dragged, (std::vector<CPoint>{{100, 100}, {220, 200}, {300, 100}}));
    ASSERT_EQ(undo().GetCount(), 1);

    undo().Undo(1);
    EXPECT_EQ(curve->GetPointArray(), arch);
    EXPECT_EQ(curve->GetNormalRect(1.0), rect);
    undo().Redo(1);
    EXPECT_EQ(curve->GetPointArray(), dragged);
}

TEST_F(ShapeEdit, AfterUndoTheRotationHandleIsWhereTheShapeIs) {
    // Type 4 is the filled rectangle, which can be grabbed at its centre.
    auto* shape = dynamic_cast<CCompBase*>(page.AddNewComponent(4, CRect(200, 200, 300, 260), true));
    ASSERT_NE(shape, nullptr);
    view.ctrl.SetObjectSelect(shape, 0);
    Drag(CPoint(250, 230), CPoint(350, 280));
    // The drag from the centre goes (100,50) to the right and down, and the rectangle moves by the
    // same amount.
    ASSERT_EQ(shape->GetNormalRect(1.0), CRect(300, 250, 400, 310));
    undo().Undo(1);
    ASSERT_EQ(shape->GetNormalRect(1.0), CRect(200, 200, 300, 260));
    // The shape has to be still selected after the undo, since the drags that follow look for the
    // handle of a selected shape.
    ASSERT_TRUE(shape->IsSelected());

    // Where the moved shape's handle was, there is nothing now; the handle above the shape turns it.
    Drag(CPoint(350, 235), CPoint(430, 275));
    // The handle sits 15 above the middle of the top edge: (350,235) for the moved shape,
    // (250,185) for the restored one. A handle position left over from before the undo would turn
    // the shape here.
    EXPECT_FLOAT_EQ(shape->GetRadian(), 0.0f);
    // Selected afresh, so the second drag does not depend on what the press on empty ground did to
    // the selection.
    view.ctrl.SetObjectSelect(shape, 0);
    Drag(CPoint(250, 185), CPoint(330, 225));
    // Any turn will do; the exact angle is left open. The unturned rectangle must stay as it was,
    // because rotation is kept apart from it.
    EXPECT_NE(shape->GetRadian(), 0.0f);
    EXPECT_EQ(shape->GetNormalRect(1.0), CRect(200, 200, 300, 260));
}
