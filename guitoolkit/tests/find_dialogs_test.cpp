/*
 * Tests the find box, the replace box, the modeless find box and the report search. The two modal
 * boxes are driven by scripts that must be queued before DoModal, because the script runs while
 * the box is open. The modeless box is driven directly and hands its request to a search action,
 * either one that records what it was asked or the real report action. Message boxes are collected
 * by the fixture's services, so a test can check which of them appeared.
 */
#include "guitoolkit/bridge/gui_toolkit_init.h"
#include "guitoolkit/find/find_dlg.h"
#include "guitoolkit/find/find_str_dlg.h"
#include "guitoolkit/find/find_xtp_report_action.h"
#include "guitoolkit/grid/grid_ctrl.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/toolkit/xtp_report_control.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using vexa::ui::CDialog;
using vexa::ui::CRect;
using vexa::ui::CWnd;
using vexa::ui::IDCANCEL;
using vexa::ui::IDOK;

// Gives each test a visible host window with a grid in it. The host also serves as a parent that
// is not a grid.
class FindTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InitGuiToolkit();
        services->messageBox.AllowUnscripted();
        host = std::make_unique<CWnd>();
        ASSERT_TRUE(host->Create(nullptr, CRect(0, 0, 500, 400), 0, vexa::ui::WS_VISIBLE));
        grid = std::make_unique<CGridCtrl>(8, 5, 1, 1);
        ASSERT_TRUE(grid->Create(CRect(0, 0, 400, 300), host.get(), 1));
    }
    // The grid is a child of the host, so it goes first, and both go before the base fixture shuts
    // down.
    void TearDown() override {
        grid.reset();
        host.reset();
        UiTest::TearDown();
    }
    // Queues one script for one modal box. A test that opens several boxes queues a script before
    // each of them.
    void Script(std::function<void(CDialog&)> script) {
        services->dialogs.scripts.push_back(std::move(script));
    }

    // Declared before the grid, so that member destruction, which runs in reverse order, also
    // removes the child before its parent.
    std::unique_ptr<CWnd> host;
    std::unique_ptr<CGridCtrl> grid;
};

// A search action that answers from a queue and keeps what it was asked.
class RecordingAction : public FindActionIntf {
public:
    // Copies the context, so the request can still be read after the caller's context is gone.
    // Answers are used from the front and an empty queue means not found: with {true, false} the
    // first call finds, and the second and any later one do not.
    bool FindNext(const FIND_CONTEXT* context) override {
        asked.push_back(*context);
        const bool found = !answers.empty() && answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        return found;
    }
    void PromptFindEnd() override { ++ends; }
    std::vector<FIND_CONTEXT> asked;
    std::vector<bool> answers;
    int ends = 0;
};

// Covers both directions: the box is filled from the grid's fields, and the result is left in the
// dialog's own members without being written back to the grid.
TEST_F(FindTest, TheFindBoxStartsFromTheGridsTextAndTakesTwentyCharacters) {
    grid->m_strFindText = "last";
    grid->m_bFindInColumn = 1;
    Script([](CDialog& dlg) {
        EXPECT_EQ(dlg.GetDlgItemText(IDC_FIND_TEXT), "last");
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_FIND_ONLY_COLUMN), 1);
        dlg.SetDlgItemText(IDC_FIND_TEXT, std::string(21, 'x'));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_FIND_TEXT), std::string(20, 'x')) << "the box takes 20 characters";
        dlg.SetDlgItemText(IDC_FIND_TEXT, "next");
        dlg.CheckDlgButton(IDC_FIND_ONLY_COLUMN, 0);
        dlg.PressButton(IDC_FIND_BUTTON);
    });
    CFindDlg dlg(grid.get());
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strFind, "next");
    EXPECT_EQ(dlg.m_bOnlyCurrentColumn, 0);
    EXPECT_EQ(grid->m_strFindText, "last") << "the caller runs the search";
}

TEST_F(FindTest, BothBoxesCountCharactersNotBytes) {
    // Seven and twenty CJK characters (three bytes each), twenty accented letters (two bytes each).
    std::string twentyCjk;
    for (int i = 0; i < 20; ++i)
        twentyCjk += "\xe4\xba\xa4";
    std::string manyAccents;
    // Each letter takes two bytes, so the 40-byte cut used below falls between letters and leaves
    // twenty whole ones.
    for (int i = 0; i < 100; ++i)
        manyAccents += "\xc3\xa9";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"seven CJK", "\xe4\xba\xa4\xe6\x8d\xa2\xe6\x9c\xba\xe6\xa0\xb8\xe5\xbf\x83\xe8\xb7\xaf\xe7\x94\xb1"},
        {"twenty CJK", twentyCjk},
        {"twenty accents", manyAccents.substr(0, 40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list of messages grows over the whole test, so it is emptied for each case to make
        // the check at the end of the pass speak for that case alone.
        services->messageBox.asked.clear();
        // Capturing c by reference works because DoModal runs the script before this pass of the
        // loop ends.
        Script([&](CDialog& dlg) {
            dlg.SetDlgItemText(IDC_FIND_TEXT, c.text);
            EXPECT_EQ(dlg.GetDlgItemText(IDC_FIND_TEXT), c.text);
            dlg.PressButton(IDC_FIND_BUTTON);
        });
        CFindDlg dlg(grid.get());
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strFind, c.text);
        EXPECT_TRUE(services->messageBox.asked.empty());
    }

    // The modeless box takes 128 characters: a hundred accented letters are 200 bytes.
    RecordingAction action;
    CFindStrDlg owner;
    ASSERT_TRUE(owner.Create(&action, host.get()));
    services->messageBox.asked.clear();
    owner.SetFindStr(manyAccents);
    owner.FindNext();
    EXPECT_TRUE(services->messageBox.asked.empty());
    ASSERT_EQ(action.asked.size(), 1u);
    EXPECT_EQ(action.asked[0].text, manyAccents);
}

TEST_F(FindTest, TheReplaceBoxStartsBelowTheFocusCellAndTogglesTheColumnSearch) {
    grid->SetFocusCell(4, 2);
    grid->m_bFindInColumn = 0;
    Script([this](CDialog& dlg) {
        // The start is the row after the focus cell, 4 + 1 = 5, in the same column. It is already
        // set when the script begins, and so is the column search, which was 0 before the box
        // opened.
        EXPECT_EQ(grid->m_nFindRow, 5);
        EXPECT_EQ(grid->m_nFindCol, 2);
        EXPECT_EQ(grid->m_bFindInColumn, 1);
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_FIND_ONLY_COLUMN), 1);
        // Pressing the check box changes the grid's flag at once, without waiting for a search.
        dlg.PressButton(IDC_FIND_ONLY_COLUMN);
        EXPECT_EQ(grid->m_bFindInColumn, 0);
        dlg.SetDlgItemText(IDC_REPLACE_FIND_TEXT, "abc");
        // Moving the focus while the box is open shows that the button computes the start again:
        // focus (6, 3) gives row 7, column 3, not the (5, 2) found at opening.
        grid->SetFocusCell(6, 3);
        dlg.PressButton(IDC_FIND_BUTTON);
        EXPECT_EQ(grid->m_strFindText, "abc");
        EXPECT_EQ(grid->m_nFindRow, 7) << "the start follows the focus cell";
        EXPECT_EQ(grid->m_nFindCol, 3);
    });
    CReplaceDlg dlg(grid.get());
    dlg.DoModal();
}

TEST_F(FindTest, WithoutAGridTheReplaceBoxLeavesItsControlsEmpty) {
    grid->m_strFindText = "kept";
    Script([](CDialog& dlg) { EXPECT_EQ(dlg.GetDlgItemText(IDC_REPLACE_FIND_TEXT), ""); });
    // The parent is a plain window, so the box has no grid to read from: the text "kept" does not
    // appear in it and the grid's start row stays 0.
    CReplaceDlg dlg(host.get());
    dlg.DoModal();
    EXPECT_EQ(grid->m_nFindRow, 0);
}

TEST_F(FindTest, TheModelessBoxEnablesFindNextWithTextAndAsksTheAction) {
    RecordingAction action;
    action.answers = {true, false};
    CFindStrDlg owner;
    ASSERT_TRUE(owner.Create(&action, host.get()));
    // The second call is refused while the first box exists, and the box from the first call stays
    // in use.
    EXPECT_FALSE(owner.Create(&action, host.get())) << "one box only";
    CFindStrDlgImpl* dlg = owner.GetDlg();
    EXPECT_FALSE(dlg->IsDlgItemEnabled(IDOK));
    auto* edit = qobject_cast<QLineEdit*>(dlg->GetControl(IDC_FIND_STR_TEXT));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // Real key input goes through the edit's change notification, which is what enables the
    // button.
    vexa::ui::testing::InputScript(edit).Type("a").Run();
    EXPECT_TRUE(dlg->IsDlgItemEnabled(IDOK));
    EXPECT_EQ(owner.GetFindStr(), "a");

    // Up is sent as direction 0 and Down as 1. The options are read when a search starts, so the
    // first request carries Up with match case and the second one Down.
    dlg->PressButton(IDC_FIND_STR_UP);
    dlg->CheckDlgButton(IDC_FIND_STR_MATCH_CASE, 1);
    dlg->PressButton(IDOK);
    dlg->PressButton(IDC_FIND_STR_DOWN);
    // Searching through the owner uses the same text and options as the button, so it adds the
    // second request to the same list.
    owner.FindNext();
    ASSERT_EQ(action.asked.size(), 2u);
    EXPECT_EQ(action.asked[0].text, "a");
    EXPECT_EQ(action.asked[0].direction, 0);
    EXPECT_TRUE(action.asked[0].matchCase);
    EXPECT_EQ(action.asked[1].direction, 1);
    EXPECT_EQ(action.ends, 1) << "only the search that found nothing ends with the prompt";

    // Cancel only hides the modeless box. The window lives on, so its text can still be set and
    // its button state still follows.
    dlg->PressButton(IDCANCEL);
    EXPECT_TRUE(dlg->IsWindow());
    EXPECT_FALSE(dlg->IsWindowVisible());
    owner.SetFindStr("");
    EXPECT_FALSE(dlg->IsDlgItemEnabled(IDOK));
    owner.FindNext();
    EXPECT_EQ(action.asked.size(), 2u) << "no search for an empty text";
    // Destroying the window clears the handle, but the dialog object stays with the owner. Test
    // the handle, not the pointer, to learn whether a box is open.
    owner.DestroyWindow();
    EXPECT_EQ(owner.GetSafeHwnd(), vexa::ui::kNullWnd);
    EXPECT_NE(owner.GetDlg(), nullptr);
}

// ---- the report search ----

class ReportFindTest : public FindTest {
protected:
    // One row per caption, in column 1 (column 0 holds the row number).
    void Fill(const std::vector<std::string>& captions) {
        // Replaces a report from an earlier call. The host must exist already, as it is the
        // parent.
        report = std::make_unique<vexa::ui::CXTPReportControl>();
        ASSERT_TRUE(report->Create(vexa::ui::WS_VISIBLE, CRect(0, 0, 300, 200), host.get(), 7));
        report->AddColumn("#", 30);
        report->AddColumn("Name", 100);
        for (size_t i = 0; i < captions.size(); ++i) {
            auto record = std::make_unique<vexa::ui::CXTPReportRecord>();
            record->AddItem(std::make_unique<vexa::ui::CXTPReportRecordItem>(std::to_string(i)));
            record->AddItem(std::make_unique<vexa::ui::CXTPReportRecordItem>(captions[i]));
            report->AddRecord(std::move(record));
        }
        // The rows are built from the records here, so the records have to be added first for
        // GetRows to return them.
        report->Populate();
    }
    // Gives -1 when no row has the focus, which cannot be mistaken for a row index.
    int Focused() const { return report->GetFocusedRow() ? report->GetFocusedRow()->GetIndex() : -1; }
    // Calls the action without a box, with direction 1 for down and 0 for up. No end prompt comes
    // into play on this path.
    bool Find(CFindXTPReportAction& action, const std::string& text, int direction, bool matchCase = false) {
        FIND_CONTEXT context;
        context.text = text;
        context.direction = direction;
        context.matchCase = matchCase;
        return action.FindNext(&context);
    }
    // The report is a child of the host, which the base TearDown destroys, so it has to go before
    // that.
    void TearDown() override {
        report.reset();
        FindTest::TearDown();
    }
    std::unique_ptr<vexa::ui::CXTPReportControl> report;
};

// The focus is both the start and the result of a search. Down from row 0 the hits are rows 2 and
// 4, and back up they are 2 and 0. A search that fails leaves the focus where it was, so the next
// one continues from there.
TEST_F(ReportFindTest, SearchesOneColumnFromTheFocusedRowWithCaseAndWithoutWrapping) {
    Fill({"abc", "ABC", "xabcx", "other", "abc again"});
    CFindXTPReportAction action(report.get());
    action.SetFindColIndex(1);
    report->SetFocusedRow(report->GetRows()->GetAt(0));
    // The focused row itself is skipped, and ABC never matches abc, whatever match case says.
    EXPECT_TRUE(Find(action, "abc", 1, false));
    EXPECT_EQ(Focused(), 2);
    EXPECT_TRUE(Find(action, "abc", 1, true));
    EXPECT_EQ(Focused(), 4);
    EXPECT_FALSE(Find(action, "abc", 1)) << "no wrap at the end";
    EXPECT_EQ(Focused(), 4);
    EXPECT_TRUE(Find(action, "abc", 0));
    EXPECT_EQ(Focused(), 2);
    EXPECT_TRUE(Find(action, "abc", 0));
    EXPECT_EQ(Focused(), 0);
    EXPECT_FALSE(Find(action, "abc", 0)) << "up from the first row";
    EXPECT_FALSE(Find(action, "abc", 2)) << "no such direction";
    // Column 0 holds the numbers only.
    action.SetFindColIndex(0);
    // The focus is on row 0 and only the number of row 3 contains the text.
    EXPECT_TRUE(Find(action, "3", 1));
    EXPECT_EQ(Focused(), 3);
}

TEST_F(ReportFindTest, MissingRowsOrItemsEndTheSearchWithTheEndMessage) {
    // An action made without a report reports not found.
    CFindXTPReportAction none;
    EXPECT_FALSE(Find(none, "a", 1));
    Fill({"a", "b"});
    CFindXTPReportAction action(report.get());
    action.SetFindColIndex(5);
    report->SetFocusedRow(report->GetRows()->GetAt(0));
    EXPECT_FALSE(Find(action, "b", 1)) << "no item in the search column";
    // The copy searches the same report but has its own column, so setting column 1 here leaves
    // the original on column 5, where the rows have no item.
    CFindXTPReportAction copy = action;
    copy.SetFindColIndex(1);
    EXPECT_TRUE(Find(copy, "b", 1));

    // Through the modeless box: the end message is the action's.
    CFindStrDlg owner;
    ASSERT_TRUE(owner.Create(&action, host.get()));
    owner.SetFindStr("zzz");
    owner.FindNext();
    // A count of one also shows that the failed direct searches above raised no message: the
    // prompt comes only through the box.
    ASSERT_EQ(services->messageBox.asked.size(), 1u);
    EXPECT_EQ(services->messageBox.asked[0].text, "The Corrin has finished searching.");
    EXPECT_TRUE(services->messageBox.asked[0].type & vexa::ui::MB_ICONINFORMATION);
    EXPECT_EQ(owner.GetDlg()->GetDlgItemText(IDOK), "Find Next");
}

} // namespace
