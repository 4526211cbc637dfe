/*
 * Drives the grid with scripted mouse and keyboard input and checks focus, selection, editing,
 * column sizing and sorting, along with the notices its host receives. Most tests build a fresh
 * grid, click a cell through At, send further input and then read the state back from the grid and
 * the recorded notes from the host. Clicking a cell that already has the focus opens its editor,
 * so tests that need an editor click twice, and text for it is sent to the editor window instead
 * of the grid. The drag test also moves a fake clock, because its scrolling depends on time.
 */
#include "guitoolkit/tests/grid_test_support.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/wnd/button.h"
#include "platform/ui/wnd/input_state.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using gridtest::GridTest;
using gridtest::Note;
using vexa::ui::CPoint;
using vexa::ui::testing::InputScript;

// The centre of a cell of default size (40 x 21) while nothing is scrolled.
CPoint At(int row, int col) {
    // Cell (2, 1) covers x 40 to 79 and y 42 to 62, so its point is (60, 52). After a row or
    // column is resized, cells beyond it are no longer found this way.
    return CPoint(40 * col + 20, 21 * row + 10);
}

TEST_F(GridTest, ClickOnTheFocusCellEditsOnlyWhenTheButtonGoesUp) {
    Make(5, 4, 1, 1);
    InputScript(*grid).Click(At(1, 1)).Run();
    EXPECT_EQ(grid->GetFocusCell(), CCellID(1, 1));
    EXPECT_EQ(host->With(NM_CLICK), (std::vector<Note>{{NM_CLICK, 1, 1}}));
    // The press alone must leave the cell closed, since it could still be the start of a drag.
    InputScript(*grid).Press(At(1, 1)).Run();
    EXPECT_FALSE(grid->IsItemEditing(1, 1));
    // The release runs in a script of its own, so the button held down since the last script is
    // stated first.
    InputScript(*grid).Buttons(Qt::LeftButton).Release(At(1, 1)).Run();
    EXPECT_TRUE(grid->IsItemEditing(1, 1));
    EXPECT_EQ(host->With(LVN_BEGINLABELEDIT), (std::vector<Note>{{LVN_BEGINLABELEDIT, 1, 1}}));
    EXPECT_EQ(host->With(NM_CLICK).size(), 1u) << "no click notice for the edit";
}

TEST_F(GridTest, ShiftArrowsExtendABlockFromTheAnchor) {
    Make(10, 6, 1, 1);
    InputScript(*grid).Click(At(2, 2)).Run();
    InputScript(*grid).Modifiers(Qt::ShiftModifier).Key(Qt::Key_Down).Key(Qt::Key_Down).Run();
    // The anchor stays at row 2 while the focus walks to row 4, which gives three cells in one
    // column.
    EXPECT_EQ(grid->GetSelectedCellRange(), CCellRange(2, 2, 4, 2));
    EXPECT_EQ(grid->GetSelectedCount(), 3);
    EXPECT_EQ(grid->GetFocusCell(), CCellID(4, 2));
    // Without Shift the block collapses to the new focus cell, one row below the old focus and not
    // below the anchor.
    InputScript(*grid).Key(Qt::Key_Down).Run();
    EXPECT_EQ(grid->GetSelectedCellRange(), CCellRange(5, 2, 5, 2));
    EXPECT_EQ(grid->GetSelectedCount(), 1);
}

TEST_F(GridTest, NavigationKeysSkipHiddenRowsAndColumns) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        CCellID focus;
    };
    // Each case starts at (3, 3) with row 4 and column 4 hidden. Arrows jump over them, so Down
    // gives row 5 and Right gives column 5. Tab differs: it moves by one column and lands on the
    // hidden column 4. The few rows fit in one page, so the page keys reach the last and the first
    // row below the header.
    const Case cases[] = {
        {Qt::Key_Down, Qt::NoModifier, CCellID(5, 3)},
        {Qt::Key_Up, Qt::NoModifier, CCellID(2, 3)},
        {Qt::Key_Right, Qt::NoModifier, CCellID(3, 5)},
        {Qt::Key_Left, Qt::NoModifier, CCellID(3, 2)},
        {Qt::Key_Home, Qt::NoModifier, CCellID(3, 1)},
        {Qt::Key_Home, Qt::ControlModifier, CCellID(1, 1)},
        {Qt::Key_End, Qt::NoModifier, CCellID(3, 5)},
        {Qt::Key_End, Qt::ControlModifier, CCellID(9, 5)},
        {Qt::Key_Tab, Qt::NoModifier, CCellID(3, 4)},
        {Qt::Key_Backtab, Qt::ShiftModifier, CCellID(3, 2)},
        {Qt::Key_PageDown, Qt::NoModifier, CCellID(9, 3)},
        {Qt::Key_PageUp, Qt::NoModifier, CCellID(1, 3)},
    };
    for (const Case& c : cases) {
        // The grid is built anew for each key, so no case starts from the focus or sizes another
        // one left behind.
        Make(10, 6, 1, 1);
        grid->SetRowHeight(4, 0);
        grid->SetColumnWidth(4, 0);
        InputScript(*grid).Click(At(3, 3)).Run();
        InputScript(*grid).Modifiers(c.mods).Key(c.key).Run();
        EXPECT_EQ(grid->GetFocusCell(), c.focus) << "key " << c.key << " mods " << c.mods;
    }
}

TEST_F(GridTest, TabFromTheLastColumnWrapsAndScrollsBackToTheLeft) {
    Make(30, 10, 1, 1, 300, 200);
    for (int c = 1; c < 10; ++c)
        grid->SetColumnWidth(c, 80);
    // At assumes columns of 40 pixels, so the point is given directly: x 60 lies in column 1,
    // which starts at 40 after the fixed column, and y 31 in row 1.
    InputScript(*grid).Click(CPoint(60, 31)).Run();
    ASSERT_EQ(grid->GetFocusCell(), CCellID(1, 1));
    InputScript(*grid).Key(Qt::Key_End).Run();
    ASSERT_EQ(grid->GetFocusCell(), CCellID(1, 9));
    EXPECT_GT(grid->GetScrollPos32(vexa::ui::SB_HORZ), 0);
    InputScript(*grid).Key(Qt::Key_Tab).Run();
    EXPECT_EQ(grid->GetFocusCell(), CCellID(2, 1));
    // Column 1 is out of view after End, so the wrap has to bring the scroll position back to 0 as
    // well as move the focus.
    EXPECT_EQ(grid->GetScrollPos32(vexa::ui::SB_HORZ), 0);
    EXPECT_TRUE(grid->IsCellVisible(2, 1));
    EXPECT_EQ(grid->GetSelectedCellRange(), CCellRange(2, 1, 2, 1));
}

TEST_F(GridTest, DividerDragsSizeHideAndUnhideColumns) {
    struct Case {
        bool hide;
        bool unhide;
        bool startHidden;
        int pressX;
        int releaseX;
        int col1;
        int col2;
    };
    // Column 2 starts at x 80, and a drag sets a width to the release point minus the column's
    // origin. Releasing at 150 gives 70; releasing at 60 would be negative and becomes 0, or 1
    // when hiding is off. Pressing at 81 meets the hidden column, which opens to 110 - 80 = 30, or
    // with unhiding off column 1, which grows to 110 - 40 = 70.
    const Case cases[] = {
        {true, true, false, 119, 60, 40, 0},   // dragged left of the origin: hidden
        {false, true, false, 119, 60, 40, 1},  // hiding off: one pixel stays
        {true, true, false, 119, 150, 40, 70}, // wider
        {true, true, true, 81, 110, 40, 30},   // the hidden column is dragged open again
        {true, false, true, 81, 110, 70, 0},   // unhiding off: the column left of it is sized
    };
    for (const Case& c : cases) {
        Make(3, 4, 1, 1);
        grid->EnableColumnHide(c.hide);
        grid->EnableHiddenColUnhide(c.unhide);
        if (c.startHidden)
            grid->SetColumnWidth(2, 0);
        // The pointer moves onto the divider before the press, as a real mouse would, so the grid
        // sees it arrive there first.
        InputScript(*grid)
            .Move(CPoint(c.pressX, 10))
            .Press(CPoint(c.pressX, 10))
            .Move(CPoint(c.releaseX, 10))
            .Release(CPoint(c.releaseX, 10))
            .Run();
        EXPECT_EQ(grid->GetColumnWidth(1), c.col1) << c.pressX << "->" << c.releaseX << " hide " << c.hide;
        EXPECT_EQ(grid->GetColumnWidth(2), c.col2) << c.pressX << "->" << c.releaseX << " hide " << c.hide;
        // A press on a divider counts as sizing and must not reach the host as a click on the
        // header.
        EXPECT_TRUE(host->With(NM_CLICK).empty());
    }
}

TEST_F(GridTest, DoubleClickOnADividerFitsTheColumnLeftOfIt) {
    Make(3, 4, 1, 1);
    grid->SetItemText(2, 1, "a cell text wider than forty pixels");
    // The border between columns 1 and 2 lies at x 80. One pixel to its right still means column
    // 1, so column 2 keeps its width.
    InputScript(*grid).Move(CPoint(81, 10)).DoubleClick(CPoint(81, 10)).Run();
    EXPECT_EQ(grid->GetColumnWidth(1), grid->GetTextExtent(2, 1, "a cell text wider than forty pixels").cx);
    EXPECT_EQ(grid->GetColumnWidth(2), 40);
}

TEST_F(GridTest, ControlClickKeepsTheEarlierSelectionOnlyWhenAllowed) {
    for (const bool allow : {true, false}) {
        Make(6, 6, 1, 1);
        grid->SetAllowCtrlSel(allow);
        InputScript(*grid).Click(At(2, 2)).Modifiers(Qt::ControlModifier).Click(At(4, 4)).Run();
        EXPECT_TRUE(grid->IsCellSelected(4, 4));
        // With the setting off, a Ctrl click acts like a plain one and drops the cell selected
        // before.
        EXPECT_EQ(grid->IsCellSelected(2, 2), allow);
        EXPECT_EQ(grid->GetSelectedCount(), allow ? 2 : 1);
    }
}

TEST_F(GridTest, DraggingBelowTheWindowGrowsTheSelectionOneRowPerTick) {
    Make(100, 4, 1, 1, 300, 200);
    InputScript(*grid).Press(At(2, 1)).Move(CPoint(60, 170)).Run();
    const int start = grid->GetSelectedCellRange().GetMaxRow();
    // Row 8 covers y 168 to 188, so the pointer at 170 is on it.
    EXPECT_EQ(start, 8);
    CPoint below(60, 260);
    grid->ClientToScreen(below);
    // No further move is scripted: from here the selection grows from the cursor position and the
    // clock alone.
    ASSERT_TRUE(vexa::ui::SetCursorPos(below));
    ASSERT_EQ(vexa::ui::GetCursorPos(), below);
    // The timer runs every 25 ms, so nothing may happen after 24.
    clock->Advance(24);
    EXPECT_EQ(grid->GetSelectedCellRange().GetMaxRow(), start);
    // The first tick brings the focus row into view, and the selection reaches the row at the bottom edge.
    clock->Advance(1);
    const int first = grid->GetSelectedCellRange().GetMaxRow();
    EXPECT_GT(first, start);
    clock->Advance(25);
    EXPECT_EQ(grid->GetSelectedCellRange().GetMaxRow(), first + 1);
    clock->Advance(50);
    EXPECT_EQ(grid->GetSelectedCellRange().GetMaxRow(), first + 3);
    EXPECT_EQ(grid->GetSelectedCellRange().GetMinRow(), 2);
    // The focus stays one row behind the end of the selection while the drag scrolls, and the
    // anchor row 2 does not move.
    EXPECT_EQ(grid->GetFocusCell().row, first + 2);
    EXPECT_TRUE(grid->IsCellVisible(first + 2, 1));
    InputScript(*grid).Buttons(Qt::LeftButton).Release(CPoint(60, 170)).Run();
    clock->Advance(100);
    EXPECT_EQ(grid->GetSelectedCellRange().GetMaxRow(), first + 3) << "the timer stops with the button";
}

TEST_F(GridTest, EndingAnEditWithTabOpensTheNextCell) {
    Make(4, 4, 1, 1);
    // The first click sets the focus and the second opens the editor.
    InputScript(*grid).Click(At(1, 2)).Click(At(1, 2)).Run();
    ASSERT_TRUE(grid->IsItemEditing(1, 2));
    // Drops the notices from the clicks and the first edit, so the list below begins with the end
    // of that edit.
    host->notes.clear();
    vexa::ui::CWnd* editor = grid->GetCell(1, 2)->GetEditWnd();
    ASSERT_NE(editor, nullptr);
    InputScript(*editor).Type("typed").Key(Qt::Key_Tab).Run();
    EXPECT_EQ(grid->GetItemText(1, 2), "typed");
    EXPECT_FALSE(grid->IsItemEditing(1, 2));
    EXPECT_EQ(grid->GetFocusCell(), CCellID(1, 3));
    EXPECT_TRUE(grid->IsItemEditing(1, 3));
    // The order matters: the first cell must be finished, with its text stored, before the next
    // one begins.
    const std::vector<Note> edits = {{LVN_ENDLABELEDIT, 1, 2}, {LVN_BEGINLABELEDIT, 1, 3}};
    std::vector<Note> seen;
    // Tab also moves the focus, which sends notices of its own, so only the edit notices are
    // compared.
    for (const Note& n : host->notes)
        if (n.code == LVN_ENDLABELEDIT || n.code == LVN_BEGINLABELEDIT)
            seen.push_back(n);
    EXPECT_EQ(seen, edits);

    // Enter leaves the focus where it is.
    editor = grid->GetCell(1, 3)->GetEditWnd();
    // The earlier pointer belonged to the edit in cell (1, 2), which has ended, so the editor is
    // fetched again from the new cell.
    ASSERT_NE(editor, nullptr);
    InputScript(*editor).Key(Qt::Key_Return).Run();
    EXPECT_EQ(grid->GetFocusCell(), CCellID(1, 3));
    EXPECT_FALSE(grid->IsItemEditing(1, 3));
}

// Rows and columns that come or go, or rows that a sort moves, while a cell is edited: the text typed so
// far goes into the edited cell and no cell is left holding the editor.
TEST_F(GridTest, ChangingTheTableWhileEditingEndsTheEditInItsCell) {
    struct Case {
        const char* what;
        std::function<void(CGridCtrl&)> change;
        CCellID edited; // where the edited cell stands afterwards
        CCellID moved;  // a cell that took the edited cell's place
        const char* movedText;
    };
    // Label fills each cell with its own row and column, so the texts show where cells went.
    // Inserting a row at 1 pushes the edited cell to row 3 and brings "1,2" to its old place. The
    // descending sort turns rows 1 to 4 into 4, 3, 2, 1, which also puts the edited cell in row 3.
    const Case cases[] = {
        {"row inserted above", [](CGridCtrl& g) { g.InsertRow("new", 1); }, CCellID(3, 2), CCellID(2, 2),
         "1,2"},
        {"row deleted above", [](CGridCtrl& g) { g.DeleteRow(1); }, CCellID(1, 2), CCellID(2, 2), "3,2"},
        {"rows sorted", [](CGridCtrl& g) { g.SortItems(2, false, 1, -1, GVT_TEXT); }, CCellID(3, 2),
         CCellID(2, 2), "3,2"},
        {"column inserted left", [](CGridCtrl& g) { g.InsertColumn("new", 0, 1); }, CCellID(2, 3),
         CCellID(2, 2), "2,1"},
        {"column deleted left", [](CGridCtrl& g) { g.DeleteColumn(1); }, CCellID(2, 1), CCellID(2, 2), "2,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Make(5, 5, 1, 1, 300, 200);
        Label();
        InputScript(*grid).Click(At(2, 2)).Click(At(2, 2)).Run();
        ASSERT_TRUE(grid->IsItemEditing(2, 2));
        InputScript(*grid->GetCell(2, 2)->GetEditWnd()).Type("x").Run();
        c.change(*grid);
        // Taking the focus back after the change gives a late loss of focus the chance to end the
        // edit a second time, in the wrong cell, before the checks.
        grid->SetFocus();
        InputScript(*grid).Run();
        EXPECT_EQ(grid->GetItemText(c.edited.row, c.edited.col), "2,2x");
        EXPECT_EQ(grid->GetItemText(c.moved.row, c.moved.col), c.movedText);
        // The whole table is searched, fixed cells included, because a wrongly placed editor link
        // could sit on any cell that moved.
        for (int r = 0; r < grid->GetRowCount(); ++r)
            for (int col = 0; col < grid->GetColumnCount(); ++col) {
                EXPECT_FALSE(grid->IsItemEditing(r, col)) << r << "," << col;
                EXPECT_EQ(grid->GetCell(r, col)->GetEditWnd(), nullptr) << r << "," << col;
            }
        // Ending an edit on the moved cell touches no editor that has gone.
        grid->SetFocusCell(c.edited);
        grid->EndEditing();
        // The grid goes before its host, the parent window, and inside the loop, so trouble while
        // it is destroyed is reported under this case's name.
        grid.reset();
        host.reset();
    }
}

TEST_F(GridTest, TypingStartsAnEditUnlessControlIsHeld) {
    Make(4, 4, 1, 1);
    // The click only sets the focus, so an editor seen later must come from the typing.
    InputScript(*grid).Click(At(2, 2)).Modifiers(Qt::ControlModifier).Key(Qt::Key_B).Run();
    EXPECT_FALSE(grid->IsItemEditing(2, 2));
    InputScript(*grid).Type("q").Run();
    EXPECT_TRUE(grid->IsItemEditing(2, 2));
    EXPECT_EQ(host->With(LVN_BEGINLABELEDIT), (std::vector<Note>{{LVN_BEGINLABELEDIT, 2, 2}}));
}

TEST_F(GridTest, DeleteClearsOnlyEditableCells) {
    Make(4, 4, 1, 1);
    Label();
    // Makes row 3 read-only, so Delete must leave its text and send no edit notice; in row 2 the
    // same key clears the text and reports the end of an edit.
    grid->EnableRowEdit(3, false);
    InputScript(*grid).Click(At(3, 2)).Key(Qt::Key_Delete).Run();
    EXPECT_EQ(grid->GetItemText(3, 2), "3,2");
    EXPECT_TRUE(host->With(LVN_BEGINLABELEDIT).empty());
    InputScript(*grid).Click(At(2, 2)).Key(Qt::Key_Delete).Run();
    EXPECT_EQ(grid->GetItemText(2, 2), "");
    EXPECT_EQ(host->With(LVN_ENDLABELEDIT), (std::vector<Note>{{LVN_ENDLABELEDIT, 2, 2}}));
}

TEST_F(GridTest, HeaderClicksSortAscendingThenDescending) {
    Make(5, 4, 1, 1, 300, 200);
    grid->SetHeaderSort(true);
    std::vector<std::pair<int, bool>> sorts;
    auto record = [&] { sorts.emplace_back(grid->GetSortColumn(), grid->GetSortAscending()); };
    InputScript(*grid).Click(At(0, 2)).Run();
    record();
    InputScript(*grid).Click(At(0, 2)).Run();
    record();
    // The right button sorts too, and here turns the descending order back to ascending.
    InputScript(*grid).Click(At(0, 2), Qt::RightButton).Run();
    record();
    const std::vector<std::pair<int, bool>> expected = {{2, true}, {2, false}, {2, true}};
    EXPECT_EQ(sorts, expected);
    EXPECT_EQ(grid->GetSelectedCellRange(), CCellRange(1, 2, 4, 2)) << "the click also selects the column";
}

TEST_F(GridTest, DialogCodeAsksForArrowsTabAndCharacters) {
    Make(2, 2, 1, 1);
    EXPECT_EQ(grid->SendMessage(vexa::ui::WM_GETDLGCODE), 0xF3);
    // The answer stays the same when the grid is told not to handle Tab, so that setting does not
    // show in the dialog code.
    grid->SetHandleTabKey(false);
    EXPECT_EQ(grid->SendMessage(vexa::ui::WM_GETDLGCODE), 0xF3);
}

} // namespace
