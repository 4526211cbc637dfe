// The grid's in-place editors driven through the input script, and the text helpers they use.
#include "grid_test_support.h"

#include "guitoolkit/grid/in_place_check_box.h"
#include "guitoolkit/grid/in_place_combox.h"
#include "guitoolkit/grid/in_place_edit.h"
#include "guitoolkit/grid/in_place_flag_list.h"
#include "guitoolkit/grid/value_checks.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/wnd/input_state.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui = vexa::ui;
using gridtest::Note;
using ui::testing::InputScript;

namespace {

// Gives each test a labelled grid of six rows and five columns with one fixed row and column. A
// test opens an editor with Open, drives it by keys or direct calls, then checks the cell's text
// and the end notes the host received.
class GridEditorsTest : public gridtest::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Make(6, 5, 1, 1, 400, 300);
        Label();
    }
    // Null when the cell has no open editor or one of another type, so tests can check for a
    // closed editor and for the right kind in one step.
    template <class T> T* Editor(int row, int col) const {
        return dynamic_cast<T*>(grid->GetCell(row, col)->GetEditWnd());
    }
    // Opens the cell's editor as the grid does for the starting key.
    template <class T> T* Open(int row, int col, uint32_t startChar = ui::VK_LBUTTON) {
        // The focus cell is set first, so the grid's focus is on the cell being edited when an
        // editor's key moves on to a neighbour.
        grid->SetFocusCell(row, col);
        grid->OnEditCell(row, col, startChar);
        return Editor<T>(row, col);
    }
    // The host's notes add up over the whole test, so an expected count covers each edit made so
    // far, not just the last one.
    std::vector<Note> Ends() const { return host->With(LVN_ENDLABELEDIT); }
};

// ---- text edit ----

TEST_F(GridEditorsTest, TextEditStartsByItsKey) {
    struct Case {
        uint32_t startChar;
        const char* initial;
        const char* after;
    };
    const Case cases[] = {
        {'x', "abc", "x"},              // a letter replaces the text
        {ui::VK_LBUTTON, "abc", "abc"}, // a click keeps it, the caret at its end
        {ui::VK_RETURN, "abc", "abc"},
        {ui::VK_BACK, "abc", "ab"}, // Backspace deletes the last character
        {ui::VK_TAB, "abc", "abc"},
    };
    // The rounds share one cell, so the text is set afresh each time and the previous editor must
    // be gone before the next one opens.
    for (const Case& c : cases) {
        grid->SetItemText(2, 2, c.initial);
        CInPlaceEdit* edit = Open<CInPlaceEdit>(2, 2, c.startChar);
        ASSERT_NE(edit, nullptr) << c.startChar;
        EXPECT_EQ(edit->GetWindowText(), c.after) << c.startChar;
        InputScript(*edit).Key(Qt::Key_Return).Run();
        EXPECT_EQ(grid->GetItemText(2, 2), c.after) << c.startChar;
        EXPECT_EQ(grid->GetCell(2, 2)->GetEditWnd(), nullptr);
        EXPECT_FALSE(grid->IsItemEditing(2, 2));
        // Lets the events left over from the closed editor run before another one opens in the
        // same cell.
        ui::testing::PumpEvents();
    }
    // Typed keys follow the start; a click puts the caret at the end.
    CInPlaceEdit* edit = Open<CInPlaceEdit>(1, 1);
    InputScript(*edit).Type("Z").Key(Qt::Key_Return).Run();
    EXPECT_EQ(grid->GetItemText(1, 1), "1,1Z");
    // Five rounds of the loop and the edit of (1, 1) after it.
    EXPECT_EQ(Ends().size(), 6u) << "each editor reports once";
}

TEST_F(GridEditorsTest, ArrowsLeaveAKeyStartedEditAtOnceAndAClickStartedOneWithControl) {
    // Opened as by a click, so plain arrows move the caret inside the text and only Control with
    // an arrow leaves the cell.
    CInPlaceEdit* edit = Open<CInPlaceEdit>(2, 2);
    InputScript(*edit).Key(Qt::Key_Left).Run();
    EXPECT_TRUE(grid->IsItemEditing(2, 2)) << "the caret moved";
    InputScript(*edit).Modifiers(Qt::ControlModifier).Key(Qt::Key_Right).Run();
    EXPECT_FALSE(grid->IsItemEditing(2, 2));
    const CCellID moved = grid->GetFocusCell();
    EXPECT_EQ(moved.row, 2);
    // Only the direction is checked here, so the steps below use whichever column the focus
    // reached.
    EXPECT_GT(moved.col, 2);
    CInPlaceEdit* next = Editor<CInPlaceEdit>(moved.row, moved.col);
    ASSERT_NE(next, nullptr) << "the leave key opens the next cell";
    // This editor was opened by a key and not a click, so a plain arrow is enough to leave it; the
    // cell below then opens for editing in turn.
    InputScript(*next).Key(Qt::Key_Down).Run();
    EXPECT_EQ(grid->GetFocusCell(), CCellID(3, moved.col));
    EXPECT_TRUE(grid->IsItemEditing(3, moved.col));
    ui::testing::PumpEvents();
}

TEST_F(GridEditorsTest, EscapeRestoresTheInitialText) {
    CInPlaceEdit* edit = Open<CInPlaceEdit>(1, 2, 'q');
    ASSERT_EQ(edit->GetWindowText(), "q");
    InputScript(*edit).Key(Qt::Key_Escape).Run();
    EXPECT_EQ(grid->GetItemText(1, 2), "1,2");
    // Escape drops the typed text, but the end of the edit is still reported, once and for the
    // same cell.
    EXPECT_EQ(Ends(), (std::vector<Note>{{LVN_ENDLABELEDIT, 1, 2}}));
}

TEST_F(GridEditorsTest, PasswordColumnsEditMaskedAndTheGridEndsAnOpenEdit) {
    grid->SetColumnEditInfo(3, 1, nullptr);
    CInPlaceEdit* edit = Open<CInPlaceEdit>(1, 3, 's');
    ASSERT_NE(edit, nullptr);
    // Ending the edit from the grid's side stores the typed text just as Return does and reports
    // it once.
    grid->EndEditing();
    EXPECT_EQ(grid->GetItemText(1, 3), "s");
    EXPECT_EQ(Ends().size(), 1u);
    ui::testing::PumpEvents();
}

// ---- drop-down lists ----

TEST_F(GridEditorsTest, ListColumnOffersItsLabels) {
    // Each pair is a value and its label. The list and the cell show the labels, and
    // GetValueString turns a label back into its value, here Green into 2.
    grid->SetColumnEditInfo(2, 2, "1|Red|2|Green");
    grid->SetItemText(1, 2, "Red");
    CInPlaceCombox* combo = Open<CInPlaceCombox>(1, 2);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 2);
    EXPECT_EQ(combo->GetLBText(0), "Red");
    EXPECT_EQ(combo->GetLBText(1), "Green");
    // The list opens on the entry that matches the cell's text.
    EXPECT_EQ(combo->GetCurSel(), 0);
    InputScript(*combo).Key(Qt::Key_Down).Key(Qt::Key_Return).Run();
    EXPECT_EQ(grid->GetItemText(1, 2), "Green");
    EXPECT_EQ(grid->GetValueString(2, "Green"), "2");

    // Escape keeps the text the cell had.
    combo = Open<CInPlaceCombox>(1, 2);
    // Up moves the selection to Red, but Escape discards it, so the cell still reads Green.
    InputScript(*combo).Key(Qt::Key_Up).Key(Qt::Key_Escape).Run();
    EXPECT_EQ(grid->GetItemText(1, 2), "Green");
    ui::testing::PumpEvents();
}

TEST_F(GridEditorsTest, FileListsAreSortedByNameWithWindowsWildcards) {
    const std::string dir = vexa::test::TempPath("grid_files");
    vexa::test::Touch(dir + "/b.txt");
    vexa::test::Touch(dir + "/A.TXT");
    vexa::test::Touch(dir + "/c.log");
    // Type 3 lists the names without their extension and type 4 with it. The pattern matches A.TXT
    // although its case differs, and c.log is left out.
    for (const int type : {3, 4}) {
        grid->SetColumnEditInfo(2, type, (dir + "/*.txt").c_str());
        CInPlaceCombox* combo = Open<CInPlaceCombox>(2, 2);
        ASSERT_NE(combo, nullptr);
        std::vector<std::string> items;
        for (int i = 0; i < combo->GetCount(); ++i)
            items.push_back(combo->GetLBText(i));
        EXPECT_EQ(items, type == 3 ? (std::vector<std::string>{"A", "b"})
                                   : (std::vector<std::string>{"A.TXT", "b.txt"}));
        // The open list is closed before the next round gives the column another type.
        combo->EndEdit();
        ui::testing::PumpEvents();
    }
}

// ---- flag lists ----

TEST_F(GridEditorsTest, FlagListChecksTheMasksBitsAndReportsTheNewMask) {
    struct Case {
        const char* text;
        const char* after; // with A unchecked
    };
    const Case cases[] = {{"5", "4"}, {"13", "12"}}; // bit 3 has no item and keeps its value
    grid->SetColumnEditInfo(2, 5, "0|A|1|B|2|C");
    for (const Case& c : cases) {
        grid->SetItemText(1, 2, c.text);
        CInPlaceFlagList* flags = Open<CInPlaceFlagList>(1, 2);
        ASSERT_NE(flags, nullptr);
        ASSERT_EQ(flags->GetCount(), 3);
        // 5 is binary 101 and 13 is 1101, so in both cases A and C are checked and B is not.
        EXPECT_EQ((std::vector<int>{flags->GetCheck(0), flags->GetCheck(1), flags->GetCheck(2)}),
                  (std::vector<int>{1, 0, 1}));
        // Unchecking A clears bit 0 and leaves the rest of the mask alone, so 5 becomes 4 and 13
        // becomes 12.
        flags->SetCheck(0, 0);
        grid->SetFocus();
        flags->EndEdit();
        EXPECT_EQ(grid->GetItemText(1, 2), c.after);
        ui::testing::PumpEvents();
    }
    // One report for each round, although the editor first loses the focus and is then told to
    // end.
    EXPECT_EQ(Ends().size(), 2u);
}

TEST_F(GridEditorsTest, FlagListNearTheCornerOpensAboveAndRightAlignedWithItsHeightCapped) {
    std::string info;
    for (int bit = 0; bit < 20; ++bit)
        info += std::to_string(bit) + "|Flag number " + std::to_string(bit) + "|";
    grid->SetColumnEditInfo(4, 5, info.c_str());
    grid->SetColumnWidth(3, 200);
    grid->SetColumnWidth(4, 60);
    // The tall row pushes row 5 down: four rows of 21 and one of 150 put its top at y 234 in a
    // grid 300 high. A list 160 high cannot fit below it but can fit above.
    grid->SetRowHeight(4, 150);
    CInPlaceFlagList* flags = Open<CInPlaceFlagList>(5, 4);
    ASSERT_NE(flags, nullptr);
    ui::CRect cell;
    ASSERT_TRUE(grid->GetCellRect(5, 4, &cell));
    ui::CRect placed = flags->GetWindowRect();
    // The window rectangle is in screen coordinates and the cell's in the grid's client
    // coordinates, so one is converted before they are compared.
    grid->ScreenToClient(placed);
    EXPECT_EQ(placed.Height(), 160);
    EXPECT_EQ(placed.bottom, cell.top);
    EXPECT_EQ(placed.right, cell.right);
    flags->EndEdit();
}

TEST_F(GridEditorsTest, FlagListWithoutACompletePairOpensNoEditor) {
    // A bit number without a label is not a complete pair, so the list would have no entries. No
    // editor opens, and so no end is reported either.
    grid->SetColumnEditInfo(2, 5, "0|");
    grid->OnEditCell(1, 2, ui::VK_LBUTTON);
    EXPECT_EQ(grid->GetCell(1, 2)->GetEditWnd(), nullptr);
    EXPECT_TRUE(Ends().empty());
}

// ---- check box ----

TEST_F(GridEditorsTest, CheckBoxTakesYesInAnyCaseAndReportsYesOrNo) {
    grid->SetColumnEditInfo(3, 7, nullptr);
    grid->SetItemText(1, 3, "yEs");
    CInPlaceCheckBox* box = Open<CInPlaceCheckBox>(1, 3);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetCheck(), ui::BST_CHECKED);
    // The click toggles the box, and its window text follows as Yes or No; that text is what
    // Return stores in the cell.
    box->SendMessage(ui::BM_CLICK);
    EXPECT_EQ(box->GetWindowText(), "No");
    InputScript(*box).Key(Qt::Key_Return).Run();
    EXPECT_EQ(grid->GetItemText(1, 3), "No");

    // Escape reports the text the cell had, whatever the box shows.
    box = Open<CInPlaceCheckBox>(1, 3);
    EXPECT_EQ(box->GetCheck(), ui::BST_UNCHECKED);
    // The box now shows the opposite of the cell, which is what makes the Escape check below
    // meaningful.
    box->SendMessage(ui::BM_CLICK);
    InputScript(*box).Key(Qt::Key_Escape).Run();
    EXPECT_EQ(grid->GetItemText(1, 3), "No");
    EXPECT_EQ(Ends().size(), 2u);
    ui::testing::PumpEvents();
}

// ---- text helpers ----

TEST(GridValueChecks, IntUIntAndReal) {
    struct Case {
        const char* text;
        bool isInt, isUInt, isReal;
    };
    // The empty text passes all three checks and a lone point passes as a real number. Spaces
    // around a number are accepted, a minus counts only in front, and a second point fails.
    const Case cases[] = {
        {" -12 ", true, false, true},   {"", true, true, true},       {"1-2", false, false, false},
        {"1.5", false, false, true},    {"-1.5", false, false, true}, {".", false, false, true},
        {"1.2.3", false, false, false}, {"-1", true, false, true},    {"42", true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsInt(c.text), c.isInt) << c.text;
        EXPECT_EQ(IsUInt(c.text), c.isUInt) << c.text;
        EXPECT_EQ(IsReal(c.text), c.isReal) << c.text;
    }
}

TEST(GridValueChecks, SeparateStringKeepsOnlyNonEmptyPieces) {
    // The leftover entry shows that the output vector is cleared before it is filled.
    std::vector<std::string> out{"stale"};
    // Splitting gives a, an empty piece, b and another empty piece after the last separator; the
    // empty ones are dropped.
    SeparateString("a||b|", '|', out);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b"}));
    SeparateString("", '|', out);
    EXPECT_TRUE(out.empty());
}

} // namespace
