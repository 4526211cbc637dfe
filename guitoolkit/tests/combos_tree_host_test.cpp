/*
 * Exercises the host side of a combo with its own drop window: how it opens, what closes it and
 * what happens to caption, tip and parent. Opening places the drop window under the combo, gives
 * it the mouse capture and puts a message hook on the parent, through which moves and commands of
 * the parent close the list. Each close asks the content for its text once, so the asked counter
 * doubles as a count of closes. The hook is shared by the combos of one parent and must be gone
 * once the last of them has closed.
 */
#include "guitoolkit/tests/combos_tree_test_support.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/messages.h"
#include "platform/ui/wnd/visual_style.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using combostest::AnswerCombo;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CWnd;
namespace uit = vexa::ui::testing;

class CombosTreeHostTest : public uit::UiTest {
protected:
    void SetUp() override {
        uit::UiTest::SetUp();
        dialog = std::make_unique<CWnd>();
        ASSERT_TRUE(dialog->Create(nullptr, CRect(100, 100, 500, 400), 0, vexa::ui::WS_POPUP | vexa::ui::WS_VISIBLE));
        ASSERT_TRUE(combo.Create(vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE, CRect(10, 10, 130, 34), dialog.get(), 501));
        ASSERT_TRUE(other.Create(vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE, CRect(10, 50, 130, 74), dialog.get(), 502));
        ASSERT_NE(combo.Tree(), nullptr);
        uit::PumpEvents();
    }
    void TearDown() override {
        // Both combos are members that outlive the dialog pointer's reset, so their windows are
        // closed before the parent is destroyed.
        combo.DestroyWindow();
        other.DestroyWindow();
        dialog.reset();
        uit::UiTest::TearDown();
    }

    std::unique_ptr<CWnd> dialog;
    AnswerCombo combo;
    AnswerCombo other;
};

TEST_F(CombosTreeHostTest, KeysToggleTheDropDown) {
    combo.SetFocus();
    // Without Alt these keys must not open the list; only F4 and Alt with an arrow do so below.
    uit::InputScript(combo).Key(Qt::Key_Up).Key(Qt::Key_Down).Key(Qt::Key_Space).Run();
    EXPECT_FALSE(combo.IsDropped());

    uit::InputScript(combo).Key(Qt::Key_F4).Run();
    ASSERT_TRUE(combo.IsDropped());
    // The drop window sits under the combo, as wide as it.
    const CRect drop = combo.GetDropWnd()->GetWindowRect();
    EXPECT_EQ(drop.left, combo.GetWindowRect().left);
    EXPECT_EQ(drop.top, combo.GetWindowRect().bottom);
    // The combo spans x 10 to 130, hence 120. The height of 220 applies as long as
    // SetDroppedHeight has not been called.
    EXPECT_EQ(drop.Width(), 120);
    EXPECT_EQ(drop.Height(), 220);
    EXPECT_TRUE(dialog->HasMessageHook(CUserComboBox::ParentHookKey()));

    // Setting the answer while the list is open is early enough, because it is read at closing
    // time.
    combo.Tree()->text = "picked";
    uit::InputScript(*combo.Tree()).Key(Qt::Key_Escape).Run();
    EXPECT_FALSE(combo.IsDropped());
    EXPECT_EQ(combo.Tree()->asked, 1);
    EXPECT_EQ(combo.GetWindowText(), "picked");
    EXPECT_FALSE(dialog->HasMessageHook(CUserComboBox::ParentHookKey()));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
        // The focus is set anew in each round, since the previous open and close may have left it
        // elsewhere.
        combo.SetFocus();
        uit::InputScript(combo).Modifiers(Qt::AltModifier).Key(key).Run();
        EXPECT_TRUE(combo.IsDropped()) << key;
        // A second toggle straight to the combo closes it again.
        combo.SendMessage(CWnd::WM_SYSKEYDOWN, key == Qt::Key_Up ? vexa::ui::VK_UP : vexa::ui::VK_DOWN);
        EXPECT_FALSE(combo.IsDropped()) << key;
    }
    // One close by Escape and one for each of the two Alt rounds.
    EXPECT_EQ(combo.Tree()->asked, 3);
}

TEST_F(CombosTreeHostTest, ClickOpensAndPressesCloseOnce) {
    uit::InputScript(combo).Click(CPoint(20, 12)).Run();
    ASSERT_TRUE(combo.IsDropped());
    // With the capture on the drop window, presses outside it reach it as well, and it can close
    // on them.
    EXPECT_EQ(CWnd::GetCapture(), combo.GetDropWnd());
    // A press on the combo while it is open closes it, without opening it again.
    uit::InputScript(combo).Click(CPoint(20, 12)).Run();
    EXPECT_FALSE(combo.IsDropped());
    // A count of 1 shows that the press closed the list a single time; closing twice would ask the
    // content again.
    EXPECT_EQ(combo.Tree()->asked, 1);

    // A press elsewhere on the dialog closes it as well.
    uit::InputScript(combo).Click(CPoint(20, 12)).Run();
    ASSERT_TRUE(combo.IsDropped());
    // The point lies clear of the combo and of the drop window, which covers x 10 to 130 and y 34
    // to 254 of the dialog.
    uit::InputScript(*dialog).Press(CPoint(300, 250)).Run();
    EXPECT_FALSE(combo.IsDropped());
    EXPECT_EQ(combo.Tree()->asked, 2);
}

TEST_F(CombosTreeHostTest, ParentMoveAndCommandsClose) {
    combo.Drop(true);
    ASSERT_TRUE(combo.IsDropped());
    // Shifts the dialog by 40 and 20 at the same size, so the move alone has to close the list.
    // Otherwise the drop window would be left at the old place.
    dialog->MoveWindow(CRect(140, 120, 540, 420));
    uit::PumpEvents();
    EXPECT_FALSE(combo.IsDropped());
    EXPECT_EQ(combo.Tree()->asked, 1);

    // A command to the parent closes it unless the cursor lies on the combo.
    combo.Drop(true);
    // Moves the cursor off the dialog, which now starts at 140, 120. With the cursor on the combo
    // the command would leave the list open.
    vexa::ui::SetCursorPos(CPoint(0, 0));
    // The id 9 belongs to neither combo, so this stands for a command from some other control.
    dialog->SendMessage(vexa::ui::WM_COMMAND, 9);
    EXPECT_FALSE(combo.IsDropped());
    EXPECT_EQ(combo.Tree()->asked, 2);
}

TEST_F(CombosTreeHostTest, TwoCombosShareOneHookUntilTheLastCloses) {
    combo.Drop(true);
    // Opening the second combo by code leaves the first one open, which is what makes two users of
    // the same hook possible.
    other.Drop(true);
    ASSERT_TRUE(combo.IsDropped());
    ASSERT_TRUE(other.IsDropped());
    EXPECT_TRUE(dialog->HasMessageHook(CUserComboBox::ParentHookKey()));
    combo.Drop(false);
    // The hook has to survive the first close, since the other combo still depends on it to notice
    // its parent's moves and commands.
    EXPECT_TRUE(dialog->HasMessageHook(CUserComboBox::ParentHookKey()));
    other.Drop(false);
    EXPECT_FALSE(dialog->HasMessageHook(CUserComboBox::ParentHookKey()));
    EXPECT_EQ(combo.Tree()->asked, 1);
    EXPECT_EQ(other.Tree()->asked, 1);
}

TEST_F(CombosTreeHostTest, CaptionAndTipFromTheDropWindow) {
    combo.Tree()->text = "first";
    combo.Drop(true);
    combo.Drop(false);
    EXPECT_EQ(combo.GetWindowText(), "first");

    // -1 keeps the caption.
    combo.Tree()->result = -1;
    combo.Drop(true);
    combo.Drop(false);
    EXPECT_EQ(combo.GetWindowText(), "first");

    // A long text is the whole caption; the tip takes 997 characters and "...".
    combo.Tree()->result = 0;
    combo.Tree()->text = std::string(1500, 'x');
    // Fetches the text without opening or closing the list.
    combo.UpdateCaption();
    EXPECT_EQ(combo.GetWindowText().size(), 1500u);
    // 997 characters and three dots make 1000, while the caption above keeps all 1500.
    EXPECT_EQ(combo.GetToolTip().GetText(&combo, 1), std::string(997, 'x') + "...");
    EXPECT_EQ(combo.GetToolTip().GetMaxTipWidth(), 350);
    EXPECT_TRUE(combo.GetToolTip().IsActive());
}

TEST_F(CombosTreeHostTest, DroppedWidthIsTakenOnce) {
    EXPECT_EQ(combo.GetDroppedWidth(), 120);
    combo.MoveWindow(CRect(10, 10, 250, 34));
    // The drop width was taken when the combo was created 120 wide. Widening the window to 240
    // does not change it; only SetDroppedWidth does.
    EXPECT_EQ(combo.GetDroppedWidth(), 120);
    combo.SetDroppedWidth(309);
    combo.SetDroppedHeight(100);
    combo.Drop(true);
    EXPECT_EQ(combo.GetDropWnd()->GetWindowRect().Width(), 309);
    EXPECT_EQ(combo.GetDropWnd()->GetWindowRect().Height(), 100);
    combo.Drop(false);
}

TEST_F(CombosTreeHostTest, ClassicDrawingWithoutVisualStyles) {
    const bool old = vexa::ui::SetVisualStyleActive(false);
    const QImage img = uit::RenderWindow(combo);
    // The switch is global, so it is restored before the first assertion: a failing ASSERT leaves
    // the test at once and would keep the classic look on for later tests.
    vexa::ui::SetVisualStyleActive(old);
    ASSERT_EQ(img.width(), 120);
    ASSERT_EQ(img.height(), 24);
    // Button: inner (2,2)-(118,22), button from x 102; unpressed, its face starts one pixel in: L 103, T 3,
    // H 19. Arrow rows y = T + H/2 + i - 2 from x L + 3 + i to L + 10 - i.
    const QRgb black = qRgb(0, 0, 0);
    // With T 3 and H 19 the first row is 3 + 9 - 2 = 10. It covers x 106 to 112, and each further
    // row loses a pixel on both sides, so the rows are 7, 5, 3 and 1 wide. The pixels next to each
    // end must not be black, and the mask drops the alpha byte from the comparison.
    for (int i = 0; i < 4; ++i) {
        const int y = 10 + i;
        EXPECT_NE(img.pixel(106 + i - 1, y) & 0xFFFFFF, black & 0xFFFFFF) << i;
        for (int x = 106 + i; x < 113 - i; ++x)
            EXPECT_EQ(img.pixel(x, y) & 0xFFFFFF, black & 0xFFFFFF) << x << "," << y;
        EXPECT_NE(img.pixel(113 - i, y) & 0xFFFFFF, black & 0xFFFFFF) << i;
    }
    // The text area is the window colour; the frame column left of the button is button face.
    const QColor window = QColor::fromRgb(img.pixel(20, 12));
    EXPECT_EQ(window, QColor(Qt::white));
    EXPECT_NE(QColor::fromRgb(img.pixel(102, 12)), QColor(Qt::white));
}

} // namespace

namespace {

TEST(CombosTreeHostLifeTest, ParentGoingFirstWhileOpen) {
    // This test has no fixture to prepare the session, so it makes sure itself that an application
    // object exists before any window is created.
    uit::EnsureApplication();
    auto dialog = std::make_unique<CWnd>();
    ASSERT_TRUE(dialog->Create(nullptr, CRect(0, 0, 200, 200), 0, vexa::ui::WS_POPUP | vexa::ui::WS_VISIBLE));
    auto combo = std::make_unique<AnswerCombo>();
    ASSERT_TRUE(combo->Create(vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE, CRect(5, 5, 105, 25), dialog.get(), 9));
    combo->Drop(true);
    ASSERT_TRUE(combo->IsDropped());
    // The parent goes while the list is open and its hook is installed, so the combo object
    // outlives its own window. Pumping before and after its deletion lets messages still queued
    // for either be handled.
    dialog.reset();
    uit::PumpEvents();
    combo.reset();
    uit::PumpEvents();
    // Nothing of the closed pair stays behind: a new parent gets a fresh hook and loses it again.
    auto next = std::make_unique<CWnd>();
    ASSERT_TRUE(next->Create(nullptr, CRect(0, 0, 200, 200), 0, vexa::ui::WS_POPUP | vexa::ui::WS_VISIBLE));
    AnswerCombo again;
    ASSERT_TRUE(again.Create(vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE, CRect(5, 5, 105, 25), next.get(), 9));
    again.Drop(true);
    // A leftover entry for the first parent could make the combo think that a hook was already in
    // place. The new parent must get its own and lose it on close.
    EXPECT_TRUE(next->HasMessageHook(CUserComboBox::ParentHookKey()));
    again.Drop(false);
    EXPECT_FALSE(next->HasMessageHook(CUserComboBox::ParentHookKey()));
    again.DestroyWindow();
}

} // namespace
