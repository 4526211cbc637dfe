/*
 * Checks the update hint window against a publisher whose answers the test sets by hand. A test
 * stores a state and an error in the fake, tells the window that something changed and pumps the
 * events; the window pulls its texts and address from the fake, and the test reads the controls.
 * Button presses and closing travel the other way and are recorded as actions, cancels and resets.
 * The last two tests cover the picture: where it is painted, and how its colours are shifted to
 * the window's.
 */
#include "update/hint/dlg_ver_update_hint.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/testing/ui_harness.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "update/hint/hint_resources.h"

#include <gtest/gtest.h>

namespace {

class FakePublisher : public IVerUpdatePublisher {
public:
    void GetState(int& s, int& e) override {
        s = state;
        e = error;
    }
    int GetUpdateProgress() override { return progress; }
    // Differs from the current-version text, so a test can tell which of the two the window chose
    // for a state.
    std::string GetDownloadVerDescription() override { return "download text"; }
    std::string GetURLHintMess() override { return url; }
    std::string GetCurrentVerDescription() override { return "current text"; }
    // Keeps the order of the calls, so a test can compare the whole sequence and not just the last
    // action.
    bool AllowAction(int action) override {
        actions.push_back(action);
        return true;
    }
    bool CancelCurrentUpdate() override {
        ++cancels;
        return true;
    }
    void ResetState() override { ++resets; }
    std::string GetRunModeTitleText() override { return "Vexa Reader"; }

    int state = 0, error = -1, progress = 0;
    std::string url = "https://example.test/notes";
    std::vector<int> actions;
    int cancels = 0, resets = 0;
};

class HintTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        hint = std::make_unique<CDlgVerUpdateHint>(nullptr);
        // A fatal failure here makes gtest skip the test body, so no test works on a window that
        // was not created.
        ASSERT_TRUE(hint->Create());
        hint->SetPublisher(&publisher);
    }
    void TearDown() override {
        // The window holds a pointer to the publisher, so it goes first; the order of the two
        // members below gives the same result if this line is not reached.
        hint.reset();
        UiTest::TearDown();
    }
    // The engine's notice, as it arrives from the worker thread.
    void State(int state, int error = -1) {
        // The notice carries no values: the window asks GetState for them, so the fake must be
        // filled before OnStateChanged.
        publisher.state = state;
        publisher.error = error;
        hint->OnStateChanged();
        vexa::ui::testing::PumpEvents();
    }

    FakePublisher publisher;
    std::unique_ptr<CDlgVerUpdateHint> hint;
};

TEST_F(HintTest, EachStateSetsItsTexts) {
    struct Row {
        int state;
        int progress;
        const char* description;
        const char* status;
        const char* button;
        bool link;
    };
    // All rows run on one window in this order. The fake's progress stays 0, so the 100 does not
    // come from GetUpdateProgress. State 0 stands last to show that texts, link and progress left
    // by state 7 are cleared.
    const Row rows[] = {
        {1, 0, "current text", "Checking the current version ...", "Cancel", false},
        {2, 100, "current text", "There isn't any available update now.", "Ok", false},
        {3, 100, "download text", "The new version is available.", "Download", true},
        {4, 100, "download text", "Downloading...", "Cancel", true},
        {5, 100, "download text", "Finished downloading.", "Ok", true},
        {6, 100, "download text", "Finished downloading. Please write to the memory now.", "Install", true},
        {7, 100, "download text", "The new release is installed. Please restart the program.", "Install (Reboot)", true},
        {0, 0, "", "", "Cancel", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.state);
        State(r.state);
        EXPECT_EQ(hint->GetShownState(), r.state);
        EXPECT_EQ(hint->GetProgressPos(), r.progress);
        EXPECT_EQ(hint->GetDlgItemText(CDlgVerUpdateHint::IDC_HINT1), r.description);
        EXPECT_EQ(hint->GetDlgItemText(CDlgVerUpdateHint::IDC_HINT2), r.status);
        EXPECT_EQ(hint->GetDlgItemText(CDlgVerUpdateHint::IDC_ACTION), r.button);
        EXPECT_EQ(hint->IsReleaseNotesShown(), r.link);
    }
    EXPECT_EQ(hint->GetReleaseNotesAddress(), "") << "state 0 empties the address";
}

TEST_F(HintTest, FailureTextsAndTheDescriptionLine) {
    // Codes 5 and 6 share one text, and 113 gets the same general text as -1. Code 9 reads like
    // state 2 although the state is 8.
    const std::pair<int, const char*> errors[] = {
        {-1, "Updates fail!"},
        {1, "The auto updating failed. Download from website error"},
        {5, "Failed to extract the installation file."},
        {6, "Failed to extract the installation file."},
        {9, "There isn't any available update now."},
        {112, "The benchmark is running on the enterprise server. Updating will be executed later."},
        {113, "Updates fail!"},
    };
    for (const auto& [code, text] : errors) {
        SCOPED_TRACE(code);
        // State 0 empties the texts in between; without it the text of code 5 could still be
        // standing when code 6 is checked.
        State(0);
        State(8, code);
        EXPECT_EQ(hint->GetDlgItemText(CDlgVerUpdateHint::IDC_HINT2), text);
        EXPECT_EQ(hint->GetDlgItemText(CDlgVerUpdateHint::IDC_ACTION), "Ok");
        EXPECT_FALSE(hint->IsDescriptionShown()) << "no description was produced";
    }
}

TEST_F(HintTest, OnlyAWebAddressIsOfferedAsLink) {
    publisher.url = "file:///etc/passwd";
    State(3);
    EXPECT_FALSE(hint->IsReleaseNotesShown());
    publisher.url = "http://example.test/notes";
    // The address is read again on a state change, so the new one counts without recreating the
    // window.
    State(4);
    EXPECT_TRUE(hint->IsReleaseNotesShown());
}

TEST_F(HintTest, TheButtonFollowsTheState) {
    // One button does three things: in states 3 and 7 it passes the state's number to AllowAction,
    // in state 4 it calls CancelCurrentUpdate. Hence the actions 3 and 7 and a single cancel.
    State(3);
    hint->PressButton(CDlgVerUpdateHint::IDC_ACTION);
    State(4);
    hint->PressButton(CDlgVerUpdateHint::IDC_ACTION);
    State(7);
    hint->PressButton(CDlgVerUpdateHint::IDC_ACTION);
    EXPECT_EQ(publisher.actions, (std::vector<int>{3, 7}));
    EXPECT_EQ(publisher.cancels, 1);

    // Progress notices in state 0 change nothing.
    State(0);
    publisher.progress = 40;
    hint->OnProgressChanged();
    vexa::ui::testing::PumpEvents();
    EXPECT_EQ(hint->GetProgressPos(), 0);
    // The fake still reports the same 40; only the state differs, and now the notice moves the
    // bar.
    State(4);
    hint->OnProgressChanged();
    vexa::ui::testing::PumpEvents();
    EXPECT_EQ(hint->GetProgressPos(), 40);
}

TEST_F(HintTest, ShowingSetsTheTitleAndClosingOnlyHides) {
    hint->ShowHint(true);
    vexa::ui::testing::PumpEvents();
    EXPECT_TRUE(hint->IsWindowVisible());
    // The title is the publisher's run mode text, "Vexa Reader", followed by " Updates".
    EXPECT_EQ(hint->GetWindowText(), "Vexa Reader Updates");
    State(2);
    hint->SendMessage(vexa::ui::WM_CLOSE);
    EXPECT_FALSE(hint->IsWindowVisible());
    EXPECT_TRUE(hint->IsWindow());
    EXPECT_EQ(publisher.resets, 1);
    // The count must stay at the 1 left by the close in state 2.
    State(4);
    hint->SendMessage(vexa::ui::WM_CLOSE);
    EXPECT_EQ(publisher.resets, 1) << "closing while downloading resets nothing";
}

// The library ships bitmap 5342; the window paints it at (9, 12) at its own size, blended into the window's
// colour, and leaves the rest of the window alone.
TEST_F(HintTest, ThePictureIsShippedAndPaintedAtItsOwnSize) {
    RegisterHintResources();
    const QImage shipped = vexa::ui::Resources::Instance().LoadBitmap(5342).toImage();
    ASSERT_FALSE(shipped.isNull());
    ASSERT_EQ(shipped.size(), QSize(48, 48));

    // Rendering must come before GetPicture is examined, because the window fills its picture
    // while painting.
    const QImage shown = vexa::ui::testing::RenderWindow(*hint);
    const QImage& picture = hint->GetPicture();
    ASSERT_EQ(picture.size(), shipped.size()) << "loaded on the first paint";
    // Pixel (2, 2) lies above and to the left of the picture's origin (9, 12), so it shows plain
    // window colour.
    const QRgb window = shown.pixel(2, 2);
    // The mask drops the alpha byte and compares only red, green and blue.
    EXPECT_EQ(picture.pixel(0, 0) & 0xFFFFFF, window & 0xFFFFFF) << "its corner took the window's colour";
    // Inside the picture the window shows its pixels; the disc at the centre is not the window colour.
    EXPECT_EQ(shown.pixel(9 + 24, 12 + 24), picture.pixel(24, 24));
    EXPECT_NE(shown.pixel(9 + 24, 12 + 24) & 0xFFFFFF, window & 0xFFFFFF);
    // Past its right and bottom edges nothing of it is drawn: it was not stretched.
    EXPECT_EQ(shown.pixel(9 + 48 + 4, 12 + 24), window);
    // The picture covers rows 12 to 59, so row 64 is outside it; in the check before, column 61 is
    // past its last column, 56.
    EXPECT_EQ(shown.pixel(9 + 24, 12 + 48 + 4), window);
}

TEST(HintBlend, ThePictureTakesTheWindowColour) {
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(100, 100, 100));
    image.setPixel(1, 0, qRgb(110, 30, 250));
    // Lighter window (0x00BBGGRR): every channel rises by the difference, clamped at 255.
    QImage lighter = image;
    CDlgVerUpdateHint::BlendToBackground(lighter, 0x00C8B4A0); // r 160, g 180, b 200
    // The first pixel is the reference: 100 to 160, 180 and 200 gives shifts of 60, 80 and 100.
    // The second pixel becomes 110+60=170, 30+80=110 and 250+100=350, cut to 255.
    EXPECT_EQ(lighter.pixel(0, 0), qRgb(160, 180, 200));
    EXPECT_EQ(lighter.pixel(1, 0), qRgb(170, 110, 255));
    // Darker window: channels fall, clamped at 0.
    QImage darker = image;
    CDlgVerUpdateHint::BlendToBackground(darker, 0x00323232);
    // 0x32 is 50, so each channel shifts by -50: 110 gives 60, 30 would give -20 and stops at 0,
    // 250 gives 200.
    EXPECT_EQ(darker.pixel(0, 0), qRgb(50, 50, 50));
    EXPECT_EQ(darker.pixel(1, 0), qRgb(60, 0, 200));
    // A second blend with the same colour changes nothing.
    QImage again = darker;
    // The first pixel already equals the window colour, so the shift is zero.
    CDlgVerUpdateHint::BlendToBackground(again, 0x00323232);
    EXPECT_EQ(again, darker);
}

} // namespace
