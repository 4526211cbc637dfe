// The grid's clipboard, sorting, find, replace and save.
#include "grid_test_support.h"

#include "platform/ui/testing/input_script.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace ui = vexa::ui;
using gridtest::GridTest;
using gridtest::Note;

namespace {

// Adds short cuts for whole columns and the clipboard to the grid fixture. Column() and
// SetColumn() both start below the fixed rows, so index 0 is the first data row whatever the
// number of fixed rows.
class GridDataTest : public GridTest {
protected:
    // The texts of column col from the first non-fixed row down.
    std::vector<std::string> Column(int col) const {
        std::vector<std::string> out;
        for (int r = grid->GetFixedRowCount(); r < grid->GetRowCount(); ++r)
            out.push_back(grid->GetItemText(r, col));
        return out;
    }
    // The grid must already have enough rows: no row is added here.
    void SetColumn(int col, const std::vector<std::string>& texts) {
        for (size_t i = 0; i < texts.size(); ++i)
            grid->SetItemText(grid->GetFixedRowCount() + static_cast<int>(i), col, texts[i]);
    }
    // Reads the test clipboard's text directly, not through the grid.
    std::string Clip() const { return services->clipboard.text; }
};

// ---- clipboard ----

TEST_F(GridDataTest, CopyWritesTheSelectionWithItsSeparatorRules) {
    Make(4, 5, 1, 1);
    Label();
    // An empty cell is copied as "!". Paste takes a run of separators as one, so a field left
    // blank would vanish and shift those behind it, while "!" is read back as an empty cell.
    grid->SetItemText(2, 3, "");
    grid->SetSelectedRange(1, 1, 2, 3);
    grid->OnEditCopy();
    EXPECT_EQ(Clip(), "1,1\t1,2\t1,3\n2,1\t2,2\t!");

    // A hidden column gives no field and no separator; a hidden row no line.
    grid->SetColumnWidth(2, 0);
    grid->OnEditCopy();
    EXPECT_EQ(Clip(), "1,1\t1,3\n2,1\t!");
    grid->SetRowHeight(1, 0);
    // With row 1 and column 2 hidden, only (2,1) and the empty (2,3) are left of the six selected
    // cells.
    grid->OnEditCopy();
    EXPECT_EQ(Clip(), "2,1\t!");
}

TEST_F(GridDataTest, CopyOfAnEmptySelectionLeavesTheClipboardAlone) {
    Make(3, 3, 1, 1);
    // The text is put there first, so that a copy which wrote an empty string would be noticed.
    services->clipboard.text = "before";
    EXPECT_FALSE(grid->CanCopy());
    EXPECT_FALSE(grid->CopyTextFromGrid().has_value());
    grid->OnEditCopy();
    EXPECT_EQ(Clip(), "before");
}

TEST_F(GridDataTest, CopyOutlivesTheGrid) {
    Make(3, 3, 1, 1);
    Label();
    grid->SetSelectedRange(1, 1, 1, 2);
    grid->OnEditCopy();
    // The clipboard must hold a text of its own, not something that is fetched from the grid
    // later.
    grid.reset();
    EXPECT_EQ(Clip(), "1,1\t1,2");
}

TEST_F(GridDataTest, PasteFollowsTheFieldAndLineRules) {
    struct Case {
        const char* name;
        std::string clip;
        std::vector<std::string> row1; // columns 1..3 of row 1
        std::vector<std::string> row2;
    };
    // Cells that a paste does not reach keep their label "row,column", so "2,1" in a result means
    // untouched. In the last row the paste starts at (1,1) of a 4 by 4 grid: "d" falls off the
    // right edge, "e" and "f" go to rows 2 and 3, and "g" has no row left.
    const Case cases[] = {
        {"tabs", "a\tb\tc", {"a", "b", "c"}, {"2,1", "2,2", "2,3"}},
        {"comma splits", "a,b", {"a", "b", "1,3"}, {"2,1", "2,2", "2,3"}},
        {"bang empties", "!\tx", {"", "x", "1,3"}, {"2,1", "2,2", "2,3"}},
        {"runs count as one", "a\t\t,b", {"a", "b", "1,3"}, {"2,1", "2,2", "2,3"}},
        {"trailing line end touches no extra row", "a\n", {"a", "1,2", "1,3"}, {"2,1", "2,2", "2,3"}},
        {"empty middle line empties the first cell", "a\n\nc", {"a", "1,2", "1,3"}, {"", "2,2", "2,3"}},
        {"trimmed", "  a \t b", {"a", "b", "1,3"}, {"2,1", "2,2", "2,3"}},
        {"cut at the grid's edge", "a\tb\tc\td\ne\nf\ng", {"a", "b", "c"}, {"e", "2,2", "2,3"}},
    };
    for (const Case& c : cases) {
        // A new grid for each row, since the results also check the cells that were not pasted to.
        Make(4, 4, 1, 1);
        Label();
        services->clipboard.SetText(c.clip);
        grid->SetFocusCell(1, 1);
        grid->OnEditPaste();
        EXPECT_EQ((std::vector<std::string>{grid->GetItemText(1, 1), grid->GetItemText(1, 2),
                                            grid->GetItemText(1, 3)}),
                  c.row1)
            << c.name;
        EXPECT_EQ((std::vector<std::string>{grid->GetItemText(2, 1), grid->GetItemText(2, 2),
                                            grid->GetItemText(2, 3)}),
                  c.row2)
            << c.name;
    }
}

TEST_F(GridDataTest, PastePassesOverHiddenRowsAndColumns) {
    Make(5, 5, 1, 1);
    Label();
    // Copy leaves out hidden rows and columns as well, so a block copied around them can be pasted
    // around them with no field lost. Here "b" moves on to column 3 and the second line to row 3.
    grid->SetColumnWidth(2, 0);
    grid->SetRowHeight(2, 0);
    grid->SetFocusCell(1, 1);
    services->clipboard.SetText("a\tb\nc\td");
    grid->OnEditPaste();
    EXPECT_EQ(grid->GetItemText(1, 1), "a");
    EXPECT_EQ(grid->GetItemText(1, 2), "1,2");
    EXPECT_EQ(grid->GetItemText(1, 3), "b");
    EXPECT_EQ(grid->GetItemText(2, 1), "2,1");
    EXPECT_EQ(grid->GetItemText(3, 1), "c");
    EXPECT_EQ(grid->GetItemText(3, 3), "d");
}

TEST_F(GridDataTest, PasteAcrossAProtectedColumnLeavesItUnchangedAndUnnotified) {
    Make(3, 4, 1, 1);
    Label();
    // Unlike a hidden column, a protected one uses up its field: "b" is dropped and "c" still
    // lands in column 3.
    grid->EnableColumnEdit(2, false);
    grid->SetSelectedRange(1, 1, 1, 3);
    grid->SetFocusCell(1, 1);
    services->clipboard.SetText("a\tb\tc");
    grid->OnEditPaste();
    EXPECT_EQ(grid->GetItemText(1, 1), "a");
    EXPECT_EQ(grid->GetItemText(1, 2), "1,2");
    EXPECT_EQ(grid->GetItemText(1, 3), "c");
    // One end notice for each cell that was written, in column order, and none for the protected
    // one.
    EXPECT_EQ(host->With(LVN_ENDLABELEDIT),
              (std::vector<Note>{{LVN_ENDLABELEDIT, 1, 1}, {LVN_ENDLABELEDIT, 1, 3}}));
    EXPECT_TRUE(grid->IsCellSelected(1, 2)) << "the protected cell keeps its state too";
    // A cell that was written loses its selected state, so a selection does not survive a paste
    // over it.
    EXPECT_FALSE(grid->IsCellSelected(1, 1));
}

TEST_F(GridDataTest, PasteIntoAReadOnlyOrFixedStartIsRefused) {
    Make(3, 3, 1, 1);
    Label();
    // The start cell decides about the whole paste: a fixed or protected start refuses it, with no
    // text changed and no notice sent. A protected cell further on is only passed over.
    EXPECT_FALSE(grid->PasteTextToGrid(CCellID(0, 1), "x"));
    grid->EnableColumnEdit(1, false);
    EXPECT_FALSE(grid->PasteTextToGrid(CCellID(1, 1), "x"));
    EXPECT_EQ(grid->GetItemText(1, 1), "1,1");
    EXPECT_TRUE(host->notes.empty());
}

TEST_F(GridDataTest, CutEmptiesEditableSelectedCellsWithNotices) {
    Make(3, 4, 1, 1);
    Label();
    // Cut copies all that is selected but empties only what may be edited, so the clipboard also
    // gets the text of protected column 3.
    grid->EnableColumnEdit(3, false);
    grid->SetSelectedRange(1, 2, 1, 3);
    grid->SetFocusCell(1, 2);
    grid->OnEditCut();
    EXPECT_EQ(Clip(), "1,2\t1,3");
    EXPECT_EQ(grid->GetItemText(1, 2), "");
    EXPECT_EQ(grid->GetItemText(1, 3), "1,3");
    // An emptied cell gives the same pair of notices as an edit by hand, begin and then end, so a
    // host that follows edits sees the cut too.
    EXPECT_EQ(host->With(LVN_BEGINLABELEDIT), (std::vector<Note>{{LVN_BEGINLABELEDIT, 1, 2}}));
    EXPECT_EQ(host->With(LVN_ENDLABELEDIT), (std::vector<Note>{{LVN_ENDLABELEDIT, 1, 2}}));

    grid->SetEditable(false);
    EXPECT_FALSE(grid->CanCut());
    EXPECT_TRUE(grid->CanCopy());
}

TEST_F(GridDataTest, CommandStatesFollowSelectionFocusAndClipboard) {
    Make(3, 3, 1, 1);
    // Paste needs a target cell as well as text on the clipboard, and the checks take away one
    // condition at a time.
    EXPECT_FALSE(grid->CanPaste()) << "no focus cell";
    grid->SetFocusCell(1, 1);
    EXPECT_TRUE(grid->CanPaste());
    // Switches the test clipboard to "holds no text"; the focus cell stays, so only this can turn
    // paste off.
    services->clipboard.holdsText = false;
    EXPECT_FALSE(grid->CanPaste());
    EXPECT_TRUE(grid->CanSelectAll());
    grid->EnableSelection(false);
    EXPECT_FALSE(grid->CanSelectAll());
}

// An edit menu whose commands go to the grid, as a context menu owned by the grid sends them.
TEST_F(GridDataTest, EditCommandsReachTheGridThroughItsCommandMap) {
    Make(3, 4, 1, 1);
    Label();
    grid->SetItemText(1, 1, "a");
    grid->SetItemText(1, 2, "b");
    ui::CMenu menu;
    for (uint32_t id : {CGridCtrl::ID_EDIT_COPY, CGridCtrl::ID_EDIT_CUT, CGridCtrl::ID_EDIT_PASTE,
                        CGridCtrl::ID_EDIT_SELECT_ALL})
        menu.AppendMenu(ui::MF_STRING, id, std::to_string(id));
    // The answer is queued before the menu opens, because the menu takes its choice from the queue
    // instead of from a user.
    auto choose = [&](uint32_t id) {
        services->popupMenu.answers.push_back(id);
        ui::TrackPopupMenu(menu, 0, ui::CPoint(), grid.get());
    };
    // Checks two things: that the grid handles the command at all, and what state it gives it.
    auto enabled = [&](uint32_t id) {
        ui::CCmdUI cmd(id);
        EXPECT_TRUE(grid->OnUpdateCmdMsg(cmd)) << id;
        return cmd.IsEnabled();
    };

    // Nothing selected: copy and cut are off, select all is on.
    EXPECT_FALSE(enabled(CGridCtrl::ID_EDIT_COPY));
    EXPECT_FALSE(enabled(CGridCtrl::ID_EDIT_CUT));
    // Paste is off because no cell has the focus yet.
    EXPECT_FALSE(enabled(CGridCtrl::ID_EDIT_PASTE));
    EXPECT_TRUE(enabled(CGridCtrl::ID_EDIT_SELECT_ALL));

    // The user drags over two cells, then copies them.
    ui::CRect a, b;
    // The rectangles come from the grid, so the drag does not depend on fixed pixel positions.
    // Without them the drag would have no meaning, hence ASSERT.
    ASSERT_TRUE(grid->GetCellRect(1, 1, &a));
    ASSERT_TRUE(grid->GetCellRect(1, 2, &b));
    ui::testing::InputScript(*grid)
        .Press(a.CenterPoint())
        .Move(b.CenterPoint())
        .Release(b.CenterPoint())
        .Run();
    EXPECT_TRUE(enabled(CGridCtrl::ID_EDIT_COPY));
    EXPECT_TRUE(enabled(CGridCtrl::ID_EDIT_CUT));
    choose(CGridCtrl::ID_EDIT_COPY);
    // Both texts arrive, which shows that the drag selected the two cells.
    EXPECT_EQ(Clip(), "a\tb");

    // Paste at the focus cell, then cut the pasted cells.
    grid->SetFocusCell(2, 2);
    // Moves the selection off the dragged cells, so it no longer covers the source of the copy.
    grid->SetSelectedRange(2, 2, 2, 2);
    EXPECT_TRUE(enabled(CGridCtrl::ID_EDIT_PASTE));
    choose(CGridCtrl::ID_EDIT_PASTE);
    EXPECT_EQ(grid->GetItemText(2, 2), "a");
    EXPECT_EQ(grid->GetItemText(2, 3), "b");
    // Written cells lose their selection on paste, so they have to be selected again before the
    // cut.
    grid->SetSelectedRange(2, 2, 2, 3);
    choose(CGridCtrl::ID_EDIT_CUT);
    EXPECT_EQ(Clip(), "a\tb");
    // The clipboard held the same text before the cut, so it is the emptied cell that shows the
    // command has run.
    EXPECT_EQ(grid->GetItemText(2, 2), "");

    choose(CGridCtrl::ID_EDIT_SELECT_ALL);
    // Select all takes only the non-fixed cells: rows 1 to 2 and columns 1 to 3 of this 3 by 4
    // grid.
    EXPECT_EQ(grid->GetSelectedCellRange(), CCellRange(1, 1, 2, 3));

    // A grid that is not editable copies but neither cuts nor pastes; no selection, no select all.
    grid->SetEditable(false);
    // The selection from select all is still there, so copy stays on while the other two go off.
    EXPECT_TRUE(enabled(CGridCtrl::ID_EDIT_COPY));
    EXPECT_FALSE(enabled(CGridCtrl::ID_EDIT_CUT));
    EXPECT_FALSE(enabled(CGridCtrl::ID_EDIT_PASTE));
    // Sends the command although its state is off: the handler itself must refuse and not rely on
    // a greyed menu entry.
    choose(CGridCtrl::ID_EDIT_CUT);
    EXPECT_EQ(grid->GetItemText(1, 1), "a") << "cut of a grid that is not editable changes nothing";
    grid->EnableSelection(false);
    EXPECT_FALSE(enabled(CGridCtrl::ID_EDIT_SELECT_ALL));
}

// ---- sorting ----

TEST_F(GridDataTest, SortOrdersByTheColumnsValueType) {
    struct Case {
        int type;
        bool ascending;
        std::vector<std::string> in, out;
    };
    // Text goes by byte value, so "10" comes before "9" and "B" before "b". As a real number "abc"
    // counts as 0 and lands between -1000 and 2.5. "nan" ranks above every number: last going up,
    // first going down.
    const Case cases[] = {
        {GVT_INT, true, {"10", "9", "-3"}, {"-3", "9", "10"}},
        {GVT_TEXT, true, {"9", "10", "b", "B"}, {"10", "9", "B", "b"}},
        {GVT_INT, false, {"9", "10", "1"}, {"10", "9", "1"}},
        {GVT_REAL, true, {"2.5", "nan", "-1e3", "abc"}, {"-1e3", "abc", "2.5", "nan"}},
        {GVT_REAL, false, {"nan", "1", "2"}, {"nan", "2", "1"}},
        // Past 32 bits the integers clamp: both compare equal to the largest and keep their order.
        {GVT_INT, true, {"99999999999", "2147483647", "5"}, {"5", "99999999999", "2147483647"}},
    };
    for (const Case& c : cases) {
        // One row more than there are values, for the fixed heading row.
        Make(static_cast<int>(c.in.size()) + 1, 2, 1, 1);
        // SortColumn() takes no type of its own and compares by the one set for the column here.
        grid->SetColumnValueType(1, c.type);
        SetColumn(1, c.in);
        EXPECT_TRUE(grid->SortColumn(1, c.ascending));
        EXPECT_EQ(Column(1), c.out) << "type " << c.type;
    }
}

TEST_F(GridDataTest, EqualRowsKeepTheirOrderAndRowsMoveWhole) {
    Make(6, 3, 1, 1);
    SetColumn(1, {"b", "a", "b", "a", "b"});
    // Column 2 numbers the rows by their first place, so the order of equal keys can be read off
    // after the sort.
    SetColumn(2, {"1", "2", "3", "4", "5"});
    for (int r = 1; r <= 5; ++r) {
        // Value and height differ from row to row, so it shows if a sort moved the texts but left
        // the rest of the row behind.
        grid->SetRowValue(r, r * 100);
        grid->SetRowHeight(r, 20 + r);
    }
    grid->SetItemState(3, 2, CELL_READONLY);
    // The third and fourth arguments are the first and last row to sort; -1 as the last means down
    // to the end.
    ASSERT_TRUE(grid->SortItems(1, true, 1, -1, GVT_TEXT));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"2", "4", "1", "3", "5"}));
    // The "a" rows were 2 and 4, so old row 2 is now first, with its value 200 and height 22. Old
    // row 3 is now row 4 and has brought its height 23 and its read-only cell along.
    EXPECT_EQ(grid->GetRowValue(1), 200);
    EXPECT_EQ(grid->GetRowHeight(1), 22);
    EXPECT_EQ(grid->GetRowHeight(4), 23);
    EXPECT_EQ(grid->GetItemState(4, 2) & CELL_READONLY, CELL_READONLY);
    ASSERT_TRUE(grid->SortItems(1, false, 1, -1, GVT_TEXT));
    // Going down is not the upward order turned round, which would give 5, 3, 1, 4, 2. Equal rows
    // keep their order in both directions.
    EXPECT_EQ(Column(2), (std::vector<std::string>{"1", "3", "5", "2", "4"}));
}

TEST_F(GridDataTest, TextSortMatchesTheBytesOrderPastLongCommonHeads) {
    using namespace std::string_literals;
    // Texts alike in their first 8 or 16 bytes, prefixes of each other, bytes above 0x7F and zero bytes.
    const std::vector<std::string> texts = {
        "GigabitEthernet1/0/10", "GigabitEthernet1/0/2", "GigabitEthernet1/0/1", "GigabitEthernet1/0",
        "GigabitEthernet1", "GigabitEthernet1/0/1", "sw-core-12", "sw-core-1", "sw-core-", "sw-core-12",
        "\xc3\xa9t\xc3\xa9", "zz", "a\0b"s, "a"s, "a\0"s, "a\0\0"s, "0123456789abcdef\0"s,
        "0123456789abcdef", "0123456789abcdeg", "", "0123456789abcdef\0\x01"s,
    };
    for (const bool ascending : {true, false}) {
        // Begins again from the unsorted texts, so the second direction does not sort what the
        // first one left behind.
        Make(static_cast<int>(texts.size()) + 1, 3, 1, 1);
        SetColumn(1, texts);
        std::vector<std::string> rows;
        // The texts hold duplicates, such as entries 2 and 5, that only this number can tell
        // apart. Comparing numbers instead of texts therefore also checks that equal rows keep
        // their order.
        for (size_t i = 0; i < texts.size(); ++i)
            rows.push_back(std::to_string(i));
        SetColumn(2, rows);
        std::vector<size_t> want(texts.size());
        for (size_t i = 0; i < want.size(); ++i)
            want[i] = i;
        // The expected order comes from std::string, which compares bytes as unsigned values and
        // counts zero bytes as part of the text. For the downward order the operands are swapped
        // instead of the result reversed, so equal texts stay in place.
        std::stable_sort(want.begin(), want.end(), [&](size_t a, size_t b) {
            return ascending ? texts[a] < texts[b] : texts[b] < texts[a];
        });
        std::vector<std::string> wantRows;
        for (const size_t i : want)
            wantRows.push_back(std::to_string(i));
        ASSERT_TRUE(grid->SortItems(1, ascending, 1, -1, GVT_TEXT));
        EXPECT_EQ(Column(2), wantRows) << (ascending ? "ascending" : "descending");
    }
}

TEST_F(GridDataTest, SortItemsRefusesBadArguments) {
    Make(4, 2, 1, 1);
    // The grid has only columns 0 and 1.
    EXPECT_FALSE(grid->SortItems(2, true, 1, -1, GVT_TEXT));
    // A range of a single row counts as nothing to sort and is answered with false.
    EXPECT_FALSE(grid->SortItems(1, true, 2, 2, GVT_TEXT));
    // Passwords are refused as a type passed in and as the type set for the column, so no order
    // can give away what they hold.
    EXPECT_FALSE(grid->SortItems(1, true, 1, -1, GVT_PASSWORD));
    grid->SetColumnValueType(1, GVT_PASSWORD);
    EXPECT_FALSE(grid->SortColumn(1, true));
}

TEST_F(GridDataTest, SortMovesTheSelectionWithTheRows) {
    Make(4, 2, 1, 1);
    SetColumn(1, {"c", "a", "b"});
    // Selects the cell with "c", which the upward sort moves from row 1 to row 3.
    grid->SetItemState(1, 1, CELL_SELECTED);
    ASSERT_TRUE(grid->SortItems(1, true, 1, -1, GVT_TEXT));
    EXPECT_TRUE(grid->IsCellSelected(3, 1));
    EXPECT_FALSE(grid->IsCellSelected(1, 1));
    // The selected range has to follow as well, not just the state of the cell.
    EXPECT_EQ(grid->GetSelectedCellRange(), CCellRange(3, 1, 3, 1));
}

TEST_F(GridDataTest, PresortGroupsSortAmongThemselves) {
    Make(6, 3, 1, 1);
    SetColumn(1, {"A", "A", "B", "B", "B"});
    SetColumn(2, {"2", "1", "5", "4", "3"});
    grid->SetColumnValueType(2, GVT_INT);
    // From here on equal neighbours in column 1 form a group, and sorting another column moves
    // rows only within their group.
    grid->PreSort(1);
    EXPECT_EQ(grid->GetPresortCol(), 1);
    EXPECT_TRUE(grid->SortColumn(2, true));
    // This order would come out the same without groups. The downward sort tells them apart: with
    // groups it is 2, 1 and then 5, 4, 3, without them 5, 4, 3, 2, 1.
    EXPECT_EQ(Column(2), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_TRUE(grid->SortColumn(2, false));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"2", "1", "5", "4", "3"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"A", "A", "B", "B", "B"}));

    // Sorting the presort column itself sets its direction and sorts all rows.
    EXPECT_TRUE(grid->SortColumn(1, false));
    EXPECT_FALSE(grid->GetPresortAscending());
    EXPECT_EQ(Column(1), (std::vector<std::string>{"B", "B", "B", "A", "A"}));
    // -1 switches the presort off.
    grid->PreSort(-1);
    EXPECT_EQ(grid->GetPresortCol(), -1);
}

TEST_F(GridDataTest, HeaderClicksSortUpThenDownAndOnARightClick) {
    Make(4, 2, 1, 1, 300, 200);
    SetColumn(1, {"b", "c", "a"});
    // Turns on sorting by a click on the heading, which the rest of the test relies on.
    grid->SetHeaderSort(true);
    ui::CRect header;
    ASSERT_TRUE(grid->GetCellRect(0, 1, &header));
    const ui::CPoint pt = header.CenterPoint();
    ui::testing::InputScript script(*grid);
    script.Click(pt).Run();
    EXPECT_EQ(Column(1), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(grid->GetSortColumn(), 1);
    EXPECT_TRUE(grid->GetSortAscending());
    // Lets time pass on the test clock between the clicks, as two presses on one spot at the same
    // moment could count as a double click.
    clock->Advance(1000);
    script.Click(pt).Run();
    EXPECT_EQ(Column(1), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_FALSE(grid->GetSortAscending());
    clock->Advance(1000);
    // The right button sorts as well: after the downward order it brings back the upward one.
    script.Click(pt, Qt::RightButton).Run();
    EXPECT_EQ(Column(1), (std::vector<std::string>{"a", "b", "c"}));
}

// ---- find and replace ----

TEST_F(GridDataTest, FindContinuesBehindEachMatchThenEndsWithItsMessage) {
    Make(4, 4, 1, 1);
    SetColumn(1, {"x", "ax", "-"});
    SetColumn(2, {"-", "-", "x"});
    SetColumn(3, {"x", "-", "-"});
    // The "x" in (1,3) would be a match, so only the type of the column keeps it out of the
    // results.
    grid->SetColumnValueType(3, GVT_PASSWORD);
    grid->m_strFindText = "x";
    std::vector<CCellID> found;
    // Each call goes on behind the match before it, so the calls depend on the order in which they
    // are made.
    for (int i = 0; i < 3; ++i)
        found.push_back(grid->Find());
    EXPECT_EQ(found, (std::vector<CCellID>{{1, 1}, {2, 1}, {3, 2}})) << "the password cell (1, 3) is skipped";
    // A match becomes the focus cell and the only selected cell, so the selection does not grow
    // from one match to the next.
    EXPECT_EQ(grid->GetFocusCell(), CCellID(3, 2));
    EXPECT_EQ(grid->GetSelectedCellRange(), CCellRange(3, 2, 3, 2));
    EXPECT_TRUE(services->messageBox.asked.empty());
    // The answer has to be queued before the call that opens the box. The three finds above had
    // none to use and opened no box.
    services->messageBox.answers.push_back(ui::IDOK);
    EXPECT_EQ(grid->Find(), CCellID(-1, -1));
    ASSERT_EQ(services->messageBox.asked.size(), 1u);
    EXPECT_EQ(services->messageBox.asked[0].text, "The specified text was not found.");
    EXPECT_EQ(services->messageBox.asked[0].caption, "");
    // No wrap: the position stays behind the end.
    services->messageBox.answers.push_back(ui::IDOK);
    EXPECT_EQ(grid->Find(), CCellID(-1, -1));
}

TEST_F(GridDataTest, FindInColumnRefusesThePasswordColumn) {
    Make(4, 3, 1, 1);
    SetColumn(1, {"a", "b", "a"});
    grid->m_strFindText = "a";
    // Makes Find() stay in column m_nFindCol instead of searching the whole grid.
    grid->m_bFindInColumn = 1;
    grid->m_nFindCol = 1;
    EXPECT_EQ(grid->Find(), CCellID(1, 1));
    EXPECT_EQ(grid->Find(), CCellID(3, 1));
    services->messageBox.answers.push_back(ui::IDOK);
    EXPECT_EQ(grid->Find(), CCellID(-1, -1));

    grid->SetColumnValueType(2, GVT_PASSWORD);
    grid->m_nFindCol = 2;
    // Puts the search back to the top. The search in column 1 has moved it past the last row.
    grid->m_nFindRow = 0;
    services->messageBox.answers.push_back(ui::IDOK);
    EXPECT_EQ(grid->FindInColumn(), CCellID(-1, -1));
    // Two boxes by now: the first came from the search in column 1 that ran out of matches.
    ASSERT_EQ(services->messageBox.asked.size(), 2u);
    EXPECT_EQ(services->messageBox.asked[1].text, "You cannot search in the password column.");
    grid->m_nFindCol = 7;
    // A column that the grid does not have is an error of the caller and throws, while a password
    // column is reported to the user.
    EXPECT_THROW(grid->FindInColumn(), std::out_of_range);
    grid->m_strFindText.clear();
    // With an empty search text Find() gives no cell and does not throw, although m_nFindCol is
    // still 7.
    EXPECT_EQ(grid->Find(), CCellID(-1, -1));
}

TEST_F(GridDataTest, ReplaceNotifiesOnlyWhenSomethingChanged) {
    Make(3, 3, 1, 1);
    grid->SetItemText(1, 1, "aXbXX");
    // "Q" does not occur in the text, so nothing is written and the host hears nothing.
    grid->ReplaceCellText(1, 1, "Q", "-");
    EXPECT_TRUE(host->notes.empty());
    grid->ReplaceCellText(1, 1, "XX", "y");
    // Only the pair "XX" is replaced; the single X before the b is no match.
    EXPECT_EQ(grid->GetItemText(1, 1), "aXby");
    grid->ReplaceCellText(1, 1, "X", "XX");
    // The new text contains the search text but is not searched again; otherwise "X" to "XX" would
    // have no end.
    EXPECT_EQ(grid->GetItemText(1, 1), "aXXby");
    EXPECT_EQ(host->notes, (std::vector<Note>{{LVN_ENDLABELEDIT, 1, 1}, {LVN_ENDLABELEDIT, 1, 1}}));
}

// ---- save ----

TEST_F(GridDataTest, SaveWritesCommaTerminatedFieldsWithCrLf) {
    Make(2, 2, 0, 0);
    grid->SetItemText(0, 0, "A");
    grid->SetItemText(0, 1, "B");
    grid->SetItemText(1, 0, "C");
    grid->SetItemText(1, 1, "D");
    const std::string path = vexa::test::TempPath("grid.csv");
    ASSERT_TRUE(grid->SaveToFile(path, false));
    // The comma ends a field instead of parting two, so there is also one behind the last field of
    // each line.
    EXPECT_EQ(vexa::test::ReadFile(path), "A,B,\r\nC,D,\r\n");
    // With true as the second argument the grid is written column by column: A and C, the first
    // column, make up the first line.
    ASSERT_TRUE(grid->SaveToFile(path, true));
    EXPECT_EQ(vexa::test::ReadFile(path), "A,C,\r\nB,D,\r\n");
}

TEST_F(GridDataTest, AFailedSaveKeepsTheOldFileAndNamesThePath) {
    Make(1, 1, 0, 0);
    // A folder of its own, since its rights are changed below and other files must not be
    // affected.
    const std::string dir = vexa::test::TempPath("grid_save_dir");
    const std::string target = dir + "/table.csv";
    vexa::test::WriteFile(target, "old");
    // This stops new files in the folder but not writing to table.csv itself. So it makes a save
    // fail only if that save goes through a new file in the folder.
    std::filesystem::permissions(dir,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    services->messageBox.answers.push_back(ui::IDOK);
    const bool saved = grid->SaveToFile(target);
    // The rights come back before any check, because a skip or a failed ASSERT leaves the test at
    // once and would leave the folder locked.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    if (saved)
        GTEST_SKIP() << "the folder stays writable (running as root)";
    EXPECT_EQ(vexa::test::ReadFile(target), "old");
    ASSERT_EQ(services->messageBox.asked.size(), 1u);
    EXPECT_NE(services->messageBox.asked[0].text.find(target), std::string::npos);
}

} // namespace
