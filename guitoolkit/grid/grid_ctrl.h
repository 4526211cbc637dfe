#pragma once
// A spreadsheet-like grid window: fixed (header) rows at the top and fixed columns at the left stay in place
// while the other cells scroll. Rows and columns of size 0 or less are hidden. Besides cell text, images,
// colours and formats it keeps a per-column edit type with an info text, value type and editable flag, and
// an integer per row for the application. The owner hears of clicks, focus moves and edits through
// WM_NOTIFY with an NM_GRIDCELL payload, sent synchronously.
//
// Sizes are kept with running sums (GridAxis), so geometry does not slow down with the row count, and the
// selection is keyed by the whole (row, column) pair.

#include "guitoolkit/grid/cell_range.h"
#include "guitoolkit/grid/grid_axis.h"
#include "guitoolkit/grid/grid_cell.h"
#include "guitoolkit/grid/grid_types.h"
#include "platform/ui/dlg/dialog.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/wnd.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vexa::ui {
class CImageList;
class DragSurface;
struct CPrintInfo;
} // namespace vexa::ui

class CTipWnd;

// It may take the place of a static placeholder in a dialog layout (SubclassDlgItem).
class CGridCtrl : public vexa::ui::CWnd, public vexa::ui::IDlgPlaceholderUser {
public:
    enum MouseMode {
        MOUSE_NOTHING,
        MOUSE_SELECT_ALL,
        MOUSE_SELECT_COL,
        MOUSE_SELECT_ROW,
        MOUSE_SELECT_CELLS,
        MOUSE_OVER_ROW_DIVIDE,
        MOUSE_SIZING_ROW,
        MOUSE_OVER_COL_DIVIDE,
        MOUSE_SIZING_COL,
        MOUSE_PREPARE_EDIT,
    };

    // The edit commands the grid handles itself, with their command-state updates.
    static constexpr uint32_t ID_EDIT_COPY = 57634;
    static constexpr uint32_t ID_EDIT_CUT = 57635;
    static constexpr uint32_t ID_EDIT_PASTE = 57637;
    static constexpr uint32_t ID_EDIT_SELECT_ALL = 57642;

    CGridCtrl(int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0);
    ~CGridCtrl() override;

    bool Create(const vexa::ui::CRect& rect, vexa::ui::CWnd* parent, uint32_t id,
                uint32_t style = vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE);

    // ---- structure ----
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedCols; }
    bool SetRowCount(int n);
    bool SetColumnCount(int n);
    bool SetFixedRowCount(int n);
    bool SetFixedColumnCount(int n);
    // -1 appends. A row cannot be inserted at the row count; a column can.
    int InsertColumn(const std::string& heading, uint32_t format, int col);
    int InsertRow(const std::string& heading, int row);
    bool DeleteColumn(int col);
    bool DeleteRow(int row);
    bool DeleteNonFixedRows();
    bool DeleteAllItems();
    CCellRange GetCellRange() const;

    // ---- cells ----
    CGridCell* GetCell(int row, int col) const;
    // Stores the pointer in place of the old cell, which is not deleted.
    bool SetCell(int row, int col, CGridCell* cell);
    bool SetItem(const GV_ITEM* item);
    bool GetItem(GV_ITEM* item);
    bool SetItemText(int row, int col, const std::string& text);
    std::string GetItemText(int row, int col) const;
    bool SetItemImage(int row, int col, int image);
    int GetItemImage(int row, int col) const;
    bool SetItemState(int row, int col, int state);
    int GetItemState(int row, int col) const;
    bool SetItemFormat(int row, int col, uint32_t format);
    uint32_t GetItemFormat(int row, int col) const;
    bool SetItemBkColour(int row, int col, vexa::ui::COLORREF c);
    vexa::ui::COLORREF GetItemBkColour(int row, int col) const;
    bool SetItemFgColour(int row, int col, vexa::ui::COLORREF c);
    vexa::ui::COLORREF GetItemFgColour(int row, int col) const;
    bool IsItemEditing(int row, int col) const;
    vexa::ui::CSize GetTextExtent(int row, int col, const std::string& text);

    // ---- per column and per row ----
    void SetColumnEditInfo(int col, int type, const char* info);
    int GetColumnEditType(int col) const;
    const char* GetColumnEditInfo(int col) const;
    void DelComboxInfo();
    std::string GetValueString(int col, const std::string& text) const;
    void SetColumnValueType(int col, int type);
    // Drawing masks by the stored value type, whatever the column's edit info.
    bool IsPasswordColumn(int col) const {
        return col >= 0 && col < m_nCols && m_arColValueTypes[static_cast<size_t>(col)] == GVT_PASSWORD;
    }
    int GetColumnValueType(int col) const;
    // Throw std::out_of_range for a column outside the grid.
    void EnableColumnEdit(int col, bool editable);
    bool IsColumnEditable(int col) const;
    void EnableRowEdit(int row, bool editable);
    bool IsCellEditable(int row, int col) const;
    bool IsCellEditable(const CCellID& cell) const { return IsCellEditable(cell.row, cell.col); }
    bool IsCellSelected(int row, int col) const;
    bool IsCellSelected(const CCellID& cell) const { return IsCellSelected(cell.row, cell.col); }
    void SetRowValue(int row, int value);
    int GetRowValue(int row) const;
    // Throws std::out_of_range for a row outside the grid.
    void SwapRow(int row1, int row2);

    // ---- validity ----
    bool IsValid(int row, int col) const { return row >= 0 && row < m_nRows && col >= 0 && col < m_nCols; }
    bool IsValid(const CCellID& cell) const { return IsValid(cell.row, cell.col); }
    bool IsValid(const CCellRange& range) const;
    bool IsCellFixed(int row, int col) const { return row < m_nFixedRows || col < m_nFixedCols; }

    // ---- geometry ----
    int GetRowHeight(int row) const;
    int GetColumnWidth(int col) const;
    bool SetRowHeight(int row, int height);
    bool SetColumnWidth(int col, int width);
    int GetFixedRowHeight() const { return m_rows.Sum(0, m_nFixedRows); }
    int GetFixedColumnWidth() const { return m_cols.Sum(0, m_nFixedCols); }
    int GetVirtualHeight() const { return m_rows.Sum(0, m_nRows); }
    int GetVirtualWidth() const { return m_cols.Sum(0, m_nCols); }
    CCellID GetTopleftNonFixedCell();
    CCellRange GetVisibleNonFixedCellRange(vexa::ui::CRect* rect = nullptr);
    bool GetCellOrigin(int row, int col, vexa::ui::CPoint* pt);
    bool GetCellOrigin(const CCellID& cell, vexa::ui::CPoint* pt) {
        return GetCellOrigin(cell.row, cell.col, pt);
    }
    bool GetCellRect(int row, int col, vexa::ui::CRect* rect);
    bool GetCellRect(const CCellID& cell, vexa::ui::CRect* rect) {
        return GetCellRect(cell.row, cell.col, rect);
    }
    bool GetTextRect(int row, int col, vexa::ui::CRect* rect);
    bool GetTextRect(const CCellID& cell, vexa::ui::CRect* rect) {
        return GetTextRect(cell.row, cell.col, rect);
    }
    bool GetCellRangeRect(const CCellRange& range, vexa::ui::CRect* rect);
    CCellID GetCellFromPt(vexa::ui::CPoint pt, bool allowFixed = true);
    bool IsCellVisible(int row, int col);
    bool IsCellVisible(const CCellID& cell) { return IsCellVisible(cell.row, cell.col); }
    bool InvalidateCellRect(int row, int col);
    bool InvalidateCellRect(const CCellID& cell) { return InvalidateCellRect(cell.row, cell.col); }
    bool InvalidateCellRect(const CCellRange& range);

    // ---- scrolling and sizing ----
    void ResetScrollBars();
    void EnsureVisible(int row, int col);
    void EnsureVisible(const CCellID& cell) { EnsureVisible(cell.row, cell.col); }
    bool AutoSizeColumn(int col, int whichRows = GVS_BOTH, bool resetScroll = true);
    bool AutoSizeRow(int row, bool resetScroll = true);
    void AutoSizeColumns(int whichRows = GVS_BOTH);
    void AutoSizeRows();
    void AutoSize(int whichRows = GVS_BOTH);
    void ExpandColumnsToFit();
    void ExpandRowsToFit();
    void ExpandToFit();
    void ExpandLastColumn();
    int GetScrollPos32(int bar, bool track = false) const;
    bool SetScrollPos32(int bar, int pos, bool redraw = true);
    void EnableScrollBars(int bar, bool enable = true);
    bool IsVisibleHScroll() const { return (m_nBarState & kHorzBar) != 0; }
    bool IsVisibleVScroll() const { return (m_nBarState & kVertBar) != 0; }

    // ---- drawing ----
    virtual void OnDraw(vexa::ui::CDC* dc);
    bool RedrawCell(int row, int col, vexa::ui::CDC* dc = nullptr);
    bool RedrawCell(const CCellID& cell, vexa::ui::CDC* dc = nullptr) {
        return RedrawCell(cell.row, cell.col, dc);
    }
    bool RedrawRow(int row);
    bool RedrawColumn(int col);
    void Refresh();
    void SetRedraw(bool allow, bool resetScrollBars = false);
    void SetGridLines(int kind);
    int GetGridLines() const { return m_nGridLines; }

    // ---- focus, selection, editing ----
    CCellID SetFocusCell(CCellID cell);
    CCellID SetFocusCell(int row, int col) { return SetFocusCell(CCellID(row, col)); }
    CCellID GetFocusCell() const { return m_idCurrentCell; }
    void SetSelectedRange(const CCellRange& range, bool forceRepaint = false, bool selectCells = true);
    void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, bool forceRepaint = false,
                          bool selectCells = true);
    void ResetSelectedRange();
    CCellRange GetSelectedCellRange() const;
    int GetSelectedCount() const { return static_cast<int>(m_SelectedCellMap.size()); }
    bool IsSelRow() const;
    bool IsRowSel(int row) const;
    virtual void OnEditSelectAll();

    // ---- clipboard ----
    // Copy and cut put the selection's text on the clipboard (UTF-8): rows end in "\n" but the last, cells
    // are separated by "\t", an empty selected cell is "!", hidden rows and columns are left out. The text
    // stays on the clipboard after the grid is gone.
    virtual void OnEditCopy();
    virtual void OnEditCut();
    virtual void OnEditPaste();
    // The selection as clipboard text; nothing when the selected range is not valid.
    virtual std::optional<std::string> CopyTextFromGrid();
    virtual void CutSelectedText();
    // Writes text into the cells from start on, fields split at tab, comma and line end (runs count as one),
    // "!" for an empty text; hidden rows and columns are passed over, nothing grows the grid. Cells that are
    // not editable keep their text and hear nothing. False unless start is a valid, editable cell.
    virtual bool PasteTextToGrid(CCellID start, const std::string& text);
    bool CanCopy() const;
    bool CanCut() const;
    bool CanPaste() const;
    bool CanSelectAll() const { return m_bEnableSelection; }
    // Copy: a valid, non-empty selection; cut: that and an editable grid; paste: a valid, editable focus
    // cell and text on the clipboard; select all: selection enabled.
    void OnUpdateEditCopy(vexa::ui::CCmdUI* ui);
    void OnUpdateEditCut(vexa::ui::CCmdUI* ui);
    void OnUpdateEditPaste(vexa::ui::CCmdUI* ui);
    void OnUpdateEditSelectAll(vexa::ui::CCmdUI* ui);

    // ---- sorting ----
    // Sorts rows low..high (-1: the last row) by column col, keys converted once per row by type (0 text by
    // bytes, 1 the C integer conversion clamped to 32 bits, 2 the C real conversion, NaN after every
    // number). The sort is stable: rows with equal keys keep their order. False for a bad column, an empty
    // range or another type.
    bool SortItems(int col, bool ascending, int low = 0, int high = -1, int type = GVT_TEXT);
    // Sorts the non-fixed rows, each run of equal presort texts by itself when a presort column is set.
    bool SortColumn(int col, bool ascending);
    void PreSort(int col);

    // ---- find, replace, save ----
    // The next cell after m_nFindRow, m_nFindCol holding m_strFindText (row by row, or down m_nFindCol when
    // m_bFindInColumn is 1), focused and selected; (-1, -1) with a message when there is none. Password
    // columns are passed over. There is no wrap: the caller resets the position to start over.
    virtual CCellID Find();
    CCellID FindInColumn();
    // Replaces every occurrence in one cell; the owner hears LVN_ENDLABELEDIT when something changed.
    void ReplaceCellText(int row, int col, const std::string& find, const std::string& replacement);
    // Other programs read this file, so its form stays as it is: every stored text followed by ",", lines
    // (rows, or columns when byColumns) ending in CR LF, no quoting. A failed save keeps the old file and
    // shows a box naming the path.
    bool SaveToFile(const std::string& path, bool byColumns = false);

    // ---- printing ----
    // The whole job: the print dialog, then every page on the chosen printer. False when cancelled or the
    // printer would not start.
    bool Print(const std::string& title = {});
    virtual void OnBeginPrinting(vexa::ui::CDC* dc, vexa::ui::CPrintInfo* info);
    virtual void OnPrint(vexa::ui::CDC* dc, vexa::ui::CPrintInfo* info, const std::string& title = {});
    virtual void OnEndPrinting(vexa::ui::CDC* dc, vexa::ui::CPrintInfo* info);
    // The print job's document name: string 57344, else the first caption up the parents.
    std::string PrintDocumentName() const;
    virtual void OnEditCell(int row, int col, uint32_t startChar);
    virtual void EndEditing();
    virtual void OnEndEditCell(int row, int col, const std::string& text);
    // The owner's WM_NOTIFY with an NM_GRIDCELL; 0 when the window or the owner is missing.
    vexa::ui::LRESULT SendMessageToParent(int row, int col, uint32_t code);

    // ---- settings ----
    bool IsEditable() const { return m_bEditable; }
    void SetEditable(bool v = true) { m_bEditable = v; }
    bool GetSingleRowSelection() const { return m_bSingleRowSelection; }
    void SetSingleRowSelection(bool v = true) { m_bSingleRowSelection = v; }
    bool GetSingleColSelection() const { return m_bSingleColSelection; }
    void SetSingleColSelection(bool v = true) { m_bSingleColSelection = v; }
    bool IsSelectable() const { return m_bEnableSelection; }
    void EnableSelection(bool v = true);
    bool GetFixedColumnSelect() const { return m_bFixedColumnSelection; }
    void SetFixedColumnSelect(bool v = true) { m_bFixedColumnSelection = v; }
    bool GetFixedRowSelect() const { return m_bFixedRowSelection; }
    void SetFixedRowSelect(bool v = true) { m_bFixedRowSelection = v; }
    bool GetAllowCtrlSel() const { return m_bAllowCtrlSel; }
    void SetAllowCtrlSel(bool v = true) { m_bAllowCtrlSel = v; }
    bool GetHeaderSort() const { return m_bSortOnClick; }
    void SetHeaderSort(bool v = true) { m_bSortOnClick = v; }
    int GetSortColumn() const { return m_nSortColumn; }
    // Repaints the headings of the old and the new sort column.
    void SetSortColumn(int col);
    bool GetSortAscending() const { return m_bAscending; }
    void SetSortAscending(bool v) { m_bAscending = v; }
    int GetPresortCol() const { return m_nPresortColumn; }
    bool GetPresortAscending() const { return m_bPresortAscending; }
    bool GetHandleTabKey() const { return m_bHandleTabKey; }
    void SetHandleTabKey(bool v = true) { m_bHandleTabKey = v; }
    bool GetDoubleBuffering() const { return m_bDoubleBuffer; }
    void SetDoubleBuffering(bool v = true) { m_bDoubleBuffer = v; }
    bool GetTitleTips() const { return m_bTitleTips; }
    void EnableTitleTips(bool v = true);
    bool GetTrackFocusCell() const { return m_bTrackFocusCell; }
    void SetTrackFocusCell(bool v = true) { m_bTrackFocusCell = v; }
    bool GetFrameFocusCell() const { return m_bFrameFocus; }
    void SetFrameFocusCell(bool v = true) { m_bFrameFocus = v; }
    bool GetColumnHide() const { return m_bAllowColHide; }
    void EnableColumnHide(bool v = true) { m_bAllowColHide = v; }
    bool GetRowHide() const { return m_bAllowRowHide; }
    void EnableRowHide(bool v = true) { m_bAllowRowHide = v; }
    bool GetHiddenColUnhide() const { return m_bHiddenColUnhide; }
    void EnableHiddenColUnhide(bool v = true) { m_bHiddenColUnhide = v; }
    bool GetHiddenRowUnhide() const { return m_bHiddenRowUnhide; }
    void EnableHiddenRowUnhide(bool v = true) { m_bHiddenRowUnhide = v; }
    bool GetRowResize() const { return m_bAllowRowResize; }
    void SetRowResize(bool v = true) { m_bAllowRowResize = v; }
    bool GetColumnResize() const { return m_bAllowColumnResize; }
    void SetColumnResize(bool v = true) { m_bAllowColumnResize = v; }
    vexa::ui::COLORREF GetGridBkColor() const { return m_crGridBkColour; }
    void SetGridBkColor(vexa::ui::COLORREF c) { m_crGridBkColour = c; }
    vexa::ui::COLORREF GetGridLineColor() const { return m_crGridLineColour; }
    void SetGridLineColor(vexa::ui::COLORREF c) { m_crGridLineColour = c; }
    vexa::ui::CImageList* GetImageList() const { return m_pImageList; }
    void SetImageList(vexa::ui::CImageList* list) { m_pImageList = list; }
    bool GetWysiwygPrinting() const { return m_bWysiwygPrinting; }
    void EnableWysiwygPrinting(bool v = true) { m_bWysiwygPrinting = v; }
    bool GetShadedPrintOut() const { return m_bShadedPrintOut; }
    void SetShadedPrintOut(bool v = true) { m_bShadedPrintOut = v; }
    int GetMouseMode() const { return m_MouseMode; }
    int SetMouseMode(int mode);
    int GetWheelScrollLines() const { return m_nRowsPerWheelNotch; }
    CGridCell* GetDefaultCell(bool fixed) { return fixed ? &m_cellFixedDefault : &m_cellDefault; }
    const vexa::ui::CFont* GetCellFont() const { return &m_Font; }
    // Copies the font's description (WM_SETFONT does the same) and redraws.
    void SetFont(const vexa::ui::CFont& font);
    CTipWnd* GetTitleTip() const { return m_pTitleTip.get(); }
    void SetPrintMarginInfo(int header, int footer, int left, int right, int top, int bottom, int gap);
    void GetPrintMarginInfo(int& header, int& footer, int& left, int& right, int& top, int& bottom,
                            int& gap) const;

    // The text the title tip shows for a cell: its stored text, or for a flag-list column the labels of
    // its set bits, each followed by ";".
    std::string GetTipText(int row, int col) const;

    // The replace dialog writes these directly.
    std::string m_strFindText;
    uint8_t m_bFindInColumn = 0;
    int m_nFindRow = 0;
    int m_nFindCol = 0;

protected:
    vexa::ui::LRESULT WindowProc(vexa::ui::Message& msg) override;
    void PreSubclassWindow() override;
    void OnPaint() override;
    bool OnEraseBkgnd(vexa::ui::CDC* dc) override;
    void OnSize(uint32_t type, int cx, int cy) override;
    void OnHScroll(uint32_t code, int32_t pos, vexa::ui::CWnd* bar) override;
    void OnVScroll(uint32_t code, int32_t pos, vexa::ui::CWnd* bar) override;
    bool OnMouseWheel(uint32_t flags, int16_t delta, vexa::ui::CPoint pt) override;
    void OnLButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnMouseMove(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnLButtonUp(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnLButtonDblClk(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnRButtonUp(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnTimer(uint32_t id) override;
    void OnCaptureChanged(vexa::ui::CWnd* newCapture) override;
    bool OnSetCursor(vexa::ui::CWnd* wnd, uint32_t hitTest, uint32_t message) override;
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnChar(uint32_t ch, uint32_t repeat, uint32_t flags) override;
    virtual void OnSysColorChange();
    void OnEndInPlaceEdit(GV_EDITNOTIFY* notify, vexa::ui::LRESULT* result);

    virtual CGridCell* CreateCell(int row, int col);
    virtual void DestroyCell(int row, int col);
    void SetupDefaultCells();
    void EraseBkgnd(vexa::ui::CDC* dc);
    bool RedrawCell(int row, int col, vexa::ui::CDC* dc, bool masked);

    void SelectAllCells();
    void SelectColumns(CCellID cell, bool forceRepaint = false, bool selectCells = true);
    void SelectRows(CCellID cell, bool forceRepaint = false, bool selectCells = true);
    void SelectCells(CCellID cell, bool forceRepaint = false, bool selectCells = true);
    void OnSelecting(const CCellID& cell);
    void OnFixedRowClick(CCellID& cell);
    void OnFixedColumnClick(CCellID& cell);
    bool MouseOverRowResizeArea(vexa::ui::CPoint pt);
    bool MouseOverColumnResizeArea(vexa::ui::CPoint pt);
    virtual void PrintHeader(vexa::ui::CDC* dc, vexa::ui::CPrintInfo* info, const std::string& title);
    virtual void PrintFooter(vexa::ui::CDC* dc, vexa::ui::CPrintInfo* info);
    virtual void PrintColumnHeadings(vexa::ui::CDC* dc, vexa::ui::CPrintInfo* info);
    virtual void PrintRowButtons(vexa::ui::CDC* dc, vexa::ui::CPrintInfo* info);
    // The local time the footer shows.
    virtual std::tm PrintTime() const;

    // Lines per wheel notch, read from the desktop once; -1 scrolls a page per notch.
    int m_nRowsPerWheelNotch = vexa::ui::WheelScrollLines();

private:
    using Row = std::vector<CGridCell*>;
    static constexpr int kHorzBar = 1;
    static constexpr int kVertBar = 2;
    struct ColumnEditInfo {
        int col;
        int type;
        std::optional<std::string> info;
    };

    static uint64_t CellKey(int row, int col) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32) | static_cast<uint32_t>(col);
    }
    void BindEditCommands();
    void ClearTopLeft() { m_idTopLeftCell = CCellID(-1, -1); }
    void InvalidateOrRedraw(int row, int col, bool force);
    void Scroll(int bar, uint32_t code);
    // The column (or row) a divider near pt sizes: the cell's own, or the one before it when pt lies near
    // the cell's leading edge; hidden ones are passed over when passHidden. -1 when there is none.
    int DividerIndex(bool columns, const CCellID& cell, vexa::ui::CPoint pt, bool passHidden);
    void InvertTrackingBand(vexa::ui::CPoint pt);
    void StopAutoScroll();
    const ColumnEditInfo* FindEditInfo(int col) const;
    vexa::ui::CPoint ClampToTrackArea(vexa::ui::CPoint pt) const;
    // The cell a navigation key moves the focus to; false when the key is no navigation key or the framework
    // handles it. wrapped tells that Tab or Shift+Tab went on to another row.
    bool KeyTarget(uint32_t key, bool shift, bool control, CCellID& next, bool& wrapped);
    void StartSizing(vexa::ui::CPoint pt);
    // Hovering over a divider: the mode and cursor follow. True when the pointer is over one.
    bool TrackDividerHover(vexa::ui::CPoint pt);
    void UpdateTitleTip(vexa::ui::CPoint pt);
    // Puts the rows low + order[i] at low + i, with their heights, values and selection.
    void MoveRows(int low, const std::vector<int>& order);
    // Ends an in-place edit before cells move or go, so that its text reaches the cell it was typed in
    // and no cell keeps the editor.
    void EndEditBeforeChange();
    bool FindMatches(int row, int col) const;
    CCellID FoundAt(int row, int col);
    // Printing: the grid lines of one printed cell, and how far a run of rows or columns from first fits
    // into room (the first index of the next page).
    // leftOverlap and topOverlap start the bottom and right lines a pixel early; topLine and leftLine draw
    // the top and left edges too.
    void PrintGridLines(vexa::ui::CDC* dc, const vexa::ui::CRect& rect, bool leftOverlap, bool topOverlap,
                        bool topLine, bool leftLine) const;
    // Prints row's cells from m_nCurrPrintCol across rect's row while they fit the page width, with their
    // grid lines; the left line goes on the first printed column with leftLineFirst, else on column 0.
    void PrintRowCells(vexa::ui::CDC* dc, int row, vexa::ui::CRect& rect, bool topOverlap, bool leftLineFirst);
    // The first row (or column) of each printed page of non-fixed rows (columns) given room per page.
    std::vector<int> PageStarts(bool columns, int room) const;

    int m_nRows = 0;
    int m_nCols = 0;
    int m_nFixedRows = 0;
    int m_nFixedCols = 0;
    std::vector<Row> m_RowData;
    GridAxis m_rows;
    GridAxis m_cols;
    std::vector<int> m_arRowValues;
    std::vector<int> m_arColValueTypes;
    std::vector<uint8_t> m_arColEditable;
    std::vector<ColumnEditInfo> m_ColumnEditInfo;

    CGridCell m_cellDefault;
    CGridCell m_cellFixedDefault;
    vexa::ui::COLORREF m_crWindowText;
    vexa::ui::COLORREF m_crWindowColour;
    vexa::ui::COLORREF m_cr3DFace;
    vexa::ui::COLORREF m_crShadow;
    vexa::ui::COLORREF m_crGridBkColour;
    vexa::ui::COLORREF m_crGridLineColour = vexa::ui::RGB(192, 192, 192);
    vexa::ui::CFont m_Font;
    vexa::ui::CImageList* m_pImageList = nullptr;

    CCellID m_idCurrentCell;
    CCellID m_idEditCell; // the cell whose in-place editor is open
    CCellID m_LeftClickDownCell;
    CCellID m_SelectionStartCell;
    CCellID m_idTopLeftCell;
    vexa::ui::CPoint m_LeftClickDownPoint;
    vexa::ui::CPoint m_LastMousePoint;
    bool m_bLMouseButtonDown = false;
    int m_MouseMode = MOUSE_NOTHING;
    uint32_t m_nTimerID = 0;
    int m_nResizeCaptureRange = 3;
    // Where a divider drag may move the pointer (client coordinates) while it runs.
    std::optional<vexa::ui::CRect> m_trackClamp;
    std::unique_ptr<vexa::ui::DragSurface> m_trackSurface;
    std::unordered_map<uint64_t, CCellID> m_SelectedCellMap;
    std::unordered_map<uint64_t, CCellID> m_PrevSelectedCellMap;

    int m_nVScrollMax = 0;
    int m_nHScrollMax = 0;
    int m_nBarState = 0;

    int m_nSortColumn = -1;
    bool m_bAscending = true;
    int m_nPresortColumn = -1;
    bool m_bPresortAscending = true;

    std::unique_ptr<CTipWnd> m_pTitleTip;
    bool m_bRMouseButtonDown = false;
    bool m_inOnSize = false;

    // Printing state, set up by OnBeginPrinting.
    vexa::ui::CFont m_PrinterFont;
    vexa::ui::CSize m_CharSize;
    vexa::ui::CSize m_LogicalPageSize;
    vexa::ui::CSize m_PhysicalPageSize;
    int m_nPageHeight = 0;
    int m_nPageWidth = 0;
    int m_nNumPages = 0;
    int m_nPageMultiplier = 1;
    int m_nCurrPrintRow = 0;
    int m_nCurrPrintCol = 0;

    int m_nHeaderHeight = 2;
    int m_nFooterHeight = 2;
    int m_nLeftMargin = 4;
    int m_nRightMargin = 4;
    int m_nTopMargin = 1;
    int m_nBottomMargin = 1;
    int m_nGap = 1;

    bool m_bEditable = true;
    bool m_bSingleRowSelection = false;
    bool m_bSingleColSelection = false;
    bool m_bAllowDraw = true;
    bool m_bEnableSelection = true;
    bool m_bFixedColumnSelection = true;
    bool m_bFixedRowSelection = true;
    bool m_bSortOnClick = false;
    bool m_bHandleTabKey = true;
    bool m_bDoubleBuffer = true;
    bool m_bWysiwygPrinting = false;
    bool m_bHiddenColUnhide = true;
    bool m_bHiddenRowUnhide = true;
    bool m_bAllowColHide = true;
    bool m_bAllowRowHide = true;
    bool m_bTrackFocusCell = true;
    bool m_bFrameFocus = true;
    bool m_bTitleTips = false;
    int m_nGridLines = GVL_BOTH;
    bool m_bAllowRowResize = true;
    bool m_bAllowColumnResize = true;
    bool m_bAllowCtrlSel = false;
    bool m_bShadedPrintOut = true;
};

// Inline: every cell access of drawing, filling and sorting goes through here.
inline CGridCell* CGridCtrl::GetCell(int row, int col) const {
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols)
        return nullptr;
    const Row& r = m_RowData[static_cast<size_t>(row)];
    return static_cast<size_t>(col) < r.size() ? r[static_cast<size_t>(col)] : nullptr;
}
