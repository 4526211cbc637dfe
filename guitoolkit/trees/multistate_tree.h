#pragma once
// A tree whose items carry a check mark in their state image index: 0 none (the item takes no part),
// 1 unchecked, 2 checked, 3 partly checked, 4 greyed (check, uncheck and toggle leave it alone). Toggling
// pushes the new state down to the descendants; every change is carried up to the ancestors, which become
// checked, partly checked or unchecked from their children. A click on a state image or Space asks the owner
// first (TVN_CHECKCHANGING, non-zero vetoes) and tells it afterwards (TVN_CHECKCHANGED). The state image
// list, with images for indexes 1 to 4, is the tree's user's to give.

#include "platform/ui/wnd/tree_ctrl.h"

#include <cstdint>

class CMultistateTree : public vexa::ui::CTreeCtrl {
public:
    enum CheckType { Check = 0, Uncheck = 1, Toggle = 2, Refresh = 3 };

    // Sent to the owner as WM_NOTIFY (wParam 0) with an NMTREEVIEW naming the item in itemNew.hItem.
    static constexpr uint32_t TVN_CHECKCHANGED = 0x0401;
    static constexpr uint32_t TVN_CHECKCHANGING = 0x0402;

    // The change with its propagation (OnSetCheck); 0 for a null item.
    bool SetCheck(vexa::ui::HTREEITEM item, CheckType type);
    bool IsItemChecked(vexa::ui::HTREEITEM item) const { return StateIndex(item) == 2; }
    // The item's state image index (0 to 15).
    uint32_t StateIndex(vexa::ui::HTREEITEM item) const;

    // Checked items in tree order; the walk skips the rest of a branch that holds no checked item where it can.
    vexa::ui::HTREEITEM GetFirstCheckedItem() const;
    vexa::ui::HTREEITEM GetNextCheckedItem(vexa::ui::HTREEITEM item) const;
    vexa::ui::HTREEITEM GetPrevCheckedItem(vexa::ui::HTREEITEM item) const;

    // The next item in pre-order (first child, else next sibling, else an ancestor's next sibling).
    vexa::ui::HTREEITEM GetNextItem(vexa::ui::HTREEITEM item) const;
    vexa::ui::HTREEITEM GetNextItem(vexa::ui::HTREEITEM item, uint32_t code) const {
        return CTreeCtrl::GetNextItem(item, code);
    }
    // The previous item in pre-order: the previous sibling's last descendant, else the parent.
    vexa::ui::HTREEITEM GetPrevItem(vexa::ui::HTREEITEM item) const;
    // The deepest last descendant of item (null: of the last root item).
    vexa::ui::HTREEITEM GetLastItem(vexa::ui::HTREEITEM item) const;
    // Gives state 1 or 2 to every descendant with a check image and another state.
    void ToggleChildItem(vexa::ui::HTREEITEM item, uint32_t state);

protected:
    virtual bool OnSetCheck(vexa::ui::HTREEITEM item, CheckType type);

    bool RoutesInput() const override { return true; }
    void OnLButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) override;
    void OnRButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;

private:
    void SetStateIndex(vexa::ui::HTREEITEM item, uint32_t state);
    // Asks the owner, toggles and tells it; for a click on the state image or Space.
    void UserToggle(vexa::ui::HTREEITEM item);
    vexa::ui::LRESULT NotifyCheck(uint32_t code, vexa::ui::HTREEITEM item);
};
