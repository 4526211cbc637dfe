/*
 * Dresses a host window in a bitmap frame with a title and a close button. SetBitmap loads the
 * pictures, works out from the key-coloured pixels of each corner what to cut away and where to
 * grab, and calls RgnWindow, which shapes the host and places the title and the close button.
 * DrawBack paints from those rectangles, and DoHitTest maps points to hit codes while keeping the
 * hover state that painting and button presses rely on. RgnWindow has to run again whenever the
 * host changes size, or shape, title and close button stay where they were.
 */
#include "guitoolkit/controls/bmp_border_wnd.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/messages.h"
#include "platform/ui/wnd/wnd.h"

#include <QImage>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CRgn;
using vexa::ui::CSize;

namespace {

constexpr QRgb kKeyColour = 0x00FF00; // pure green, without alpha

// Works on a copy: the stored regions stay in bitmap coordinates, so they can be placed afresh for
// each window size.
CRgn Moved(const CRgn& region, int dx, int dy) {
    CRgn moved;
    moved.CombineRgn(&region, nullptr, vexa::ui::RGN_COPY);
    moved.OffsetRgn(dx, dy);
    return moved;
}

} // namespace

CBmpBorderWnd::CBmpBorderWnd(vexa::ui::CWnd* host)
    : m_crBack(vexa::ui::GetSysColor(vexa::ui::COLOR_BTNFACE)), m_pHost(host) {}

void CBmpBorderWnd::SetBitmap(const uint32_t ids[kBitmapCount]) {
    for (int i = 0; i < kBitmapCount; ++i) {
        // A picture that fails to load gets an empty size, which makes the later steps pass over
        // it: no corner region, no tiles, no close button.
        m_size[i] = m_bmp[i].LoadBitmap(ids[i]) ? CSize(m_bmp[i].GetWidth(), m_bmp[i].GetHeight()) : CSize();
    }
    for (int corner = 0; corner < 4; ++corner) {
        // BuildCornerRegions adds to the transparent region and returns early without a bitmap, so
        // leftovers of an earlier set have to go first.
        m_rgnTrans[corner] = CRgn();
        m_rgnCorner[corner] = CRgn();
        BuildCornerRegions(corner);
    }
    RgnWindow();
}

// Scans a corner bitmap column by column from its outer side, each column from the outer row
// inwards up to the first opaque pixel. If in a top left corner columns 0 to 3 turn opaque at rows
// 5, 3, 1 and 0, innerRow is 5 and innerCol is 3. The grab area is then (0,0)-(3,5) less the
// key-coloured pixels passed on the way.
void CBmpBorderWnd::BuildCornerRegions(int corner) {
    // Corners count clockwise from the top left, and their bitmaps have the even indices 0, 2, 4
    // and 6.
    const int index = 2 * corner;
    if (m_bmp[index].IsNull())
        return;
    const QImage pixels = m_bmp[index].Image().convertToFormat(QImage::Format_RGB32);
    const int w = m_size[index].cx, h = m_size[index].cy;
    const bool top = corner == 0 || corner == 1;
    const bool left = corner == 0 || corner == 3;
    const int outerRow = top ? 0 : h - 1;
    int limit = top ? h : 0;
    int innerRow = -1, innerCol = -1;
    CRgn& transparent = m_rgnTrans[corner];
    for (int k = 0; k < w; ++k) {
        const int x = left ? k : w - 1 - k;
        for (int y = outerRow; top ? y < limit : y >= limit; y += top ? 1 : -1) {
            // The mask drops the alpha byte, which an RGB32 pixel reports as opaque and which the
            // key colour doesn't have.
            if ((pixels.pixel(x, y) & 0xFFFFFF) == kKeyColour) {
                CRgn dot;
                dot.CreateRectRgn(x, y, x + 1, y + 1);
                transparent.CombineRgn(&transparent, &dot, vexa::ui::RGN_OR);
                continue;
            }
            // The next column looks no deeper than this row, so key-coloured pixels further inside
            // the picture aren't cut out of the window.
            limit = y;
            if (innerRow < 0)
                innerRow = y;
            if (y == outerRow && innerCol < 0)
                innerCol = x;
            break;
        }
        // The first opaque pixel in the outer row ends the curve; columns beyond it have nothing
        // to cut.
        if (innerRow >= 0 && innerCol >= 0)
            break;
    }
    // A corner whose outer row is all key colour has no opaque part to grab.
    if (innerRow < 0 || innerCol < 0)
        return;
    CRect opaque;
    switch (corner) {
    case 0:
        opaque = CRect(0, 0, innerCol, innerRow);
        break;
    case 1:
        opaque = CRect(innerCol, 0, w, innerRow);
        break;
    case 2:
        opaque = CRect(innerCol, innerRow, w, h);
        break;
    default:
        opaque = CRect(0, innerRow, innerCol, h);
        break;
    }
    m_rgnCorner[corner].CreateRectRgnIndirect(opaque);
    m_rgnCorner[corner].CombineRgn(&m_rgnCorner[corner], &transparent, vexa::ui::RGN_DIFF);
}

// A negative corner sets all four and a number above 3 is ignored. In DoHitTest a size with both
// sides above zero replaces the corner's bitmap region; otherwise the region decides.
void CBmpBorderWnd::SetCornerSize(CSize size, int corner) {
    if (corner < 0) {
        for (CSize& s : m_cornerSize)
            s = size;
    } else if (corner < 4) {
        m_cornerSize[corner] = size;
    }
}

CRect CBmpBorderWnd::HostRect() const {
    if (!m_pHost || !m_pHost->IsWindow())
        return {};
    const CRect rect = m_pHost->GetWindowRect();
    return CRect(0, 0, rect.Width(), rect.Height());
}

void CBmpBorderWnd::RgnWindow() {
    if (m_pHost && m_pHost->IsWindow())
        RgnWindow(m_pHost->GetWindowRect());
}

void CBmpBorderWnd::RgnWindow(CRect rect) {
    if (!m_pHost || !m_pHost->IsWindow())
        return;
    // Only the size counts: window regions are measured from the window's own top left corner.
    rect = CRect(0, 0, rect.Width(), rect.Height());
    CRgn shape;
    shape.CreateRectRgnIndirect(rect);
    // Where each corner bitmap sits in the window, in corner order; DrawBack and DoHitTest use the
    // same positions.
    const CPoint places[4] = {
        {0, 0},
        {rect.right - m_size[kTopRight].cx, 0},
        {rect.right - m_size[kBottomRight].cx, rect.bottom - m_size[kBottomRight].cy},
        {0, rect.bottom - m_size[kBottomLeft].cy},
    };
    for (int corner = 0; corner < 4; ++corner) {
        const CRgn cut = Moved(m_rgnTrans[corner], places[corner].x, places[corner].y);
        shape.CombineRgn(&shape, &cut, vexa::ui::RGN_DIFF);
    }
    m_pHost->SetWindowRgn(&shape, true);
    m_rcTitle = CRect(10, m_nBorderWidth, rect.right, m_nBorderWidth + m_nCaptionHeight);
    // A square as high as the caption, at the right edge. With width 300, border 4 and caption 20
    // it is (280,4)-(300,24).
    m_rcClose =
        CRect(rect.right - m_nCaptionHeight, m_nBorderWidth, rect.right, m_nBorderWidth + m_nCaptionHeight);
}

bool CBmpBorderWnd::DoEraseBkgnd(vexa::ui::CDC* dc) {
    if (!m_pHost || !m_pHost->IsWindow())
        return false;
    return DoEraseBkgnd(dc, m_pHost->GetWindowRect());
}

bool CBmpBorderWnd::DoEraseBkgnd(vexa::ui::CDC* dc, CRect rect) {
    if (!dc)
        return false;
    rect = CRect(0, 0, rect.Width(), rect.Height());
    // Everything is composed in memory and copied in one step, so the host doesn't flicker as the
    // layers go on.
    vexa::ui::CDC memDC;
    memDC.CreateCompatibleDC(dc);
    vexa::ui::CBitmap canvas;
    if (!canvas.CreateCompatibleBitmap(dc, rect.Width(), rect.Height()))
        return false;
    vexa::ui::CBitmap* old = memDC.SelectObject(&canvas);
    DrawBack(&memDC, rect, dc);
    dc->BitBlt(0, 0, rect.Width(), rect.Height(), &memDC, 0, 0, vexa::ui::SRCCOPY);
    // The canvas is destroyed before memDC, so it has to be deselected first.
    memDC.SelectObject(old);
    return true;
}

bool CBmpBorderWnd::DrawBack(vexa::ui::CDC* dc, CRect rect, vexa::ui::CDC* /*referenceDC*/) {
    dc->FillSolidRect(rect, m_crBack);
    // Gives the index of the last tile, not a count, and the loops include it. A span of 100 with
    // tiles of 30 gives 3, so four tiles cover 120; the overshoot vanishes under the corner drawn
    // afterwards. Without a bitmap the -1 skips the loop.
    auto tiles = [](int span, int tile) { return tile > 0 ? span / tile : -1; };
    const CSize* s = m_size;
    for (int i = 0, n = tiles(rect.Width() - s[kTopLeft].cx - s[kTopRight].cx, s[kTop].cx); i <= n; ++i)
        m_bmp[kTop].Draw(dc, rect.left + s[kTopLeft].cx + i * s[kTop].cx, rect.top);
    for (int j = 0, n = tiles(rect.Width() - s[kBottomLeft].cx - s[kBottomRight].cx, s[kBottom].cx); j <= n;
         ++j)
        m_bmp[kBottom].Draw(dc, rect.left + s[kBottomLeft].cx + j * s[kBottom].cx,
                            rect.bottom - s[kBottom].cy);
    for (int k = 0, n = tiles(rect.Height() - s[kTopLeft].cy - s[kBottomLeft].cy, s[kLeft].cy); k <= n; ++k)
        m_bmp[kLeft].Draw(dc, rect.left, rect.top + s[kTopLeft].cy + k * s[kLeft].cy);
    for (int l = 0, n = tiles(rect.Height() - s[kTopRight].cy - s[kBottomRight].cy, s[kRight].cy); l <= n;
         ++l)
        m_bmp[kRight].Draw(dc, rect.right - s[kRight].cx, rect.top + s[kTopRight].cy + l * s[kRight].cy);

    // Corners come after the edges, to cover the ends of the tile rows.
    m_bmp[kTopLeft].Draw(dc, rect.left, rect.top);
    m_bmp[kTopRight].Draw(dc, rect.right - s[kTopRight].cx, rect.top);
    m_bmp[kBottomRight].Draw(dc, rect.right - s[kBottomRight].cx, rect.bottom - s[kBottomRight].cy);
    m_bmp[kBottomLeft].Draw(dc, rect.left, rect.bottom - s[kBottomLeft].cy);

    const int oldMode = dc->SetBkMode(vexa::ui::TRANSPARENT);
    const vexa::ui::COLORREF oldColor = dc->SetTextColor(vexa::ui::RGB(0, 128, 255));
    CRect title = m_rcTitle;
    dc->DrawText(m_strTitle, &title, vexa::ui::DT_VCENTER | vexa::ui::DT_WORDBREAK | vexa::ui::DT_SINGLELINE);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);

    // The close bitmap holds three frames side by side: normal, hover and pressed. At 60 pixels
    // wide the pressed frame starts at 40. It shows only while the cursor is also over the button,
    // so dragging off during a press brings back the normal look.
    const int frameWidth = s[kClose].cx / 3;
    if (frameWidth > 0) {
        const int frame = !m_bCloseHover ? 0 : m_bClosePressed ? 2 : 1;
        const int x = m_rcClose.left + (m_nCaptionHeight - frameWidth) / 2;
        const int y = m_rcClose.top + (m_nCaptionHeight - s[kClose].cy) / 4;
        dc->DrawImage(m_bmp[kClose].Image().copy(frame * frameWidth, 0, frameWidth, s[kClose].cy),
                      CRect(CPoint(x, y), CSize(frameWidth, s[kClose].cy)));
    }
    return true;
}

void CBmpBorderWnd::InvalidateClose() {
    if (m_pHost && m_pHost->IsWindow())
        m_pHost->InvalidateRect(&m_rcClose, true);
}

// Expects a point relative to the host's top left corner. Besides answering, it updates
// m_bCloseHover, so it also has to see the moves that leave the close button, or the hover look
// stays on.
uint32_t CBmpBorderWnd::DoHitTest(CPoint point) {
    if (!m_pHost || !m_pHost->IsWindow())
        return vexa::ui::HTNOWHERE;
    // Tested first, so the close button wins over the resize border and corner it overlaps.
    if (m_rcClose.PtInRect(point)) {
        if (!m_bCloseHover)
            InvalidateClose();
        m_bCloseHover = true;
        return vexa::ui::HTCLOSE;
    }
    if (m_bCloseHover) {
        InvalidateClose();
        m_bCloseHover = false;
    }
    const CRect host = HostRect();
    const int w = host.Width(), h = host.Height();
    if (m_bEnableResize) {
        struct Corner {
            int index;
            uint32_t code;
            CRect square;
            CPoint place;
        };
        const CSize* c = m_cornerSize;
        const Corner corners[4] = {
            {0, vexa::ui::HTTOPLEFT, CRect(0, 0, c[0].cx, c[0].cy), CPoint(0, 0)},
            {1, vexa::ui::HTTOPRIGHT, CRect(w - c[1].cx, 0, w, c[1].cy), CPoint(w - m_size[kTopRight].cx, 0)},
            {2, vexa::ui::HTBOTTOMRIGHT, CRect(w - c[2].cx, h - c[2].cy, w, h),
             CPoint(w - m_size[kBottomRight].cx, h - m_size[kBottomRight].cy)},
            {3, vexa::ui::HTBOTTOMLEFT, CRect(0, h - c[3].cy, c[3].cx, h),
             CPoint(0, h - m_size[kBottomLeft].cy)},
        };
        // Corners go before the edges, whose strips run the full length of each side and would
        // claim the corners too.
        for (const Corner& corner : corners) {
            const CSize size = m_cornerSize[corner.index];
            // The region is in bitmap coordinates, so the point is shifted back. With a host 300
            // wide and a 16-pixel top right bitmap, (290,5) is tested as (6,5).
            const bool hit = size.cx > 0 && size.cy > 0
                                 ? corner.square.PtInRect(point)
                                 : m_rgnCorner[corner.index].PtInRegion(
                                       CPoint(point.x - corner.place.x, point.y - corner.place.y));
            if (hit)
                return corner.code;
        }
        const int b = m_nBorderWidth;
        if (CRect(0, 0, b, h).PtInRect(point))
            return vexa::ui::HTLEFT;
        if (CRect(0, 0, w, b).PtInRect(point))
            return vexa::ui::HTTOP;
        if (CRect(w - b, 0, w, h).PtInRect(point))
            return vexa::ui::HTRIGHT;
        if (CRect(0, h - b, w, h).PtInRect(point))
            return vexa::ui::HTBOTTOM;
    }
    // Starts below the top border. With resizing off, that border strip falls through to HTCLIENT.
    if (CRect(0, m_nBorderWidth, w, m_nBorderWidth + m_nCaptionHeight).PtInRect(point))
        return vexa::ui::HTCAPTION;
    return vexa::ui::HTCLIENT;
}

void CBmpBorderWnd::OnLButtonDown(uint32_t /*flags*/, CPoint /*point*/) {
    // Relies on the hover state from the last DoHitTest, not on the point passed in.
    if (!m_bCloseHover || !m_pHost || !m_pHost->IsWindow())
        return;
    m_bClosePressed = true;
    InvalidateClose();
    // Capture brings the release to the host even when the button comes up outside it.
    m_pHost->SetCapture();
}

void CBmpBorderWnd::OnLButtonUp(uint32_t /*flags*/, CPoint /*point*/) {
    // Reset before the host is checked, so a press can't outlast its window. Only the look and the
    // capture are handled here; no close is sent.
    m_bClosePressed = false;
    if (!m_pHost || !m_pHost->IsWindow())
        return;
    InvalidateClose();
    if (vexa::ui::CWnd::GetCapture() == m_pHost)
        vexa::ui::CWnd::ReleaseCapture();
}

CRect CBmpBorderWnd::GetWorkRect() const {
    CRect rect = HostRect();
    if (rect.IsRectEmpty())
        return {};
    // Uses the thickness of the edge bitmaps, not m_nBorderWidth or the caption height; an edge
    // without a bitmap takes nothing off.
    rect.DeflateRect(m_size[kLeft].cx, m_size[kTop].cy, m_size[kRight].cx, m_size[kBottom].cy);
    return rect;
}
