#pragma once
// The list control in report view over a tree widget without branches: columns with headings and widths,
// rows of cell texts with a 32-bit item datum, selection and focus states by row. A double click on a row
// reaches the parent as WM_NOTIFY with an NMHDR payload (code NM_DBLCLK).

#include "platform/ui/wnd/notify.h"
#include "platform/ui/wnd/wnd.h"

#include <cstdint>
#include <string>

class QTreeWidget;

namespace vexa::ui {

constexpr uint32_t LVS_REPORT = 0x0001;
constexpr uint32_t LVS_SINGLESEL = 0x0004;
constexpr uint32_t LVS_SHOWSELALWAYS = 0x0008;
constexpr uint32_t LVS_EX_FULLROWSELECT = 0x00000020;
constexpr int LVCFMT_LEFT = 0;
constexpr uint32_t LVIS_FOCUSED = 0x0001;
constexpr uint32_t LVIS_SELECTED = 0x0002;

// A place in the walk over the selected rows: 0 is the end.
using POSITION = intptr_t;

class CListCtrl : public CWnd {
public:
    bool Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id);

    uint32_t SetExtendedStyle(uint32_t style);
    uint32_t GetExtendedStyle() const { return m_exStyle; }

    // ---- columns ----
    // Inserts a column before col (at the end when col is past it); returns its index, -1 without window.
    int InsertColumn(int col, const std::string& heading, int format = LVCFMT_LEFT, int width = -1);
    // The header's item count.
    int GetColumnCount() const;
    int GetColumnWidth(int col) const;
    bool SetColumnWidth(int col, int width);

    // ---- rows ----
    // Inserts a row before item (at the end when item is past it) with its first cell; returns its index.
    int InsertItem(int item, const std::string& text);
    bool SetItemText(int item, int subItem, const std::string& text);
    // "" for a cell that does not exist.
    std::string GetItemText(int item, int subItem) const;
    int GetItemCount() const;
    bool DeleteAllItems();
    bool SetItemData(int item, uint32_t data);
    uint32_t GetItemData(int item) const;

    // ---- states ----
    // LVIS_SELECTED and LVIS_FOCUSED of the row, as far as mask names them.
    bool SetItemState(int item, uint32_t state, uint32_t mask);
    uint32_t GetItemState(int item, uint32_t mask) const;
    int GetSelectedCount() const;
    // The selected rows from first to last: the first position, then each row and the next position.
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;

    // The width in pixels of text in the list's font.
    int GetStringWidth(const std::string& text) const;

    QTreeWidget* Tree() const { return m_tree; }

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    int NextSelected(int from) const;

    QTreeWidget* m_tree = nullptr;
    uint32_t m_exStyle = 0;
};

} // namespace vexa::ui
