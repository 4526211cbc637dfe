#include "platform/ui/gdi/dc_private.h"
#include "platform/ui/gdi/raster_op.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace vexa::ui {

using namespace dcdetail;

namespace {

Qt::BrushStyle HatchStyle(int hatch) {
    switch (hatch) {
    case HS_HORIZONTAL:
        return Qt::HorPattern;
    case HS_VERTICAL:
        return Qt::VerPattern;
    case HS_FDIAGONAL:
        return Qt::FDiagPattern;
    case HS_BDIAGONAL:
        return Qt::BDiagPattern;
    case HS_CROSS:
        return Qt::CrossPattern;
    default:
        return Qt::DiagCrossPattern;
    }
}

// Cosmetic dash patterns in pixels, alternating on and off.
std::vector<int> CosmeticPattern(uint32_t style) {
    switch (style) {
    case PS_DASH:
        return {18, 6};
    case PS_DOT:
        return {3, 3};
    case PS_DASHDOT:
        return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
        return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE:
        return {1, 1};
    default:
        return {};
    }
}

} // namespace

bool CDC::UseRop2(int rop, QColor& color) {
    const Rop2& op = Rop2For(rop);
    switch (op.source) {
    case Rop2::Source::None:
        return false;
    case Rop2::Source::Black:
        color = Qt::black;
        break;
    case Rop2::Source::White:
        color = Qt::white;
        break;
    case Rop2::Source::Pen:
        break;
    }
    m_painter->setCompositionMode(op.mode);
    return true;
}

namespace {

struct DevicePen {
    bool null = true;
    bool cosmetic = true; // one device pixel, drawn pixel by pixel so end points and XOR are exact
    QPen pen;
    std::vector<int> pattern;
};

} // namespace

// Bresenham through the points, each segment without its last pixel (GDI's rule for lines, which also keeps
// XOR drawing from hitting a joint twice); dashes continue from one segment to the next. All pixels of the
// figure go to the painter in one call. Only the pixels within reach of the surface and its clip are listed;
// the others still count for the dashes, so a line far longer than the surface costs what its visible part
// costs and dashes the same.
void CDC::CosmeticPolyline(const std::vector<CPoint>& pts, bool closed, bool lastPixel) {
    if (pts.size() < 2 || !m_painter)
        return;
    const State& s = *m_state;
    std::vector<int> pattern = CosmeticPattern(s.pen.GetBaseStyle());
    int period = 0;
    for (int v : pattern)
        period += v;
    // Surfaces measured in their own pixels bound the reach; others (printers, recordings) only far beyond
    // any page.
    QRect reach(QPoint(-(1 << 24), -(1 << 24)), QPoint(1 << 24, 1 << 24));
    if (const QPaintDevice* device = m_painter->device();
        device && (device->devType() == QInternal::Image || device->devType() == QInternal::Pixmap ||
                   device->devType() == QInternal::Widget))
        reach = QRect(0, 0, device->width(), device->height());
    if (s.hasClip)
        reach &= s.clip.boundingRect();
    std::vector<QPoint> on, off;
    uint64_t styleCounter = 0;
    auto segment = [&](CPoint from, CPoint to, bool includeEnd) {
        const int64_t dx = std::abs(int64_t(to.x) - from.x), dy = -std::abs(int64_t(to.y) - from.y);
        const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
        // Each step moves one pixel along the major axis; the steps whose major coordinate lies in reach.
        const bool xMajor = dx >= -dy;
        const int64_t major = xMajor ? dx : -dy, count = major + (includeEnd ? 1 : 0);
        const int64_t along = xMajor ? from.x : from.y, step = xMajor ? sx : sy;
        const int64_t lo = xMajor ? reach.left() : reach.top(), hi = xMajor ? reach.right() : reach.bottom();
        const int64_t first = std::max<int64_t>(step > 0 ? lo - along : along - hi, 0);
        const int64_t last = std::min<int64_t>(step > 0 ? hi - along : along - lo, count - 1);
        if (first <= last) {
            // Where Bresenham's walk stands after the first steps: the minor axis has moved
            // floor((2 * minor * k + major) / (2 * major)) in k steps, and the error term follows from both.
            const __int128 minor = xMajor ? -dy : dx;
            const int64_t moved =
                first == 0 ? 0 : int64_t((2 * minor * first + major) / (2 * __int128(major)));
            const int64_t xSteps = xMajor ? first : moved, ySteps = xMajor ? moved : first;
            int64_t x = from.x + sx * xSteps, y = from.y + sy * ySteps;
            int64_t err = int64_t(__int128(dx) * (1 + ySteps) + __int128(dy) * (1 + xSteps));
            for (int64_t k = first; k <= last; ++k) {
                if (const QPoint p(static_cast<int>(x), static_cast<int>(y)); reach.contains(p)) {
                    bool ink = true;
                    if (period > 0) {
                        const int pos = int((styleCounter + uint64_t(k)) % uint64_t(period));
                        int acc = 0;
                        for (size_t i = 0; i < pattern.size(); ++i) {
                            acc += pattern[i];
                            if (pos < acc) {
                                ink = (i % 2) == 0;
                                break;
                            }
                        }
                    }
                    (ink ? on : off).push_back(p);
                }
                const int64_t e2 = 2 * err;
                if (e2 >= dy) {
                    err += dy;
                    x += sx;
                }
                if (e2 <= dx) {
                    err += dx;
                    y += sy;
                }
            }
        }
        styleCounter += uint64_t(count);
    };
    for (size_t i = 1; i < pts.size(); ++i)
        segment(pts[i - 1], pts[i], lastPixel && !closed && i + 1 == pts.size());
    if (closed)
        segment(pts.back(), pts.front(), false);

    // On a 32-bit image the pixels are written directly: much faster than points through the painter. Only
    // while no copy shares the pixels: writing would detach the image from the buffer the painter draws on.
    const bool direct =
        m_image && m_image->isDetached() &&
        (m_image->format() == QImage::Format_RGB32 || m_image->format() == QImage::Format_ARGB32 ||
         m_image->format() == QImage::Format_ARGB32_Premultiplied);
    auto plot = [&](const std::vector<QPoint>& points, QColor c) {
        if (points.empty())
            return;
        if (direct) {
            const QRect bounds = m_image->rect();
            const bool clipped = s.hasClip;
            const bool simpleClip = clipped && s.clip.rectCount() == 1;
            const QRect clipRect = simpleClip ? s.clip.boundingRect() : bounds;
            const uint32_t src = c.rgb() & 0xFFFFFF;
            const Rop2& op = Rop2For(s.rop2);
            for (const QPoint& p : points) {
                if (!bounds.contains(p) || (simpleClip && !clipRect.contains(p)) ||
                    (clipped && !simpleClip && !s.clip.contains(p)))
                    continue;
                auto* px = reinterpret_cast<uint32_t*>(m_image->scanLine(p.y())) + p.x();
                *px = 0xFF000000u | ApplyRop2(op, src, *px);
            }
            return;
        }
        QPainter& painter = DevicePainter();
        if (!UseRop2(s.rop2, c))
            return;
        // Straight runs of neighbouring pixels (a rectangle's sides, level and upright lines) go as one-pixel
        // wide fills, the pixels between them as points: each pixel is still drawn as often as it is listed.
        std::vector<QPoint> single;
        for (size_t i = 0; i < points.size();) {
            size_t j = i + 1;
            if (j < points.size()) {
                const QPoint step = points[j] - points[i];
                const bool unit =
                    (step.y() == 0 && std::abs(step.x()) == 1) || (step.x() == 0 && std::abs(step.y()) == 1);
                if (unit)
                    while (j + 1 < points.size() && points[j + 1] - points[j] == step)
                        ++j;
                else
                    j = i;
            } else {
                j = i;
            }
            if (j == i) {
                single.push_back(points[i]);
            } else {
                const QPoint a = points[i], b = points[j];
                painter.fillRect(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                                       QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))),
                                 c);
            }
            i = j + 1;
        }
        if (!single.empty()) {
            QPen pen(c, 1);
            pen.setCosmetic(true);
            SetPen(painter, pen);
            painter.drawPoints(single.data(), int(single.size()));
        }
    };
    plot(on, ToQColor(s.pen.GetColor()));
    if (!pattern.empty() && s.bkMode == OPAQUE)
        plot(off, ToQColor(s.bkColor));
}

namespace {

// The pen in device units, or null.
DevicePen MakeDevicePen(const CPen& pen, double scale) {
    DevicePen d;
    if (pen.IsNull())
        return d;
    d.null = false;
    double width = pen.GetWidth() * scale;
    bool geometric = (pen.GetStyle() & PS_GEOMETRIC) != 0;
    if (width <= 1.0 && !geometric)
        return d;
    d.cosmetic = false;
    d.pen = QPen(ToQColor(pen.GetColor()), std::max(1.0, std::round(width)));
    switch (pen.GetStyle() & PS_ENDCAP_MASK) {
    case PS_ENDCAP_SQUARE:
        d.pen.setCapStyle(Qt::SquareCap);
        break;
    case PS_ENDCAP_FLAT:
        d.pen.setCapStyle(Qt::FlatCap);
        break;
    default:
        d.pen.setCapStyle(Qt::RoundCap);
    }
    switch (pen.GetStyle() & PS_JOIN_MASK) {
    case PS_JOIN_BEVEL:
        d.pen.setJoinStyle(Qt::BevelJoin);
        break;
    case PS_JOIN_MITER:
        d.pen.setJoinStyle(Qt::MiterJoin);
        break;
    default:
        d.pen.setJoinStyle(Qt::RoundJoin);
    }
    // Wide pens made without the geometric flag draw solid; geometric ones keep their dashes.
    if (geometric) {
        switch (pen.GetBaseStyle()) {
        case PS_DASH:
            d.pen.setStyle(Qt::DashLine);
            break;
        case PS_DOT:
        case PS_ALTERNATE:
            d.pen.setStyle(Qt::DotLine);
            break;
        case PS_DASHDOT:
            d.pen.setStyle(Qt::DashDotLine);
            break;
        case PS_DASHDOTDOT:
            d.pen.setStyle(Qt::DashDotDotLine);
            break;
        default:
            break;
        }
    }
    return d;
}

} // namespace

// Pen widths follow the horizontal scale of the mapping.
double CDC::PenScale() const {
    return std::abs(double(m_state->vpExt.cx) / m_state->winExt.cx);
}

void CDC::StrokePath(const QPainterPath& path) {
    const State& s = *m_state;
    DevicePen dp = MakeDevicePen(s.pen, PenScale());
    if (dp.null || dp.cosmetic)
        return;
    QPainter& p = DevicePainter();
    QColor c = dp.pen.color();
    if (UseRop2(s.rop2, c)) {
        dp.pen.setColor(c);
        SetPen(p, dp.pen);
        SetBrush(p, Qt::NoBrush);
        p.drawPath(path);
    }
}

void CDC::FillShape(const QPainterPath& path) {
    if (!path.isEmpty())
        FillArea(&path, nullptr, m_state->brush, m_state->rop2);
}

void CDC::FillShape(const QRect& rect) {
    if (!rect.isEmpty())
        FillArea(nullptr, &rect, m_state->brush, m_state->rop2);
}

// A rectangle goes to the painter as one (its fastest fill); any other shape as a path.
void CDC::FillArea(const QPainterPath* path, const QRect* rect, const CBrush& b, int rop) {
    if (b.IsNull())
        return;
    QPainter& p = DevicePainter();
    auto fill = [&](const auto& brush) {
        if (rect) {
            p.fillRect(*rect, brush);
            return;
        }
        SetPen(p, Qt::NoPen);
        SetBrush(p, brush);
        p.drawPath(*path);
    };
    QColor c = ToQColor(b.GetColor());
    if (b.GetStyle() == BS_HATCHED && m_state->bkMode == OPAQUE) {
        QColor bk = ToQColor(m_state->bkColor);
        if (UseRop2(rop, bk))
            fill(bk);
    }
    if (UseRop2(rop, c)) {
        if (b.GetStyle() == BS_HATCHED)
            fill(QBrush(c, HatchStyle(b.GetHatch())));
        else if (b.GetStyle() == BS_PATTERN)
            fill(QBrush(b.GetPattern()));
        else
            fill(c);
    }
}

// ---- lines and shapes -------------------------------------------------------------------------------------

CPoint CDC::MoveTo(int32_t x, int32_t y) {
    Rec("MoveTo", x, y);
    return std::exchange(m_state->pos, CPoint(x, y));
}

CPoint CDC::GetCurrentPosition() const {
    return m_state->pos;
}

namespace {

// Points appended to a path as a new figure.
void AddFigure(QPainterPath& path, const std::vector<CPoint>& pts, bool closed) {
    path.moveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i)
        path.lineTo(pts[i].x, pts[i].y);
    if (closed)
        path.closeSubpath();
}

QPainterPath DevicePolyline(const std::vector<CPoint>& pts, bool closed) {
    QPainterPath path;
    if (pts.empty())
        return path;
    // Pixel centres, so wide strokes sit on the same pixels the thin ones use.
    path.moveTo(pts[0].x + 0.5, pts[0].y + 0.5);
    for (size_t i = 1; i < pts.size(); ++i)
        path.lineTo(pts[i].x + 0.5, pts[i].y + 0.5);
    if (closed)
        path.closeSubpath();
    return path;
}

} // namespace

bool CDC::LineTo(int32_t x, int32_t y) {
    Rec("LineTo", x, y);
    CPoint from = m_state->pos;
    m_state->pos = {x, y};
    if (m_pathOpen) {
        CPoint pts[2] = {from, {x, y}};
        LPtoDP(pts, 2);
        if (m_path->elementCount() == 0 || m_path->currentPosition() != QPointF(pts[0].x, pts[0].y))
            m_path->moveTo(pts[0].x, pts[0].y);
        m_path->lineTo(pts[1].x, pts[1].y);
        return true;
    }
    if (!m_painter)
        return true;
    std::vector<CPoint> pts = {from, {x, y}};
    LPtoDP(pts.data(), 2);
    DevicePen dp = MakeDevicePen(m_state->pen, PenScale());
    if (dp.null)
        return true;
    if (dp.cosmetic)
        CosmeticPolyline(pts, false, false);
    else
        StrokePath(DevicePolyline(pts, false));
    return true;
}

bool CDC::Polyline(const CPoint* points, int count) {
    if (!points || count < 2) {
        Rec("Polyline", PointList{nullptr, 0});
        return false;
    }
    Rec("Polyline", PointList{points, count});
    std::vector<CPoint> pts(points, points + count);
    LPtoDP(pts.data(), count);
    if (m_pathOpen) {
        AddFigure(*m_path, pts, false);
        return true;
    }
    if (!m_painter)
        return true;
    DevicePen dp = MakeDevicePen(m_state->pen, PenScale());
    if (dp.null)
        return true;
    if (dp.cosmetic) {
        CosmeticPolyline(pts, false, false);
    } else {
        StrokePath(DevicePolyline(pts, false));
    }
    return true;
}

bool CDC::Polygon(const CPoint* points, int count) {
    if (!points || count < 2) {
        Rec("Polygon", PointList{nullptr, 0});
        return false;
    }
    Rec("Polygon", PointList{points, count});
    std::vector<CPoint> pts(points, points + count);
    LPtoDP(pts.data(), count);
    if (m_pathOpen) {
        AddFigure(*m_path, pts, true);
        return true;
    }
    if (!m_painter)
        return true;
    QPainterPath fill;
    fill.setFillRule(m_state->polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    AddFigure(fill, pts, true);
    FillShape(fill);
    DevicePen dp = MakeDevicePen(m_state->pen, PenScale());
    if (dp.null)
        return true;
    if (dp.cosmetic) {
        CosmeticPolyline(pts, true, false);
    } else {
        StrokePath(DevicePolyline(pts, true));
    }
    return true;
}

bool CDC::PolyBezier(const CPoint* points, int count) {
    if (!points || count < 4 || (count - 1) % 3 != 0) {
        Rec("PolyBezier", PointList{nullptr, 0});
        return false;
    }
    Rec("PolyBezier", PointList{points, count});
    std::vector<CPoint> pts(points, points + count);
    LPtoDP(pts.data(), count);
    if (m_pathOpen) {
        m_path->moveTo(pts[0].x, pts[0].y);
        for (size_t i = 1; i + 2 < pts.size(); i += 3)
            m_path->cubicTo(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, pts[i + 2].x, pts[i + 2].y);
        return true;
    }
    if (!m_painter)
        return true;
    QPainterPath path;
    path.moveTo(pts[0].x + 0.5, pts[0].y + 0.5);
    for (size_t i = 1; i + 2 < pts.size(); i += 3)
        path.cubicTo(pts[i].x + 0.5, pts[i].y + 0.5, pts[i + 1].x + 0.5, pts[i + 1].y + 0.5,
                     pts[i + 2].x + 0.5, pts[i + 2].y + 0.5);
    DevicePen dp = MakeDevicePen(m_state->pen, PenScale());
    if (dp.null)
        return true;
    if (!dp.cosmetic) {
        StrokePath(path);
        return true;
    }
    // Thin curves: flattened and drawn as cosmetic segments. Unlike a line, a Bézier includes its last point.
    QPolygonF poly = path.toFillPolygon();
    if (poly.size() > 1 && poly.isClosed())
        poly.removeLast();
    std::vector<CPoint> flat;
    for (const QPointF& q : poly) {
        CPoint c(int32_t(std::floor(q.x())), int32_t(std::floor(q.y())));
        if (flat.empty() || !(flat.back() == c))
            flat.push_back(c);
    }
    CosmeticPolyline(flat, false, true);
    return true;
}

bool CDC::PolyBezierTo(const CPoint* points, int count) {
    if (!points || count < 3 || count % 3 != 0) {
        Rec("PolyBezierTo", PointList{nullptr, 0});
        return false;
    }
    Rec("PolyBezierTo", PointList{points, count});
    std::vector<CPoint> all;
    all.reserve(size_t(count) + 1);
    all.push_back(m_state->pos);
    all.insert(all.end(), points, points + count);
    m_state->pos = points[count - 1];
    if (m_pathOpen) {
        LPtoDP(all.data(), int(all.size()));
        if (m_path->elementCount() == 0 || m_path->currentPosition() != QPointF(all[0].x, all[0].y))
            m_path->moveTo(all[0].x, all[0].y);
        for (size_t i = 1; i + 2 < all.size(); i += 3)
            m_path->cubicTo(all[i].x, all[i].y, all[i + 1].x, all[i + 1].y, all[i + 2].x, all[i + 2].y);
        return true;
    }
    // Drawn as a PolyBezier from the current position, without recording that call too.
    RecordingPaused paused(*this);
    return PolyBezier(all.data(), int(all.size()));
}

bool CDC::Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) {
    Rec("Rectangle", l, t, r, b);
    if (!m_painter)
        return true;
    CRect rc = DeviceRect(*this, CRect(l, t, r, b));
    DevicePen dp = MakeDevicePen(m_state->pen, PenScale());
    if (dp.null) {
        // Without a pen GDI fills one pixel less to the right and bottom (the pen would have covered them).
        FillShape(QRect(rc.left, rc.top, rc.Width() - 1, rc.Height() - 1));
        return true;
    }
    if (dp.cosmetic) {
        if (rc.Width() > 2 && rc.Height() > 2) {
            FillShape(QRect(rc.left + 1, rc.top + 1, rc.Width() - 2, rc.Height() - 2));
        }
        if (rc.IsRectEmpty())
            return true;
        std::vector<CPoint> ring = {{rc.left, rc.top},
                                    {rc.right - 1, rc.top},
                                    {rc.right - 1, rc.bottom - 1},
                                    {rc.left, rc.bottom - 1}};
        if (rc.Width() == 1 || rc.Height() == 1)
            CosmeticPolyline({ring[0], ring[2]}, false, true);
        else
            CosmeticPolyline(ring, true, false);
        return true;
    }
    // Wide pens straddle the outline of the pixels the rectangle covers.
    FillShape(QRect(rc.left, rc.top, rc.Width(), rc.Height()));
    QPainterPath outline;
    double inset = (m_state->pen.GetBaseStyle() == PS_INSIDEFRAME) ? dp.pen.widthF() / 2 : 0.5;
    outline.addRect(QRectF(rc.left + inset, rc.top + inset, rc.Width() - 2 * inset, rc.Height() - 2 * inset));
    StrokePath(outline);
    return true;
}

// Curved outlines: a thin pen draws as Qt's one-pixel stroke, with the pen's raster operation.
void CDC::OutlineShape(const QPainterPath& path) {
    DevicePen dp = MakeDevicePen(m_state->pen, PenScale());
    if (dp.null)
        return;
    if (!dp.cosmetic) {
        StrokePath(path);
        return;
    }
    QPainter& p = DevicePainter();
    QColor c = ToQColor(m_state->pen.GetColor());
    if (UseRop2(m_state->rop2, c)) {
        SetPen(p, QPen(c, 0));
        SetBrush(p, Qt::NoBrush);
        p.drawPath(path);
    }
}

bool CDC::RoundRect(const CRect& r, CPoint ellipse) {
    Rec("RoundRect", r, ellipse);
    if (!m_painter)
        return true;
    CRect rc = DeviceRect(*this, r);
    CSize e(ellipse.x, ellipse.y);
    LPtoDP(&e);
    QRectF box(rc.left + 0.5, rc.top + 0.5, rc.Width() - 1, rc.Height() - 1);
    QPainterPath path;
    path.addRoundedRect(box, std::abs(e.cx) / 2.0, std::abs(e.cy) / 2.0);
    FillShape(path);
    OutlineShape(path);
    return true;
}

bool CDC::Ellipse(int32_t l, int32_t t, int32_t r, int32_t b) {
    Rec("Ellipse", l, t, r, b);
    if (!m_painter)
        return true;
    CRect rc = DeviceRect(*this, CRect(l, t, r, b));
    QPainterPath path;
    path.addEllipse(QRectF(rc.left + 0.5, rc.top + 0.5, rc.Width() - 1, rc.Height() - 1));
    FillShape(path);
    OutlineShape(path);
    return true;
}

namespace {

// Angle in degrees (counter-clockwise, y up) of the radial from the box centre through p.
double RadialAngle(const QRectF& box, CPoint p) {
    double dx = p.x - box.center().x();
    double dy = box.center().y() - p.y;
    // On an ellipse, scale to the unit circle so the angle names the same radial.
    if (box.width() > 0 && box.height() > 0)
        dx *= box.height() / box.width();
    return std::atan2(dy, dx) * 180.0 / M_PI;
}

// The arc of Arc and Pie in device pixels: counter-clockwise from the start radial to the end radial, a full
// turn when they meet.
struct DeviceArc {
    QRectF box;
    double start = 0;
    double sweep = 0;
};

DeviceArc MakeDeviceArc(const CDC& dc, const CRect& r, CPoint start, CPoint end) {
    CRect rc = DeviceRect(dc, r);
    dc.LPtoDP(&start);
    dc.LPtoDP(&end);
    DeviceArc a;
    a.box = QRectF(rc.left + 0.5, rc.top + 0.5, rc.Width() - 1, rc.Height() - 1);
    a.start = RadialAngle(a.box, start);
    a.sweep = RadialAngle(a.box, end) - a.start;
    if (a.sweep <= 0)
        a.sweep += 360;
    return a;
}

} // namespace

bool CDC::Arc(const CRect& r, CPoint start, CPoint end) {
    Rec("Arc", r, start, end);
    if (!m_painter)
        return true;
    DeviceArc a = MakeDeviceArc(*this, r, start, end);
    QPainterPath path;
    path.arcMoveTo(a.box, a.start);
    path.arcTo(a.box, a.start, a.sweep);
    OutlineShape(path);
    return true;
}

bool CDC::Pie(const CRect& r, CPoint start, CPoint end) {
    Rec("Pie", r, start, end);
    if (!m_painter)
        return true;
    DeviceArc a = MakeDeviceArc(*this, r, start, end);
    QPainterPath path;
    path.moveTo(a.box.center());
    path.arcTo(a.box, a.start, a.sweep);
    path.closeSubpath();
    FillShape(path);
    OutlineShape(path);
    return true;
}

} // namespace vexa::ui
