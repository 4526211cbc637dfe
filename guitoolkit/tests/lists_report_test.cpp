/*
 * Checks the text comparison behind sorting and then CReportCtrl itself, first through its methods
 * and further down through scripted clicks and keys. The control keeps a block of data for each
 * row, with cell colours, frames and the user's value, and much of what is tested is that this
 * block stays with its row when rows are sorted, moved or swapped and when columns change. A host
 * window logs the WM_REPORTLIST messages. Make builds a new control, so a test that loops over
 * cases calls it for each one.
 */
#include "guitoolkit/lists/list_compare.h"
#include "guitoolkit/lists/report_ctrl.h"
#include "guitoolkit/tests/lists_test_support.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/testing/input_script.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using liststest::ListHost;
using liststest::Sent;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::testing::InputScript;

TEST(ListCompare, FourRulesInOrder) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // A rule applies only if both texts fit it; otherwise the next one is tried: hexadecimal,
    // decimal with an optional percent sign, date, and last plain text. Hexadecimal coming first
    // is why "10" counts as 16 and sorts after "A". "1.5%%" fits no number rule, so the pair is
    // compared as text, where 5 comes after 2.
    const Case cases[] = {
        {"9", "A", -1},                // both hexadecimal: 9 < 10
        {"A", "10", -1},               // 10 < 16
        {"ffffffffff", "FFFFFFFF", 0}, // saturates at 32 bits
        {"0x1f", "1F", 0},
        {"5%", "10%", -1}, // decimal with a trailing percent
        {"1.5", "1.25", 1},
        {"1.5%%", "1.25", 1}, // two percent signs: no number, compared as text
        {"2026-01-02", "2025-12-31", 1},
        {"03/04/2026 10:00", "03/04/2026 09:30", 1},
        {"", "a", -1}, // an empty text is no number or date
        {"", "0", -1},
        {"abc", "ABD", -1},      // 0xABC < 0xABD
        {"apple", "Banana", -1}, // text ignoring case
        {"Zed", "zed", 0},
        {"Élan", "éclair", 1}, // accented capitals fold too: élan after éclair
        {"Ärger", "ärger", 0},
        {"inf", "nan", -1}, // no infinities or NaNs among the numbers
    };
    for (const Case& c : cases) {
        const int got = listcompare::CompareTexts(c.a, c.b);
        // Only the sign of the result has a meaning, so it is reduced to -1, 0 or 1 before
        // comparing.
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(ListCompare, DatesReadTheUsersFormAndWriteItBack) {
    // Day and month are both small and different: if the text were read back with the two
    // exchanged, the day would be 3 instead of 4.
    const COleDateTime date(2026, 3, 4, 10, 20, 30);
    const std::string text = listcompare::FormatDate(date);
    ASSERT_FALSE(text.empty());
    const COleDateTime back = listcompare::ParseDate(text);
    EXPECT_EQ(back.GetStatus(), COleDateTime::valid) << text;
    EXPECT_EQ(back.GetDay(), 4);
    EXPECT_EQ(back.GetMinute(), 20);
    EXPECT_EQ(listcompare::ParseDate("not a date").GetStatus(), COleDateTime::invalid);
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // An invalid date becomes an empty text, which sorts before other texts.
    EXPECT_EQ(listcompare::FormatDate(invalid), "");
}

class ListsReportTest : public liststest::ListTest<CReportCtrl> {
protected:
    // Rows with check boxes shown (the normal style).
    void Rows(const std::vector<std::string>& texts) {
        // Comes first because checks are refused while the list shows no check boxes. Tests that
        // need another style set it after this call.
        list->SetCheckboxeStyle(CHECKBOX_NORMAL);
        for (const std::string& t : texts)
            list->InsertItem(list->GetItemCount(), t);
    }
    std::vector<std::string> Column(int col) const {
        std::vector<std::string> out;
        for (int r = 0; r < list->GetItemCount(); ++r)
            out.push_back(list->GetItemText(r, col));
        return out;
    }
    // The centre of a cell's label, in the list's viewport coordinates.
    CPoint CellPoint(int row, int col) const {
        // The rectangle counts from the list's corner, the click from the viewport's, which lies
        // below the header; the difference is taken off.
        CRect rc;
        list->GetSubItemRect(row, col, vexa::ui::LVIR_LABEL, rc);
        const QPoint vp = list->Tree()->viewport()->pos();
        return CPoint((rc.left + rc.right) / 2 - vp.x(), (rc.top + rc.bottom) / 2 - vp.y());
    }
    CPoint CheckPoint(int row) const {
        // The check box stands between the left edge of the row and the start of the label, so the
        // middle of that strip is used, moved 2 pixels to the right. With bounds from 0 and a
        // label from 20 this gives x 12.
        CRect bounds;
        CRect label;
        list->GetSubItemRect(row, 0, vexa::ui::LVIR_BOUNDS, bounds);
        list->GetSubItemRect(row, 0, vexa::ui::LVIR_LABEL, label);
        const QPoint vp = list->Tree()->viewport()->pos();
        return CPoint((bounds.left + label.left) / 2 + 2 - vp.x(), (bounds.top + bounds.bottom) / 2 - vp.y());
    }
    void ClickHeader(int col) {
        QHeaderView* header = list->Tree()->header();
        // The middle of the heading keeps clear of its edges, where a press would resize the
        // column instead of sorting.
        const int x = header->sectionViewportPosition(col) + header->sectionSize(col) / 2;
        InputScript(header->viewport()).Click(CPoint(x, header->height() / 2)).Run();
    }
};

TEST_F(ListsReportTest, SortsByTheFourRulesWithinSeparatorBlocks) {
    struct Case {
        std::vector<std::string> rows;
        bool ascending;
        const char* separator;
        std::vector<std::string> sorted;
    };
    // A row equal to the separator text stays where it is, and the rows between two separators are
    // sorted among themselves. Two separators in a row enclose an empty block, which must do no
    // harm.
    const Case cases[] = {
        {{"10", "9", "A"}, true, nullptr, {"9", "A", "10"}},
        {{"10%", "5%"}, true, nullptr, {"5%", "10%"}},
        {{"1.5", "1.25", "1.3"}, true, nullptr, {"1.25", "1.3", "1.5"}},
        {{"2026-05-01", "2025-12-31", "2026-01-15"},
         false,
         nullptr,
         {"2026-05-01", "2026-01-15", "2025-12-31"}},
        {{"b", "a", "----", "d", "c"}, true, "----", {"a", "b", "----", "c", "d"}},
        {{"pear", "", "Apple"}, true, nullptr, {"", "Apple", "pear"}},
        {{"b", "----", "----", "a"}, false, "----", {"b", "----", "----", "a"}},
    };
    // The user's date form is known only at run time, so this case is built here and added to a
    // copy of the fixed table.
    const std::string localDate = listcompare::FormatDate(COleDateTime(2026, 7, 1, 0, 0, 0));
    const std::string earlierLocal = listcompare::FormatDate(COleDateTime(2025, 2, 3, 0, 0, 0));
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back({{localDate, earlierLocal}, true, nullptr, {earlierLocal, localDate}});
    for (const Case& c : all) {
        Make("Name");
        // Make has just built a new control, so sorting and the separator have to be set again;
        // nullptr means one block from top to bottom.
        list->SetSortable(true);
        list->SetSortSeparator(c.separator);
        Rows(c.rows);
        list->SortItems(0, c.ascending);
        EXPECT_EQ(Column(0), c.sorted) << c.rows.front();
        EXPECT_EQ(list->GetSortedColumn(), 0);
        EXPECT_EQ(list->IsSortAscending(), c.ascending);
        // The message carries the column and then 1 for ascending or 0 for descending. Only the
        // newest message belongs to this sort.
        EXPECT_EQ(host->With(WM_REPORTLIST_SORT).back(), (Sent{WM_REPORTLIST_SORT, 0, c.ascending ? 1 : 0}));
    }
}

TEST_F(ListsReportTest, SortingMovesBlocksStatesAndImagesWithTheirRows) {
    Make("Name;Size");
    list->SetSortable(true);
    Rows({"c", "a", "b"});
    for (int r = 0; r < 3; ++r) {
        list->SetItemData(r, 100 + r);
        list->SetItemText(r, 1, std::to_string(r));
        list->SetItemImage(r, 1, r);
    }
    // Colour, check and selection are put on row "c" alone, so finding them at row 2 later shows
    // that they travelled with the row.
    list->SetItemBkColor(0, 1, vexa::ui::RGB(1, 2, 3));
    list->SetCheck(0, true);
    list->SetItemStates(0, LIST_STATE_SELECTED);
    list->SortItems(0, true);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"1", "2", "0"}));
    // "c" was row 0 and had the value 100 and image 0; both are found at its new place.
    EXPECT_EQ(list->GetItemData(2), 100u);
    EXPECT_EQ(list->GetItemImage(2, 1), 0);
    EXPECT_EQ(list->GetItemBkColor(2, 1), vexa::ui::RGB(1, 2, 3));
    EXPECT_EQ(list->GetItemStates(2) & (LIST_STATE_CHECKED | LIST_STATE_SELECTED),
              LIST_STATE_CHECKED | LIST_STATE_SELECTED);
    // Exactly one row is checked, so the state was moved and not copied.
    EXPECT_EQ(list->GetItemCount(LIST_STATE_CHECKED), 1);
    EXPECT_FALSE(list->GetIsSortMakeChang());
    // Any change clears the marker.
    list->SetItemText(0, 0, "z");
    EXPECT_EQ(list->GetSortedColumn(), -1);
}

TEST_F(ListsReportTest, HeaderClicksAlternateAndANewColumnStartsAscending) {
    Make("Name;Size");
    Rows({"b", "a", "c"});
    // Clicked before sorting is allowed, so neither the order nor the host may notice.
    ClickHeader(0);
    EXPECT_TRUE(host->With(WM_REPORTLIST_SORT).empty()) << "not sortable yet";
    ASSERT_TRUE(list->SetSortable(true));
    EXPECT_TRUE(list->IsSortable());
    // Column 0 turns round with each click. It is ascending when column 1 is clicked, so a control
    // that merely reversed the last direction would start column 1 descending.
    const std::pair<int, bool> expected[] = {{0, true}, {0, false}, {0, true}, {1, true}};
    for (const auto& [col, ascending] : expected) {
        ClickHeader(col);
        EXPECT_EQ(list->GetSortedColumn(), col);
        EXPECT_EQ(list->IsSortAscending(), ascending);
    }
    EXPECT_EQ(host->With(WM_REPORTLIST_SORT).size(), 4u);
    // Forbidding sorting also forgets which column was sorted.
    list->SetSortable(false);
    EXPECT_EQ(list->GetSortedColumn(), -1);
}

TEST_F(ListsReportTest, ColumnSpecificationsDropEmptyFields) {
    struct Case {
        const char* text;
        bool made;
        std::vector<std::tuple<std::string, int, int>> columns; // heading, width, format
    };
    // Semicolons part the columns, commas the heading, width and alignment. Empty fields are
    // dropped before places are counted, so in "Name,,2" the 2 becomes the width and not the
    // alignment. A missing width means 100, a width that is no number 0, and a missing alignment
    // left.
    const Case cases[] = {
        {"Name;Size,60,2",
         true,
         {{"Name", 100, vexa::ui::LVCFMT_LEFT}, {"Size", 60, vexa::ui::LVCFMT_RIGHT}}},
        {"Name,,2", true, {{"Name", 2, vexa::ui::LVCFMT_LEFT}}},
        {"A,50,1;;B,x", true, {{"A", 50, vexa::ui::LVCFMT_CENTER}, {"B", 0, vexa::ui::LVCFMT_LEFT}}},
        {";,;", false, {}},
    };
    for (const Case& c : cases) {
        Make("Old;Columns");
        Rows({"gone"});
        EXPECT_EQ(list->SetColumnHeader(c.text), c.made) << c.text;
        // The old rows and columns go even when the text describes no column and the call returns
        // false.
        EXPECT_EQ(list->GetItemCount(), 0);
        ASSERT_EQ(list->GetColumnCount(), static_cast<int>(c.columns.size())) << c.text;
        for (int i = 0; i < list->GetColumnCount(); ++i) {
            const auto& [heading, width, format] = c.columns[static_cast<size_t>(i)];
            EXPECT_EQ(list->GetHeaderText(i), heading);
            EXPECT_EQ(list->GetColumnWidth(i), width) << c.text;
            EXPECT_EQ(list->GetColumnFormat(i), format);
        }
    }
}

TEST_F(ListsReportTest, ColumnChangesKeepEveryRowsBlockInStep) {
    Make("A;B");
    Rows({"x", "y"});
    // Row -1 means all rows, so each block has the colour at column 1 before columns change.
    list->SetItemTextColor(-1, 1, vexa::ui::RGB(9, 9, 9));
    // The new column goes in at 1 and pushes the coloured cells to 2 in each block. Its own cells
    // start with the system's text colour and no frame.
    list->InsertColumn(1, "New");
    EXPECT_EQ(list->GetItemTextColor(0, 1), vexa::ui::GetSysColor(vexa::ui::COLOR_WINDOWTEXT));
    EXPECT_EQ(list->GetItemTextColor(1, 2), vexa::ui::RGB(9, 9, 9));
    EXPECT_EQ(list->GetItemDrawColor(0, 1), CReportListBase::kNoFrame);
    // Removing column 0 moves the colour back to 1. Two columns remain, so column 2 answers -1.
    list->DeleteColumn(0);
    EXPECT_EQ(list->GetItemTextColor(1, 1), vexa::ui::RGB(9, 9, 9));
    EXPECT_EQ(list->GetItemTextColor(1, 2), static_cast<vexa::ui::COLORREF>(-1)) << "out of range";
}

TEST_F(ListsReportTest, StateQueriesCountsAndBulkChanges) {
    Make("Name");
    Rows({"r0", "r1", "r2", "r3", "r4"});
    // The start row itself is left out of the search, in both directions. For the last item, -1 or
    // a number past the end means the whole list, while a start of 2 finds row 1.
    EXPECT_EQ(list->GetFirstItem(LIST_STATE_ANY, -1), 0);
    EXPECT_EQ(list->GetLastItem(LIST_STATE_ANY, -1), 4);
    EXPECT_EQ(list->GetLastItem(LIST_STATE_ANY, 99), 4);
    EXPECT_EQ(list->GetLastItem(LIST_STATE_ANY, 2), 1);
    // No state bits given means nothing to do, which is reported as false.
    EXPECT_FALSE(list->SetItemStates(1, 0));
    EXPECT_TRUE(list->SetItemStates(1, LIST_STATE_CHECKED | LIST_STATE_SELECTED | LIST_STATE_FOCUSED));
    list->SetCheck(3);
    EXPECT_EQ(list->GetItemStates(1), LIST_STATE_CHECKED | LIST_STATE_SELECTED | LIST_STATE_FOCUSED);
    // Each pair of states always shows one of its two bits, so a plain row has the three negative
    // ones instead of 0.
    EXPECT_EQ(list->GetItemStates(0), LIST_STATE_UNCHECKED | LIST_STATE_UNSELECTED | LIST_STATE_UNFOCUSED);
    EXPECT_TRUE(list->ExamItemStates(1, LIST_STATE_CHECKED | LIST_STATE_SELECTED));
    EXPECT_FALSE(list->ExamItemStates(3, LIST_STATE_CHECKED | LIST_STATE_SELECTED)) << "every bit must hold";
    EXPECT_FALSE(list->ExamItemStates(3, 0));
    EXPECT_EQ(list->GetItemCount(LIST_STATE_CHECKED), 2);
    EXPECT_EQ(list->GetFirstItem(LIST_STATE_CHECKED, 1), 3);
    EXPECT_EQ(list->GetLastItem(LIST_STATE_UNCHECKED, -1), 4);
    // The unchecked rows 0, 2 and 4 become selected, and the count of changed rows comes back. Row
    // 1 was selected before, which makes four.
    EXPECT_EQ(list->SetAllItemStates(LIST_STATE_UNCHECKED, LIST_STATE_SELECTED), 3);
    EXPECT_EQ(list->GetItemCount(LIST_STATE_SELECTED), 4);
    // 0 inverts the selection, which leaves only row 3 selected; 1 below inverts the checks, which
    // moves them from rows 1 and 3 to 0, 2 and 4.
    list->InvertItems(0);
    EXPECT_EQ(list->GetFirstItem(LIST_STATE_SELECTED), 3);
    list->InvertItems(1);
    EXPECT_EQ(list->GetItemCount(LIST_STATE_CHECKED), 3);
    // Rows 1 and 3 are the unchecked ones now. Removing the first moves the second up, so the
    // search has to allow for the shift.
    EXPECT_EQ(list->DeleteAllItems(LIST_STATE_UNCHECKED), 2);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"r0", "r2", "r4"}));
    EXPECT_EQ(list->DeleteAllItems(LIST_STATE_ANY), 3);
}

TEST_F(ListsReportTest, SingleStyleKeepsOneCheckedRow) {
    Make("Name");
    Rows({"a", "b", "c", "d"});
    list->SetCheck(1);
    list->SetCheck(3);
    // Two rows are checked when the style changes to one check at most; the first of them keeps
    // its mark.
    list->SetCheckboxeStyle(CHECKBOX_SINGLE);
    EXPECT_EQ(list->GetItemCount(LIST_STATE_CHECKED), 1);
    EXPECT_EQ(list->GetFirstItem(LIST_STATE_CHECKED), 1);
    list->SetCheck(3);
    // Checking row 2 takes the mark away from row 3.
    list->SetCheck(2);
    EXPECT_EQ(list->GetFirstItem(LIST_STATE_CHECKED, 1), 2) << "the rule runs from the row set on";
    EXPECT_FALSE(list->GetCheck(3));
    list->SetCheckboxeStyle(CHECKBOX_NONE);
    // Without check boxes a check is refused instead of being remembered unseen.
    EXPECT_FALSE(list->SetCheck(0));
}

TEST_F(ListsReportTest, MovingAndSwappingCarryTheWholeRow) {
    Make("A;B");
    Rows({"r0", "r1", "r2", "r3"});
    for (int r = 0; r < 4; ++r)
        list->SetItemData(r, 10 + r);
    list->SetItemDrawColor(1, 0, vexa::ui::RGB(255, 0, 0));
    list->SetItemText(1, 1, "cell");
    list->SetCheck(1);
    list->SetItemStates(1, LIST_STATE_SELECTED);
    // A row already at its goal is no error and gives its own number, while a row that doesn't
    // exist gives -1.
    EXPECT_EQ(list->MoveToBottom(3), 3);
    EXPECT_EQ(list->MoveToTop(0), 0);
    EXPECT_EQ(list->MoveTo(9, 0), -1);
    // Moves "r1" down by two places to 3, and the rows it passes each go up by one.
    EXPECT_EQ(list->MoveDown(1, 2), 3);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"r0", "r2", "r3", "r1"}));
    EXPECT_EQ(list->GetItemData(3), 11u);
    EXPECT_EQ(list->GetItemText(3, 1), "cell");
    EXPECT_EQ(list->GetItemDrawColor(3, 0), vexa::ui::RGB(255, 0, 0));
    EXPECT_TRUE(list->ExamItemStates(3, LIST_STATE_CHECKED | LIST_STATE_SELECTED));
    // One place up puts "r1" at 2, giving r0, r2, r1, r3; the swap with row 0 then gives r1, r2,
    // r0, r3.
    EXPECT_EQ(list->MoveUp(3, 1), 2);
    EXPECT_TRUE(list->SwapItems(2, 0));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"r1", "r2", "r0", "r3"}));
    EXPECT_EQ(list->GetItemData(0), 11u);
    EXPECT_EQ(list->GetItemData(2), 10u);
    // The states are exchanged both ways: row 0 gains the check, and "r0" at row 2 stays unchecked
    // and unselected.
    EXPECT_TRUE(list->ExamItemStates(0, LIST_STATE_CHECKED));
    EXPECT_TRUE(list->ExamItemStates(2, LIST_STATE_UNCHECKED | LIST_STATE_UNSELECTED));
    EXPECT_FALSE(list->SwapItems(0, 7));
    // Swapping a row with itself changes nothing and counts as done, unlike a row outside the
    // list.
    EXPECT_TRUE(list->SwapItems(1, 1));
}

TEST_F(ListsReportTest, ColoursWidenTheirTargetAndMinusOneMeansTheSystemColour) {
    Make("A;B");
    Rows({"a", "b"});
    const vexa::ui::COLORREF window = vexa::ui::GetSysColor(vexa::ui::COLOR_WINDOW);
    // When setting, -1 or a number outside the list widens the target to all rows or all columns.
    // Background colours keep 24 bits, so 0x12345678 is stored as 0x345678.
    list->SetItemBkColor(-1, -1, 0x12345678);
    EXPECT_EQ(list->GetItemBkColor(1, 1), 0x345678u) << "low 24 bits";
    list->SetItemTextColor(0, 0, 0x12345678);
    EXPECT_EQ(list->GetItemTextColor(0, 0), 0x12345678u) << "text colours stored as given";
    // Column 9 doesn't exist, so the whole of row 0 is set and row 1 keeps its colour.
    list->SetItemBkColor(0, 9, static_cast<vexa::ui::COLORREF>(-1));
    EXPECT_EQ(list->GetItemBkColor(0, 0), window);
    EXPECT_EQ(list->GetItemBkColor(0, 1), window);
    EXPECT_EQ(list->GetItemBkColor(1, 0), 0x345678u);
    // Row 9 doesn't exist, so column 1 is set in all rows.
    list->SetItemDrawColor(9, 1, static_cast<vexa::ui::COLORREF>(-1));
    EXPECT_EQ(list->GetItemDrawColor(1, 1), window);
    // Reading doesn't widen: a cell outside the list gives -1.
    EXPECT_EQ(list->GetItemBkColor(5, 0), static_cast<vexa::ui::COLORREF>(-1));
}

TEST_F(ListsReportTest, AFramedCellShowsItsColourOverTheText) {
    Make("A;B");
    Rows({"text", "plain"});
    list->SetItemText(0, 1, "framed text");
    list->SetItemDrawColor(0, 1, vexa::ui::RGB(0, 200, 0), false);
    list->SetItemBkColor(1, 1, vexa::ui::RGB(0, 0, 200), false);
    // Grabbing renders the whole tree, header included, so the cell rectangles can be used as they
    // are, without the viewport's offset that the clicks need.
    const QImage shot = list->Tree()->grab().toImage();
    CRect framed;
    CRect plain;
    list->GetSubItemRect(0, 1, vexa::ui::LVIR_LABEL, framed);
    list->GetSubItemRect(1, 1, vexa::ui::LVIR_LABEL, plain);
    const QPoint centre((framed.left + framed.right) / 2, (framed.top + framed.bottom) / 2);
    // The cell has text, so its middle has the pure frame colour only if the frame is filled after
    // the text is drawn.
    EXPECT_EQ(shot.pixelColor(centre), QColor(0, 200, 0));
    EXPECT_EQ(shot.pixelColor(framed.left, centre.y()), QColor(0, 0, 0)) << "black outline";
    EXPECT_EQ(shot.pixelColor(plain.right - 2, (plain.top + plain.bottom) / 2), QColor(0, 0, 200));
}

TEST_F(ListsReportTest, TypedTextsFollowTheirFormats) {
    Make("A");
    Rows({""});
    struct Case {
        double value;
        int precision;
        const char* text;
    };
    // A precision of -1 writes no more digits than needed, so 3.0 becomes "3"; a precision from 0
    // up fixes the number of decimals, so 2.5 with 2 becomes "2.50".
    const Case cases[] = {
        {2.5, -1, "2.5"}, {3.0, -1, "3"}, {2.5, 2, "2.50"}, {0.0, -1, "0"}, {-1.25, 0, "-1"}};
    for (const Case& c : cases) {
        list->SetItemText(0, 0, c.value, c.precision);
        EXPECT_EQ(list->GetItemText(0, 0), c.text);
    }
    // A character is written as itself, not as its code.
    list->SetItemText(0, 0, 'x');
    EXPECT_EQ(list->GetItemText(0, 0), "x");
    // Larger than a signed 32-bit number can be (2147483647), so treating it as signed would give
    // a negative text.
    list->SetItemText(0, 0, 4000000000u);
    EXPECT_EQ(list->GetItemText(0, 0), "4000000000");
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    list->SetItemText(0, 0, invalid, uint32_t{0});
    EXPECT_EQ(list->GetItemText(0, 0), "");
}

TEST_F(ListsReportTest, InsertItemExStopsAfterTheLastColumnAndBlocksHoldItemData) {
    Make("A;B;C");
    // The list has three columns: the first text and two more fit, and the fourth is dropped
    // without an error.
    EXPECT_EQ(list->InsertItemEx(0, "a", {"b", "c", "ignored"}), 0);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"c"}));
    // The mask names only the state, but the 77 is kept all the same, since the user's value goes
    // into the row's block.
    list->InsertItem(vexa::ui::LVIF_STATE, 1, "d", 0, 0, -1, 77);
    EXPECT_EQ(list->GetItemData(1), 77u);
    // A row inserted behind the control's back has no block.
    list->vexa::ui::CListCtrl::InsertItem(2, "raw");
    // Without a block there is nowhere to keep the value, so setting fails and reading gives 0.
    EXPECT_FALSE(list->SetItemData(2, 5));
    EXPECT_EQ(list->GetItemData(2), 0u);
    // With true as the second argument, a row is selected after the deletion; nothing was selected
    // before.
    EXPECT_TRUE(list->DeleteItem(1, true));
    EXPECT_EQ(list->GetItemCount(LIST_STATE_SELECTED), 1);
}

TEST_F(ListsReportTest, ItemRecordsCarryTheUserDataInTheBlock) {
    Make("A;B");
    vexa::ui::LVITEM in;
    in.mask = vexa::ui::LVIF_TEXT | vexa::ui::LVIF_PARAM | vexa::ui::LVIF_STATE;
    in.iItem = 0;
    in.pszText = "first";
    in.lParam = 42;
    // The state takes effect only for the bits that the state mask names as well.
    in.state = vexa::ui::LVIS_SELECTED;
    in.stateMask = vexa::ui::LVIS_SELECTED;
    ASSERT_EQ(list->InsertItem(&in), 0);
    EXPECT_EQ(list->GetItemText(0, 0), "first");
    EXPECT_EQ(list->GetItemData(0), 42u);
    EXPECT_TRUE(list->GetItemState(0, vexa::ui::LVIS_SELECTED));
    // Rows are inserted by their first column, so a record for column 1 is refused with -1.
    in.iSubItem = 1;
    EXPECT_EQ(list->InsertItem(&in), -1) << "a record of another column inserts nothing";

    vexa::ui::LVITEM set;
    set.mask = vexa::ui::LVIF_TEXT | vexa::ui::LVIF_PARAM;
    set.iItem = 0;
    set.iSubItem = 1;
    set.pszText = "second";
    set.lParam = 7;
    // Set before the record is written, because a record's lParam must change only the user's
    // value inside the block. If it replaced the block, this colour would be lost.
    list->SetItemBkColor(0, 1, 0x00112233);
    ASSERT_TRUE(list->SetItem(&set));
    vexa::ui::LVITEM out;
    out.mask = vexa::ui::LVIF_TEXT | vexa::ui::LVIF_PARAM;
    out.iItem = 0;
    out.iSubItem = 1;
    ASSERT_TRUE(list->GetItem(&out));
    EXPECT_EQ(out.pszText, "second");
    EXPECT_EQ(out.lParam, 7u);
    // The block stayed attached: its colours are still there.
    EXPECT_EQ(list->GetItemBkColor(0, 1), vexa::ui::COLORREF(0x00112233));
    // The same rule for the form with single arguments: only the value is named in the mask, so
    // the empty text given along with it is not meant for the cell.
    EXPECT_TRUE(list->SetItem(0, 0, vexa::ui::LVIF_PARAM, "", -1, 0, 0, 9));
    EXPECT_EQ(list->GetItemData(0), 9u);
    out.iItem = 3;
    EXPECT_FALSE(list->GetItem(&out));
}

TEST_F(ListsReportTest, StylesAreForced) {
    Make("A");
    EXPECT_EQ(list->GetStyle() & vexa::ui::LVS_TYPEMASK, vexa::ui::LVS_REPORT);
    // Tries to remove the report view and the scroll bar and to add label editing. The first two
    // stay and the last is refused.
    list->ModifyStyle(vexa::ui::LVS_REPORT | vexa::ui::WS_VSCROLL, vexa::ui::LVS_EDITLABELS);
    EXPECT_EQ(list->GetStyle() & (vexa::ui::LVS_REPORT | vexa::ui::WS_VSCROLL | vexa::ui::LVS_EDITLABELS),
              vexa::ui::LVS_REPORT | vexa::ui::WS_VSCROLL);
    // Asking for no extended styles still leaves full-row selection and images in subitems, which
    // the control adds by itself.
    list->SetExtendedStyle(0);
    EXPECT_EQ(list->GetExtendedStyle(), vexa::ui::LVS_EX_FULLROWSELECT | vexa::ui::LVS_EX_SUBITEMIMAGES);
    list->SetGridLines(true);
    EXPECT_TRUE(list->GetExtendedStyle() & vexa::ui::LVS_EX_GRIDLINES);
}

// ---- through the UI harness ----

TEST_F(ListsReportTest, ClicksOnCheckBoxesFollowTheStyle) {
    struct Case {
        int style;
        bool checkedAfter;
        size_t messages;
    };
    // Read-only boxes ignore the click and send nothing; the other two styles check the row and
    // report it once.
    const Case cases[] = {
        {CHECKBOX_NORMAL, true, 1}, {CHECKBOX_SINGLE, true, 1}, {CHECKBOX_READONLY, false, 0}};
    for (const Case& c : cases) {
        Make("Name");
        Rows({"a", "b", "c"});
        // Set after Rows, which always switches to the normal style.
        list->SetCheckboxeStyle(c.style);
        // In the single style row 0 starts out checked, so the click on row 2 has to take the mark
        // over, leaving a count of 1.
        list->SetCheck(0, c.style == CHECKBOX_SINGLE);
        InputScript(list->Tree()->viewport()).Click(CheckPoint(2)).Run();
        EXPECT_EQ(list->GetCheck(2), c.checkedAfter) << c.style;
        EXPECT_EQ(host->With(WM_REPORTLIST_CHECK).size(), c.messages) << c.style;
        if (c.style == CHECKBOX_SINGLE) {
            EXPECT_EQ(list->GetItemCount(LIST_STATE_CHECKED), 1);
        }
        if (c.messages) {
            // A click on a check box also selects the row and gives it the focus.
            EXPECT_EQ(list->GetFirstItem(LIST_STATE_SELECTED | LIST_STATE_FOCUSED), 2);
        }
    }
}

TEST_F(ListsReportTest, ShiftClicksCheckRangesFromTheAnchor) {
    Make("Name");
    Rows({"a", "b", "c", "d", "e"});
    // A plain click sets the anchor for the ranges that follow, here row 1, which is now checked.
    InputScript(list->Tree()->viewport()).Click(CheckPoint(1)).Run();
    ASSERT_TRUE(list->GetCheck(1));
    InputScript(list->Tree()->viewport()).Modifiers(Qt::ShiftModifier).Click(CheckPoint(3)).Run();
    // Rows 1 to 3 take the anchor's state, and row 3 becomes the new anchor.
    EXPECT_EQ(list->GetItemCount(LIST_STATE_CHECKED), 3);
    EXPECT_TRUE(list->GetCheck(2) && list->GetCheck(3));
    // Backwards from the new anchor (3, checked) to row 0.
    InputScript(list->Tree()->viewport()).Modifiers(Qt::ShiftModifier).Click(CheckPoint(0)).Run();
    // Rows 0 to 3 are set to the state of row 3. They are not toggled, or rows 1 and 2 would have
    // lost their checks.
    EXPECT_EQ(list->GetItemCount(LIST_STATE_CHECKED), 4);
    EXPECT_FALSE(list->GetCheck(4));
}

TEST_F(ListsReportTest, ASecondClickEditsAndOnlyAChangedTextIsReported) {
    Make("A;B");
    Rows({"r0", "r1", "r2"});
    // Replaces the style that Rows has set.
    list->SetCheckboxeStyle(CHECKBOX_NONE);
    list->SetEditable(true);
    InputScript(list->Tree()->viewport()).Click(CellPoint(1, 1)).Run();
    EXPECT_FALSE(list->GetEditControl()->IsWindowVisible()) << "the first click only selects";
    InputScript(list->Tree()->viewport()).Click(CellPoint(1, 1)).Run();
    ASSERT_TRUE(list->GetEditControl()->IsWindowVisible());
    InputScript(*list->GetEditControl()).Key(Qt::Key_Return).Run();
    EXPECT_TRUE(host->With(WM_REPORTLIST_EDIT).empty()) << "unchanged text";
    EXPECT_FALSE(list->GetEditControl()->IsWindowVisible());

    // Opens the cell directly, without the two clicks.
    ASSERT_TRUE(list->StartEdit(1, 1));
    list->GetEditControl()->SetWindowText("");
    // Tab writes the cell and opens the next one, so one key both reports the edit and moves on.
    InputScript(*list->GetEditControl()).Type("new").Key(Qt::Key_Tab).Run();
    EXPECT_EQ(list->GetItemText(1, 1), "new");
    EXPECT_EQ(host->With(WM_REPORTLIST_EDIT), (std::vector<Sent>{{WM_REPORTLIST_EDIT, 1, 1}}));
    // Tab in the last column continues in column 0 of the same row.
    ASSERT_TRUE(list->GetEditControl()->IsWindowVisible());
    // This goes into column 0 of row 1, where Tab had moved. Escape drops it, and no second
    // message is sent.
    list->GetEditControl()->SetWindowText("dropped");
    InputScript(*list->GetEditControl()).Key(Qt::Key_Escape).Run();
    EXPECT_EQ(list->GetItemText(1, 0), "r1");
    EXPECT_EQ(host->With(WM_REPORTLIST_EDIT).size(), 1u);

    ASSERT_TRUE(list->StartEdit(1, 0));
    list->GetEditControl()->SetWindowText("up");
    // The up key writes the text too and then continues in the same column one row higher, taking
    // the selection along.
    InputScript(*list->GetEditControl()).Key(Qt::Key_Up).Run();
    EXPECT_EQ(list->GetItemText(1, 0), "up");
    EXPECT_TRUE(list->GetEditControl()->IsWindowVisible()) << "now on row 0";
    EXPECT_EQ(list->GetFirstItem(LIST_STATE_SELECTED), 0);
    // The list has two columns, so column 5 can't be edited.
    EXPECT_FALSE(list->StartEdit(0, 5));
}

TEST_F(ListsReportTest, DeletingTheEditedRowCancelsTheEditAndAnotherRowCommitsIt) {
    Make("A;B");
    Rows({"r0", "r1", "r2"});
    list->SetEditable(true);
    ASSERT_TRUE(list->StartEdit(1, 1));
    list->GetEditControl()->SetWindowText("typed");
    // The typed text has no row to go to, so it is dropped without a message.
    ASSERT_TRUE(list->DeleteItem(1));
    EXPECT_TRUE(host->With(WM_REPORTLIST_EDIT).empty());
    EXPECT_FALSE(list->GetEditControl()->IsWindowVisible());
    EXPECT_EQ(Column(1), (std::vector<std::string>{"", ""}));

    // Rows "r0" and "r2" are left, and the edit is on the second.
    ASSERT_TRUE(list->StartEdit(1, 1));
    list->GetEditControl()->SetWindowText("kept");
    ASSERT_TRUE(list->DeleteItem(0));
    // The edit is finished before the row goes: the message still names row 1, while the text is
    // found in the only row left, now number 0.
    EXPECT_EQ(host->With(WM_REPORTLIST_EDIT), (std::vector<Sent>{{WM_REPORTLIST_EDIT, 1, 1}}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"kept"}));
}

} // namespace
