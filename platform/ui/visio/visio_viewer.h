#pragma once
// The diagram drawing viewer control: shows the pages of a drawing (visio_drawing.h) read-only, one below
// the other in a scrolling window, on a background colour, at a zoom factor where 1.0 is the natural size at
// 96 dpi. Painting draws only the pages the paint area shows. The wheel either scrolls or, once the owner
// set a zoom step, zooms by that step per notch within the owner's bounds. The control has no menu of its
// own.

#include "platform/ui/gdi/types.h"
#include "platform/ui/visio/visio_drawing.h"
#include "platform/ui/wnd/wnd.h"

#include <string>
#include <vector>

namespace vexa::ui {

class CDC;

class CVisioViewer : public CWnd {
public:
    // Space around and between the pages, in pixels.
    static constexpr int kGap = 12;

    CVisioViewer();
    ~CVisioViewer() override;

    // ---- the drawing ----
    // Reads the drawing to show; false when it has no page to show (the drawing shown before goes either
    // way).
    bool LoadDrawing(const std::string& path);
    const VisioDrawing& GetDrawing() const { return m_drawing; }
    int GetPageCount() const { return int(m_drawing.Pages().size()); }

    // ---- look ----
    // 1.0 is the natural size; values at or below 0 are ignored. The point at the window's centre stays.
    void SetZoom(double zoom);
    double GetZoom() const { return m_zoom; }
    void SetBackColor(COLORREF color);
    COLORREF GetBackColor() const { return m_back; }
    // With a step above 0 each wheel notch zooms in (wheel away from the user) or out by the step, kept
    // within minZoom .. maxZoom; a step of 0 makes the wheel scroll again.
    void SetWheelZoom(double step, double minZoom, double maxZoom);

    // ---- layout (content coordinates: the scrolled area, origin at its top-left) ----
    CSize GetContentSize() const;
    CRect GetPageRect(int index) const;
    CPoint GetScrollPosition() const { return m_pos; }
    // Scrolls to the point, kept within the scroll limits.
    void ScrollToPosition(CPoint pt);
    // Indexes of the pages that meet the client rectangle (client coordinates), in order.
    std::vector<int> PagesInClientRect(const CRect& rect) const;

    // Draws a page scaled to fit rect with its proportions kept, centred, on any context: a screen, a
    // printer, a preview image or a recording. Nothing for an index out of range.
    void DrawPageFitted(CDC* dc, int index, const CRect& rect) const;

protected:
    void OnPaint() override;
    bool OnEraseBkgnd(CDC* dc) override;
    void OnSize(uint32_t type, int cx, int cy) override;
    void OnHScroll(uint32_t code, int32_t pos, CWnd* bar) override;
    void OnVScroll(uint32_t code, int32_t pos, CWnd* bar) override;
    bool OnMouseWheel(uint32_t flags, int16_t delta, CPoint pt) override;

private:
    // The content size at zoom 1.0 is recomputed from the pages; these place the pages at the zoom.
    void UpdateBars();
    void Scroll(int bar, uint32_t code, int32_t pos);
    CSize ClientSize() const;

    VisioDrawing m_drawing;
    double m_zoom = 1.0;
    COLORREF m_back = RGB(255, 255, 255);
    double m_wheelStep = 0;
    double m_wheelMin = 0;
    double m_wheelMax = 0;
    int m_wheelRest = 0; // wheel delta short of a whole notch
    CPoint m_pos;
};

} // namespace vexa::ui
