/*
 * Tests a list dialog whose content and result come from outside: one object sets up and fills the
 * list, another collects the chosen rows when the dialog ends with OK. The first test runs the
 * search class directly on the list, and the others play a user in a script that DoModal runs. The
 * fixture's rows and collector are shared by the dialogs of one test, so counters add up and a
 * later result replaces an earlier one. Collected values are the texts of column 1, which are the
 * row numbers as strings.
 */
#include "guitoolkit/dialogs/select_dlg.h"
#include "guitoolkit/dialogs/workspace_dialog_templates.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <QTreeWidget>

using namespace vexa::ui;
using vexa::ui::testing::InputScript;

namespace {

// Rows "abc", "xab", "ab", "zzz" in two columns (the second holds the row number).
class Rows : public CSelectDlg::FillListIntf {
public:
    void InitList(CListCtrl* list) override {
        list->InsertColumn(0, "Name", LVCFMT_LEFT, 100);
        list->InsertColumn(1, "No", LVCFMT_LEFT, 40);
        ++inits;
    }
    void FillList(CListCtrl* list) override {
        // Both counters rise by one for each dialog, so they match only when one InitList comes
        // before each FillList. A second dialog in the same test compares 2 with 2.
        EXPECT_EQ(inits, ++fills) << "the list is set up before it is filled";
        const char* names[] = {"abc", "xab", "ab", "zzz"};
        for (int i = 0; i < 4; ++i) {
            list->InsertItem(i, names[i]);
            list->SetItemText(i, 1, std::to_string(i));
        }
    }
    int inits = 0;
    int fills = 0;
};

// GetNextSelectedItem moves pos on to the next selected row, and a null pos ends the loop. With
// nothing selected the result is empty.
std::vector<int> Selected(CListCtrl& list) {
    std::vector<int> rows;
    POSITION pos = list.GetFirstSelectedItemPosition();
    while (pos)
        rows.push_back(list.GetNextSelectedItem(pos));
    return rows;
}

class DialogsSelectTest : public vexa::ui::testing::UiTest {
protected:
    Rows rows;
    // Collects column 1, so choosing "zzz" in row 3 yields "3".
    CSimpleGetSelected get{1};
};

TEST_F(DialogsSelectTest, SimpleSearchFindsTheFirstRowByExactOrSubstringMatch) {
    CSelectDlg dlg(&rows, &get, "Pick");
    ASSERT_TRUE(dlg.CreateDialogWindow());
    CListCtrl& list = dlg.List();
    // An empty text matches the first row. "ab" as a substring stops at "abc" in row 0, while the
    // exact search passes over it to row 2. "AB" fails because case counts, and an exact "zz"
    // fails although "zzz" contains it.
    const struct {
        const char* text;
        int exact;
        bool found;
        int row;
    } cases[] = {
        {"", 0, true, 0},     {"ab", 0, true, 0},     {"ab", 1, true, 2},   {"xa", 0, true, 1},
        {"AB", 0, false, -1}, {"abcd", 0, false, -1}, {"zz", 1, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.exact ? " exact" : ""));
        // A new state of 0 under this mask clears both bits, so each case starts with no row
        // selected and a hit cannot be left over from the case before.
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
        CSimpleSearch search;
        search.SetSearchStr(c.text);
        EXPECT_EQ(search.Search(&list, c.exact), c.found);
        EXPECT_EQ(Selected(list), c.found ? std::vector<int>{c.row} : std::vector<int>{});
        if (c.found) {
            EXPECT_EQ(list.GetItemState(c.row, LVIS_FOCUSED), LVIS_FOCUSED);
        }
    }
    // Other rows keep their selection.
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    CSimpleSearch search;
    search.SetSearchStr("xab");
    EXPECT_TRUE(search.Search(&list, 1));
    EXPECT_EQ(Selected(list), (std::vector<int>{1, 3}));
    dlg.DestroyWindow();
}

TEST_F(DialogsSelectTest, EnterInTheSearchBoxSearchesAndEmptiesItWithoutClosing) {
    CSelectDlg dlg(&rows, &get, "Pick a device");
    services->dialogs.scripts.push_back([&](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Pick a device");
        EXPECT_EQ(d.GetTemplateId(), CSelectDlg::IDD);
        ASSERT_EQ(dlg.List().GetItemCount(), 4);
        QWidget* box = d.GetControl(IDC_SELECT_SEARCH);
        // The dialog searches by substring, so "zz" is enough to select "zzz" in row 3.
        d.SetDlgItemText(IDC_SELECT_SEARCH, "zz");
        InputScript(box).Key(Qt::Key_Return).Run();
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(d.GetDlgItemText(IDC_SELECT_SEARCH), "");
        EXPECT_EQ(Selected(dlg.List()), std::vector<int>{3});
        // A search that finds nothing leaves the selection and still empties the box.
        d.SetDlgItemText(IDC_SELECT_SEARCH, "nothing");
        InputScript(box).Key(Qt::Key_Return).Run();
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(d.GetDlgItemText(IDC_SELECT_SEARCH), "");
        EXPECT_EQ(Selected(dlg.List()), std::vector<int>{3});
        // Enter elsewhere acts as OK.
        InputScript(dlg.List()).Key(Qt::Key_Return).Run();
        EXPECT_TRUE(d.IsEnded());
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(get.m_selected, std::vector<std::string>{"3"});
    EXPECT_EQ(rows.inits, 1);
}

TEST_F(DialogsSelectTest, DoubleClickOrOkCollectsTheSelectedRowsInRowOrder) {
    CSelectDlg dlg(&rows, &get, "Pick");
    services->dialogs.scripts.push_back([&](CDialog&) {
        QTreeWidget* tree = dlg.List().Tree();
        // The rectangle is in the coordinates of the tree's viewport, so the double click is sent
        // to the viewport and not to the tree itself.
        const QRect row = tree->visualItemRect(tree->topLevelItem(1));
        InputScript(tree->viewport()).DoubleClick(CPoint(row.center().x(), row.center().y())).Run();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(get.m_selected, std::vector<std::string>{"1"});

    CSelectDlg two(&rows, &get, "Pick");
    services->dialogs.scripts.push_back([&](CDialog& d) {
        // Row 2 is selected before row 0, yet the result is "0", "2": rows are collected from the
        // top down, whatever the order of selection. The "1" from the first dialog is gone as
        // well.
        two.List().SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        two.List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        d.PressButton(IDOK);
    });
    EXPECT_EQ(two.DoModal(), IDOK);
    EXPECT_EQ(get.m_selected, (std::vector<std::string>{"0", "2"}));

    // With nothing selected OK collects nothing.
    CSimpleGetSelected names;
    // The old entry shows that the collector is emptied on OK even when there is no row to put in.
    names.m_selected = {"stale"};
    CSelectDlg none(&rows, &names, "Pick");
    services->dialogs.scripts.push_back([](CDialog& d) { d.PressButton(IDOK); });
    EXPECT_EQ(none.DoModal(), IDOK);
    EXPECT_TRUE(names.m_selected.empty());
    CSelectDlg cancelled(&rows, &names, "Pick");
    services->dialogs.scripts.push_back([](CDialog& d) { d.PressButton(IDCANCEL); });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

} // namespace
