/*
 * Draws a button from three bitmaps and keeps its hover state and tooltip. A mouse move turns the
 * hover on and starts a timer, whose ticks look for the cursor and turn the hover off; DrawItem
 * picks the bitmap from that state and the pressed flag. The tooltip is created on demand and sees
 * the messages through WindowProc. The second button class here only supplies the brush and text
 * mode for a see-through background.
 */
#include "guitoolkit/controls/trans_button.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/message.h"

#include <algorithm>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

constexpr uint32_t kHoverTimer = 1;

} // namespace

CSize CTransButton::SetBitmap(uint32_t normalId, uint32_t hoverId, uint32_t pressedId, bool redraw) {
    const uint32_t ids[3] = {normalId, hoverId, pressedId};
    CTransBmp* bitmaps[3] = {&m_bmpNormal, &m_bmpHover, &m_bmpPressed};
    for (int i = 0; i < 3; ++i) {
        if (!bitmaps[i]->IsNull()) {
            bitmaps[i]->ClearMask();
            bitmaps[i]->DeleteObject();
        }
        bitmaps[i]->LoadBitmap(ids[i]);
    }
    // The normal bitmap's size is used to centre all three, so a hover or pressed bitmap of
    // another size sits off centre.
    m_bmpSize = m_bmpNormal.GetSize();
    if (redraw) {
        m_bHover = false;
        if (IsWindow())
            Invalidate(true);
    }
    return m_bmpSize;
}

void CTransButton::CreateToolTip() {
    // WindowProc calls this for every message, so it has to return at once when the tooltip
    // exists, and it waits until there is a window to attach to.
    if (m_toolTip.IsCreated() || !IsWindow())
        return;
    m_toolTip.Create(this);
    m_toolTip.Activate(false);
    m_toolTip.SetMaxTipWidth(300);
}

void CTransButton::SetToolTip(const char* text, bool activate) {
    if (!text)
        return;
    CreateToolTip();
    m_strTip = text;
    if (m_toolTip.GetToolCount() == 0)
        m_toolTip.AddTool(this, m_strTip, GetClientRect(), GetDlgCtrlID());
    m_toolTip.UpdateTipText(m_strTip, this, GetDlgCtrlID());
    m_toolTip.Activate(activate);
}

void CTransButton::DrawItem(vexa::ui::DRAWITEMSTRUCT* dis) {
    if (!dis || !dis->hDC || m_bmpSize.cy <= 0)
        return;
    // Pressed wins over hovered, and hovered over normal.
    CTransBmp& bitmap = (dis->itemState & vexa::ui::ODS_SELECTED) ? m_bmpPressed
                        : m_bHover                                ? m_bmpHover
                                                                  : m_bmpNormal;
    const CRect& item = dis->rcItem;
    // A bitmap 40 wide in an item 100 wide starts 30 from the left. One wider than the item gives
    // a negative difference, which is raised to 0, so it starts at the item's edge.
    const int x = item.left + std::max(0, item.Width() - m_bmpSize.cx) / 2;
    const int y = item.top + std::max(0, item.Height() - m_bmpSize.cy) / 2;
    if (m_bTransparent)
        bitmap.DrawTrans(dis->hDC, x, y);
    else
        bitmap.Draw(dis->hDC, x, y);
}

void CTransButton::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    ModifyStyle(vexa::ui::BS_TYPEMASK, vexa::ui::BS_OWNERDRAW);
}

vexa::ui::LRESULT CTransButton::WindowProc(vexa::ui::Message& msg) {
    CreateToolTip();
    m_toolTip.RelayEvent(msg);
    return CButton::WindowProc(msg);
}

void CTransButton::OnMouseMove(uint32_t flags, CPoint pt) {
    CButton::OnMouseMove(flags, pt);
    // A running timer means the hover has already begun, so further moves neither restart it nor
    // repaint the button.
    if (m_nTimer != 0)
        return;
    m_nTimer = SetTimer(kHoverTimer, 300);
    m_bHover = true;
    Invalidate(true);
}

void CTransButton::OnTimer(uint32_t id) {
    CButton::OnTimer(id);
    if (id != m_nTimer || m_nTimer == 0)
        return;
    // Both the window rectangle and the message position are in screen coordinates. While the
    // cursor is inside, the timer keeps running and the next tick looks again.
    if (GetWindowRect().PtInRect(vexa::ui::GetMessagePos()))
        return;
    KillTimer(m_nTimer);
    m_nTimer = 0;
    m_bHover = false;
    Invalidate(true);
}

void CTransButton::OnRButtonDown(uint32_t flags, CPoint pt) {
    CButton::OnRButtonDown(flags, pt);
    if (!m_strTip.empty())
        SetToolTip(m_strTip.c_str(), true);
}

void CTransButton::EnterMe() {
    if (m_bHover)
        return;
    SetCapture();
    m_bHover = true;
    Invalidate(true);
}

void CTransButton::LeaveMe() {
    if (!m_bHover)
        return;
    m_bHover = false;
    ReleaseCapture();
    Invalidate(true);
}

const vexa::ui::CBrush* CTransparentButton::CtlColor(vexa::ui::CDC* dc, uint32_t /*ctlColor*/) {
    // The brush is static because the caller gets a pointer to it, which has to stay valid after
    // the return.
    static const vexa::ui::CBrush nullBrush = [] {
        vexa::ui::CBrush brush;
        brush.CreateStockObject(vexa::ui::NULL_BRUSH);
        return brush;
    }();
    if (dc)
        dc->SetBkMode(vexa::ui::TRANSPARENT);
    return &nullBrush;
}
