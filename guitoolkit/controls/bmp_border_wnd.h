#pragma once
// A skin of nine bitmaps for a borderless pop-up: four corners, four tiled edges and a three-frame close
// button, with a title in the top edge. Bound to a host window, which forwards its background erasing,
// non-client hit testing and left-button messages here. The key-coloured (pure green) outer pixels of the
// corner bitmaps are cut from the host's window region, so corners may be curved. Without a host, the
// operations on the host do nothing.

#include "guitoolkit/controls/trans_bmp.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <string>

namespace vexa::ui {
class CDC;
class CWnd;
} // namespace vexa::ui

class CBmpBorderWnd {
public:
    // Bitmap indices.
    enum {
        kTopLeft = 0,
        kTop = 1,
        kTopRight = 2,
        kRight = 3,
        kBottomRight = 4,
        kBottom = 5,
        kBottomLeft = 6,
        kLeft = 7,
        kClose = 8,
        kBitmapCount = 9
    };

    explicit CBmpBorderWnd(vexa::ui::CWnd* host = nullptr); // borrowed
    virtual ~CBmpBorderWnd() = default;

    // Loads the nine bitmaps in index order (0 by 0 for one that does not load), builds the corner regions
    // afresh and shapes the host.
    void SetBitmap(const uint32_t ids[kBitmapCount]);
    void SetBkColor(vexa::ui::COLORREF color) { m_crBack = color; }
    void SetTitle(const char* title) { m_strTitle = title ? title : ""; }
    void EnableResize(bool enable) { m_bEnableResize = enable; }
    // The resize square of corner 0 to 3, or of all four for a negative index; other indices are ignored.
    // A corner with an empty square is hit-tested by its opaque region instead.
    void SetCornerSize(vexa::ui::CSize size, int corner);

    // Shapes the host window: its rectangle less the transparent corner pixels; also places the title and
    // the close button.
    void RgnWindow();
    void RgnWindow(vexa::ui::CRect rect);

    bool DoEraseBkgnd(vexa::ui::CDC* dc);
    bool DoEraseBkgnd(vexa::ui::CDC* dc, vexa::ui::CRect rect);
    // Draws the frame into dc: background, tiled edges, corners over them, title and close button.
    bool DrawBack(vexa::ui::CDC* dc, vexa::ui::CRect rect, vexa::ui::CDC* referenceDC);

    // A non-client hit-test code for a point relative to the host window's top-left corner.
    uint32_t DoHitTest(vexa::ui::CPoint point);
    void OnLButtonDown(uint32_t flags, vexa::ui::CPoint point);
    void OnLButtonUp(uint32_t flags, vexa::ui::CPoint point);
    // Always false: the host's own cursor handling applies.
    bool OnSetCursor(vexa::ui::CWnd*, uint32_t, uint32_t) { return false; }
    // The host rectangle at the origin less the edge bitmaps; empty without a host.
    vexa::ui::CRect GetWorkRect() const;

    // For inspection: corner 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, in bitmap coordinates.
    const vexa::ui::CRgn& GetTransparentRegion(int corner) const { return m_rgnTrans[corner]; }
    const vexa::ui::CRgn& GetOpaqueRegion(int corner) const { return m_rgnCorner[corner]; }
    const vexa::ui::CRect& GetTitleRect() const { return m_rcTitle; }
    const vexa::ui::CRect& GetCloseRect() const { return m_rcClose; }

private:
    void BuildCornerRegions(int corner);
    vexa::ui::CRect HostRect() const;
    void InvalidateClose();

    vexa::ui::COLORREF m_crBack;
    CTransBmp m_bmp[kBitmapCount];
    vexa::ui::CSize m_size[kBitmapCount];
    vexa::ui::CRgn m_rgnTrans[4];
    vexa::ui::CRgn m_rgnCorner[4];
    vexa::ui::CSize m_cornerSize[4];
    vexa::ui::CWnd* m_pHost;
    std::string m_strTitle;
    vexa::ui::CRect m_rcTitle;
    int m_nCaptionHeight = 22;
    vexa::ui::CRect m_rcClose;
    int m_nBorderWidth = 2;
    bool m_bClosePressed = false;
    bool m_bCloseHover = false;
    bool m_bEnableResize = true;
};
