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

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    static QTreeWidgetItem* Item(HTREEITEM item);
    static HTREEITEM Handle(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(item); }

    QTreeWidget* m_tree = nullptr;
    CImageList* m_images = nullptr;
};

} // namespace vexa::ui
