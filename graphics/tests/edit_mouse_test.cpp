// Scripted gestures on a page view: selection, drags that grow the page, resizing, vertex and rotation
// drags, notes and Ctrl-clicks, each checked against the undo list it leaves.

#include "edit_view_test.h"
#include "graphics/comp/comp_table.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/symbol/symbol.h"
#include "graphics/text/comp_text_mirel.h"
#include "l2_test_support.h"
#include "map_ops_support.h"

#include <gtest/gtest.h>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

// The library is declared first, so it is built before the symbol and destroyed after it.
struct MouseBefore {
    edittest::GraphicsLibrary library;
    CSymbol symbol{1000};
};

// Adds a scripted drag and click to the shared view fixture, which supplies the page, the view,
// the Device helper and the undo list. A typical test places components, selects them by a click
// or directly through the controller, drags, and then compares geometry and step count before and
// after undo and redo. Messages the view receives are recorded in view.sent and checked for note
// drops.
class EditMouse : public edittest::EditViewTest<MouseBefore> {
protected:
    // Hovers at from, presses, moves in two steps to to and releases there.
    void Drag(CPoint from, CPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        edittest::CaptureGuard guard;
        vexa::ui::testing::InputScript input(view);
        // The hover is sent without modifiers, so the controller has seen what lies under the
        // mouse before the press arrives with them held.
        input.Move(from).Modifiers(mods).Press(from);
        input.Move(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2)).Move(to).Release(to);
        input.Modifiers(Qt::NoModifier).Move(to);
        input.Run();
    }
    // A click is a drag of zero length, so it still sends moves between press and release; these
    // must not count as a drag.
    void Click(CPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) { Drag(at, at, mods); }
};

} // namespace

TEST_F(EditMouse, RubberBandSelectsWhatLiesInside) {
    CCompDevice* a = Device("A", CRect(50, 50, 90, 90));
    CCompDevice* b = Device("B", CRect(120, 60, 160, 100));
    CCompDevice* outside = Device("C", CRect(300, 60, 340, 100));
    // The band starts on empty page and covers (20, 20) to (200, 150). A and B fit inside it,
    // while C starts at x 300. Selecting changes nothing on the page, so no undo step is left.
    Drag(CPoint(20, 20), CPoint(200, 150));
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(outside->IsSelected());
    EXPECT_EQ(view.ctrl.GetSubType(), 1);
    EXPECT_EQ(undo().GetCount(), 0);
}

TEST_F(EditMouse, DragPastTheEdgeGrowsThePageInTheSameStep) {
    page.SetNetMapSize(CSize(500, 380));
    view.SetScrollSizes(vexa::ui::MM_TEXT, page.GetNetMapSize());
    CCompDevice* d = Device("D", CRect(400, 100, 440, 140));
    // The drag is 150 right and 10 down, taking the device's right edge from 440 to 590, past the
    // page width of 500. The growth must belong to the move's own step, so a single undo restores
    // both.
    Drag(CPoint(420, 120), CPoint(570, 130));
    EXPECT_EQ(d->GetOriginalRect(), CRect(550, 110, 590, 150));
    EXPECT_GT(page.GetNetMapSize().cx, 590);
    ASSERT_EQ(undo().GetCount(), 1);
    undo().Undo(1);
    EXPECT_EQ(d->GetOriginalRect(), CRect(400, 100, 440, 140));
    EXPECT_EQ(page.GetNetMapSize(), CSize(500, 380));
    undo().Redo(1);
    EXPECT_EQ(d->GetOriginalRect(), CRect(550, 110, 590, 150));
    EXPECT_GT(page.GetNetMapSize().cx, 590);
    EXPECT_GE(view.Count(0x43F), 1);
}

TEST_F(EditMouse, PressWithoutMovingLeavesNoStep) {
    CCompDevice* d = Device("D", CRect(100, 100, 140, 140));
    Click(CPoint(120, 120));
    ASSERT_TRUE(d->IsSelected());
    // Nothing may remain of this press: the drag of E below has to be the sole step, and undoing
    // it must leave D where it is.
    Click(CPoint(120, 120)); // pressed on the selected object: its start waits, then goes
    CCompDevice* other = Device("E", CRect(300, 100, 340, 140));
    Drag(CPoint(320, 120), CPoint(330, 160));
    ASSERT_EQ(undo().GetCount(), 1);
    undo().Undo(1);
    EXPECT_EQ(d->GetOriginalRect(), CRect(100, 100, 140, 140));
    EXPECT_EQ(other->GetOriginalRect(), CRect(300, 100, 340, 140));
}

TEST_F(EditMouse, ARightPressDuringADragEndsItAsItsOwnStep) {
    CCompDevice* d = Device("D", CRect(100, 100, 140, 140));
    CCompDevice* other = Device("E", CRect(300, 100, 340, 140));
    view.ctrl.SetObjectSelect(d, 0);
    {
        edittest::CaptureGuard guard;
        vexa::ui::testing::InputScript input(view);
        // The left button moves D by (30, 10) and is still down when the right button is pressed.
        input.Move(CPoint(120, 120)).Press(CPoint(120, 120)).Move(CPoint(150, 130));
        input.RightPress(CPoint(150, 130)).Release(CPoint(150, 130), Qt::RightButton);
        // The left button is released only here. This further move of (20, 10) must not shift D,
        // whose drag the right press has already ended.
        input.Move(CPoint(170, 140)).Release(CPoint(170, 140)).Move(CPoint(170, 140));
        input.Run();
    }
    EXPECT_EQ(d->GetOriginalRect(), CRect(130, 110, 170, 150));
    EXPECT_EQ(undo().GetCount(), 1);

    // The next drag is a step of its own: undoing it leaves the first move alone.
    Drag(CPoint(320, 120), CPoint(350, 130));
    EXPECT_EQ(undo().GetCount(), 2);
    undo().Undo(1);
    EXPECT_EQ(other->GetOriginalRect(), CRect(300, 100, 340, 140));
    EXPECT_EQ(d->GetOriginalRect(), CRect(130, 110, 170, 150));
    undo().Undo(1);
    EXPECT_EQ(d->GetOriginalRect(), CRect(100, 100, 140, 140));
}

TEST_F(EditMouse, ResizeByACornerIsOneStep) {
    // Devices keep their size; a rectangle shape may be resized with the frame.
    auto* shape = dynamic_cast<CCompBase*>(page.AddNewComponent(4, CRect(100, 100, 160, 160), true));
    ASSERT_NE(shape, nullptr);
    ASSERT_TRUE(shape->IsAllowAdjustRect());
    Click(CPoint(130, 130));
    ASSERT_TRUE(shape->IsSelected());
    // The press is one pixel inside the corner at (160, 160). The edges go to the mouse position
    // itself, giving 199 and 189; adding the drag distance of 40 and 30 would give 200 and 190.
    Drag(CPoint(159, 159), CPoint(199, 189));
    EXPECT_EQ(shape->GetOriginalRect(), CRect(100, 100, 199, 189));
    ASSERT_EQ(undo().GetCount(), 1);
    undo().Undo(1);
    EXPECT_EQ(shape->GetOriginalRect(), CRect(100, 100, 160, 160));
    undo().Redo(1);
    EXPECT_EQ(shape->GetOriginalRect(), CRect(100, 100, 199, 189));
}

TEST_F(EditMouse, VertexDragIsOneStep) {
    auto* link = dynamic_cast<CLinkLine*>(page.AddNewComponent(59, CRect(100, 100, 300, 103), true));
    ASSERT_NE(link, nullptr);
    // The link was created from a rectangle 3 high; setting both points makes it exactly
    // horizontal, with its end where the drag will press.
    const CPoint ends[2] = {CPoint(100, 100), CPoint(300, 100)};
    link->SetTwoPoint(ends);
    view.ctrl.SetObjectSelect(link, 0);
    Drag(CPoint(300, 100), CPoint(320, 180));
    // The end is looked up through the point count, so the check does not depend on how many
    // points the link has after the drag.
    EXPECT_EQ(link->GetPoint(link->GetPointNumber() - 1), CPoint(320, 180));
    ASSERT_EQ(undo().GetCount(), 1);
    undo().Undo(1);
    EXPECT_EQ(link->GetPoint(link->GetPointNumber() - 1), CPoint(300, 100));
}

TEST_F(EditMouse, RotationIsNeverAStep) {
    auto* shape = dynamic_cast<CCompBase*>(page.AddNewComponent(4, CRect(200, 200, 300, 260), true));
    ASSERT_NE(shape, nullptr);
    ASSERT_TRUE(shape->IsAllowRotate());
    view.ctrl.SetObjectSelect(shape, 0);
    // Vertex 8 of the tracker is the handle that rotates. Its position is read from the tracker,
    // which has one because the shape was selected just before, and is cut to whole pixels for the
    // mouse.
    const CDPoint handle = view.ctrl.GetTracker().GetVertex(8);
    const CPoint at(TruncateToInt(handle.x), TruncateToInt(handle.y));
    Drag(at, CPoint(at.x + 80, at.y + 40));
    EXPECT_NE(shape->GetRadian(), 0.0f);
    // The angle changes but the undo list stays empty, so undo cannot turn the shape back.
    EXPECT_EQ(undo().GetCount(), 0);
}

TEST_F(EditMouse, MovingANoteReportsTheDropWithoutAnAnchor) {
    auto* note = new CCompTextMirel();
    note->SetNormalRect(CRect(100, 100, 200, 160));
    note->SetText("n");
    page.AddCreatedComponent(note, true, true);
    view.ctrl.SetObjectSelect(note, 0);
    Drag(CPoint(150, 140), CPoint(250, 150));
    // Message 0x609 reports the drop and carries the mouse position at release, (250, 150), not
    // the note's corner. 0x60A belongs to dragging an anchor and must be absent, since the press
    // was on the note's body.
    ASSERT_EQ(view.Count(0x609), 1);
    EXPECT_EQ(view.Count(0x60A), 0);
    for (const edittest::Sent& s : view.sent)
        if (s.msg == 0x609) {
            EXPECT_EQ(s.drop.note, note);
            EXPECT_EQ(s.drop.x, 250);
            EXPECT_EQ(s.drop.y, 150);
        }
    EXPECT_EQ(undo().GetCount(), 1);
}

TEST_F(EditMouse, DroppingALinkAnchorSendsItsKeyFirst) {
    CCompDevice* d = Device("D", CRect(400, 100, 440, 140));
    auto* note = new CCompTextMirel();
    note->SetNormalRect(CRect(100, 100, 200, 160));
    note->SetText("n");
    page.AddCreatedComponent(note, true, true);
    CPoint offset(0, 0);
    // The anchor is identified by the object ID of the device it points to; the hit test below
    // returns that same number.
    note->SetLinkPointEx(static_cast<int>(d->GetObjectID()), offset);
    view.ctrl.SetObjectSelect(note, 0);
    // Find the anchor's handle on screen.
    CPoint at(-1, -1);
    // Scans the view row by row and stops at the first pixel that hits the anchor. A negative x
    // means nothing has been found yet, and the assertion after the loop catches a scan that ends
    // that way.
    for (int y = 0; y < 400 && at.x < 0; ++y)
        for (int x = 0; x < 600 && at.x < 0; ++x)
            if (note->HitTestAnchor(CPoint(x, y), 1.0) == static_cast<int>(d->GetObjectID()))
                at = CPoint(x, y);
    ASSERT_GE(at.x, 0);
    Drag(at, CPoint(420, 120));
    ASSERT_EQ(view.Count(0x60A), 1);
    ASSERT_EQ(view.Count(0x609), 1);
    // Both messages were just counted as exactly one, so each index is set once and the starting
    // zeros cannot be mistaken for a result.
    size_t anchorAt = 0, dropAt = 0;
    for (size_t i = 0; i < view.sent.size(); ++i) {
        if (view.sent[i].msg == 0x60A) {
            anchorAt = i;
            EXPECT_EQ(view.sent[i].l, static_cast<vexa::ui::LPARAM>(d->GetObjectID()));
        }
        if (view.sent[i].msg == 0x609) {
            dropAt = i;
            EXPECT_EQ(view.sent[i].drop.target, d);
        }
    }
    // The receiver must learn which anchor is meant, by its object ID, before the drop that gives
    // the new target arrives.
    EXPECT_LT(anchorAt, dropAt);
}

TEST_F(EditMouse, CtrlClickTakesOneOutOfTheSelection) {
    CCompDevice* a = Device("A", CRect(50, 50, 90, 90));
    CCompDevice* b = Device("B", CRect(150, 50, 190, 90));
    view.ctrl.SetObjectSelect(a, 0);
    view.ctrl.SetObjectSelect(b, 1);
    // The point (170, 70) is the centre of B. Taking B out must also shrink the tracker's frame
    // from both devices to A alone.
    Click(CPoint(170, 70), Qt::ControlModifier);
    EXPECT_FALSE(b->IsSelected());
    EXPECT_TRUE(a->IsSelected());
    EXPECT_EQ(view.ctrl.GetSelectCount(), 1);
    EXPECT_EQ(view.ctrl.GetSubType(), 2);
    EXPECT_EQ(view.ctrl.GetTracker().GetNormalRect(), CRect(50, 50, 90, 90));
    EXPECT_EQ(undo().GetCount(), 0);
}

// Dropping one port on another's place makes them trade places. Each port has a link to a device
// outside the switch, so the test can also see how the links are bent to follow.
TEST_F(EditMouse, SwappingSwitchPortsBendsTheirLinksAndIsOneStep) {
    CCompSwitch* sw = l2test::AddSwitch(page, CRect(200, 200, 400, 300));
    CCompSwitchPort* top = l2test::AddPort(page, sw, "top", 0, 0, CRect(210, 200, 220, 207));
    int side = 0, index = 0;
    CRect slot;
    // Asks the switch for the port place nearest the point at its right edge and fills in side,
    // index and rectangle. Side 2 is the right side; the second port is then put exactly in that
    // slot.
    sw->GetMostFitPortPos(CPoint(397, 250), side, index, slot);
    ASSERT_EQ(side, 2);
    CCompSwitchPort* right = l2test::AddPort(page, sw, "right", side, index, slot);
    CCompDevice* up = Device("UP", CRect(195, 50, 235, 90));
    CCompDevice* far = Device("FAR", CRect(500, 230, 540, 270));
    // Point 0 of the link is tied to the port and the other end to the device. The tie is recorded
    // on the link and as a relation on the page. No glue points are added, so -1 is passed where a
    // glue point's index would go.
    auto addLink = [&](CCompBase* port, CCompDevice* device) {
        // Links go under the components, as the page places them, so a press on the port hits the port.
        auto* link = dynamic_cast<CLinkLine*>(page.AddNewComponent(59, CRect(0, 0, 3, 3), false));
        const CPoint ends[2] = {port->GetNormalRect(1.0, false).CenterPoint(),
                                device->GetNormalRect(1.0, false).CenterPoint()};
        link->SetTwoPoint(ends);
        link->SetLinkComp(0, port->GetObjectID(), -1);
        link->SetLinkComp(1, device->GetObjectID(), -1);
        page.AddLinkCompRelation(link, port, 0);
        page.AddLinkCompRelation(link, device, 1);
        return link;
    };
    CLinkLine* topLink = addLink(top, up);
    CLinkLine* rightLink = addLink(right, far);
    // Both rectangles are saved before the drag, because they are the places the ports must trade
    // and later get back.
    const CRect topBefore = top->GetNormalRect(1.0, false), rightBefore = slot;

    view.ctrl.SetObjectSelect(top, 0);
    // The press is on the top port's centre, and the release lies over the right port's slot.
    Drag(CPoint(215, 203), CPoint(397, rightBefore.CenterPoint().y));
    EXPECT_EQ(top->GetNormalRect(1.0, false), rightBefore);
    EXPECT_EQ(right->GetNormalRect(1.0, false), topBefore);
    auto hasX = [](CLinkLine* link, int x) {
        for (int i = 0; i < link->GetPointNumber(); ++i)
            if (link->GetPoint(i).x == x)
                return true;
        return false;
    };
    auto hasY = [](CLinkLine* link, int y) {
        for (int i = 0; i < link->GetPointNumber(); ++i)
            if (link->GetPoint(i).y == y)
                return true;
        return false;
    };
    // After the swap the top port's link has a point 53 to the right of the slot its port now
    // occupies. The other link has one 53 above the top of that same slot, the one its port has
    // left.
    EXPECT_TRUE(hasX(topLink, rightBefore.right + 53));
    EXPECT_TRUE(hasY(rightLink, rightBefore.top - 53));
    ASSERT_EQ(undo().GetCount(), 1);
    undo().Undo(1);
    EXPECT_EQ(top->GetNormalRect(1.0, false), topBefore);
    EXPECT_EQ(right->GetNormalRect(1.0, false), rightBefore);
}

// Scaling a table's sizes back by the rectangles only approaches them, since each scaling truncates: undo
// and redo put back the widths and heights themselves.
TEST_F(EditMouse, TableResizeUndoAndRedoPutTheSizesBack) {
    // The widths add up to 150 and the heights to 40, so a table placed at (100, 100) covers (100,
    // 100) to (250, 140). As an example of the loss, a width of 100 scaled by 77/150 gives 51, and
    // 51 scaled back by 150/77 gives 99.
    _TABLE_DATA d;
    d.rowCount = 2;
    d.columnCount = 2;
    d.columnWidths = {100, 50};
    d.rowHeights = {20, 20};
    d.cellStatuses.assign(2, std::vector<enumCellStatus>(2, CELL_STATUS_NORMAL));
    d.cellTexts = {{"a", "b"}, {"c", "d"}};
    auto* table = new CCompTable();
    table->SetNormalRect(CRect(100, 100, 101, 101));
    ASSERT_TRUE(table->SetTableDataSetting(d, CPoint(100, 100)));
    page.AddCreatedComponent(table, true, true);
    ASSERT_EQ(table->GetOriginalRect(), CRect(100, 100, 250, 140));
    Click(CPoint(130, 110));
    ASSERT_TRUE(table->IsSelected());
    Drag(CPoint(249, 139), CPoint(177, 130));
    const CRect resized = table->GetOriginalRect();
    // A copy, so the undo below cannot alter the sizes that redo is compared with.
    const _TABLE_DATA after = table->GetTableSettingData();
    // Had the widths stayed the same, the checks after undo would prove nothing.
    ASSERT_NE(after.columnWidths, d.columnWidths);
    ASSERT_EQ(undo().GetCount(), 1);

    undo().Undo(1);
    EXPECT_EQ(table->GetOriginalRect(), CRect(100, 100, 250, 140));
    EXPECT_EQ(table->GetTableSettingData().columnWidths, d.columnWidths);
    EXPECT_EQ(table->GetTableSettingData().rowHeights, d.rowHeights);
    EXPECT_EQ(table->GetTableManage()->GetColumnWidths(), d.columnWidths) << "the model is laid out again";
    undo().Redo(1);
    EXPECT_EQ(table->GetOriginalRect(), resized);
    EXPECT_EQ(table->GetTableSettingData().columnWidths, after.columnWidths);
    EXPECT_EQ(table->GetTableSettingData().rowHeights, after.rowHeights);

    // A table without sizes (read from a line-text page) resizes as a plain rectangle, and undo gives the
    // rectangle back.
    auto* empty = new CCompTable();
    // SetTableDataSetting is not called for this table, so it has a rectangle but no column widths
    // or row heights to scale.
    empty->SetNormalRect(CRect(300, 100, 400, 160));
    page.AddCreatedComponent(empty, true, true);
    Click(CPoint(350, 130));
    ASSERT_TRUE(empty->IsSelected());
    Drag(CPoint(399, 159), CPoint(449, 189));
    const CRect grown = empty->GetOriginalRect();
    ASSERT_NE(grown, CRect(300, 100, 400, 160));
    // The first table's step was redone and is still in the list, so this resize is the second.
    ASSERT_EQ(undo().GetCount(), 2);
    undo().Undo(1);
    EXPECT_EQ(empty->GetOriginalRect(), CRect(300, 100, 400, 160));
    undo().Redo(1);
    EXPECT_EQ(empty->GetOriginalRect(), grown);
}
