// Geometry, scrolling and sizing of the grid control.
#include "guitoolkit/grid/grid_ctrl.h"

#include "guitoolkit/grid/tip_wnd.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/scroll_bar.h"
#include "platform/ui/wnd/window_scroll_bars.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace ui = vexa::ui;

// Returns -1 for a row outside the grid and 0 for a hidden one, so a test for <= 0 covers both.
int CGridCtrl::GetRowHeight(int row) const {
    return row >= 0 && row < m_nRows ? m_rows.Get(row) : -1;
}

int CGridCtrl::GetColumnWidth(int col) const {
    return col >= 0 && col < m_nCols ? m_cols.Get(col) : -1;
}

// A height of 0 is accepted and hides the row.
bool CGridCtrl::SetRowHeight(int row, int height) {
    if (row < 0 || row >= m_nRows || height < 0)
        return false;
    m_rows.Set(row, height);
    // The total height has changed, and with it the scroll range and the cached top-left cell.
    ResetScrollBars();
    return true;
}

bool CGridCtrl::SetColumnWidth(int col, int width) {
    if (col < 0 || col >= m_nCols || width < 0)
        return false;
    m_cols.Set(col, width);
    ResetScrollBars();
    return true;
}

// The result is kept in m_idTopLeftCell and worked out again only while one of its parts is
// negative. Code that changes sizes or the scroll position has to clear it, or drawing and hit
// tests go on from the old cell.
CCellID CGridCtrl::GetTopleftNonFixedCell() {
    if (m_idTopLeftCell.row >= 0 && m_idTopLeftCell.col >= 0)
        return m_idTopLeftCell;
    // The first non-fixed index whose running sum from the first non-fixed one reaches the scroll position,
    // stopping at the last index.
    auto first = [](const GridAxis& axis, int fixed, int count, int pos) {
        // At most one index can scroll here. With no non-fixed index at all, the result equals
        // count and is no valid index.
        if (fixed >= count - 1)
            return fixed;
        // With one fixed column and widths of 60, position 0 gives column 1, 60 gives column 2 and
        // 70 gives column 3: a position inside a column rounds up to the next one.
        return std::min(axis.FirstAtLeast(fixed, fixed, count - 1, pos), count - 1);
    };
    m_idTopLeftCell.col = first(m_cols, m_nFixedCols, m_nCols, GetScrollPos32(ui::SB_HORZ));
    m_idTopLeftCell.row = first(m_rows, m_nFixedRows, m_nRows, GetScrollPos32(ui::SB_VERT));
    return m_idTopLeftCell;
}

// The range may end in a cell that is only partly in view. The rectangle starts at (0, 0), so it
// takes in the fixed rows and columns too, and ends at the client edge or at the last cell,
// whichever comes first.
CCellRange CGridCtrl::GetVisibleNonFixedCellRange(ui::CRect* rect) {
    const ui::CRect client = GetClientRect();
    const CCellID tl = GetTopleftNonFixedCell();
    // Cells are added from the top-left one until the running edge reaches the client edge.
    auto last = [](const GridAxis& axis, int first, int count, int fixedSize, int edge, int* end) {
        // j is one past the last cell needed. With a fixed size of 40, cells of 60 and the edge at
        // 200, 160 pixels are to be filled; the sums 60, 120, 180 reach that with the third cell,
        // which is cut off at the edge.
        const int j = axis.FirstAtLeast(first, first + 1, count, edge - fixedSize);
        if (j <= count) {
            *end = edge;
            return j - 1;
        }
        *end = fixedSize + (first < count ? axis.Sum(first, count) : 0);
        return count - 1;
    };
    int bottom = 0;
    int right = 0;
    const int maxRow = last(m_rows, tl.row, m_nRows, GetFixedRowHeight(), client.bottom, &bottom);
    const int maxCol = last(m_cols, tl.col, m_nCols, GetFixedColumnWidth(), client.right, &right);
    if (rect)
        *rect = ui::CRect(0, 0, right, bottom);
    return CCellRange(tl.row, tl.col, maxRow, maxCol);
}

// Fails for cells scrolled off to the left or top, but not for those beyond the right or bottom
// edge; IsCellVisible tests those edges.
bool CGridCtrl::GetCellOrigin(int row, int col, ui::CPoint* pt) {
    if (!IsValid(row, col))
        return false;
    const CCellID tl = GetTopleftNonFixedCell();
    if ((col >= m_nFixedCols && col < tl.col) || (row >= m_nFixedRows && row < tl.row))
        return false;
    // A fixed column lies at the sum of the widths before it. The others are counted from the
    // top-left cell: with a fixed width of 40, columns of 60 and tl.col 3, column 5 starts at 40 +
    // 120 = 160.
    pt->x = col < m_nFixedCols ? m_cols.Sum(0, col) : GetFixedColumnWidth() + m_cols.Sum(tl.col, col);
    pt->y = row < m_nFixedRows ? m_rows.Sum(0, row) : GetFixedRowHeight() + m_rows.Sum(tl.row, row);
    return true;
}

// Right and bottom are the last pixels inside the cell, so a caller that needs an end past the
// cell, such as InvalidateCellRect, adds 1.
bool CGridCtrl::GetCellRect(int row, int col, ui::CRect* rect) {
    ui::CPoint origin;
    if (!GetCellOrigin(row, col, &origin))
        return false;
    *rect = ui::CRect(origin.x, origin.y, origin.x + m_cols.Get(col) - 1, origin.y + m_rows.Get(row) - 1);
    return true;
}

bool CGridCtrl::GetTextRect(int row, int col, ui::CRect* rect) {
    const CGridCell* cell = GetCell(row, col);
    if (!cell || !GetCellRect(row, col, rect))
        return false;
    // rect already holds the cell's area at this point, and the cell works out its text area from
    // there.
    return cell->GetTextRect(rect);
}

// Both corner cells need an origin, so a range that begins in a scrolled-off row or column fails
// as a whole. InvalidateCellRect cuts its range to the visible one first.
bool CGridCtrl::GetCellRangeRect(const CCellRange& range, ui::CRect* rect) {
    ui::CPoint min;
    ui::CPoint max;
    if (!GetCellOrigin(range.GetMinRow(), range.GetMinCol(), &min) ||
        !GetCellOrigin(range.GetMaxRow(), range.GetMaxCol(), &max))
        return false;
    *rect = ui::CRect(min.x, min.y, max.x + m_cols.Get(range.GetMaxCol()) - 1,
                      max.y + m_rows.Get(range.GetMaxRow()) - 1);
    return true;
}

// Row and column are looked up apart from each other, and either can be -1 alone: for a point
// below the last row, or over a fixed part that is not allowed. The caller has to test both.
CCellID CGridCtrl::GetCellFromPt(ui::CPoint pt, bool allowFixed) {
    const CCellID tl = GetTopleftNonFixedCell();
    if (pt.x < 0 || pt.y < 0 || tl.row < 0 || tl.col < 0)
        return CCellID(-1, -1);
    // The index whose cell holds the offset: fixed ones from 0, the others from the top-left one.
    auto index = [allowFixed](const GridAxis& axis, int fixed, int fixedSize, int first, int count, int at) {
        if (at < fixedSize) {
            if (!allowFixed)
                return -1;
            // The + 1 gives the first pixel of a cell to that cell. With fixed columns of 40 and
            // 30, offset 39 needs a sum of 40 and finds column 0, while offset 40 needs 41 and
            // finds column 1.
            return axis.FirstAtLeast(0, 1, fixed, at + 1) - 1;
        }
        // Counted in 64 bits because at can be close to the largest int, where adding 1 could
        // overflow; above, at is less than fixedSize.
        const int j = axis.FirstAtLeast(first, first + 1, count, int64_t(at) - fixedSize + 1);
        return j > count ? -1 : j - 1;
    };
    CCellID cell;
    cell.col = index(m_cols, m_nFixedCols, GetFixedColumnWidth(), tl.col, m_nCols, pt.x);
    cell.row = index(m_rows, m_nFixedRows, GetFixedRowHeight(), tl.row, m_nRows, pt.y);
    return cell;
}

// A cell counts as visible when its top left corner lies before the right and bottom client edges,
// even if the rest of it is cut off.
bool CGridCtrl::IsCellVisible(int row, int col) {
    if (!IsWindow())
        return false;
    const CCellID tl = GetTopleftNonFixedCell();
    if ((col >= m_nFixedCols && col < tl.col) || (row >= m_nFixedRows && row < tl.row))
        return false;
    const ui::CRect client = GetClientRect();
    const int x = col < m_nFixedCols ? m_cols.Sum(0, col) : GetFixedColumnWidth() + m_cols.Sum(tl.col, col);
    const int y = row < m_nFixedRows ? m_rows.Sum(0, row) : GetFixedRowHeight() + m_rows.Sum(tl.row, row);
    return x < client.right && y < client.bottom;
}

bool CGridCtrl::InvalidateCellRect(int row, int col) {
    if (!IsWindow() || !m_bAllowDraw)
        return false;
    ui::CRect rect;
    if (!IsValid(row, col) || !IsCellVisible(row, col) || !GetCellRect(row, col, &rect))
        return false;
    rect.right++;
    rect.bottom++;
    InvalidateRect(&rect, true);
    return true;
}

bool CGridCtrl::InvalidateCellRect(const CCellRange& range) {
    if (!IsWindow() || !m_bAllowDraw)
        return false;
    // The visible range holds no fixed cells, so the fixed part of a range is not invalidated
    // here.
    const CCellRange visible = range.Intersect(GetVisibleNonFixedCellRange());
    ui::CRect rect;
    if (!GetCellRangeRect(visible, &rect))
        return false;
    rect.right++;
    rect.bottom++;
    InvalidateRect(&rect, true);
    return true;
}

// ---- scroll bars ----

int CGridCtrl::GetScrollPos32(int bar, bool track) const {
    // With track set, the result is the thumb's place during a drag, which can differ from the set
    // position. A bar without scroll information counts as being at 0.
    ui::SCROLLINFO info;
    if (!GetScrollInfo(bar, &info, ui::SIF_ALL))
        return 0;
    return track ? info.nTrackPos : info.nPos;
}

bool CGridCtrl::SetScrollPos32(int bar, int pos, bool redraw) {
    // The cached top-left cell was derived from the old position.
    ClearTopLeft();
    ui::SCROLLINFO info;
    info.fMask = ui::SIF_POS;
    info.nPos = pos;
    return SetScrollInfo(bar, info, redraw);
}

void CGridCtrl::EnableScrollBars(int bar, bool enable) {
    for (const int one : {ui::SB_HORZ, ui::SB_VERT}) {
        if (bar != one && bar != ui::SB_BOTH)
            continue;
        const int bit = one == ui::SB_HORZ ? kHorzBar : kVertBar;
        // A bar already in the wanted state is left alone, so ShowScrollBar is called only for a
        // real change.
        if (enable == ((m_nBarState & bit) != 0))
            continue;
        ShowScrollBar(one, enable);
        m_nBarState = enable ? m_nBarState | bit : m_nBarState & ~bit;
    }
}

// Decides which bars show and sets their ranges and pages. It has to run after any change to the
// sizes of the window, rows or columns. While drawing is off it only clears the cached top-left
// cell, so a caller that turns drawing on again should ask SetRedraw to reset the bars.
void CGridCtrl::ResetScrollBars() {
    ClearTopLeft();
    if (!m_bAllowDraw || !IsWindow())
        return;
    ui::CRect rect = GetClientRect();
    if (rect.IsRectEmpty())
        return;
    // Judge the area as if no bar were shown: each shown bar took exactly its thickness.
    if (IsVisibleVScroll())
        rect.right += ui::GetSystemMetrics(ui::SM_CXVSCROLL);
    if (IsVisibleHScroll())
        rect.bottom += ui::GetSystemMetrics(ui::SM_CYHSCROLL);
    ui::CRect visible(GetFixedColumnWidth(), GetFixedRowHeight(), rect.right, rect.bottom);
    // The fixed rows or columns fill the window, so no room is left in which cells could scroll.
    if (visible.IsRectEmpty()) {
        EnableScrollBars(ui::SB_BOTH, false);
        return;
    }
    // A bar shows as soon as the content comes within 10 pixels of not fitting.
    const int virtualHeight = GetVirtualHeight() - GetFixedRowHeight();
    // With 300 pixels visible, rows of 290 in total show no bar, since 300 < 300 is false, and
    // rows of 291 do. The vertical bar is settled first because its thickness narrows the area
    // that the columns are judged against.
    if (visible.Height() < virtualHeight + 10) {
        EnableScrollBars(ui::SB_VERT, true);
        m_nVScrollMax = virtualHeight - 1;
        visible.right -= ui::GetSystemMetrics(ui::SM_CXVSCROLL);
    } else {
        EnableScrollBars(ui::SB_VERT, false);
        m_nVScrollMax = 0;
    }
    const int virtualWidth = GetVirtualWidth() - GetFixedColumnWidth();
    if (visible.Width() < virtualWidth + 10) {
        EnableScrollBars(ui::SB_HORZ, true);
        m_nHScrollMax = virtualWidth - 1;
        visible.bottom -= ui::GetSystemMetrics(ui::SM_CYHSCROLL);
    } else {
        EnableScrollBars(ui::SB_HORZ, false);
        m_nHScrollMax = 0;
    }
    constexpr int kLargest = std::numeric_limits<int>::max();
    if (m_nVScrollMax >= kLargest || m_nHScrollMax >= kLargest)
        return;
    ui::SCROLLINFO page;
    page.fMask = ui::SIF_PAGE;
    // The page is the visible size in pixels. As in Win32, the highest position is then the
    // maximum less the page plus 1: rows of 1000 pixels with 300 visible give the range 0 to 999
    // and stop at 700.
    page.nPage = m_nHScrollMax > 0 ? static_cast<uint32_t>(visible.Width()) : 0;
    SetScrollInfo(ui::SB_HORZ, page, false);
    page.nPage = m_nVScrollMax > 0 ? static_cast<uint32_t>(visible.Height()) : 0;
    SetScrollInfo(ui::SB_VERT, page, false);
    // The grid decides whether a bar shows, also where the range would fit one page.
    for (const int bar : {ui::SB_VERT, ui::SB_HORZ}) {
        ui::SCROLLINFO range;
        const bool shown = bar == ui::SB_VERT ? IsVisibleVScroll() : IsVisibleHScroll();
        range.fMask = ui::SIF_RANGE | (shown ? ui::SIF_DISABLENOSCROLL : 0);
        range.nMax = bar == ui::SB_VERT ? m_nVScrollMax : m_nHScrollMax;
        SetScrollInfo(bar, range, true);
    }
    // The new range or page may have moved the scroll position, so the top-left cell must be found
    // afresh.
    ClearTopLeft();
}

void CGridCtrl::OnSize(uint32_t type, int cx, int cy) {
    // ResetScrollBars can show or hide a bar, which changes the client area and can bring another
    // size message while this one is still being handled.
    if (m_inOnSize)
        return;
    m_inOnSize = true;
    EndEditing();
    CWnd::OnSize(type, cx, cy);
    ResetScrollBars();
    m_inOnSize = false;
}

void CGridCtrl::OnHScroll(uint32_t code, int32_t pos, ui::CWnd* /*bar*/) {
    if (code == ui::SB_THUMBPOSITION || code == ui::SB_THUMBTRACK) {
        // The thumb's place is stored in the scroll information because Scroll gets only the code
        // and reads the place back with GetScrollPos32(bar, true). OnVScroll does the same for its
        // bar.
        ui::SCROLLINFO track;
        track.fMask = ui::SIF_TRACKPOS;
        track.nTrackPos = pos;
        SetScrollInfo(ui::SB_HORZ, track, false);
    }
    Scroll(ui::SB_HORZ, code);
}

void CGridCtrl::OnVScroll(uint32_t code, int32_t pos, ui::CWnd* /*bar*/) {
    if (code == ui::SB_THUMBPOSITION || code == ui::SB_THUMBTRACK) {
        ui::SCROLLINFO track;
        track.fMask = ui::SIF_TRACKPOS;
        track.nTrackPos = pos;
        SetScrollInfo(ui::SB_VERT, track, false);
    }
    Scroll(ui::SB_VERT, code);
}

// Positions are in pixels, but a line step moves by the size of one cell. The open editor and the
// title tip belong to the old place of a cell, so they are dealt with before anything moves.
void CGridCtrl::Scroll(int bar, uint32_t code) {
    EndEditing();
    if (m_pTitleTip)
        m_pTitleTip->Reset();
    const bool vert = bar == ui::SB_VERT;
    const GridAxis& axis = vert ? m_rows : m_cols;
    const int fixed = vert ? m_nFixedRows : m_nFixedCols;
    const int count = vert ? m_nRows : m_nCols;
    const int max = vert ? m_nVScrollMax : m_nHScrollMax;
    const int pos = GetScrollPos32(bar);
    const CCellID tl = GetTopleftNonFixedCell();
    const int first = vert ? tl.row : tl.col;
    // Only the part that moves is repainted: a vertical scroll leaves out the fixed rows but takes
    // in the fixed columns, whose cells move with the rows.
    ui::CRect area = GetClientRect();
    if (vert)
        area.top = GetFixedRowHeight();
    else
        area.left = GetFixedColumnWidth();
    const int pageSize = vert ? GetClientRect().Height() - GetFixedRowHeight()
                              : GetClientRect().Width() - GetFixedColumnWidth();
    switch (code) {
    case ui::SB_LINEUP:
        if (pos > 0 && first > fixed) {
            int i = first - 1;
            // Hidden rows or columns have no size to step by, so the nearest one that shows is
            // used. At position 60 with a previous row of 20, the new position is 40.
            while (i > fixed && axis.Get(i) <= 0)
                --i;
            SetScrollPos32(bar, std::max(0, pos - axis.Get(i)));
            InvalidateRect(&area);
        }
        break;
    case ui::SB_LINEDOWN:
        if (pos < max && first < count) {
            int i = first;
            while (i < count - 1 && axis.Get(i) <= 0)
                ++i;
            SetScrollPos32(bar, pos + axis.Get(i));
            // The bar may hold the position back at its end; if nothing moved, no repaint is
            // needed.
            if (GetScrollPos32(bar) != pos)
                InvalidateRect(&area);
        }
        break;
    case ui::SB_PAGEUP:
        if (pos > 0) {
            SetScrollPos32(bar, std::max(0, pos - pageSize));
            InvalidateRect(&area);
        }
        break;
    case ui::SB_PAGEDOWN:
        if (pos < max) {
            SetScrollPos32(bar, std::min(max, pos + pageSize));
            InvalidateRect(&area);
        }
        break;
    case ui::SB_THUMBPOSITION:
    case ui::SB_THUMBTRACK:
        SetScrollPos32(bar, GetScrollPos32(bar, true));
        // The position follows the thumb pixel by pixel, but the picture changes only when another
        // cell becomes the top-left one.
        if (GetTopleftNonFixedCell() != tl)
            InvalidateRect(&area);
        break;
    case ui::SB_TOP:
        if (pos > 0) {
            SetScrollPos32(bar, 0);
            Invalidate();
        }
        break;
    case ui::SB_BOTTOM:
        if (pos < max) {
            SetScrollPos32(bar, max);
            Invalidate();
        }
        break;
    default:
        break;
    }
}

bool CGridCtrl::OnMouseWheel(uint32_t /*flags*/, int16_t delta, ui::CPoint /*pt*/) {
    // -1 stands for a page per notch instead of a number of lines. Both branches post ordinary
    // scroll messages, so the wheel takes the same path through OnVScroll and Scroll as the bar
    // does.
    if (m_nRowsPerWheelNotch == -1) {
        const int pages = delta / ui::WHEEL_DELTA;
        for (int i = 0; i < std::abs(pages); ++i)
            PostMessage(ui::WM_VSCROLL, pages > 0 ? ui::SB_PAGEUP : ui::SB_PAGEDOWN);
    } else {
        // Multiplying first keeps parts of a notch: with 3 lines and a delta of 40, 120 / 120
        // gives 1 line, whereas 40 / 120 alone would give 0.
        const int lines = m_nRowsPerWheelNotch * delta / ui::WHEEL_DELTA;
        for (int i = 0; i < std::abs(lines); ++i)
            PostMessage(ui::WM_VSCROLL, lines > 0 ? ui::SB_LINEUP : ui::SB_LINEDOWN);
    }
    return false;
}

// Scrolls by sending line messages, which are handled before SendMessage returns, so the geometry
// read afterwards is up to date.
void CGridCtrl::EnsureVisible(int row, int col) {
    const CCellRange v = GetVisibleNonFixedCellRange();
    // Only a count on the side where the cell lies out of view is positive. With columns 2 to 5
    // visible and col 8, right is 3 and left is -6, so the first loop visits columns 6, 7 and 8
    // and the second does not run.
    const int right = col - v.GetMaxCol();
    const int left = v.GetMinCol() - col;
    const int down = row - v.GetMaxRow();
    const int up = v.GetMinRow() - row;
    for (int i = 0, c = v.GetMaxCol() + 1; i < right; ++i, ++c)
        if (GetColumnWidth(c) > 0)
            SendMessage(ui::WM_HSCROLL, ui::SB_LINERIGHT);
    for (int i = 0, c = v.GetMinCol() - 1; i < left; ++i, --c)
        if (GetColumnWidth(c) > 0)
            SendMessage(ui::WM_HSCROLL, ui::SB_LINELEFT);
    for (int i = 0, r = v.GetMaxRow() + 1; i < down; ++i, ++r)
        if (GetRowHeight(r) > 0)
            SendMessage(ui::WM_VSCROLL, ui::SB_LINEDOWN);
    for (int i = 0, r = v.GetMinRow() - 1; i < up; ++i, --r)
        if (GetRowHeight(r) > 0)
            SendMessage(ui::WM_VSCROLL, ui::SB_LINEUP);
    ui::CRect rect;
    if (!GetCellRect(row, col, &rect))
        return;
    const ui::CRect client = GetClientRect();
    if (IsVisibleHScroll()) {
        // The last visible column may be cut off at the edge, so scrolling goes on until the cell
        // fits or its left side reaches the fixed columns. A cell wider than the window therefore
        // ends with its start in view.
        while (rect.right > client.right && rect.left > GetFixedColumnWidth()) {
            const int before = rect.left;
            SendMessage(ui::WM_HSCROLL, ui::SB_LINERIGHT);
            // If the cell did not move, the bar is at its end, and without this test the loop
            // would not finish. The vertical loop below stops in the same way.
            if (!GetCellRect(row, col, &rect) || rect.left == before)
                break;
        }
    }
    if (IsVisibleVScroll()) {
        while (rect.bottom > client.bottom && rect.top > GetFixedRowHeight()) {
            const int before = rect.top;
            SendMessage(ui::WM_VSCROLL, ui::SB_LINEDOWN);
            if (!GetCellRect(row, col, &rect) || rect.top == before)
                break;
        }
    }
}

// ---- sizing ----

bool CGridCtrl::AutoSizeColumn(int col, int whichRows, bool resetScroll) {
    if (col < 0 || col >= m_nCols || m_cols.Get(col) <= 0)
        return false;
    ui::CDC* dc = GetDC();
    int width = 0;
    // The flags choose the rows. With 1 fixed row of 10, GVS_HEADER measures row 0, GVS_DATA rows
    // 1 to 9, and both together rows 0 to 9.
    const int from = (whichRows & GVS_HEADER) ? 0 : m_nFixedRows;
    const int to = (whichRows & GVS_DATA) ? m_nRows : m_nFixedRows;
    for (int r = from; r < to; ++r)
        if (const CGridCell* cell = GetCell(r, col))
            width = std::max(width, static_cast<int>(cell->GetCellExtent(dc).cx));
    if (dc)
        ReleaseDC(dc);
    // Set on the axis and not through SetColumnWidth, which would reset the scroll bars at each
    // call. AutoSizeColumns passes false and resets them once at the end.
    m_cols.Set(col, width);
    if (resetScroll)
        ResetScrollBars();
    return true;
}

// Measures the cells of all columns, fixed and hidden ones too, and refuses a hidden row.
bool CGridCtrl::AutoSizeRow(int row, bool resetScroll) {
    if (row < 0 || row >= m_nRows || m_rows.Get(row) <= 0)
        return false;
    ui::CDC* dc = GetDC();
    int height = 0;
    for (int c = 0; c < m_nCols; ++c)
        if (const CGridCell* cell = GetCell(row, c))
            height = std::max(height, static_cast<int>(cell->GetCellExtent(dc).cy));
    if (dc)
        ReleaseDC(dc);
    m_rows.Set(row, height);
    if (resetScroll)
        ResetScrollBars();
    return true;
}

void CGridCtrl::AutoSizeColumns(int whichRows) {
    for (int c = 0; c < m_nCols; ++c)
        if (m_cols.Get(c) > 0)
            AutoSizeColumn(c, whichRows, false);
    ResetScrollBars();
}

void CGridCtrl::AutoSizeRows() {
    for (int r = 0; r < m_nRows; ++r)
        if (m_rows.Get(r) > 0)
            AutoSizeRow(r, false);
    ResetScrollBars();
}

// Fits columns and rows in one pass, so each cell is measured only once. Rows outside the chosen
// part keep their height, and hidden rows and columns stay hidden.
void CGridCtrl::AutoSize(int whichRows) {
    const int from = (whichRows & GVS_HEADER) ? 0 : m_nFixedRows;
    const int to = (whichRows & GVS_DATA) ? m_nRows - 1 : m_nFixedRows - 1;
    ui::CDC* dc = GetDC();
    for (int r = from; r <= to; ++r)
        if (m_rows.Get(r) > 0)
            m_rows.Set(r, 1);
    for (int c = 0; c < m_nCols; ++c) {
        if (m_cols.Get(c) <= 0)
            continue;
        m_cols.Set(c, 0);
        for (int r = from; r <= to; ++r) {
            if (m_rows.Get(r) <= 0)
                continue;
            const CGridCell* cell = GetCell(r, c);
            if (!cell)
                continue;
            const ui::CSize size = cell->GetCellExtent(dc);
            m_cols.Set(c, std::max(m_cols.Get(c), static_cast<int>(size.cx)));
            m_rows.Set(r, std::max(m_rows.Get(r), static_cast<int>(size.cy)));
        }
    }
    if (dc)
        ReleaseDC(dc);
    ResetScrollBars();
    Refresh();
}

namespace {

// Shares d out over the sizes: each changes by d / n, and the first |d| % n one pixel more (d > 0) or less.
void ShareOut(GridAxis& axis, int count, int d) {
    // Division cuts towards zero, so the shares add up to d: 8 over 3 gives 3, 3, 2 and -7 over 3
    // gives -3, -2, -2. count must not be 0, which the callers test.
    const int each = d / count;
    const int rest = std::abs(d) % count;
    for (int i = 0; i < count; ++i)
        axis.Set(i, axis.Get(i) + each + (i < rest ? (d > 0 ? 1 : -1) : 0));
}

} // namespace

void CGridCtrl::ExpandColumnsToFit() {
    if (m_nCols <= 0)
        return;
    // With the bars hidden, the client area has its full width; ResetScrollBars decides about them
    // again once the columns have their new sizes.
    EnableScrollBars(ui::SB_BOTH, false);
    ShareOut(m_cols, m_nCols, GetClientRect().Width() - GetVirtualWidth());
    Refresh();
    ResetScrollBars();
}

void CGridCtrl::ExpandRowsToFit() {
    if (m_nRows <= 0)
        return;
    EnableScrollBars(ui::SB_BOTH, false);
    ShareOut(m_rows, m_nRows, GetClientRect().Height() - GetVirtualHeight());
    Refresh();
    ResetScrollBars();
}

void CGridCtrl::ExpandToFit() {
    ExpandColumnsToFit();
    ExpandRowsToFit();
    ExpandColumnsToFit();
    Refresh();
}

// Gives the free width on the right to the last column and leaves the others as they are. Without
// free width no column changes.
void CGridCtrl::ExpandLastColumn() {
    if (m_nCols <= 0)
        return;
    EnableScrollBars(ui::SB_BOTH, false);
    const ui::CRect client = GetClientRect();
    int d = client.Width() - GetVirtualWidth();
    if (d > 0) {
        // The rows do not fit, so a vertical bar will come back and needs its room: with a client
        // width of 400, columns of 300 and a bar of 17, the last column grows by 83.
        if (client.Height() < GetVirtualHeight())
            d -= ui::GetSystemMetrics(ui::SM_CXVSCROLL);
        m_cols.Set(m_nCols - 1, m_cols.Get(m_nCols - 1) + d);
        Refresh();
    }
    ResetScrollBars();
}
