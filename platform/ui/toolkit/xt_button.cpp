/*
 * Paints an owner-drawn button through a replaceable theme object and holds the hot and checked
 * state that the theme reads. A draw request passes from the button to its theme, which fills the
 * face, draws the frame and leaves the caption to a shared helper. Mouse messages and check
 * changes update the state and invalidate the window, so the new look appears with the next paint.
 */
#include "platform/ui/toolkit/xt_button.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/messages.h"

namespace vexa::ui {

IMPLEMENT_DYNCREATE_MAKER(CXTButton)

namespace {

// Font, background mode and text colour are put back before returning, because the context belongs
// to whoever sent the draw request. While ODS_SELECTED is set the text moves one pixel right and
// down with the pressed face.
void DrawCaption(DRAWITEMSTRUCT* dis, CXTButton* button, COLORREF color) {
    CRect rc = dis->rcItem;
    if (dis->itemState & ODS_SELECTED)
        rc.OffsetRect(1, 1);
    CFont font;
    CFont oldFont;
    if (const LOGFONT* lf = button->GetFont()) {
        font.CreateFontIndirect(lf);
        oldFont = dis->hDC->SelectObject(font);
    }
    const int oldMode = dis->hDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dis->hDC->SetTextColor(color);
    dis->hDC->DrawText(button->GetWindowText(), &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    dis->hDC->SetTextColor(oldColor);
    dis->hDC->SetBkMode(oldMode);
    if (button->GetFont())
        dis->hDC->SelectObject(oldFont);
}

} // namespace

void CXTButtonTheme::DrawItem(DRAWITEMSTRUCT* dis, CXTButton* button) {
    if (!dis || !dis->hDC || !button)
        return;
    // A checked button gets the sunken frame too, but its caption stays put, since DrawCaption
    // looks only at ODS_SELECTED.
    const bool pressed = (dis->itemState & ODS_SELECTED) != 0 || button->GetChecked();
    dis->hDC->FillSolidRect(dis->rcItem, GetSysColor(COLOR_BTNFACE));
    dis->hDC->Draw3dRect(dis->rcItem, GetSysColor(pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT),
                         GetSysColor(pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
    DrawCaption(dis, button, GetSysColor(button->IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

void CXTButtonThemeOfficeXP::DrawItem(DRAWITEMSTRUCT* dis, CXTButton* button) {
    if (!dis || !dis->hDC || !button)
        return;
    const bool pressed = (dis->itemState & ODS_SELECTED) != 0;
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    COLORREF frame = GetSysColor(COLOR_BTNSHADOW);
    // The order sets the priority: pressed beats hot and hot beats checked, so a checked button
    // shows the hot colours while the mouse is over it.
    if (pressed) {
        face = RGB(133, 146, 181);
        frame = RGB(10, 36, 106);
    } else if (button->IsHot()) {
        face = RGB(182, 189, 210);
        frame = RGB(10, 36, 106);
    } else if (button->GetChecked()) {
        face = RGB(212, 213, 216);
        frame = RGB(10, 36, 106);
    }
    dis->hDC->FillSolidRect(dis->rcItem, face);
    dis->hDC->Draw3dRect(dis->rcItem, frame, frame);
    DrawCaption(dis, button, GetSysColor(button->IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

CXTButton::CXTButton() : m_theme(std::make_unique<CXTButtonTheme>()) {}

CXTButton::~CXTButton() = default;

void CXTButton::SetTheme(CXTButtonTheme* theme) {
    // Deletes the previous theme, so pointers from an earlier GetTheme die here. Null becomes a
    // new plain theme, which keeps m_theme non-null for DrawItem.
    m_theme.reset(theme ? theme : new CXTButtonTheme());
    if (IsWindow())
        Invalidate(false);
}

void CXTButton::SetChecked(bool checked) {
    if (m_checked == checked)
        return;
    m_checked = checked;
    if (IsWindow())
        Invalidate(false);
}

void CXTButton::DrawItem(DRAWITEMSTRUCT* dis) {
    m_theme->DrawItem(dis, this);
}

void CXTButton::OnMouseMove(uint32_t flags, CPoint pt) {
    CButton::OnMouseMove(flags, pt);
    const bool hot = GetClientRect().PtInRect(pt);
    if (hot != m_hot) {
        m_hot = hot;
        // A leave request is used up by one WM_MOUSELEAVE, so each entry asks again.
        if (hot)
            TrackMouseEvent(TME_LEAVE);
        Invalidate(false);
    }
}

LRESULT CXTButton::DefWindowProc(Message& msg) {
    switch (msg.message) {
    case WM_MOUSELEAVE:
        m_hot = false;
        Invalidate(false);
        return 0;
    case BM_GETCHECK:
        return m_checked ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        // Any value but BST_CHECKED clears the check, BST_INDETERMINATE included.
        SetChecked(msg.wParam == BST_CHECKED);
        return 0;
    default:
        return CButton::DefWindowProc(msg);
    }
}

} // namespace vexa::ui
