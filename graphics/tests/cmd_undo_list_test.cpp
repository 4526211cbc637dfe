// The undo list and the command groups: what is kept, in which order steps are taken back and redone,
// and what a command does when it is run out of turn.

#include "graphics/command/x_cmd_link_type.h"
#include "graphics/command/x_cmd_map_size.h"
#include "graphics/command/x_cmd_move.h"
#include "graphics/command/x_cmd_multiple.h"
#include "graphics/command/x_cmd_pos.h"
#include "graphics/command/x_cmd_status.h"
#include "graphics/command/x_commands_controler.h"
#include "map_ops_support.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

// Notes each run in a shared log and its own deletion.
class LogCmd : public CXCommand {
public:
    // Starts in the executed state unless told otherwise, as a step enters the undo list after its
    // edit has been made, so the first call that can log anything is Undo. With executed false it
    // is only inited.
    LogCmd(std::string name, std::vector<std::string>& log, bool executed = true)
        : m_name(std::move(name)), m_log(log) {
        if (executed)
            SetExecuted();
        else
            SetInited();
    }
    // Deletion writes to the log as well, so the log has to outlive the command. The fixture keeps
    // it as a member, while the lists and groups are locals of a test body and go first.
    ~LogCmd() override { m_log.push_back("~" + m_name); }

protected:
    void DoMethod() override { m_log.push_back("do " + m_name); }
    void UndoMethod() override { m_log.push_back("undo " + m_name); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class CmdUndoList : public vexa::ui::testing::AppTest {
protected:
    std::vector<std::string> log;
    // Hands out a raw pointer that the list takes over with AddCmd; the "~" entries in the log
    // show when the list deletes a step.
    LogCmd* Cmd(const std::string& name) { return new LogCmd(name, log); }
};

} // namespace

TEST_F(CmdUndoList, EmptyListAndZeroCountsDoNothing) {
    CXCommandsControler list;
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.CanUndo());
    EXPECT_FALSE(list.CanRedo());
    list.Undo(1);
    list.Redo(1);
    list.AddCmd(Cmd("a"));
    list.Undo(0);
    list.Redo(0);
    // Covers the calls on the empty list and the zero counts together. A "~a" here would mean that
    // a zero count had thrown the step away.
    EXPECT_TRUE(log.empty());
    list.Undo(5); // stops at the end of the list
    EXPECT_EQ(log, (std::vector<std::string>{"undo a"}));
    EXPECT_FALSE(list.CanUndo());
    EXPECT_TRUE(list.CanRedo());
}

TEST_F(CmdUndoList, UndoneStepsGoWhenANewOneIsRecorded) {
    CXCommandsControler list;
    list.AddCmd(Cmd("a"));
    list.AddCmd(Cmd("b"));
    list.AddCmd(Cmd("c"));
    list.Undo(2);
    // At this point a is done while b and c are undone. Recording d deletes the two undone steps,
    // the later one first, and leaves a and d, hence the count of 2.
    list.AddCmd(Cmd("d"));
    EXPECT_EQ(log, (std::vector<std::string>{"undo c", "undo b", "~c", "~b"}));
    EXPECT_FALSE(list.CanRedo());
    EXPECT_EQ(list.GetCount(), 2);
    log.clear();
    list.Undo(2);
    list.Redo(2);
    EXPECT_EQ(log, (std::vector<std::string>{"undo d", "undo a", "do a", "do d"}));
}

TEST_F(CmdUndoList, TheHundredAndFirstStepDropsTheOldest) {
    CXCommandsControler list;
    EXPECT_EQ(list.GetMaxSteps(), 100);
    // The names run from "0" to "100". Adding "100" goes over the limit of 100, so "0" is deleted
    // without being undone, and steps 1 to 100 stay.
    for (int i = 0; i < 101; ++i)
        list.AddCmd(Cmd(std::to_string(i)));
    EXPECT_EQ(list.GetCount(), 100);
    EXPECT_EQ(log, (std::vector<std::string>{"~0"}));
    // A count beyond the list runs back to its oldest step, which is now "1".
    list.Undo(1000);
    EXPECT_EQ(log.back(), "undo 1");
}

TEST_F(CmdUndoList, GroupTakesItsChildrenBackLastFirst) {
    auto* group = new CXCmdMultiple();
    group->AddCommand(Cmd("a"));
    group->AddCommand(Cmd("b"));
    group->AddCommand(Cmd("c"));
    // Marks the group as done without running its children, which are in the executed state
    // already. That is why the log begins with "undo c" and holds no "do" before it.
    group->SetExecuted();
    CXCommandsControler list;
    // The group counts as one step of the list, so Undo(1) takes back all three children.
    list.AddCmd(group);
    list.Undo(1);
    list.Redo(1);
    EXPECT_EQ(log, (std::vector<std::string>{"undo c", "undo b", "undo a", "do a", "do b", "do c"}));
}

TEST_F(CmdUndoList, OutOfTurnRunsChangeNothingButAPageCommandStillMarksThePage) {
    LogCmd plain("p", log);
    plain.Do(); // executed already
    EXPECT_TRUE(log.empty());

    CNetMap page;
    // Clears the flag first, so that finding it set at the end can be put down to the size
    // command.
    page.SetModified(false);
    CXCmdMapSize size(&page, nullptr);
    size.Init(page.GetNetMapSize());
    // Records a new size without applying it to the page. If Do ran its change in spite of the
    // executed state, the page would become 2000 by 2000 and the check below would see it.
    size.SetCurrent(CSize(2000, 2000), CSize(0, 0));
    size.Do(); // executed: the page keeps its size
    EXPECT_NE(page.GetNetMapSize(), CSize(2000, 2000));
    EXPECT_TRUE(page.IsModified());
}

TEST_F(CmdUndoList, MapSizeChangeThatOnlyOffsetsIsEmpty) {
    CNetMap page;
    CXCmdMapSize cmd(&page, nullptr);
    cmd.Init(CSize(1000, 695));
    cmd.SetCurrent(CSize(1000, 695), CSize(40, 0));
    EXPECT_TRUE(cmd.IsEmpty());
    // The offset is the same as before and only the width differs, 1000 against 1040, so it is the
    // size that decides whether the command is empty.
    cmd.SetCurrent(CSize(1040, 695), CSize(40, 0));
    EXPECT_FALSE(cmd.IsEmpty());
}

TEST_F(CmdUndoList, MoveRunsItsEntriesInKeyOrderBothWays) {
    CNetMap page;
    CCompDevice* a = mapops::AddDevice(page, "A", CRect(0, 0, 40, 40));
    CCompDevice* b = mapops::AddDevice(page, "B", CRect(100, 0, 140, 40));
    CXCmdMove move(&page);
    EXPECT_EQ(move.GetState(), CXCommand::kExecuted);
    for (CCompDevice* d : {a, b})
        move.SetMoveItem(d);
    // The calls of SetMoveItem before this line record where each device starts, and those after
    // it where it ends. A thus goes from 0..40 to 10..50 across, and B by 10 down.
    a->OnOffset(10, 0, 1.0);
    b->OnOffset(0, 10, 1.0);
    for (CCompDevice* d : {a, b})
        move.SetMoveItem(d);
    move.Undo();
    EXPECT_EQ(a->GetOriginalRect(), CRect(0, 0, 40, 40));
    EXPECT_EQ(b->GetOriginalRect(), CRect(100, 0, 140, 40));
    move.Do();
    EXPECT_EQ(a->GetOriginalRect(), CRect(10, 0, 50, 40));
    EXPECT_EQ(b->GetOriginalRect(), CRect(100, 10, 140, 50));
}

TEST_F(CmdUndoList, IncompleteMoveEntriesAreDropped) {
    CNetMap page;
    CCompDevice* a = mapops::AddDevice(page, "A", CRect(0, 0, 40, 40));
    CCompDevice* b = mapops::AddDevice(page, "B", CRect(100, 0, 140, 40));
    CXCmdMove move(&page);
    move.SetMoveItem(a);
    move.SetMoveItem(b);
    // By the end b has been recorded both before and after its shift, but a only once.
    // DropIncomplete therefore removes the entry of a and keeps one.
    b->OnOffset(5, 5, 1.0);
    move.SetMoveItem(b);
    move.DropIncomplete();
    EXPECT_EQ(move.GetCount(), 1u);
    EXPECT_EQ(move.GetItem(a), nullptr);
    move.Undo();
    move.Do();
    EXPECT_EQ(a->GetOriginalRect(), CRect(0, 0, 40, 40)); // never moved to an empty rectangle
}

TEST_F(CmdUndoList, PureMoveTakesLinkEndsAlongAndAResizeDoesNot) {
    CNetMap page;
    CCompDevice* a = mapops::AddDevice(page, "A", CRect(0, 0, 40, 40));
    CCompDevice* b = mapops::AddDevice(page, "B", CRect(200, 0, 240, 40));
    CLinkLine* link = page.AddLink(a, b, "e0", "e1", false, nullptr, 0, false);
    ASSERT_NE(link, nullptr);
    page.BuildCompRelationship(nullptr);
    const vexa::ui::CPoint start = link->GetPoint(0);

    CXCmdPos move(&page);
    move.Init(a);
    // The size stays 40 by 40 and the top goes from 0 to 100, which makes this a pure move. After
    // undo and redo the link's first point has to lie 100 below start.
    a->SetNormalRect(CRect(0, 100, 40, 140));
    move.SetCurrent(a->GetOriginalRect());
    move.Undo();
    move.Do(); // redo moves the device, and its link end with it
    EXPECT_EQ(link->GetPoint(0).y - start.y, 100);

    CXCmdPos resize(&page);
    resize.Init(b);
    // Read after the first device's move and before the resize, so the comparison at the end
    // concerns b alone.
    const vexa::ui::CPoint end = link->GetPoint(1);
    // The corner stays at (200, 0) while the size grows from 40 by 40 to 100 by 100. Undo must
    // restore the rectangle without shifting the link's end by the change.
    b->SetNormalRect(CRect(200, 0, 300, 100));
    resize.SetCurrent(b->GetOriginalRect());
    resize.Undo();
    EXPECT_EQ(b->GetOriginalRect(), CRect(200, 0, 240, 40));
    EXPECT_EQ(link->GetPoint(1), end);
}

TEST_F(CmdUndoList, StateAndLinkTypeCommandsTakeTheirValueBack) {
    CNetMap page;
    CCompDevice* a = mapops::AddDevice(page, "A", CRect(0, 0, 40, 40));
    CCompDevice* b = mapops::AddDevice(page, "B", CRect(200, 0, 240, 40));
    a->SetState(3);
    CXCmdStatus status(&page);
    // Only the new state is passed in; the 3 that Undo returns to comes from the device itself.
    // Unlike the moves above, this command makes its change in Do.
    status.Init(a, 9);
    status.Do();
    EXPECT_EQ(a->GetState(), 9);
    status.Undo();
    EXPECT_EQ(a->GetState(), 3);

    CLinkLine* link = page.AddLink(a, b, "x", "y", false, nullptr, 0, false);
    link->SetLinkType(1);
    CXCmdLinkType type(&page, nullptr);
    type.Init(link, 0); // done: the type it has now; undone: 0
    // Changes the type behind the command's back. Do then sets 1, the type the link had at Init,
    // and keeps the 4 it replaces, so Undo gives 4 and not the 0 handed to Init.
    link->SetLinkType(4);
    type.Do();
    EXPECT_EQ(link->GetLinkType(), 1);
    type.Undo();
    EXPECT_EQ(link->GetLinkType(), 4);
}
