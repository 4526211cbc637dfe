/*
 * Checks where rows and columns lie: the running sums of GridAxis, the scroll bars, hit testing
 * and the automatic sizes. The axis test holds the fast search against a plain loop over the same
 * numbers, while the grid tests build a small control, change sizes or send messages, and compare
 * the result with pixel positions worked out by hand. Those positions rest on default cells of 40
 * x 21 pixels and on scroll bars 17 pixels thick, so a change to either moves many expected
 * values.
 */
#include "guitoolkit/grid/grid_axis.h"
#include "guitoolkit/tests/grid_test_support.h"
#include "platform/ui/testing/ui_harness.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using gridtest::GridTest;
using vexa::ui::CPoint;
using vexa::ui::CRect;

// The plain walk the running sums stand in for.
int WalkFirstAtLeast(const std::vector<int>& sizes, int base, int lo, int hi, int64_t target) {
    // Returns the smallest j for which the sizes from base up to, but not including, j add up to
    // the target, or hi + 1 when none does. With sizes 10, 20, 30, base 0 and target 15 the sums
    // are 0, 10 and 30, so the answer is 2. Negative sizes let the sums fall again, so it must be
    // the first match and not just some match.
    for (int j = lo; j <= hi; ++j) {
        int64_t sum = 0;
        for (int i = base; i < j; ++i)
            sum += sizes[static_cast<size_t>(i)];
        if (sum >= target)
            return j;
    }
    return hi + 1;
}

TEST(GridAxisSums, SearchesEqualThePlainWalkAlsoWithNegativeSizes) {
    // The fixed seed repeats the same sizes and queries on each run, so a failure can be
    // reproduced.
    std::mt19937 rng(7);
    for (const bool negatives : {false, true}) {
        std::uniform_int_distribution<int> size(negatives ? -30 : 0, 40);
        GridAxis axis;
        std::vector<int> plain;
        for (int i = 0; i < 60; ++i) {
            const int v = size(rng);
            axis.Insert(static_cast<int>(plain.size()), v);
            plain.push_back(v);
        }
        // Changes in the middle must reach the later sums.
        axis.Set(10, 25);
        plain[10] = 25;
        // Erasing leaves 59 entries, so index 40 still exists for the swap, and n has to be read
        // after this step.
        axis.Erase(3);
        plain.erase(plain.begin() + 3);
        axis.Swap(5, 40);
        std::swap(plain[5], plain[40]);
        const int n = static_cast<int>(plain.size());
        std::uniform_int_distribution<int> index(0, n - 1);
        std::uniform_int_distribution<int> target(-50, 900);
        for (int k = 0; k < 300; ++k) {
            const int base = index(rng);
            const int hi = std::max(base, index(rng));
            // A target of zero or less is met at base itself, where the sum is still empty; one
            // that is too large gives hi + 1.
            const int t = target(rng);
            ASSERT_EQ(axis.FirstAtLeast(base, base, hi, t), WalkFirstAtLeast(plain, base, base, hi, t))
                << "base " << base << " hi " << hi << " target " << t << " negatives " << negatives;
        }
        int64_t total = 0;
        for (const int v : plain)
            total += v;
        EXPECT_EQ(axis.Sum(0, n), total);
    }
}

TEST_F(GridTest, VerticalBarShowsWithinTenPixelsOfNotFitting) {
    struct Case {
        int delta; // content height below the fixed rows minus the visible height
        bool bar;
    };
    // Row 1 makes the content 300 + delta high in a window of 300. At -9 that is 291, which fits
    // and still gets a bar; at -10 it is 290 and the bar goes.
    for (const Case c : {Case{5, true}, Case{-9, true}, Case{-10, false}, Case{-11, false}}) {
        Make(2, 2, 1, 0, 400, 300);
        ASSERT_TRUE(grid->SetRowHeight(1, 300 - 21 + c.delta));
        EXPECT_EQ(grid->IsVisibleVScroll(), c.bar) << c.delta;
        EXPECT_EQ((grid->GetStyle() & vexa::ui::WS_VSCROLL) != 0, c.bar) << c.delta;
        EXPECT_FALSE(grid->IsVisibleHScroll());
    }
}

TEST_F(GridTest, LineDownPassesHiddenRowsInOneStep) {
    Make(40, 2, 1, 0);
    for (int r = 1; r <= 3; ++r)
        grid->SetRowHeight(r, 0);
    grid->SetRowHeight(4, 30);
    grid->SendMessage(vexa::ui::WM_VSCROLL, vexa::ui::SB_LINEDOWN);
    // Rows 1 to 3 add nothing and row 4 adds 30, so a single line step lands at 30 with row 5 on
    // top.
    EXPECT_EQ(grid->GetScrollPos32(vexa::ui::SB_VERT), 30);
    EXPECT_EQ(grid->GetTopleftNonFixedCell(), CCellID(5, 0));
    grid->SendMessage(vexa::ui::WM_VSCROLL, vexa::ui::SB_LINEUP);
    EXPECT_EQ(grid->GetScrollPos32(vexa::ui::SB_VERT), 0);
    grid->SendMessage(vexa::ui::WM_VSCROLL, vexa::ui::SB_BOTTOM);
    EXPECT_GT(grid->GetScrollPos32(vexa::ui::SB_VERT), 0);
    grid->SendMessage(vexa::ui::WM_VSCROLL, vexa::ui::SB_TOP);
    // At position 0 the top-left cell is row 1, although its height is 0.
    EXPECT_EQ(grid->GetTopleftNonFixedCell(), CCellID(1, 0));
}

class WheelGrid : public CGridCtrl {
public:
    WheelGrid(int lines) : CGridCtrl(60, 2, 1, 0) { m_nRowsPerWheelNotch = lines; }
    std::vector<uint32_t> codes;

protected:
    void OnVScroll(uint32_t code, int32_t pos, vexa::ui::CWnd* bar) override {
        // Recorded before the base class acts, so a line up counts even at the very top, where
        // there is nowhere to scroll.
        codes.push_back(code);
        CGridCtrl::OnVScroll(code, pos, bar);
    }
};

TEST_F(GridTest, WheelPostsLinesOrPagesPerNotch) {
    using vexa::ui::SB_LINEDOWN;
    using vexa::ui::SB_LINEUP;
    using vexa::ui::SB_PAGEDOWN;
    using vexa::ui::SB_PAGEUP;
    struct Case {
        int lines;
        int delta;
        std::vector<uint32_t> codes;
    };
    // One notch is 120 units. With three lines per notch, -240 is two notches and so six line
    // steps; a setting of -1 turns each notch into one page step. A quarter notch of 30 gives no
    // step.
    const Case cases[] = {
        {3, 120, {SB_LINEUP, SB_LINEUP, SB_LINEUP}},
        {3, -240, std::vector<uint32_t>(6, SB_LINEDOWN)},
        {-1, 120, {SB_PAGEUP}},
        {-1, -240, {SB_PAGEDOWN, SB_PAGEDOWN}},
        {3, 30, {}},
    };
    gridtest::GridHost host;
    ASSERT_TRUE(host.Create(nullptr, CRect(0, 0, 400, 300), 0, vexa::ui::WS_VISIBLE));
    for (const Case& c : cases) {
        WheelGrid grid(c.lines);
        ASSERT_TRUE(grid.Create(CRect(0, 0, 300, 200), &host, 1));
        // The message carries the signed delta in the high word. Going through 16 bits turns -240
        // into 0xFF10; shifting a sign-extended value would also fill the bits above that word.
        const auto delta = static_cast<uint16_t>(static_cast<int16_t>(c.delta));
        grid.SendMessage(vexa::ui::WM_MOUSEWHEEL, static_cast<vexa::ui::WPARAM>(delta) << 16, 0);
        EXPECT_TRUE(grid.codes.empty()) << "posted, not sent";
        vexa::ui::testing::PumpEvents();
        EXPECT_EQ(grid.codes, c.codes) << c.lines << " " << c.delta;
    }
}

TEST_F(GridTest, HitsOriginsAndVisibility) {
    Make(60, 12, 2, 1, 300, 200);
    // Client 283 x 183 once both bars show.
    const CRect client = grid->GetClientRect();
    ASSERT_EQ(client, CRect(0, 0, 283, 183));
    struct Hit {
        CPoint pt;
        bool allowFixed;
        CCellID cell;
    };
    // Left and top edges belong to the cell: x 40 is already column 1 and y 42 already row 2,
    // while (39, 41) is the last pixel of cell (1, 0). A point in a fixed cell counts as no cell
    // when fixed cells are not allowed.
    const Hit hits[] = {
        {CPoint(5, 30), true, CCellID(1, 0)},   {CPoint(5, 30), false, CCellID(-1, -1)},
        {CPoint(45, 42), true, CCellID(2, 1)},  {CPoint(40, 20), true, CCellID(0, 1)},
        {CPoint(-1, 5), true, CCellID(-1, -1)}, {CPoint(39, 41), true, CCellID(1, 0)},
    };
    for (const Hit& h : hits)
        EXPECT_EQ(grid->GetCellFromPt(h.pt, h.allowFixed), h.cell) << h.pt.x << "," << h.pt.y;

    grid->SendMessage(vexa::ui::WM_VSCROLL, vexa::ui::SB_LINEDOWN);
    CPoint origin;
    EXPECT_FALSE(grid->GetCellOrigin(2, 1, &origin)) << "scrolled out at the top";
    ASSERT_TRUE(grid->GetCellOrigin(3, 1, &origin));
    EXPECT_EQ(origin, CPoint(40, 42));
    ASSERT_TRUE(grid->GetCellOrigin(0, 1, &origin));
    EXPECT_EQ(origin, CPoint(40, 0));
    // The origin fails only for rows scrolled out above; a row below the window still gets its
    // position, here 42 + 27 * 21 = 609.
    ASSERT_TRUE(grid->GetCellOrigin(30, 1, &origin));
    EXPECT_GT(origin.y, client.bottom) << "beyond the bottom edge";
    CRect rect;
    ASSERT_TRUE(grid->GetCellRect(3, 2, &rect));
    // Right and bottom name the last pixel inside the cell: 80 + 40 - 1 and 42 + 21 - 1.
    EXPECT_EQ(rect, CRect(80, 42, 119, 62));

    // Columns 1.. start at 40, 80, ...; widen one so column 7 starts one pixel inside the right edge.
    grid->SetColumnWidth(6, 42);
    ASSERT_TRUE(grid->GetCellOrigin(3, 7, &origin));
    EXPECT_EQ(origin.x, client.right - 1);
    EXPECT_TRUE(grid->IsCellVisible(3, 7));
    EXPECT_FALSE(grid->IsCellVisible(3, 8));
    EXPECT_FALSE(grid->IsCellVisible(2, 7)) << "above the top-left row";
    // Row 9 starts at 42 + 6 * 21 = 168, inside the height of 183, so it counts although it is cut
    // off; row 10 would start at 189.
    EXPECT_EQ(grid->GetVisibleNonFixedCellRange(), CCellRange(3, 1, 9, 7));
}

TEST_F(GridTest, SizesRefuseNegativesAndHideAtZero) {
    Make(4, 3, 1, 1);
    EXPECT_FALSE(grid->SetColumnWidth(1, -1));
    EXPECT_EQ(grid->GetColumnWidth(1), 40);
    EXPECT_TRUE(grid->SetColumnWidth(1, 0));
    EXPECT_EQ(grid->GetColumnWidth(1), 0);
    EXPECT_FALSE(grid->SetRowHeight(9, 5));
    EXPECT_EQ(grid->GetRowHeight(9), -1);
    grid->SetItemText(1, 1, "a rather long text");
    EXPECT_FALSE(grid->AutoSizeColumn(1));
    EXPECT_EQ(grid->GetColumnWidth(1), 0);
    EXPECT_TRUE(grid->AutoSizeColumn(2));
    grid->AutoSize();
    EXPECT_EQ(grid->GetColumnWidth(1), 0) << "hidden columns stay hidden";
    EXPECT_GT(grid->GetColumnWidth(2), 0);
}

TEST_F(GridTest, AutoSizeTakesTheWidestExtent) {
    Make(3, 2, 1, 0);
    grid->SetItemText(0, 1, "head");
    grid->SetItemText(2, 1, "a much longer cell text");
    ASSERT_TRUE(grid->AutoSizeColumn(1, GVS_HEADER));
    // Only the fixed row is measured here, so the longer text in row 2 has no effect until
    // GVS_BOTH.
    EXPECT_EQ(grid->GetColumnWidth(1), grid->GetTextExtent(0, 1, "head").cx);
    ASSERT_TRUE(grid->AutoSizeColumn(1, GVS_BOTH));
    EXPECT_EQ(grid->GetColumnWidth(1), grid->GetTextExtent(2, 1, "a much longer cell text").cx);
    ASSERT_TRUE(grid->AutoSizeRow(2));
    EXPECT_EQ(grid->GetRowHeight(2), grid->GetTextExtent(2, 1, "x").cy);
}

TEST_F(GridTest, ExpandColumnsToFitSharesTheDifference) {
    Make(2, 3, 1, 0, 400, 100);
    grid->SetColumnWidth(0, 136);
    grid->SetColumnWidth(1, 134);
    grid->SetColumnWidth(2, 134);
    grid->ExpandColumnsToFit();
    // The widths add up to 404 for 400 pixels. Each column gives up one pixel, and the one left
    // over comes off column 0.
    EXPECT_EQ(grid->GetColumnWidth(0), 134);
    EXPECT_EQ(grid->GetColumnWidth(1), 133);
    EXPECT_EQ(grid->GetColumnWidth(2), 133);

    // Far too wide: widths go negative, and geometry still equals the plain sums.
    for (int c = 0; c < 3; ++c)
        grid->SetColumnWidth(c, c == 0 ? 2000 : 10);
    // At 2020 pixels the columns are some 1620 too wide, about 540 each, which takes the two
    // narrow ones below zero. SetColumnWidth refuses such values but this path does not, so code
    // that adds up widths must cope with them.
    grid->ExpandColumnsToFit();
    const int w0 = grid->GetColumnWidth(0), w1 = grid->GetColumnWidth(1), w2 = grid->GetColumnWidth(2);
    EXPECT_LT(w1, 0);
    EXPECT_EQ(w0 + w1 + w2, grid->GetClientRect().Width() + (grid->IsVisibleVScroll() ? 17 : 0));
    EXPECT_EQ(grid->GetVirtualWidth(), w0 + w1 + w2);
    CPoint origin;
    ASSERT_TRUE(grid->GetCellOrigin(1, 2, &origin));
    EXPECT_EQ(origin.x, w0 + w1);
}

} // namespace
