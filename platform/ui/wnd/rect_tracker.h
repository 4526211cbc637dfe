#pragma once
// The rectangle tracker: a rectangle with resize handles that answers which part lies under a point, sets
// the matching sizing cursor, and lets the user move or resize it (or draw a rubber band) in a nested
// message loop, showing the band as an inverted frame over the window.

#include "platform/ui/gdi/types.h"
#include "platform/ui/wnd/wnd.h"

#include <cstdint>

namespace vexa::ui {

class CDC;

class CRectTracker {
public:
    enum StyleFlags {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    // Hit codes; the handles are numbered corners first (clockwise from top-left), then sides.
    enum TrackerHit {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CRectTracker();
    CRectTracker(const CRect& rect, uint32_t nStyle);
    virtual ~CRectTracker();

    // Style bits, the tracked rectangle (client coordinates, may be inverted while tracking), the smallest
    // size AdjustRect lets the rectangle shrink to, and the side of a resize handle.
    uint32_t m_nStyle = 0;
    CRect m_rect;
    CSize m_sizeMin;
    int m_nHandleSize = 0;

    // Draws the lines, hatching and handles of the style in black, in device units.
    void Draw(CDC* pDC) const;
    // Sets the sizing cursor of the part under the mouse; false outside the client area or the tracker.
    bool SetCursor(CWnd* pWnd, uint32_t nHitTest) const;
    // Moves or resizes by the part under point until the left button goes up (true when the rectangle
    // changed) or Escape or the right button cancels (false, the rectangle is restored).
    bool Track(CWnd* pWnd, CPoint point, bool bAllowInvert = false, CWnd* pWndClipTo = nullptr);
    // Draws a new rectangle from point by its bottom-right corner; true when it changed.
    bool TrackRubberBand(CWnd* pWnd, CPoint point, bool bAllowInvert = true);
    // The part (TrackerHit) under the point.
    int HitTest(CPoint point) const;
    // The handle that a hit means once the rectangle is normalised (an inverted rectangle swaps handles).
    int NormalizeHit(int nHandle) const;

    // The band during tracking: without m_bErase it is drawn, with m_bFinalErase the last one is erased.
    virtual void DrawTrackerRect(const CRect* lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd);
    // Called at every step of tracking with m_rect; the default keeps m_sizeMin.
    virtual void AdjustRect(int nHandle, CRect* lpRect);
    // Called when the rectangle changed during tracking (and at the release), with the one before.
    virtual void OnChangedRect(const CRect& rectOld);
    // Bit i set: handle i is shown and hit. Corners always; sides when the rectangle is large enough.
    virtual uint32_t GetHandleMask() const;

protected:
    bool m_bAllowInvert = false;
    CRect m_rectLast;
    CSize m_sizeLast;
    bool m_bErase = false;
    bool m_bFinalErase = false;

    // The handle side for the rectangle (m_rect when null): smaller for small rectangles unless the handles
    // lie outside.
    virtual int GetHandleSize(const CRect* lpRect = nullptr) const;
    // The tracking loop behind Track and TrackRubberBand. Refused (false) while some window holds the
    // mouse capture.
    bool TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo);
    // The normalised rectangle with everything drawn around it.
    void GetTrueRect(CRect* lpTrueRect) const;
    int HitTestHandles(CPoint point) const;
    void GetHandleRect(int nHandle, CRect* pHandleRect) const;
    // The coordinates of m_rect that a handle moves (null for an axis it does not move) and the handle's
    // present position on each axis.
    void GetModifyPointers(int nHandle, int32_t** ppx, int32_t** ppy, int32_t* px, int32_t* py);

private:
    void Construct();
};

} // namespace vexa::ui
