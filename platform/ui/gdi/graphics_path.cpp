/*
 * Builds a path as two parallel arrays, points and type bytes, and answers questions about it. The
 * Add methods reduce shapes to straight lines and cubic Béziers; m_newFigure decides whether the
 * next shape begins a figure or is joined by a line to the last point. Closing a figure is a bit
 * on its last type byte, after which the next shape starts afresh. Flatten and Transform rewrite
 * the stored points in place, while bounds and hit tests convert the arrays to a QPainterPath on
 * each call.
 */
#include "platform/ui/gdi/graphics_path.h"

#include "platform/ui/gdi/font.h"
#include "platform/ui/gdi/matrix.h"
#include "platform/ui/gdi/pen.h"

#include <QFontMetricsF>
#include <QPainterPathStroker>

#include <cmath>

namespace vexa::ui {

namespace {

constexpr double kPi = 3.14159265358979323846;

PointF Lerp(const PointF& a, const PointF& b, float t) {
    return PointF(a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t);
}

// Measures to the infinite line through a and b, as cross product over length. For p (0,3) and a
// chord from (0,0) to (4,0) that is |0 - 3 * 4| / 4 = 3.
double DistanceToChord(const PointF& p, const PointF& a, const PointF& b) {
    double dx = b.X - a.X, dy = b.Y - a.Y;
    double len = std::hypot(dx, dy);
    // A curve that ends where it starts has a chord without direction; the distance to that point
    // stands in and avoids a division by zero.
    if (len < 1e-12)
        return std::hypot(p.X - a.X, p.Y - a.Y);
    return std::abs((p.X - a.X) * dy - (p.Y - a.Y) * dx) / len;
}

// Appends the Bézier's points after p0 as lines within flatness.
void FlattenBezier(const PointF& p0, const PointF& p1, const PointF& p2, const PointF& p3, float flatness,
                   int depth, std::vector<PointF>& out) {
    // A Bézier stays inside the hull of its four points, so once both controls are near the
    // chord's line, the curve is too. The floor of 1e-4 covers a zero or negative flatness, and
    // the depth limit bounds the recursion.
    if (depth >= 16 ||
        std::max(DistanceToChord(p1, p0, p3), DistanceToChord(p2, p0, p3)) <= std::max(flatness, 1e-4f)) {
        // Only the end goes out: the start is already in the caller's list, so neighbouring pieces
        // share one point.
        out.push_back(p3);
        return;
    }
    // De Casteljau split at the middle: m lies on the curve, and p0, a, d, m and m, e, c, p3 are
    // its two halves. The first half must be handled first to keep the points in path order.
    PointF a = Lerp(p0, p1, 0.5f), b = Lerp(p1, p2, 0.5f), c = Lerp(p2, p3, 0.5f);
    PointF d = Lerp(a, b, 0.5f), e = Lerp(b, c, 0.5f);
    PointF m = Lerp(d, e, 0.5f);
    FlattenBezier(p0, a, d, m, flatness, depth + 1, out);
    FlattenBezier(m, e, c, p3, flatness, depth + 1, out);
}

// Parameter of the ellipse point that lies on the ray at the given angle (radians) from the centre.
double ParamForAngle(double angle, double a, double b) {
    // Scaling by the opposite radius undoes the ellipse's stretch. With a = 2, b = 1 and 45
    // degrees, t is about 63.4 degrees, which gives the point (0.894, 0.894), on the 45 degree
    // ray.
    double t = std::atan2(a * std::sin(angle), b * std::cos(angle));
    // Keep t in the same turn as the angle, so sweeps keep their direction and length.
    while (t < angle - kPi)
        t += 2 * kPi;
    while (t > angle + kPi)
        t -= 2 * kPi;
    // For 270 degrees atan2 gives -90, which the first loop lifts to 270; left at -90, a sweep
    // from 0 to 270 would become a quarter turn backwards.
    return t;
}

} // namespace

// Places the first point of a shape: as a start if a figure is due, otherwise as a line from the
// current last point.
void GraphicsPath::MoveOrLine(const PointF& p) {
    if (m_newFigure) {
        m_points.push_back(p);
        m_types.push_back(PathPointTypeStart);
        m_newFigure = false;
        return;
    }
    // A shape that begins where the last one ended shares that point, so no line of zero length is
    // added.
    if (!m_points.empty() && m_points.back() == p)
        return;
    m_points.push_back(p);
    m_types.push_back(PathPointTypeLine);
}

// Ignores m_newFigure, so MoveOrLine must have placed the curve's start already. The three points
// must stay together, because Flatten and ToQPainterPath read Bézier points in threes.
void GraphicsPath::BezierTo(const PointF& c1, const PointF& c2, const PointF& e) {
    for (const PointF& p : {c1, c2, e}) {
        m_points.push_back(p);
        m_types.push_back(PathPointTypeBezier);
    }
}

Status GraphicsPath::AddLine(const PointF& a, const PointF& b) {
    MoveOrLine(a);
    m_points.push_back(b);
    m_types.push_back(PathPointTypeLine);
    return Ok;
}

Status GraphicsPath::AddLines(const PointF* points, int count) {
    if (!points || count < 1)
        return InvalidParameter;
    MoveOrLine(points[0]);
    for (int i = 1; i < count; ++i) {
        m_points.push_back(points[i]);
        m_types.push_back(PathPointTypeLine);
    }
    return Ok;
}

// A null pointer or a count of zero or less gives an empty vector.
std::vector<PointF> GraphicsPath::ToF(const Point* points, int count) {
    std::vector<PointF> out;
    for (int i = 0; i < count && points; ++i)
        out.push_back(ToF(points[i]));
    return out;
}

Status GraphicsPath::AddLines(const Point* points, int count) {
    if (!points || count < 1)
        return InvalidParameter;
    // The temporary vector lives until the call returns, so its data pointer stays valid
    // throughout.
    return AddLines(ToF(points, count).data(), count);
}

Status GraphicsPath::AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4) {
    MoveOrLine(p1);
    BezierTo(p2, p3, p4);
    return Ok;
}

Status GraphicsPath::AddBeziers(const PointF* points, int count) {
    // Each curve ends where the next starts, so valid counts are 4, 7, 10 and so on; 7 points make
    // two curves.
    if (!points || count < 4 || (count - 1) % 3 != 0)
        return InvalidParameter;
    MoveOrLine(points[0]);
    for (int i = 1; i + 2 < count; i += 3)
        BezierTo(points[i], points[i + 1], points[i + 2]);
    return Ok;
}

Status GraphicsPath::AddArc(const RectF& rect, float startAngle, float sweepAngle) {
    if (rect.Width <= 0 || rect.Height <= 0)
        return InvalidParameter;
    double a = rect.Width / 2.0, b = rect.Height / 2.0;
    double cx = rect.X + a, cy = rect.Y + b;
    double sweep = std::clamp<double>(sweepAngle, -360.0, 360.0);
    double s = startAngle * kPi / 180.0;
    double t0 = ParamForAngle(s, a, b);
    // A full turn is taken straight from t0, so rounding in the angle conversion cannot alter its
    // length.
    double t1 = std::abs(sweep) >= 360.0 ? t0 + (sweep > 0 ? 2 * kPi : -2 * kPi)
                                         : ParamForAngle(s + sweep * kPi / 180.0, a, b);
    auto at = [&](double t) { return PointF(float(cx + a * std::cos(t)), float(cy + b * std::sin(t))); };
    auto deriv = [&](double t) { return PointF(float(-a * std::sin(t)), float(b * std::cos(t))); };
    MoveOrLine(at(t0));
    // A sweep of zero leaves only the arc's start point in the path.
    if (t1 == t0)
        return Ok;
    // One Bézier covers at most a quarter turn: 100 degrees of a circle take two of 50. The small
    // subtraction stops rounding noise from turning the four pieces of a full turn into five.
    int segments = std::max(1, int(std::ceil(std::abs(t1 - t0) / (kPi / 2) - 1e-9)));
    double dt = (t1 - t0) / segments;
    // Length of the control handles as a factor of the derivative, about 0.5523 for a quarter
    // turn. It is negative for a negative sweep, which points the handles along the direction of
    // travel.
    double k = 4.0 / 3.0 * std::tan(dt / 4);
    for (int i = 0; i < segments; ++i) {
        double u0 = t0 + i * dt, u1 = u0 + dt;
        PointF p0 = at(u0), p3 = at(u1), d0 = deriv(u0), d1 = deriv(u1);
        BezierTo(PointF(float(p0.X + k * d0.X), float(p0.Y + k * d0.Y)),
                 PointF(float(p3.X - k * d1.X), float(p3.Y - k * d1.Y)), p3);
    }
    return Ok;
}

// Hermite to Bézier: the tangent at point i is tension × (next − previous); controls are a third of it away.
void GraphicsPath::AddCurveBeziers(const std::vector<PointF>& pts, float tension, bool closed) {
    const int n = int(pts.size());
    // Tangents look one point past either end. A closed curve wraps round, with n added because %
    // keeps the sign: for n = 5, index -1 becomes 4. An open curve repeats its end point, so its
    // end tangents span a single segment.
    auto P = [&](int i) -> const PointF& {
        if (closed)
            return pts[size_t((i % n + n) % n)];
        return pts[size_t(std::clamp(i, 0, n - 1))];
    };
    auto tangent = [&](int i) {
        return PointF((P(i + 1).X - P(i - 1).X) * tension, (P(i + 1).Y - P(i - 1).Y) * tension);
    };
    // Needs at least one point; the callers check their counts before coming here.
    MoveOrLine(pts[0]);
    // A closed curve has one more segment, from the last point back to the first, so 4 points are
    // stored as 1 + 4 * 3 = 13.
    int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        PointF t0 = tangent(i), t1 = tangent(i + 1);
        const PointF& a = P(i);
        const PointF& b = P(i + 1);
        // With tension 0.5, a point at x = 10 between neighbours at 0 and 30 has tangent 15, so
        // the control after it sits at 15 and the one before it at 5.
        BezierTo(PointF(a.X + t0.X / 3, a.Y + t0.Y / 3), PointF(b.X - t1.X / 3, b.Y - t1.Y / 3), b);
    }
    if (closed)
        CloseFigure();
}

Status GraphicsPath::AddCurve(const PointF* points, int count, float tension) {
    if (!points || count < 2)
        return InvalidParameter;
    AddCurveBeziers(std::vector<PointF>(points, points + count), tension, false);
    return Ok;
}

Status GraphicsPath::AddCurve(const Point* points, int count, float tension) {
    if (!points || count < 2)
        return InvalidParameter;
    return AddCurve(ToF(points, count).data(), count, tension);
}

Status GraphicsPath::AddClosedCurve(const PointF* points, int count, float tension) {
    if (!points || count < 3)
        return InvalidParameter;
    // Without this the curve would join a figure still open, and closing would then close that one
    // as well. AddCurve leaves it out, so an open curve does continue the current figure.
    StartFigure();
    AddCurveBeziers(std::vector<PointF>(points, points + count), tension, true);
    return Ok;
}

Status GraphicsPath::AddClosedCurve(const Point* points, int count, float tension) {
    if (!points || count < 3)
        return InvalidParameter;
    return AddClosedCurve(ToF(points, count).data(), count, tension);
}

// Stores four corners; the close bit supplies the fourth side. Unlike AddEllipse, it accepts zero
// and negative sizes.
Status GraphicsPath::AddRectangle(const RectF& r) {
    StartFigure();
    PointF pts[4] = {
        {r.X, r.Y}, {r.X + r.Width, r.Y}, {r.X + r.Width, r.Y + r.Height}, {r.X, r.Y + r.Height}};
    AddLines(pts, 4);
    return CloseFigure();
}

Status GraphicsPath::AddEllipse(const RectF& r) {
    // Checked before StartFigure, so a refused ellipse leaves the open figure as it was.
    if (r.Width <= 0 || r.Height <= 0)
        return InvalidParameter;
    StartFigure();
    AddArc(r, 0, 360);
    return CloseFigure();
}

Status GraphicsPath::AddPolygon(const PointF* points, int count) {
    if (!points || count < 3)
        return InvalidParameter;
    StartFigure();
    AddLines(points, count);
    return CloseFigure();
}

Status GraphicsPath::AddPolygon(const Point* points, int count) {
    if (!points || count < 3)
        return InvalidParameter;
    return AddPolygon(ToF(points, count).data(), count);
}

Status GraphicsPath::AddPie(const RectF& r, float startAngle, float sweepAngle) {
    if (r.Width <= 0 || r.Height <= 0)
        return InvalidParameter;
    StartFigure();
    // The centre starts the figure, so AddArc draws the first radius as its joining line and
    // CloseFigure supplies the second.
    MoveOrLine(PointF(r.X + r.Width / 2, r.Y + r.Height / 2));
    AddArc(r, startAngle, sweepAngle);
    return CloseFigure();
}

Status GraphicsPath::AddPath(const GraphicsPath* path, bool connect) {
    if (!path)
        return InvalidParameter;
    for (size_t i = 0; i < path->m_points.size(); ++i) {
        uint8_t type = path->m_types[i];
        if ((type & 0x7F) == PathPointTypeStart) {
            // Connecting affects only the first start point, and only if a figure is open here: it
            // becomes a joining line, or is dropped if it equals the last point.
            if (i == 0 && connect && !m_newFigure) {
                MoveOrLine(path->m_points[i]);
                continue;
            }
            m_newFigure = true;
            MoveOrLine(path->m_points[i]);
            if (type & PathPointTypeCloseSubpath)
                CloseFigure();
            continue;
        }
        m_points.push_back(path->m_points[i]);
        m_types.push_back(type);
    }
    // Takes over the source's state, so a last figure left open there can be continued here.
    m_newFigure = path->m_newFigure;
    return Ok;
}

Status GraphicsPath::AddQPainterPath(const QPainterPath& path) {
    // Qt closes a figure by a line back to its start; such figures are marked closed here.
    auto closeIfReturned = [this] {
        if (m_newFigure || m_points.empty())
            return;
        // Walks back to the latest start point, which ends up at index start - 1. For a start and
        // three lines, start is 1 and points 0 and 3 are compared; a figure of a single point
        // fails the size test and stays open.
        size_t start = m_types.size();
        while (start > 0 && (m_types[start - 1] & 0x7F) != PathPointTypeStart)
            --start;
        if (start > 0 && start < m_points.size() && m_points[start - 1] == m_points.back())
            CloseFigure();
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        QPainterPath::Element e = path.elementAt(i);
        PointF p(float(e.x), float(e.y));
        if (e.isMoveTo()) {
            // Must come before the new start is stored, or the search would find that one instead
            // of the finished figure's.
            closeIfReturned();
            m_newFigure = true;
            MoveOrLine(p);
        } else if (e.isLineTo()) {
            m_points.push_back(p);
            m_types.push_back(PathPointTypeLine);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            // Qt keeps a cubic as three elements, the first control and then two data elements, so
            // the loop skips two more.
            QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            BezierTo(p, PointF(float(c2.x), float(c2.y)), PointF(float(end.x), float(end.y)));
            i += 2;
        }
    }
    closeIfReturned();
    return Ok;
}

Status GraphicsPath::AddString(const std::string& text, const FontFamily* family, int style, float emSize,
                               const PointF& origin, const StringFormat* /*format*/) {
    // Written as a negation so that a NaN size is refused too.
    if (!family || !(emSize > 0))
        return InvalidParameter;
    // Outlines at a fixed em without hinting, scaled to the size asked for: exact at any fractional size.
    constexpr int kReferenceEm = 100;
    QFont font(QString::fromStdString(family->GetFamilyName()));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(kReferenceEm);
    font.setBold(style & FontStyleBold);
    font.setItalic(style & FontStyleItalic);
    font.setUnderline(style & FontStyleUnderline);
    font.setStrikeOut(style & FontStyleStrikeout);
    QFontMetricsF fm(font);
    QPainterPath glyphs;
    // Qt places text by its baseline; moving it down by the ascent puts the top of the text at y =
    // 0.
    glyphs.addText(QPointF(0, fm.ascent()), font, QString::fromUtf8(text.data(), qsizetype(text.size())));
    double scale = emSize / kReferenceEm;
    // Points are scaled first and then moved, so origin itself is not scaled. At emSize 12 the
    // scale is 0.12, and a baseline at 90 lands 10.8 below origin.
    QTransform t;
    t.translate(origin.X, origin.Y);
    t.scale(scale, scale);
    StartFigure();
    return AddQPainterPath(t.map(glyphs));
}

std::vector<PathFigure> GraphicsPath::GetFigures() const {
    std::vector<PathFigure> figures;
    for (int i = 0; i < int(m_types.size()); ++i) {
        // The empty test guarantees an entry before back() is used.
        if ((m_types[size_t(i)] & 0x7F) == PathPointTypeStart || figures.empty())
            figures.push_back({i, i, false});
        figures.back().last = i;
        if (m_types[size_t(i)] & PathPointTypeCloseSubpath)
            figures.back().closed = true;
    }
    return figures;
}

Status GraphicsPath::StartFigure() {
    m_newFigure = true;
    return Ok;
}

Status GraphicsPath::CloseFigure() {
    // With a new figure pending, the last type byte belongs to an earlier figure, which must not
    // be closed by this call; a second call in a row therefore changes nothing.
    if (!m_types.empty() && !m_newFigure)
        m_types.back() |= PathPointTypeCloseSubpath;
    m_newFigure = true;
    return Ok;
}

Status GraphicsPath::CloseAllFigures() {
    // A figure ends just before the next start or at the end of the array, hence the loop up to
    // and including size. Types 0 1 1 0 1 get the bit at indices 2 and 4.
    for (size_t i = 1; i <= m_types.size(); ++i)
        if (i == m_types.size() || (m_types[i] & 0x7F) == PathPointTypeStart)
            m_types[i - 1] |= PathPointTypeCloseSubpath;
    m_newFigure = true;
    return Ok;
}

Status GraphicsPath::Reset() {
    m_points.clear();
    m_types.clear();
    m_newFigure = true;
    // The fill mode is reset too, even if the constructor was given another one.
    m_fillMode = FillModeAlternate;
    return Ok;
}

Status GraphicsPath::SetFillMode(FillMode mode) {
    m_fillMode = mode;
    return Ok;
}

Status GraphicsPath::GetPathPoints(PointF* points, int count) const {
    // count is the room in the caller's buffer: more than needed is fine, and too little fails
    // with nothing written.
    if (!points || count < GetPointCount())
        return InvalidParameter;
    std::copy(m_points.begin(), m_points.end(), points);
    return Ok;
}

Status GraphicsPath::GetPathPoints(Point* points, int count) const {
    if (!points || count < GetPointCount())
        return InvalidParameter;
    for (size_t i = 0; i < m_points.size(); ++i)
        points[i] = Point(int32_t(std::lround(m_points[i].X)), int32_t(std::lround(m_points[i].Y)));
    return Ok;
}

Status GraphicsPath::GetPathTypes(uint8_t* types, int count) const {
    if (!types || count < GetPointCount())
        return InvalidParameter;
    std::copy(m_types.begin(), m_types.end(), types);
    return Ok;
}

Status GraphicsPath::GetLastPoint(PointF* point) const {
    if (!point || m_points.empty())
        return InvalidParameter;
    *point = m_points.back();
    return Ok;
}

Status GraphicsPath::Transform(const Matrix* matrix) {
    if (!matrix)
        return InvalidParameter;
    return matrix->TransformPoints(m_points.data(), int(m_points.size()));
}

Status GraphicsPath::Flatten(const Matrix* matrix, float flatness) {
    // Transforming first means flatness is measured in the units of the result. The path keeps the
    // transformed points.
    if (matrix)
        Transform(matrix);
    std::vector<PointF> pts;
    std::vector<uint8_t> types;
    for (size_t i = 0; i < m_points.size();) {
        uint8_t t = m_types[i] & 0x7F;
        if (t == PathPointTypeBezier && i + 2 < m_points.size() && !pts.empty()) {
            std::vector<PointF> out;
            FlattenBezier(pts.back(), m_points[i], m_points[i + 1], m_points[i + 2], flatness, 0, out);
            for (const PointF& p : out) {
                pts.push_back(p);
                types.push_back(PathPointTypeLine);
            }
            // The close bit sits on a curve's third point and has to move to the last line that
            // replaces it. FlattenBezier puts out at least the end point, so types is not empty
            // here.
            types.back() |= m_types[i + 2] & PathPointTypeCloseSubpath;
            i += 3;
            continue;
        }
        pts.push_back(m_points[i]);
        // A Bézier point without a full triple or a point before it becomes a line and keeps its
        // close bit.
        types.push_back(t == PathPointTypeBezier ? uint8_t(PathPointTypeLine | (m_types[i] & 0x80))
                                                 : m_types[i]);
        ++i;
    }
    m_points = std::move(pts);
    m_types = std::move(types);
    return Ok;
}

QPainterPath GraphicsPath::ToQPainterPath() const {
    QPainterPath path;
    path.setFillRule(m_fillMode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    for (size_t i = 0; i < m_points.size();) {
        uint8_t type = m_types[i];
        uint8_t t = type & 0x7F;
        const PointF& p = m_points[i];
        if (t == PathPointTypeStart) {
            path.moveTo(p.X, p.Y);
            ++i;
        } else if (t == PathPointTypeBezier && i + 2 < m_points.size()) {
            const PointF& b = m_points[i + 1];
            const PointF& c = m_points[i + 2];
            path.cubicTo(p.X, p.Y, b.X, b.Y, c.X, c.Y);
            // The close bit of a curve is on its end point, not on the first control read above.
            type = m_types[i + 2];
            i += 3;
        } else {
            path.lineTo(p.X, p.Y);
            ++i;
        }
        if (type & PathPointTypeCloseSubpath)
            path.closeSubpath();
    }
    return path;
}

Status GraphicsPath::GetBounds(Rect* bounds, const Matrix* matrix, const Pen* pen) const {
    if (!bounds)
        return InvalidParameter;
    RectF f;
    GetBounds(&f, matrix, pen);
    // Halves round up here, so -2.5 gives -2, while lround in GetPathPoints gives -3.
    auto round = [](float v) { return int32_t(std::floor(double(v) + 0.5)); };
    *bounds = Rect(round(f.X), round(f.Y), round(f.Width), round(f.Height));
    return Ok;
}

Status GraphicsPath::GetBounds(RectF* bounds, const Matrix* matrix, const Pen* pen) const {
    if (!bounds)
        return InvalidParameter;
    QPainterPath path = ToQPainterPath();
    if (matrix)
        path = matrix->Q().map(path);
    QRectF r = path.boundingRect();
    // Half the pen's width is added on each side after the mapping, so the matrix does not scale
    // the pen: width 4 adds 2 per side.
    if (pen && pen->GetWidth() > 0)
        r.adjust(-pen->GetWidth() / 2, -pen->GetWidth() / 2, pen->GetWidth() / 2, pen->GetWidth() / 2);
    *bounds = RectF(float(r.x()), float(r.y()), float(r.width()), float(r.height()));
    return Ok;
}

bool GraphicsPath::IsVisible(const PointF& p, const Graphics*) const {
    return ToQPainterPath().contains(QPointF(p.X, p.Y));
}

bool GraphicsPath::IsOutlineVisible(const PointF& p, const Pen* pen, const Graphics*) const {
    QPainterPathStroker stroker;
    // A missing or very thin pen still counts as one unit wide, so points within half a unit of a
    // line hit it.
    stroker.setWidth(std::max(1.0f, pen ? pen->GetWidth() : 1.0f));
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    QPainterPath outline = stroker.createStroke(ToQPainterPath());
    // A stroke's outline can overlap itself where the path crosses or bends; the odd-even rule
    // would turn such overlaps into holes.
    outline.setFillRule(Qt::WindingFill);
    return outline.contains(QPointF(p.X, p.Y));
}

} // namespace vexa::ui
