#pragma once
// A tree where several items are selected at once, as in a file list: a click selects one item, Ctrl+click
// adds or removes one, Shift+click and Shift with the arrow or page keys select a range from the anchor. The
// selection is the items' TVIS_SELECTED bits, walked over the visible items only, so collapsing a branch
// unselects what lies inside it. The class sends its own TVN_SELCHANGED (and TVN_SELCHANGING on Ctrl+click,
// TVN_BEGINDRAG, TVN_KEYDOWN after Shift+Up/Down) to the parent. Items may have their own text colours,
// shown while they are not selected.

#include "platform/ui/wnd/tree_ctrl.h"

#include <cstdint>
#include <map>

class CMultiSelTreeCtrl : public vexa::ui::CTreeCtrl {
public:
    // Pre-order over the whole tree, for GetNextItem.
    static constexpr uint32_t TVGN_NEXT_PREORDER = 0x0F;

    bool Create(uint32_t style, uint32_t exStyle, const vexa::ui::CRect& rect, vexa::ui::CWnd* parent, uint32_t id);
    bool Create(uint32_t style, const vexa::ui::CRect& rect, vexa::ui::CWnd* parent, uint32_t id);

    // Forgets the clicked and the anchor item.
    void ResetData();
    unsigned GetSelectedCount() const;
    vexa::ui::HTREEITEM GetFirstSelectedItem() const;
    vexa::ui::HTREEITEM GetNextSelectedItem(vexa::ui::HTREEITEM item) const;
    vexa::ui::HTREEITEM GetPrevSelectedItem(vexa::ui::HTREEITEM item) const;
    // TVGN_NEXT_PREORDER: the next item of the whole tree in pre-order; other codes as the tree's own.
    vexa::ui::HTREEITEM GetNextItem(vexa::ui::HTREEITEM item, uint32_t code) const;
    // Selects exactly the visible items from one to the other, both included, and makes `to` the caret;
    // false when neither is a visible item.
    bool SelectItems(vexa::ui::HTREEITEM from, vexa::ui::HTREEITEM to);
    void ClearSelection(int = 0);
    // Moves the caret to item keeping every other selected visible item selected; null removes the caret.
    bool SelectItem(vexa::ui::HTREEITEM item);
    // The first item in pre-order from start (null: the first root item) to the end of the tree, collapsed
    // branches included, whose item data is data; null when none.
    vexa::ui::HTREEITEM ItemFromData(uintptr_t data, vexa::ui::HTREEITEM start = nullptr) const;
    void SetItemTextColor(vexa::ui::HTREEITEM item, vexa::ui::COLORREF colour);
    void ResetItemTextColor(vexa::ui::HTREEITEM item);
    void ResetItemTextColor();
    // Both forget the deleted items: their text colours, and the anchor, clicked and last item in them.
    bool DeleteItem(vexa::ui::HTREEITEM item);
    bool DeleteAllItems();

    vexa::ui::HTREEITEM GetAnchorItem() const { return m_anchor; }

protected:
    // The selection step of a click (keyFlags: MK_SHIFT, MK_CONTROL).
    void SelectMultiple(vexa::ui::HTREEITEM item, uint32_t keyFlags, vexa::ui::CPoint point);

    bool RoutesInput() const override { return true; }
    bool OnChildNotify(vexa::ui::Message& notice, vexa::ui::LRESULT* result) override;
    void OnLButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnLButtonUp(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnMouseMove(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) override;
    void OnRButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;

private:
    bool IsSelected(vexa::ui::HTREEITEM item) const;
    // Whether item is branch or lies inside it.
    bool Within(vexa::ui::HTREEITEM item, vexa::ui::HTREEITEM branch) const;
    void SetSelected(vexa::ui::HTREEITEM item, bool selected);
    // TVN_SELCHANGED to the parent with the new item (and the old caret when given).
    void NotifySelChanged(vexa::ui::HTREEITEM item, vexa::ui::HTREEITEM old);

    bool m_pending = false;
    vexa::ui::CPoint m_clickPoint;
    vexa::ui::HTREEITEM m_clickedItem = nullptr;
    vexa::ui::HTREEITEM m_anchor = nullptr;
    vexa::ui::HTREEITEM m_lastItem = nullptr;
    bool m_notify = true;
    uint32_t m_modifier = 0;
    std::map<vexa::ui::HTREEITEM, vexa::ui::COLORREF> m_colours;
};
