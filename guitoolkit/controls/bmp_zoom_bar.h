#pragma once
// A windowless zoom slider drawn from two bitmaps: a bar (plus button, track, minus button) and a thumb that
// slides along the track. Its host places it at a point of its client area, forwards mouse messages and the
// cursor request (each answers true when the bar handled it), calls Draw inside its own painting, and hears
// of new zooms through IBmpZoomBarAction. The normal zoom sits at the middle of the track; each half of the
// track is linear up to the maximum and down to the minimum.
//
// Parts 1 to 4 repeat their action while held: reported 1 ms after the press, then every 20 ms while the
// press lasts and the mouse stays on the part; their timers run without a window on the UI layer's timer
// clock, and the destructor kills a running one, so a destroyed bar is never called back.

#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <memory>

namespace vexa::ui {
class CDC;
class CRgn;
class CWnd;
} // namespace vexa::ui

class CTransBmp;

enum enumBmpZoomBarPos {
    BZB_REPEAT1 = 1,
    BZB_REPEAT2 = 2,
    BZB_REPEAT3 = 3,
    BZB_REPEAT4 = 4,
    BZB_INERT = 5, // hit-tested and shown with the hand, but a press is not handled
    BZB_PLUS = 6,
    BZB_MINUS = 7,
    BZB_TRACK = 8,
    BZB_THUMB = 9
};

class IBmpZoomBarAction {
public:
    virtual ~IBmpZoomBarAction() = default;
    // A repeat part (1 to 4) is being held.
    virtual void OnPartAction(int part) = 0;
    // The zoom has a new value: the bar's current zoom, by reference.
    virtual void OnSetZoom(double& zoom) = 0;
};

class CBmpZoomBar {
public:
    CBmpZoomBar();
    ~CBmpZoomBar();
    CBmpZoomBar(const CBmpZoomBar&) = delete;
    CBmpZoomBar& operator=(const CBmpZoomBar&) = delete;

    void SetAction(IBmpZoomBarAction* action) { m_pAction = action; } // borrowed
    void SetOwnerWnd(vexa::ui::CWnd* wnd) { m_pOwnerWnd = wnd; }      // borrowed; invalidated and captures
    // Loads both bitmaps by resource id and sizes the thumb from its bitmap. Returns 1 whether or not the
    // loads succeed.
    int LoadBitmap(uint32_t barId, uint32_t thumbId);
    // The rectangle of part 1 to 8 relative to the bar bitmap's top-left corner; other parts are ignored.
    void SetRect(enumBmpZoomBarPos part, vexa::ui::CRect rect);
    // Where the bar bitmap's top-left corner lies in the host's client area; before or after SetRect alike.
    void SetBarPos(vexa::ui::CPoint point);
    // The first value is the maximum, the second the minimum; a current zoom beyond the new range (by more
    // than 0.00001) is brought to its edge, without reporting it.
    void SetRange(double maximum, double minimum, double step, double normal);

    double GetZoom() const { return m_dCurZoom; }
    // Stores the zoom unclamped and repaints; the action is not called.
    void SetZoom(double zoom);
    // Invalidates the bar's area in the owner window; false without an owner or a bar bitmap.
    bool DoInvalidate();
    bool Draw(vexa::ui::CDC* dc, int dx, int dy);

    bool DoMouseMove(vexa::ui::CPoint point);
    bool DoButtonDown(vexa::ui::CPoint point);
    bool DoButtonUp(vexa::ui::CPoint point);
    bool DoButtonDbClick(vexa::ui::CPoint point);
    // Over a part, shows the hand cursor (713) and answers true.
    bool DoSetCursor();

    // (0, 0, bar width - 1, bar height - 1); false without a bar bitmap.
    bool GetRect(vexa::ui::CRect& rect);
    // That rectangle less the bar bitmap's key-coloured pixels.
    bool GetRgn(vexa::ui::CRgn& region);

    int GetHoverPart() const { return m_nHoverPart; }
    int GetPressedPart() const { return m_nPressedPart; }

protected:
    vexa::ui::CRect* GetPosRect(enumBmpZoomBarPos part);
    int GetPosFromZoom(int length, double zoom) const;
    double GetZoomFromPos(int length, int position) const;
    void TimerProc(uint32_t id);

private:
    void StartRepeat(uint32_t elapseMs);
    void StopRepeat(uint32_t id);
    void Capture();
    // The zoom of the track row at y.
    double ZoomAtRow(int y) const;
    void Report();

    double m_dNormalZoom = 1.0;
    double m_dMaxZoom = 1.6;
    double m_dMinZoom = 0.4;
    double m_dZoomStep = 0.1;
    double m_dCurZoom = 1.0;
    vexa::ui::CPoint m_ptBar;
    std::unique_ptr<CTransBmp> m_pBarBmp;
    std::unique_ptr<CTransBmp> m_pThumbBmp;
    vexa::ui::CWnd* m_pOwnerWnd = nullptr;
    vexa::ui::CRect m_rects[9]; // parts 1 to 8, then the thumb
    int m_nHoverPart = 0;
    int m_nPressedPart = 0;
    bool m_bButtonDown = false;
    uint32_t m_nTimer = 0; // the last repeat timer started; stopping does not clear it
    IBmpZoomBarAction* m_pAction = nullptr;
    bool m_bCaptured = false;
};
