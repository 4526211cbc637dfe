/*
 * Checks the grid as a data model: cell ranges, cell copies, row and column counts, edit rules,
 * item access, selection and focus. Most tests build a CGridCtrl directly, without a window, and
 * call its methods in sequence, so later checks depend on the state left by earlier ones. Only the
 * focus notice test uses the full fixture, because it needs a host to receive them. Together they
 * also fix how bad indexes are answered: most calls return false, -1 or an empty value, while a
 * few throw.
 */
#include "guitoolkit/grid/cell_range.h"
#include "guitoolkit/grid/grid_ctrl.h"
#include "guitoolkit/tests/grid_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using gridtest::GridTest;
using gridtest::Note;

using GridModel = vexa::ui::testing::AppTest;

TEST(GridCellRange, SmallOperationsFollowTheirEdges) {
    struct Case {
        CCellRange range;
        bool valid;
        int count;
    };
    // The count is rows times columns taken straight from the edges, so rows 1 to 3 and columns 2
    // to 5 give 3 * 4 = 12. An inverted range of rows 3 to 2 gives 0, and one that starts at
    // column -1 still gives 12 although it is not valid.
    const Case cases[] = {
        {CCellRange(), false, 1}, // Count does not look at validity
        {CCellRange(0, 0, 0, 0), true, 1},  {CCellRange(1, 2, 3, 5), true, 12},
        {CCellRange(3, 0, 2, 0), false, 0}, {CCellRange(0, -1, 2, 2), false, 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.range.IsValid(), c.valid) << c.range.GetMinRow() << "," << c.range.GetMaxRow();
        EXPECT_EQ(c.range.Count(), c.count);
    }
    const CCellRange r(1, 1, 3, 4);
    // Inclusive at all four edges.
    for (const CCellID in : {CCellID(1, 1), CCellID(3, 4), CCellID(1, 4), CCellID(3, 1)})
        EXPECT_TRUE(r.InRange(in)) << in.row << "," << in.col;
    for (const CCellID out : {CCellID(0, 1), CCellID(4, 4), CCellID(1, 0), CCellID(3, 5)})
        EXPECT_FALSE(r.InRange(out)) << out.row << "," << out.col;
    // The result takes the larger of the two starts and the smaller of the two ends on each axis.
    // For ranges that do not meet, this leaves a start past its end, which IsValid rejects.
    EXPECT_EQ(r.Intersect(CCellRange(2, 0, 9, 2)), CCellRange(2, 1, 3, 2));
    EXPECT_FALSE(r.Intersect(CCellRange(5, 5, 6, 6)).IsValid());
    EXPECT_EQ(r.GetTopLeft(), CCellID(1, 1));
    EXPECT_FALSE(CCellID().IsValid());
    EXPECT_NE(CCellID(1, 2), CCellID(2, 1));
}

TEST(GridCellCopy, AssignmentKeepsTheTargetsEditorLink) {
    CGridCell a;
    a.SetText("x");
    a.SetState(CELL_SELECTED | CELL_FIXED);
    // Any non-null address will do here, as the test only compares the pointer and never uses it
    // as a window.
    a.SetEditWnd(reinterpret_cast<vexa::ui::CWnd*>(&a));
    CGridCell copy(a);
    EXPECT_EQ(copy.GetEditWnd(), a.GetEditWnd());
    CGridCell assigned;
    assigned = a;
    // The copy constructor takes the editor link along, but assignment does not, so assigning a
    // cell's contents cannot make a second cell claim the same editor.
    EXPECT_EQ(assigned.GetEditWnd(), nullptr);
    EXPECT_STREQ(assigned.GetText(), "x");
    EXPECT_EQ(assigned.IsFixed(), CELL_FIXED) << "queries answer the masked bit";
    EXPECT_EQ(CGridCell().GetFormat(), 0x8824u);
}

TEST_F(GridModel, ConstructionGivesSizesFlagsAndNoFocus) {
    CGridCtrl grid(5, 3, 1, 1);
    EXPECT_EQ(grid.GetRowCount(), 5);
    EXPECT_EQ(grid.GetColumnCount(), 3);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(grid.GetRowHeight(r), 21);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(grid.GetColumnWidth(c), 40);
        EXPECT_TRUE(grid.IsColumnEditable(c));
        EXPECT_EQ(grid.GetColumnValueType(c), 0);
    }
    struct Case {
        int row, col, state;
    };
    // The corner cell lies in both the fixed row and the fixed column, so its state 0x70 is 0x30
    // and 0x50 combined. Cells outside both have no state bits.
    for (const Case c : {Case{0, 0, 0x70}, Case{0, 1, 0x30}, Case{0, 2, 0x30}, Case{1, 0, 0x50},
                         Case{4, 0, 0x50}, Case{1, 1, 0}, Case{4, 2, 0}})
        EXPECT_EQ(grid.GetItemState(c.row, c.col), c.state) << c.row << "," << c.col;
    EXPECT_FALSE(grid.GetFocusCell().IsValid());
    int h, f, l, r, t, b, g;
    grid.GetPrintMarginInfo(h, f, l, r, t, b, g);
    EXPECT_EQ((std::vector<int>{h, f, l, r, t, b, g}), (std::vector<int>{2, 2, 4, 4, 1, 1, 1}));
    // A value of -1 leaves that margin as it is, so only the third one changes, from 4 to 10.
    grid.SetPrintMarginInfo(-1, -1, 10, -1, -1, -1, -1);
    grid.GetPrintMarginInfo(h, f, l, r, t, b, g);
    EXPECT_EQ((std::vector<int>{h, f, l, r, t, b, g}), (std::vector<int>{2, 2, 10, 4, 1, 1, 1}));
    // The setter returns the previous mode, so the second call shows that the first took effect.
    EXPECT_EQ(grid.SetMouseMode(4), 0);
    EXPECT_EQ(grid.SetMouseMode(0), 4);
}

TEST_F(GridModel, CountChangesAndTheirLimits) {
    CGridCtrl grid(5, 3, 1, 1);
    EXPECT_FALSE(grid.SetRowCount(-1));
    // Setting the count the grid already has succeeds, while a negative count is refused.
    EXPECT_TRUE(grid.SetRowCount(5));
    // A new row copies the formats of the row above; a new column keeps the default format.
    grid.SetItemFormat(4, 1, 0x1);
    ASSERT_TRUE(grid.SetRowCount(7));
    EXPECT_EQ(grid.GetItemFormat(5, 1), 0x1u);
    EXPECT_EQ(grid.GetItemFormat(6, 1), 0x1u);
    ASSERT_TRUE(grid.SetColumnCount(4));
    EXPECT_EQ(grid.GetItemFormat(6, 3), 0x8824u);
    EXPECT_EQ(grid.GetColumnWidth(3), 40);

    grid.SetFocusCell(2, 2);
    // With no rows left there can be no fixed rows and no focus, so both must be reset along with
    // the count.
    ASSERT_TRUE(grid.SetRowCount(0));
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
    EXPECT_FALSE(grid.GetFocusCell().IsValid());

    // Fixed counts beyond the counts grow the grid.
    CGridCtrl small(1, 1, 0, 0);
    ASSERT_TRUE(small.SetFixedRowCount(3));
    EXPECT_EQ(small.GetRowCount(), 3);
    EXPECT_EQ(small.GetItemState(2, 0), CELL_FIXED | CELL_FIXEDROW);
    ASSERT_TRUE(small.SetFixedRowCount(1));
    EXPECT_EQ(small.GetItemState(2, 0), 0);
}

TEST_F(GridModel, InsertRowAtTheCountIsRefusedWhileInsertColumnAppends) {
    CGridCtrl grid(3, 2, 1, 1);
    // Position 3 is one past the last row and is refused; appending a row takes -1 instead, and
    // the result is the index of the new row. InsertColumn does accept the position one past the
    // end.
    EXPECT_EQ(grid.InsertRow("x", 3), -1);
    EXPECT_EQ(grid.InsertRow("x", 0), -1) << "not among the fixed rows";
    EXPECT_EQ(grid.InsertRow("", -1), 3);
    EXPECT_EQ(grid.GetRowHeight(3), 21);
    EXPECT_EQ(grid.InsertColumn("Head", 0, 2), 2);
    EXPECT_EQ(grid.GetColumnCount(), 3);
    EXPECT_EQ(grid.GetItemText(0, 2), "Head");
    // A new column takes its width from its heading, whereas a new row gets the default height.
    EXPECT_EQ(grid.GetColumnWidth(2), grid.GetTextExtent(0, 2, "Head").cx);
    EXPECT_EQ(grid.InsertColumn("x", 0, 4), -1);
    EXPECT_EQ(grid.InsertColumn("x", 0, 0), -1);
    // Inserting before the focus moves it along without a notice.
    grid.SetFocusCell(2, 2);
    ASSERT_EQ(grid.InsertRow("r", 1), 1);
    // The focus is not carried from (2, 2) to (3, 2) but cleared, so a caller that still needs it
    // has to set it again.
    EXPECT_EQ(grid.GetFocusCell(), CCellID(-1, -1)) << "insertion resets the selection and the focus";
}

TEST_F(GridModel, EditInfoIsKeyedByColumnNumberAndSurvivesDeletion) {
    CGridCtrl grid(3, 4, 1, 0);
    grid.SetColumnEditInfo(2, 2, "1|Yes|0|No");
    grid.SetColumnEditInfo(3, 5, "0|A");
    ASSERT_TRUE(grid.DeleteColumn(2));
    // The record of column 2 now applies to the column that moved into place 2.
    EXPECT_EQ(grid.GetColumnEditType(2), 2);
    EXPECT_STREQ(grid.GetColumnEditInfo(2), "1|Yes|0|No");
    // The grid has only columns 0 to 2 left, yet the record stored under 3 can still be read.
    EXPECT_EQ(grid.GetColumnEditType(3), 5);
    EXPECT_FALSE(grid.DeleteColumn(3));
    grid.SetColumnEditInfo(1, 2, "a|b");
    // Setting a column again replaces type and text together, and a null text leaves none behind.
    grid.SetColumnEditInfo(1, 6, nullptr);
    EXPECT_EQ(grid.GetColumnEditType(1), 6) << "one record with the latest type";
    EXPECT_EQ(grid.GetColumnEditInfo(1), nullptr);
}

TEST_F(GridModel, ValueStringTurnsLabelsIntoValues) {
    CGridCtrl grid(2, 3, 1, 0);
    // Entries are separated by two bars and hold a value, one bar and the label, so "No" becomes
    // "0". Column 1 has edit type 0, and its texts pass through unchanged.
    grid.SetColumnEditInfo(0, 2, "1|Yes||0|No");
    grid.SetColumnEditInfo(1, 0, "1|Yes|0|No");
    struct Case {
        int col;
        const char* in;
        const char* out;
    };
    // The label must match exactly, including case: "no" comes back as it is, just like a label
    // that is not listed or a column without edit info.
    for (const Case c : {Case{0, "No", "0"}, Case{0, "Yes", "1"}, Case{0, "Maybe", "Maybe"},
                         Case{0, "no", "no"}, Case{1, "No", "No"}, Case{2, "No", "No"}})
        EXPECT_EQ(grid.GetValueString(c.col, c.in), c.out) << c.col << " " << c.in;
}

TEST_F(GridModel, ValueTypesAndEditability) {
    CGridCtrl grid(3, 3, 1, 1);
    grid.SetColumnValueType(2, GVT_PASSWORD);
    EXPECT_EQ(grid.GetColumnValueType(2), GVT_PASSWORD);
    grid.SetColumnEditInfo(2, 1, nullptr);
    EXPECT_EQ(grid.GetColumnValueType(2), 0) << "a column with edit info sorts as text";
    EXPECT_TRUE(grid.IsPasswordColumn(2)) << "drawing still masks it";
    EXPECT_EQ(grid.GetColumnValueType(3), -1);
    // Column 7 does not exist; unlike the editing switches below, this setter ignores it without
    // throwing.
    grid.SetColumnValueType(7, 1);

    EXPECT_TRUE(grid.IsCellEditable(1, 1));
    EXPECT_FALSE(grid.IsCellEditable(1, 0)) << "fixed";
    // A cell can be edited only if the grid, its column and its row allow it and it is not fixed.
    // Switching a row off is stored as a read-only mark on its cells.
    grid.EnableRowEdit(1, false);
    EXPECT_FALSE(grid.IsCellEditable(1, 1));
    EXPECT_EQ(grid.GetItemState(1, 2) & CELL_READONLY, CELL_READONLY);
    // The row is opened again, so the next check can fail only because of the column.
    grid.EnableRowEdit(1, true);
    grid.EnableColumnEdit(1, false);
    EXPECT_FALSE(grid.IsCellEditable(2, 1));
    grid.SetEditable(false);
    EXPECT_FALSE(grid.IsCellEditable(2, 2));
    // These calls throw on a bad index instead of answering with a default, so callers must check
    // the range first.
    EXPECT_THROW(grid.EnableColumnEdit(3, true), std::out_of_range);
    EXPECT_THROW(grid.IsColumnEditable(-1), std::out_of_range);
    EXPECT_THROW(grid.IsCellEditable(1, 9), std::out_of_range);
    EXPECT_THROW(grid.SwapRow(0, 3), std::out_of_range);
}

TEST_F(GridModel, ItemAccessorsAndMissingCells) {
    CGridCtrl grid(3, 3, 1, 1);
    // Row 3 is one past the end. Access to a missing cell changes nothing and returns false, an
    // empty text, -1 or 0, depending on the getter.
    EXPECT_FALSE(grid.SetItemText(3, 0, "x"));
    EXPECT_EQ(grid.GetItemText(3, 0), "");
    EXPECT_EQ(grid.GetItemImage(0, 3), -1);
    EXPECT_EQ(grid.GetItemState(-1, 0), 0);
    EXPECT_EQ(grid.GetTextExtent(9, 9, "x"), vexa::ui::CSize(0, 0));

    GV_ITEM item;
    item.row = 1;
    item.col = 1;
    // Only fields named in the mask are stored, so the text colour keeps its default.
    item.mask = GVIF_TEXT | GVIF_STATE | GVIF_BKCLR;
    item.szText = "abc";
    item.state = CELL_SELECTED;
    item.crBkClr = vexa::ui::RGB(1, 2, 3);
    EXPECT_TRUE(grid.SetItem(&item));
    EXPECT_EQ(grid.GetItemText(1, 1), "abc");
    EXPECT_EQ(grid.GetItemBkColour(1, 1), vexa::ui::RGB(1, 2, 3));
    EXPECT_EQ(grid.GetItemFgColour(1, 1), CLR_DEFAULT) << "not in the mask";
    // SetItem marks the state directly; SetItemState keeps the selection map in step.
    EXPECT_EQ(grid.GetSelectedCount(), 0);
    // One call counts one cell, so the cell marked through SetItem above is still not in the
    // count.
    grid.SetItemState(2, 2, CELL_SELECTED);
    EXPECT_EQ(grid.GetSelectedCount(), 1);
    GV_ITEM out;
    out.row = 1;
    out.col = 1;
    out.mask = GVIF_TEXT | GVIF_STATE;
    EXPECT_TRUE(grid.GetItem(&out));
    EXPECT_EQ(out.szText, "abc");
    EXPECT_EQ(out.state, CELL_SELECTED);
    out.row = 5;
    EXPECT_FALSE(grid.GetItem(&out));
    EXPECT_FALSE(grid.SetItem(nullptr));
}

TEST_F(GridModel, SwapRowCarriesCellsHeightsAndValues) {
    CGridCtrl grid(4, 2, 1, 0);
    grid.SetItemText(1, 1, "one");
    grid.SetItemText(3, 1, "three");
    grid.SetRowHeight(1, 30);
    grid.SetRowValue(3, 7);
    grid.SwapRow(1, 3);
    EXPECT_EQ(grid.GetItemText(1, 1), "three");
    EXPECT_EQ(grid.GetItemText(3, 1), "one");
    EXPECT_EQ(grid.GetRowHeight(3), 30);
    EXPECT_EQ(grid.GetRowValue(1), 7);
    // A swap only moves heights around, so the total stays three rows of 21 plus one of 30, or 93.
    EXPECT_EQ(grid.GetVirtualHeight(), 21 * 3 + 30);
    // Swapping a row with itself is allowed.
    grid.SwapRow(2, 2);
    EXPECT_EQ(grid.GetRowValue(9), -1);
}

TEST_F(GridModel, FarRowsOfOneColumnAreDistinctSelectedCells) {
    // 70,000 and 4,464 share their low 16 bits.
    CGridCtrl grid(70001, 2, 1, 1);
    // 70000 - 65536 is 4464. If the selection kept rows in 16 bits, both cells would share one
    // entry and the count would be 1.
    grid.SetItemState(4464, 1, CELL_SELECTED);
    grid.SetItemState(70000, 1, CELL_SELECTED);
    EXPECT_EQ(grid.GetSelectedCount(), 2);
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(4464, 1, 70000, 1));
    // Clearing one of the two must leave the other selected, which also fails if they share an
    // entry.
    grid.SetItemState(4464, 1, 0);
    EXPECT_EQ(grid.GetSelectedCount(), 1);
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(70000, 1, 70000, 1));
    EXPECT_TRUE(grid.IsCellSelected(70000, 1));
}

TEST_F(GridModel, SelectedRangeAndEnablingSelection) {
    CGridCtrl grid(6, 4, 1, 1);
    EXPECT_FALSE(grid.GetSelectedCellRange().IsValid());
    // With nothing selected the range starts at the counts and ends at -1. It is inverted on
    // purpose, so that the first selected cell replaces all four edges, and callers must test
    // IsValid before using it.
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(6, 4, -1, -1));
    // The block is raised out of the fixed cells.
    grid.SetSelectedRange(0, 0, 2, 3);
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(1, 1, 2, 3));
    // Rows 1 and 2 are selected in all non-fixed columns, 1 to 3, so they count as whole rows
    // though the fixed cell is left out.
    EXPECT_TRUE(grid.IsSelRow());
    EXPECT_TRUE(grid.IsRowSel(2));
    EXPECT_FALSE(grid.IsRowSel(3));
    grid.SetSelectedRange(1, 1, 9, 3);
    // The six cells are the 2 x 3 block selected before.
    EXPECT_EQ(grid.GetSelectedCount(), 6) << "a block past the last row changes nothing";
    EXPECT_TRUE(grid.IsValid(CCellRange(0, 0, 5, 3)));
    EXPECT_FALSE(grid.IsValid(CCellRange(0, 0, 6, 3)));
    grid.EnableSelection(false);
    EXPECT_EQ(grid.GetSelectedCount(), 0);
    EXPECT_FALSE(grid.IsCellSelected(1, 1));
    grid.SetSelectedRange(1, 1, 2, 2);
    // While selection is off, new blocks are ignored, and switching it off has already cleared the
    // old one.
    EXPECT_EQ(grid.GetSelectedCount(), 0);
    grid.EnableSelection(true);
    grid.SetSelectedRange(1, 1, 1, 1);
    EXPECT_EQ(grid.GetSelectedCount(), 1);
    // A block of -1 clears the selection, whereas a block that runs past the last row leaves it
    // alone.
    grid.SetSelectedRange(-1, -1, -1, -1);
    EXPECT_EQ(grid.GetSelectedCount(), 0);
}

TEST_F(GridTest, FocusMovesNotifyTheOwnerWithTypedRecords) {
    Make(5, 4, 1, 1);
    grid->SetFocusCell(2, 2);
    // Returns the cell that had the focus before.
    EXPECT_EQ(grid->SetFocusCell(3, 1), CCellID(2, 2));
    EXPECT_EQ(grid->GetItemState(3, 1) & CELL_FOCUSED, CELL_FOCUSED);
    EXPECT_EQ(grid->GetItemState(2, 2) & CELL_FOCUSED, 0);
    // The first move has no old cell to report and sends one notice. The second announces the cell
    // that loses the focus before the one that gains it.
    const std::vector<Note> expected = {
        {LVN_ITEMCHANGED, 2, 2}, {LVN_ITEMCHANGING, 2, 2}, {LVN_ITEMCHANGED, 3, 1}};
    EXPECT_EQ(host->notes, expected);
    EXPECT_EQ(host->idFrom, gridtest::kGridId);
    // Deleting the focus row clears the focus without a notice.
    host->notes.clear();
    ASSERT_TRUE(grid->DeleteRow(3));
    EXPECT_FALSE(grid->GetFocusCell().IsValid());
}

TEST_F(GridModel, DeletingResetsSelectionAndFocusAndLowersFixedCounts) {
    CGridCtrl grid(6, 5, 1, 1);
    // The first pass deletes a row and the second a column, leaving 5 rows and 4 columns;
    // selection and focus are set again each time because the deletion clears them.
    for (const bool rows : {true, false}) {
        grid.SetSelectedRange(2, 2, 3, 3);
        grid.SetFocusCell(3, 3);
        ASSERT_TRUE(rows ? grid.DeleteRow(4) : grid.DeleteColumn(4));
        EXPECT_FALSE(grid.GetFocusCell().IsValid());
        EXPECT_EQ(grid.GetSelectedCount(), 0);
    }
    ASSERT_TRUE(grid.DeleteRow(0));
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
    ASSERT_TRUE(grid.DeleteColumn(0));
    EXPECT_EQ(grid.GetFixedColumnCount(), 0);
    // After row 0 is gone, rows 0 to 3 remain, so 4 is out of range.
    EXPECT_FALSE(grid.DeleteRow(4));
    // A fixed row is set again, so that deleting the non-fixed rows has something to leave behind.
    ASSERT_TRUE(grid.SetFixedRowCount(1));
    ASSERT_TRUE(grid.DeleteNonFixedRows());
    EXPECT_EQ(grid.GetRowCount(), 1);
    ASSERT_TRUE(grid.DeleteAllItems());
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(grid.GetColumnCount(), 0);
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
}

} // namespace
