/*
 * Edits cells of CEditListCtrl with scripted clicks and keys, while a host window in the parent's
 * place logs the messages it gets and returns prepared answers. A click on a row that is already
 * selected asks the parent with WM_EDITLIST_CANEDIT and, if allowed, opens the editor that the
 * column's kind calls for. Enter or a loss of focus writes the text and asks WM_EDITLIST_ENDEDIT,
 * whose answer decides whether the editor closes. MakeRows prepares the list and an agreeing
 * parent; a test changes single answers after it.
 */
#include "guitoolkit/lists/edit_list_ctrl.h"
#include "guitoolkit/tests/lists_test_support.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/wnd/input_state.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using liststest::Sent;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::LRESULT;
using vexa::ui::Message;
using vexa::ui::testing::InputScript;

class ListsEditTest : public liststest::ListTest<CEditListCtrl> {
protected:
    // Columns: 0 read-only, 1 edit box, 2 combo box, 3 menu, 4 browse; three rows.
    void MakeRows() {
        Make("Name;Edit;Combo;Menu;Browse", 560);
        list->SetColumn(1, EDITLIST_EDIT);
        list->SetColumn(2, EDITLIST_COMBO);
        list->SetColumn(3, EDITLIST_MENU);
        list->SetColumn(4, EDITLIST_BROWSE);
        for (int r = 0; r < 3; ++r) {
            list->InsertItem(r, "row" + std::to_string(r));
            for (int c = 1; c < 5; ++c)
                list->SetItemText(r, c, "c" + std::to_string(c));
        }
        // The parent agrees to everything unless a test replaces an answer afterwards. Clearing
        // the log last keeps messages from building the list out of the counts that follow.
        Answer(WM_EDITLIST_CANEDIT, 1);
        Answer(WM_EDITLIST_ENDEDIT, 1);
        host->sent.clear();
    }
    // Replaces any earlier handler for the message. The answer is captured by value, since the
    // handler runs long after this call has returned.
    void Answer(uint32_t message, LRESULT answer) {
        host->answers[message] = [answer](Message&) { return answer; };
    }
    CPoint CellPoint(int row, int col) const {
        CRect rc;
        // The rectangle is in the list's coordinates, but clicks go to the viewport, which starts
        // further down because of the header. With the viewport at y 25, a cell from 25 to 45
        // gives (25 + 45) / 2 - 25 = 10.
        list->GetSubItemRect(row, col, vexa::ui::LVIR_LABEL, rc);
        const QPoint vp = list->Tree()->viewport()->pos();
        return CPoint((rc.left + rc.right) / 2 - vp.x(), (rc.top + rc.bottom) / 2 - vp.y());
    }
    void Click(int row, int col) { InputScript(list->Tree()->viewport()).Click(CellPoint(row, col)).Run(); }
    // Selects the row with a first click, then opens the cell with a second.
    void Open(int row, int col) {
        // Meant for a row that is not selected yet. Where the row is selected already, the tests
        // use a single Click, since that alone opens the cell.
        Click(row, col);
        Click(row, col);
    }
};

TEST_F(ListsEditTest, EditorsAreAnnouncedOnceWithTheirKinds) {
    // The editors announce themselves while the list is being created, so the host has to watch
    // WM_COMMAND before the list exists; the fixture's Make is not used for that reason.
    host = std::make_unique<liststest::ListHost>();
    host->Watch(vexa::ui::WM_COMMAND);
    ASSERT_TRUE(host->Create(nullptr, CRect(0, 0, 300, 300), 0, vexa::ui::WS_VISIBLE));
    list = std::make_unique<CEditListCtrl>();
    ASSERT_TRUE(
        list->Create(vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE, CRect(0, 0, 200, 200), host.get(), 9));
    // In each WM_COMMAND the low word is the editor's control id (2, 3 or 5), the high word the
    // code 16, and the last value the editor's window handle.
    const std::vector<Sent> expected = {{vexa::ui::WM_COMMAND, 2 | (16u << 16),
                                         static_cast<vexa::ui::LPARAM>(list->GetTextBox()->GetSafeHwnd())},
                                        {vexa::ui::WM_COMMAND, 3 | (16u << 16),
                                         static_cast<vexa::ui::LPARAM>(list->GetComboBox()->GetSafeHwnd())},
                                        {vexa::ui::WM_COMMAND, 5 | (16u << 16),
                                         static_cast<vexa::ui::LPARAM>(list->GetBrowseWnd()->GetSafeHwnd())}};
    // Comparing the whole log checks the order too, and that no editor announces itself twice.
    EXPECT_EQ(host->With(vexa::ui::WM_COMMAND), expected);
    EXPECT_TRUE(list->GetExtendedStyle() & vexa::ui::LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(list->GetStyle() & vexa::ui::LVS_SINGLESEL);
    EXPECT_FALSE(list->GetTextBox()->IsWindowVisible());
    EXPECT_FALSE(list->GetBrowseWnd()->IsWindowVisible());
    // The list has no columns at all, so asking for column 7 must give the kind for no editing
    // instead of failing.
    EXPECT_EQ(list->GetColumnKind(7), EDITLIST_NONE);
}

TEST_F(ListsEditTest, ASecondClickOpensTheEditorAndEnterOrEscapeEndIt) {
    MakeRows();
    Click(1, 1);
    EXPECT_FALSE(list->IsEditing()) << "the first click only selects";
    EXPECT_TRUE(host->With(WM_EDITLIST_CANEDIT).empty());
    Click(1, 1);
    ASSERT_TRUE(list->IsEditing());
    // The messages carry row and column, in that order.
    EXPECT_EQ(host->With(WM_EDITLIST_CANEDIT), (std::vector<Sent>{{WM_EDITLIST_CANEDIT, 1, 1}}));
    vexa::ui::CEdit* box = list->GetTextBox();
    ASSERT_TRUE(box->IsWindowVisible());
    EXPECT_EQ(box->GetWindowText(), "c1");
    // Emptied first, because typed characters would otherwise be added to the c1 already in the
    // box.
    box->SetWindowText("");
    InputScript(*box).Type("new").Key(Qt::Key_Return).Run();
    EXPECT_EQ(list->GetItemText(1, 1), "new");
    EXPECT_EQ(host->With(WM_EDITLIST_ENDEDIT), (std::vector<Sent>{{WM_EDITLIST_ENDEDIT, 1, 1}}));
    EXPECT_FALSE(box->IsWindowVisible());
    EXPECT_FALSE(list->IsEditing());

    // Escape keeps the old text, and the parent is still asked.
    Click(1, 1);
    // One click was enough: row 1 stayed selected after Enter.
    ASSERT_TRUE(box->IsWindowVisible());
    box->SetWindowText("dropped");
    InputScript(*box).Key(Qt::Key_Escape).Run();
    EXPECT_EQ(list->GetItemText(1, 1), "new");
    EXPECT_EQ(host->With(WM_EDITLIST_ENDEDIT).size(), 2u);
    EXPECT_FALSE(box->IsWindowVisible());

    // Column 0 is never edited.
    Click(1, 0);
    // Row 1 is selected, so only the column's kind stops the edit. The parent is not even asked,
    // and the count stays at the two earlier openings.
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(host->With(WM_EDITLIST_CANEDIT).size(), 2u);
}

// Rows inserted or deleted while a cell is edited: the typed text goes into the edited row wherever it now
// stands, and nothing is written when that row itself goes.
TEST_F(ListsEditTest, RowsThatComeOrGoDuringAnEditKeepItOnItsRow) {
    struct Case {
        const char* what;
        // Runs while the editor is open on row 1, column 1, with text typed but not yet written.
        std::function<void(CEditListCtrl&)> change;
        std::vector<std::string> column; // column 1 afterwards
        std::vector<Sent> asked;         // WM_EDITLIST_ENDEDIT
    };
    // The expected message holds the row's number after the change: inserting at 0 moves the
    // edited row from 1 to 2, deleting row 0 moves it to 0, and inserting at 2 leaves it at 1. Had
    // the old number been kept, the text would land in a neighbour's cell.
    const Case cases[] = {
        {"row inserted above",
         [](CEditListCtrl& l) { l.InsertItem(0, "new"); },
         {"", "c1", "typed", "c1"},
         {{WM_EDITLIST_ENDEDIT, 2, 1}}},
        {"row inserted below",
         [](CEditListCtrl& l) { l.InsertItem(2, "new"); },
         {"c1", "typed", "", "c1"},
         {{WM_EDITLIST_ENDEDIT, 1, 1}}},
        {"row deleted above",
         [](CEditListCtrl& l) { l.DeleteItem(0); },
         {"typed", "c1"},
         {{WM_EDITLIST_ENDEDIT, 0, 1}}},
        {"edited row deleted", [](CEditListCtrl& l) { l.DeleteItem(1); }, {"c1", "c1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Builds a new list with an empty log for each case, so the edit box has to be fetched
        // again as well.
        MakeRows();
        Open(1, 1);
        ASSERT_TRUE(list->IsEditing());
        vexa::ui::CEdit* box = list->GetTextBox();
        box->SetWindowText("typed");
        c.change(*list);
        // Deleting the edited row has already closed the box, so there is nothing left to send
        // Enter to.
        if (box->IsWindowVisible())
            InputScript(*box).Key(Qt::Key_Return).Run();
        std::vector<std::string> column;
        for (int r = 0; r < list->GetItemCount(); ++r)
            column.push_back(list->GetItemText(r, 1));
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(host->With(WM_EDITLIST_ENDEDIT), c.asked);
        EXPECT_FALSE(list->IsEditing());
        EXPECT_FALSE(box->IsWindowVisible());
    }
}

TEST_F(ListsEditTest, TheParentRefusesCellsAndKeepsTheEditorOpenUntilItAccepts) {
    MakeRows();
    // Has to follow MakeRows, which sets both answers to 1.
    Answer(WM_EDITLIST_CANEDIT, 0);
    Open(0, 1);
    EXPECT_FALSE(list->IsEditing());
    EXPECT_FALSE(list->GetTextBox()->IsWindowVisible());

    Answer(WM_EDITLIST_CANEDIT, 1);
    Answer(WM_EDITLIST_ENDEDIT, 0);
    // The refused attempt left row 0 selected, so a single click opens the cell now.
    Click(0, 1);
    vexa::ui::CEdit* box = list->GetTextBox();
    ASSERT_TRUE(box->IsWindowVisible());
    box->SetWindowText("first");
    InputScript(*box).Key(Qt::Key_Return).Run();
    EXPECT_TRUE(box->IsWindowVisible()) << "refused: the editor stays";
    EXPECT_EQ(list->GetItemText(0, 1), "first") << "the text is written all the same";
    // The focus comes back to the box, so the user can correct the text at once.
    EXPECT_EQ(vexa::ui::CWnd::GetFocus(), box);
    box->SetWindowText("second");
    InputScript(*box).Key(Qt::Key_Return).Run();
    EXPECT_TRUE(box->IsWindowVisible());
    Answer(WM_EDITLIST_ENDEDIT, 1);
    box->SetWindowText("third");
    InputScript(*box).Key(Qt::Key_Return).Run();
    EXPECT_FALSE(box->IsWindowVisible());
    EXPECT_EQ(list->GetItemText(0, 1), "third");
    // One question for each Enter, the two refused ones included.
    EXPECT_EQ(host->With(WM_EDITLIST_ENDEDIT).size(), 3u);
}

TEST_F(ListsEditTest, MenuEntriesWithoutIdsAreNumberedAndTheChoiceReported) {
    MakeRows();
    // The list passes an empty set of entries as the message's payload, and the parent fills it in
    // place. Entries with id 0 are left for the list to number.
    host->answers[WM_EDITLIST_GETMENU] = [](Message& m) {
        auto* items = m.Payload<EditListMenuItems>();
        if (items)
            *items = {{0, "one"}, {7, "seven"}, {0, "two"}};
        return LRESULT(0);
    };
    // The scripted popup menu picks id 7 without anything being shown.
    services->popupMenu.answers = {7};
    Open(2, 3);
    ASSERT_EQ(services->popupMenu.asked.size(), 1u);
    const auto& shown = services->popupMenu.asked[0];
    ASSERT_EQ(shown.menu.GetMenuItemCount(), 3);
    // Entries without an id are counted among themselves: "one" becomes 1 and "two" becomes 2,
    // although it is the third entry. The given 7 is kept.
    EXPECT_EQ(shown.menu.GetMenuItemID(0), 1u);
    EXPECT_EQ(shown.menu.GetMenuItemID(1), 7u);
    EXPECT_EQ(shown.menu.GetMenuItemID(2), 2u);
    EXPECT_EQ(shown.flags, 0x182u);
    CRect cell;
    // The menu hangs from the lower left corner of the cell, and a popup wants screen coordinates.
    list->GetSubItemRect(2, 3, vexa::ui::LVIR_LABEL, cell);
    list->ClientToScreen(cell);
    EXPECT_EQ(shown.point, CPoint(cell.left, cell.bottom));
    // The choice is reported by its id alone; the second value is 0, not a row or column.
    EXPECT_EQ(host->With(WM_EDITLIST_MENUCMD), (std::vector<Sent>{{WM_EDITLIST_MENUCMD, 7, 0}}));
    EXPECT_TRUE(list->GetTextBox()->IsWindowVisible()) << "the edit box stays open with the menu";
    EXPECT_EQ(list->GetTextBox()->GetWindowText(), "c3");
}

TEST_F(ListsEditTest, TheComboBoxOpensOnTheLaterMatchAndWritesOnlyASelection) {
    MakeRows();
    vexa::ui::CComboBox* combo = list->GetComboBox();
    for (const char* entry : {"apple", "Banana", "APRICOT"})
        combo->AddString(entry);
    // "ap" is the beginning of both "apple" and "APRICOT". The search looks at "Banana" and
    // "APRICOT" before it would come round to "apple", so the later one wins.
    list->SetItemText(0, 2, "ap");
    list->SetItemText(1, 2, "zzz");
    Open(0, 2);
    ASSERT_TRUE(combo->IsWindowVisible());
    EXPECT_EQ(combo->GetCurSel(), 2) << "the search starts at the second entry";
    // Moving the focus to the list ends the edit, and the cell takes the full selected entry in
    // place of "ap".
    list->SetFocus();
    EXPECT_EQ(list->GetItemText(0, 2), "APRICOT");
    EXPECT_FALSE(combo->IsWindowVisible());

    // Without this the box would still hold entry 2 from the first edit, and as a failed search
    // leaves the selection alone, "APRICOT" would be written into row 1.
    combo->SetCurSel(-1);
    Open(1, 2);
    ASSERT_TRUE(combo->IsWindowVisible());
    EXPECT_EQ(combo->GetCurSel(), -1) << "no match leaves the selection";
    list->SetFocus();
    EXPECT_EQ(list->GetItemText(1, 2), "zzz") << "nothing selected, nothing written";
    // The parent is asked at the end of both edits, even of the one that writes nothing.
    EXPECT_EQ(host->With(WM_EDITLIST_ENDEDIT).size(), 2u);
}

TEST_F(ListsEditTest, TheComboBoxMatchIgnoresTheCaseOfAccentedLetters) {
    MakeRows();
    vexa::ui::CComboBox* combo = list->GetComboBox();
    for (const char* entry : {"apple", "ÉCLAIR", "banana"})
        combo->AddString(entry);
    // É and é differ in their UTF-8 bytes, and folding only A to Z would leave them different. The
    // text has to be compared by letters for entry 1 to be found.
    list->SetItemText(0, 2, "écl");
    Open(0, 2);
    ASSERT_TRUE(combo->IsWindowVisible());
    EXPECT_EQ(combo->GetCurSel(), 1);
}

TEST_F(ListsEditTest, MoreAsksTheDialogAndLeavingTheBrowseBoxWritesTheCell) {
    MakeRows();
    // The payload is the box's current text. The parent changes it in place, and the list reads
    // the result back into the box.
    host->answers[WM_EDITLIST_BROWSE] = [](Message& m) {
        if (auto* text = m.Payload<std::string>())
            *text = "/picked/" + *text;
        return LRESULT(0);
    };
    Open(1, 4);
    CBrowseWnd* browse = list->GetBrowseWnd();
    ASSERT_TRUE(browse->IsWindowVisible());
    CRect cell;
    list->GetSubItemRect(1, 4, vexa::ui::LVIR_LABEL, cell);
    // The window's rectangle is in screen coordinates and must be brought into the list's before
    // it can be compared with the cell.
    CRect placed = browse->GetWindowRect();
    list->ScreenToClient(placed);
    EXPECT_EQ(placed, cell);
    EXPECT_EQ(browse->GetText(), "c4");
    EXPECT_EQ(vexa::ui::CWnd::GetFocus(), browse->GetEdit()) << "the focus goes on to the edit box";

    // Over the browse box the edit box's focus loss is no end; "More" asks the dialog.
    CPoint inside(placed.right - 5, placed.top + 3);
    list->ClientToScreen(inside);
    vexa::ui::SetCursorPos(inside);
    browse->GetMoreButton()->SetFocus();
    EXPECT_TRUE(list->IsEditing());
    // SendMessage returns only after the click has been handled, so the parent's answer can be
    // checked on the next lines.
    browse->GetMoreButton()->SendMessage(vexa::ui::BM_CLICK);
    EXPECT_EQ(host->With(WM_EDITLIST_BROWSE).size(), 1u);
    EXPECT_EQ(browse->GetText(), "/picked/c4");
    EXPECT_TRUE(list->IsEditing());

    // The button losing the focus ends browsing.
    list->SetFocus();
    // The cursor is still over the box, but that only excuses the edit box; the button losing the
    // focus ends the edit in any case.
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(list->GetItemText(1, 4), "/picked/c4");
    EXPECT_FALSE(browse->IsWindowVisible());
}

} // namespace
