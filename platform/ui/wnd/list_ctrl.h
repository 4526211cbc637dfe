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

class CImageList;

constexpr uint32_t LVS_REPORT = 0x0001;
constexpr uint32_t LVS_SINGLESEL = 0x0004;
constexpr uint32_t LVS_SHOWSELALWAYS = 0x0008;
constexpr uint32_t LVS_EX_FULLROWSELECT = 0x00000020;
constexpr int LVCFMT_LEFT = 0;
constexpr uint32_t LVIS_FOCUSED = 0x0001;
constexpr uint32_t LVIS_SELECTED = 0x0002;

// ---- images, find, hit test, selection and click notices
constexpr uint32_t LVS_ALIGNLEFT = 0x0800;
constexpr uint32_t LVS_NOCOLUMNHEADER = 0x4000;
constexpr uint32_t LVS_EX_INFOTIP = 0x00000400;
constexpr int LVSIL_SMALL = 1;
constexpr uint32_t LVFI_STRING = 0x0002;
constexpr uint32_t LVIF_STATE = 0x0008;
constexpr uint32_t LVN_ITEMCHANGED = static_cast<uint32_t>(-101);

struct LVFINDINFO {
    uint32_t flags = LVFI_STRING;
    std::string psz;
};

// The payload of LVN_ITEMCHANGED: one row whose selection state changed.
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    uint32_t uNewState = 0;
    uint32_t uOldState = 0;
    uint32_t uChanged = LVIF_STATE;
};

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

    // ---- images, find, hit test, selection and click notices ----
    // Selection changes reach the parent as WM_NOTIFY LVN_ITEMCHANGED (an NMLISTVIEW per row); a left
    // click, right click (when the button comes up) and right double click as NM_CLICK, NM_RCLICK and
    // NM_RDBLCLK with an NMHDR once the list handled the mouse; GetMessagePos then gives the click in screen
    // coordinates. LVS_NOCOLUMNHEADER at creation hides the
    // header. The image list is borrowed.
    CImageList* SetImageList(CImageList* list, int which = LVSIL_SMALL);
    int InsertItem(int item, const std::string& text, int image);
    int GetItemImage(int item) const;
    // The first row after start (-1: from the top) whose whole first cell equals the text ignoring case;
    // -1 when none.
    int FindItem(const LVFINDINFO& info, int start = -1) const;
    bool EnsureVisible(int item, bool partialOk);
    // The row at a point in the control's client coordinates, or -1.
    int HitTest(CPoint pt) const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    int NextSelected(int from) const;

    QTreeWidget* m_tree = nullptr;
    uint32_t m_exStyle = 0;
    CImageList* m_images = nullptr;
};

} // namespace vexa::ui
