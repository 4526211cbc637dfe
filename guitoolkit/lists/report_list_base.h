#pragma once
// The model shared by the report lists (CReportCtrl, CListCtrlExBitmap): a report-view list whose every row
// carries a memory block of its own (the caller's item data, per-cell text, background and frame colours,
// per-cell bitmaps), with the columns described in one string, header-click sorting that cuts the rows into
// blocks at separator rows, queries and bulk changes by state sets, four check-box styles with Shift-click
// ranges, and moving and swapping rows with everything attached to them.
//
// Blocks belong to the control: they are made when the control inserts a row, move with their row (never
// copied) and are freed when the row is deleted through the control or the window goes. A row inserted
// behind the control's back has none. Subclasses supply the sort of one block of rows and the hooks that end
// an edit in progress.

#include "core/runtime/ov_time.h"
#include "platform/ui/gdi/image_list.h"
#include "platform/ui/wnd/list_ctrl.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Item-state sets: a row matches a set that is not 0 when the set holds LIST_STATE_ANY or every bit of the
// set is in the row's state word.
constexpr uint32_t LIST_STATE_ANY = 1;
constexpr uint32_t LIST_STATE_SELECTED = 2;
constexpr uint32_t LIST_STATE_UNSELECTED = 4;
constexpr uint32_t LIST_STATE_CHECKED = 8;
constexpr uint32_t LIST_STATE_UNCHECKED = 16;
constexpr uint32_t LIST_STATE_FOCUSED = 32;
constexpr uint32_t LIST_STATE_UNFOCUSED = 64;

constexpr int CHECKBOX_NONE = 0;
constexpr int CHECKBOX_NORMAL = 1;
constexpr int CHECKBOX_SINGLE = 2;
constexpr int CHECKBOX_READONLY = 3;

// Messages to the parent.
constexpr uint32_t WM_REPORTLIST_CHECK = 0xA710; // row, the mouse message
constexpr uint32_t WM_REPORTLIST_SORT = 0xA711;  // column, 1 ascending / 0 descending
constexpr uint32_t WM_REPORTLIST_EDIT = 0xA712;  // row, column

// One row's memory block.
struct ReportItemBlock {
    uint32_t userData = 0;
    std::vector<vexa::ui::COLORREF> textColors;
    std::vector<vexa::ui::COLORREF> backColors;
    std::vector<vexa::ui::COLORREF> frameColors; // kNoFrame: none
    std::vector<int> bitmaps;                    // -1: none
};

class CReportListBase : public vexa::ui::CListCtrl {
public:
    static constexpr vexa::ui::COLORREF kNoFrame = 0xFFFFFFFF;

    CReportListBase();
    ~CReportListBase() override;

    // ---- creation and style ----
    // A null rect covers the parent's whole client area.
    virtual bool Create(vexa::ui::CWnd* parent, uint32_t id, const vexa::ui::CRect* rect, uint32_t style);
    // The forced bits are never removed and always added.
    bool ModifyStyle(uint32_t remove, uint32_t add, uint32_t flags = 0);
    // LVS_EX_FULLROWSELECT and LVS_EX_SUBITEMIMAGES stay set.
    bool ModifyStyleEx(uint32_t remove, uint32_t add, uint32_t flags = 0);
    uint32_t SetExtendedStyle(uint32_t style);
    void SetGridLines(bool on);
    void SetCheckboxeStyle(int style);
    int GetCheckboxStyle() const { return m_checkboxStyle; }
    void ResizeToFitParent();
    bool HasColumnHeader() const;
    bool SetSortable(bool on);
    bool IsSortable() const;

    // ---- columns ----
    // "heading[,width[,alignment]];..." replaces every row and column; true when a column was made.
    bool SetColumnHeader(const std::string& columns);
    int InsertColumn(int index, const std::string& heading, int format = vexa::ui::LVCFMT_LEFT,
                     int width = -1, int subItem = -1);
    bool DeleteColumn(int index);
    bool DeleteAllColumns();
    bool SetHeaderText(int col, const char* text);
    // Installs an image list on the header when it has none (DefaultHeaderImages), then the column's image.
    bool SetHeaderImage(int col, int image, bool leftSide);
    vexa::ui::CImageList* SetHeaderImageList(vexa::ui::CImageList* list);
    // Builds the owned header image list from a bitmap resource (16-pixel images) and installs it.
    vexa::ui::CImageList* SetHeaderImageList(uint32_t bitmapId, vexa::ui::COLORREF mask);

    // ---- rows ----
    int InsertItem(int index, const std::string& text);
    int InsertItem(int index, const std::string& text, int image);
    int InsertItem(uint32_t mask, int index, const std::string& text, uint32_t state, uint32_t stateMask,
                   int image, uint32_t data);
    // A record of column 0; item data named by the mask goes into the new row's block.
    int InsertItem(const vexa::ui::LVITEM* item);
    // The first column's text, then the texts of columns 1, 2, ... as far as there are columns.
    int InsertItemEx(int index, const std::string& text, const std::vector<std::string>& others);
    // With selectNext, the row after it is selected first.
    bool DeleteItem(int row, bool selectNext = false);
    // LIST_STATE_ANY: every row at once (the count there was); else the matching rows one by one.
    int DeleteAllItems(uint32_t states = LIST_STATE_ANY);
    bool SetItemText(int row, int col, const std::string& text);
    bool SetItemText(int row, int col, char value);
    bool SetItemText(int row, int col, int value);
    bool SetItemText(int row, int col, unsigned value);
    // Precision below 0: as short as the value allows ("%f" less trailing zeros and point).
    bool SetItemText(int row, int col, double value, int precision);
    // "" for a date that is not valid.
    bool SetItemText(int row, int col, const COleDateTime& date, uint32_t flags);
    // The caller's item data lives in the row's block.
    bool SetItemData(int row, uint32_t data);
    uint32_t GetItemData(int row) const;
    // As the list's own record forms, with the row's user data standing for the item data.
    bool GetItem(vexa::ui::LVITEM* item) const;
    bool SetItem(const vexa::ui::LVITEM* item);
    bool SetItem(int row, int col, uint32_t mask, const std::string& text, int image, uint32_t state,
                 uint32_t stateMask, uint32_t data);

    // ---- colours (-1: the system colour); a row or column out of range widens the target ----
    void SetItemTextColor(int row, int col, vexa::ui::COLORREF color, bool redraw = true) {
        SetCellColor(0, row, col, color, redraw);
    }
    void SetItemBkColor(int row, int col, vexa::ui::COLORREF color, bool redraw = true) {
        SetCellColor(1, row, col, color, redraw);
    }
    void SetItemDrawColor(int row, int col, vexa::ui::COLORREF color, bool redraw = true) {
        SetCellColor(2, row, col, color, redraw);
    }
    vexa::ui::COLORREF GetItemTextColor(int row, int col) const { return GetCellColor(0, row, col); }
    vexa::ui::COLORREF GetItemBkColor(int row, int col) const { return GetCellColor(1, row, col); }
    vexa::ui::COLORREF GetItemDrawColor(int row, int col) const { return GetCellColor(2, row, col); }

    // ---- moving ----
    int MoveTo(int row, int newIndex);
    int MoveUp(int row, int by = 1) { return MoveTo(row, row - by); }
    int MoveDown(int row, int by = 1) { return MoveTo(row, row + by); }
    int MoveToTop(int row) { return MoveTo(row, -1); }
    int MoveToBottom(int row) { return MoveTo(row, 2147483647); }
    bool SwapItems(int a, int b);

    // ---- states ----
    uint32_t GetItemStates(int row) const;
    bool ExamItemStates(int row, uint32_t states) const;
    bool SetItemStates(int row, uint32_t states);
    int SetAllItemStates(uint32_t match, uint32_t states);
    int GetItemCount(uint32_t states = LIST_STATE_ANY) const;
    int GetFirstItem(uint32_t states, int after = -1) const;
    int GetLastItem(uint32_t states, int before = -1) const;
    // 0 inverts every selection, 1 every check box.
    void InvertItems(int what);
    bool SetCheck(int row, bool check = true);

    // ---- sorting ----
    void SortItems(int col, bool ascending);
    int GetSortedColumn() const { return m_sortedColumn; }
    bool IsSortAscending() const { return m_sortAscending; }
    // Rows whose sort text equals the separator cut the list into blocks sorted on their own.
    void SetSortSeparator(const char* text);
    const char* GetSortSeparator() const { return m_separator ? m_separator->c_str() : nullptr; }
    // True while a sort rewrites rows, so a parent can ignore the change notices it causes.
    bool GetIsSortMakeChang() const { return m_sorting; }

protected:
    bool OnChildNotify(vexa::ui::Message& notice, vexa::ui::LRESULT* result) override;
    void PreSubclassWindow() override;

    // Sorts rows (indices lo..hi of the list) in place by Compare.
    virtual void SortBlock(std::vector<int>& rows) = 0;
    // Runs when the window exists: after creation and after subclassing.
    virtual void OnWindowReady() {}
    virtual void CommitEdit() {}
    virtual void CancelEdit() {}
    // The row of the edit in progress, -1 when none.
    virtual int EditingRow() const { return -1; }
    // Custom draw of a cell after its default painting; answers the notice's result.
    virtual vexa::ui::LRESULT PostPaintCell(vexa::ui::NMLVCUSTOMDRAW& cd);
    // The image list SetHeaderImage installs when the header has none.
    virtual vexa::ui::CImageList* DefaultHeaderImages() = 0;

    // The four-rule comparison of two rows' texts in the sorted column.
    int Compare(int rowA, int rowB) const;
    void ClearSortMarker();
    void FreeAllBlocks();
    ReportItemBlock* Block(int row) const;
    // Gives a row a fresh block sized to the columns.
    void AttachNewBlock(int row, uint32_t data);
    // Draws the frame box of a cell when it has a frame colour.
    void DrawFrame(vexa::ui::NMLVCUSTOMDRAW& cd);
    // Single-check rule: in single style only the first checked row from start (-1: the first checked) stays.
    void ApplySingleCheck(int start = -1);
    // Shift-click ranges of check boxes (NM_CLICK).
    vexa::ui::LRESULT OnCheckRangeClick();
    // Colours by kind: 0 text, 1 background, 2 frame.
    void SetCellColor(int kind, int row, int col, vexa::ui::COLORREF color, bool redraw);
    vexa::ui::COLORREF GetCellColor(int kind, int row, int col) const;
    void SendToParent(uint32_t msg, vexa::ui::WPARAM w, vexa::ui::LPARAM l);
    void ForceStyle();
    // The row's saved cells (texts and images per column) and state, for moving.
    struct RowCopy {
        std::vector<std::string> texts;
        std::vector<int> images;
        ReportItemBlock* block = nullptr;
        uint32_t states = 0;
    };
    RowCopy CopyRow(int row) const;
    void WriteRow(int row, const RowCopy& copy);

    int m_checkboxStyle = CHECKBOX_NORMAL;
    int m_sortedColumn = -1;
    bool m_sortAscending = true;
    bool m_sorting = false;
    int m_checkAnchor = 0;
    std::optional<std::string> m_separator;
    vexa::ui::CImageList m_headerImageList;
    std::map<const ReportItemBlock*, std::unique_ptr<ReportItemBlock>> m_blocks;
};
