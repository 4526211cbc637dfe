/*
 * Paints a push button's face, edge and centred caption through one routine, used both for its own
 * paint event and for a reflected owner-draw request.
 */
#include "platform/ui/toolkit/xtp_button.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"

namespace vexa::ui {

IMPLEMENT_DYNCREATE_MAKER(CXTPButton)

void CXTPButton::DrawItem(DRAWITEMSTRUCT* dis) {
    if (dis && dis->hDC)
        DrawButton(dis->hDC, dis->rcItem, dis->itemState);
}

void CXTPButton::OnPaint() {
    CDC dc(GetWidget());
    DrawButton(&dc, GetClientRect(), ItemState());
}

void CXTPButton::DrawButton(CDC* dc, const CRect& rc, uint32_t itemState) {
    const bool pressed = (itemState & ODS_SELECTED) != 0;
    dc->FillSolidRect(rc, GetSysColor(COLOR_BTNFACE));
    // Swapping shadow and highlight makes the edge look sunken while pressed.
    dc->Draw3dRect(rc, GetSysColor(pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT),
                   GetSysColor(pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
    CRect text = rc;
    if (pressed)
        text.OffsetRect(1, 1);
    // Mode and colour are restored below, since the context may be the one handed to DrawItem.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(GetSysColor(IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    dc->DrawText(GetWindowText(), &text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
}

} // namespace vexa::ui
