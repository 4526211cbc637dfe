/*
 * Drives edit controls that restrict their input with scripted keys and clipboard pastes, then
 * checks the text left, the beeps and the tip. Each test attaches its edit to the host dialog
 * opened in SetUp, sets the rule or the clipboard and then types or pastes. TypeInto and PasteInto
 * answer the beeps of their own input only, so several checks can follow each other in one test
 * without a reset.
 */
#include "guitoolkit/edits/digit_edit.h"
#include "guitoolkit/edits/file_name_edit.h"
#include "guitoolkit/edits/input_format.h"
#include "guitoolkit/edits/ov_int_edit.h"
#include "guitoolkit/edits/format_filter_edit.h"
#include "guitoolkit/tests/edits_test_support.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/beep.h"

#include <climits>
#include <string>

using namespace vexa::ui;
using vexa::ui::testing::InputScript;

namespace {

class EditsRestrictedTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(host.Open());
    }
    // The edits are locals of the test bodies and are gone by now, while the host is a member and
    // outlives them. Its window goes before the base fixture is torn down.
    void TearDown() override {
        host.DestroyWindow();
        UiTest::TearDown();
    }
    // Types into edit with the modifiers held, runs the input and answers the beeps it caused.
    int TypeInto(CEdit& edit, const std::string& text) {
        const int before = MessageBeepCount();
        InputScript(edit).Type(text).Run();
        return MessageBeepCount() - before;
    }
    int PasteInto(CEdit& edit) {
        const int before = MessageBeepCount();
        // Ctrl+V arrives as a key press here, so the edit's key handling is covered too, which a
        // direct call of Paste would not do.
        InputScript(edit).Modifiers(Qt::ControlModifier).Key(Qt::Key_V).Run();
        return MessageBeepCount() - before;
    }

    EditHostDlg host;
};

TEST_F(EditsRestrictedTest, SpecialEditTakesItsFormatsCharactersTypedOrPasted) {
    CustomFormat digits("0123456789", 10);
    CSpecialEdit edit;
    ASSERT_TRUE(host.Attach(edit, 100));
    edit.SetFormatter(&digits);

    // The a costs one beep, and the 3 after it is still taken.
    EXPECT_EQ(TypeInto(edit, "12a3"), 1);
    EXPECT_EQ(edit.GetWindowText(), "123");
    // Backspace and Enter always pass.
    const int before = MessageBeepCount();
    InputScript(edit).Key(Qt::Key_Backspace).Key(Qt::Key_Return).Run();
    EXPECT_EQ(MessageBeepCount(), before);
    EXPECT_EQ(edit.GetWindowText(), "12");

    // Ctrl+V and the paste request go through the same clipboard check.
    services->clipboard.SetText("4x");
    // One foreign character refuses the whole clip: the 4 is not inserted either.
    EXPECT_EQ(PasteInto(edit), 1);
    edit.Paste();
    EXPECT_EQ(edit.GetWindowText(), "12");
    services->clipboard.SetText("45");
    EXPECT_EQ(PasteInto(edit), 0);
    EXPECT_EQ(edit.GetWindowText(), "1245");
    services->clipboard.holdsText = false;
    EXPECT_EQ(PasteInto(edit), 1);
    EXPECT_EQ(edit.GetWindowText(), "1245");
    // Without a formatter only the control characters pass.
    edit.SetFormatter(nullptr);
    EXPECT_EQ(TypeInto(edit, "7"), 1);
}

TEST_F(EditsRestrictedTest, IntEditKeepsTheWholeTextInRange) {
    COVIntEdit edit;
    ASSERT_TRUE(host.Attach(edit, 100));
    // The range applies to the text as it would be after the key, not to the key alone: with 50
    // selected, 7 gives 7, which lies in 1 to 100, while 0 behind 100 gives 1000 and is refused. A
    // range of 0 to 0 switches the check off, for letters too.
    const struct {
        const char* name;
        int min, max;
        const char* text;
        int selStart, selEnd;
        const char* typed;
        const char* after;
        bool beeps;
    } cases[] = {
        {"10 then 0 is 100", 1, 100, "10", 2, 2, "0", "100", false},
        {"100 then 0 is 1000, out of range", 1, 100, "100", 3, 3, "0", "100", true},
        {"a letter is refused", 1, 100, "10", 2, 2, "a", "10", true},
        {"the selection is replaced: 7 alone", 1, 100, "50", 0, 2, "7", "7", false},
        {"below the minimum", 5, 100, "", 0, 0, "1", "", true},
        {"past 32 bits is out of range", 0, INT_MAX, "2147483647", 10, 10, "0", "2147483647", true},
        {"a leading minus with a negative minimum", -50, 50, "", 0, 0, "-5", "-5", false},
        {"no minus without one", 0, 50, "", 0, 0, "-", "", true},
        {"no range takes anything", 0, 0, "1", 1, 1, "x:", "1x:", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        edit.SetMinMax(c.min, c.max);
        edit.SetWindowText(c.text);
        edit.SetSel(c.selStart, c.selEnd);
        const int beeps = TypeInto(edit, c.typed);
        EXPECT_EQ(edit.GetWindowText(), c.after);
        // Only whether it beeped is compared, since a row may type several characters, as -5 does.
        EXPECT_EQ(beeps > 0, c.beeps);
    }
}

TEST_F(EditsRestrictedTest, IntEditPastesOnlyDigitsInRange) {
    COVIntEdit edit;
    ASSERT_TRUE(host.Attach(edit, 100));
    const struct {
        // The clip lands behind the 3, so 99 makes 399 and is refused while 5 makes 35. Digits are
        // required even with the range 0 to 0, where typing takes a letter.
        int min, max;
        const char* clip;
        const char* after;
    } cases[] = {
        {0, 0, "12a", "3"}, {0, 0, "12", "312"}, {1, 100, "99", "3"}, {1, 100, "5", "35"}, {1, 100, "", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        edit.SetMinMax(c.min, c.max);
        edit.SetWindowText("3");
        services->clipboard.SetText(c.clip);
        PasteInto(edit);
        EXPECT_EQ(edit.GetWindowText(), c.after);
    }
}

TEST_F(EditsRestrictedTest, DigitEditDropsEverythingElseSilently) {
    CDigitEdit edit;
    ASSERT_TRUE(host.Attach(edit, 100));
    services->clipboard.SetText("34");
    EXPECT_EQ(TypeInto(edit, "1a2-"), 0);
    // Even a clip of digits is not pasted, and no beep tells of it.
    EXPECT_EQ(PasteInto(edit), 0);
    EXPECT_EQ(edit.GetWindowText(), "12");
    InputScript(edit).Key(Qt::Key_Backspace).Run();
    EXPECT_EQ(edit.GetWindowText(), "1");
}

TEST_F(EditsRestrictedTest, FileNameEditExplainsRefusedCharactersAndKeepsChangesFromTheParent) {
    CFileNameEdit name;
    CEdit plain;
    ASSERT_TRUE(host.Attach(name, 100));
    ASSERT_TRUE(host.Attach(plain, 101));

    TypeInto(name, "ab:");
    EXPECT_EQ(name.GetWindowText(), "ab");
    EXPECT_TRUE(name.IsTipShown());
    EXPECT_EQ(CFileNameEdit::TipText(),
              "A catalog name cannot contain any of following characters:\r\n / \\ : * ? < > \" |");
    TypeInto(name, "c");
    EXPECT_EQ(name.GetWindowText(), "abc");
    EXPECT_FALSE(name.IsTipShown());

    // Every refused character shows the tip; losing the focus hides it.
    for (const char* bad : {"\"", "*", "/", "<", ">", "?", "\\", "|"}) {
        TypeInto(name, bad);
        EXPECT_TRUE(name.IsTipShown()) << bad;
        // Lets the next character start without a tip, so that it has to show it anew.
        name.SendMessage(WM_KILLFOCUS);
        EXPECT_FALSE(name.IsTipShown()) << bad;
    }
    EXPECT_EQ(name.GetWindowText(), "abc");

    // The parent hears of the plain edit's changes only.
    TypeInto(plain, "x");
    // name has changed under id 100 too, yet a single entry for 101 is what the host may have
    // received.
    EXPECT_EQ(host.changes, std::vector<uint32_t>{101});
}

// A limited edit that has room for only half of a character outside the basic plane (an emoji, a rare CJK
// letter: two UTF-16 units) takes the text up to that character, never half of it, whether pasted or typed.
TEST_F(EditsRestrictedTest, ALimitedEditNeverKeepsHalfACharacter) {
    const std::string grin = "\xF0\x9F\x98\x80"; // U+1F600
    CFileNameEdit name;
    ASSERT_TRUE(host.Attach(name, 100));
    // The limit counts UTF-16 units: a takes one and a grin two, so a and one grin fill three, and
    // a second grin would need five.
    name.SetLimitText(4);
    services->clipboard.SetText("a" + grin + grin);
    name.Paste();
    EXPECT_EQ(name.GetWindowText(), "a" + grin);
    name.SetWindowText("abc");
    name.SetSel(3, 3);
    // One unit is free behind abc, but the character needs two.
    name.SendMessage(WM_CHAR, 0x1F600);
    EXPECT_EQ(name.GetWindowText(), "abc");
    name.SetSel(0, 3);
    // Replacing the selection frees all four units, enough for two of the three.
    services->clipboard.SetText(grin + grin + grin);
    name.Paste();
    EXPECT_EQ(name.GetWindowText(), grin + grin);
}

} // namespace
