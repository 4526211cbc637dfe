// Taking back the drop of a switch port on another port's slot: both ports get their rectangles and their
// slots back, so that the switch finds each port where it is drawn; doing it again swaps them once more.

#include "graphics/command/x_cmd_move.h"
#include "graphics/command/x_cmd_multiple.h"
#include "graphics/command/x_cmd_pos.h"
#include "l2_test_support.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <utility>

using vexa::ui::CRect;

namespace {

class CmdSwitchPortDrop : public vexa::ui::testing::AppTest {};

std::pair<int, int> SlotOf(const CCompSwitchPort* port) {
    return {port->GetRowIndex(), port->GetColumnIndex()};
}

} // namespace

TEST_F(CmdSwitchPortDrop, UndoGivesBothPortsTheirSlotsBack) {
    CNetMap page;
    CCompSwitch* sw = l2test::AddSwitch(page, CRect(0, 0, 200, 60));
    CCompSwitchPort* a = l2test::AddPort(page, sw, "a", 0, 0, CRect(10, 0, 20, 7));
    CCompSwitchPort* b = l2test::AddPort(page, sw, "b", 0, 1, CRect(31, 0, 41, 7));
    page.BuildCompRelationship(nullptr);

    // As a drag of a onto b's slot records it: the dragged port's move, then the other port's.
    CXCmdMultiple drop;
    auto* move = new CXCmdMove(&page);
    move->SetMoveItem(a);
    a->BackupRect();
    auto* other = new CXCmdMove(&page);
    other->SetMoveItem(b);
    a->SetNormalRect(CRect(31, 0, 41, 7));
    ASSERT_EQ(sw->ExchangePort(a, 0, 1, &drop, &page), b);
    other->SetMoveItem(b);
    drop.AddCommand(other);
    move->SetMoveItem(a);
    drop.AddCommand(move);
    drop.SetExecuted();

    drop.Undo();
    EXPECT_EQ(a->GetNormalRect(1.0), CRect(10, 0, 20, 7));
    EXPECT_EQ(b->GetNormalRect(1.0), CRect(31, 0, 41, 7));
    EXPECT_EQ(SlotOf(a), std::make_pair(0, 0));
    EXPECT_EQ(SlotOf(b), std::make_pair(0, 1));
    EXPECT_EQ(sw->GetPortbyPos(0, 0), a);

    drop.Do();
    EXPECT_EQ(a->GetNormalRect(1.0), CRect(31, 0, 41, 7));
    EXPECT_EQ(b->GetNormalRect(1.0), CRect(10, 0, 20, 7));
    EXPECT_EQ(SlotOf(a), std::make_pair(0, 1));
    EXPECT_EQ(SlotOf(b), std::make_pair(0, 0));
    EXPECT_EQ(sw->GetPortbyPos(0, 0), b);
}
