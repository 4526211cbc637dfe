#pragma once
// The rubber band of selection by rectangle. The band is drawn on the container's drag surface, which the
// container's own repaints never wipe, so it stays visible while windows under it repaint; letters are
// swallowed while it runs, and Escape or the right button cancel it and restore the rectangle.

#include "platform/ui/wnd/rect_tracker.h"

class CMRectTracker : public vexa::ui::CRectTracker {
public:
    CMRectTracker() = default;
    CMRectTracker(const vexa::ui::CRect& rect, uint32_t style) : CRectTracker(rect, style) {}
    ~CMRectTracker() override = default;

    // Collapses the rectangle to the point and tracks its bottom-right corner; true when it changed.
    bool TrackRubberBand(vexa::ui::CWnd* wnd, vexa::ui::CPoint point, bool allowInvert = true) {
        return CRectTracker::TrackRubberBand(wnd, point, allowInvert);
    }
    // The tracking loop; refused (false) while some window holds the mouse capture.
    bool TrackHandle(int handle, vexa::ui::CWnd* wnd, vexa::ui::CPoint point, vexa::ui::CWnd* clipWnd) {
        return CRectTracker::TrackHandle(handle, wnd, point, clipWnd);
    }
};
