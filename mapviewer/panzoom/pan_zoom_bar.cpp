/*
 * Shows a whole page shrunk to fit the bar, frames the part its scroll view displays, and turns
 * clicks and drags into scroll requests to that view. RecalcRects derives the thumbnail and the
 * frame from the bar's client area, the zoomed page size and the view's scroll position; painting,
 * the cursor and the mouse handlers then work from those two rectangles. A mouse step first sends
 * the view its delta and then recalculates, so the frame follows the view and not the pointer.
 * Page and view are borrowed, which is why the view's window is checked through its handle before
 * either is used.
 */
#include "mapviewer/panzoom/pan_zoom_bar.h"

#include "graphics/kinds.h"
#include "graphics/map/net_map.h"
#include "mapviewer/view/browse_move.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/scroll_view.h"

#include <algorithm>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

constexpr int kMinBarSize = 20;
constexpr int kMargin = 2;

// The page's size at its active zoom, truncated.
CSize ZoomedPage(CNetMap& map) {
    const CSize page = map.GetNetMapSize();
    const double z = map.GetActiveZoom();
    // A small page at a low zoom can truncate to 0 either way, so RecalcRects and OnMouseMove test
    // the result before dividing by it.
    return CSize(static_cast<int32_t>(page.cx * z), static_cast<int32_t>(page.cy * z));
}

} // namespace

CPanZoomBar::CPanZoomBar(vexa::ui::COLORREF back, vexa::ui::COLORREF frame)
    : m_crBack(back), m_crFrame(frame) {}

CPanZoomBar::~CPanZoomBar() = default;

void CPanZoomBar::SetMapView(CNetMap* map, vexa::ui::CScrollView* view) {
    m_pNetMap = map;
    m_pView = view;
    m_viewHandle = view ? view->GetSafeHwnd() : vexa::ui::kNullWnd;
}

bool CPanZoomBar::ViewAlive() const {
    if (!m_pView || m_viewHandle == vexa::ui::kNullWnd)
        return false;
    // The handle outlives neither the object nor its window; a destroyed window keeps its object.
    vexa::ui::CWnd* wnd = vexa::ui::CWnd::FromHandle(m_viewHandle);
    // Comparing the pointers comes first: a handle that now yields null or another window fails
    // here without m_pView being dereferenced.
    return wnd == m_pView && wnd->IsWindow();
}

bool CPanZoomBar::HasLivePage() {
    // The page goes with its view's window: a bar still naming it after that must not reach it.
    if (m_pNetMap && !ViewAlive())
        SetMapView(nullptr, nullptr);
    return m_pNetMap != nullptr;
}

CRect CPanZoomBar::VisibleFrame() const {
    CRect r = m_rcVisible;
    r.OffsetRect(m_rcThumb.left, m_rcThumb.top);
    return r;
}

void CPanZoomBar::RecalcRects() {
    const CRect client = GetClientRect();
    // From 20 pixels up, the deflated rectangle is at least 16 pixels each way, so the scale
    // factors below stay positive.
    if (client.Width() < kMinBarSize || client.Height() < kMinBarSize)
        return;
    CRect usable = client;
    usable.DeflateRect(kMargin, kMargin);
    if (!m_pNetMap || !m_pView)
        return;
    if (!ViewAlive()) {
        m_rcThumb = usable;
        m_rcVisible = usable;
        SetMapView(nullptr, nullptr);
        return;
    }
    const CSize page = ZoomedPage(*m_pNetMap);
    if (page.cx <= 0 || page.cy <= 0)
        return;
    // The smaller factor lets the whole page fit. A 200 x 100 bar leaves 196 x 96 usable; a zoomed
    // page of 384 x 384 gives gx of about 0.51 and gy = 0.25, so g is 0.25.
    const double gx = double(usable.Width()) / page.cx;
    const double gy = double(usable.Height()) / page.cy;
    const double g = std::min(gx, gy);

    m_rcThumb = usable;
    // Only the direction with room to spare is shortened: in that example the thumbnail becomes 96
    // wide and keeps its height of 96.
    if (gx > gy)
        m_rcThumb.right = usable.left + static_cast<int32_t>(page.cx * gy);
    else
        m_rcThumb.bottom = usable.top + static_cast<int32_t>(gx * page.cy);

    // Client area plus scroll position is the visible part in zoomed page pixels, the same unit as
    // ZoomedPage, so g takes it straight to thumbnail pixels.
    CRect visible = m_pView->GetClientRect();
    visible.OffsetRect(m_pView->GetScrollPosition());
    m_rcVisible = CRect(static_cast<int32_t>(visible.left * g), static_cast<int32_t>(visible.top * g),
                        static_cast<int32_t>(visible.right * g), static_cast<int32_t>(visible.bottom * g));

    // Only the thumbnail is centred, here from 2..98 to 52..148 across; m_rcVisible counts from
    // the thumbnail's corner and needs no shift.
    m_rcThumb.OffsetRect((usable.left + usable.right) / 2 - (m_rcThumb.left + m_rcThumb.right) / 2,
                         (usable.top + usable.bottom) / 2 - (m_rcThumb.top + m_rcThumb.bottom) / 2);
}

// ---- painting

bool CPanZoomBar::OnEraseBkgnd(vexa::ui::CDC* dc) {
    // Fills the margin and the slack beside the thumbnail too, which OnPaint leaves alone.
    dc->FillSolidRect(GetClientRect(), m_crBack);
    return true;
}

void CPanZoomBar::OnPaint() {
    vexa::ui::CDC dc(GetWidget());
    if (!HasLivePage() || m_rcThumb.Width() <= 0 || m_rcThumb.Height() <= 0)
        return;
    const CSize page = m_pNetMap->GetNetMapSize();
    if (page.cx <= 0 || page.cy <= 0)
        return;
    // The thumbnail and its frame are put together in a memory bitmap and copied once, so the
    // half-drawn state never reaches the screen.
    vexa::ui::CDC mem;
    mem.CreateCompatibleDC(&dc);
    vexa::ui::CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&dc, m_rcThumb.Width(), m_rcThumb.Height()))
        return;
    vexa::ui::CBitmap* oldBitmap = mem.SelectObject(&bitmap);
    // Uses the unzoomed page size, because OnDraw applies the scale itself: a page 1000 wide in a
    // 100 pixel thumbnail draws at 0.1 whatever the active zoom.
    const double scale = std::min(double(m_rcThumb.Width()) / page.cx, double(m_rcThumb.Height()) / page.cy);
    m_pNetMap->SetVisualRect(CRect(0, 0, m_rcThumb.Width(), m_rcThumb.Height()));
    m_pNetMap->Lock();
    m_pNetMap->OnDraw(&mem, scale, Code(DrawMode::Screen), false, true, true);
    m_pNetMap->Unlock();

    vexa::ui::CPen pen(vexa::ui::PS_SOLID, 1, m_crFrame);
    vexa::ui::CPen oldPen = mem.SelectObject(pen);
    vexa::ui::GdiObject oldBrush = mem.SelectStockObject(vexa::ui::NULL_BRUSH);
    // No offset is needed, since the bitmap's origin is the thumbnail's corner; the null brush
    // keeps the page visible inside the frame.
    mem.Rectangle(m_rcVisible);
    mem.Draw3dRect(CRect(0, 0, m_rcThumb.Width(), m_rcThumb.Height()),
                   vexa::ui::GetSysColor(vexa::ui::COLOR_3DDKSHADOW),
                   vexa::ui::GetSysColor(vexa::ui::COLOR_3DLIGHT));
    // Pen and brush go back before the copy, but the bitmap has to stay selected until BitBlt has
    // read from it.
    mem.SelectObject(oldPen);
    mem.SelectObject(oldBrush);
    dc.BitBlt(m_rcThumb.left, m_rcThumb.top, m_rcThumb.Width(), m_rcThumb.Height(), &mem, 0, 0,
              vexa::ui::SRCCOPY);
    mem.SelectObject(oldBitmap);
}

void CPanZoomBar::OnSize(uint32_t type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    RecalcRects();
    Invalidate();
}

bool CPanZoomBar::OnSetCursor(vexa::ui::CWnd*, uint32_t, uint32_t) {
    // Where the mouse message that asked for the cursor happened.
    CPoint pt = vexa::ui::GetMessagePos();
    ScreenToClient(pt);
    const uint32_t cursor = VisibleFrame().PtInRect(pt) ? vexa::ui::IDC_HAND : vexa::ui::IDC_ARROW;
    vexa::ui::SetCursor(vexa::ui::Resources::Instance().LoadCursor(cursor));
    return true;
}

// ---- mouse

void CPanZoomBar::SendDelta(int dx, int dy) {
    if (!ViewAlive())
        return;
    vexa::ui::Message msg(WM_BROWSE_MOVE, 0, 0, BrowseMoveDelta{dx, dy});
    m_pView->SendMessage(msg);
}

void CPanZoomBar::OnLButtonDown(uint32_t flags, CPoint pt) {
    m_bDragging = true;
    m_ptLast = pt;
    // With the capture, moves and the release still arrive when the pointer leaves the bar during
    // a drag.
    SetCapture();
    if (HasLivePage() && m_rcThumb.Width() > 0) {
        // Centres the view on the clicked point: the thumbnail shows the whole page at its zoom.
        const int dx = pt.x - m_rcThumb.left - (m_rcVisible.left + m_rcVisible.right) / 2;
        const int dy = pt.y - m_rcThumb.top - (m_rcVisible.top + m_rcVisible.bottom) / 2;
        // Page pixels per thumbnail pixel, taken from the width for both directions because the
        // thumbnail keeps the page's proportions. With the thumbnail at 52, a frame of 0..40 and a
        // click at x = 100, dx is 28; a ratio of 384 / 96 = 4 scrolls by 112.
        const double ratio = double(ZoomedPage(*m_pNetMap).cx) / m_rcThumb.Width();
        SendDelta(static_cast<int>(ratio * dx), static_cast<int>(ratio * dy));
        RecalcRects();
        Invalidate();
    }
    CWnd::OnLButtonDown(flags, pt);
}

void CPanZoomBar::OnMouseMove(uint32_t flags, CPoint pt) {
    if (m_pNetMap && m_bDragging && ViewAlive()) {
        const CRect client = GetClientRect();
        const CSize page = ZoomedPage(*m_pNetMap);
        if (page.cx > 0 && page.cy > 0) {
            const double g = std::min(double(client.Height()) / page.cy, double(client.Width()) / page.cx);
            // Taken before the view moves, so that the repaint covers the old frame as well as the
            // new one: 60..100 and 64..104 join to 60..104, then grow by one pixel on each side.
            const CRect oldFrame = VisibleFrame();
            SendDelta(static_cast<int>((pt.x - m_ptLast.x) / g), static_cast<int>((pt.y - m_ptLast.y) / g));
            RecalcRects();
            CRect dirty = oldFrame;
            const CRect now = VisibleFrame();
            dirty.left = std::min(dirty.left, now.left);
            dirty.top = std::min(dirty.top, now.top);
            dirty.right = std::max(dirty.right, now.right);
            dirty.bottom = std::max(dirty.bottom, now.bottom);
            dirty.InflateRect(1, 1);
            InvalidateRect(&dirty);
            // Advances only once a step has been sent, so the next delta counts from the last
            // point the view was told about.
            m_ptLast = pt;
        }
    }
    CWnd::OnMouseMove(flags, pt);
}

void CPanZoomBar::OnLButtonUp(uint32_t flags, CPoint pt) {
    m_bDragging = false;
    ReleaseCapture();
    CWnd::OnLButtonUp(flags, pt);
}
