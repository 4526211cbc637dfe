// The column dialog: its list, Apply on the grid and the marks it stores.
#include "grid_test_support.h"

#include "core/settings/conf.h"
#include "guitoolkit/grid/column_dlg.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui = vexa::ui;

namespace {

// Runs the dialog against a grid of 3 rows and 5 columns with one fixed row and two fixed columns,
// so columns 2 to 4 are the ones the dialog lists. Marks go to an ini file of the test's own.
class GridColumnDlgTest : public gridtest::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Make(3, 5, 1, 2);
        // The texts of row 0 are the headings that the dialog shows as its entries.
        for (int c = 0; c < 5; ++c)
            grid->SetItemText(0, c, "F" + std::to_string(c));
        iniPath = vexa::test::TempPath("columns/grid.ini");
        vexa::test::WriteFile(iniPath, "");
        conf = std::make_unique<CConf>(iniPath.c_str());
    }
    // Opens the file anew instead of asking conf, so a value counts only once it has reached the
    // file. A missing key gives "".
    std::string Stored(const char* section) const {
        return CConf(iniPath.c_str()).GetIniKeyValue(section, "Table", "");
    }
    // Runs the dialog; script sees the list and may press Apply.
    int Run(int firstCol, int mode, const std::function<void(CColumnDlg&)>& script) {
        // The script has to be queued before DoModal, which does not return until the dialog is
        // ended. It closes with IDCANCEL, so whatever changed came from Apply and not from closing
        // the dialog.
        services->dialogs.scripts.push_back([&](ui::CDialog& d) {
            auto& dlg = static_cast<CColumnDlg&>(d);
            script(dlg);
            dlg.EndDialog(ui::IDCANCEL);
        });
        CColumnDlg dlg(host.get(), grid.get(), "Table", conf.get(), firstCol, mode);
        return static_cast<int>(dlg.DoModal());
    }
    static void Apply(CColumnDlg& dlg) { dlg.SendMessage(ui::WM_COMMAND, IDC_COLUMN_APPLY); }

    std::string iniPath;
    std::unique_ptr<CConf> conf;
};

TEST_F(GridColumnDlgTest, VisibilityListsColumnsAndShowsAHiddenOneAgain) {
    // Width 0 is what hides a column; the dialog must show it as unchecked.
    grid->SetColumnWidth(3, 0);
    Run(2, 0, [&](CColumnDlg& dlg) {
        EXPECT_EQ(dlg.GetWindowText(), "Column Visibility");
        ui::CCheckListBox& list = dlg.List();
        ASSERT_EQ(list.GetCount(), 3);
        EXPECT_EQ(list.GetText(0), "F2");
        // The item data carries the grid's column number: entry 2 stands for column 4, as the two
        // fixed columns are not listed.
        EXPECT_EQ(list.GetItemData(2), 4u);
        EXPECT_EQ((std::vector<int>{list.GetCheck(0), list.GetCheck(1), list.GetCheck(2)}),
                  (std::vector<int>{1, 0, 1}));
        list.SetCheck(1, 1);
        list.SetCheck(2, 0);
        Apply(dlg);
        EXPECT_TRUE(dlg.IsWindow()) << "the dialog stays open";
    });
    EXPECT_GT(grid->GetColumnWidth(3), 0) << "checked: width 30, then its automatic width";
    EXPECT_EQ(grid->GetColumnWidth(4), 0);
    // One mark per column from column 2 on: 2 shown, 3 shown again, 4 hidden.
    EXPECT_EQ(Stored("FieldVisible"), "110");
}

// Check and stored mark run opposite ways here: a checked entry means protected, while the mark is
// 1 for editable. Column 2 checked and columns 3 and 4 unchecked give "011".
TEST_F(GridColumnDlgTest, ProtectionStoresEditableMarks) {
    grid->EnableColumnEdit(3, false);
    Run(2, 1, [&](CColumnDlg& dlg) {
        EXPECT_EQ(dlg.GetWindowText(), "Column Protection");
        EXPECT_EQ(dlg.List().GetCheck(1), 1);
        dlg.List().SetCheck(0, 1);
        dlg.List().SetCheck(1, 0);
        Apply(dlg);
        Apply(dlg); // twice without changes writes the same value
    });
    EXPECT_FALSE(grid->IsColumnEditable(2));
    EXPECT_TRUE(grid->IsColumnEditable(3));
    EXPECT_EQ(Stored("FieldEditable"), "011");
}

TEST_F(GridColumnDlgTest, FirstColumnBelowOrAboveTheFixedCount) {
    struct Case {
        int firstCol;
        int mode;
        const char* section;
        const char* stored;
    };
    // The marks start at firstCol, while the list starts at the first non-fixed column. From 0,
    // the fixed columns 0 and 1 give "11" and columns 2 to 4 add "110". From 1 in mode 1, one
    // fixed column gives "0", followed by "110". From 3, only columns 3 and 4 are left: "10".
    const Case cases[] = {
        {0, 0, "FieldVisible", "11110"}, // one fill character per fixed column from the first on
        {1, 1, "FieldEditable", "0110"},
        {3, 0, "FieldVisible", "10"}, // the mark of column 2 would lie before the start: not written
    };
    for (const Case& c : cases) {
        Run(c.firstCol, c.mode, [&](CColumnDlg& dlg) {
            // In both modes the checks leave columns 2 and 3 shown or editable and turn column 4
            // off, so the rows differ only in how the marks are laid out.
            dlg.List().SetCheck(1, c.mode == 0 ? 1 : 0);
            dlg.List().SetCheck(2, c.mode == 0 ? 0 : 1);
            dlg.List().SetCheck(0, c.mode == 0 ? 1 : 0);
            Apply(dlg);
        });
        EXPECT_EQ(Stored(c.section), c.stored) << c.firstCol;
        // All rows share one grid, so column 4 is shown and editable again before the next one.
        grid->SetColumnWidth(4, 40);
        grid->EnableColumnEdit(4, true);
    }
}

TEST_F(GridColumnDlgTest, AGridWithoutNonFixedColumnsStoresOnlyFillCharacters) {
    // Cuts the grid down to its two fixed columns, which leaves the list nothing to show.
    grid->SetColumnCount(2);
    Run(0, 0, [&](CColumnDlg& dlg) {
        EXPECT_EQ(dlg.List().GetCount(), 0);
        Apply(dlg);
    });
    EXPECT_EQ(Stored("FieldVisible"), "11");
}

} // namespace
