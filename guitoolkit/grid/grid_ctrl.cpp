/*
 * Stores a table of individually owned cells and keeps it in step with parallel per-row and
 * per-column arrays, the fixed-cell flags, the focus cell and the map of selected positions.
 * Structural calls follow one pattern: close an open edit, drop position-based state, change cells
 * and arrays together, then update the counts and scroll bars. The order matters because
 * CreateCell and DestroyCell read the counts and table as they stand mid-change. The item
 * accessors look a cell up and fall back to a neutral answer when there is none. The rest covers
 * editor records per column, settings, tip text and notifications to the parent window.
 */
#include "guitoolkit/grid/grid_ctrl.h"

#include "guitoolkit/grid/tip_wnd.h"
#include "guitoolkit/grid/value_checks.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/drag_surface.h"

#include <stdexcept>

namespace ui = vexa::ui;

namespace {

// Height for rows added by SetRowCount, rows reset by Create and rows inserted without a heading;
// a row inserted with a heading takes the height of that text instead.
constexpr int kDefaultRowHeight = 21;
constexpr int kDefaultColumnWidth = 40;

} // namespace

// Members initialise in declaration order, so m_crShadow has to be declared ahead of
// m_crGridBkColour, which copies it.
CGridCtrl::CGridCtrl(int rows, int cols, int fixedRows, int fixedCols)
    : m_crWindowText(ui::GetSysColor(ui::COLOR_WINDOWTEXT)),
      m_crWindowColour(ui::GetSysColor(ui::COLOR_WINDOW)), m_cr3DFace(ui::GetSysColor(ui::COLOR_3DFACE)),
      m_crShadow(ui::GetSysColor(ui::COLOR_3DSHADOW)), m_crGridBkColour(m_crShadow) {
    SetupDefaultCells();
    // Rows come first and are empty while there are no columns; SetColumnCount then fills them.
    // With 2 rows and 3 columns, two empty rows are made and each then gets three cells. The fixed
    // counts follow because they flag cells that must already exist.
    SetRowCount(rows);
    SetColumnCount(cols);
    SetFixedRowCount(fixedRows);
    SetFixedColumnCount(fixedCols);
    m_SelectedCellMap.clear();
    m_PrevSelectedCellMap.clear();
    m_Font.CreateStockObject(ui::DEFAULT_GUI_FONT);
    BindEditCommands();
}

CGridCtrl::~CGridCtrl() {
    // An edit still open goes with the grid unreported: the owner may be going as well.
    m_idEditCell = CCellID(-1, -1);
    // Frees the cells, which the table holds as raw pointers that no destructor would release. The
    // edit cell was cleared above because this call goes through EndEditBeforeChange.
    DeleteAllItems();
    // The tip was created with this grid as its parent, so its window and object go before the
    // grid's own window is released.
    if (m_pTitleTip && m_pTitleTip->IsWindow())
        m_pTitleTip->DestroyWindow();
    m_pTitleTip.reset();
    ReleaseWindow();
}

// Puts sizes, value types and column edit flags back to their defaults, so settings of these kinds
// made between construction and this call are lost. Cell contents are left alone. Returns false,
// with nothing reset, when the window can't be made.
bool CGridCtrl::Create(const ui::CRect& rect, ui::CWnd* parent, uint32_t id, uint32_t style) {
    if (!CWnd::Create(parent, rect, id, style))
        return false;
    for (int r = 0; r < m_nRows; ++r) {
        m_rows.Set(r, kDefaultRowHeight);
        m_arRowValues[static_cast<size_t>(r)] = 0;
    }
    for (int c = 0; c < m_nCols; ++c) {
        m_cols.Set(c, kDefaultColumnWidth);
        m_arColValueTypes[static_cast<size_t>(c)] = GVT_TEXT;
        m_arColEditable[static_cast<size_t>(c)] = 1;
    }
    ResetScrollBars();
    if (!m_pTitleTip) {
        m_pTitleTip = std::make_unique<CTipWnd>(true);
        m_pTitleTip->Create(this);
        m_pTitleTip->enabled = true;
    }
    return true;
}

// Unlike Create, this leaves row heights, column widths, value types and edit flags as they are.
void CGridCtrl::PreSubclassWindow() {
    // The control took a dialog placeholder's place: its sizes came from the constructor's counts, and the
    // layer draws no client edge; the scroll bars and the title tip are what Create would have made.
    ResetScrollBars();
    if (!m_pTitleTip) {
        m_pTitleTip = std::make_unique<CTipWnd>(true);
        m_pTitleTip->Create(this);
        m_pTitleTip->enabled = true;
    }
}

// Prepares the two cells that stand in for cells without colours of their own. They differ only in
// background: window colour for normal cells, 3D face colour for fixed ones.
void CGridCtrl::SetupDefaultCells() {
    m_cellDefault.SetGrid(this);
    m_cellDefault.SetTextClr(m_crWindowText);
    m_cellDefault.SetBackClr(m_crWindowColour);
    m_cellFixedDefault.SetGrid(this);
    m_cellFixedDefault.SetTextClr(m_crWindowText);
    m_cellFixedDefault.SetBackClr(m_cr3DFace);
}

// ---- structure ----

bool CGridCtrl::SetRowCount(int n) {
    EndEditBeforeChange();
    if (n < 0)
        return false;
    if (n == m_nRows)
        return true;
    ClearTopLeft();
    // Fixed rows can't outnumber rows: with 3 fixed rows, shrinking to 2 leaves 2 fixed.
    if (n < m_nFixedRows)
        m_nFixedRows = n;
    if (m_idCurrentCell.row >= n)
        SetFocusCell(-1, -1);
    const int old = m_nRows;
    if (n < old) {
        // Cells must be deleted before m_RowData is resized, because dropping a row only discards
        // its pointers.
        for (int r = n; r < old; ++r) {
            for (int c = 0; c < m_nCols; ++c)
                DestroyCell(r, c);
        }
        m_nRows = n;
    }
    m_rows.Resize(n, kDefaultRowHeight);
    m_arRowValues.resize(static_cast<size_t>(n), 0);
    m_RowData.resize(static_cast<size_t>(n));
    for (int r = old; r < n; ++r) {
        Row& row = m_RowData[static_cast<size_t>(r)];
        row.assign(static_cast<size_t>(m_nCols), nullptr);
        for (int c = 0; c < m_nCols; ++c)
            row[static_cast<size_t>(c)] = CreateCell(r, c);
        // The count rises after a row's cells are made, so it never covers a half-built row.
        // Growing from 2 to 4, row 3 can take its formats from the finished row 2, which took its
        // own from row 1.
        m_nRows++;
    }
    ResetScrollBars();
    Refresh();
    return true;
}

bool CGridCtrl::SetColumnCount(int n) {
    EndEditBeforeChange();
    if (n < 0)
        return false;
    if (n == m_nCols)
        return true;
    ClearTopLeft();
    if (n < m_nFixedCols)
        m_nFixedCols = n;
    if (m_idCurrentCell.col >= n)
        SetFocusCell(-1, -1);
    const int old = m_nCols;
    // The cells go first, while each row still has its old length; the later row.resize would drop
    // their pointers without freeing them.
    if (n < old) {
        for (int r = 0; r < m_nRows; ++r)
            for (int c = n; c < old; ++c)
                DestroyCell(r, c);
    }
    m_cols.Resize(n, kDefaultColumnWidth);
    m_arColValueTypes.resize(static_cast<size_t>(n), GVT_TEXT);
    m_arColEditable.resize(static_cast<size_t>(n), 1);
    for (int r = 0; r < m_nRows; ++r) {
        Row& row = m_RowData[static_cast<size_t>(r)];
        row.resize(static_cast<size_t>(n), nullptr);
        // m_nCols still holds the old count, so new cells keep the default format.
        for (int c = old; c < n; ++c)
            row[static_cast<size_t>(c)] = CreateCell(r, c);
    }
    m_nCols = n;
    ResetScrollBars();
    Refresh();
    return true;
}

// Changes how many top rows are fixed by rewriting cell flags; the cells keep their text. Asking
// for more fixed rows than there are rows enlarges the table first.
bool CGridCtrl::SetFixedRowCount(int n) {
    if (n < 0)
        return false;
    if (n == m_nFixedRows)
        return true;
    ResetSelectedRange();
    ClearTopLeft();
    if (n > m_nRows && !SetRowCount(n))
        return false;
    // The focus may not stay on a cell that is about to become fixed.
    if (m_idCurrentCell.row < n)
        SetFocusCell(-1, -1);
    if (n > m_nFixedRows) {
        for (int r = m_nFixedRows; r < n; ++r)
            for (int c = 0; c < m_nCols; ++c) {
                SetItemState(r, c, GetItemState(r, c) | CELL_FIXED | CELL_FIXEDROW);
                // Clearing the cell's own colours lets the fixed default cell supply them, so the
                // new heading cells look alike.
                SetItemBkColour(r, c, CLR_DEFAULT);
                SetItemFgColour(r, c, CLR_DEFAULT);
            }
    } else {
        for (int r = n; r < m_nFixedRows; ++r)
            for (int c = 0; c < m_nCols; ++c) {
                // A cell where fixed rows and fixed columns meet stays fixed through its column.
                // Going from 2 fixed rows to 1 with 1 fixed column, cell (1,0) loses only
                // CELL_FIXEDROW, while (1,1) loses CELL_FIXED too and goes back to default
                // colours.
                if (c < m_nFixedCols) {
                    SetItemState(r, c, GetItemState(r, c) & ~CELL_FIXEDROW);
                } else {
                    SetItemState(r, c, GetItemState(r, c) & ~(CELL_FIXED | CELL_FIXEDROW));
                    SetItemBkColour(r, c, CLR_DEFAULT);
                    SetItemFgColour(r, c, CLR_DEFAULT);
                }
            }
    }
    m_nFixedRows = n;
    Refresh();
    return true;
}

// Mirrors SetFixedRowCount for columns, enlarging the table when n exceeds the column count.
bool CGridCtrl::SetFixedColumnCount(int n) {
    if (n < 0)
        return false;
    if (n == m_nFixedCols)
        return true;
    if (m_idCurrentCell.col < n)
        SetFocusCell(-1, -1);
    ResetSelectedRange();
    ClearTopLeft();
    if (n > m_nCols && !SetColumnCount(n))
        return false;
    if (n > m_nFixedCols) {
        for (int r = 0; r < m_nRows; ++r)
            for (int c = m_nFixedCols; c < n; ++c) {
                SetItemState(r, c, GetItemState(r, c) | CELL_FIXED | CELL_FIXEDCOL);
                SetItemBkColour(r, c, CLR_DEFAULT);
                SetItemFgColour(r, c, CLR_DEFAULT);
            }
    } else {
        for (int r = 0; r < m_nRows; ++r)
            for (int c = n; c < m_nFixedCols; ++c) {
                // Corner cells remain fixed through their row, so only the column flag is taken
                // away and their colours are kept.
                if (r < m_nFixedRows) {
                    SetItemState(r, c, GetItemState(r, c) & ~CELL_FIXEDCOL);
                } else {
                    SetItemState(r, c, GetItemState(r, c) & ~(CELL_FIXED | CELL_FIXEDCOL));
                    SetItemBkColour(r, c, CLR_DEFAULT);
                    SetItemFgColour(r, c, CLR_DEFAULT);
                }
            }
    }
    m_nFixedCols = n;
    Refresh();
    return true;
}

// Returns the new column's index, or -1 when the position is inside the fixed columns or beyond
// the end. A negative col, or one equal to the column count, appends.
int CGridCtrl::InsertColumn(const std::string& heading, uint32_t format, int col) {
    EndEditBeforeChange();
    if (col >= 0 && (col < m_nFixedCols || col > m_nCols))
        return -1;
    ClearTopLeft();
    ResetSelectedRange();
    // The heading is stored in row 0, so a table without rows gets one first.
    if (m_nRows < 1)
        SetRowCount(1);
    if (col < 0 || col == m_nCols)
        col = m_nCols;
    // The width starts at 0 and is set further down, once the heading's cell exists and can
    // measure its text.
    m_cols.Insert(col, 0);
    m_arColValueTypes.insert(m_arColValueTypes.begin() + col, GVT_TEXT);
    m_arColEditable.insert(m_arColEditable.begin() + col, 1);
    for (int r = 0; r < m_nRows; ++r) {
        Row& row = m_RowData[static_cast<size_t>(r)];
        row.insert(row.begin() + col, nullptr);
        row[static_cast<size_t>(col)] = CreateCell(r, col);
    }
    // Counted only after every row has its new slot, and before the item setters below need to
    // reach the new column.
    m_nCols++;
    SetItemText(0, col, heading);
    // Replaces whatever format CreateCell picked up from the row above, so the whole column shares
    // the one passed in.
    for (int r = 0; r < m_nRows; ++r)
        SetItemFormat(r, col, format);
    m_cols.Set(col, GetTextExtent(0, col, heading).cx);
    if (m_idCurrentCell.col != -1 && col < m_idCurrentCell.col)
        m_idCurrentCell.col++;
    ResetScrollBars();
    return col;
}

// Returns the new row's index or -1. Only a negative row appends: with 5 rows of which 1 is fixed,
// 1 to 4 insert before that row, while 0 and 5 are refused.
int CGridCtrl::InsertRow(const std::string& heading, int row) {
    EndEditBeforeChange();
    if (row >= 0 && (row < m_nFixedRows || row >= m_nRows))
        return -1;
    ClearTopLeft();
    ResetSelectedRange();
    // The heading goes in column 0, so a table without columns gets one first.
    if (m_nCols < 1)
        SetColumnCount(1);
    if (row < 0)
        row = m_nRows;
    m_rows.Insert(row, 0);
    m_arRowValues.insert(m_arRowValues.begin() + row, 0);
    m_RowData.insert(m_RowData.begin() + row, Row(static_cast<size_t>(m_nCols), nullptr));
    m_nRows++;
    // The row's slots are already in place and counted, so each cell can take its format from the
    // row above the insertion point.
    for (int c = 0; c < m_nCols; ++c)
        m_RowData[static_cast<size_t>(row)][static_cast<size_t>(c)] = CreateCell(row, c);
    SetItemText(row, 0, heading);
    m_rows.Set(row, heading.empty() ? kDefaultRowHeight : GetTextExtent(row, 0, heading).cy);
    if (m_idCurrentCell.row != -1 && row < m_idCurrentCell.row)
        m_idCurrentCell.row++;
    ResetScrollBars();
    return row;
}

bool CGridCtrl::DeleteColumn(int col) {
    EndEditBeforeChange();
    if (col < 0 || col >= m_nCols)
        return false;
    ResetSelectedRange();
    // DestroyCell finds the cell by its position, so it has to run before the slot is erased from
    // the row.
    for (int r = 0; r < m_nRows; ++r) {
        DestroyCell(r, col);
        Row& row = m_RowData[static_cast<size_t>(r)];
        row.erase(row.begin() + col);
    }
    m_cols.Erase(col);
    m_arColValueTypes.erase(m_arColValueTypes.begin() + col);
    m_arColEditable.erase(m_arColEditable.begin() + col);
    m_nCols--;
    // Removing a fixed column leaves one fewer fixed; the remaining cells keep their flags, which
    // stay correct after the shift.
    if (col < m_nFixedCols)
        m_nFixedCols--;
    // The focus follows its cell: with the focus in column 4, deleting column 2 moves it to 3, and
    // deleting column 4 clears it. It is assigned directly because the focused cell may already be
    // gone.
    if (col == m_idCurrentCell.col)
        m_idCurrentCell = CCellID(-1, -1);
    else if (col < m_idCurrentCell.col)
        m_idCurrentCell.col--;
    ClearTopLeft();
    ResetScrollBars();
    return true;
}

bool CGridCtrl::DeleteRow(int row) {
    EndEditBeforeChange();
    if (row < 0 || row >= m_nRows)
        return false;
    ResetSelectedRange();
    for (int c = 0; c < m_nCols; ++c)
        DestroyCell(row, c);
    // Erasing the row shifts later rows up, and the heights and row values must be erased at the
    // same index to stay matched with them.
    m_RowData.erase(m_RowData.begin() + row);
    m_rows.Erase(row);
    m_arRowValues.erase(m_arRowValues.begin() + row);
    m_nRows--;
    if (row < m_nFixedRows)
        m_nFixedRows--;
    if (row == m_idCurrentCell.row)
        m_idCurrentCell = CCellID(-1, -1);
    else if (row < m_idCurrentCell.row)
        m_idCurrentCell.row--;
    ClearTopLeft();
    ResetScrollBars();
    return true;
}

// Works from the bottom up, so each deletion leaves the indexes still to be visited unchanged.
bool CGridCtrl::DeleteNonFixedRows() {
    ResetSelectedRange();
    for (int r = m_nRows - 1; r >= m_nFixedRows; --r)
        DeleteRow(r);
    return true;
}

// Empties the grid, fixed rows and columns included, and forgets the column editor records. The
// counts are zeroed only after the loop that depends on them to reach every cell.
bool CGridCtrl::DeleteAllItems() {
    EndEditBeforeChange();
    ResetSelectedRange();
    for (int r = 0; r < m_nRows; ++r)
        for (int c = 0; c < m_nCols; ++c)
            DestroyCell(r, c);
    m_RowData.clear();
    m_rows.Clear();
    m_cols.Clear();
    m_arRowValues.clear();
    m_arColValueTypes.clear();
    m_arColEditable.clear();
    m_idCurrentCell = CCellID(-1, -1);
    m_nRows = m_nCols = m_nFixedRows = m_nFixedCols = 0;
    ClearTopLeft();
    ResetScrollBars();
    DelComboxInfo();
    return true;
}

// An empty grid gives (0,0) to (-1,-1), which IsValid refuses.
CCellRange CGridCtrl::GetCellRange() const {
    return CCellRange(0, 0, m_nRows - 1, m_nCols - 1);
}

bool CGridCtrl::IsValid(const CCellRange& range) const {
    return range.GetMinRow() >= 0 && range.GetMinCol() >= 0 && range.GetMaxRow() >= 0 &&
           range.GetMaxCol() >= 0 && range.GetMaxRow() < m_nRows && range.GetMaxCol() < m_nCols &&
           range.GetMinRow() <= range.GetMaxRow() && range.GetMinCol() <= range.GetMaxCol();
}

// ---- cells ----

CGridCell* CGridCtrl::CreateCell(int row, int col) {
    auto* cell = new CGridCell;
    cell->SetGrid(this);
    if (row > 0 && col < m_nCols)
        if (const CGridCell* above = GetCell(row - 1, col))
            cell->SetFormat(above->GetFormat());
    int state = 0;
    if (col < m_nFixedCols)
        state |= CELL_FIXED | CELL_FIXEDCOL;
    if (row < m_nFixedRows)
        state |= CELL_FIXED | CELL_FIXEDROW;
    cell->SetState(state);
    return cell;
}

// Doesn't check its indexes, so callers must pass a slot that exists. The slot is nulled after the
// delete, which makes a second call on it harmless.
void CGridCtrl::DestroyCell(int row, int col) {
    CGridCell*& slot = m_RowData[static_cast<size_t>(row)][static_cast<size_t>(col)];
    // A selected cell leaves the map as well, otherwise the map would go on listing a position
    // whose cell is gone.
    if (slot && slot->IsSelected())
        m_SelectedCellMap.erase(CellKey(row, col));
    delete slot;
    slot = nullptr;
}

// The grid takes ownership: DestroyCell later deletes the stored pointer, so it must come from
// new.
bool CGridCtrl::SetCell(int row, int col, CGridCell* cell) {
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols)
        return false;
    m_RowData[static_cast<size_t>(row)][static_cast<size_t>(col)] = cell;
    return true;
}

// Copies only the fields whose mask bit is set; with GVIF_TEXT alone, the cell's colours, image,
// format and state stay untouched.
bool CGridCtrl::SetItem(const GV_ITEM* item) {
    if (!item)
        return false;
    CGridCell* cell = GetCell(item->row, item->col);
    if (!cell)
        return false;
    if (item->mask & GVIF_TEXT)
        cell->SetText(item->szText);
    if (item->mask & GVIF_STATE)
        cell->SetState(item->state);
    if (item->mask & GVIF_IMAGE)
        cell->SetImage(item->iImage);
    if (item->mask & GVIF_FORMAT)
        cell->SetFormat(item->nFormat);
    if (item->mask & GVIF_BKCLR)
        cell->SetBackClr(item->crBkClr);
    if (item->mask & GVIF_FGCLR)
        cell->SetTextClr(item->crFgClr);
    return true;
}

// Fills only the fields named in the mask and leaves the others as the caller had them. Colours
// are the stored values, so CLR_DEFAULT can come back unresolved.
bool CGridCtrl::GetItem(GV_ITEM* item) {
    if (!item)
        return false;
    const CGridCell* cell = GetCell(item->row, item->col);
    if (!cell)
        return false;
    if (item->mask & GVIF_TEXT)
        item->szText = GetItemText(item->row, item->col);
    if (item->mask & GVIF_STATE)
        item->state = cell->GetState();
    if (item->mask & GVIF_IMAGE)
        item->iImage = cell->GetImage();
    if (item->mask & GVIF_FORMAT)
        item->nFormat = cell->GetFormat();
    if (item->mask & GVIF_BKCLR)
        item->crBkClr = cell->GetBackClr();
    if (item->mask & GVIF_FGCLR)
        item->crFgClr = cell->GetTextClr();
    return true;
}

bool CGridCtrl::SetItemText(int row, int col, const std::string& text) {
    CGridCell* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->SetText(text);
    return true;
}

std::string CGridCtrl::GetItemText(int row, int col) const {
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->Text() : std::string();
}

bool CGridCtrl::SetItemImage(int row, int col, int image) {
    CGridCell* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->SetImage(image);
    return true;
}

// A missing cell answers -1, the same as a cell without an image.
int CGridCtrl::GetItemImage(int row, int col) const {
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->GetImage() : -1;
}

// Replaces the whole state, so to change one flag a caller has to combine it with GetItemState
// first, as the fixed-count setters do.
bool CGridCtrl::SetItemState(int row, int col, int state) {
    CGridCell* cell = GetCell(row, col);
    if (!cell)
        return false;
    const uint64_t key = CellKey(row, col);
    // The old and new selected bits are compared before the state is stored, and the map changes
    // only when that bit does.
    if (cell->IsSelected() && !(state & CELL_SELECTED))
        m_SelectedCellMap.erase(key);
    else if (!cell->IsSelected() && (state & CELL_SELECTED))
        m_SelectedCellMap[key] = CCellID(row, col);
    cell->SetState(state);
    return true;
}

int CGridCtrl::GetItemState(int row, int col) const {
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->GetState() : 0;
}

bool CGridCtrl::SetItemFormat(int row, int col, uint32_t format) {
    CGridCell* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->SetFormat(format);
    return true;
}

uint32_t CGridCtrl::GetItemFormat(int row, int col) const {
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->GetFormat() : 0;
}

bool CGridCtrl::SetItemBkColour(int row, int col, ui::COLORREF c) {
    CGridCell* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->SetBackClr(c);
    return true;
}

ui::COLORREF CGridCtrl::GetItemBkColour(int row, int col) const {
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->GetBackClr() : 0;
}

bool CGridCtrl::SetItemFgColour(int row, int col, ui::COLORREF c) {
    CGridCell* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->SetTextClr(c);
    return true;
}

ui::COLORREF CGridCtrl::GetItemFgColour(int row, int col) const {
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->GetTextClr() : 0;
}

bool CGridCtrl::IsItemEditing(int row, int col) const {
    const CGridCell* cell = GetCell(row, col);
    return cell && cell->IsEditing();
}

ui::CSize CGridCtrl::GetTextExtent(int row, int col, const std::string& text) {
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->GetTextExtent(text) : ui::CSize(0, 0);
}

// ---- per column and per row ----

const CGridCtrl::ColumnEditInfo* CGridCtrl::FindEditInfo(int col) const {
    for (const ColumnEditInfo& info : m_ColumnEditInfo)
        if (info.col == col)
            return &info;
    return nullptr;
}

// Keeps one record per column by reusing an existing one. A null info is stored as absent, so
// GetColumnEditInfo can tell it from an empty string.
void CGridCtrl::SetColumnEditInfo(int col, int type, const char* info) {
    ColumnEditInfo* record = nullptr;
    for (ColumnEditInfo& each : m_ColumnEditInfo)
        if (each.col == col)
            record = &each; // the last one for the column
    if (!record)
        record = &m_ColumnEditInfo.emplace_back(ColumnEditInfo{col, 0, std::nullopt});
    record->col = col;
    record->type = type;
    record->info = info ? std::optional<std::string>(info) : std::nullopt;
}

int CGridCtrl::GetColumnEditType(int col) const {
    const ColumnEditInfo* info = FindEditInfo(col);
    return info ? info->type : 0;
}

// The returned text belongs to the record and is good only until the column's info is set again or
// the records are cleared.
const char* CGridCtrl::GetColumnEditInfo(int col) const {
    const ColumnEditInfo* info = FindEditInfo(col);
    return info && info->info ? info->info->c_str() : nullptr;
}

void CGridCtrl::DelComboxInfo() {
    m_ColumnEditInfo.clear();
}

// Turns a shown text into its stored value for columns of edit type 2, whose info lists value and
// text in pairs. With info "0|Off|1|On", the text "On" gives "1". The first match wins, an
// unpaired last piece is ignored, and a text not in the list comes back unchanged.
std::string CGridCtrl::GetValueString(int col, const std::string& text) const {
    if (GetColumnEditType(col) != 2)
        return text;
    const char* info = GetColumnEditInfo(col);
    if (!info)
        return text;
    std::vector<std::string> pieces;
    SeparateString(info, '|', pieces);
    for (size_t i = 0; i + 1 < pieces.size(); i += 2)
        if (pieces[i + 1] == text)
            return pieces[i];
    return text;
}

void CGridCtrl::SetColumnValueType(int col, int type) {
    if (col >= 0 && col < m_nCols)
        m_arColValueTypes[static_cast<size_t>(col)] = type;
}

// A column with an editor record counts as text whatever type was set; the stored type shows again
// once the records are cleared.
int CGridCtrl::GetColumnValueType(int col) const {
    if (col < 0 || col >= m_nCols)
        return -1;
    if (FindEditInfo(col))
        return GVT_TEXT;
    return m_arColValueTypes[static_cast<size_t>(col)];
}

// An invalid column throws std::out_of_range from at(); a negative one does so too, as the cast
// turns it into a huge index.
void CGridCtrl::EnableColumnEdit(int col, bool editable) {
    m_arColEditable.at(static_cast<size_t>(col)) = editable ? 1 : 0;
}

bool CGridCtrl::IsColumnEditable(int col) const {
    return m_arColEditable.at(static_cast<size_t>(col)) != 0;
}

// Works by flagging the cells the row has now. CreateCell doesn't carry the flag over, so a column
// inserted later is editable in this row until this is called again.
void CGridCtrl::EnableRowEdit(int row, bool editable) {
    for (int c = 0; c < m_nCols; ++c) {
        const int state = GetItemState(row, c);
        SetItemState(row, c, editable ? state & ~CELL_READONLY : state | CELL_READONLY);
    }
}

// The grid, the column and the cell must each allow editing; a fixed cell never does, even after
// EnableRowEdit. An invalid column throws instead of answering false.
bool CGridCtrl::IsCellEditable(int row, int col) const {
    if (col < 0 || col >= m_nCols)
        throw std::out_of_range("grid column");
    return m_bEditable && IsColumnEditable(col) && !(GetItemState(row, col) & (CELL_READONLY | CELL_FIXED));
}

// With selection switched off the answer is false even if the cell's selected bit is set.
bool CGridCtrl::IsCellSelected(int row, int col) const {
    if (!m_bEnableSelection)
        return false;
    return (GetItemState(row, col) & CELL_SELECTED) != 0;
}

void CGridCtrl::SetRowValue(int row, int value) {
    if (row >= 0 && row < m_nRows)
        m_arRowValues[static_cast<size_t>(row)] = value;
}

// Answers -1 for an invalid row, which can't be told apart from a stored -1.
int CGridCtrl::GetRowValue(int row) const {
    if (row < 0 || row >= m_nRows)
        return -1;
    return m_arRowValues[static_cast<size_t>(row)];
}

void CGridCtrl::SwapRow(int row1, int row2) {
    EndEditBeforeChange();
    if (row1 < 0 || row1 >= m_nRows || row2 < 0 || row2 >= m_nRows)
        throw std::out_of_range("grid row");
    if (row1 == row2)
        return;
    // Exchanges the rows' pointer arrays, so no cell is copied or recreated. Heights and row
    // values are swapped along with them to stay with their rows.
    std::swap(m_RowData[static_cast<size_t>(row1)], m_RowData[static_cast<size_t>(row2)]);
    m_rows.Swap(row1, row2);
    std::swap(m_arRowValues[static_cast<size_t>(row1)], m_arRowValues[static_cast<size_t>(row2)]);
}

// ---- settings ----

void CGridCtrl::EnableSelection(bool v) {
    ResetSelectedRange();
    m_bEnableSelection = v;
    ResetSelectedRange();
}

void CGridCtrl::EnableTitleTips(bool v) {
    m_bTitleTips = v;
    // The tip exists only once the window has been set up, hence the null check. It is reset, not
    // destroyed, so tips can be switched on again later.
    if (!v && m_pTitleTip)
        m_pTitleTip->Reset();
}

// Returns the previous mode so that a caller can change it for a while and put it back.
int CGridCtrl::SetMouseMode(int mode) {
    const int old = m_MouseMode;
    m_MouseMode = mode;
    return old;
}

void CGridCtrl::SetFont(const ui::CFont& font) {
    // Builds a font of its own from the description, so the grid doesn't depend on the caller's
    // font object. Row heights and column widths aren't measured again here.
    m_Font = ui::CFont(font.GetLogFont());
    Refresh();
}

void CGridCtrl::SetPrintMarginInfo(int header, int footer, int left, int right, int top, int bottom,
                                   int gap) {
    // A negative argument leaves its field as it was, while 0 is a real setting. Passing -1 for
    // header and 5 for footer changes only the footer.
    auto keep = [](int& field, int v) {
        if (v >= 0)
            field = v;
    };
    keep(m_nHeaderHeight, header);
    keep(m_nFooterHeight, footer);
    keep(m_nLeftMargin, left);
    keep(m_nRightMargin, right);
    keep(m_nTopMargin, top);
    keep(m_nBottomMargin, bottom);
    keep(m_nGap, gap);
}

void CGridCtrl::GetPrintMarginInfo(int& header, int& footer, int& left, int& right, int& top, int& bottom,
                                   int& gap) const {
    header = m_nHeaderHeight;
    footer = m_nFooterHeight;
    left = m_nLeftMargin;
    right = m_nRightMargin;
    top = m_nTopMargin;
    bottom = m_nBottomMargin;
    gap = m_nGap;
}

// Gives the cell's text, except for columns of edit type 5, where the text is a number whose bits
// stand for named flags.
std::string CGridCtrl::GetTipText(int row, int col) const {
    // A password column stays masked in the tip as on screen.
    if (row >= m_nFixedRows && IsPasswordColumn(col))
        return "****";
    std::string text = GetItemText(row, col);
    const char* info = GetColumnEditInfo(col);
    if (GetColumnEditType(col) != 5 || !info)
        return text;
    // Text that isn't a number reads as 0 and gives an empty tip; "-1" has every bit set and names
    // every flag.
    const auto value = static_cast<unsigned>(std::atoi(text.c_str()));
    std::vector<std::string> pieces;
    SeparateString(info, '|', pieces);
    std::string tip;
    // Bit numbers count modulo 32 as unsigned values, as the flag list's check marks take them.
    for (size_t i = 0; i + 1 < pieces.size(); i += 2)
        if ((value >> (static_cast<unsigned>(std::atoi(pieces[i].c_str())) % 32)) & 1u)
            tip += pieces[i + 1] + ";";
    return tip;
}

// ---- notifications ----

ui::LRESULT CGridCtrl::SendMessageToParent(int row, int col, uint32_t code) {
    if (!IsWindow())
        return 0;
    ui::CWnd* owner = GetParent();
    if (!owner || !owner->IsWindow())
        return 0;
    NM_GRIDCELL nm;
    nm.hdr.hwndFrom = GetSafeHwnd();
    nm.hdr.idFrom = GetDlgCtrlID();
    nm.hdr.code = code;
    nm.iRow = row;
    nm.iColumn = col;
    ui::Message msg(ui::WM_NOTIFY, GetDlgCtrlID(), 0, nm);
    return owner->SendMessage(msg);
}
