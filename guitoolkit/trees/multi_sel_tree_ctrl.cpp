/*
 * Turns mouse and key input into a multiple selection held in the item state bits, beside the one
 * caret item the base tree tracks. A press goes from OnLButtonDown to SelectMultiple, or stays
 * pending until OnLButtonUp unless OnMouseMove makes it a drag first; Shift with a key goes to
 * SelectItems. m_anchor is the fixed end of a range, and m_clickedItem marks the item being
 * pressed. While m_notify is false, OnChildNotify holds back the base tree's TVN_SELCHANGED, so
 * NotifySelChanged can report once the selection is complete. Stored handles must be dropped
 * before their items are deleted.
 */
#include "guitoolkit/trees/multi_sel_tree_ctrl.h"
#include "guitoolkit/trees/tree_walk.h"

#include "platform/ui/wnd/input_state.h"

#include <QApplication>

#include <cstdlib>
#include <iterator>
#include <vector>

using namespace vexa::ui;

namespace {

// A tree notice about one item: its handle, full state and data, and the point it happened at.
NMTREEVIEW ItemNotice(CTreeCtrl& tree, uint32_t code, HTREEITEM item, CPoint point) {
    NMTREEVIEW nm;
    nm.hdr = NMHDR{tree.GetSafeHwnd(), tree.GetDlgCtrlID(), code};
    nm.itemNew.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    nm.itemNew.hItem = item;
    nm.itemNew.state = tree.GetItemState(item, 0xFFFFFFFFu);
    nm.itemNew.lParam = static_cast<intptr_t>(tree.GetItemData(item));
    nm.ptDrag = point;
    return nm;
}

} // namespace

// The extended style is ignored; this overload only forwards to the next one.
bool CMultiSelTreeCtrl::Create(uint32_t style, uint32_t, const CRect& rect, CWnd* parent, uint32_t id) {
    return Create(style, rect, parent, id);
}

bool CMultiSelTreeCtrl::Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id) {
    // With no earlier modifier on record, the first plain press selects at once instead of waiting
    // for the release.
    m_modifier = 0;
    return CTreeCtrl::Create(style, rect, parent, id);
}

void CMultiSelTreeCtrl::ResetData() {
    m_clickedItem = nullptr;
    m_anchor = nullptr;
}

bool CMultiSelTreeCtrl::IsSelected(HTREEITEM item) const {
    return item && (GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED) != 0;
}

void CMultiSelTreeCtrl::SetSelected(HTREEITEM item, bool selected) {
    // Writes only when the bit really changes, so null or an item already in the wanted state is a
    // no-op.
    if (item && IsSelected(item) != selected)
        SetItemState(item, selected ? TVIS_SELECTED : 0, TVIS_SELECTED);
}

unsigned CMultiSelTreeCtrl::GetSelectedCount() const {
    unsigned count = 0;
    for (HTREEITEM h = GetRootItem(); h; h = GetNextVisibleItem(h))
        if (IsSelected(h))
            ++count;
    return count;
}

HTREEITEM CMultiSelTreeCtrl::GetFirstSelectedItem() const {
    for (HTREEITEM h = GetRootItem(); h; h = GetNextVisibleItem(h))
        if (IsSelected(h))
            return h;
    return nullptr;
}

HTREEITEM CMultiSelTreeCtrl::GetNextSelectedItem(HTREEITEM item) const {
    // The search begins after item, so feeding each result back in visits the selection once in
    // visible order; null ends it rather than restarting at the root.
    for (HTREEITEM h = item ? GetNextVisibleItem(item) : nullptr; h; h = GetNextVisibleItem(h))
        if (IsSelected(h))
            return h;
    return nullptr;
}

HTREEITEM CMultiSelTreeCtrl::GetPrevSelectedItem(HTREEITEM item) const {
    for (HTREEITEM h = item ? GetPrevVisibleItem(item) : nullptr; h; h = GetPrevVisibleItem(h))
        if (IsSelected(h))
            return h;
    return nullptr;
}

HTREEITEM CMultiSelTreeCtrl::GetNextItem(HTREEITEM item, uint32_t code) const {
    if (code != TVGN_NEXT_PREORDER)
        return CTreeCtrl::GetNextItem(item, code);
    return NextInPreorder(*this, item);
}

void CMultiSelTreeCtrl::ClearSelection(int) {
    for (HTREEITEM h = GetRootItem(); h; h = GetNextVisibleItem(h))
        SetSelected(h, false);
}

// Notes the selected items before the base call and marks them again after it, so moving the caret
// cannot cost them their bit. The old caret is kept too, so a caller that wants a single selection
// must call ClearSelection first.
bool CMultiSelTreeCtrl::SelectItem(HTREEITEM item) {
    std::vector<HTREEITEM> keep;
    for (HTREEITEM h = GetRootItem(); h; h = GetNextVisibleItem(h))
        if (IsSelected(h))
            keep.push_back(h);
    const bool ok = CTreeCtrl::SelectItem(item);
    for (HTREEITEM h : keep)
        SetSelected(h, true);
    return ok;
}

// Accepts the ends in either order: whichever the walk meets first opens the range and the other
// closes it. With visible items A, B, C, D, from D and to B, first is B and last is D, so B, C and
// D are selected and B becomes the caret. When it returns false the old selection is already gone.
bool CMultiSelTreeCtrl::SelectItems(HTREEITEM from, HTREEITEM to) {
    ClearSelection();
    HTREEITEM first = nullptr;
    for (HTREEITEM h = GetRootItem(); h && !first; h = GetNextVisibleItem(h))
        if (h == from || h == to)
            first = h;
    if (!first)
        return false;
    // The caret moves before the loop, because the loop then sets the bit of each visible item and
    // so has the final word.
    SelectItem(to);
    const HTREEITEM last = first == from ? to : from;
    bool inside = false;
    bool done = false;
    for (HTREEITEM h = GetRootItem(); h; h = GetNextVisibleItem(h)) {
        if (!done && h == first)
            inside = true;
        SetSelected(h, inside);
        if (inside && h == last) {
            inside = false;
            done = true;
        }
    }
    return true;
}

HTREEITEM CMultiSelTreeCtrl::ItemFromData(uintptr_t data, HTREEITEM start) const {
    // start itself is tested, so to look for a further match pass the item after the last one
    // found.
    for (HTREEITEM h = start ? start : GetRootItem(); h; h = GetNextItem(h, TVGN_NEXT_PREORDER))
        if (GetItemData(h) == data)
            return h;
    return nullptr;
}

void CMultiSelTreeCtrl::SetItemTextColor(HTREEITEM item, COLORREF colour) {
    if (!item)
        return;
    m_colours[item] = colour;
    SetItemForeground(item, colour);
}

void CMultiSelTreeCtrl::ResetItemTextColor(HTREEITEM item) {
    m_colours.erase(item);
    SetItemForeground(item, 0, false);
}

void CMultiSelTreeCtrl::ResetItemTextColor() {
    for (const auto& [item, colour] : m_colours)
        SetItemForeground(item, 0, false);
    m_colours.clear();
}

bool CMultiSelTreeCtrl::Within(HTREEITEM item, HTREEITEM branch) const {
    for (HTREEITEM h = item; h; h = GetParentItem(h))
        if (h == branch)
            return true;
    return false;
}

bool CMultiSelTreeCtrl::DeleteItem(HTREEITEM item) {
    // The item goes with its whole branch: no handle into it may stay behind.
    m_lastItem = nullptr;
    // Done before the base call, because Within climbs the parent links and needs the items still
    // in the tree. An anchor two levels below item is found in two steps up; a null anchor is
    // never within anything.
    if (item) {
        for (auto it = m_colours.begin(); it != m_colours.end();)
            it = Within(it->first, item) ? m_colours.erase(it) : std::next(it);
        if (Within(m_anchor, item))
            m_anchor = nullptr;
        if (Within(m_clickedItem, item))
            m_clickedItem = nullptr;
    }
    return CTreeCtrl::DeleteItem(item);
}

bool CMultiSelTreeCtrl::DeleteAllItems() {
    m_lastItem = nullptr;
    m_anchor = nullptr;
    m_clickedItem = nullptr;
    m_colours.clear();
    return CTreeCtrl::DeleteAllItems();
}

void CMultiSelTreeCtrl::NotifySelChanged(HTREEITEM item, HTREEITEM old) {
    Notify(TVN_SELCHANGED, item, 0, old);
}

// Applies one click to the selection and then sends a single TVN_SELCHANGED. Shift is tested
// first, so it wins when Ctrl is held as well. The old caret is reported for Shift and plain
// clicks, and null for Ctrl.
void CMultiSelTreeCtrl::SelectMultiple(HTREEITEM item, uint32_t keyFlags, CPoint point) {
    if (!item)
        return;
    const HTREEITEM caret = GetSelectedItem();
    HTREEITEM old = nullptr;
    m_notify = false;
    m_lastItem = item;
    if (keyFlags & MK_SHIFT) {
        // The anchor is set only when missing, so repeated Shift+clicks all range from the same
        // item.
        if (!m_anchor)
            m_anchor = caret;
        SelectItems(m_anchor, item);
        old = caret;
    } else if (keyFlags & MK_CONTROL) {
        // Sent before any bit changes; the parent's reply is not read, so it does not stop the
        // click.
        NMTREEVIEW nm = ItemNotice(*this, TVN_SELCHANGING, item, point);
        nm.action = TVC_BYMOUSE;
        Message m(WM_NOTIFY, GetDlgCtrlID(), 0, nm);
        if (CWnd* parent = GetParent())
            parent->SendMessage(m);
        const bool itemWas = IsSelected(item);
        const bool caretWas = IsSelected(caret);
        if (caretWas)
            SetSelected(caret, true);
        if (itemWas) {
            SetSelected(item, false);
        } else {
            SelectItem(item);
            SetSelected(item, true);
        }
        if (caretWas && caret != item)
            SetSelected(caret, true);
        // An existing anchor survives Ctrl+click, so a later Shift+click still ranges from it.
        if (!m_anchor)
            m_anchor = item;
    } else {
        // Clearing has to come first, since SelectItem would otherwise mark the old selection
        // again.
        ClearSelection();
        SelectItem(item);
        SetSelected(item, true);
        m_anchor = item;
        old = caret;
    }
    // Set back before the notice goes out, so that whatever the parent does in response runs with
    // notices enabled.
    m_notify = true;
    NotifySelChanged(item, old);
}

bool CMultiSelTreeCtrl::OnChildNotify(Message& notice, LRESULT* result) {
    const auto* nm = notice.Payload<NMTREEVIEW>();
    if (!nm)
        return false;
    if (nm->hdr.code == TVN_ITEMEXPANDING && nm->action == TVE_COLLAPSE) {
        // Whatever lies inside a collapsing branch leaves the selection.
        HTREEITEM end = nullptr;
        // end is the first item after the branch in pre-order: the next sibling of the branch item
        // or, failing that, of its nearest ancestor that has one. It stays null when the branch
        // runs to the end of the tree, and the loop below then stops there.
        for (HTREEITEM at = nm->itemNew.hItem; at && !end; at = GetParentItem(at))
            end = GetNextSiblingItem(at);
        // Starts one step past the collapsing item, whose own bit is left as it is.
        for (HTREEITEM h = GetNextItem(nm->itemNew.hItem, TVGN_NEXT_PREORDER); h && h != end;
             h = GetNextItem(h, TVGN_NEXT_PREORDER))
            SetSelected(h, false);
        return false;
    }
    // Returning true marks the notice as dealt with while a selection step is still under way.
    if (nm->hdr.code == TVN_SELCHANGED && !m_notify) {
        *result = 0;
        return true;
    }
    return false;
}

void CMultiSelTreeCtrl::OnLButtonDown(uint32_t flags, CPoint pt) {
    HTREEITEM item = HitTest(pt);
    if (!item)
        return;
    // No path between here and the matching SetRedraw(true) may return, or the tree would stay
    // frozen.
    SetRedraw(false);
    // Read before anything changes, because the decisions below depend on the state at the moment
    // of the press.
    const bool wasSelected = IsSelected(item);
    const uint32_t mods = flags & (MK_SHIFT | MK_CONTROL);
    bool handled = false;
    // A plain press on a selected item is put off only when the previous press used Shift or Ctrl.
    // After Ctrl+clicks on A and B, pressing B leaves both selected so they can be dragged
    // together, and the release reduces the selection to B.
    if (!mods && (!wasSelected || !m_modifier)) {
        ClearSelection();
        m_clickedItem = item;
        SelectMultiple(item, flags, pt);
    }
    m_modifier = mods;
    if (!mods && (GetStyle() & TVS_EDITLABELS) && item == GetSelectedItem()) {
        ClearSelection();
        SelectItem(item);
        handled = true;
    }
    if (!handled) {
        SetFocus();
        m_clickedItem = item;
        m_pending = true;
        if (!wasSelected || (mods & MK_SHIFT)) {
            SelectMultiple(item, flags, pt);
            m_pending = false;
        }
        m_clickPoint = pt;
        // The base handler may move the caret and change bits, so the state of the last handled
        // item is saved here and put back afterwards.
        const HTREEITEM last = m_lastItem;
        const bool lastSelected = IsSelected(last);
        CTreeCtrl::OnLButtonDown(flags, pt);
        if (lastSelected)
            SetSelected(last, true);
        // The Ctrl result is set from wasSelected, whatever the steps above left behind.
        // Unselecting the caret item also removes the caret, while SelectItem keeps the others
        // selected.
        if (mods & MK_CONTROL) {
            SetSelected(item, !wasSelected);
            if (wasSelected && item == GetSelectedItem())
                SelectItem(nullptr);
        }
        if (!mods)
            m_lastItem = item;
    }
    SetRedraw(true);
}

void CMultiSelTreeCtrl::OnLButtonUp(uint32_t flags, CPoint pt) {
    // Completes a press that was put off. If a drag began, m_pending is already false and the
    // selection stays whole.
    if (m_pending && !(flags & MK_CONTROL)) {
        SelectMultiple(m_clickedItem, flags, pt);
        m_pending = false;
    }
    m_lastItem = m_clickedItem;
    m_clickedItem = nullptr;
    CTreeCtrl::OnLButtonUp(flags, pt);
}

void CMultiSelTreeCtrl::OnMouseMove(uint32_t flags, CPoint pt) {
    const int distance = QApplication::startDragDistance();
    // Each axis is compared on its own and must exceed the distance: if it is 10, a move of 10
    // pixels is still a click and 11 starts a drag. Items without text are not dragged.
    if (m_clickedItem && !GetItemText(m_clickedItem).empty() &&
        (std::abs(pt.x - m_clickPoint.x) > distance || std::abs(pt.y - m_clickPoint.y) > distance)) {
        m_pending = false;
        if (GetParent() && !(GetStyle() & TVS_DISABLEDRAGDROP)) {
            Message m(WM_NOTIFY, GetDlgCtrlID(), 0, ItemNotice(*this, TVN_BEGINDRAG, m_clickedItem, pt));
            GetParent()->SendMessage(m);
        }
        // Forgetting the item limits a press to one TVN_BEGINDRAG.
        m_clickedItem = nullptr;
    }
    CTreeCtrl::OnMouseMove(flags, pt);
}

void CMultiSelTreeCtrl::OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) {
    // GetKeyState sets the high bit while the key is down, which makes the result negative.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (vk == VK_PRIOR || vk == VK_NEXT) {
        if (!shift) {
            if (GetSelectedCount() > 1)
                ClearSelection();
            CTreeCtrl::OnKeyDown(vk, repeat, flags);
            m_anchor = GetSelectedItem();
        } else {
            // The base tree moves the caret by a page, with its own notice held back until the
            // range from the anchor is in place.
            m_notify = false;
            CTreeCtrl::OnKeyDown(vk, repeat, flags);
            const HTREEITEM caret = GetSelectedItem();
            SelectItems(m_anchor, caret);
            m_notify = true;
            NotifySelChanged(caret, nullptr);
        }
        return;
    }
    if (vk == VK_UP || vk == VK_DOWN) {
        const HTREEITEM caret = GetSelectedItem();
        const HTREEITEM to =
            caret ? (vk == VK_UP ? GetPrevVisibleItem(caret) : GetNextVisibleItem(caret)) : nullptr;
        if (!shift) {
            if (GetSelectedCount() > 1)
                ClearSelection();
            // With no item in that direction the key is not passed on, so the caret stays put.
            if (to)
                CTreeCtrl::OnKeyDown(vk, repeat, flags);
            m_anchor = GetSelectedItem();
            return;
        }
        if (to) {
            m_notify = false;
            const bool toWas = IsSelected(to);
            const bool caretWas = IsSelected(caret);
            SelectItem(to);
            if (!toWas || !caretWas)
                SelectItems(m_anchor, to);
            m_notify = true;
            NotifySelChanged(to, nullptr);
        }
        // This path bypasses the base OnKeyDown, so the key notice is sent from here, even when
        // there was nowhere to move.
        NMTVKEYDOWN kd;
        kd.hdr = NMHDR{GetSafeHwnd(), GetDlgCtrlID(), TVN_KEYDOWN};
        kd.wVKey = vk;
        Message m(WM_NOTIFY, GetDlgCtrlID(), 0, kd);
        SendNotice(m);
        return;
    }
    CTreeCtrl::OnKeyDown(vk, repeat, flags);
}

void CMultiSelTreeCtrl::OnRButtonDown(uint32_t flags, CPoint pt) {
    HTREEITEM item = HitTest(pt);
    if (!item)
        return;
    // A right click inside the selection leaves it whole; one outside replaces it and moves the
    // anchor.
    if (!IsSelected(item)) {
        ClearSelection();
        SetSelected(item, true);
        m_anchor = item;
    }
    CTreeCtrl::OnRButtonDown(flags, pt);
}
