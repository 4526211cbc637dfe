#pragma once
// A small child window shaped like its zoom bar: it hosts one CBmpZoomBar on the zoom window bitmaps (6247,
// 6254), cuts its region to the bar bitmap's outline and forwards its mouse messages to the bar. The host
// sets the bar's action and range through GetZoomBar.

#include "guitoolkit/controls/bmp_zoom_bar.h"
#include "platform/ui/wnd/wnd.h"

class CZoomWnd : public vexa::ui::CWnd {
public:
    CZoomWnd();
    ~CZoomWnd() override;

    CBmpZoomBar& GetZoomBar() { return m_zoomBar; }
    // Makes the window at point of the parent's client area, bar width - 1 by bar height - 1 pixels, shaped
    // to the bar. 0 without a parent or a bar bitmap, or when the window cannot be made; else 1.
    int Create(uint32_t style, vexa::ui::CPoint point, vexa::ui::CWnd* parent);

protected:
    void OnPaint() override;
    bool OnEraseBkgnd(vexa::ui::CDC* /*dc*/) override { return true; }
    void OnLButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnLButtonUp(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnLButtonDblClk(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnMouseMove(uint32_t flags, vexa::ui::CPoint pt) override;
    bool OnSetCursor(vexa::ui::CWnd* wnd, uint32_t hitTest, uint32_t message) override;

private:
    CBmpZoomBar m_zoomBar;
};
