/*
 * Keeps a check state per item in the tree's state image index and makes parents reflect their
 * children. The code treats 0 as an item that takes no part, 1 as unchecked, 2 as checked and 3 as
 * partly checked. A click on the state icon or the space key runs UserToggle, which asks the
 * parent window, changes the state through SetCheck and reports it. OnSetCheck pushes states down
 * with ToggleChildItem and then corrects the ancestors; the forward searches for checked items
 * rely on those ancestor states to skip branches.
 */
#include "guitoolkit/trees/multistate_tree.h"
#include "guitoolkit/trees/tree_walk.h"

using namespace vexa::ui;

uint32_t CMultistateTree::StateIndex(HTREEITEM item) const {
    // The index sits in bits 12 to 15 of the item state, so 0x2000 reads as 2.
    return (GetItemState(item, TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK) >> 12;
}

void CMultistateTree::SetStateIndex(HTREEITEM item, uint32_t state) {
    SetItemState(item, state << 12, TVIS_STATEIMAGEMASK);
}

bool CMultistateTree::SetCheck(HTREEITEM item, CheckType type) {
    return OnSetCheck(item, type);
}

// Toggle turns 1 and 3 into 2, and 2 into 1, and takes the children along. Check and Uncheck
// change only the item and its ancestors, and Refresh only pushes the item's own 1 or 2 down. The
// result is false just for a null item.
bool CMultistateTree::OnSetCheck(HTREEITEM item, CheckType type) {
    if (!item)
        return false;
    const uint32_t s = StateIndex(item);
    if (type == Refresh) {
        if (s == 1 || s == 2)
            ToggleChildItem(item, s);
        return true;
    }
    uint32_t n = s;
    switch (type) {
    case Check:
        if (s == 2)
            return true;
        if (s == 1 || s == 3)
            n = 2;
        break;
    case Uncheck:
        if (s == 1 || s == 3)
            return true;
        if (s == 2)
            n = 1;
        break;
    case Toggle:
        if (s == 1 || s == 3)
            n = 2;
        else if (s == 2)
            n = 1;
        if (n == 1 || n == 2)
            ToggleChildItem(item, n);
        break;
    default:
        return true;
    }
    SetStateIndex(item, n);

    // Works upwards, so each ancestor is judged from children already brought up to date. With
    // parent P over A and B, all 1: toggling A gives P 3, toggling B gives P 2, toggling A again
    // gives P 3, and toggling B again gives P 1.
    for (HTREEITEM a = GetParentItem(item); a; a = GetParentItem(a)) {
        const uint32_t as = StateIndex(a);
        if (n == 1) {
            bool anyChecked = false;
            for (HTREEITEM c = GetChildItem(a); c; c = GetNextSiblingItem(c)) {
                const uint32_t cs = StateIndex(c);
                if (cs != 0 && cs != 1)
                    anyChecked = true;
            }
            if (anyChecked) {
                if (as == 2)
                    SetStateIndex(a, 3);
            } else if (as == 2 || as == 3) {
                SetStateIndex(a, 1);
            }
        } else if (n == 2 || n == 3) {
            if (as >= 1) {
                bool all = true;
                for (HTREEITEM c = GetChildItem(a); c; c = GetNextSiblingItem(c))
                    if (StateIndex(c) != 2)
                        all = false;
                SetStateIndex(a, all ? 2 : 3);
            }
        }
    }
    return true;
}

void CMultistateTree::ToggleChildItem(HTREEITEM item, uint32_t state) {
    if ((state != 1 && state != 2) || !item)
        return;
    for (HTREEITEM c = GetChildItem(item); c; c = GetNextSiblingItem(c)) {
        const uint32_t cs = StateIndex(c);
        if (cs != 0 && cs != state)
            SetStateIndex(c, state);
        // Recurses even when the child itself was not changed, since items below it may still
        // differ.
        ToggleChildItem(c, state);
    }
}

HTREEITEM CMultistateTree::GetNextItem(HTREEITEM item) const {
    return NextInPreorder(*this, item);
}

// Follows the last child at each level down to the final item of the branch; an item without
// children is its own answer. Null starts from the last root item.
HTREEITEM CMultistateTree::GetLastItem(HTREEITEM item) const {
    HTREEITEM at = item;
    if (!at) {
        for (HTREEITEM r = GetRootItem(); r; r = GetNextSiblingItem(r))
            at = r;
    }
    while (at) {
        HTREEITEM child = GetChildItem(at);
        if (!child)
            break;
        while (HTREEITEM next = GetNextSiblingItem(child))
            child = next;
        at = child;
    }
    return at;
}

HTREEITEM CMultistateTree::GetPrevItem(HTREEITEM item) const {
    if (!item)
        return nullptr;
    // In pre-order the item before this one is the deepest last item under the previous sibling,
    // or the parent when there is no such sibling.
    if (HTREEITEM prev = GetPrevSiblingItem(item))
        return GetLastItem(prev);
    return GetParentItem(item);
}

HTREEITEM CMultistateTree::GetFirstCheckedItem() const {
    HTREEITEM at = GetRootItem();
    while (at) {
        const uint32_t s = StateIndex(at);
        if (s == 2)
            return at;
        HTREEITEM next = GetNextSiblingItem(at);
        // Only state 3 promises a checked item below, so other branches are skipped whole when a
        // sibling follows.
        at = s != 3 && next ? next : GetNextItem(at);
    }
    return nullptr;
}

HTREEITEM CMultistateTree::GetNextCheckedItem(HTREEITEM item) const {
    HTREEITEM at = item;
    while (true) {
        // Steps into the children or onwards, after which the inner loop runs along siblings until
        // it meets a 2, a 3 to enter, or the end of the row.
        at = GetNextItem(at);
        if (!at)
            return nullptr;
        while (true) {
            const uint32_t s = StateIndex(at);
            if (s == 2)
                return at;
            if (s == 3)
                break;
            HTREEITEM next = GetNextSiblingItem(at);
            if (!next)
                break;
            at = next;
        }
    }
}

HTREEITEM CMultistateTree::GetPrevCheckedItem(HTREEITEM item) const {
    // Tests each earlier item in turn, without skipping branches.
    for (HTREEITEM at = GetPrevItem(item); at; at = GetPrevItem(at))
        if (StateIndex(at) == 2)
            return at;
    return nullptr;
}

LRESULT CMultistateTree::NotifyCheck(uint32_t code, HTREEITEM item) {
    NMTREEVIEW nm;
    nm.hdr = NMHDR{GetSafeHwnd(), GetDlgCtrlID(), code};
    nm.itemNew.hItem = item;
    Message m(WM_NOTIFY, 0, 0, nm);
    return SendNotice(m);
}

void CMultistateTree::UserToggle(HTREEITEM item) {
    if (!SelectItem(item))
        return;
    // The handle is kept in a local because the parent may destroy this window while handling the
    // notice; the object must not be touched until the handle is found to be live. A non-zero
    // reply cancels the toggle.
    const WndHandle self = GetSafeHwnd();
    if (NotifyCheck(TVN_CHECKCHANGING, item) != 0 || !CWnd::FromHandle(self))
        return;
    SetCheck(item, Toggle);
    NotifyCheck(TVN_CHECKCHANGED, item);
}

void CMultistateTree::OnLButtonDown(uint32_t flags, CPoint pt) {
    uint32_t where = 0;
    HTREEITEM item = HitTestEx(pt, &where);
    if (!item || !(where & TVHT_ONITEMSTATEICON)) {
        CTreeCtrl::OnLButtonDown(flags, pt);
        return;
    }
    UserToggle(item);
}

void CMultistateTree::OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) {
    if (vk != VK_SPACE) {
        CTreeCtrl::OnKeyDown(vk, repeat, flags);
        return;
    }
    // Space is not passed to the base tree, even when there is no caret.
    if (HTREEITEM caret = GetSelectedItem())
        UserToggle(caret);
}

void CMultistateTree::OnRButtonDown(uint32_t flags, CPoint pt) {
    if (HTREEITEM item = HitTest(pt))
        SelectItem(item);
    CTreeCtrl::OnRButtonDown(flags, pt);
}
