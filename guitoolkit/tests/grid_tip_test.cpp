// The grid's title tip: its size arithmetic, placement, timer and switching off.
#include "grid_test_support.h"

#include "guitoolkit/grid/tip_wnd.h"

#include <gtest/gtest.h>

namespace ui = vexa::ui;

namespace {

class GridTipTest : public gridtest::GridTest {
protected:
    // The tip comes from the grid and is not deleted here. It may be used only until TearDown
    // resets the grid.
    void SetUp() override {
        GridTest::SetUp();
        Make(5, 5, 1, 1, 300, 200);
        tip = grid->GetTitleTip();
        ASSERT_NE(tip, nullptr);
    }
    ui::CSize Size() const {
        const ui::CRect r = tip->GetWindowRect();
        return ui::CSize(r.Width(), r.Height());
    }
    // The window rectangle is in screen coordinates, while SetTip takes a point in the grid, so
    // the result is converted before the two are compared.
    ui::CPoint Pos() const {
        ui::CRect r = tip->GetWindowRect();
        grid->ScreenToClient(r);
        return r.TopLeft();
    }
    CTipWnd* tip = nullptr;
};

TEST_F(GridTipTest, SizesBySevenPixelCharacters) {
    struct Case {
        const char* text;
        bool singleLine;
        ui::CSize size;
    };
    // The width is 7 for each character of the longest line plus 6, the height 17 for each line
    // plus 3. For "a;bb;" that is 2 * 7 + 6 = 20 by 2 * 17 + 3 = 37. As a single line the
    // semicolons count as characters: 5 * 7 + 6 = 41.
    const Case cases[] = {
        {"a;bb;", false, {20, 37}}, {"abc;", false, {27, 20}}, // one line: 14 + 6
        {"a;b;c", false, {13, 54}},                            // the rest after the last ";" is a line too
        {"abcd", false, {34, 20}},                             // no ";": one line of the whole text
        {"a;bb;", true, {41, 20}},
    };
    for (const Case& c : cases) {
        tip->SetTip(ui::CPoint(10, 10), c.text, c.singleLine);
        EXPECT_EQ(Size(), c.size) << c.text;
        EXPECT_TRUE(tip->IsTipVisible());
    }
}

TEST_F(GridTipTest, PlacesBesideThePointInsideTheGrid) {
    tip->SetTip(ui::CPoint(10, 10), "abc", true);
    // With room to spare, the tip sits 5 to the right of the point and 5 below it.
    EXPECT_EQ(Pos(), ui::CPoint(15, 15));
    const ui::CRect client = grid->GetClientRect();
    tip->SetTip(ui::CPoint(client.right - 5, client.bottom - 5), "abc", true);
    // Near the corner it moves to the other side of the point with the same gap of 5: "abc" is 27
    // by 20, which gives 27 + 5 = 32 and 20 + 5 = 25.
    EXPECT_EQ(Pos(), ui::CPoint(client.right - 5 - 32, client.bottom - 5 - 25));
}

TEST_F(GridTipTest, DisappearsOnTheEleventhTick) {
    tip->SetTip(ui::CPoint(10, 10), "a;bb;", false);
    // The test clock moves only when told to, so the tip can be checked at exactly ten and eleven
    // seconds.
    clock->Advance(10 * 1000);
    EXPECT_TRUE(tip->IsTipVisible());
    EXPECT_TRUE(tip->IsWindowVisible());
    clock->Advance(1000);
    EXPECT_FALSE(tip->IsTipVisible());
    EXPECT_FALSE(tip->IsWindowVisible());

    // Shown again, the count starts over.
    tip->SetTip(ui::CPoint(10, 10), "x", true);
    clock->Advance(10 * 1000);
    EXPECT_TRUE(tip->IsTipVisible());
}

TEST_F(GridTipTest, EmptyTextSwitchingOffAndDisabledTips) {
    // A tip is shown first, so the empty text has to hide it and clear its text.
    tip->SetTip(ui::CPoint(10, 10), "abc", true);
    tip->SetTip(ui::CPoint(10, 10), "", true);
    EXPECT_FALSE(tip->IsTipVisible());
    EXPECT_EQ(tip->GetTipText(), "");

    grid->EnableTitleTips(true);
    tip->SetTip(ui::CPoint(10, 10), "abc", true);
    ASSERT_TRUE(tip->IsWindowVisible());
    grid->EnableTitleTips(false);
    EXPECT_FALSE(tip->IsWindowVisible()) << "hidden at once";

    tip->enabled = false;
    tip->SetTip(ui::CPoint(10, 10), "abc", true);
    EXPECT_FALSE(tip->IsTipVisible());
}

TEST_F(GridTipTest, UsesItsOwnCjkFont) {
    EXPECT_TRUE(tip->OwnsFont());
    EXPECT_EQ(tip->GetTipFont().GetLogFont().FaceName(), "宋体");
    // A negative lfHeight asks for the height of the characters, not of the whole line cell.
    EXPECT_EQ(tip->GetTipFont().GetLogFont().lfHeight, -14);
}

} // namespace
