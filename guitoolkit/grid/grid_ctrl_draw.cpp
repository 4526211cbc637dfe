// Drawing of the grid control: the whole visible grid, single cells, and following system colours.
#include "guitoolkit/grid/grid_ctrl.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/mem_dc.h"

namespace ui = vexa::ui;

void CGridCtrl::OnPaint() {
    ui::CDC paint(GetWidget());
    if (m_bDoubleBuffer) {
        // mem is declared after paint and is therefore destroyed first, while the paint context it
        // was built on still exists.
        ui::CMemDC mem(&paint);
        OnDraw(mem.GetDC());
    } else {
        OnDraw(&paint);
    }
}

bool CGridCtrl::OnEraseBkgnd(ui::CDC* /*dc*/) {
    // OnDraw paints every pixel of the client area.
    return true;
}

// Fills the background in up to six pieces. With w 50, h 20, covered 200 by 100 and a clip box of
// 300 by 150 these are the corner to (50, 20), the fixed columns down to 100, the fixed rows
// across to 200, the cells from (50, 20) to (200, 100), the strip right of 200, and the strip
// below 100 up to x 200.
void CGridCtrl::EraseBkgnd(ui::CDC* dc) {
    ui::CRect clip;
    if (dc->GetClipBox(&clip) == 0)
        return;
    ui::CRect covered;
    GetVisibleNonFixedCellRange(&covered);
    const int w = GetFixedColumnWidth();
    const int h = GetFixedRowHeight();
    const ui::COLORREF fixed = m_cellFixedDefault.GetBackClr();
    const ui::COLORREF cells = m_cellDefault.GetBackClr();
    if (clip.left < w && clip.top < h)
        dc->FillSolidRect(ui::CRect(clip.left, clip.top, w, h), fixed);
    if (clip.left < w && clip.top < covered.bottom)
        dc->FillSolidRect(ui::CRect(clip.left, clip.top, w, covered.bottom), fixed);
    if (clip.top < h && w < clip.right && clip.left < covered.right)
        dc->FillSolidRect(ui::CRect(w - 1, clip.top, covered.right, h), fixed);
    ui::CRect inner = covered & clip;
    // The cell colour must stay off the fixed rows and columns, which were filled just before. If
    // the clip box lies wholly in them, inner becomes empty and is not filled.
    inner.left = std::max(inner.left, w);
    inner.top = std::max(inner.top, h);
    if (!inner.IsRectEmpty())
        dc->FillSolidRect(inner, cells);
    // When the cells reach the client edge, covered.right is that edge and there is nothing to
    // fill beside them.
    if (covered.right < clip.right)
        dc->FillSolidRect(ui::CRect(covered.right, clip.top, clip.right, clip.bottom), m_crGridBkColour);
    if (covered.bottom < clip.bottom && clip.left < covered.right)
        dc->FillSolidRect(ui::CRect(clip.left, covered.bottom, covered.right, clip.bottom), m_crGridBkColour);
}

// Draws back to front: background, cells, then grid lines over the cells. Nothing is drawn while
// m_bAllowDraw is off.
void CGridCtrl::OnDraw(ui::CDC* dc) {
    ui::CRect clip;
    if (!m_bAllowDraw || dc->GetClipBox(&clip) == 0)
        return;
    EraseBkgnd(dc);
    const int fixedH = GetFixedRowHeight();
    const int fixedW = GetFixedColumnWidth();
    const CCellID tl = GetTopleftNonFixedCell();
    ui::CRect covered;
    const CCellRange visible = GetVisibleNonFixedCellRange(&covered);
    const int maxRow = visible.GetMaxRow();
    const int maxCol = visible.GetMaxCol();

    // Draws rows [row0, row1] from y over columns [col0, col1] from x, skipping what misses the clip box.
    auto drawBlock = [&](int row0, int row1, int y, int col0, int col1, int x0, bool maskRows) {
        for (int row = row0; row <= row1; ++row) {
            const int height = m_rows.Get(row);
            const ui::CRect rowRect(0, y, 0, y + height - 1);
            // Moved on before the clip tests, so that rows above the clip box still push the later
            // ones down. x is handled the same way below.
            y += height;
            if (rowRect.top > clip.bottom)
                break;
            if (rowRect.bottom < clip.top)
                continue;
            int x = x0;
            for (int col = col0; col <= col1; ++col) {
                const int width = m_cols.Get(col);
                // Right and bottom are the last pixels inside the cell: a column 60 wide at x 40
                // goes from 40 to 99.
                const ui::CRect rect(x, rowRect.top, x + width - 1, rowRect.bottom);
                x += width;
                if (rect.left > clip.right)
                    break;
                if (rect.right < clip.left)
                    continue;
                if (CGridCell* cell = GetCell(row, col))
                    cell->Draw(dc, row, col, rect, false, maskRows && IsPasswordColumn(col));
            }
        }
    };
    // The corner, the fixed columns, the fixed rows and the scrolled cells. The second block
    // starts at tl.row and the third at tl.col, so the headers move along with the cells they
    // belong to. Password columns are masked only in the rows below the fixed ones, which keeps
    // their titles readable.
    drawBlock(0, m_nFixedRows - 1, 0, 0, m_nFixedCols - 1, 0, false);
    drawBlock(tl.row, maxRow, fixedH, 0, m_nFixedCols - 1, 0, true);
    drawBlock(0, m_nFixedRows - 1, 0, tl.col, maxCol, fixedW, false);
    drawBlock(tl.row, maxRow, fixedH, tl.col, maxCol, fixedW, true);

    const ui::CPen pen(ui::PS_SOLID, 1, m_crGridLineColour);
    dc->SelectObject(pen);
    if (m_nGridLines == GVL_VERT || m_nGridLines == GVL_BOTH) {
        int x = fixedW;
        for (int col = tl.col; col <= maxCol; ++col) {
            x += m_cols.Get(col);
            // x is already the start of the next column, so the line falls on the last pixel of
            // this one: with fixedW 40 and a width of 60 it is at 99.
            dc->MoveTo(x - 1, fixedH);
            dc->LineTo(x - 1, covered.bottom);
        }
    }
    if (m_nGridLines == GVL_HORZ || m_nGridLines == GVL_BOTH) {
        int y = fixedH;
        for (int row = tl.row; row <= maxRow; ++row) {
            y += m_rows.Get(row);
            dc->MoveTo(fixedW, y - 1);
            dc->LineTo(covered.right, y - 1);
        }
    }
    dc->SelectStockObject(ui::NULL_PEN);
}

bool CGridCtrl::RedrawCell(int row, int col, ui::CDC* dc) {
    // The same masking rule as in OnDraw: fixed rows are never masked.
    return RedrawCell(row, col, dc, row >= m_nFixedRows && IsPasswordColumn(col));
}

// Without a dc the cell is only marked for repainting and the result is true. False means that
// drawing is off, that the cell is out of view or that its own Draw reported it.
bool CGridCtrl::RedrawCell(int row, int col, ui::CDC* dc, bool masked) {
    if (!m_bAllowDraw || !IsCellVisible(row, col))
        return false;
    ui::CRect rect;
    if (!GetCellRect(row, col, &rect))
        return false;
    if (!dc) {
        // The layer draws only inside a paint: the cell is repainted with the next one.
        ui::CRect dirty(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
        InvalidateRect(&dirty, true);
        return true;
    }
    CGridCell* cell = GetCell(row, col);
    if (!cell)
        return true;
    const bool drawn = cell->Draw(dc, row, col, rect, true, masked);
    // The grid lines run over the last pixel column and row of the cell's own rectangle, so
    // drawing the cell covers them and they are put back here.
    if (!IsCellFixed(row, col)) {
        const ui::CPen pen(ui::PS_SOLID, 1, m_crGridLineColour);
        const ui::CPen old = dc->SelectObject(pen);
        if (m_nGridLines == GVL_HORZ || m_nGridLines == GVL_BOTH) {
            dc->MoveTo(rect.left, rect.bottom);
            dc->LineTo(rect.right + 1, rect.bottom);
        }
        if (m_nGridLines == GVL_VERT || m_nGridLines == GVL_BOTH) {
            dc->MoveTo(rect.right, rect.top);
            dc->LineTo(rect.right, rect.bottom + 1);
        }
        // The dc belongs to the caller and gets its former pen back.
        dc->SelectObject(old);
    }
    return drawn;
}

bool CGridCtrl::RedrawRow(int row) {
    bool all = true;
    for (int col = 0; col < m_nCols; ++col)
        all = RedrawCell(row, col) && all;
    return all;
}

bool CGridCtrl::RedrawColumn(int col) {
    bool all = true;
    for (int row = 0; row < m_nRows; ++row)
        all = RedrawCell(row, col) && all;
    return all;
}

void CGridCtrl::Refresh() {
    if (IsWindow() && m_bAllowDraw)
        Invalidate(true);
}

void CGridCtrl::SetRedraw(bool allow, bool resetScrollBars) {
    // The flag must be on before Refresh, which does nothing while it is off. Calls are not
    // counted: one call with allow set ends any number of earlier ones without it.
    if (!m_bAllowDraw && allow) {
        m_bAllowDraw = true;
        Refresh();
    }
    m_bAllowDraw = allow;
    if (resetScrollBars)
        ResetScrollBars();
}

void CGridCtrl::SetGridLines(int kind) {
    m_nGridLines = kind;
    Refresh();
}

// The members still hold the old system colours during the comparisons, so they must be replaced
// only after them. An application's colour that equals the old system colour cannot be told apart
// and follows as well.
void CGridCtrl::OnSysColorChange() {
    const ui::COLORREF text = ui::GetSysColor(ui::COLOR_WINDOWTEXT);
    const ui::COLORREF window = ui::GetSysColor(ui::COLOR_WINDOW);
    // Colours an application chose stay; those that were the system's follow it.
    for (CGridCell* cell : {&m_cellDefault, &m_cellFixedDefault}) {
        if (cell->GetTextClr() == m_crWindowText)
            cell->SetTextClr(text);
        if (cell->GetBackClr() == m_crWindowColour)
            cell->SetBackClr(window);
    }
    if (m_crGridBkColour == m_crShadow)
        m_crGridBkColour = ui::GetSysColor(ui::COLOR_3DSHADOW);
    m_crWindowText = text;
    m_crWindowColour = window;
    m_cr3DFace = ui::GetSysColor(ui::COLOR_3DFACE);
    m_crShadow = ui::GetSysColor(ui::COLOR_3DSHADOW);
    Refresh();
}
