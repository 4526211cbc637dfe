#pragma once
// The list control in report view over a tree widget without branches: columns with headings and widths,
// rows of cell texts with a 32-bit item datum, selection and focus states by row. A double click on a row
// reaches the parent as WM_NOTIFY with an NMHDR payload (code NM_DBLCLK).

#include "platform/ui/wnd/notify.h"
#include "platform/ui/wnd/wnd.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QFont;
class QTreeWidget;

namespace vexa::ui {

class CDC;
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
    int iSubItem = 0;
    uint32_t uNewState = 0;
    uint32_t uOldState = 0;
    uint32_t uChanged = LVIF_STATE;
    uint32_t lParam = 0;
};

// ---- report lists: check boxes, cell images, header, sorting, custom draw, reflection
constexpr uint32_t LVS_EDITLABELS = 0x0200;
constexpr uint32_t LVS_NOSCROLL = 0x2000;
constexpr uint32_t LVS_TYPEMASK = 0x0003;
constexpr uint32_t LVS_EX_GRIDLINES = 0x00000001;
constexpr uint32_t LVS_EX_SUBITEMIMAGES = 0x00000002;
constexpr uint32_t LVS_EX_CHECKBOXES = 0x00000004;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
constexpr int LVCFMT_JUSTIFYMASK = 3;
constexpr int LVSIL_STATE = 2;
constexpr uint32_t LVIS_STATEIMAGEMASK = 0xF000;
constexpr uint32_t INDEXTOSTATEIMAGEMASK(uint32_t i) {
    return i << 12;
}
constexpr uint32_t LVN_INSERTITEM = static_cast<uint32_t>(-102);
constexpr uint32_t LVN_DELETEITEM = static_cast<uint32_t>(-103);
constexpr uint32_t LVN_COLUMNCLICK = static_cast<uint32_t>(-108);
constexpr uint32_t NM_CUSTOMDRAW = static_cast<uint32_t>(-12);
constexpr uint32_t HDN_ENDTRACK = static_cast<uint32_t>(-301);
constexpr uint32_t HDN_ITEMCHANGING = static_cast<uint32_t>(-300);
constexpr uint32_t HDN_ITEMCLICK = static_cast<uint32_t>(-302);
constexpr int LVIR_BOUNDS = 0;
constexpr int LVIR_ICON = 1;
constexpr int LVIR_LABEL = 2;
constexpr uint32_t LVHT_NOWHERE = 0x0001;
constexpr uint32_t LVHT_ONITEMICON = 0x0002;
constexpr uint32_t LVHT_ONITEMLABEL = 0x0004;
constexpr uint32_t LVHT_ONITEMSTATEICON = 0x0008;
// Custom-draw stages and answers.
constexpr uint32_t CDDS_PREPAINT = 0x00000001;
constexpr uint32_t CDDS_POSTPAINT = 0x00000002;
constexpr uint32_t CDDS_ITEM = 0x00010000;
constexpr uint32_t CDDS_SUBITEM = 0x00020000;
constexpr uint32_t CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
constexpr uint32_t CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
constexpr LRESULT CDRF_DODEFAULT = 0x00;
constexpr LRESULT CDRF_SKIPDEFAULT = 0x04;
constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x10;
constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x20;
constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x20;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

struct LVHITTESTINFO {
    CPoint pt;
    uint32_t flags = 0;
    int iItem = -1;
    int iSubItem = -1;
};

// The payload of NM_CUSTOMDRAW: one stage of painting one cell. The colours are the cell's as the handler
// leaves them (CLR_DEFAULT: the list's own); dc is the painting surface at the post-paint stage, else null.
struct NMLVCUSTOMDRAW {
    NMHDR hdr;
    uint32_t dwDrawStage = 0;
    int iItem = -1;
    int iSubItem = 0;
    CRect rc;
    COLORREF clrText = CLR_DEFAULT;
    COLORREF clrTextBk = CLR_DEFAULT;
    CDC* dc = nullptr;
};

// The payload of HDN_ITEMCHANGING and HDN_ENDTRACK: the column and its width (a handler of
// HDN_ITEMCHANGING may change the width, or refuse the change by answering non-zero).
struct NMHEADER {
    NMHDR hdr;
    int iItem = -1;
    int iButton = 0;
    int cxy = 0;
};

// ---- item records ----
constexpr uint32_t LVIF_TEXT = 0x0001;
constexpr uint32_t LVIF_IMAGE = 0x0002;
constexpr uint32_t LVIF_PARAM = 0x0004;

// One cell (and its row's data and states) as the record forms of get, set and insert read and write it; mask
// names the members that count. Getting text reads the whole cell text.
struct LVITEM {
    uint32_t mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    uint32_t state = 0;
    uint32_t stateMask = 0;
    std::string pszText;
    int iImage = -1;
    uint32_t lParam = 0;
};

// A row comparison of the list's own sort: below 0, 0 or above 0; a row goes after another only above 0.
using ListCompare = std::function<int(uint32_t data1, uint32_t data2)>;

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

    // ---- report lists: check boxes, cell images, header, sorting, custom draw, reflection ----
    // Notices (WM_NOTIFY with an NMHDR-headed payload) go to the list's OnChildNotify first; when it does
    // not take them they go on to the parent. The list sends LVN_INSERTITEM after a row was inserted,
    // LVN_DELETEITEM before a row goes, LVN_COLUMNCLICK for a header click while the header has buttons,
    // LVN_ITEMCHANGED with state images (1 unchecked, 2 checked) when a check box changes, HDN_ITEMCHANGING
    // and HDN_ENDTRACK when the user resizes a column and NM_CUSTOMDRAW per painted cell (item and subitem
    // pre-paint; post-paint when asked for).
    LRESULT SendNotice(Message& notice);
    // LVS_EX_CHECKBOXES gives every row a check box.
    bool GetCheck(int item) const;
    bool SetCheck(int item, bool check = true);
    bool DeleteItem(int item);
    bool DeleteColumn(int col);
    int GetColumnFormat(int col) const;
    std::string GetHeaderText(int col) const;
    bool SetHeaderText(int col, const std::string& text);
    // The header's image list (borrowed) and the image of a column (-1: none); on the right when asked.
    CImageList* SetHeaderImageList(CImageList* list);
    CImageList* GetHeaderImageList() const { return m_headerImages; }
    bool SetHeaderImage(int col, int image, bool onRight);
    int GetHeaderImage(int col) const;
    // Clickable header items; the sort marker on one column (-1: none).
    void SetHeaderButtons(bool on);
    bool HasHeaderButtons() const;
    void SetSortMarker(int col, bool ascending);
    // The header item's rectangle in the list's client coordinates.
    CRect GetHeaderItemRect(int col) const;
    // The image of a cell (-1: none).
    bool SetItemImage(int item, int subItem, int image);
    int GetItemImage(int item, int subItem) const;
    CImageList* GetImageList(int which = LVSIL_SMALL) const;
    // LVIR_BOUNDS: the cell; LVIR_ICON: its image; LVIR_LABEL: its text, right of the check box and image.
    bool GetSubItemRect(int item, int subItem, int area, CRect& rect) const;
    int SubItemHitTest(LVHITTESTINFO* info) const;
    // Reorders the rows by their item data; rows keep their cells, images, checks and states.
    bool SortItems(const ListCompare& compare);
    // A pointer the list's owner hangs on a row; it moves with the row and the list never frees it.
    bool SetItemDataPtr(int item, void* data);
    void* GetItemDataPtr(int item) const;
    // The font of the list's text.
    QFont GetListFont() const;
    void RedrawItems(int first, int last);

    // ---- item records ----
    // Fills what item->mask names for the cell (iItem, iSubItem); LVIF_STATE reads the states of
    // item->stateMask. False for a cell that does not exist.
    bool GetItem(LVITEM* item) const;
    // Writes what item->mask names; item data and states belong to the row, so they are written whatever
    // the column.
    bool SetItem(const LVITEM* item);
    bool SetItem(int item, int subItem, uint32_t mask, const std::string& text, int image, uint32_t state,
                 uint32_t stateMask, uint32_t lParam);
    // Inserts a row from a record of column 0 (text, image, states and item data as the mask says); the row
    // index, or -1 for a record of another column or without a window.
    int InsertItem(const LVITEM* item);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    // Reflection: a notice the list sends sees the list first; true keeps it from the parent, with result
    // as the notice's answer.
    virtual bool OnChildNotify(Message& /*notice*/, LRESULT* /*result*/) { return false; }

private:
    int NextSelected(int from) const;
    void ApplyCheckBoxes();
    void ApplyHeader();
    void ShowImage(int item, int subItem);
    void HookReportSignals();

    QTreeWidget* m_tree = nullptr;
    uint32_t m_exStyle = 0;
    CImageList* m_images = nullptr;
    CImageList* m_stateImages = nullptr;
    CImageList* m_headerImages = nullptr;
    std::vector<int> m_colFormats;
    std::vector<int> m_headerImageOf;
    std::vector<bool> m_headerImageRight;
    bool m_quiet = false; // no change notices while rows are rearranged
    friend class ListCellPainter;
};

} // namespace vexa::ui
