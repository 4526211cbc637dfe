/*
 * Tests what the grid paints. Most tests draw into a recording context and compare the logged
 * calls; where the final colour matters, the window is rendered to an image and single pixels are
 * sampled. Small helpers reduce a recording to its texts or line segments and a pixel to a
 * COLORREF. A recording keeps growing with each draw, so a test that draws again into the same
 * context clears it first when it must judge the second drawing alone. The tip tests read the
 * title tip's text and position instead of its pixels.
 */
#include "guitoolkit/grid/tip_wnd.h"
#include "guitoolkit/tests/grid_test_support.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/image_list.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/sys_color_change.h"
#include "platform/ui/testing/ui_harness.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

using gridtest::GridTest;
using vexa::ui::CDC;
using vexa::ui::COLORREF;
using vexa::ui::CPoint;
using vexa::ui::CRect;

// The texts of the recorded DrawText calls, in order.
std::vector<std::string> Texts(const CDC& dc) {
    std::vector<std::string> out;
    const std::string head = "DrawText(\"";
    // The text ends at the last quote followed by a comma, since only numbers follow it. For
    // DrawText("0,1",44,1,71,19,34852) that quote is at index 13 and the head is 10 long, which
    // leaves the three characters 0,1 with their own comma intact.
    for (const std::string& line : dc.Recorded())
        if (line.rfind(head, 0) == 0)
            out.push_back(line.substr(head.size(), line.rfind("\",") - head.size()));
    return out;
}

// The recorded line segments (MoveTo then LineTo) after the grid-line pen is chosen.
std::vector<CRect> GridLineSegments(const CDC& dc) {
    // Each rect holds a segment's start in left and top and its end in right and bottom. It is not
    // normalized, so callers take the minimum of two sides where direction must not matter.
    std::vector<CRect> out;
    const auto& rec = dc.Recorded();
    // Searching backwards finds the last time the pen was chosen, and base() of that reverse
    // iterator is the entry just after it, where the forward scan begins.
    auto it = std::find(rec.rbegin(), rec.rend(), "SelectObject(Pen(0,1,#C0C0C0))");
    // The pen was never chosen, so there are no grid lines to report.
    if (it == rec.rend())
        return out;
    CPoint from;
    for (auto f = it.base(); f != rec.end(); ++f) {
        int x = 0;
        int y = 0;
        if (std::sscanf(f->c_str(), "MoveTo(%d,%d)", &x, &y) == 2)
            from = CPoint(x, y);
        else if (std::sscanf(f->c_str(), "LineTo(%d,%d)", &x, &y) == 2)
            out.emplace_back(from.x, from.y, x, y);
    }
    return out;
}

COLORREF Pixel(const QImage& img, int x, int y) {
    // QRgb and COLORREF store their channels in different orders, so the value is rebuilt channel
    // by channel and its alpha dropped.
    const QRgb p = img.pixel(x, y);
    return vexa::ui::RGB(qRed(p), qGreen(p), qBlue(p));
}

TEST_F(GridTest, DrawsCornerThenFixedColumnsThenFixedRowsThenCells) {
    Make(3, 3, 1, 1);
    Label();
    auto dc = CDC::CreateRecording(vexa::ui::CSize(400, 300));
    grid->OnDraw(dc.get());
    // Label gives each cell its "row,col" as text, so the list of texts is also the order of
    // drawing. The non-fixed cells come last, row by row.
    const std::vector<std::string> expected = {"0,0", "1,0", "2,0", "0,1", "0,2", "1,1", "1,2", "2,1", "2,2"};
    EXPECT_EQ(Texts(*dc), expected);
}

TEST_F(GridTest, GridLineKindsChooseTheLinesAcrossTheCells) {
    struct Case {
        int kind;
        bool horizontal;
        bool vertical;
    };
    for (const Case c : {Case{GVL_NONE, false, false}, Case{GVL_HORZ, true, false},
                         Case{GVL_VERT, false, true}, Case{GVL_BOTH, true, true}}) {
        Make(4, 4, 1, 1);
        grid->SetGridLines(c.kind);
        auto dc = CDC::CreateRecording(vexa::ui::CSize(400, 300));
        grid->OnDraw(dc.get());
        bool horizontal = false;
        bool vertical = false;
        for (const CRect& s : GridLineSegments(*dc)) {
            horizontal |= s.top == s.bottom;
            vertical |= s.left == s.right;
            // The fixed column is 40 wide and the fixed row 21 high, so 39 and 20 are their last
            // pixels, the furthest left and up a line may reach.
            EXPECT_GE(std::min(s.left, s.right), 39) << "only across the non-fixed area";
            EXPECT_GE(std::min(s.top, s.bottom), 20);
        }
        EXPECT_EQ(horizontal, c.horizontal) << c.kind;
        EXPECT_EQ(vertical, c.vertical) << c.kind;
        if (c.kind == GVL_NONE) {
            for (const std::string& line : dc->Recorded())
                EXPECT_EQ(line.rfind("LineTo", 0), std::string::npos) << "fixed cells draw no borders either";
        }
    }
}

TEST_F(GridTest, PasswordColumnIsMaskedUnderAPlainHeading) {
    Make(3, 3, 1, 1);
    Label();
    grid->SetColumnValueType(2, GVT_PASSWORD);
    auto dc = CDC::CreateRecording(vexa::ui::CSize(400, 300));
    grid->OnDraw(dc.get());
    // Column 2 is masked in rows 1 and 2 but not in its fixed heading. The mask is four asterisks
    // for texts of three characters, so it does not give their length away.
    const std::vector<std::string> expected = {"0,0", "1,0",  "2,0", "0,1", "0,2",
                                               "1,1", "****", "2,1", "****"};
    EXPECT_EQ(Texts(*dc), expected);
    // Printing and the title tip mask it too; the stored text is kept.
    dc->ClearRecord();
    ASSERT_TRUE(grid->GetCell(1, 2)->PrintCell(dc.get(), 1, 2, CRect(0, 0, 40, 20)));
    ASSERT_TRUE(grid->GetCell(0, 2)->PrintCell(dc.get(), 0, 2, CRect(0, 0, 40, 20)));
    EXPECT_EQ(Texts(*dc), (std::vector<std::string>{"****", "0,2"}));
    EXPECT_EQ(grid->GetTipText(1, 2), "****");
    EXPECT_EQ(grid->GetItemText(1, 2), "1,2");
}

TEST_F(GridTest, FocusAndSelectionShowInTheSystemColours) {
    Make(4, 4, 1, 1, 200, 120);
    grid->SetItemBkColour(2, 2, vexa::ui::RGB(0, 200, 0));
    grid->SetSelectedRange(2, 2, 2, 3);
    grid->SetFocusCell(3, 1);
    // Adds the selected bit to the state the cell already has. Focus then moves from (3, 1) to (3,
    // 2), which leaves (3, 2) both focused and selected and (3, 1) neither.
    grid->SetItemState(3, 2, grid->GetItemState(3, 2) | CELL_SELECTED);
    grid->SetFocusCell(3, 2);
    const QImage img = vexa::ui::testing::RenderWindow(*grid);
    const COLORREF highlight = vexa::ui::GetSysColor(vexa::ui::COLOR_HIGHLIGHT);
    // Cells are 40 x 21 from (40, 21): (2, 2) spans x 80..119, y 42..62.
    EXPECT_EQ(Pixel(img, 110, 45), highlight) << "a selected cell ignores its own colour";
    EXPECT_EQ(Pixel(img, 150, 45), highlight);
    EXPECT_EQ(Pixel(img, 110, 70), highlight) << "focused and selected";
    // (80, 63) is the top left pixel of cell (3, 2), where the focus frame runs.
    EXPECT_EQ(Pixel(img, 80, 63), vexa::ui::RGB(255, 255, 255))
        << "the focus frame takes the text colour of the cell";
    EXPECT_EQ(Pixel(img, 60, 70), vexa::ui::RGB(255, 255, 255)) << "unfocused, unselected";
    // x 119 is the last pixel column of column 2, where its right-hand grid line lies; y 25 is in
    // row 1, clear of the selection.
    EXPECT_EQ(Pixel(img, 119, 25), vexa::ui::RGB(192, 192, 192)) << "a vertical grid line";
    // Four columns of 40 end at x 160 and four rows of 21 at y 84, so this point is background.
    EXPECT_EQ(Pixel(img, 190, 110), grid->GetGridBkColor()) << "outside the cells";
}

TEST_F(GridTest, SortColumnHeadingShowsItsTriangle) {
    Make(3, 3, 1, 1);
    grid->SetSortColumn(1);
    auto dc = CDC::CreateRecording(vexa::ui::CSize(400, 300));
    ASSERT_TRUE(grid->GetCell(0, 1)->Draw(dc.get(), 0, 1, CRect(40, 0, 79, 20), false, false));
    const auto& rec = dc->Recorded();
    // The tip is at the top, y 8, and the base at y 13; the last segment closes the outline at its
    // start.
    const std::vector<std::string> ascending = {"MoveTo(72,13)", "LineTo(74,8)", "LineTo(76,13)",
                                                "LineTo(72,13)"};
    EXPECT_NE(std::search(rec.begin(), rec.end(), ascending.begin(), ascending.end()), rec.end());
    // The text's right edge is 71, one pixel short of the mark's left corner at 72.
    EXPECT_NE(std::find(rec.begin(), rec.end(), "DrawText(\"\",44,1,71,19,34852)"), rec.end())
        << "the text keeps clear of the mark";
    grid->SetSortAscending(false);
    // Without this the ascending mark would still be in the recording next to the descending one.
    dc->ClearRecord();
    grid->GetCell(0, 1)->Draw(dc.get(), 0, 1, CRect(40, 0, 79, 20), false, false);
    const std::vector<std::string> descending = {"MoveTo(72,8)", "LineTo(74,13)", "LineTo(76,8)"};
    EXPECT_NE(std::search(dc->Recorded().begin(), dc->Recorded().end(), descending.begin(), descending.end()),
              dc->Recorded().end());
}

TEST_F(GridTest, ImageDrawsOnlyWhereItFitsWhileTheTextAlwaysMovesPastIt) {
    Make(3, 3, 1, 1);
    vexa::ui::CImageList images;
    ASSERT_TRUE(images.Create(16, 16, 0, 1, 1));
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(Qt::red);
    // The first image gets index 0, the index both cells are given below.
    ASSERT_EQ(images.Add(icon), 0);
    grid->SetImageList(&images);
    grid->SetItemImage(1, 1, 0);
    grid->SetItemImage(1, 2, 0);
    auto dc = CDC::CreateRecording(vexa::ui::CSize(400, 300));
    ASSERT_TRUE(grid->GetCell(1, 1)->Draw(dc.get(), 1, 1, CRect(40, 21, 79, 41), false, false));
    const int drawnWide =
        static_cast<int>(std::count_if(dc->Recorded().begin(), dc->Recorded().end(),
                                       [](const std::string& l) { return l.rfind("DrawImage", 0) == 0; }));
    dc->ClearRecord();
    // This rectangle is 11 pixels wide, less than the image's 16, so the image is left out.
    ASSERT_TRUE(grid->GetCell(1, 2)->Draw(dc.get(), 1, 2, CRect(80, 21, 91, 41), false, false));
    const int drawnNarrow =
        static_cast<int>(std::count_if(dc->Recorded().begin(), dc->Recorded().end(),
                                       [](const std::string& l) { return l.rfind("DrawImage", 0) == 0; }));
    EXPECT_EQ(drawnWide, 1);
    EXPECT_EQ(drawnNarrow, 0);
    // The text still starts beyond the space for the image, at 103, though its right edge is 88:
    // the call is made even when no room is left for the text.
    EXPECT_NE(std::find(dc->Recorded().begin(), dc->Recorded().end(), "DrawText(\"\",103,21,88,41,34852)"),
              dc->Recorded().end());
    CRect text(40, 21, 79, 41);
    grid->GetCell(1, 1)->GetTextRect(&text);
    // The left edge moves from 40 to 60, the image's 16 pixels and 4 more.
    EXPECT_EQ(text.left, 60);
    // The image list is local while the grid belongs to the fixture, so the grid is detached from
    // it before it goes out of scope.
    grid->SetImageList(nullptr);
}

TEST_F(GridTest, RedrawOffStopsDrawingAndScrollBarsUntilSwitchedOn) {
    Make(3, 3, 1, 1);
    grid->SetRedraw(false);
    // A hundred rows need a vertical scroll bar, but while redraw is off the bars are not brought
    // up to date. The SetRedraw(true, true) below makes up for it.
    grid->SetRowCount(100);
    EXPECT_FALSE(grid->IsVisibleVScroll());
    auto dc = CDC::CreateRecording(vexa::ui::CSize(400, 300));
    grid->OnDraw(dc.get());
    EXPECT_TRUE(dc->Recorded().empty());
    EXPECT_FALSE(grid->RedrawCell(1, 1, dc.get()));
    EXPECT_FALSE(grid->InvalidateCellRect(1, 1));
    grid->SetRedraw(true, true);
    EXPECT_TRUE(grid->IsVisibleVScroll());
    grid->OnDraw(dc.get());
    EXPECT_FALSE(dc->Recorded().empty());
    // A cell redrawn without a context is repainted by the next paint.
    EXPECT_TRUE(grid->RedrawCell(1, 1));
    dc->ClearRecord();
    EXPECT_TRUE(grid->RedrawCell(1, 1, dc.get()));
    // Just one text, though the grid has a hundred rows: the call draws the given cell and not its
    // neighbours.
    EXPECT_EQ(Texts(*dc).size(), 1u);
}

TEST_F(GridTest, DefaultColoursFollowTheSystemWhileChosenOnesStay) {
    Make(3, 3, 1, 1, 200, 120);
    grid->SetItemBkColour(1, 2, vexa::ui::RGB(10, 20, 30));
    const COLORREF oldFace = grid->GetDefaultCell(true)->GetBackClr();
    // Only the host is told of this change, so the grid goes on using the shadow colour it had
    // read before.
    vexa::ui::testing::ChangeSysColor(*host, vexa::ui::COLOR_3DSHADOW, vexa::ui::RGB(90, 90, 90));
    EXPECT_NE(grid->GetGridBkColor(), vexa::ui::RGB(90, 90, 90)) << "only the window told follows";
    // Being told of one colour makes the grid read the others again as well: its background below
    // takes on the shadow colour changed earlier, while the fixed cells' face colour, which nobody
    // changed, stays the same.
    vexa::ui::testing::ChangeSysColor(*grid, vexa::ui::COLOR_WINDOW, vexa::ui::RGB(250, 240, 200));
    EXPECT_EQ(grid->GetDefaultCell(false)->GetBackClr(), vexa::ui::RGB(250, 240, 200));
    EXPECT_EQ(grid->GetDefaultCell(true)->GetBackClr(), oldFace);
    EXPECT_EQ(grid->GetGridBkColor(), vexa::ui::RGB(90, 90, 90));
    const QImage img = vexa::ui::testing::RenderWindow(*grid);
    // (60, 30) is in cell (1, 1), which uses the default colour, and (100, 30) in cell (1, 2),
    // whose colour was set explicitly.
    EXPECT_EQ(Pixel(img, 60, 30), vexa::ui::RGB(250, 240, 200));
    EXPECT_EQ(Pixel(img, 100, 30), vexa::ui::RGB(10, 20, 30));
    // The changed colours do not belong to this grid, so they are put back for the tests that run
    // later.
    vexa::ui::testing::RestoreSysColors();
}

TEST_F(GridTest, FlagListTipNamesTheSetBits) {
    Make(3, 3, 1, 1);
    // The list pairs a bit number with a label. A cell text of 5 has bits 0 and 2 set, which gives
    // Read and Exec, each followed by a semicolon.
    grid->SetColumnEditInfo(2, 5, "0|Read|1|Write|2|Exec");
    grid->SetItemText(1, 2, "5");
    grid->SetItemText(2, 1, "plain");
    EXPECT_EQ(grid->GetTipText(1, 2), "Read;Exec;");
    grid->EnableTitleTips(true);
    vexa::ui::testing::InputScript(*grid).Move(CPoint(100, 30)).Run();
    ASSERT_NE(grid->GetTitleTip(), nullptr);
    EXPECT_EQ(grid->GetTitleTip()->GetTipText(), "Read;Exec;");
    // The middle of cell (1, 2) in whole numbers: x 80..119 gives 99 and y 21..41 gives 31,
    // wherever in the cell the mouse is.
    EXPECT_EQ(grid->GetTitleTip()->GetTipPoint(), CPoint(99, 31));
    vexa::ui::testing::InputScript(*grid).Move(CPoint(60, 50)).Run();
    EXPECT_EQ(grid->GetTitleTip()->GetTipText(), "plain");
    // Switching tips off hides the tip window but keeps the object, so it can still be asked.
    grid->EnableTitleTips(false);
    EXPECT_FALSE(grid->GetTitleTip()->IsTipVisible());
}

// Bit numbers count modulo 32 as the flag list's own check marks do, negative ones included.
TEST_F(GridTest, FlagListTipTakesBitNumbersModulo32) {
    struct Case {
        const char* info;
        const char* text;
        const char* tip;
    };
    // -2147483647 is 0x80000001 in 32 bits, so bits 31 and 0 are set, and -1 counts as bit 31. In
    // the same way 33 and -31 mean bit 1, and 32 and -32 mean bit 0; the text 2 has only bit 1
    // set, so Zero is missing from the last tip.
    const Case cases[] = {
        {"-1|Top|0|Low", "-2147483647", "Top;Low;"},
        {"33|One|32|Zero", "3", "One;Zero;"},
        {"-31|One|-32|Zero", "2", "One;"},
    };
    Make(3, 3, 1, 1);
    for (const Case& c : cases) {
        grid->SetColumnEditInfo(2, 5, c.info);
        grid->SetItemText(1, 2, c.text);
        EXPECT_EQ(grid->GetTipText(1, 2), c.tip) << c.info;
    }
}

} // namespace
