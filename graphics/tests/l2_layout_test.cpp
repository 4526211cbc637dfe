// Port slots and the two port layouts of a switch, with the position commands they record.

#include "graphics/command/x_cmd_multiple.h"
#include "graphics/l2/switch_port_layout.h"
#include "l2_test_support.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using l2test::AddPort;
using l2test::AddSwitch;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using Slot = std::pair<int, int>;

namespace {

// Row and column travel as one value, so a single comparison checks both halves of a slot. Rows
// name the edges: 0 top, 1 bottom, 2 right, 3 left. A port without a slot has -1 in both.
Slot SlotOf(const CCompSwitchPort* port) {
    return {port->GetRowIndex(), port->GetColumnIndex()};
}

// Layouts move the switch's labels, which measures their text: the application must run.
class L2Layout : public vexa::ui::testing::AppTest {
protected:
    // The page has to stay first: members are initialized in declaration order, and both the
    // switch and the layout are built from it.
    CNetMap page;
    CCompSwitch* sw = AddSwitch(page, CRect(0, 0, 200, 100));
    // The horizontal layout with the default sizes: port 10 x 7, gap 11, body 70.
    CLayoutSwitchPortHorizontally horizontal{10, 7, 11, 70, &page, nullptr};
};

} // namespace

// Five ports without slots split three to the top row and two to the bottom row, so the odd one
// goes on top and the result is three columns.
TEST_F(L2Layout, UnplacedPortsFillTheTopRowThenTheBottomRow) {
    std::vector<CCompSwitchPort*> ports;
    for (int i = 0; i < 5; ++i)
        ports.push_back(AddPort(page, sw, "p" + std::to_string(i), -1, -1));
    int columns = 0, rows = 0;
    // The last argument turns on closing of gaps. With false, ports are only given slots, in the
    // order they were added.
    SwitchPortLayout::CalcPortPos(sw, columns, rows, false);
    const std::vector<Slot> expected = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}};
    for (size_t i = 0; i < ports.size(); ++i)
        EXPECT_EQ(SlotOf(ports[i]), expected[i]) << i;
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(rows, 1);
    // The frame is sized for three columns and keeps its taller height.
    horizontal.Layout(sw, 0);
    // A column takes 10 + 11 = 21, and 10 is left free at either end. Three columns span 10 to 62,
    // so the width is 3 * 21 + 20 - 11 = 72, with no gap after the last column.
    EXPECT_EQ(sw->GetNormalRect(1.0), CRect(0, 0, 3 * 21 + 20 - 11, 100));
    // The fifth port is in slot (1, 1): x = 10 + 21 = 31, and y = 100 - 7 = 93, so it sits on the
    // bottom edge.
    EXPECT_EQ(ports[4]->GetNormalRect(1.0), CRect(31, 93, 41, 100));
}

// A port that already has a slot is left in it, and the others fill the free columns of the top
// row from 0. Column 5 alone forces six columns, although there are only three ports.
TEST_F(L2Layout, APlacedPortKeepsItsSlotAndWidensTheFrame) {
    CCompSwitchPort* kept = AddPort(page, sw, "kept", 0, 5);
    CCompSwitchPort* p1 = AddPort(page, sw, "p1", -1, -1);
    CCompSwitchPort* p2 = AddPort(page, sw, "p2", -1, -1);
    horizontal.Layout(sw, 0);
    EXPECT_EQ(SlotOf(kept), Slot(0, 5));
    EXPECT_EQ(SlotOf(p1), Slot(0, 0));
    EXPECT_EQ(SlotOf(p2), Slot(0, 1));
    // Width 6 * 21 + 20 - 11 = 135. The kept port starts at 10 + 5 * 21 = 115 and ends 10 short of
    // the right edge.
    EXPECT_EQ(sw->GetNormalRect(1.0), CRect(0, 0, 6 * 21 + 20 - 11, 100));
    EXPECT_EQ(kept->GetNormalRect(1.0), CRect(115, 0, 125, 7));
    EXPECT_EQ(p2->GetNormalRect(1.0), CRect(31, 0, 41, 7));
}

// Row 2 is the right edge, where the column index counts downwards. Slot 6 lies two past the
// fourth, so the height becomes 14 + 70 + 2 * 77 = 238, where 14 is the height of a top and a
// bottom port.
TEST_F(L2Layout, SidePortsBelowTheFourthSlotHeightenTheFrame) {
    AddPort(page, sw, "right", 2, 6);
    horizontal.Layout(sw, 0);
    // The minimum rectangle adds port height plus body per side slot above 4.
    EXPECT_EQ(sw->GetNormalRect(1.0).Height(), 14 + 70 + 2 * 77);
    // Side slot n starts n + 1 gaps and n port heights below the top: for slot 6 that is 77 + 42 =
    // 119, and the port ends at 126.
    EXPECT_EQ(sw->GetPorts()[0]->GetNormalRect(1.0), CRect(sw->GetNormalRect(1.0).right - 10, 7 * 11 + 6 * 7,
                                                           sw->GetNormalRect(1.0).right, 7 * 11 + 7 * 7));
}

// Compacting keeps the order of the ports within a row. Top columns 0, 3, 5 become 0, 1, 2, while
// the bottom port moves from 2 to 1 only, because its row had nothing in column 0.
TEST_F(L2Layout, CompactClosesGapsOnTheTopAndBottomRows) {
    CCompSwitchPort* a = AddPort(page, sw, "a", 0, 0);
    CCompSwitchPort* b = AddPort(page, sw, "b", 0, 3);
    CCompSwitchPort* c = AddPort(page, sw, "c", 0, 5);
    CCompSwitchPort* d = AddPort(page, sw, "d", 1, 2);
    int columns = 0, rows = 0;
    SwitchPortLayout::CalcPortPos(sw, columns, rows, true);
    EXPECT_EQ(SlotOf(a), Slot(0, 0));
    EXPECT_EQ(SlotOf(b), Slot(0, 1));
    EXPECT_EQ(SlotOf(c), Slot(0, 2));
    EXPECT_EQ(SlotOf(d), Slot(1, 1)) << "an empty column 0 stays empty";
    EXPECT_EQ(columns, 3) << "a renumbered row counts its last column + 1";
}

// The edge numbers are the row numbers of the slots. The cases sit on ties and corners, where the
// order of comparison and the corner rule decide the answer.
TEST_F(L2Layout, NearestEdge) {
    struct Case {
        CPoint point;
        int edge;
        const char* what;
    } cases[] = {
        {{100, 50}, 0, "halfway between top and bottom takes the top"},
        {{195, 5}, 0, "as near the top as the right takes the top"},
        {{150, 96}, 1, "near the bottom"},
        {{197, 50}, 2, "near the right"},
        {{3, 50}, 3, "near the left"},
        {{6, 95}, 3, "the bottom edge pays the port width beside the corner"},
        {{6, 5}, 0, "the top edge does not"},
    };
    // At (6, 95) the bottom is 5 away and the left 6, but the bottom's distance grows by the port
    // width to 15, so the left wins. At (6, 5) the top keeps its plain 5 and beats the left.
    for (const Case& c : cases)
        EXPECT_EQ(horizontal.GetNearestEdge(sw, nullptr, c.point), c.edge) << c.what;
}

// The point is both input and output: it comes back as the top left corner of the slot found, so
// it has to be set again before the second lookup.
TEST_F(L2Layout, NearestSlotSnapsToTheEdge) {
    CPoint p(55, 40);
    CRect slot;
    // Bottom slot 2 starts at 10 + 2 * 21 = 52, and x 55 lies inside it. The y of 40 is replaced
    // by 93, the top of a port on the bottom edge.
    EXPECT_EQ(horizontal.GetNearestSubPosInEdge(sw, nullptr, p, 1, slot), 2);
    EXPECT_EQ(p, CPoint(52, 93));
    EXPECT_EQ(slot, CRect(52, 93, 62, 100));
    p = CPoint(180, 30);
    // On the right edge slot 1 starts at 2 * 11 + 7 = 29, close to y 30, and x becomes 200 - 10 =
    // 190.
    EXPECT_EQ(horizontal.GetNearestSubPosInEdge(sw, nullptr, p, 2, slot), 1);
    EXPECT_EQ(p, CPoint(190, 29));
    // The switch's own lookup snaps the same way.
    int row = -1, column = -1;
    EXPECT_EQ(sw->GetMostFitPortPos(CPoint(55, 3), row, column, slot), CPoint(52, 0));
    EXPECT_EQ(Slot(row, column), Slot(0, 2));
}

// ExchangePort returns the port that was pushed out of the slot, or null when nothing had to give
// way.
TEST_F(L2Layout, ExchangeSwapsSlotsAndRestoresTheOtherPortsRectangle) {
    CCompSwitchPort* a = AddPort(page, sw, "a", 0, 0, CRect(10, 0, 20, 7));
    CCompSwitchPort* b = AddPort(page, sw, "b", 0, 1, CRect(31, 0, 41, 7));
    // The backup comes before the move, so it holds the rectangle that is being left. That is
    // where the other port ends up after the swap, since the mover's current rectangle already
    // covers the target slot.
    a->BackupRect();
    a->SetNormalRect(CRect(31, 0, 41, 7));
    EXPECT_EQ(sw->ExchangePort(a, 0, 0, nullptr, &page), nullptr) << "its own slot";
    EXPECT_EQ(SlotOf(a), Slot(0, 0));
    EXPECT_EQ(SlotOf(b), Slot(0, 1));
    EXPECT_EQ(sw->ExchangePort(a, 0, 1, nullptr, &page), b);
    EXPECT_EQ(SlotOf(a), Slot(0, 1));
    EXPECT_EQ(SlotOf(b), Slot(0, 0));
    EXPECT_EQ(b->GetNormalRect(1.0), CRect(10, 0, 20, 7));
    // An empty slot takes the mover alone.
    EXPECT_EQ(sw->ExchangePort(a, 1, 3, nullptr, &page), nullptr);
    EXPECT_EQ(SlotOf(a), Slot(1, 3));
}

// The shift applies to one row and to columns after the given one: column 0 stays, column 2
// becomes 4, and the port in the other row is not touched.
TEST_F(L2Layout, OffsetAndResetSlots) {
    CCompSwitchPort* a = AddPort(page, sw, "a", 0, 0);
    CCompSwitchPort* b = AddPort(page, sw, "b", 0, 2);
    CCompSwitchPort* c = AddPort(page, sw, "c", 1, 2);
    CCompSwitchPort* gone = AddPort(page, sw, "gone", 0, 3);
    gone->SetDeleted(1);
    sw->OffsetPortPos(0, 0, 2);
    EXPECT_EQ(SlotOf(a), Slot(0, 0));
    EXPECT_EQ(SlotOf(b), Slot(0, 4));
    EXPECT_EQ(SlotOf(c), Slot(1, 2));
    EXPECT_EQ(SlotOf(gone), Slot(0, 3)) << "deleted ports are not shifted";
    EXPECT_EQ(sw->GetPortbyPos(0, 4), b);
    // The deleted port still holds slot (0, 3), yet the lookup passes over it and reports the slot
    // as free.
    EXPECT_EQ(sw->GetPortbyPos(0, 3), nullptr);
    sw->ResetPortPosition();
    EXPECT_EQ(SlotOf(gone), Slot(-1, -1)) << "reset takes deleted ports too";
    // With the slots cleared, the layout hands them out afresh in port order: two on top and one
    // below.
    horizontal.Layout(sw, 0);
    EXPECT_EQ(SlotOf(a), Slot(0, 0));
    EXPECT_EQ(SlotOf(b), Slot(0, 1));
    EXPECT_EQ(SlotOf(c), Slot(1, 0));
}

// The left column is filled first and takes the odd port. The frame is 10 + 70 + 10 = 90 wide, and
// n rows need n * 20 + 12 in height: 32 for one, 52 for two. Unlike the horizontal layout's
// height, the larger starting frame of 300 is not kept.
TEST_F(L2Layout, VerticalLayoutFillsTwoColumns) {
    CLayoutSwitchPortVertically vertical(10, 8, 12, 70, &page, nullptr);
    struct Case {
        int ports;
        std::vector<CRect> rects;
        CRect frame;
    } cases[] = {
        {1, {CRect(0, 12, 10, 20)}, CRect(0, 0, 90, 32)},
        {2, {CRect(0, 12, 10, 20), CRect(80, 12, 90, 20)}, CRect(0, 0, 90, 32)},
        {3, {CRect(0, 12, 10, 20), CRect(0, 32, 10, 40), CRect(80, 12, 90, 20)}, CRect(0, 0, 90, 52)},
    };
    for (const Case& c : cases) {
        // Every case gets its own page and switch, so ports of an earlier case can't take part in
        // the next one.
        CNetMap own;
        CCompSwitch* s = AddSwitch(own, CRect(0, 0, 300, 300));
        for (int i = 0; i < c.ports; ++i)
            AddPort(own, s, "p" + std::to_string(i), -1, -1);
        CLayoutSwitchPortVertically layout(10, 8, 12, 70, &own, nullptr);
        layout.Layout(s, 1);
        for (int i = 0; i < c.ports; ++i) {
            EXPECT_EQ(s->GetPorts()[static_cast<size_t>(i)]->GetNormalRect(1.0),
                      c.rects[static_cast<size_t>(i)])
                << c.ports << " ports, port " << i;
            EXPECT_EQ(SlotOf(s->GetPorts()[static_cast<size_t>(i)]), Slot(-1, -1)) << "slots stay";
        }
        EXPECT_EQ(s->GetNormalRect(1.0), c.frame) << c.ports << " ports";
    }
    vertical.Layout(sw, 0);
    EXPECT_EQ(sw->GetNormalRect(1.0), CRect(0, 0, 50, 50)) << "no ports";
}

// With a group, the layout moves the parts at once and also records a position command for each of
// them, so the whole layout can be taken back as one step.
TEST_F(L2Layout, GroupedPositionCommandsUndoTheLayout) {
    CCompSwitchPort* a = AddPort(page, sw, "a", -1, -1, CRect(40, 40, 50, 47));
    CCompSwitchPort* b = AddPort(page, sw, "b", -1, -1, CRect(60, 40, 70, 47));
    CXCmdMultiple group;
    const std::unique_ptr<SwitchPortLayout> layout(CreateSwitchPortLayout(true, &page, &group));
    sw->LayoutPort(layout.get(), 0);
    EXPECT_EQ(a->GetNormalRect(1.0), CRect(10, 0, 20, 7));
    EXPECT_EQ(b->GetNormalRect(1.0), CRect(10, 93, 20, 100));
    // A switch of an older page gets its name and management IP labels when its label column is measured.
    EXPECT_EQ(group.GetCount(), 5u) << "two ports, the switch and its two labels";
    // The moves have already happened while they were recorded, so the group is marked as executed
    // without running it. Undo then brings back the rectangles from before the layout, and Do
    // applies the new ones again.
    group.SetExecuted();
    group.Undo();
    EXPECT_EQ(a->GetNormalRect(1.0), CRect(40, 40, 50, 47));
    EXPECT_EQ(b->GetNormalRect(1.0), CRect(60, 40, 70, 47));
    EXPECT_EQ(sw->GetNormalRect(1.0), CRect(0, 0, 200, 100));
    group.Do();
    EXPECT_EQ(a->GetNormalRect(1.0), CRect(10, 0, 20, 7));
}

// A null group is allowed: the parts move, but nothing is recorded. The expected numbers are those
// of one port in a layout of 10 x 8 ports, gap 12 and body 70.
TEST_F(L2Layout, WithoutAGroupTheMovesStay) {
    CCompSwitchPort* a = AddPort(page, sw, "a", -1, -1, CRect(40, 40, 50, 47));
    const std::unique_ptr<SwitchPortLayout> layout(CreateSwitchPortLayout(false, &page, nullptr));
    sw->LayoutPort(layout.get(), 0);
    EXPECT_EQ(a->GetNormalRect(1.0), CRect(0, 12, 10, 20)) << "a vertical switch takes the vertical sizes";
    EXPECT_EQ(sw->GetNormalRect(1.0), CRect(0, 0, 90, 32));
}
