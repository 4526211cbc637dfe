#include "guitoolkit/bridge/gui_toolkit_init.h"
#include "guitoolkit/find/find_dlg.h"
#include "guitoolkit/find/find_str_dlg.h"
#include "guitoolkit/grid/grid_ctrl.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using vexa::ui::CDialog;
using vexa::ui::CRect;
using vexa::ui::CWnd;
using vexa::ui::IDCANCEL;
using vexa::ui::IDOK;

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
    void TearDown() override {
        grid.reset();
        host.reset();
        UiTest::TearDown();
    }
    void Script(std::function<void(CDialog&)> script) {
        services->dialogs.scripts.push_back(std::move(script));
    }

    std::unique_ptr<CWnd> host;
    std::unique_ptr<CGridCtrl> grid;
};

// A search action that answers from a queue and keeps what it was asked.
class RecordingAction : public FindActionIntf {
public:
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

TEST_F(FindTest, TheReplaceBoxStartsBelowTheFocusCellAndTogglesTheColumnSearch) {
    grid->SetFocusCell(4, 2);
    grid->m_bFindInColumn = 0;
    Script([this](CDialog& dlg) {
        EXPECT_EQ(grid->m_nFindRow, 5);
        EXPECT_EQ(grid->m_nFindCol, 2);
        EXPECT_EQ(grid->m_bFindInColumn, 1);
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_FIND_ONLY_COLUMN), 1);
        dlg.PressButton(IDC_FIND_ONLY_COLUMN);
        EXPECT_EQ(grid->m_bFindInColumn, 0);
        dlg.SetDlgItemText(IDC_REPLACE_FIND_TEXT, "abc");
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
    CReplaceDlg dlg(host.get());
    dlg.DoModal();
    EXPECT_EQ(grid->m_nFindRow, 0);
}

TEST_F(FindTest, TheModelessBoxEnablesFindNextWithTextAndAsksTheAction) {
    RecordingAction action;
    action.answers = {true, false};
    CFindStrDlg owner;
    ASSERT_TRUE(owner.Create(&action, host.get()));
    EXPECT_FALSE(owner.Create(&action, host.get())) << "one box only";
    CFindStrDlgImpl* dlg = owner.GetDlg();
    EXPECT_FALSE(dlg->IsDlgItemEnabled(IDOK));
    auto* edit = qobject_cast<QLineEdit*>(dlg->GetControl(IDC_FIND_STR_TEXT));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    vexa::ui::testing::InputScript(edit).Type("a").Run();
    EXPECT_TRUE(dlg->IsDlgItemEnabled(IDOK));
    EXPECT_EQ(owner.GetFindStr(), "a");

    dlg->PressButton(IDC_FIND_STR_UP);
    dlg->CheckDlgButton(IDC_FIND_STR_MATCH_CASE, 1);
    dlg->PressButton(IDOK);
    dlg->PressButton(IDC_FIND_STR_DOWN);
    owner.FindNext();
    ASSERT_EQ(action.asked.size(), 2u);
    EXPECT_EQ(action.asked[0].text, "a");
    EXPECT_EQ(action.asked[0].direction, 0);
    EXPECT_TRUE(action.asked[0].matchCase);
    EXPECT_EQ(action.asked[1].direction, 1);
    EXPECT_EQ(action.ends, 1) << "only the search that found nothing ends with the prompt";

    dlg->PressButton(IDCANCEL);
    EXPECT_TRUE(dlg->IsWindow());
    EXPECT_FALSE(dlg->IsWindowVisible());
    owner.SetFindStr("");
    EXPECT_FALSE(dlg->IsDlgItemEnabled(IDOK));
    owner.FindNext();
    EXPECT_EQ(action.asked.size(), 2u) << "no search for an empty text";
    owner.DestroyWindow();
    EXPECT_EQ(owner.GetSafeHwnd(), vexa::ui::kNullWnd);
    EXPECT_NE(owner.GetDlg(), nullptr);
}

} // namespace
