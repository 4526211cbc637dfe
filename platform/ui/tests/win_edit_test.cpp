/*
 * Drives a CEdit through window messages and Qt key events, then checks the text, selection and
 * caret it reports. The shared fixture gives a test a visible parent window with a single-line
 * edit on it. Tests that need another style, or control over when windows end, build their own
 * pair. In those the parent is created first, because Create takes it as an argument.
 */
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/edit.h"
#include "platform/ui/wnd/messages.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>
#include <string>

namespace vexa::ui {
namespace {

using WinEditTest = testing::UiTest;

struct Sel {
    int start = 0, end = 0;
};

Sel SelOf(const CEdit& edit) {
    Sel s;
    edit.GetSel(s.start, s.end);
    return s;
}

// sendEvent delivers before it returns and does not take ownership, so the event can live on the
// stack.
void Key(CWnd& wnd, Qt::Key key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(wnd.GetWidget(), &press);
}

// Counts the end of its window's life.
class CountingEdit : public CEdit {
public:
    // The counter belongs to the test, so it can still be read once the edit object is gone.
    explicit CountingEdit(int* ended) : m_ended(ended) {}

protected:
    void PostNcDestroy() override { ++*m_ended; }

private:
    int* m_ended;
};

class EditOnParent : public WinEditTest {
protected:
    void SetUp() override {
        WinEditTest::SetUp();
        ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 300, 200), 0, WS_VISIBLE));
        ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 110, 30), &parent, 5));
    }
    // Members are destroyed in reverse order, so the edit goes before the parent it sits on.
    CWnd parent;
    CEdit edit;
};

TEST_F(EditOnParent, TextSelectionAndTyping) {
    edit.SetWindowText("héllo");
    EXPECT_EQ(edit.GetWindowText(), "héllo");
    edit.SetSel(0, -1);
    EXPECT_EQ(SelOf(edit).end, 5) << "positions count characters, not bytes";
    edit.SendMessage(WM_CHAR, 'x');
    EXPECT_EQ(edit.GetWindowText(), "x") << "typing replaces the selection";
    edit.SendMessage(WM_CHAR, 'y');
    edit.SendMessage(WM_CHAR, VK_BACK);
    edit.SendMessage(WM_CHAR, VK_BACK);
    EXPECT_EQ(edit.GetWindowText(), "");
    edit.SendMessage(WM_CHAR, VK_BACK);
    EXPECT_EQ(edit.GetWindowText(), "") << "Backspace in an empty control";

    edit.SetWindowText("abcd");
    // From caret 4, two steps left give 2, so Delete takes the "c" after the caret and leaves
    // "abd", whose end is 3.
    edit.SetSel(4, 4);
    edit.SendMessage(WM_KEYDOWN, VK_LEFT);
    edit.SendMessage(WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(edit.GetCaretPos(), 2);
    edit.SendMessage(WM_KEYDOWN, VK_DELETE);
    EXPECT_EQ(edit.GetWindowText(), "abd");
    edit.SendMessage(WM_KEYDOWN, VK_HOME);
    EXPECT_EQ(edit.GetCaretPos(), 0);
    edit.SendMessage(WM_KEYDOWN, VK_END);
    EXPECT_EQ(edit.GetCaretPos(), 3);
}

TEST_F(EditOnParent, LimitHoldsAgainstTypingOnly) {
    edit.SetLimitText(3);
    edit.SetWindowText("abcdef");
    EXPECT_EQ(edit.GetWindowText(), "abcdef") << "a set text is kept whole";
    edit.SetWindowText("ab");
    edit.SetSel(2, 2);
    // With "ab" present and a limit of 3 there is room for one character: "x" goes in, "y" and "z"
    // are dropped.
    for (char c : std::string("xyz"))
        edit.SendMessage(WM_CHAR, static_cast<uint32_t>(c));
    EXPECT_EQ(edit.GetWindowText(), "abx");
    edit.SetSel(0, -1);
    edit.SendMessage(WM_CHAR, 'q');
    EXPECT_EQ(edit.GetWindowText(), "q") << "replacing the selection frees its room";
}

TEST_F(EditOnParent, QtKeysEditOnceThroughMessages) {
    edit.SetWindowText("");
    Key(edit, Qt::Key_A, "a");
    Key(edit, Qt::Key_B, "b");
    Key(edit, Qt::Key_Left);
    // The caret stands between "a" and "b" here, so Backspace removes the "a". Had each letter
    // been entered twice, "aab" would remain.
    Key(edit, Qt::Key_Backspace, "\b");
    EXPECT_EQ(edit.GetWindowText(), "b");
}

TEST_F(EditOnParent, ParentFontAndWidth) {
    LOGFONT small;
    // A negative height asks for the character height itself, here 8 pixels, well below the
    // parent's 30.
    small.lfHeight = -8;
    edit.SetFont(small);
    QFont big = parent.GetWidget()->font();
    big.setPixelSize(30);
    parent.GetWidget()->setFont(big);
    // Measured after the parent's font has changed, so only UseParentFont lies between the two
    // widths.
    const int before = edit.GetTextWidth("WWWW");
    edit.UseParentFont();
    EXPECT_GT(edit.GetTextWidth("WWWW"), before);
    EXPECT_EQ(edit.GetTextWidth(""), 0);
}

TEST_F(WinEditTest, MultiLineTextUsesCrLf) {
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 300, 200), 0, WS_VISIBLE));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 200, 100), &parent, 1));
    edit.SetWindowText("one\r\ntwo");
    EXPECT_EQ(edit.GetWindowText(), "one\r\ntwo");
    edit.SetSel(0, -1);
    edit.SendMessage(WM_CHAR, 'a');
    edit.SendMessage(WM_CHAR, VK_RETURN);
    edit.SendMessage(WM_CHAR, 'b');
    EXPECT_EQ(edit.GetWindowText(), "a\r\nb");
}

// The counter runs on through the three blocks: 1 after the close, 2 after the parent's end, and
// still 2 after the deletion.
TEST_F(WinEditTest, WindowLifeEndsOnceWhicheverWayItGoes) {
    int ended = 0;
    {
        CWnd parent;
        ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 300, 200), 0, WS_VISIBLE));
        CountingEdit edit(&ended);
        ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 1));
        edit.SendMessage(WM_CLOSE);
        EXPECT_FALSE(edit.IsWindow());
        EXPECT_EQ(ended, 1);
        testing::PumpEvents();
        EXPECT_EQ(ended, 1) << "the widget's late deletion notice adds nothing";
    }
    {
        auto parent = std::make_unique<CWnd>();
        ASSERT_TRUE(parent->Create(nullptr, CRect(0, 0, 300, 200), 0, WS_VISIBLE));
        CountingEdit edit(&ended);
        ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(0, 0, 50, 20), parent.get(), 1));
        parent->DestroyWindow();
        testing::PumpEvents();
        EXPECT_FALSE(edit.IsWindow());
        EXPECT_EQ(ended, 2) << "taken away with its parent";
    }
    {
        CWnd parent;
        ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 300, 200), 0, WS_VISIBLE));
        auto edit = std::make_unique<CountingEdit>(&ended);
        ASSERT_TRUE(edit->Create(WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 1));
        // Once the base destructor runs, virtual calls no longer reach CountingEdit's override, so
        // the count stays put.
        edit.reset();
        testing::PumpEvents();
        EXPECT_EQ(ended, 2) << "an object deleted with its window hears nothing afterwards";
    }
}

// The comparison is exact, so an additional flag such as DLGC_WANTALLKEYS, which would claim Enter
// and Tab from a dialog, fails it too.
TEST_F(EditOnParent, DialogCodeOfAPlainEdit) {
    EXPECT_EQ(edit.SendMessage(WM_GETDLGCODE), DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS);
}

} // namespace
} // namespace vexa::ui
