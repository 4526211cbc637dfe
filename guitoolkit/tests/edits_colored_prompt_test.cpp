/*
 * Tests two coloured edits, the context menu of one of them, and an edit that shows a prompt while
 * it is empty. The controls are attached to a host dialog that supplies the parent's brush and
 * records the commands passed up to it. Colours are checked by asking the edit as painting does,
 * and keys and clicks are played by input scripts. For the prompt edit the tests compare the text
 * in the widget with the text the program reads, because the prompt appears only in the first.
 */
#include "guitoolkit/edits/color_edit.h"
#include "guitoolkit/edits/result_edit.h"
#include "guitoolkit/edits/x_edit_prompt.h"
#include "guitoolkit/tests/edits_test_support.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <QLineEdit>

#include <cstring>
#include <string>

using namespace vexa::ui;
using vexa::ui::testing::InputScript;

namespace {

class EditsColoredPromptTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(host.Open());
    }
    void TearDown() override {
        host.DestroyWindow();
        UiTest::TearDown();
    }
    // The brush and text colour a colour request of edit ends with.
    static std::pair<const CBrush*, COLORREF> AskColors(CEdit& edit) {
        CDC* dc = edit.GetDC();
        const CBrush* brush = edit.RequestCtlColor(*dc);
        const COLORREF text = dc->GetTextColor();
        edit.ReleaseDC(dc);
        return {brush, text};
    }
    // Reads the Qt widget directly, so a visible prompt is included, whereas GetWindowText reports
    // an empty text for it. The cast requires an edit that is built on a QLineEdit.
    static std::string Shown(CEdit& edit) {
        return static_cast<QLineEdit*>(edit.GetWidget())->text().toStdString();
    }

    EditHostDlg host;
};

TEST_F(EditsColoredPromptTest, ColouredEditsUseTheParentsBrushUntilTheirOwn) {
    const CBrush parentBrush(RGB(1, 2, 3));
    host.brush = &parentBrush;
    CColorEdit color;
    CResultEdit result;
    ASSERT_TRUE(host.Attach(color, 100));
    ASSERT_TRUE(host.Attach(result, 101));

    color.SetTextColor(RGB(200, 0, 0));
    result.SetTextColor(RGB(0, 200, 0));
    // The pairs compare the brush by address. Until a back colour is set, the edit uses its own
    // text colour together with the parent's brush.
    EXPECT_EQ(AskColors(color), std::make_pair(&parentBrush, RGB(200, 0, 0)));
    EXPECT_EQ(AskColors(result), std::make_pair(&parentBrush, RGB(0, 200, 0)));

    color.SetBackColor(RGB(10, 20, 30));
    result.SetBackColor(RGB(40, 50, 60));
    const auto [colorBrush, colorText] = AskColors(color);
    const auto [resultBrush, resultText] = AskColors(result);
    ASSERT_NE(colorBrush, &parentBrush);
    ASSERT_NE(resultBrush, &parentBrush);
    EXPECT_EQ(colorBrush->GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(resultBrush->GetColor(), RGB(40, 50, 60));
    EXPECT_EQ(colorText, RGB(200, 0, 0));

    // Painting applies the answer to the control.
    host.ShowWindow(SW_SHOW);
    vexa::ui::testing::PumpEvents();
    // repaint draws at once, so the palette can be checked on the next line.
    color.GetWidget()->repaint();
    EXPECT_EQ(color.GetWidget()->palette().color(QPalette::Base), QColor(10, 20, 30));
    EXPECT_EQ(color.GetWidget()->palette().color(QPalette::Text), QColor(200, 0, 0));
}

TEST_F(EditsColoredPromptTest, ResultEditShortcutsAndItsOwnMenu) {
    CResultEdit result;
    ASSERT_TRUE(host.Attach(result, 100));
    result.SetWindowText("route table");
    InputScript keys(result);
    keys.Modifiers(Qt::ControlModifier).Key(Qt::Key_A).Key(Qt::Key_C).Run();
    EXPECT_EQ(services->clipboard.text, "route table");

    // Without its own menu a right click asks nothing.
    InputScript(result).RightPress(CPoint(5, 6)).Run();
    EXPECT_TRUE(services->popupMenu.asked.empty());

    result.SetSelfContextMenu(true);
    // Queues the menu choice in advance; the id is that of the menu's first item.
    services->popupMenu.answers = {57607};
    InputScript(result).RightPress(CPoint(5, 6)).Run();
    ASSERT_EQ(services->popupMenu.asked.size(), 1u);
    // The menu is placed in screen coordinates, so the click point is converted before the two are
    // compared.
    CPoint at(5, 6);
    result.ClientToScreen(at);
    EXPECT_EQ(services->popupMenu.asked[0].point, at);
    const CMenu& menu = services->popupMenu.asked[0].menu;
    ASSERT_EQ(menu.GetMenuItemCount(), 3);
    EXPECT_EQ(menu.GetMenuItemID(0), 57607u);
    EXPECT_EQ(menu.GetMenuString(1, MF_BYPOSITION), "P&rint Setup...");
    EXPECT_EQ(menu.GetMenuItemID(2), 57609u);
    // The chosen command went to the edit, whose base handling passes it up.
    EXPECT_EQ(host.commands, std::vector<uint32_t>{57607});

    // The copy command is the edit's own.
    services->clipboard.SetText("");
    result.SetSel(0, 5);
    result.SendMessage(WM_COMMAND, CResultEdit::ID_EDIT_COPY);
    EXPECT_EQ(services->clipboard.text, "route");
    // The count stays at 1 because the edit handles copy itself and does not pass it to the host.
    EXPECT_EQ(host.commands.size(), 1u);
}

// The buffer form cuts a text outside ASCII at a whole character.
TEST_F(EditsColoredPromptTest, TheBufferFormCutsAtWholeCharacters) {
    CXEditPrompt prompt;
    ASSERT_TRUE(host.Attach(prompt, 100));
    // The text has 6 bytes: a, two for the accented letter, t, and two more. The "t" is no hex
    // digit, so it ends the escape before it.
    host.SetDlgItemText(100, "a\xC3\xA9t\xC3\xA9"); // "été" after an "a"
    // The size includes the closing zero. Size 3 leaves room for 2 bytes, which would split the
    // first accented letter, so only "a" is returned. Size 6 has room for 5 bytes but stops after
    // 4 for the same reason, and size 7 takes the whole text.
    const std::pair<int, const char*> cases[] = {{2, "a"},          {3, "a"},
                                                 {4, "a\xC3\xA9"},  {5, "a\xC3\xA9t"},
                                                 {6, "a\xC3\xA9t"}, {7, "a\xC3\xA9t\xC3\xA9"}};
    for (const auto& [size, text] : cases) {
        // The old content would show through if the call left the buffer unwritten or without its
        // closing zero.
        char buffer[16] = "junk";
        EXPECT_EQ(prompt.GetWindowText(buffer, size), static_cast<int>(std::strlen(text))) << size;
        EXPECT_STREQ(buffer, text) << size;
    }
}

TEST_F(EditsColoredPromptTest, PromptShowsGreyReadsEmptyAndReturnsAfterFocusLoss) {
    CXEditPrompt prompt;
    ASSERT_TRUE(host.Attach(prompt, 100));
    EXPECT_EQ(Shown(prompt), "<Enter text here>");
    EXPECT_EQ(host.GetDlgItemText(100), "");
    EXPECT_EQ(prompt.GetWindowText(), "");
    // The buffer form also reports an empty text while the prompt is showing, and it overwrites
    // the old content.
    char buffer[8] = "junk";
    EXPECT_EQ(prompt.GetWindowText(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(AskColors(prompt).second, RGB(119, 121, 118));

    // Empty text changes nothing; the prompt itself keeps the prompt.
    prompt.SetWindowText("");
    prompt.SetWindowText("<Enter text here>");
    EXPECT_TRUE(prompt.IsShowingPrompt());
    EXPECT_EQ(Shown(prompt), "<Enter text here>");

    // Typing starts from an empty edit.
    InputScript(prompt).Type("ab").Run();
    EXPECT_FALSE(prompt.IsShowingPrompt());
    EXPECT_EQ(host.GetDlgItemText(100), "ab");
    EXPECT_NE(AskColors(prompt).second, RGB(119, 121, 118));

    // Deleting everything and leaving the field brings the prompt back.
    InputScript(prompt).Key(Qt::Key_Backspace).Key(Qt::Key_Backspace).Run();
    // An empty edit does not show the prompt again by itself; losing the focus is what brings it
    // back.
    prompt.SendMessage(WM_KILLFOCUS);
    EXPECT_TRUE(prompt.IsShowingPrompt());
    EXPECT_EQ(Shown(prompt), "<Enter text here>");

    // A click leaves it too; disabling clears it, enabling empty shows it again.
    InputScript(prompt).Click(CPoint(3, 3)).Run();
    EXPECT_EQ(Shown(prompt), "");
    // The click has just removed the prompt, so Reset brings it back and gives the disabling step
    // something to clear.
    prompt.Reset();
    prompt.EnableWindow(false);
    EXPECT_EQ(Shown(prompt), "");
    prompt.EnableWindow(true);
    EXPECT_EQ(Shown(prompt), "<Enter text here>");

    // A program's text ends the prompt; an empty prompt never shows.
    host.SetDlgItemText(100, "set");
    EXPECT_EQ(prompt.GetWindowText(), "set");
    // The edit is emptied and loses the focus, just as in the case that restored the prompt above,
    // so the empty prompt text is the only difference.
    prompt.SetPromptText("");
    prompt.SetWindowText("");
    prompt.SendMessage(WM_KILLFOCUS);
    EXPECT_EQ(Shown(prompt), "");
}

} // namespace
