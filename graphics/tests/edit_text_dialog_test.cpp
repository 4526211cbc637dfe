// The text input dialog: line breaks, Cancel, and the font dialog's answers.

#include "graphics/edit/text_input_dlg.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

namespace {

using EditTextDialog = vexa::ui::testing::UiTest;

} // namespace

// The script plays the user while DoModal runs, so it has to be queued before that call; `shown`
// is captured by reference and checked after the call returns.
TEST_F(EditTextDialog, LineBreaksShowAsLinesAndComeBackAsNewlines) {
    CTextInputDlg dlg;
    dlg.SetText("first\nsecond");
    std::string shown;
    services->dialogs.scripts.push_back([&](vexa::ui::CDialog& d) {
        shown = d.GetDlgItemText(CTextInputDlg::IDC_TEXT);
        d.SetDlgItemText(CTextInputDlg::IDC_TEXT, shown + "\r\nthird");
        d.PressButton(CTextInputDlg::IDC_OK);
    });
    EXPECT_EQ(dlg.DoModal(), vexa::ui::IDOK);
    // A stored "\n" reaches the edit control as "\r\n", and OK converts back: "first\r\nsecond"
    // plus "\r\nthird" is read as three lines joined by a plain "\n".
    EXPECT_EQ(shown, "first\r\nsecond");
    EXPECT_EQ(dlg.GetText(), "first\nsecond\nthird");
    EXPECT_EQ(services->dialogs.shown, (std::vector<uint32_t>{710}));
}

TEST_F(EditTextDialog, CancelKeepsTheText) {
    CTextInputDlg dlg;
    dlg.SetText("kept");
    services->dialogs.scripts.push_back([](vexa::ui::CDialog& d) {
        d.SetDlgItemText(CTextInputDlg::IDC_TEXT, "changed");
        d.PressButton(vexa::ui::IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), vexa::ui::IDCANCEL);
    // The control held "changed" when the dialog closed, so the edit must not reach the stored
    // text on Cancel.
    EXPECT_EQ(dlg.GetText(), "kept");
}

TEST_F(EditTextDialog, FontButtonKeepsWhatTheFontDialogAnswers) {
    CTextInputDlg dlg;
    const vexa::ui::LOGFONT start = dlg.GetLogFont();
    EXPECT_EQ(start.lfHeight, -16);
    vexa::ui::FontDialogResult cancelled;
    // The cancelled answer still carries another face and colour, so copying an answer without
    // looking at its code would fail the checks after the first button press.
    cancelled.code = vexa::ui::IDCANCEL;
    cancelled.font.SetFaceName("Other");
    cancelled.color = 0xFF;
    vexa::ui::FontDialogResult chosen;
    chosen.code = vexa::ui::IDOK;
    chosen.font = start;
    chosen.font.lfHeight = -20;
    chosen.color = 0x00FF00;
    services->fontDialog.answers = {cancelled, chosen};
    services->dialogs.scripts.push_back([&](vexa::ui::CDialog& d) {
        d.PressButton(CTextInputDlg::IDC_FONT);
        EXPECT_EQ(dlg.GetLogFont(), start);
        EXPECT_EQ(dlg.GetTextColor(), 0u);
        d.PressButton(CTextInputDlg::IDC_FONT);
        d.PressButton(vexa::ui::IDCANCEL);
    });
    dlg.DoModal();
    // The text dialog itself was closed with Cancel, yet the chosen font and colour stay: unlike
    // the text, they are taken over as soon as the font dialog answers OK.
    EXPECT_EQ(dlg.GetLogFont().lfHeight, -20);
    EXPECT_EQ(dlg.GetTextColor(), 0x00FF00u);
    ASSERT_EQ(services->fontDialog.asked.size(), 2u);
    EXPECT_EQ(services->fontDialog.asked[0].font, start);
}
