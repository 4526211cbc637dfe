/*
 * Checks four separate toolkit pieces: a property store that saves and loads values as text, an
 * input mask that edits a string and a caret position, the opening hook of a file dialog, and a
 * popup that moves through timed phases. The first two are tested as plain objects. The dialog and
 * the popup need the fixture, which supplies scripted dialog answers and a clock the test advances
 * by hand.
 */
#include "platform/ui/dlg/file_dialog.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/toolkit/xtp_mask_edit.h"
#include "platform/ui/toolkit/xtp_popup_control.h"
#include "platform/ui/toolkit/xtp_prop_exchange.h"

#include <string>

namespace {

using vexa::ui::CXTPPropExchange;

TEST(ToolkitPropExchange, NumbersRoundTripIndependentOfLocaleAndBadTextTakesTheDefault) {
    CXTPPropExchange store;
    double width = 2.7;
    int style = -3;
    vexa::ui::PX_Double(&store, "Width", width, 0);
    vexa::ui::PX_Int(&store, "Style", style, 0);
    EXPECT_EQ(store.Get("Width"), "2.7");
    EXPECT_EQ(store.Get("Style"), "-3");

    // The same PX_ calls write while saving and read once loading is set, so the direction must be
    // switched before reading back.
    store.SetLoading(true);
    double w2 = 0;
    int s2 = 0;
    vexa::ui::PX_Double(&store, "Width", w2, 1);
    vexa::ui::PX_Int(&store, "Style", s2, 1);
    EXPECT_EQ(w2, 2.7);
    EXPECT_EQ(s2, -3);

    struct Case {
        const char* text;
        int expected;
    };
    // The whole text must be a number that fits an int; "12x" does not count as 12, and the
    // default 9 replaces it.
    const Case cases[] = {{"12", 12}, {"12x", 9}, {"", 9}, {"99999999999", 9}};
    for (const Case& c : cases) {
        CXTPPropExchange px(true);
        px.Set("N", c.text);
        int n = 0;
        vexa::ui::PX_Int(&px, "N", n, 9);
        EXPECT_EQ(n, c.expected) << c.text;
    }
    CXTPPropExchange missing(true);
    int n = 5;
    vexa::ui::PX_Int(&missing, "N", n, 7);
    // A missing key overwrites the earlier 5 with the default, so the variable's old value is
    // never kept.
    EXPECT_EQ(n, 7);
}

TEST(ToolkitMaskEdit, TypingSkipsFixedPositionsAndRefusesWrongCharacters) {
    // Each 0 accepts a digit, the colon is fixed, and the second string shows what an unfilled
    // position looks like.
    vexa::ui::XTPMask mask{"00:00", "__:__"};
    std::string text = "__:__";
    int caret = 0;
    EXPECT_TRUE(mask.TypeChar(text, caret, '1'));
    EXPECT_TRUE(mask.TypeChar(text, caret, '2'));
    EXPECT_EQ(caret, 3) << "past the colon";
    EXPECT_FALSE(mask.TypeChar(text, caret, 'a'));
    EXPECT_TRUE(mask.TypeChar(text, caret, '3'));
    EXPECT_TRUE(mask.TypeChar(text, caret, '4'));
    EXPECT_FALSE(mask.TypeChar(text, caret, '5')) << "full";
    EXPECT_EQ(text, "12:34");
    EXPECT_TRUE(mask.Backspace(text, caret));
    EXPECT_EQ(text, "12:3_");
    // With the caret just after the colon, Backspace passes over position 2, clears the digit at
    // position 1 and leaves the caret there.
    caret = 3;
    EXPECT_TRUE(mask.Backspace(text, caret));
    EXPECT_EQ(text, "1_:3_") << "backspace skips the colon";
    EXPECT_EQ(caret, 1);

    std::string wrongLength = "12";
    int c2 = 0;
    // Two characters cannot line up with a mask of five positions, so the edit is refused.
    EXPECT_FALSE(mask.TypeChar(wrongLength, c2, '1'));
}

class ToolkitUi : public vexa::ui::testing::UiTest {};

TEST_F(ToolkitUi, FileDialogOpeningHookSetsTheCaption) {
    vexa::ui::FileDialogRequest request;
    request.folder = true;
    request.title = "old";
    request.onOpen = [](vexa::ui::FileDialogOpening& wnd) {
        EXPECT_EQ(wnd.GetWindowText(), "old");
        wnd.SetWindowText("new");
    };
    // The answer is queued before the dialog runs. Even a cancelled dialog is recorded, with the
    // caption as the hook left it.
    services->fileDialog.answers.push_back({vexa::ui::IDCANCEL, {}});
    vexa::ui::RunFileDialog(request);
    ASSERT_EQ(services->fileDialog.asked.size(), 1u);
    EXPECT_EQ(services->fileDialog.asked[0].title, "new");
}

TEST_F(ToolkitUi, PopupRunsItsPhasesOnTheLayerClock) {
    vexa::ui::CXTPPopupControl popup;
    popup.SetPopupSize(vexa::ui::CSize(100, 50));
    popup.SetShowDelay(500);
    ASSERT_TRUE(popup.Show(nullptr));
    // A popup that is already up refuses a second Show.
    EXPECT_FALSE(popup.Show(nullptr));
    EXPECT_EQ(popup.GetPopupState(), vexa::ui::xtpPopupStateExpanding);
    // The clock moves only here: 400 ms gets past the expanding phase, 500 ms uses up the show
    // delay, and another 400 ms finishes collapsing and destroys the window.
    clock->Advance(400);
    EXPECT_EQ(popup.GetPopupState(), vexa::ui::xtpPopupStateShow);
    EXPECT_EQ(popup.GetTransparency(), 255);
    clock->Advance(500);
    EXPECT_EQ(popup.GetPopupState(), vexa::ui::xtpPopupStateCollapsing);
    clock->Advance(400);
    EXPECT_EQ(popup.GetPopupState(), vexa::ui::xtpPopupStateClosed);
    EXPECT_FALSE(popup.IsWindow());
}

} // namespace
