#pragma once
// The tree control over a tree widget: items under items, inserted at the root or under a parent, walked by
// first child and next sibling, expanded and collapsed.

#include "platform/ui/wnd/notify.h"
#include "platform/ui/wnd/wnd.h"

#include <cstdint>
#include <string>

class QTreeWidget;
class QTreeWidgetItem;

namespace vexa::ui {

class CImageList;

// An item of a tree control; null is no item.
struct TreeItemTag;
using HTREEITEM = TreeItemTag*;

// The invisible root above the top-level items, and the end of a parent's children.
inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x10000));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFE));

constexpr uint32_t TVE_COLLAPSE = 0x0001;
constexpr uint32_t TVE_EXPAND = 0x0002;
constexpr uint32_t TVE_TOGGLE = 0x0003;
constexpr uint32_t TVIS_EXPANDED = 0x0020;

// ---- images, item data, selection, hit test and click notices
constexpr int TVSIL_NORMAL = 0;
constexpr uint32_t TVHT_NOWHERE = 0x0001;
constexpr uint32_t TVHT_ONITEM = 0x0046;
constexpr uint32_t TVGN_CARET = 0x0009;

// ---- item states, walks, hit flags and notices
constexpr uint32_t TVIS_FOCUSED = 0x0001;
constexpr uint32_t TVIS_SELECTED = 0x0002;
constexpr uint32_t TVIS_DROPHILITED = 0x0008;
constexpr uint32_t TVIS_STATEIMAGEMASK = 0xF000;
constexpr int TVSIL_STATE = 2;

constexpr uint32_t TVGN_ROOT = 0x0000;
constexpr uint32_t TVGN_NEXT = 0x0001;
constexpr uint32_t TVGN_PREVIOUS = 0x0002;
constexpr uint32_t TVGN_PARENT = 0x0003;
constexpr uint32_t TVGN_CHILD = 0x0004;
constexpr uint32_t TVGN_FIRSTVISIBLE = 0x0005;
constexpr uint32_t TVGN_NEXTVISIBLE = 0x0006;
constexpr uint32_t TVGN_PREVIOUSVISIBLE = 0x0007;
constexpr uint32_t TVGN_DROPHILITE = 0x0008;
constexpr uint32_t TVGN_LASTVISIBLE = 0x000A;

constexpr uint32_t TVHT_ONITEMICON = 0x0002;
constexpr uint32_t TVHT_ONITEMLABEL = 0x0004;
constexpr uint32_t TVHT_ONITEMINDENT = 0x0008;
constexpr uint32_t TVHT_ONITEMBUTTON = 0x0010;
constexpr uint32_t TVHT_ONITEMRIGHT = 0x0020;
constexpr uint32_t TVHT_ONITEMSTATEICON = 0x0040;

// Tree styles (the low bits of the window style).
constexpr uint32_t TVS_HASBUTTONS = 0x0001;
constexpr uint32_t TVS_HASLINES = 0x0002;
constexpr uint32_t TVS_LINESATROOT = 0x0004;
constexpr uint32_t TVS_EDITLABELS = 0x0008;
constexpr uint32_t TVS_DISABLEDRAGDROP = 0x0010;
constexpr uint32_t TVS_SHOWSELALWAYS = 0x0020;
constexpr uint32_t TVS_CHECKBOXES = 0x0100;
constexpr uint32_t TVS_FULLROWSELECT = 0x1000;

constexpr uint32_t TVIF_IMAGE = 0x0002;
constexpr uint32_t TVIF_PARAM = 0x0004;
constexpr uint32_t TVIF_STATE = 0x0008;
constexpr uint32_t TVIF_HANDLE = 0x0010;
constexpr uint32_t TVIF_SELECTEDIMAGE = 0x0020;

// How a selection change came about (NMTREEVIEW::action).
constexpr uint32_t TVC_UNKNOWN = 0x0000;
constexpr uint32_t TVC_BYMOUSE = 0x0001;
constexpr uint32_t TVC_BYKEYBOARD = 0x0002;

constexpr uint32_t TVN_SELCHANGING = static_cast<uint32_t>(-401);
constexpr uint32_t TVN_SELCHANGED = static_cast<uint32_t>(-402);
constexpr uint32_t TVN_ITEMEXPANDING = static_cast<uint32_t>(-405);
constexpr uint32_t TVN_ITEMEXPANDED = static_cast<uint32_t>(-406);
constexpr uint32_t TVN_BEGINDRAG = static_cast<uint32_t>(-407);
constexpr uint32_t TVN_KEYDOWN = static_cast<uint32_t>(-412);

constexpr uint32_t WM_SETREDRAW = 0x000B;

struct TVITEM {
    uint32_t mask = 0;
    HTREEITEM hItem = nullptr;
    uint32_t state = 0;
    uint32_t stateMask = 0;
    int iImage = 0;
    int iSelectedImage = 0;
    intptr_t lParam = 0;
};

// The payload of the tree's WM_NOTIFY notices.
struct NMTREEVIEW {
    NMHDR hdr;
    uint32_t action = 0;
    TVITEM itemOld;
    TVITEM itemNew;
    CPoint ptDrag;
};

struct NMTVKEYDOWN {
    NMHDR hdr;
    uint32_t wVKey = 0;
    uint32_t flags = 0;
};

class CTreeCtrl : public CWnd {
public:
    bool Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id);

    // Appends an item under parent (TVI_ROOT: at the top level); null without window or parent.
    HTREEITEM InsertItem(const std::string& text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    std::string GetItemText(HTREEITEM item) const;
    // Whether the item (or, for TVI_ROOT, the tree) has children.
    bool ItemHasChildren(HTREEITEM item) const;
    // The first child; of TVI_ROOT the first top-level item.
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetRootItem() const { return GetChildItem(TVI_ROOT); }
    // TVE_EXPAND, TVE_COLLAPSE or TVE_TOGGLE; false for null or TVI_ROOT.
    bool Expand(HTREEITEM item, uint32_t code);
    // TVIS_EXPANDED as far as mask names it.
    uint32_t GetItemState(HTREEITEM item, uint32_t mask) const;

    // ---- images, item data, selection, hit test and click notices ----
    // A left click, double click or right click on the tree reaches the parent as WM_NOTIFY with an NMHDR
    // payload (NM_CLICK, NM_DBLCLK, NM_RCLICK; a click when its button comes up), after the tree handled the
    // mouse; GetMessagePos then gives the click in screen coordinates.
    // The image list is borrowed; items show the image of their index.
    CImageList* SetImageList(CImageList* list, int which = TVSIL_NORMAL);
    CImageList* GetImageList(int which = TVSIL_NORMAL) const;
    HTREEITEM InsertItem(const std::string& text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    bool GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    bool SetItemData(HTREEITEM item, uintptr_t data);
    uintptr_t GetItemData(HTREEITEM item) const;
    // Null for a top-level item.
    HTREEITEM GetParentItem(HTREEITEM item) const;
    bool DeleteAllItems();
    unsigned GetCount() const;
    // Makes the item current and selected (null clears the selection).
    bool SelectItem(HTREEITEM item);
    HTREEITEM GetSelectedItem() const;
    // Expands the item's parents and scrolls it into view.
    bool EnsureVisible(HTREEITEM item);
    // The item at a point in the control's client coordinates, or null; flags gets TVHT_ONITEM or
    // TVHT_NOWHERE.
    HTREEITEM HitTest(CPoint pt, uint32_t* flags = nullptr) const;
    // The item's rectangle in the control's client coordinates (empty when it is not shown).
    CRect GetItemRect(HTREEITEM item) const;

    // ---- item states, walks, hit flags and notices ----
    // Item states apart from the caret: TVIS_SELECTED (several items may show selected), TVIS_DROPHILITED
    // and the state image index in bits 12-15; TVIS_EXPANDED and TVIS_FOCUSED (the caret) read only.
    uint32_t GetItemState(HTREEITEM item, uint32_t mask, bool) const { return GetItemState(item, mask); }
    bool SetItemState(HTREEITEM item, uint32_t state, uint32_t mask);
    // TVIF_STATE, TVIF_PARAM, TVIF_IMAGE and TVIF_SELECTEDIMAGE of the item named by hItem.
    bool GetItem(TVITEM* item) const;
    // The state image list (TVSIL_STATE): items show the image of their state index left of their icon.
    // Borrowed; with TVSIL_NORMAL the item icons' list as before.
    CImageList* SetStateImageList(CImageList* list);
    // TVGN_ROOT, NEXT, PREVIOUS, PARENT, CHILD, FIRSTVISIBLE, NEXTVISIBLE, PREVIOUSVISIBLE, DROPHILITE,
    // CARET or LASTVISIBLE. Visible items are those whose ancestors are all expanded.
    HTREEITEM GetNextItem(HTREEITEM item, uint32_t code) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXTVISIBLE); }
    HTREEITEM GetPrevVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUSVISIBLE); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
    // How many whole rows the client area shows.
    unsigned GetVisibleCount() const;
    // The item rectangle (the whole row) or, with textOnly, the label's.
    bool GetItemRect(HTREEITEM item, CRect* rect, bool textOnly) const;
    // The rectangle of the item's state image (empty without one), in client coordinates.
    CRect GetStateIconRect(HTREEITEM item) const;
    // The part of the item under pt: TVHT_ONITEMSTATEICON, TVHT_ONITEMICON, TVHT_ONITEMLABEL,
    // TVHT_ONITEMRIGHT, TVHT_ONITEMBUTTON or TVHT_ONITEMINDENT; TVHT_NOWHERE below the last item.
    HTREEITEM HitTestEx(CPoint pt, uint32_t* flags) const;
    bool DeleteItem(HTREEITEM item);
    bool SetItemText(HTREEITEM item, const std::string& text);
    // The item's text colour while it is not selected; without set, the normal colour again.
    bool SetItemForeground(HTREEITEM item, COLORREF colour, bool set = true);
    // The redraw switch (WM_SETREDRAW): while off, nothing is painted.
    void SetRedraw(bool redraw = true);
    // The window the tree's notices go to when it is not the parent (a drop-down's host); borrowed.
    void SetOwner(CWnd* owner) { m_owner = owner; }
    CWnd* GetOwner() const { return m_owner ? m_owner : GetParent(); }
    // A notice (WM_NOTIFY with an NMTREEVIEW or NMTVKEYDOWN payload) is offered to OnChildNotify first;
    // unless it takes it, it goes on to the owner. Returns the answer.
    LRESULT SendNotice(Message& notice);
    // A notice of the given code about item (TVIF_HANDLE, TVIF_STATE and TVIF_PARAM filled in itemNew).
    LRESULT Notify(uint32_t code, HTREEITEM item, uint32_t action = 0, HTREEITEM old = nullptr);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    LRESULT DefWindowProc(Message& msg) override;

    // A tree that returns true receives its mouse input as messages and the handlers below are the control's
    // own behaviour: a press selects (or expands on the button), a double click expands or collapses, the
    // arrow and page keys move the caret. Asked once, when the window is made.
    virtual bool RoutesInput() const { return false; }
    // Reflection: a notice the tree sends sees the tree first; true keeps it from the owner, with result as
    // its answer.
    virtual bool OnChildNotify(Message& /*notice*/, LRESULT* /*result*/) { return false; }
    // Caret moves by the user: TVN_SELCHANGING (non-zero vetoes) and TVN_SELCHANGED with the action.
    bool SelectItemBy(HTREEITEM item, uint32_t action);
    // An expansion by the user: TVN_ITEMEXPANDING (non-zero vetoes), the change, TVN_ITEMEXPANDED.
    bool ExpandBy(HTREEITEM item, uint32_t code);

    void OnLButtonDown(uint32_t flags, CPoint pt) override;
    void OnLButtonDblClk(uint32_t flags, CPoint pt) override;
    void OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) override;

private:
    static QTreeWidgetItem* Item(HTREEITEM item);
    static HTREEITEM Handle(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(item); }
    void RefreshIcon(QTreeWidgetItem* item) const;
    // Left edge of the state image, icon and label of a shown item, in client coordinates.
    struct Parts {
        CRect row;
        int stateLeft = 0;
        int iconLeft = 0;
        int labelLeft = 0;
        int labelRight = 0;
    };
    bool ItemParts(QTreeWidgetItem* item, Parts& parts) const;
    int StateImageWidth() const;
    int IconWidth() const;

    QTreeWidget* m_tree = nullptr;
    CImageList* m_images = nullptr;
    CImageList* m_stateImages = nullptr;
    CWnd* m_owner = nullptr;
    bool m_routed = false;
};

} // namespace vexa::ui
