#pragma once
// The overview of the active page: the whole page shrunk to fit, with a frame around the part the page
// view shows. Dragging the frame or clicking beside it scrolls the view, only through the view's
// WM_BROWSE_MOVE; the view asks the bar to recompute whenever it scrolls or zooms. One bar exists in the
// program, owned by the viewer's feature centre and bound to the active page view.

#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/wnd.h"

class CNetMap;

namespace vexa::ui {
class CScrollView;
}

class CPanZoomBar : public vexa::ui::CWnd {
public:
    CPanZoomBar(vexa::ui::COLORREF back, vexa::ui::COLORREF frame);
    ~CPanZoomBar() override;

    // Binds the page and its view (both borrowed; null unbinds).
    void SetMapView(CNetMap* map, vexa::ui::CScrollView* view);
    CNetMap* GetNetMap() const { return m_pNetMap; }
    vexa::ui::CScrollView* GetView() const { return m_pView; }

    // Recomputes where the thumbnail goes and where the view's visible part lies in it. A bar under 20
    // pixels either way keeps its rectangles; a bar whose view window is gone forgets page and view, as
    // painting and clicking do.
    void RecalcRects();
    // Client coordinates.
    const vexa::ui::CRect& GetThumbRect() const { return m_rcThumb; }
    // Relative to the thumbnail's top-left corner.
    const vexa::ui::CRect& GetVisibleRect() const { return m_rcVisible; }

protected:
    void OnLButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnMouseMove(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnLButtonUp(uint32_t flags, vexa::ui::CPoint pt) override;
    bool OnEraseBkgnd(vexa::ui::CDC* dc) override;
    void OnPaint() override;
    void OnSize(uint32_t type, int cx, int cy) override;
    bool OnSetCursor(vexa::ui::CWnd* wnd, uint32_t hitTest, uint32_t message) override;

private:
    bool ViewAlive() const;
    // Forgets page and view once the view's window is gone; whether a page is still bound.
    bool HasLivePage();
    // The visible frame in client coordinates.
    vexa::ui::CRect VisibleFrame() const;
    void SendDelta(int dx, int dy);

    CNetMap* m_pNetMap = nullptr;             // borrowed
    vexa::ui::CScrollView* m_pView = nullptr; // borrowed; checked through its handle before use
    vexa::ui::WndHandle m_viewHandle = vexa::ui::kNullWnd;
    bool m_bDragging = false;
    vexa::ui::CPoint m_ptLast;
    vexa::ui::CRect m_rcThumb;
    vexa::ui::CRect m_rcVisible;
    vexa::ui::COLORREF m_crBack;
    vexa::ui::COLORREF m_crFrame;
};
