#pragma once
// One cell of the grid control: its text, image, format, colours and state, how it draws itself on screen
// and for the printer, and how much room its content needs. The grid owns its cells; a cell only points
// back at its grid.

#include "guitoolkit/grid/grid_types.h"
#include "platform/ui/gdi/types.h"

#include <string>

namespace vexa::ui {
class CDC;
class CWnd;
} // namespace vexa::ui

class CGridCtrl;

// DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS
constexpr uint32_t kGridCellDefaultFormat = 0x8824;

class CGridCell {
public:
    CGridCell() = default;
    // Copies every field, the editor link included.
    CGridCell(const CGridCell&) = default;
    // Copies all but the editor link, which the target keeps.
    CGridCell& operator=(const CGridCell& other);
    virtual ~CGridCell() = default;

    // Cells come from a pool of large blocks: a table holds a million of them, and one heap block each
    // makes filling it slow. Classes derived from a cell with a larger size use the plain heap.
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);

    void SetText(const std::string& text) { m_strText = text; }
    const char* GetText() const { return m_strText.c_str(); }
    const std::string& Text() const { return m_strText; }
    void SetImage(int image) { m_nImage = image; }
    int GetImage() const { return m_nImage; }
    void SetFormat(uint32_t format) { m_nFormat = format; }
    uint32_t GetFormat() const { return m_nFormat; }
    void SetTextClr(vexa::ui::COLORREF c) { m_crFgClr = c; }
    vexa::ui::COLORREF GetTextClr() const { return m_crFgClr; }
    void SetBackClr(vexa::ui::COLORREF c) { m_crBkClr = c; }
    vexa::ui::COLORREF GetBackClr() const { return m_crBkClr; }
    void SetState(int state) { m_nState = state; }
    int GetState() const { return m_nState; }
    void SetGrid(CGridCtrl* grid) { m_pGrid = grid; }
    vexa::ui::CWnd* GetGrid() const;
    CGridCtrl* Grid() const { return m_pGrid; }
    vexa::ui::CWnd* GetEditWnd() const { return m_pEditWnd; }
    void SetEditWnd(vexa::ui::CWnd* wnd) { m_pEditWnd = wnd; }

    // Each answers the masked bit, not 1.
    int IsFocused() const { return m_nState & CELL_FOCUSED; }
    int IsSelected() const { return m_nState & CELL_SELECTED; }
    int IsEditing() const { return m_nState & CELL_EDITING; }
    int IsReadOnly() const { return m_nState & CELL_READONLY; }
    int IsFixed() const { return m_nState & CELL_FIXED; }
    int IsFixedRow() const { return m_nState & CELL_FIXEDROW; }
    int IsFixedCol() const { return m_nState & CELL_FIXEDCOL; }

    // The grid's default cell for this one (fixed or normal), or null without a grid.
    CGridCell* GetDefaultCell() const;

    bool Draw(vexa::ui::CDC* dc, int row, int col, vexa::ui::CRect rect, bool eraseBkgnd, bool password);
    // The drop-down button of a list editor; narrows rect by it.
    void DrawForEdit(vexa::ui::CDC* dc, int row, int col, vexa::ui::CRect& rect);
    bool PrintCell(vexa::ui::CDC* dc, int row, int col, vexa::ui::CRect rect);
    // Moves rect's left edge past the image. Always true.
    bool GetTextRect(vexa::ui::CRect* rect) const;
    // The size text needs in this cell, margins included; dc may be null.
    vexa::ui::CSize GetTextExtent(const std::string& text, vexa::ui::CDC* dc = nullptr) const;
    vexa::ui::CSize GetCellExtent(vexa::ui::CDC* dc = nullptr) const;

    // Starts editing: the column's editor opens over rect (columns of edit type 6 ask the owner instead).
    bool Edit(int row, int col, const vexa::ui::CRect& rect, uint32_t id, uint32_t startChar);
    void EndEdit(int editType);

private:
    // The image list's image size when the cell shows an image, else false.
    bool ImageSize(vexa::ui::CSize* size) const;
    void DrawSortMarks(vexa::ui::CDC* dc, int col, vexa::ui::CRect& rect) const;

    CGridCtrl* m_pGrid = nullptr;
    std::string m_strText;
    int m_nState = 0;
    int m_nImage = -1;
    uint32_t m_nFormat = kGridCellDefaultFormat;
    vexa::ui::COLORREF m_crFgClr = CLR_DEFAULT;
    vexa::ui::COLORREF m_crBkClr = CLR_DEFAULT;
    vexa::ui::CWnd* m_pEditWnd = nullptr;
};
