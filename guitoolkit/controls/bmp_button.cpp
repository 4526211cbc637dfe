/*
 * Hover is the key to all input here: DoMouseMove tests the point and sets the flag, while press,
 * release and cursor requests trust that flag and ignore their own point, so a move must arrive
 * before them. State changes only invalidate the rectangle in the owner; Draw later picks the
 * strip and the frame from the flags.
 */
#include "guitoolkit/controls/bmp_button.h"

#include "guitoolkit/controls/control_resources.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/messages.h"
#include "platform/ui/wnd/wnd.h"

using vexa::ui::CPoint;
using vexa::ui::CRect;

bool CBmpButton::LoadBitmap(uint32_t normalId, uint32_t checkId, int frameCount) {
    if (frameCount < 1 || frameCount > 3)
        return false;
    // Both strips load into locals first, so a failure of either returns before any member has
    // changed.
    CTransBmp normal;
    if (!normal.LoadBitmap(normalId))
        return false;
    CTransBmp check;
    if (checkId != 0 && !check.LoadBitmap(checkId))
        return false;
    m_bmpNormal = normal;
    m_bmpCheck = check;
    // Integer division: a strip 96 wide with 3 frames gives a button 32 wide, and Draw finds frame
    // 2 at column 64.
    m_rect.right = m_rect.left + m_bmpNormal.GetWidth() / frameCount;
    m_rect.bottom = m_rect.top + m_bmpNormal.GetHeight();
    m_nFrames = frameCount;
    m_nCmdId = normalId;
    m_nCheckId = checkId;
    return true;
}

void CBmpButton::SetPos(int x, int y) {
    m_rect = CRect(CPoint(x, y), m_rect.Size());
    DoInvalidate();
}

void CBmpButton::OffsetPos(int dx, int dy) {
    m_rect.OffsetRect(dx, dy);
    DoInvalidate();
}

void CBmpButton::SetVisible(bool visible) {
    if (m_bVisible == visible)
        return;
    m_bVisible = visible;
    DoInvalidate();
}

void CBmpButton::SetCheck(bool check) {
    m_bCheck = check;
    DoInvalidate();
}

void CBmpButton::SetPress(bool press) {
    m_bPress = press;
    DoInvalidate();
}

void CBmpButton::Draw(vexa::ui::CDC* dc, int dx, int dy) {
    if (!dc || !m_bVisible || m_nFrames == 0)
        return;
    // The checked strip is cut with the frame size and count of the normal one, so both need the
    // same layout.
    CTransBmp& bitmap = m_bCheck && m_nCheckId != 0 ? m_bmpCheck : m_bmpNormal;
    int frame = 0;
    if (m_nFrames == 2)
        frame = m_bHover ? 1 : 0;
    else if (m_nFrames == 3)
        frame = m_bPress ? 2 : m_bHover ? (m_bDown ? 2 : 1) : 0;
    vexa::ui::CDC memDC;
    memDC.CreateCompatibleDC(dc);
    vexa::ui::CBitmap* old = memDC.SelectObject(&bitmap);
    dc->BitBlt(m_rect.left + dx, m_rect.top + dy, m_rect.Width(), m_rect.Height(), &memDC,
               frame * m_rect.Width(), 0, vexa::ui::SRCCOPY);
    memDC.SelectObject(old);
}

bool CBmpButton::DoMouseMove(CPoint point) {
    if (!m_bVisible)
        return false;
    const bool inside = m_rect.PtInRect(point);
    if (inside == m_bHover)
        return false;
    m_bHover = inside;
    DoInvalidate();
    return true;
}

bool CBmpButton::DoButtonDown(CPoint /*point*/) {
    if (!m_bVisible || !m_bHover)
        return false;
    m_bDown = true;
    DoInvalidate();
    return true;
}

bool CBmpButton::DoButtonUp(CPoint /*point*/) {
    if (!m_bVisible || !m_bDown || !m_bHover)
        return false;
    // The flag is cleared before the command goes out, so a handler that asks IsDown sees the
    // button released.
    m_bDown = false;
    DoInvalidate();
    if (m_pOwner)
        m_pOwner->SendMessage(vexa::ui::WM_COMMAND, m_nCmdId, 0);
    return true;
}

bool CBmpButton::DoSetCursor() {
    if (!m_bVisible || !m_bHover)
        return false;
    vexa::ui::SetCursor(vexa::ui::Resources::Instance().LoadCursor(IDC_ZOOM_BAR_HAND));
    return true;
}

void CBmpButton::DoInvalidate() {
    if (m_pOwner && m_pOwner->IsWindow())
        m_pOwner->InvalidateRect(&m_rect, true);
}
