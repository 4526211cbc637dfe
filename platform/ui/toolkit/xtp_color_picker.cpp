/*
 * Draws a button with a colour swatch and an arrow, and runs the colour pop-up that a click opens.
 * The pop-up's handlers store the picked colour and pass each step to the parent as a command
 * message. A pick sends CPN_SELENDOK and then CPN_CLOSEUP; a cancel sends CPN_SELENDCANCEL and
 * then CPN_CLOSEUP.
 */
#include "platform/ui/toolkit/xtp_color_picker.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/toolkit/xtp_color_palette.h"
#include "platform/ui/wnd/messages.h"

namespace vexa::ui {

IMPLEMENT_DYNCREATE_MAKER(CXTPColorPicker)

CXTPColorPicker::CXTPColorPicker() = default;

void CXTPColorPicker::SetColor(COLORREF color) {
    m_color = color;
    if (IsWindow())
        Invalidate(false);
}

COLORREF CXTPColorPicker::GetContrastColor(COLORREF color) {
    if (color == CLR_NONE)
        return RGB(0, 0, 0);
    // Weighted brightness from 0 to 255: pure red gives 76 and so white, pure green gives 149 and
    // so black.
    const int luma = (GetRValue(color) * 299 + GetGValue(color) * 587 + GetBValue(color) * 114) / 1000;
    return luma >= 128 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

bool CXTPColorPicker::IsPressed() {
    if (!IsWindow())
        return false;
    return (GetState() & BST_PUSHED) != 0 || GetCheck() == BST_CHECKED;
}

void CXTPColorPicker::DrawColorPicker(CDC* dc) {
    if (!dc)
        return;
    CRect rc = GetClientRect();
    // The extra 16 on the right is the arrow's strip: with a gap of 4 and a client width of 100,
    // the swatch spans 4 to 80 and the arrow 80 to 96.
    rc.DeflateRect(m_borderGap, m_borderGap, m_borderGap + 16, m_borderGap);
    if (m_color != CLR_NONE) {
        CBrush fill(m_color);
        const CBrush oldBrush = dc->SelectObject(fill);
        dc->Rectangle(rc);
        dc->SelectObject(oldBrush);
    }
    CRect arrow = GetClientRect();
    arrow.DeflateRect(m_borderGap, m_borderGap, m_borderGap, m_borderGap);
    arrow.left = arrow.right - 16;
    const CPoint c((arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2);
    const CPoint points[] = {{c.x - 4, c.y - 2}, {c.x + 4, c.y - 2}, {c.x, c.y + 2}};
    CBrush black(RGB(0, 0, 0));
    const CBrush oldBrush = dc->SelectObject(black);
    dc->Polygon(points, 3);
    dc->SelectObject(oldBrush);
}

bool CXTPColorPicker::OnClicked() {
    // The QPointer clears itself when the pop-up is deleted; until then a further click opens no
    // second one.
    if (m_palette)
        return true;
    m_palette = new CXTPColorPalette(m_color, GetWidget());
    // The handlers look this handle up before they touch the picker, and again after a notice,
    // since the parent may destroy the button while handling it.
    const WndHandle self = GetSafeHwnd();
    m_palette->SetPickHandler([this, self](COLORREF color) {
        if (!FromHandle(self))
            return;
        SetColor(color);
        Notify(CPN_SELENDOK);
    });
    m_palette->SetCloseHandler([this, self](bool picked) {
        if (!FromHandle(self))
            return;
        if (!picked)
            Notify(CPN_SELENDCANCEL);
        if (FromHandle(self))
            Notify(CPN_CLOSEUP);
    });
    Notify(CPN_DROPDOWN);
    // The parent has just handled CPN_DROPDOWN and may have deleted the pop-up.
    if (m_palette)
        m_palette->Popup();
    return true;
}

void CXTPColorPicker::Notify(uint32_t code) {
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()) | (WPARAM(code) << 16),
                            static_cast<LPARAM>(GetSafeHwnd()));
}

void CXTPColorPicker::OnPaint() {
    CDC dc(GetWidget());
    const CRect rc = GetClientRect();
    const bool pressed = IsPressed();
    dc.FillSolidRect(rc, GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(rc, GetSysColor(pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT),
                  GetSysColor(pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
    DrawColorPicker(&dc);
}

} // namespace vexa::ui
