/*
 * Lays a table out into cells and line segments and draws the result turned about the table's
 * centre. InitAllTableCellText comes first, because it fixes the row and column counts that the
 * status, width and height setters compare against. ExecuteAllTableCellMiscSet then combines those
 * lists with the colours, font, origin and zoom, and DrawTable replays what was stored.
 * AdjustTableCellWidthHeight changes the stored sizes alone, so its effect shows after the next
 * layout.
 */
#include "graphics/comp/table_manage.h"

#include "graphics/geometry/int_convert.h"
#include "platform/ui/gdi/graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

using vexa::ui::Color;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::PointF;
using vexa::ui::RectF;

namespace {

// Marks a row kind without a colour of its own. As an ARGB value it is also opaque white, so a row
// kind set to white takes the common back colour as well.
constexpr uint32_t kNotSet = 0xFFFFFFFFu;

// Integer division of the spare room over count entries, when there is at least one unit for each.
void SpreadSpare(std::vector<uint32_t>& sizes, long long spare, int count) {
    // A negative spare stops here too, so sizes are not shrunk. The remainder of the division is
    // dropped: 10 spare units over 3 rows add 3 to each and leave 1 unused.
    if (count <= 0 || spare < count)
        return;
    const auto share = static_cast<uint32_t>(spare / count);
    for (uint32_t& s : sizes)
        s += share;
}

} // namespace

// The test v > 0 turns negative products and NaN into 0, and the cap comes before the cast because
// converting a double beyond the uint32_t range is undefined. A size of 7 at 1.5 gives 10.5,
// stored as 10.
uint32_t CTableManage::ScaleSize(uint32_t size, double scale) {
    const double v = std::trunc(size * scale);
    return v > 0 ? static_cast<uint32_t>(std::min(v, double(UINT32_MAX))) : 0;
}

bool CTableManage::InitAllTableCellText(const TextRows& texts) {
    m_texts = texts;
    m_rowCount = static_cast<int>(m_texts.size());
    if (m_rowCount == 0)
        return false;
    // A later row shorter than the first is accepted here; ListsCoverGrid then refuses the layout.
    m_headerTexts = m_texts.front();
    m_columnCount = static_cast<int>(m_headerTexts.size());
    if (m_columnCount == 0)
        return false;
    m_grid.assign(m_rowCount, CellRow(m_columnCount));
    return true;
}

bool CTableManage::SetTalbeCellStatus(const StatusRows& statuses, int rows, int columns) {
    // Before texts are set the counts are 0 and nothing passes. The shape of the list itself is
    // left for ListsCoverGrid to check.
    if (statuses.empty() || rows == 0 || columns == 0 || rows != m_rowCount || columns != m_columnCount)
        return false;
    m_statuses = statuses;
    return true;
}

bool CTableManage::SetAllColumnWidth(const std::vector<uint32_t>& widths, int count) {
    if (widths.empty() || count == 0 || count != m_columnCount)
        return false;
    m_columnWidths = widths;
    return true;
}

bool CTableManage::SetAllRowHeight(const std::vector<uint32_t>& heights, int count) {
    if (heights.empty() || count == 0 || count != m_rowCount)
        return false;
    m_rowHeights = heights;
    return true;
}

void CTableManage::SetStringFormat(vexa::ui::StringFormat* format) {
    if (!format) {
        format = new vexa::ui::StringFormat(vexa::ui::StringFormatFlagsLineLimit);
        format->SetAlignment(vexa::ui::StringAlignmentCenter);
        format->SetLineAlignment(vexa::ui::StringAlignmentCenter);
        format->SetTrimming(vexa::ui::StringTrimmingEllipsisWord);
    }
    // The former format is deleted here, so the caller must pass a heap object it no longer owns.
    // Cells are handed the raw pointer during layout, so lay out again after a change.
    m_format.reset(format);
}

bool CTableManage::ListsCoverGrid() const {
    const auto rows = static_cast<size_t>(m_rowCount), columns = static_cast<size_t>(m_columnCount);
    // The outer sizes are checked first because the loop below indexes these lists by row. Lists
    // longer than the grid pass.
    if (m_grid.size() < rows || m_texts.size() < rows || m_statuses.size() < rows ||
        m_rowHeights.size() < rows || m_columnWidths.size() < columns)
        return false;
    for (size_t r = 0; r < rows; ++r)
        if (m_grid[r].size() < columns || m_texts[r].size() < columns || m_statuses[r].size() < columns)
            return false;
    return true;
}

bool CTableManage::ExecuteAllTableCellMiscSet() {
    // Cleared ahead of the checks, so a layout refused there leaves DrawTable no segments from an
    // earlier one.
    m_gridLines.clear();
    m_headerBorderLines.clear();
    m_backBorderLines.clear();
    if (m_grid.empty() || m_columnCount < 1 || m_rowCount < 1 || !ListsCoverGrid())
        return false;

    const auto zoom = static_cast<float>(m_activeZoom);
    const auto ox = static_cast<float>(m_origin.x), oy = static_cast<float>(m_origin.y);
    PointF headerTopLeft, headerBottomLeft, headerBottomRight, tableBottomLeft;
    bool tableFirstNoted = false;
    std::vector<PointF> separatorTops, separatorBottoms;
    // Kept outside the loops because the lines after the column loop need the last shown cell of
    // the row: with trailing columns hidden, the right edge is that cell's edge.
    float X = 0, Y = 0, W = 0, H = 0;
    double heightsAbove = 0;
    for (int r = 0; r < m_rowCount; ++r) {
        const bool header = r == 0;
        PointF rowBottomLeft;
        bool rowFirstNoted = false;
        double widthsBefore = 0;
        for (int j = 0; j < m_columnCount; ++j) {
            CTableCell& cell = m_grid[r][j];
            const enumCellStatus status = m_statuses[r][j];
            if (status == CELL_STATUS_HIDDEN) {
                // Keeps a stale status from drawing the cell where a former layout put it.
                cell.SetCellStatus(CELL_STATUS_HIDDEN);
                // Leaves before widthsBefore grows, so the next shown cell closes up to the left.
                continue;
            }
            cell.SetCellText(m_texts[r][j]);
            if (header) {
                cell.SetCellTextFont(m_fontFace, (m_fontSize + 1) * zoom, vexa::ui::FontStyleBold);
                cell.SetCellFontColor(m_headerTextColor);
            } else {
                cell.SetCellTextFont(m_fontFace, m_fontSize * zoom, m_fontStyle);
                cell.SetCellFontColor(m_fontColor);
            }
            // Positions scale the running sum in map units instead of adding up scaled widths, so
            // rounding does not build up. At zoom 1.5 with widths 10 and 7, the second cell starts
            // at 15 and is 10.5 wide.
            X = ox + static_cast<float>(zoom * widthsBefore);
            Y = oy + static_cast<float>(zoom * heightsAbove);
            W = zoom * static_cast<float>(m_columnWidths[j]);
            H = zoom * static_cast<float>(m_rowHeights[r]);
            widthsBefore += m_columnWidths[j];
            cell.SetCellRect(RectF(X, Y, W, H));
            cell.SetCellStringFormat(m_format.get());
            cell.SetCellRectLineWidth(1.0f);
            cell.SetCellStatus(status);
            if (header) {
                cell.SetCellRectLineColor(m_headerBorderColor);
                cell.SetCellBackColor(m_headerColor);
            } else {
                cell.SetCellRectLineColor(m_borderColor);
                // Row 0 is the header, so the first body row counts as odd.
                const Color kind = r % 2 == 0 ? m_evenRowColor : m_oddRowColor;
                cell.SetCellBackColor(kind.GetValue() == kNotSet ? m_commonBackColor : kind);
            }

            const PointF bottomLeft(X, Y + H);
            if (header) {
                m_headerBorderLines.emplace_back(PointF(X, Y), bottomLeft);
                if (!rowFirstNoted)
                    headerTopLeft = PointF(X, Y), headerBottomLeft = bottomLeft;
            }
            if (!tableFirstNoted)
                tableBottomLeft = bottomLeft, tableFirstNoted = true;
            if (!rowFirstNoted)
                rowBottomLeft = bottomLeft, rowFirstNoted = true;
            const bool lastColumn = j == m_columnCount - 1;
            // Vertical grid lines run from the top of row 1 to the bottom of the last row, so the
            // two ends are gathered in different passes and paired by position afterwards. With
            // two rows both ends come from row 1; with a header alone there are none.
            if (r == 1 && !lastColumn)
                separatorTops.emplace_back(X + W, Y);
            if (r == m_rowCount - 1 && !header && !lastColumn)
                separatorBottoms.emplace_back(X + W, Y + H);
        }

        const PointF rightTop(X + W, Y), rightBottom(X + W, Y + H);
        if (header) {
            m_headerBorderLines.emplace_back(rightTop, rightBottom);
            m_headerBorderLines.emplace_back(headerTopLeft, rightTop);
            m_headerBorderLines.emplace_back(headerBottomLeft, rightBottom);
            headerBottomRight = rightBottom;
        }
        // The outer frame starts below the header, which has its own border lines. In a table of
        // one row its two side lines therefore have zero length.
        if (r == m_rowCount - 1) {
            m_backBorderLines.emplace_back(rowBottomLeft, rightBottom);
            m_backBorderLines.emplace_back(tableBottomLeft, rowBottomLeft);
            m_backBorderLines.emplace_back(headerBottomRight, rightBottom);
        } else if (!header) {
            m_gridLines.emplace_back(rowBottomLeft, rightBottom);
        }
        // Grows even when the row's cells are hidden, so a hidden row keeps its height while a
        // hidden column gives up its width.
        heightsAbove += m_rowHeights[r];
    }

    if (separatorTops.size() != separatorBottoms.size())
        return false;
    for (size_t i = 0; i < separatorTops.size(); ++i)
        m_gridLines.emplace_back(separatorTops[i], separatorBottoms[i]);
    // Held within the page, however large the widths and heights a damaged page gives.
    m_tableRect = CRect(m_origin.x, m_origin.y, PageCoordinate(TruncateToInt(X + W)),
                        PageCoordinate(TruncateToInt(Y + H)));
    return true;
}

void CTableManage::DrawTable(vexa::ui::CDC* dc, double, float angle, short) const {
    if (m_grid.empty() || m_rowCount < 1 || m_columnCount < 1)
        return;
    const CPoint centre((m_tableRect.left + m_tableRect.right) / 2,
                        (m_tableRect.top + m_tableRect.bottom) / 2);
    const auto rows = std::min(static_cast<size_t>(m_rowCount), m_grid.size());
    const auto columns = static_cast<size_t>(m_columnCount);
    auto drawRow = [&](size_t r) {
        for (size_t j = 0; j < columns && j < m_grid[r].size(); ++j)
            m_grid[r][j].Draw(dc, angle, centre);
    };
    // The header is drawn after the body so that it lies on top along the shared edge.
    for (size_t r = 1; r < rows; ++r)
        drawRow(r);
    drawRow(0);

    vexa::ui::Graphics g(dc);
    // Moves the centre to the origin, turns, and moves back, so the lines turn with the cells. The
    // angle is in radians and becomes degrees of opposite sign: 1.5708 gives about -90.
    g.TranslateTransform(float(centre.x), float(centre.y));
    g.RotateTransform(float(-angle * 180.0 / std::numbers::pi));
    g.TranslateTransform(float(-centre.x), float(-centre.y));
    auto drawLines = [&g](const std::vector<Segment>& lines, Color color) {
        const vexa::ui::Pen pen(color, 1.0f);
        for (const Segment& s : lines)
            g.DrawLine(&pen, s.first, s.second);
    };
    drawLines(m_gridLines, m_gridColor);
    drawLines(m_headerBorderLines, m_headerBorderColor);
    drawLines(m_backBorderLines, m_borderColor);
}

bool CTableManage::GetValidTableCellIterator(int row, int column, CellRow::const_iterator& it) const {
    // Negative values are refused before the casts, which would turn them into huge indexes. On
    // failure the iterator is untouched; one already handed out stops being valid when
    // InitAllTableCellText rebuilds the grid.
    if (row < 0 || column < 0 || static_cast<size_t>(row) >= m_grid.size() ||
        static_cast<size_t>(column) >= m_grid[row].size())
        return false;
    it = m_grid[row].begin() + column;
    return true;
}

bool CTableManage::GetValidTableCellIterator(int row, int column, CellRow::iterator& it) {
    if (row < 0 || column < 0 || static_cast<size_t>(row) >= m_grid.size() ||
        static_cast<size_t>(column) >= m_grid[row].size())
        return false;
    // Text, font and colours set through this iterator last until the next layout, which writes
    // them again for shown cells.
    it = m_grid[row].begin() + column;
    return true;
}

void CTableManage::AdjustTableCellWidthHeight(double xScale, double yScale, CRect rect) {
    if (m_columnWidths.empty() || m_rowHeights.empty())
        return;
    for (uint32_t& h : m_rowHeights)
        h = ScaleSize(h, yScale);
    // The rectangle is compared with the stored sizes, so it must be in their units, without zoom.
    // Three heights of 20 scaled by 1.5 sum to 90; a rectangle 100 high then adds 3 to each,
    // giving 33.
    SpreadSpare(m_rowHeights,
                static_cast<long long>(rect.Height()) -
                    std::accumulate(m_rowHeights.begin(), m_rowHeights.end(), 0LL),
                m_rowCount);
    // Without statuses there is no telling which columns show, so the widths stay while the
    // heights have already changed.
    if (m_statuses.empty())
        return;
    const std::vector<enumCellStatus>& header = m_statuses.front();
    long long shown = 0;
    for (size_t j = 0; j < m_columnWidths.size() && j < header.size(); ++j) {
        if (header[j] == CELL_STATUS_HIDDEN)
            continue;
        m_columnWidths[j] = ScaleSize(m_columnWidths[j], xScale);
        shown += m_columnWidths[j];
    }
    SpreadSpare(m_columnWidths, static_cast<long long>(rect.Width()) - shown, m_columnCount);
}
