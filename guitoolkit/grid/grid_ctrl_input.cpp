// Focus, selection, mouse, keyboard and the hand-off to in-place editing of the grid control.
#include "guitoolkit/grid/grid_ctrl.h"
#include "guitoolkit/grid/in_place_check_box.h"

#include "guitoolkit/grid/tip_wnd.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/button.h"
#include "platform/ui/wnd/drag_surface.h"
#include "platform/ui/wnd/edit.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/scroll_bar.h"

#include <QCursor>

#include <algorithm>
#include <utility>

namespace ui = vexa::ui;

namespace {

// GetKeyState returns a signed value whose high bit is set while the key is held, so a negative
// result means pressed. The low toggle bit is ignored this way.
bool KeyDown(uint32_t vk) {
    return ui::GetKeyState(vk) < 0;
}

void ShowCursor(ui::CWnd& wnd, Qt::CursorShape shape) {
    wnd.SetWindowCursor(QCursor(shape));
}

} // namespace

// ---- focus and selection ----

CCellID CGridCtrl::SetFocusCell(CCellID cell) {
    if (cell == m_idCurrentCell)
        return m_idCurrentCell;
    const CCellID old = m_idCurrentCell;
    m_idCurrentCell = cell;
    // Redraws the headers of a cell's column and row when they changed, so their focus marks follow.
    auto redrawHeaders = [this](const CCellID& of, const CCellID& other) {
        if (!m_bTrackFocusCell)
            return;
        // A column header is redrawn only when the column differs. Moving from (3, 2) to (4, 2)
        // repaints the row headers of rows 3 and 4 and leaves column 2's header alone.
        if (of.col != other.col)
            for (int r = 0; r < m_nFixedRows; ++r)
                RedrawCell(r, of.col);
        if (of.row != other.row)
            for (int c = 0; c < m_nFixedCols; ++c)
                RedrawCell(of.row, c);
    };
    // The old cell is handled completely before the new one, so the parent gets LVN_ITEMCHANGING
    // for the cell that loses focus and then LVN_ITEMCHANGED for the cell that gains it. An
    // invalid side sends nothing.
    if (IsValid(old)) {
        SendMessageToParent(old.row, old.col, LVN_ITEMCHANGING);
        SetItemState(old.row, old.col, GetItemState(old.row, old.col) & ~CELL_FOCUSED);
        RedrawCell(old);
        redrawHeaders(old, cell);
    }
    if (IsValid(cell)) {
        SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | CELL_FOCUSED);
        RedrawCell(cell);
        redrawHeaders(cell, old);
        SendMessageToParent(cell.row, cell.col, LVN_ITEMCHANGED);
    }
    return old;
}

// With force the cell is redrawn through RedrawCell at once; otherwise its rectangle is only
// invalidated and waits for the next paint.
void CGridCtrl::InvalidateOrRedraw(int row, int col, bool force) {
    if (force)
        RedrawCell(row, col);
    else
        InvalidateCellRect(row, col);
}

void CGridCtrl::SetSelectedRange(const CCellRange& range, bool forceRepaint, bool selectCells) {
    SetSelectedRange(range.GetMinRow(), range.GetMinCol(), range.GetMaxRow(), range.GetMaxCol(), forceRepaint,
                     selectCells);
}

// Core of all selection changes. With selectCells true the given block replaces the old selection,
// and with false only the block's own cells are deselected. Negative bounds stand for no block, so
// (-1, -1, -1, -1) with selectCells true just clears the selection.
void CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, bool forceRepaint,
                                 bool selectCells) {
    if (!m_bEnableSelection)
        return;
    // Selections start past the fixed cells. With one fixed row, rows 0 to 5 become 1 to 5, while
    // rows 0 to 0 become 1 to 0 and are rejected by the next check, leaving the old selection as
    // it was.
    if (minRow >= 0 && minRow < m_nFixedRows)
        minRow = m_nFixedRows;
    if (minCol >= 0 && minCol < m_nFixedCols)
        minCol = m_nFixedCols;
    if (maxRow < minRow || maxCol < minCol || maxRow >= m_nRows || maxCol >= m_nCols)
        return;
    const bool block = minRow >= 0 && minCol >= 0 && maxRow >= 0 && maxCol >= 0;
    const CCellRange range(minRow, minCol, maxRow, maxCol);
    if (selectCells) {
        // The loop erases stale entries from the map, which would invalidate an iterator standing
        // on them, so it walks a copy.
        std::vector<std::pair<uint64_t, CCellID>> old(m_SelectedCellMap.begin(), m_SelectedCellMap.end());
        for (const auto& [key, cell] : old) {
            if (!IsValid(cell)) {
                m_SelectedCellMap.erase(key);
                continue;
            }
            SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) & ~CELL_SELECTED);
            // Cells inside the new block need no repaint here: they lose the flag now and get it
            // back further down, where they are redrawn.
            if (!range.InRange(cell))
                InvalidateOrRedraw(cell.row, cell.col, forceRepaint);
        }
        // The cells remembered at a Ctrl click are selected again on every change, so the result
        // is the earlier selection plus the block being dragged. Single row selection leaves this
        // out because it allows no additions.
        if (!m_bSingleRowSelection && block) {
            for (const auto& [key, cell] : m_PrevSelectedCellMap) {
                if (!IsValid(cell))
                    continue;
                SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | CELL_SELECTED);
                InvalidateOrRedraw(cell.row, cell.col, forceRepaint);
            }
        }
    }
    if (!block)
        return;
    for (int row = minRow; row <= maxRow; ++row)
        for (int col = minCol; col <= maxCol; ++col) {
            const int state = GetItemState(row, col);
            // Cells already in the wanted state are skipped, so growing or shrinking a range does
            // not repaint cells whose look stays the same.
            if (((state & CELL_SELECTED) != 0) == selectCells)
                continue;
            SetItemState(row, col, selectCells ? state | CELL_SELECTED : state & ~CELL_SELECTED);
            InvalidateOrRedraw(row, col, forceRepaint);
        }
}

void CGridCtrl::ResetSelectedRange() {
    // The remembered Ctrl selection has to go as well, or the next block selected would bring
    // those cells back.
    m_PrevSelectedCellMap.clear();
    SetSelectedRange(-1, -1, -1, -1);
    SetFocusCell(-1, -1);
}

// Returns the smallest rectangle around the selected cells, which may also contain unselected
// ones. With nothing selected the starting values remain, giving an inverted range whose minimum
// is (m_nRows, m_nCols) and maximum (-1, -1), so callers must compare bounds before using it.
CCellRange CGridCtrl::GetSelectedCellRange() const {
    CCellRange range(m_nRows, m_nCols, -1, -1);
    for (const auto& [key, cell] : m_SelectedCellMap) {
        range.SetMinRow(std::min(range.GetMinRow(), cell.row));
        range.SetMinCol(std::min(range.GetMinCol(), cell.col));
        range.SetMaxRow(std::max(range.GetMaxRow(), cell.row));
        range.SetMaxCol(std::max(range.GetMaxCol(), cell.col));
    }
    return range;
}

// Judges by the bounding rectangle: it must reach from the first non-fixed column to the last
// column. The inverted range of an empty selection fails on its maximum column of -1 as long as
// the grid has columns.
bool CGridCtrl::IsSelRow() const {
    const CCellRange range = GetSelectedCellRange();
    return range.GetMinCol() == m_nFixedCols && range.GetMaxCol() == m_nCols - 1 &&
           range.GetMinRow() >= m_nFixedRows && range.GetMaxRow() >= range.GetMinRow();
}

// Same column test as IsSelRow, but for one given row. With rows 3 to 6 selected across all
// columns, row 4 gives true and row 7 false.
bool CGridCtrl::IsRowSel(int row) const {
    const CCellRange range = GetSelectedCellRange();
    return range.GetMinCol() == m_nFixedCols && range.GetMaxCol() == m_nCols - 1 &&
           row >= range.GetMinRow() && row <= range.GetMaxRow();
}

void CGridCtrl::SelectAllCells() {
    if (m_bEnableSelection)
        SetSelectedRange(m_nFixedRows, m_nFixedCols, m_nRows - 1, m_nCols - 1);
}

void CGridCtrl::OnEditSelectAll() {
    SelectAllCells();
}

// Selects whole columns between the anchor m_SelectionStartCell and the given cell, in either
// direction. With the anchor in column 5 and the cell in column 2, columns 2 to 5 are taken; in
// single column mode only column 2 is. A cell in a fixed column is refused.
void CGridCtrl::SelectColumns(CCellID cell, bool forceRepaint, bool selectCells) {
    if (!m_bEnableSelection || !IsValid(cell) || cell.col < m_nFixedCols)
        return;
    const int first = m_bSingleColSelection ? cell.col : std::min(m_SelectionStartCell.col, cell.col);
    const int last = m_bSingleColSelection ? cell.col : std::max(m_SelectionStartCell.col, cell.col);
    SetSelectedRange(m_nFixedRows, first, m_nRows - 1, last, forceRepaint, selectCells);
}

void CGridCtrl::SelectRows(CCellID cell, bool forceRepaint, bool selectCells) {
    if (!m_bEnableSelection || !IsValid(cell) || cell.row < m_nFixedRows)
        return;
    const int first = m_bSingleRowSelection ? cell.row : std::min(m_SelectionStartCell.row, cell.row);
    const int last = m_bSingleRowSelection ? cell.row : std::max(m_SelectionStartCell.row, cell.row);
    SetSelectedRange(first, m_nFixedCols, last, m_nCols - 1, forceRepaint, selectCells);
}

// Selects the rectangle spanned by the anchor and the given cell. The anchor may lie in a fixed
// row or column, since SetSelectedRange raises the lower bounds past them, but the cell itself may
// not.
void CGridCtrl::SelectCells(CCellID cell, bool forceRepaint, bool selectCells) {
    if (!m_bEnableSelection || !IsValid(cell) || cell.row < m_nFixedRows || cell.col < m_nFixedCols)
        return;
    SetSelectedRange(std::min(m_SelectionStartCell.row, cell.row),
                     std::min(m_SelectionStartCell.col, cell.col),
                     std::max(m_SelectionStartCell.row, cell.row),
                     std::max(m_SelectionStartCell.col, cell.col), forceRepaint, selectCells);
}

// Turns a cell under the pointer or reached by key into a selection whose shape depends on
// m_MouseMode. The caller must set the mode first; in modes other than the four selecting ones
// nothing happens.
void CGridCtrl::OnSelecting(const CCellID& cell) {
    if (!m_bEnableSelection)
        return;
    switch (m_MouseMode) {
    case MOUSE_SELECT_ALL:
        SelectAllCells();
        break;
    case MOUSE_SELECT_COL:
        SelectColumns(cell);
        break;
    case MOUSE_SELECT_ROW:
        SelectRows(cell);
        break;
    case MOUSE_SELECT_CELLS:
        SelectCells(cell);
        break;
    default:
        break;
    }
}

void CGridCtrl::OnFixedRowClick(CCellID& cell) {
    if (!IsValid(cell))
        return;
    if (m_bSortOnClick) {
        const QCursor wait(Qt::WaitCursor);
        // A click on the column already sorted ascending turns it to descending; any other click,
        // on a new column or on a descending one, sorts ascending.
        SortColumn(cell.col, !(cell.col == m_nSortColumn && m_bAscending));
        Invalidate();
    }
    // The header cell of a fixed column can trigger a sort but does not start a column selection.
    if (m_bFixedRowSelection && cell.col >= m_nFixedCols) {
        m_MouseMode = MOUSE_SELECT_COL;
        OnSelecting(cell);
    }
}

void CGridCtrl::OnFixedColumnClick(CCellID& cell) {
    if (!IsValid(cell) || !m_bFixedColumnSelection || cell.row < m_nFixedRows)
        return;
    m_MouseMode = MOUSE_SELECT_ROW;
    OnSelecting(cell);
}

// ---- dividers ----

bool CGridCtrl::MouseOverRowResizeArea(ui::CPoint pt) {
    if (pt.x >= GetFixedColumnWidth())
        return false;
    const CCellID cell = GetCellFromPt(pt);
    ui::CPoint start;
    if (!GetCellOrigin(cell, &start))
        return false;
    const int end = start.y + m_rows.Get(cell.row);
    return (pt.y - start.y <= m_nResizeCaptureRange && cell.row != 0) || end - pt.y <= m_nResizeCaptureRange;
}

bool CGridCtrl::MouseOverColumnResizeArea(ui::CPoint pt) {
    if (pt.y >= GetFixedRowHeight())
        return false;
    const CCellID cell = GetCellFromPt(pt);
    ui::CPoint start;
    if (!GetCellOrigin(cell, &start))
        return false;
    const int end = start.x + m_cols.Get(cell.col);
    return (pt.x - start.x <= m_nResizeCaptureRange && cell.col != 0) || end - pt.x <= m_nResizeCaptureRange;
}

// Gives the column or row that a divider belongs to, or -1 if there is none. A divider sizes the
// item before it, so a point close to the leading edge of column 4 yields 3, while one near its
// far edge yields 4.
int CGridCtrl::DividerIndex(bool columns, const CCellID& cell, ui::CPoint pt, bool passHidden) {
    ui::CPoint start;
    if (!(columns ? GetCellOrigin(0, cell.col, &start) : GetCellOrigin(cell.row, 0, &start)))
        return -1;
    int index = columns ? cell.col : cell.row;
    if ((columns ? pt.x - start.x : pt.y - start.y) <= m_nResizeCaptureRange)
        --index;
    const GridAxis& axis = columns ? m_cols : m_rows;
    // Zero-sized items share their divider with the visible one before them. With passHidden the
    // search goes back to that visible item: if columns 3 and 2 are hidden, a hit on 3 ends at 1.
    // Without it the hidden item is returned, so dragging can open it again.
    if (passHidden)
        while (index >= 0 && axis.Get(index) <= 0)
            --index;
    return index;
}

// Draws or erases the two pixel wide tracking line. Inverting the same pixels twice restores them,
// so each band must be inverted again at the same point, in the same sizing mode, before the
// surface is dropped.
void CGridCtrl::InvertTrackingBand(ui::CPoint pt) {
    if (!m_trackSurface)
        return;
    const ui::CSize client = GetClientRect().Size();
    ui::CDC* dc = m_trackSurface->GetDC();
    if (m_MouseMode == MOUSE_SIZING_COL)
        dc->PatBlt(pt.x, 0, 2, client.cy, ui::DSTINVERT);
    else
        dc->PatBlt(0, pt.y, client.cx, 2, ui::DSTINVERT);
    m_trackSurface->Flush();
}

ui::CPoint CGridCtrl::ClampToTrackArea(ui::CPoint pt) const {
    if (!m_trackClamp)
        return pt;
    // std::clamp needs a lower bound that does not exceed the upper one. If the sized column
    // starts at x 300 in a client area ending at 280, the inner max makes both bounds 300.
    return ui::CPoint(std::clamp(pt.x, m_trackClamp->left, std::max(m_trackClamp->left, m_trackClamp->right)),
                      std::clamp(pt.y, m_trackClamp->top, std::max(m_trackClamp->top, m_trackClamp->bottom)));
}

// Changes a divider hover into an active resize. It stores the index to be sized in
// m_LeftClickDownCell, which OnLButtonUp later reads, so the clicked cell may be replaced by its
// neighbour. If no divider or origin is found, it returns before changing anything.
void CGridCtrl::StartSizing(ui::CPoint pt) {
    const bool columns = m_MouseMode == MOUSE_OVER_COL_DIVIDE;
    const int index =
        DividerIndex(columns, m_LeftClickDownCell, pt, columns ? !m_bHiddenColUnhide : !m_bHiddenRowUnhide);
    if (index < 0)
        return;
    ui::CPoint start;
    if (!(columns ? GetCellOrigin(0, index, &start) : GetCellOrigin(index, 0, &start)))
        return;
    m_MouseMode = columns ? MOUSE_SIZING_COL : MOUSE_SIZING_ROW;
    (columns ? m_LeftClickDownCell.col : m_LeftClickDownCell.row) = index;
    // The pointer may not pass the sized column's (row's) leading edge.
    const ui::CRect client = GetClientRect();
    m_trackClamp = columns ? ui::CRect(start.x, client.top, client.right, client.bottom)
                           : ui::CRect(client.left, start.y, client.right, client.bottom);
    // The band is drawn once here, after the mode has become a sizing mode, because
    // InvertTrackingBand picks its direction from the mode. OnMouseMove then erases it at
    // m_LastMousePoint, which OnLButtonDown sets to this same point.
    m_trackSurface = std::make_unique<ui::DragSurface>(this);
    InvertTrackingBand(pt);
}

// Sets the cursor and mouse mode for a pointer at rest and returns true over a divider. Columns
// are tested first, so they win where both divider areas meet in the top left corner. Off the
// dividers the mode falls back to MOUSE_NOTHING.
bool CGridCtrl::TrackDividerHover(ui::CPoint pt) {
    if (m_bAllowColumnResize && MouseOverColumnResizeArea(pt)) {
        ShowCursor(*this, Qt::SizeHorCursor);
        m_MouseMode = MOUSE_OVER_COL_DIVIDE;
        return true;
    }
    if (m_bAllowRowResize && MouseOverRowResizeArea(pt)) {
        ShowCursor(*this, Qt::SizeVerCursor);
        m_MouseMode = MOUSE_OVER_ROW_DIVIDE;
        return true;
    }
    if (m_MouseMode != MOUSE_NOTHING) {
        ShowCursor(*this, Qt::ArrowCursor);
        m_MouseMode = MOUSE_NOTHING;
    }
    return false;
}

// ---- mouse ----

void CGridCtrl::OnLButtonDown(uint32_t flags, ui::CPoint pt) {
    if (m_pTitleTip)
        m_pTitleTip->Reset();
    // A running edit is ended before the new click is evaluated, while m_idCurrentCell still names
    // the old cell, because EndEditing works on that cell.
    EndEditing();
    SetFocus();
    m_LeftClickDownPoint = pt;
    m_bLMouseButtonDown = true;
    m_LeftClickDownCell = GetCellFromPt(pt);
    if (!IsValid(m_LeftClickDownCell))
        return;
    const bool shift = (flags & ui::MK_SHIFT) != 0;
    const bool control = (flags & ui::MK_CONTROL) != 0;
    // Without Shift the click sets a new anchor. With Shift the old anchor stays, so the range
    // extends to the click; if there is none yet, the current cell takes its place.
    if (!shift)
        m_SelectionStartCell = m_LeftClickDownCell;
    else if (!IsValid(m_SelectionStartCell))
        m_SelectionStartCell = m_idCurrentCell;

    // A press on the cell that already has the focus only prepares editing; the editor opens in
    // OnLButtonUp. Returning here means no capture, no selection change and no scroll timer.
    if (m_LeftClickDownCell == m_idCurrentCell) {
        if (IsCellEditable(m_LeftClickDownCell))
            m_MouseMode = MOUSE_PREPARE_EDIT;
        return;
    }
    const bool selected =
        (GetItemState(m_LeftClickDownCell.row, m_LeftClickDownCell.col) & CELL_SELECTED) != 0;
    if (!selected && m_MouseMode != MOUSE_OVER_ROW_DIVIDE && m_MouseMode != MOUSE_OVER_COL_DIVIDE) {
        // When the grid consists of fixed cells only, nothing can take the focus. Otherwise a
        // click on a header moves the focus to the nearest non-fixed cell: with one fixed row and
        // column, (0, 3) becomes (1, 3).
        if (m_nFixedRows >= m_nRows || m_nFixedCols >= m_nCols)
            SetFocusCell(-1, -1);
        else
            SetFocusCell(std::max(m_LeftClickDownCell.row, m_nFixedRows),
                         std::max(m_LeftClickDownCell.col, m_nFixedCols));
    } else if (selected && control) {
        // Ctrl on a selected cell takes it out of the selection. Without Shift the anchor is this
        // same cell, so exactly one cell is deselected; with Shift it is the whole rectangle from
        // the anchor.
        SetFocusCell(m_LeftClickDownCell);
        SelectCells(m_LeftClickDownCell, true, false);
        return;
    }

    // With the capture held, moves and the button release keep arriving when the pointer leaves
    // the window, which sizing and drag selection depend on.
    SetCapture();
    // The press may come without a preceding hover over this point, so the dividers are checked
    // again before the click is taken as a selection.
    if (m_MouseMode == MOUSE_NOTHING) {
        if (m_bAllowColumnResize && MouseOverColumnResizeArea(pt)) {
            ShowCursor(*this, Qt::SizeHorCursor);
            m_MouseMode = MOUSE_OVER_COL_DIVIDE;
        } else if (m_bAllowRowResize && MouseOverRowResizeArea(pt)) {
            ShowCursor(*this, Qt::SizeVerCursor);
            m_MouseMode = MOUSE_OVER_ROW_DIVIDE;
        }
    }
    if (m_MouseMode == MOUSE_OVER_COL_DIVIDE || m_MouseMode == MOUSE_OVER_ROW_DIVIDE) {
        StartSizing(pt);
    } else {
        // The remembered selection belongs to a single drag. It is filled only for a Ctrl click
        // and lets SetSelectedRange keep the earlier cells while the new block changes.
        m_PrevSelectedCellMap.clear();
        if (control && m_bAllowCtrlSel)
            m_PrevSelectedCellMap = m_SelectedCellMap;
        if (m_LeftClickDownCell.row < m_nFixedRows) {
            OnFixedRowClick(m_LeftClickDownCell);
        } else if (m_LeftClickDownCell.col < m_nFixedCols) {
            OnFixedColumnClick(m_LeftClickDownCell);
        } else {
            m_MouseMode = MOUSE_SELECT_CELLS;
            OnSelecting(m_LeftClickDownCell);
            // The timer scrolls while the pointer is held outside the cell area. It runs only for
            // cell selection, not for column or row selection.
            m_nTimerID = SetTimer(kGridAutoScrollTimer, kGridAutoScrollMs);
        }
    }
    m_LastMousePoint = pt;
}

void CGridCtrl::OnMouseMove(uint32_t /*flags*/, ui::CPoint point) {
    // The clamp is active only during a resize; at other times the point passes through unchanged.
    const ui::CPoint pt = ClampToTrackArea(point);
    if (m_bLMouseButtonDown && m_MouseMode != MOUSE_NOTHING) {
        if (IsValid(m_LeftClickDownCell)) {
            switch (m_MouseMode) {
            case MOUSE_SELECT_COL:
            case MOUSE_SELECT_ROW:
            case MOUSE_SELECT_CELLS: {
                const CCellID cell = GetCellFromPt(pt);
                // The focus follows the drag, so a pointer that stays within the current cell
                // causes no new selection. Header cells may extend a selection but do not get the
                // focus.
                if (IsValid(cell) && cell != m_idCurrentCell) {
                    OnSelecting(cell);
                    if (cell.row >= m_nFixedRows && cell.col >= m_nFixedCols)
                        SetFocusCell(cell);
                }
                break;
            }
            case MOUSE_SIZING_ROW:
            case MOUSE_SIZING_COL:
                // Erase first, then draw: the first call inverts the old band back, the second
                // puts it at the new point. m_LastMousePoint is updated after the switch so that
                // the next move erases the right place.
                InvertTrackingBand(m_LastMousePoint);
                InvertTrackingBand(pt);
                break;
            default:
                break;
            }
        }
        m_LastMousePoint = pt;
        return;
    }
    if (TrackDividerHover(pt))
        return;
    if (!m_bLMouseButtonDown && m_bTitleTips)
        UpdateTitleTip(pt);
}

// Offers the tip for the cell under the pointer, placed at the middle of its text area. A missing
// cell or one being edited gets no tip.
void CGridCtrl::UpdateTitleTip(ui::CPoint pt) {
    m_LastMousePoint = pt;
    const CCellID id = GetCellFromPt(pt);
    ui::CRect rect;
    const CGridCell* cell = GetCell(id.row, id.col);
    if (!m_pTitleTip || !cell || !GetCellRect(id, &rect) || cell->IsEditing())
        return;
    cell->GetTextRect(&rect);
    m_pTitleTip->SetTip(rect.CenterPoint(), GetTipText(id.row, id.col), false);
}

void CGridCtrl::OnLButtonUp(uint32_t /*flags*/, ui::CPoint point) {
    // The point must be clamped before m_trackClamp is reset, or a release left of the column's
    // start would give a negative size.
    const ui::CPoint pt = ClampToTrackArea(point);
    m_bLMouseButtonDown = false;
    m_trackClamp.reset();
    if (GetCapture() == this) {
        ReleaseCapture();
        StopAutoScroll();
    }
    if (m_MouseMode == MOUSE_PREPARE_EDIT) {
        // Second half of a click on the focused cell, prepared in OnLButtonDown.
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, ui::VK_LBUTTON);
    } else if (m_MouseMode == MOUSE_SIZING_COL || m_MouseMode == MOUSE_SIZING_ROW) {
        const bool columns = m_MouseMode == MOUSE_SIZING_COL;
        // The last band has to be removed while the mode is still a sizing mode and the surface
        // exists.
        InvertTrackingBand(m_LastMousePoint);
        m_trackSurface.reset();
        ui::CPoint start;
        // A press and release at the same point leaves the size alone, so a plain click on a
        // divider, such as the first of a double click, does not resize.
        if (pt != m_LeftClickDownPoint && pt != ui::CPoint(0, 0) &&
            (columns ? GetCellOrigin(0, m_LeftClickDownCell.col, &start)
                     : GetCellOrigin(m_LeftClickDownCell.row, 0, &start))) {
            // The size is the distance from the item's leading edge to the release point: a column
            // starting at x 100 and released at 180 becomes 80 wide. Releasing on the edge gives
            // 0, which hides the item; where hiding is not allowed, the minimum is 1.
            int size = columns ? pt.x - start.x : pt.y - start.y;
            if (!(columns ? m_bAllowColHide : m_bAllowRowHide) && size <= 1)
                size = 1;
            if (columns)
                SetColumnWidth(m_LeftClickDownCell.col, size);
            else
                SetRowHeight(m_LeftClickDownCell.row, size);
            ResetScrollBars();
            Invalidate();
        }
    } else if (IsValid(m_LeftClickDownCell)) {
        SendMessageToParent(m_LeftClickDownCell.row, m_LeftClickDownCell.col, NM_CLICK);
    }
    m_MouseMode = MOUSE_NOTHING;
    ShowCursor(*this, Qt::ArrowCursor);
    // The system follows a capture release with a mouse move, so a divider under the pointer is hovered
    // again at once (a double click on it then sizes it to fit); this layer sends none.
    TrackDividerHover(point);
}

// On a divider a double click fits the column or row before it to its content, passing over hidden
// ones. On a cell it starts editing unless the cell is fixed, and the parent gets NM_DBLCLK in
// either case.
void CGridCtrl::OnLButtonDblClk(uint32_t /*flags*/, ui::CPoint pt) {
    const CCellID cell = GetCellFromPt(pt);
    if (!IsValid(cell))
        return;
    if (m_MouseMode == MOUSE_OVER_COL_DIVIDE) {
        const int col = DividerIndex(true, cell, pt, true);
        if (col >= 0) {
            AutoSizeColumn(col, GVS_BOTH, true);
            Invalidate();
        }
    } else if (m_MouseMode == MOUSE_OVER_ROW_DIVIDE) {
        const int row = DividerIndex(false, cell, pt, true);
        if (row >= 0) {
            AutoSizeRow(row, true);
            Invalidate();
        }
    } else if (m_MouseMode == MOUSE_NOTHING) {
        if (!IsCellFixed(cell.row, cell.col))
            OnEditCell(cell.row, cell.col, ui::VK_LBUTTON);
        SendMessageToParent(cell.row, cell.col, NM_DBLCLK);
    }
}

void CGridCtrl::OnRButtonUp(uint32_t flags, ui::CPoint pt) {
    EndEditing();
    // The flag blocks a nested call. Parent notifications are sent from inside this handler, and a
    // second right button release arriving meanwhile is ignored. Each way out after the flag is
    // set must clear it.
    if (m_bRMouseButtonDown)
        return;
    CCellID cell = GetCellFromPt(pt);
    if (!IsValid(cell)) {
        SendMessageToParent(-1, -1, NM_RCLICK);
        return;
    }
    m_bRMouseButtonDown = true;
    // A right click on a row header selects that row, unless it already belongs to a selection of
    // whole rows, which is then not cut down to one row at this step.
    if (m_bFixedColumnSelection && cell.col < m_nFixedCols && !IsRowSel(cell.row))
        SetSelectedRange(cell.row, m_nFixedCols, cell.row, m_nCols - 1, true);
    if (!(flags & ui::MK_SHIFT))
        m_SelectionStartCell = cell;
    else if (!IsValid(m_SelectionStartCell))
        m_SelectionStartCell = m_idCurrentCell;
    const bool selected = (GetItemState(cell.row, cell.col) & CELL_SELECTED) != 0;
    if (!selected && m_MouseMode != MOUSE_OVER_ROW_DIVIDE && m_MouseMode != MOUSE_OVER_COL_DIVIDE) {
        if (m_nFixedRows >= m_nRows || m_nFixedCols >= m_nCols)
            SetFocusCell(-1, -1);
        else
            SetFocusCell(std::max(cell.row, m_nFixedRows), std::max(cell.col, m_nFixedCols));
    } else if (selected && (flags & ui::MK_CONTROL)) {
        SetFocusCell(cell);
        SelectCells(cell, true, false);
        m_bRMouseButtonDown = false;
        return;
    }
    if (cell.row < m_nFixedRows) {
        OnFixedRowClick(cell);
    } else if (cell.col < m_nFixedCols) {
        OnFixedColumnClick(cell);
    } else {
        m_MouseMode = MOUSE_SELECT_CELLS;
        OnSelecting(cell);
    }
    SendMessageToParent(cell.row, cell.col, NM_RCLICK);
    m_bRMouseButtonDown = false;
}

void CGridCtrl::StopAutoScroll() {
    if (m_nTimerID != 0) {
        KillTimer(m_nTimerID);
        m_nTimerID = 0;
    }
}

// Runs while the button is held after a cell drag began. Each tick beyond an edge moves the focus
// by one cell through a key message and then extends the selection to the cell at that edge.
// OnKeyDown leaves the selection alone meanwhile, because the mouse mode is not MOUSE_NOTHING.
void CGridCtrl::OnTimer(uint32_t id) {
    if (id != kGridAutoScrollTimer || !IsWindow())
        return;
    ui::CPoint pt = ui::GetCursorPos();
    ScreenToClient(pt);
    const ui::CRect client = GetClientRect();
    // The coordinate along the edge is kept inside the client area, so that a pointer beyond a
    // corner still hits a cell. The vertical and horizontal checks are independent and both may
    // act in one tick.
    const int x = std::clamp(pt.x, client.left, client.right);
    const int y = std::clamp(pt.y, client.top, client.bottom);
    if (pt.y > client.bottom) {
        SendMessage(ui::WM_KEYDOWN, ui::VK_DOWN);
        OnSelecting(GetCellFromPt(ui::CPoint(x, client.bottom)));
    } else if (pt.y < GetFixedRowHeight()) {
        SendMessage(ui::WM_KEYDOWN, ui::VK_UP);
        OnSelecting(GetCellFromPt(ui::CPoint(x, GetFixedRowHeight() + 1)));
    }
    if (pt.x > client.right) {
        SendMessage(ui::WM_KEYDOWN, ui::VK_RIGHT);
        OnSelecting(GetCellFromPt(ui::CPoint(client.right, y)));
    } else if (pt.x < GetFixedColumnWidth()) {
        SendMessage(ui::WM_KEYDOWN, ui::VK_LEFT);
        OnSelecting(GetCellFromPt(ui::CPoint(GetFixedColumnWidth() + 1, y)));
    }
}

// If another window takes the capture, the button release may not reach the grid, so the scroll
// timer is ended here too.
void CGridCtrl::OnCaptureChanged(ui::CWnd* newCapture) {
    if (newCapture != this)
        StopAutoScroll();
}

bool CGridCtrl::OnSetCursor(ui::CWnd* wnd, uint32_t hitTest, uint32_t message) {
    if (hitTest != ui::HTCLIENT)
        return CWnd::OnSetCursor(wnd, hitTest, message);
    // The cursor is derived from the mode that the hover check left behind; returning true ends
    // the cursor handling here.
    ShowCursor(*this, m_MouseMode == MOUSE_OVER_ROW_DIVIDE   ? Qt::SizeVerCursor
                      : m_MouseMode == MOUSE_OVER_COL_DIVIDE ? Qt::SizeHorCursor
                                                             : Qt::ArrowCursor);
    return true;
}

// ---- keyboard ----

bool CGridCtrl::KeyTarget(uint32_t key, bool shift, bool control, CCellID& next, bool& wrapped) {
    wrapped = false;
    // Steps over zero-sized columns or rows but halts at stop, even if that one is hidden, so the
    // index stays within bounds.
    auto visibleFrom = [](const GridAxis& axis, int from, int step, int stop) {
        while (from != stop && axis.Get(from) <= 0)
            from += step;
        return from;
    };
    switch (key) {
    case ui::VK_TAB:
        if (!shift) {
            if (next.col < m_nCols - 1) {
                // Tab runs through the cells in reading order. With one fixed column and five
                // columns in all, (2, 4) goes to (3, 1) and sets wrapped; Shift+Tab does the
                // reverse. The caller uses wrapped to choose the scroll direction.
                next.col++;
            } else if (next.row < m_nRows - 1) {
                next.row++;
                next.col = m_nFixedCols;
                wrapped = true;
            } else {
                return false;
            }
        } else if (next.col > m_nFixedCols) {
            next.col--;
        } else if (next.col == m_nFixedCols && next.row > m_nFixedRows) {
            next.row--;
            next.col = m_nCols - 1;
            wrapped = true;
        } else {
            return false;
        }
        return true;
    case ui::VK_PRIOR:
    case ui::VK_NEXT: {
        // SendMessage returns after the scroll is done, so the change of the top row shows how far
        // the page moved. If it goes from 10 to 30, row 12 becomes 32. No movement means the end
        // was reached, and the first or last row is taken.
        const int before = GetTopleftNonFixedCell().row;
        SendMessage(ui::WM_VSCROLL, key == ui::VK_PRIOR ? ui::SB_PAGEUP : ui::SB_PAGEDOWN);
        const int moved = GetTopleftNonFixedCell().row - before;
        if (key == ui::VK_PRIOR)
            next.row = moved == 0 ? m_nFixedRows : std::max(m_nFixedRows, next.row + moved);
        else
            next.row = moved == 0 ? m_nRows - 1 : std::min(m_nRows - 1, next.row + moved);
        return true;
    }
    case ui::VK_HOME:
        SendMessage(ui::WM_HSCROLL, ui::SB_LEFT);
        next.col = visibleFrom(m_cols, m_nFixedCols, 1, m_nCols - 1);
        if (control) {
            SendMessage(ui::WM_VSCROLL, ui::SB_TOP);
            next.row = m_nFixedRows;
        }
        next.row = visibleFrom(m_rows, next.row, 1, m_nRows - 1);
        return true;
    case ui::VK_END:
        SendMessage(ui::WM_HSCROLL, ui::SB_RIGHT);
        next.col = visibleFrom(m_cols, m_nCols - 1, -1, std::min(m_nCols - 1, m_nFixedCols + 1));
        if (control) {
            SendMessage(ui::WM_VSCROLL, ui::SB_BOTTOM);
            next.row = m_nRows - 1;
        }
        if (next.row > m_nFixedRows + 1)
            next.row = visibleFrom(m_rows, next.row, -1, m_nFixedRows + 1);
        return true;
    case ui::VK_LEFT:
    case ui::VK_RIGHT: {
        const int step = key == ui::VK_LEFT ? -1 : 1;
        int c = next.col + step;
        // Hidden columns are passed over. If none is visible in that direction, next stays as it
        // is and the caller sees no move.
        while (c >= m_nFixedCols && c < m_nCols && m_cols.Get(c) <= 0)
            c += step;
        if (c >= m_nFixedCols && c < m_nCols)
            next.col = c;
        return true;
    }
    case ui::VK_UP:
    case ui::VK_DOWN: {
        const int step = key == ui::VK_UP ? -1 : 1;
        int r = next.row + step;
        while (r >= m_nFixedRows && r < m_nRows && m_rows.Get(r) <= 0)
            r += step;
        if (r >= m_nFixedRows && r < m_nRows)
            next.row = r;
        return true;
    }
    default:
        return false;
    }
}

// Handles keys in order of precedence: those passed to the parent, search, clipboard, delete and
// edit, then navigation. The first two groups come before the check for a valid current cell and
// so work without a focused cell.
void CGridCtrl::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) {
    const bool control = KeyDown(ui::VK_CONTROL);
    const bool shift = KeyDown(ui::VK_SHIFT);
    if (key == 'F' || key == 'H' || key == VK_F5) {
        // The message is rebuilt for the parent with the repeat count in the low word and the
        // flags in the high word, the usual layout of a key message.
        if (ui::CWnd* parent = GetParent())
            parent->SendMessage(ui::WM_KEYDOWN, key, static_cast<ui::LPARAM>(repeat | (flags << 16)));
        return;
    }
    if (key == VK_F3) {
        // Ctrl+F3 takes the current cell's text as the search text and starts one row below it,
        // limited to its column. Plain F3 searches with the values already set. Cells in row 0 or
        // column 0 are not used as a source.
        if (control) {
            if (!IsValid(m_idCurrentCell) || m_idCurrentCell.row == 0 || m_idCurrentCell.col == 0)
                return;
            m_strFindText = GetItemText(m_idCurrentCell.row, m_idCurrentCell.col);
            m_nFindCol = m_idCurrentCell.col;
            m_nFindRow = m_idCurrentCell.row + 1;
            m_bFindInColumn = 1;
        }
        Find();
        return;
    }
    if (!IsValid(m_idCurrentCell))
        return;
    if (control && (key == 'C' || key == ui::VK_INSERT || key == 'X' || key == 'V' || key == 'A')) {
        if (key == 'C' || key == ui::VK_INSERT)
            OnEditCopy();
        else if (key == 'X')
            OnEditCut();
        else if (key == 'V')
            OnEditPaste();
        else
            OnEditSelectAll();
        return;
    }
    if (shift && key == ui::VK_INSERT) {
        OnEditPaste();
        return;
    }
    if (key == ui::VK_DELETE) {
        const CCellID cell = m_idCurrentCell;
        // Clearing a cell by key is reported like an edit, with a begin and an end notification,
        // so a parent that reacts to edits learns of it as well.
        if (IsCellEditable(cell)) {
            SendMessageToParent(cell.row, cell.col, LVN_BEGINLABELEDIT);
            SetItemText(cell.row, cell.col, "");
            SendMessageToParent(cell.row, cell.col, LVN_ENDLABELEDIT);
            RedrawCell(cell);
        }
        return;
    }
    if (key == ui::VK_F2) {
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, ui::VK_LBUTTON);
        return;
    }
    CCellID next = m_idCurrentCell;
    bool wrapped = false;
    if (!KeyTarget(key, shift, control, next, wrapped) || next == m_idCurrentCell)
        return;
    // Only a key press outside a mouse action changes the selection. The selecting mode is set
    // just for the OnSelecting call and then put back, or later mouse moves would take it for a
    // drag.
    if (m_MouseMode == MOUSE_NOTHING) {
        m_PrevSelectedCellMap.clear();
        m_MouseMode = MOUSE_SELECT_CELLS;
        // Shift with an arrow keeps the anchor and extends the range from it. Tab sets a new
        // anchor even with Shift, because there Shift only means backwards.
        if (!shift || key == ui::VK_TAB)
            m_SelectionStartCell = next;
        OnSelecting(next);
        m_MouseMode = MOUSE_NOTHING;
    }
    SetFocusCell(next);
    if (IsCellVisible(next)) {
        EnsureVisible(next);
        return;
    }
    switch (key) {
    case ui::VK_TAB:
        if (!shift) {
            // A wrapped Tab needs both directions: one line down and back to the left end, or with
            // Shift one line up and over to the right end.
            if (wrapped) {
                SendMessage(ui::WM_VSCROLL, ui::SB_LINEDOWN);
                SetScrollPos32(ui::SB_HORZ, 0);
            } else {
                SendMessage(ui::WM_HSCROLL, ui::SB_LINERIGHT);
            }
        } else if (wrapped) {
            SendMessage(ui::WM_VSCROLL, ui::SB_LINEUP);
            SetScrollPos32(ui::SB_HORZ, m_nHScrollMax);
        } else {
            SendMessage(ui::WM_HSCROLL, ui::SB_LINELEFT);
        }
        break;
    case ui::VK_LEFT:
        SendMessage(ui::WM_HSCROLL, ui::SB_LINELEFT);
        break;
    case ui::VK_RIGHT:
        SendMessage(ui::WM_HSCROLL, ui::SB_LINERIGHT);
        break;
    case ui::VK_UP:
        SendMessage(ui::WM_VSCROLL, ui::SB_LINEUP);
        break;
    case ui::VK_DOWN:
        SendMessage(ui::WM_VSCROLL, ui::SB_LINEDOWN);
        break;
    default:
        break;
    }
    EnsureVisible(next);
    Invalidate();
    EnsureVisible(next);
}

// Typing a character opens the editor on the current cell and hands it that character. Ctrl
// combinations, Escape and a Tab the grid handles itself are left out, and an invalid current cell
// is turned away by OnEditCell.
void CGridCtrl::OnChar(uint32_t ch, uint32_t /*repeat*/, uint32_t /*flags*/) {
    if (!KeyDown(ui::VK_CONTROL) && m_MouseMode == MOUSE_NOTHING && ch != ui::VK_ESCAPE &&
        !(ch == ui::VK_TAB && m_bHandleTabKey))
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, ch);
}

// ---- editing ----

void CGridCtrl::OnEditCell(int row, int col, uint32_t startChar) {
    if (m_pTitleTip)
        m_pTitleTip->Reset();
    if (!IsValid(row, col) || !IsCellEditable(row, col))
        return;
    // The cell is scrolled into view before its rectangle is read, since scrolling moves it and
    // the editor is placed by that rectangle.
    EnsureVisible(row, col);
    ui::CRect rect;
    if (!IsCellVisible(row, col) || !GetCellRect(row, col, &rect))
        return;
    SendMessageToParent(row, col, LVN_BEGINLABELEDIT);
    // The cell is looked up only after the parent has been notified, because its handler may have
    // changed the grid.
    if (CGridCell* cell = GetCell(row, col)) {
        cell->Edit(row, col, rect, IDC_INPLACE_CONTROL, startChar);
        // m_idEditCell is recorded only if an editor window really exists; EndEditBeforeChange
        // relies on it to find the open editor.
        if (cell->GetEditWnd())
            m_idEditCell = CCellID(row, col);
    }
}

void CGridCtrl::EndEditing() {
    if (!IsValid(m_idCurrentCell))
        return;
    if (CGridCell* cell = GetCell(m_idCurrentCell.row, m_idCurrentCell.col))
        cell->EndEdit(GetColumnEditType(m_idCurrentCell.col));
}

// Takes over the edited text and puts the cell back in its normal state: the edit position, the
// editing flag and the editor pointer are all cleared before the redraw.
void CGridCtrl::OnEndEditCell(int row, int col, const std::string& text) {
    if (m_idEditCell == CCellID(row, col))
        m_idEditCell = CCellID(-1, -1);
    SetItemText(row, col, text);
    if (CGridCell* cell = GetCell(row, col)) {
        cell->SetState(cell->GetState() & ~CELL_EDITING);
        cell->SetEditWnd(nullptr);
    }
    RedrawCell(row, col);
}

void CGridCtrl::EndEditBeforeChange() {
    // The position is taken and cleared in one step, so a nested call made while the editor is
    // closing finds no open edit and returns.
    const CCellID at = std::exchange(m_idEditCell, CCellID(-1, -1));
    CGridCell* cell = IsValid(at) ? GetCell(at.row, at.col) : nullptr;
    if (!cell || !cell->GetEditWnd())
        return;
    if (auto* box = dynamic_cast<CInPlaceCheckBox*>(cell->GetEditWnd()))
        box->EndEdit();
    else
        cell->EndEdit(GetColumnEditType(at.col));
    // An editor that could not report its end leaves the cell all the same.
    if (GetCell(at.row, at.col) == cell) {
        // Ending the edit can run parent code, which may have replaced the cell. The condition
        // above compares only the addresses, so an outdated pointer is not followed.
        cell->SetEditWnd(nullptr);
        cell->SetState(cell->GetState() & ~CELL_EDITING);
    }
}

// Finishes an edit reported by the editor. The text is stored before the parent gets
// LVN_ENDLABELEDIT, so its handler already reads the new value.
void CGridCtrl::OnEndInPlaceEdit(GV_EDITNOTIFY* notify, ui::LRESULT* result) {
    if (!IsWindow() || !notify)
        return;
    OnEndEditCell(notify->iRow, notify->iColumn, notify->strText);
    SendMessageToParent(notify->iRow, notify->iColumn, LVN_ENDLABELEDIT);
    const uint32_t key = notify->nLastKey;
    // The range from VK_PRIOR to VK_DOWN covers Page Up, Page Down, End, Home and the four arrows.
    // If such a key or Tab ended the edit, the focus moves on and the editor opens again in the
    // new current cell.
    if (key == ui::VK_TAB || (key >= ui::VK_PRIOR && key <= ui::VK_DOWN)) {
        OnKeyDown(key, 0, 0);
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, key);
    }
    if (result)
        *result = 0;
}

ui::LRESULT CGridCtrl::WindowProc(ui::Message& msg) {
    switch (msg.message) {
    case ui::WM_GETDLGCODE:
        // Arrows, Tab and characters reach the grid, whatever its Tab setting.
        return ui::DLGC_WANTARROWS | ui::DLGC_WANTTAB | ui::DLGC_DEFPUSHBUTTON | ui::DLGC_UNDEFPUSHBUTTON |
               ui::DLGC_RADIOBUTTON | ui::DLGC_WANTCHARS;
    case WM_SYSCOLORCHANGE:
        OnSysColorChange();
        return 0;
    case WM_SETFONT:
        // The font arrives as a pointer to a CFont in wParam; a null one selects a
        // default-constructed font.
        if (const auto* font = reinterpret_cast<const ui::CFont*>(msg.wParam))
            SetFont(*font);
        else
            SetFont(ui::CFont());
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<ui::LRESULT>(GetCellFont());
    case WM_SYSKEYDOWN:
        // A system key only resets the tip; the message still goes on to the base class.
        if (m_pTitleTip)
            m_pTitleTip->Reset();
        break;
    case ui::WM_NOTIFY:
        // Only the end-of-edit message from the in-place control is handled here. Its id and code
        // must both match; other notifications go to the base class.
        if (auto* notify = msg.Payload<GV_EDITNOTIFY>();
            notify && notify->hdr.idFrom == IDC_INPLACE_CONTROL && notify->hdr.code == LVN_ENDLABELEDIT) {
            ui::LRESULT result = 0;
            OnEndInPlaceEdit(notify, &result);
            return result;
        }
        break;
    default:
        break;
    }
    return CWnd::WindowProc(msg);
}
