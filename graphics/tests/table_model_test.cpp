// The table grid model: building, layout (cells, lines, failures), rescaling and drawing.

#include "graphics/comp/table_manage.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <QImage>

using vexa::ui::Color;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::PointF;
using vexa::ui::RectF;
using Segment = CTableManage::Segment;
using Segments = std::vector<Segment>;

namespace {

constexpr enumCellStatus N = CELL_STATUS_NORMAL;
constexpr enumCellStatus H = CELL_STATUS_HIDDEN;

// A grid of rows x 2 cells, columns 100 and 50 wide, rows 20 high, at (10, 5).
struct Grid {
    // An empty status list stands for a grid where every cell is normal. The texts must go in
    // first: they fix the row and column counts that the status, width and height setters compare
    // with the counts passed to them. Checking each call here makes a refused list show up at once
    // and not as a puzzling layout later.
    explicit Grid(int rows, CTableManage::StatusRows statuses = {}) {
        CTableManage::TextRows texts;
        for (int r = 0; r < rows; ++r)
            texts.push_back({"r" + std::to_string(r) + "a", "r" + std::to_string(r) + "b"});
        EXPECT_TRUE(model.InitAllTableCellText(texts));
        if (statuses.empty())
            statuses.assign(rows, {N, N});
        EXPECT_TRUE(model.SetTalbeCellStatus(statuses, rows, 2));
        EXPECT_TRUE(model.SetAllColumnWidth({100, 50}, 2));
        EXPECT_TRUE(model.SetAllRowHeight(std::vector<uint32_t>(rows, 20), rows));
        model.SetStringFormat(nullptr);
        model.SetOrgPoint(CPoint(10, 5));
    }
    // The reference points into the model's own rows, so it must not outlive the Grid or a rebuild
    // of its cells. std::as_const selects the overload that fills a const_iterator.
    const CTableCell& Cell(int r, int c) {
        CTableManage::CellRow::const_iterator it;
        EXPECT_TRUE(std::as_const(model).GetValidTableCellIterator(r, c, it));
        return *it;
    }
    CTableManage model;
};

Segment S(float x1, float y1, float x2, float y2) {
    return {PointF(x1, y1), PointF(x2, y2)};
}

} // namespace

TEST(TableModel, BuildingTheGrid) {
    CTableManage model;
    EXPECT_FALSE(model.InitAllTableCellText({}));
    EXPECT_FALSE(model.InitAllTableCellText({{}})) << "a first row without columns";
    ASSERT_TRUE(model.InitAllTableCellText({{"a", "b", "c"}, {"d", "e", "f"}}));
    EXPECT_EQ(model.GetRowCount(), 2);
    EXPECT_EQ(model.GetColumnCount(), 3);
    // The first text row doubles as the header and sets the column count for the whole grid.
    EXPECT_EQ(model.GetHeaderTexts(), (std::vector<std::string>{"a", "b", "c"}));

    CTableManage::CellRow::iterator it;
    EXPECT_TRUE(model.GetValidTableCellIterator(1, 2, it));
    EXPECT_FALSE(model.GetValidTableCellIterator(2, 0, it)) << "row equal to the grid's rows";
    EXPECT_FALSE(model.GetValidTableCellIterator(0, 3, it)) << "column equal to the row's cells";
    EXPECT_FALSE(model.GetValidTableCellIterator(-1, 0, it));
    // The iterator still stands at row 1, column 2 from the one lookup that succeeded, so the
    // refused lookups must not have changed it. Cells start hidden and get their real status from
    // the layout.
    EXPECT_EQ(it->GetCellStatus(), CELL_STATUS_HIDDEN) << "a default cell";

    // Lists are taken only with the grid's counts; a refused list keeps the one before.
    EXPECT_TRUE(model.SetAllColumnWidth({1, 2, 3}, 3));
    // Three ways to be refused in a grid of three columns: an empty list with the right count, a
    // full list with a count of 0, and a full list with a count of 2.
    for (const auto& [widths, count] : {std::pair<std::vector<uint32_t>, int>{{}, 3}, {{4, 5, 6}, 0}, {{4, 5, 6}, 2}})
        EXPECT_FALSE(model.SetAllColumnWidth(widths, count)) << count;
    EXPECT_EQ(model.GetColumnWidths(), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_FALSE(model.SetAllRowHeight({1, 2}, 3));
    // Here the column count is right and the row count is not; the next check has both counts
    // right but no rows in the list.
    EXPECT_FALSE(model.SetTalbeCellStatus({{N, N, N}}, 1, 3));
    EXPECT_FALSE(model.SetTalbeCellStatus({}, 2, 3));
}

TEST(TableModel, HeaderOnlyLayout) {
    Grid g(1);
    ASSERT_TRUE(g.model.ExecuteAllTableCellMiscSet());
    EXPECT_TRUE(g.model.GetGridLineVect().empty());
    // With no body rows the frame below the header collapses: its bottom line lies on the header's
    // lower edge at y 5 + 20 = 25, and both side lines start and end there.
    EXPECT_EQ(g.model.GetBackBorderLineVect(),
              (Segments{S(10, 25, 160, 25), S(10, 25, 10, 25), S(160, 25, 160, 25)}));
    // The comparison depends on order: the verticals at x 10, 110 and 160 come first, then the top
    // and bottom lines.
    EXPECT_EQ(g.model.GetHeaderBorderLineVect(),
              (Segments{S(10, 5, 10, 25), S(110, 5, 110, 25), S(160, 5, 160, 25), S(10, 5, 160, 5),
                        S(10, 25, 160, 25)}));
    EXPECT_EQ(g.model.GetTableRect(), CRect(10, 5, 160, 25));
}

TEST(TableModel, BodyGridLines) {
    Grid two(2);
    ASSERT_TRUE(two.model.ExecuteAllTableCellMiscSet());
    EXPECT_EQ(two.model.GetGridLineVect(), (Segments{S(110, 25, 110, 45)})) << "row 1 only, no horizontal line";

    Grid three(3);
    ASSERT_TRUE(three.model.ExecuteAllTableCellMiscSet());
    // Two body rows give one horizontal line between them at y 45. The column separator is a
    // single segment from 25 to 65, not one piece per row.
    EXPECT_EQ(three.model.GetGridLineVect(), (Segments{S(10, 45, 160, 45), S(110, 25, 110, 65)}));
    EXPECT_EQ(three.model.GetBackBorderLineVect(),
              (Segments{S(10, 65, 160, 65), S(10, 25, 10, 65), S(160, 25, 160, 65)}));
    EXPECT_EQ(three.model.GetTableRect(), CRect(10, 5, 160, 65));
    // RectF takes x, y, width and height, while the CRect above takes left, top, right and bottom.
    EXPECT_EQ(three.Cell(2, 1).GetCellRect(), RectF(110, 45, 50, 20));
    EXPECT_EQ(three.Cell(2, 1).GetCellText(), "r2b");
}

TEST(TableModel, HiddenCells) {
    // A hidden cell in a middle row moves the following cells of its row left.
    Grid shifted(3, {{N, N}, {N, N}, {N, N}});
    ASSERT_TRUE(shifted.model.ExecuteAllTableCellMiscSet());
    const CRect before = shifted.model.GetTableRect();

    // Hidden in row 1 but not in the last row (and the other way round): the separators do not pair up.
    for (const CTableManage::StatusRows& statuses : {CTableManage::StatusRows{{N, N}, {H, N}, {N, N}},
                                                      CTableManage::StatusRows{{N, N}, {N, N}, {H, N}}}) {
        ASSERT_TRUE(shifted.model.SetTalbeCellStatus(statuses, 3, 2));
        // The origin moves before each failing layout so that a rectangle written too early would
        // show: it would start at 500, 500 and no longer equal the one saved before.
        shifted.model.SetOrgPoint(CPoint(500, 500));
        EXPECT_FALSE(shifted.model.ExecuteAllTableCellMiscSet());
        EXPECT_EQ(shifted.model.GetTableRect(), before) << "the last success's rectangle stays";
    }

    // The hidden cell is in row 2, neither the first body row nor the last. Those two rows are
    // complete, so their separators match and the layout succeeds.
    Grid middle(4, {{N, N}, {N, N}, {H, N}, {N, N}});
    ASSERT_TRUE(middle.model.ExecuteAllTableCellMiscSet());
    // Cell 1 takes the place of the hidden cell 0 at x 10 but keeps its own column's width of 50.
    // Its top is 5 + 2 * 20 = 45.
    EXPECT_EQ(middle.Cell(2, 1).GetCellRect(), RectF(10, 45, 50, 20));
    EXPECT_EQ(middle.Cell(2, 0).GetCellStatus(), CELL_STATUS_HIDDEN);
}

TEST(TableModel, ListsThatDoNotCoverTheGridFail) {
    // Counts that agree with the grid but lists that fall short of it.
    struct Case {
        // The setters check the counts they are given and refuse empty lists, but do not compare a
        // list's length with its count. A list that is too short therefore gets in, and the layout
        // has to notice it before reading past the end.
        const char* what;
        CTableManage::TextRows texts;
        CTableManage::StatusRows statuses;
        std::vector<uint32_t> widths;
        std::vector<uint32_t> heights;
    };
    const Case cases[] = {
        {"statuses of one row", {{"a", "b"}, {"c", "d"}}, {{N, N}}, {10, 10}, {10, 10}},
        {"a short status row", {{"a", "b"}, {"c", "d"}}, {{N, N}, {N}}, {10, 10}, {10, 10}},
        {"a short text row", {{"a", "b"}, {"c"}}, {{N, N}, {N, N}}, {10, 10}, {10, 10}},
        {"one width", {{"a", "b"}, {"c", "d"}}, {{N, N}, {N, N}}, {10}, {10, 10}},
        {"one height", {{"a", "b"}, {"c", "d"}}, {{N, N}, {N, N}}, {10, 10}, {10}},
    };
    for (const Case& c : cases) {
        CTableManage model;
        ASSERT_TRUE(model.InitAllTableCellText(c.texts)) << c.what;
        EXPECT_TRUE(model.SetTalbeCellStatus(c.statuses, 2, 2)) << c.what;
        EXPECT_TRUE(model.SetAllColumnWidth(c.widths, 2)) << c.what;
        EXPECT_TRUE(model.SetAllRowHeight(c.heights, 2)) << c.what;
        EXPECT_FALSE(model.ExecuteAllTableCellMiscSet()) << c.what;
    }
    CTableManage empty;
    EXPECT_FALSE(empty.ExecuteAllTableCellMiscSet());
}

TEST(TableModel, CellColoursAndFonts) {
    Grid g(4);
    g.model.SetTextFont("Tahoma", 9.0f, vexa::ui::FontStyleItalic);
    g.model.SetCommonBackColor(Color(0xFF112233u));
    // Opaque white works as the mark for "not set", so odd rows fall back to the common colour.
    // The even rows' white has alpha 0, which makes it a different value and a real choice.
    g.model.SetOddRowColor(Color(0xFFFFFFFFu));
    g.model.SetEvenRowColor(Color(0x00FFFFFFu));
    g.model.SetActiveZoom(2.0);
    ASSERT_TRUE(g.model.ExecuteAllTableCellMiscSet());
    EXPECT_EQ(g.Cell(0, 0).GetCellBackColor(), Color(0xFF008000u)) << "header colour";
    EXPECT_EQ(g.Cell(1, 0).GetCellBackColor(), Color(0xFF112233u)) << "odd row not set: the common colour";
    EXPECT_EQ(g.Cell(2, 0).GetCellBackColor(), Color(0x00FFFFFFu)) << "transparent white is a colour";
    EXPECT_EQ(g.Cell(3, 1).GetCellBackColor(), Color(0xFF112233u));

    std::string face;
    float size = 0;
    int style = -1;
    g.Cell(0, 1).GetCellTextFont(face, size, style);
    EXPECT_EQ(face, "Tahoma");
    // The header font is (9 + 1) * 2 = 20 and the body font 9 * 2 = 18. The header is bold
    // whatever style was set, so the italic reaches the body rows only.
    EXPECT_FLOAT_EQ(size, 20.0f) << "one point larger, then zoomed";
    EXPECT_EQ(style, vexa::ui::FontStyleBold);
    g.Cell(1, 1).GetCellTextFont(face, size, style);
    EXPECT_FLOAT_EQ(size, 18.0f);
    EXPECT_EQ(style, vexa::ui::FontStyleItalic);
    // x is 10 + 100 * 2 = 210 and y is 5 + 20 * 2 = 45; zooming the origin as well would have
    // given 220 and 50.
    EXPECT_EQ(g.Cell(1, 1).GetCellRect(), RectF(210, 45, 100, 40)) << "the origin stays, the sizes zoom";
    EXPECT_EQ(g.Cell(1, 1).GetCellStringFormat(), g.model.GetStringFormat());
}

TEST(TableModel, RescalingSpreadsSpareRoom) {
    Grid g(2, {{N, H}, {N, N}});
    // Column 1 is hidden in row 0, so its 50 is neither scaled nor counted against the target
    // width of 205. It still gets its share of the spare room: 5 / 2 = 2 whole units per column,
    // with the last unit left over.
    g.model.AdjustTableCellWidthHeight(2.0, 1.5, CRect(0, 0, 205, 61));
    // Heights 30 and 30 leave 1: less than a unit per row. Only column 0 scales (200); 5 spare over 2.
    EXPECT_EQ(g.model.GetRowHeights(), (std::vector<uint32_t>{30, 30}));
    EXPECT_EQ(g.model.GetColumnWidths(), (std::vector<uint32_t>{202, 52}));
}

namespace {

class TableModelDraw : public vexa::ui::testing::AppTest {};

// Drops the alpha byte, which Qt reports as 0xFF for an RGB32 image, so that expected values can
// be written as plain RRGGBB.
QRgb At(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

} // namespace

TEST_F(TableModelDraw, CellsAndLinesOnAnImage) {
    Grid g(3, {{N, N}, {N, CELL_STATUS_GREYED}, {N, N}});
    g.model.SetCommonBackColor(Color(0xFF0000FFu));
    g.model.SetGridColor(Color(0xFFFF0000u));
    ASSERT_TRUE(g.model.ExecuteAllTableCellMiscSet());
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the device context before any pixel is read from the image it
        // paints on.
        vexa::ui::CDC dc(&image);
        g.model.DrawTable(&dc, 1.0, 0.0f, 1);
    }
    // The background samples lie a few pixels inside a cell's corner, clear of the border lines.
    // The last sample is on the separator at x 110, halfway down row 2, which spans y 45 to 65.
    EXPECT_EQ(At(image, 14, 8), 0x008000u) << "header background";
    EXPECT_EQ(At(image, 14, 28), 0x0000FFu) << "body background";
    EXPECT_EQ(At(image, 156, 28), 0xFFFFFFu) << "a greyed cell is white";
    EXPECT_EQ(At(image, 110, 55), 0xFF0000u) << "vertical grid line";
}
