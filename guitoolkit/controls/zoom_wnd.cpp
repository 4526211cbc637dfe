/*
 * Puts a bitmap zoom bar in a child window of its own and leaves the drawing, hit handling and
 * cursor to the bar. The constructor loads the bitmaps and places the parts, so Create can ask the
 * bar for its size and outline. Button messages go on to the base window only when the bar
 * declines them, while mouse moves reach both.
 */
#include "guitoolkit/controls/zoom_wnd.h"

#include "guitoolkit/controls/control_resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"

using vexa::ui::CPoint;
using vexa::ui::CRect;

CZoomWnd::CZoomWnd() {
    m_zoomBar.SetOwnerWnd(this);
    m_zoomBar.LoadBitmap(IDB_ZOOM_WND_BAR, IDB_ZOOM_WND_THUMB);
    m_zoomBar.SetRect(BZB_PLUS, CRect(0, 3, 16, 17));
    m_zoomBar.SetRect(BZB_MINUS, CRect(0, 63, 16, 75));
    m_zoomBar.SetRect(BZB_TRACK, CRect(2, 18, 15, 64));
    m_zoomBar.SetBarPos(CPoint(0, 0));
}

CZoomWnd::~CZoomWnd() {
    // Members are destroyed after this body, so m_zoomBar still exists during the call.
    ReleaseWindow();
}

int CZoomWnd::Create(uint32_t style, CPoint point, vexa::ui::CWnd* parent) {
    if (!parent)
        return 0;
    CRect rect;
    // Size and outline are fetched before the window is made, so a missing bar bitmap leaves no
    // window behind.
    if (!m_zoomBar.GetRect(rect))
        return 0;
    vexa::ui::CRgn region;
    if (!m_zoomBar.GetRgn(region))
        return 0;
    rect.OffsetRect(point);
    if (!CWnd::Create(parent, rect, 0, style | vexa::ui::WS_CHILD))
        return 0;
    SetWindowRgn(&region, true);
    return 1;
}

void CZoomWnd::OnPaint() {
    vexa::ui::CDC paint(GetWidget());
    const CRect client = GetClientRect();
    vexa::ui::CDC memory;
    memory.CreateCompatibleDC(&paint);
    vexa::ui::CBitmap frame;
    if (!frame.CreateCompatibleBitmap(&paint, client.Width(), client.Height()))
        return;
    memory.SelectObject(&frame);
    m_zoomBar.Draw(&memory, 0, 0);
    // Key-coloured pixels lie outside the window region, so they never show.
    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, vexa::ui::SRCCOPY);
    // frame is declared after memory and so is destroyed first; deleting the context here ends its
    // use of the bitmap before that happens.
    memory.DeleteDC();
}

void CZoomWnd::OnLButtonDown(uint32_t flags, CPoint pt) {
    if (!m_zoomBar.DoButtonDown(pt))
        CWnd::OnLButtonDown(flags, pt);
}

void CZoomWnd::OnLButtonUp(uint32_t flags, CPoint pt) {
    if (!m_zoomBar.DoButtonUp(pt))
        CWnd::OnLButtonUp(flags, pt);
}

void CZoomWnd::OnLButtonDblClk(uint32_t flags, CPoint pt) {
    if (!m_zoomBar.DoButtonDbClick(pt))
        CWnd::OnLButtonDblClk(flags, pt);
}

void CZoomWnd::OnMouseMove(uint32_t flags, CPoint pt) {
    m_zoomBar.DoMouseMove(pt);
    CWnd::OnMouseMove(flags, pt);
}

bool CZoomWnd::OnSetCursor(vexa::ui::CWnd* wnd, uint32_t hitTest, uint32_t message) {
    return m_zoomBar.DoSetCursor() || CWnd::OnSetCursor(wnd, hitTest, message);
}
