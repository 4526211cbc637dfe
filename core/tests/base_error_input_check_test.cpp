/*
 * Checks the error types and the dialog input checks against fixed texts. The error tests look at
 * message formatting and at the last error kept per thread. The input tests put a text or a
 * selection into a fake window bridge under control id 1001, call a check, and then read back the
 * returned name together with the message boxes and focus changes the bridge recorded. The bridge
 * and the control belong to the fixture, so each test starts with no boxes recorded.
 */
#include "core/base/ov_error.h"
#include "core/base/ov_input_check.h"
#include "core/tests/fake_window_bridge.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

TEST(OVError, MessageForm) {
    // With both flags set the first letter is capitalised and a full stop added. Clear flags work
    // the other way: the letter is lowered and the stop taken off, so "Done." becomes "done".
    EXPECT_EQ(OVError("connection failed", 1).GetMessageStr(true, true), "Connection failed.");
    EXPECT_EQ(OVError("Done.", 1).GetMessageStr(false, false), "done");
    EXPECT_EQ(OVError("", 1).GetMessageStr(true, true), "");
    OVError e;
    EXPECT_EQ(e.GetNumber(), 0);
    e.SetError("x", 5);
    e.SetErrorNumer(6);
    EXPECT_EQ(e.GetNumber(), 6);
    EXPECT_EQ(e.GetStr(), "x");
}

TEST(OVLastError, EachThreadSeesOnlyItsOwnError) {
    OVLastError* last = OVLastError::Instance();
    EXPECT_EQ(last->GetOVError().GetNumber(), -1);
    EXPECT_EQ(last->GetOVError().GetStr(), "Unknown -- system");

    // Set before the thread starts, so seenBefore shows that a new thread gets the default and not
    // the error of its creator.
    last->SetOVError("main", 1);
    std::string seenBefore, seenAfter;
    std::thread a([&] {
        seenBefore = last->GetOVError().GetStr();
        last->SetOVError("first", 10);
        last->SetOVError("worker", 11); // replaces its own
        seenAfter = last->GetOVError().GetStr() + "/" + std::to_string(last->GetOVError().GetNumber());
    });
    // The worker writes the strings through references; the join must come first or reading them
    // would be a data race.
    a.join();
    EXPECT_EQ(seenBefore, "Unknown -- system");
    EXPECT_EQ(seenAfter, "worker/11");
    EXPECT_EQ(last->GetOVError().GetStr(), "main");

    // Destroy drops this thread's "main" error, and the next Instance() starts from the default
    // again.
    OVLastError::Destroy();
    EXPECT_EQ(OVLastError::Instance()->GetOVError().GetNumber(), -1);
    OVLastError::Destroy();
}

class InputCheck : public ::testing::Test, protected OVInputCheck {
protected:
    vexa::test::FakeWindowBridge bridge;
    DlgControl box{7, 1001};
};

TEST_F(InputCheck, BlankNameShowsTheEmptyMessage) {
    bridge.texts[1001] = "  ";
    EXPECT_EQ(CheckFileNameBox(&box, "Map", "Please enter a name."), "");
    ASSERT_EQ(bridge.boxes.size(), 1u);
    EXPECT_EQ(bridge.boxes[0].text, "Please enter a name.");
    EXPECT_EQ(bridge.boxes[0].caption, "Orvant Corrin");
    EXPECT_EQ(bridge.boxes[0].type, kMbIconInformation);
    EXPECT_EQ(bridge.boxes[0].owner, 7u);
    EXPECT_EQ(bridge.focused, (std::vector<uint32_t>{1001}));
}

TEST_F(InputCheck, ReservedCharactersAreListedWithLeadingBlanks) {
    bridge.texts[1001] = " a/b ";
    EXPECT_EQ(CheckFileNameBox(&box, "Map", "empty"), "");
    ASSERT_EQ(bridge.boxes.size(), 1u);
    EXPECT_EQ(bridge.boxes[0].text,
              "The Map's name cannot include any of the following characters: \n\t  \\ / : * ? \" < > |");

    // boxes[1] is the second message of this test. Without an item name the text says "The name",
    // each character handed in is listed after a blank, and the result is 0 for a hit and 1 when
    // there is no list to test against.
    std::string text = "a|b";
    EXPECT_EQ(CheckReserveChars(text, &box, nullptr, "|?"), 0);
    EXPECT_EQ(bridge.boxes[1].text, "The name cannot include any of the following characters:\n\t  | ?");
    EXPECT_EQ(CheckReserveChars(text, &box, nullptr, nullptr), 1);
}

TEST_F(InputCheck, ValidNamesComeBackTrimmed) {
    bridge.texts[1001] = "\t my map \n";
    EXPECT_EQ(CheckFileNameBox(&box, "Map", "empty"), "my map");
    EXPECT_EQ(CheckFileNameBox(&box, "Map", "empty", true), "my map"); // no separator: no existence test
    EXPECT_TRUE(bridge.boxes.empty());
}

TEST_F(InputCheck, PathsWithSeparatorsMustExist) {
    bridge.texts[1001] = "C:\\no\\such\\file.txt";
    EXPECT_EQ(CheckFilePathBox(&box, "Map", "empty"), "");
    ASSERT_EQ(bridge.boxes.size(), 1u);
    EXPECT_EQ(bridge.boxes[0].text, "The Map's name does not exist");

    const std::string existing = vexa::test::TempPath("there.txt");
    vexa::test::Touch(existing);
    bridge.texts[1001] = existing;
    EXPECT_EQ(CheckFilePathBox(&box, "Map", "empty"), existing);
    // Without an item name the existence is not asked, and ':' is allowed in a path.
    bridge.texts[1001] = "C:\\no\\such";
    EXPECT_EQ(CheckFilePathBox(&box, nullptr, "empty"), "C:\\no\\such");
    EXPECT_EQ(bridge.boxes.size(), 1u);
}

TEST_F(InputCheck, ComboBoxUsesTheSelectedItem) {
    EXPECT_EQ(CheckFileNameComboBox(&box, "Map", "empty", false), "");
    EXPECT_TRUE(bridge.boxes.empty()); // nothing selected: no message
    bridge.selections[1001] = " pick ";
    EXPECT_EQ(CheckFileNameComboBox(&box, "Map", "empty", false), "pick");
    bridge.selections[1001] = "a:b";
    EXPECT_EQ(CheckFileNameComboBox(&box, "Map", "empty", false), "");
    // Still one box: "pick" passed silently, so "a:b" caused the only message so far.
    EXPECT_EQ(bridge.boxes.size(), 1u);
    EXPECT_EQ(CheckFileNameComboBox(nullptr, "Map", "empty", false), "");
}

TEST_F(InputCheck, IntRange) {
    struct Case {
        const char* text;
        int min, max;
        bool ok;
    };
    for (const Case& c : {Case{"12abc", 1, 10, false}, Case{"", 0, 5, true}, Case{" 7", 1, 10, true},
                          Case{"-3", -5, -1, true}, Case{"abc", 1, 10, false}}) {
        SCOPED_TRACE(c.text);
        bridge.texts[1001] = c.text;
        EXPECT_EQ(CheckIntRange(&box, c.min, c.max, "Enter {0} to {1}."), c.ok);
    }
    // Two of the five cases are refused, "12abc" and "abc", and each shows one box. In the text
    // {0} becomes the lower bound and {1} the upper.
    ASSERT_EQ(bridge.boxes.size(), 2u);
    EXPECT_EQ(bridge.boxes[0].text, "Enter 1 to 10.");
    EXPECT_EQ(bridge.boxes[0].type, kMbIconWarning);
}

TEST_F(InputCheck, NullControlShowsNothing) {
    EXPECT_EQ(CheckFileNameBox(nullptr, "Map", "empty"), "");
    EXPECT_FALSE(CheckIntRange(nullptr, 1, 2, "x"));
    EXPECT_TRUE(bridge.boxes.empty());
    EXPECT_TRUE(bridge.focused.empty());
}

} // namespace
