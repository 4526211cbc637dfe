/*
 * Fills, frames, classic control faces, single pixels, gradients and path or region operations for
 * a device context. Logical rectangles go through DeviceRect and points through LPtoDP before they
 * reach the painter, while regions are used as they stand. Solid colours are painted directly;
 * brushes go through FillWithBrush to FillArea. FillSolidRect leaves its colour in
 * m_state->bkColor, so DrawFrameControl and DrawEdge, which are built on it, save and restore that
 * field. Composite calls pause recording after logging themselves, so their inner fills are not
 * logged as well. A path is built between BeginPath and EndPath, then consumed by PathToRegion.
 */
#include "platform/ui/gdi/dc_private.h"

#include <QImage>
#include <QPainterPath>

#include <cmath>

namespace vexa::ui {

using namespace dcdetail;

// A fill with a given brush, not the selected one; it ignores the pen's raster operation.
void CDC::FillWithBrush(const QPainterPath& path, const CBrush& brush) {
    // FillArea takes either a path or a rectangle with the other pointer null, and dereferences
    // the path when there is no rectangle.
    if (!path.isEmpty())
        FillArea(&path, nullptr, brush, R2_COPYPEN);
}

// Keeping a rectangle as a QRect lets FillArea use fillRect instead of drawing a path.
void CDC::FillWithBrush(const QRect& rect, const CBrush& brush) {
    if (!rect.isEmpty())
        FillArea(nullptr, &rect, brush, R2_COPYPEN);
}

void CDC::FillRect(const CRect& r, const CBrush* brush) {
    Rec("FillRect", r, brush);
    if (!m_painter || !brush)
        return;
    CRect rc = DeviceRect(*this, r);
    if (rc.IsRectEmpty())
        return;
    // CRect's right and bottom are exclusive, while QRect's two-corner form includes its last
    // pixel, so the size is passed instead. With a hatched brush in OPAQUE mode, FillArea also
    // paints the gaps in bkColor, so an earlier FillSolidRect can change how this looks.
    FillWithBrush(QRect(rc.left, rc.top, rc.Width(), rc.Height()), *brush);
}

// The background colour changes even when there is no painter or the rectangle is empty, so later
// text or hatching sees the same state whether or not anything was drawn.
void CDC::FillSolidRect(const CRect& r, COLORREF color) {
    Rec("FillSolidRect", r, Hex{color});
    m_state->bkColor = color & 0xFFFFFF; // GDI paints it through the background colour, which keeps it
    if (!m_painter)
        return;
    CRect rc = DeviceRect(*this, r);
    if (rc.IsRectEmpty())
        return;
    PlainPainter().fillRect(QRect(rc.left, rc.top, rc.Width(), rc.Height()), ToQColor(color));
}

// A negative cx or cy is passed on as a rectangle whose right or bottom lies before its left or
// top; Draw3dRect uses this. Recording is left to the overload it calls.
void CDC::FillSolidRect(int32_t x, int32_t y, int32_t cx, int32_t cy, COLORREF color) {
    FillSolidRect(CRect(x, y, x + cx, y + cy), color);
}

void CDC::FrameRect(const CRect& r, const CBrush* brush) {
    Rec("FrameRect", r, brush);
    if (!m_painter || !brush)
        return;
    RecordingPaused paused(*this);
    CRect rc = r;
    // Four strips one logical unit thick, laid inside the rectangle. They overlap at the corners,
    // which does no harm because FillRect copies the brush and does not combine it with what is
    // there.
    FillRect(CRect(rc.left, rc.top, rc.right, rc.top + 1), brush);
    FillRect(CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), brush);
    FillRect(CRect(rc.left, rc.top, rc.left + 1, rc.bottom), brush);
    FillRect(CRect(rc.right - 1, rc.top, rc.right, rc.bottom), brush);
}

void CDC::Draw3dRect(const CRect& r, COLORREF topLeft, COLORREF bottomRight) {
    Draw3dRect(r.left, r.top, r.Width(), r.Height(), topLeft, bottomRight);
}

void CDC::Draw3dRect(int32_t x, int32_t y, int32_t cx, int32_t cy, COLORREF topLeft, COLORREF bottomRight) {
    Rec("Draw3dRect", CRect(x, y, x + cx, y + cy), Hex{topLeft}, Hex{bottomRight});
    // Drawn with FillSolidRect, so the background colour is left at the last colour filled.
    RecordingPaused paused(*this);
    // The top and left strips stop one unit short, so the top right and bottom left corners belong
    // to bottomRight.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    // The far strips run backwards from the edge: x = 10 and cx = 5 give left 15 and right 14,
    // meaning column 14. They depend on DeviceRect putting the edges in order, since FillSolidRect
    // drops an empty rectangle.
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

bool CDC::DrawFrameControl(const CRect& r, uint32_t type, uint32_t state) {
    Rec("DrawFrameControl", r, type, state);
    if (type != DFC_BUTTON && type != DFC_SCROLL)
        return false;
    // The result tells whether the type is supported, so it is the same without a painter.
    if (!m_painter)
        return true;
    RecordingPaused paused(*this);
    // FillSolidRect and Draw3dRect below overwrite the background colour; it is put back before
    // returning.
    COLORREF bk = m_state->bkColor;
    CRect rc = r;
    if (type == DFC_SCROLL) {
        // A scroll-bar arrow button: the push-button face with a triangle pointing up or down.
        FillSolidRect(rc, GetSysColor(COLOR_BTNFACE));
        bool pushed = (state & DFCS_PUSHED) != 0;
        Draw3dRect(rc, pushed ? GetSysColor(COLOR_BTNSHADOW) : GetSysColor(COLOR_BTNHIGHLIGHT),
                   pushed ? GetSysColor(COLOR_BTNSHADOW) : GetSysColor(COLOR_3DDKSHADOW));
        // For an 18 by 18 button side is 6. Pointing down, the base lies 3 above the centre and
        // reaches 6 to each side, and the tip lies 4 below it. The minimum of 1 keeps a triangle
        // on tiny buttons.
        int side = std::max(1, std::min(rc.Width(), rc.Height()) / 3);
        CPoint c = rc.CenterPoint();
        int dir = (state & DFCS_SCROLLDOWN) ? 1 : -1;
        CPoint tri[3] = {{c.x - side, c.y - dir * side / 2},
                         {c.x + side, c.y - dir * side / 2},
                         {c.x, c.y + dir * side / 2 + dir}};
        // The face was filled in logical units, but this path goes straight to the painter, so its
        // corners must be converted first.
        LPtoDP(tri, 3);
        QPainterPath arrow;
        arrow.moveTo(tri[0].x, tri[0].y);
        arrow.lineTo(tri[1].x, tri[1].y);
        arrow.lineTo(tri[2].x, tri[2].y);
        arrow.closeSubpath();
        COLORREF ink = (state & DFCS_INACTIVE) ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_BTNTEXT);
        PlainPainter().fillPath(arrow, ToQColor(ink));
    } else if (state & DFCS_BUTTONPUSH) {
        FillSolidRect(rc, GetSysColor(COLOR_BTNFACE));
        // A checked push button is drawn like one held down. The flat style is tested first and
        // looks the same in both states.
        bool pushed = (state & (DFCS_PUSHED | DFCS_CHECKED)) != 0;
        if (state & DFCS_FLAT) {
            Draw3dRect(rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        } else if (pushed) {
            Draw3dRect(rc, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
            rc.DeflateRect(1, 1);
            Draw3dRect(rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_3DLIGHT));
        } else {
            Draw3dRect(rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
            rc.DeflateRect(1, 1);
            Draw3dRect(rc, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
        }
    } else {
        // Check box: a square of the smaller side, sunken, white inside (face colour when inactive).
        int side = std::min(rc.Width(), rc.Height());
        // The box sits at the left and is centred vertically: in a rectangle 13 wide and 20 high
        // it is 13 by 13 and starts 3 below the top.
        CRect box(rc.left, rc.top + (rc.Height() - side) / 2, rc.left + side,
                  rc.top + (rc.Height() - side) / 2 + side);
        bool inactive = (state & DFCS_INACTIVE) != 0;
        FillSolidRect(box, inactive ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW));
        if (state & DFCS_FLAT) {
            Draw3dRect(box, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        } else {
            Draw3dRect(box, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
            CRect inner = box;
            inner.DeflateRect(1, 1);
            Draw3dRect(inner, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
        }
        if (state & DFCS_CHECKED) {
            CRect in = box;
            // With side 13 the margin is 3, which leaves a 7 by 7 area. The mark then runs from
            // (0, 3) through (2, 6) to (6, 0) within it, with a pen 1 wide; the pen grows to 2
            // when side reaches 16.
            in.DeflateRect(side / 4, side / 4);
            QColor mark = ToQColor(inactive ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_WINDOWTEXT));
            CPoint pts[3] = {{in.left, in.top + in.Height() / 2},
                             {in.left + in.Width() / 3, in.bottom - 1},
                             {in.right - 1, in.top}};
            LPtoDP(pts, 3);
            QPainter& p = PlainPainter();
            SetPen(p, QPen(mark, std::max(1, side / 8)));
            p.drawPolyline(QPolygon(
                {QPoint(pts[0].x, pts[0].y), QPoint(pts[1].x, pts[1].y), QPoint(pts[2].x, pts[2].y)}));
        }
    }
    m_state->bkColor = bk;
    return true;
}

COLORREF CDC::SetPixel(int32_t x, int32_t y, COLORREF color) {
    Rec("SetPixel", x, y, Hex{color});
    if (!m_painter)
        return color;
    CPoint p(x, y);
    LPtoDP(&p);
    // One device pixel is filled, whatever the scale of the mapping.
    PlainPainter().fillRect(QRect(p.x, p.y, 1, 1), ToQColor(color));
    return color & 0xFFFFFF;
}

// Reads back from the image only, so a context without one gives CLR_INVALID, as does a point
// outside the image or the clip. Both tests use device coordinates and so come after LPtoDP.
COLORREF CDC::GetPixel(int32_t x, int32_t y) const {
    if (!m_image)
        return CLR_INVALID;
    CPoint p(x, y);
    LPtoDP(&p);
    if (!m_image->rect().contains(p.x, p.y))
        return CLR_INVALID;
    if (m_state->hasClip && !m_state->clip.contains(QPoint(p.x, p.y)))
        return CLR_INVALID;
    QRgb c = m_image->pixel(p.x, p.y);
    // QRgb keeps red in the high colour byte and COLORREF in the low one, so the channels are
    // repacked: 0xFFFF8000 becomes 0x000080FF.
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

bool CDC::DrawEdge(CRect* r, uint32_t edge, uint32_t flags) {
    Rec("DrawEdge", r ? *r : CRect(), edge, flags);
    if (!r)
        return false;
    RecordingPaused paused(*this);
    COLORREF bk = m_state->bkColor;
    CRect rc = *r;
    // Outer ring first, then the inner one; raised edges are light at the top left.
    struct Ring {
        // The BDR_ bits that select this ring's raised or sunken colours. A ring with neither bit
        // is skipped and takes no space.
        uint32_t raised, sunken;
        COLORREF lightRaised, darkRaised, lightSunken, darkSunken;
    };
    const Ring rings[2] = {
        {BDR_RAISEDOUTER, BDR_SUNKENOUTER, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW),
         GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT)},
        {BDR_RAISEDINNER, BDR_SUNKENINNER, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW),
         GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT)},
    };
    for (const Ring& ring : rings) {
        bool raised = (edge & ring.raised) != 0, sunken = (edge & ring.sunken) != 0;
        if (!raised && !sunken)
            continue;
        // If both bits of a ring are set, raised wins.
        COLORREF tl = raised ? ring.lightRaised : ring.lightSunken;
        COLORREF br = raised ? ring.darkRaised : ring.darkSunken;
        if (m_painter) {
            if (flags & BF_TOP)
                FillSolidRect(rc.left, rc.top, rc.Width(), 1, tl);
            if (flags & BF_LEFT)
                FillSolidRect(rc.left, rc.top, 1, rc.Height(), tl);
            // Bottom and right come after top and left, so the corners they share take the br
            // colour.
            if (flags & BF_BOTTOM)
                FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, br);
            if (flags & BF_RIGHT)
                FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), br);
        }
        // Only the sides that were asked for move inwards, and they do so without a painter too,
        // because BF_ADJUST hands the result back. Both rings on all four sides turn (0, 0, 20,
        // 10) into (2, 2, 18, 8).
        rc.DeflateRect((flags & BF_LEFT) ? 1 : 0, (flags & BF_TOP) ? 1 : 0, (flags & BF_RIGHT) ? 1 : 0,
                       (flags & BF_BOTTOM) ? 1 : 0);
    }
    if (flags & BF_ADJUST)
        *r = rc;
    m_state->bkColor = bk;
    return true;
}

void CDC::GradientFill(const CRect& r, COLORREF from, COLORREF to, bool horizontal) {
    Rec("GradientFill", r, Hex{from}, Hex{to}, horizontal ? 1 : 0);
    if (!m_painter)
        return;
    CRect rc = DeviceRect(*this, r);
    if (rc.IsRectEmpty())
        return;
    QPainter& p = PlainPainter();
    int steps = horizontal ? rc.Width() : rc.Height();
    for (int i = 0; i < steps; ++i) {
        // Dividing by steps - 1 makes the last band exactly the end colour: five bands from 0 to
        // 255 give 0, 64, 128, 191, 255. A single band takes the start colour, which also avoids
        // dividing by zero.
        double t = steps > 1 ? double(i) / (steps - 1) : 0.0;
        auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
        QColor c(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
                 mix(GetBValue(from), GetBValue(to)));
        QRect band = horizontal ? QRect(rc.left + i, rc.top, 1, rc.Height())
                                : QRect(rc.left, rc.top + i, rc.Width(), 1);
        p.fillRect(band, c);
    }
}

bool CDC::BeginPath() {
    Rec("BeginPath");
    // Any earlier path is discarded. While m_pathOpen is set, LineTo, Polyline, Polygon and the
    // Bézier calls append device points to m_path without checking it, so the flag must never be
    // set while the pointer is null.
    m_path = std::make_unique<QPainterPath>();
    m_pathOpen = true;
    return true;
}

bool CDC::EndPath() {
    Rec("EndPath");
    if (!m_pathOpen)
        return false;
    // The path itself stays, since PathToRegion accepts it only once it is closed.
    m_pathOpen = false;
    return true;
}

bool CDC::AbortPath() {
    Rec("AbortPath");
    m_pathOpen = false;
    m_path.reset();
    return true;
}

bool CDC::PathToRegion(CRgn* region) {
    Rec("PathToRegion");
    if (!region || m_pathOpen || !m_path)
        return false;
    // The path is used up here, so a second call returns false until a new path is built. An empty
    // path still succeeds and gives an empty region.
    QPainterPath path = *m_path;
    m_path.reset();
    path.closeSubpath();
    // The fill mode is read now, not when the path was begun.
    Qt::FillRule rule = m_state->polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    QRegion result;
    for (const QPolygonF& poly : path.toFillPolygons())
        result = result.united(QRegion(poly.toPolygon(), rule));
    region->Region() = result;
    return true;
}

bool CDC::FillRgn(const CRgn* region, const CBrush* brush) {
    Rec("FillRgn", brush);
    if (!region || !brush)
        return false;
    if (!m_painter)
        return true;
    QPainterPath path;
    // The region is not converted, so its coordinates are device pixels, the same units
    // PathToRegion produces.
    path.addRegion(region->Region());
    FillWithBrush(path, *brush);
    return true;
}

bool CDC::FrameRgn(const CRgn* region, const CBrush* brush, int32_t w, int32_t h) {
    Rec("FrameRgn", brush, w, h);
    if (!region || !brush || w < 0 || h < 0)
        return false;
    if (!m_painter)
        return true;
    // The frame is what the region loses when it shrinks by w and h: pixels that far from its outside.
    const QRegion& r = region->Region();
    // A pixel stays in inner only if the pixels w to its left and right and h above and below are
    // also in the region. A 10 by 10 region with w = 2 and h = 1 keeps columns 2 to 7 and rows 1
    // to 8. One only 3 wide keeps nothing and is filled whole; with w and h both 0 the frame is
    // empty and nothing is painted.
    QRegion inner = r.intersected(r.translated(w, 0))
                        .intersected(r.translated(-w, 0))
                        .intersected(r.translated(0, h))
                        .intersected(r.translated(0, -h));
    QPainterPath path;
    path.addRegion(r.subtracted(inner));
    FillWithBrush(path, *brush);
    return true;
}

} // namespace vexa::ui
