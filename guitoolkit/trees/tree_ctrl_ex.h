#pragma once
// A tree whose items (not root items, not items with data 0) can be dragged out as a text record
// "control id,item data,selected image,text" (UTF-8). The drag starts when the mouse moves beyond the
// system drag distance with the button held after a press on the item.

#include "platform/ui/wnd/tree_ctrl.h"

#include <string>

class CTreeCtrlEx : public vexa::ui::CTreeCtrl {
public:
    // The next item in pre-order.
    vexa::ui::HTREEITEM GetNextItem(vexa::ui::HTREEITEM item) const;
    vexa::ui::HTREEITEM GetNextItem(vexa::ui::HTREEITEM item, uint32_t code) const {
        return CTreeCtrl::GetNextItem(item, code);
    }
    // The record dragged for item; empty when the item is not dragged (null, root item, data 0).
    std::string DragRecord(vexa::ui::HTREEITEM item) const;

protected:
    bool RoutesInput() const override { return true; }
    void OnLButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnLButtonUp(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnMouseMove(uint32_t flags, vexa::ui::CPoint pt) override;

private:
    bool m_armed = false;
    vexa::ui::CPoint m_pressPoint;
};
