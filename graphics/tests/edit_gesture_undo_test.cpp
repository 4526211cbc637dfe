// Mouse and key gestures on a page view checked against what their undo step puts back, and against state
// the controller keeps between gestures.

#include "edit_view_test.h"
#include "graphics/command/x_cmd_multiple.h"
#include "graphics/comp/comp_site.h"
#include "graphics/symbol/symbol.h"
#include "l2_test_support.h"
#include "map_ops_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

struct GestureBefore {
    edittest::GraphicsLibrary library;
    CSymbol symbol{1000};
};

class EditGesture : public edittest::EditViewTest<GestureBefore> {
protected:
    CLinkLine* FreeLink(CPoint a, CPoint b) {
        auto* link = dynamic_cast<CLinkLine*>(page.AddNewComponent(59, CRect(a.x, a.y, b.x, b.y + 3), false));
        const CPoint ends[2] = {a, b};
        link->SetTwoPoint(ends);
        return link;
    }
    // Devices A and B, and a third one at C, each with a glue point; a link tied to the glue points of A and B.
    struct TiedLink {
        CCompDevice *a, *b, *c;
        CLinkLine* link;
    };
    TiedLink LinkTiedToTwoOfThree(const std::string& third) {
        CCompDevice* a = Device("A", CRect(100, 100, 140, 140));
        CCompDevice* b = Device("B", CRect(300, 100, 340, 140));
        CCompDevice* c = Device(third, CRect(300, 300, 340, 340));
        for (CCompDevice* d : {a, b, c})
            d->AddGluePoint(CPoint(d->GetNormalRect(1.0, false).left - 20, d->GetNormalRect(1.0, false).top),
                            1.0);
        CLinkLine* link = FreeLink(a->GetGluePoint(0, 1.0), b->GetGluePoint(0, 1.0));
        link->SetLinkComp(0, a->GetObjectID(), 0);
        link->SetLinkComp(1, b->GetObjectID(), 0);
        page.AddLinkCompRelation(link, a, 0);
        page.AddLinkCompRelation(link, b, 1);
        return {a, b, c, link};
    }
    static std::vector<CPoint> Points(CLinkLine* link) {
        std::vector<CPoint> points;
        for (int i = 0; i < link->GetPointNumber(); ++i)
            points.push_back(link->GetPoint(i));
        return points;
    }
};

} // namespace

class EditGestureSteps : public EditGesture, public ::testing::WithParamInterface<int> {};

// Every component the drag moved goes back with undo and forward with redo to where the drag left it, however
// many moves the mouse reported on the way.
TEST_P(EditGestureSteps, DragUndoAndRedoMoveEverythingTheDragMoved) {
    const int steps = GetParam();

    // A device and a free link selected together.
    CCompDevice* a = Device("A", CRect(100, 100, 140, 140));
    CLinkLine* link = FreeLink(CPoint(200, 300), CPoint(400, 300));
    view.ctrl.SetObjectSelect(a, 0);
    view.ctrl.SetObjectSelect(link, 1);
    Drag(CPoint(120, 120), CPoint(180, 150), steps);
    const std::vector<CPoint> moved = {CPoint(260, 330), CPoint(460, 330)};
    ASSERT_EQ(a->GetOriginalRect(), CRect(160, 130, 200, 170));
    ASSERT_EQ(Points(link), moved);
    ASSERT_EQ(undo().GetCount(), 1);
    undo().Undo(1);
    EXPECT_EQ(a->GetOriginalRect(), CRect(100, 100, 140, 140));
    EXPECT_EQ(Points(link), (std::vector<CPoint>{CPoint(200, 300), CPoint(400, 300)}));
    undo().Redo(1);
    EXPECT_EQ(a->GetOriginalRect(), CRect(160, 130, 200, 170));
    EXPECT_EQ(Points(link), moved);

    // A site with a device in it, dragged alone.
    view.ctrl.SelectClear();
    auto* site = new CCompSite(CRect(300, 50, 500, 200));
    page.AddCreatedComponent(site, true, false);
    CCompDevice* inside = Device("IN", CRect(350, 100, 390, 140));
    inside->SetParentObjectID(site->GetObjectID());
    page.BuildCompRelationship(nullptr);
    view.ctrl.SetObjectSelect(site, 0);
    Drag(CPoint(320, 60), CPoint(340, 90), steps);
    ASSERT_EQ(inside->GetOriginalRect(), CRect(370, 130, 410, 170));
    ASSERT_EQ(undo().GetCount(), 2);
    undo().Undo(1);
    EXPECT_EQ(inside->GetOriginalRect(), CRect(350, 100, 390, 140));
    undo().Redo(1);
    EXPECT_EQ(inside->GetOriginalRect(), CRect(370, 130, 410, 170));
}

INSTANTIATE_TEST_SUITE_P(MouseMoves, EditGestureSteps, ::testing::Values(1, 2, 3));

// Arrow-key nudges are undone by themselves, and never as part of a later drag of another object.
TEST_F(EditGesture, NudgesStayOutOfALaterDragOfAnotherObject) {
    CCompDevice* nudged = Device("N", CRect(100, 100, 140, 140));
    CCompDevice* dragged = Device("D", CRect(300, 100, 340, 140));
    view.ctrl.SetObjectSelect(nudged, 0);
    page.SetModified(false);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(view.ctrl.MoveSelectEx(CSize(0, 1), 1), 1);
    ASSERT_EQ(nudged->GetOriginalRect(), CRect(100, 103, 140, 143));
    EXPECT_TRUE(page.IsModified());
    Drag(CPoint(320, 120), CPoint(360, 160), 2);
    ASSERT_EQ(dragged->GetOriginalRect(), CRect(340, 140, 380, 180));
    ASSERT_GE(undo().GetCount(), 1);
    undo().Undo(1);
    EXPECT_EQ(dragged->GetOriginalRect(), CRect(300, 100, 340, 140));
    EXPECT_EQ(nudged->GetOriginalRect(), CRect(100, 103, 140, 143));
    undo().Redo(1);
    EXPECT_EQ(dragged->GetOriginalRect(), CRect(340, 140, 380, 180));
    EXPECT_EQ(nudged->GetOriginalRect(), CRect(100, 103, 140, 143));
    undo().Undo(undo().GetCount());
    EXPECT_EQ(nudged->GetOriginalRect(), CRect(100, 100, 140, 140));
    EXPECT_EQ(dragged->GetOriginalRect(), CRect(300, 100, 340, 140));
}

// A press where a component was deleted since the mouse last moved finds nothing there.
TEST_F(EditGesture, PressWhereAComponentWasDeletedSinceTheLastMoveFindsNothing) {
    CCompDevice* d = Device("D", CRect(100, 100, 140, 140));
    Drag(CPoint(120, 120), CPoint(120, 120), 0);
    ASSERT_TRUE(d->IsSelected());
    auto* group = new CXCmdMultiple();
    ASSERT_EQ(view.ctrl.DelSelect(group, nullptr), 1);
    view.ctrl.AddMultiCmdToUndoList(group);
    ASSERT_TRUE(d->IsDeleted());

    // The mouse has not moved since: no hover tells the controller.
    edittest::CaptureGuard guard;
    vexa::ui::testing::InputScript input(view);
    input.Press(CPoint(120, 120)).Move(CPoint(160, 150)).Release(CPoint(160, 150));
    input.Run();
    EXPECT_EQ(view.ctrl.GetSelectCount(), 0);
    EXPECT_FALSE(d->IsSelected());
    EXPECT_EQ(d->GetOriginalRect(), CRect(100, 100, 140, 140));
    EXPECT_EQ(undo().GetCount(), 1);
}

// A link end dragged from one device's glue point onto another's is attached to that device; the undo of the
// drag puts the end back on the first device, attached to it, and the redo attaches it to the second again.
TEST_F(EditGesture, LinkEndDraggedToAnotherDeviceIsReattachedByUndoAndRedo) {
    const auto [a, b, c, link] = LinkTiedToTwoOfThree("C");
    const CPoint atB = b->GetGluePoint(0, 1.0), atC = c->GetGluePoint(0, 1.0);
    view.ctrl.SetObjectSelect(link, 0);

    Drag(atB, CPoint(atC.x + 2, atC.y - 3), 2);
    ASSERT_EQ(link->GetPoint(1), atC);
    ASSERT_EQ(link->GetLinkCompID(1), c->GetObjectID());
    ASSERT_EQ(undo().GetCount(), 1);

    undo().Undo(1);
    EXPECT_EQ(link->GetPoint(1), atB);
    EXPECT_EQ(link->GetLinkCompID(1), b->GetObjectID());
    EXPECT_EQ(link->GetLinkCompID(0), a->GetObjectID());

    undo().Redo(1);
    EXPECT_EQ(link->GetPoint(1), atC);
    EXPECT_EQ(link->GetLinkCompID(1), c->GetObjectID());
}

// A link end dragged from one device onto another follows the device it now lies on, and no longer the one
// it left.
TEST_F(EditGesture, LinkEndDraggedToAnotherDeviceFollowsThatDevice) {
    const auto [a, b, c, link] = LinkTiedToTwoOfThree("C");
    const CPoint atA = a->GetGluePoint(0, 1.0), atB = b->GetGluePoint(0, 1.0), atC = c->GetGluePoint(0, 1.0);
    view.ctrl.SetObjectSelect(link, 0);
    Drag(atB, CPoint(atC.x + 2, atC.y - 3), 2);
    ASSERT_EQ(link->GetLinkCompID(1), c->GetObjectID());

    view.ctrl.SelectClear();
    view.ctrl.SetObjectSelect(b, 0);
    ASSERT_EQ(view.ctrl.MoveSelectEx(CSize(0, 10), 1), 1);
    EXPECT_EQ(link->GetPoint(1), atC);
    view.ctrl.SelectClear();
    view.ctrl.SetObjectSelect(c, 0);
    ASSERT_EQ(view.ctrl.MoveSelectEx(CSize(0, 10), 1), 1);
    EXPECT_EQ(link->GetPoint(1), c->GetGluePoint(0, 1.0));
    EXPECT_EQ(link->GetPoint(0), atA);
}

// A link end dropped where a deleted device lay stays attached to the device it was on: a deleted device
// takes no link ends.
TEST_F(EditGesture, LinkEndDroppedWhereADeletedDeviceLayKeepsItsDevice) {
    const auto [a, b, gone, link] = LinkTiedToTwoOfThree("C");
    const CPoint atB = b->GetGluePoint(0, 1.0), atGone = gone->GetGluePoint(0, 1.0);
    view.ctrl.SetObjectSelect(gone, 0);
    auto* group = new CXCmdMultiple();
    ASSERT_EQ(view.ctrl.DelSelect(group, nullptr), 1);
    view.ctrl.AddMultiCmdToUndoList(group);
    ASSERT_TRUE(gone->IsDeleted());

    view.ctrl.SetObjectSelect(link, 0);
    Drag(atB, atGone, 2);
    EXPECT_EQ(link->GetLinkCompID(1), b->GetObjectID());
}
