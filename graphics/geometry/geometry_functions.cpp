/*
 * Turns and bounds points, tests whether a point hits a segment, rectangle or ellipse, and
 * evaluates curves and float-point constructions. A turned rectangle is tested by turning the
 * point back, and both ellipse tests compare distances to the foci that GetFocusPoint finds.
 * Integer coordinates are widened to double or 64 bits before arithmetic, and the saturating
 * helpers bring results back. The float functions build on GetLineAngleF and GetDistanceF.
 */
#include "graphics/geometry/geometry_functions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::PointF;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Integer halves truncated toward zero, summed wide so that no coordinate can overflow.
CPoint CentreOf(const CRect& r) {
    return {static_cast<int32_t>((int64_t(r.left) + r.right) / 2),
            static_cast<int32_t>((int64_t(r.top) + r.bottom) / 2)};
}

double Distance(double x1, double y1, double x2, double y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

struct DPair {
    double x, y;
};

DPair Mid(const CPoint& a, const CPoint& b) {
    // Converted before the sum, so that halves survive: 3 and 6 give 4.5.
    return {(double(a.x) + b.x) / 2, (double(a.y) + b.y) / 2};
}

} // namespace

CPoint RotatePoint(double angle, CPoint centre, CPoint point) {
    if (!IsTurned(angle) || point == centre)
        return point;
    const double dx = double(point.x) - centre.x;
    const double dy = double(centre.y) - point.y; // y taken upward
    const double r = std::sqrt(dx * dx + dy * dy);
    // Polar form: the distance stays and the angle is added. About (0, 0), the point (10, 0)
    // turned by pi/2 becomes (0, -10), which is above the centre because y is flipped back below.
    const double theta = std::atan2(dy, dx) + angle;
    return {RoundToInt(centre.x + r * std::cos(theta)), RoundToInt(centre.y - r * std::sin(theta))};
}

void RotateDPoint(double angle, CDPoint centre, CDPoint& point) {
    if (!IsTurned(angle) || point == centre)
        return;
    const double dx = point.x - centre.x;
    const double dy = centre.y - point.y;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double theta = std::atan2(dy, dx) + angle;
    point.x = centre.x + r * std::cos(theta);
    point.y = centre.y - r * std::sin(theta);
}

void GetRectByPoints(CRect& rect, const CDPoint* points, short count) {
    if (count < 1 || !points)
        return;
    double minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (short i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    rect = CRect(TruncateToInt(minX), TruncateToInt(minY), TruncateToInt(maxX), TruncateToInt(maxY));
    // Tested after truncation, so points less than a unit apart are widened as well: x from 2.3 to
    // 2.9 becomes 2 to 2, then 1 to 3.
    if (rect.left == rect.right) {
        rect.left = Saturated(rect.left, -1);
        rect.right = Saturated(rect.right, 1);
    }
    if (rect.top == rect.bottom) {
        rect.top = Saturated(rect.top, -1);
        rect.bottom = Saturated(rect.bottom, 1);
    }
}

CRect GetPointRect(CPoint point, short half) {
    // Saturating, so a point at the end of the range still gets a box.
    return WidenedRect(CRect(point.x, point.y, point.x, point.y), half);
}

CRect GetPointRect(CDPoint point, short half) {
    return GetPointRect(CPoint(TruncateToInt(point.x), TruncateToInt(point.y)), half);
}

bool IsPointInLine(CPoint a, CPoint b, CPoint p) {
    // Upright and level segments are taken apart first, since the general case divides by the x
    // difference and by k. The product is at most 0 when p lies between the ends, whichever end
    // comes first; the ends count as inside.
    if (a.x == b.x)
        return (int64_t(p.y) - a.y) * (int64_t(p.y) - b.y) <= 0;
    if (a.y == b.y)
        return (int64_t(p.x) - b.x) * (int64_t(p.x) - a.x) <= 0;
    const double k = (double(b.y) - a.y) / (double(b.x) - a.x);
    // The x where the line meets its perpendicular through p. For a (0, 0), b (4, 4) and p (4, 0),
    // k is 1 and x is 2, which lies between 0 and 4.
    const double x = (double(p.y) - a.y + k * a.x + p.x / k) / (k + 1 / k);
    return (x - a.x) * (x - b.x) <= 0;
}

bool IsPointInRect(const CPoint* corners, CPoint p) {
    // Falling within two adjacent sides puts p inside, edges included. The corners must therefore
    // come in order round the rectangle, with corner 1 shared by both sides.
    return IsPointInLine(corners[0], corners[1], p) && IsPointInLine(corners[1], corners[2], p);
}

bool IsPointInRect(CRect rect, float angle, CPoint p) {
    if (IsTurned(angle))
        p = RotatePoint(-double(angle), CentreOf(rect), p);
    return rect.PtInRect(p);
}

bool IsPointNearLine(CPoint a, CPoint b, CPoint p, int tolerance) {
    if (a == b)
        return p == a;
    // The segment's box, kept wide so that coordinates near the integer limits cannot overflow.
    const int64_t left = a.x < b.x ? a.x : int64_t(b.x) - 1;
    // The end at b is pushed out by one, so a segment without width still has a box: x 5 at both
    // ends gives 4 up to, but not including, 6.
    const int64_t right = a.x > b.x ? a.x : int64_t(b.x) + 1;
    const int64_t top = a.y < b.y ? a.y : int64_t(b.y) - 1;
    const int64_t bottom = a.y > b.y ? a.y : int64_t(b.y) + 1;
    const auto inBox = [&](int64_t x, int64_t y, int64_t widen) {
        return x >= left - widen && x < right + widen && y >= top - widen && y < bottom + widen;
    };
    // Drops distant points before the foot of the perpendicular is worked out.
    if (!inBox(p.x, p.y, tolerance))
        return false;
    double fx, fy;
    if (a.x == b.x) {
        fx = a.x;
        fy = p.y;
    } else if (a.y == b.y) {
        fx = p.x;
        fy = a.y;
    } else {
        const double k = (double(b.y) - a.y) / (double(b.x) - a.x);
        // For a (0, 0), b (4, 4) and p (4, 0) the foot is (2, 2). The squared distance is 8, so
        // tolerance 3 accepts the point and tolerance 2 does not.
        fx = (p.x + k * (double(p.y) - a.y) + a.x * k * k) / (k * k + 1);
        fy = a.y + k * (fx - a.x);
    }
    // The foot must lie in the unwidened box; this keeps out points that are close to the line but
    // past the segment's ends.
    if (!inBox(TruncateToInt(fx + 0.5), TruncateToInt(fy + 0.5), 0))
        return false;
    // The offsets lose their fractions, so 3.9 units along one axis still passes a tolerance of 3.
    const int64_t dx = TruncateToInt(p.x - fx);
    const int64_t dy = TruncateToInt(p.y - fy);
    return dx * dx + dy * dy <= int64_t(tolerance) * tolerance;
}

double GetFocusPoint(const CPoint* c, CPoint& focus1, CPoint& focus2) {
    const double a = Distance(c[0].x, c[0].y, c[1].x, c[1].y) / 2;
    const double b = Distance(c[1].x, c[1].y, c[2].x, c[2].y) / 2;
    double major, minor;
    DPair v1, v2;
    // v1 and v2 become the ends of the major axis, the middles of the two shorter sides. Corners
    // (0, 0), (10, 0), (10, 6), (0, 6) give half-lengths 5 and 3, ends (10, 3) and (0, 3), d 1,
    // and foci (9, 3) and (1, 3).
    if (a > b) {
        major = a, minor = b;
        v1 = Mid(c[1], c[2]);
        v2 = Mid(c[3], c[0]);
    } else {
        major = b, minor = a;
        v1 = Mid(c[0], c[1]);
        v2 = Mid(c[2], c[3]);
    }
    const double d = major - std::sqrt(major * major - minor * minor); // axis end to the nearer focus
    // An upright axis has no slope to work with; here focus1 is the upper focus.
    if (v1.x == v2.x) {
        focus1.x = TruncateToInt(v1.x);
        focus2.x = TruncateToInt(v2.x);
        if (v2.y > v1.y) {
            focus1.y = TruncateToInt(v1.y + d);
            focus2.y = TruncateToInt(v2.y - d);
        } else {
            focus1.y = TruncateToInt(v2.y + d);
            focus2.y = TruncateToInt(v1.y - d);
        }
        return major;
    }
    const double k = (v2.y - v1.y) / (v2.x - v1.x);
    const double s = std::sqrt(1 + k * k);
    // The square root drops the sign, so the direction from v1 to v2 is kept apart.
    const double dir = v2.x > v1.x ? 1 : -1;
    focus1.x = TruncateToInt(v1.x + dir * d / s);
    focus2.x = TruncateToInt(v1.x + dir * (2 * major - d) / s);
    // Uses the x already truncated, so both x values must be set before this.
    focus1.y = TruncateToInt(v1.y + k * (focus1.x - v1.x));
    focus2.y = TruncateToInt(v1.y + k * (focus2.x - v1.x));
    return major;
}

namespace {

// Sum of the distances from p to the two foci, minus the major axis.
double FocalExcess(const CPoint* corners, CPoint p) {
    CPoint f1, f2;
    const double major = GetFocusPoint(corners, f1, f2);
    // With foci (9, 3) and (1, 3) and major 5, the point (0, 3) on the outline gives 9 + 1 - 10 =
    // 0; inside, the result is negative.
    return Distance(p.x, p.y, f1.x, f1.y) + Distance(p.x, p.y, f2.x, f2.y) - 2 * major;
}

} // namespace

bool IsPointInEllipse(const CPoint* corners, CPoint p) {
    return FocalExcess(corners, p) <= 0;
}

bool IsPointNearEllipse(const CPoint* corners, CPoint p) {
    const double excess = FocalExcess(corners, p);
    // Moving out along the major axis lengthens both distances, so the excess grows by 2 for each
    // unit and the band ends 5 units past the tip.
    return excess > -10 && excess < 10;
}

bool IsRectIntersect(CRect a, CRect b) {
    a.NormalizeRect();
    b.NormalizeRect();
    return std::max(a.left, b.left) <= std::min(a.right, b.right) &&
           std::max(a.top, b.top) <= std::min(a.bottom, b.bottom);
}

void EllipseToBezier(CRect rect, CDPoint* points) {
    constexpr double kFactor = 0.2761423749154; // 2/3 (sqrt 2 - 1): multiplies the full width and height
    const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const double cx = (l + r) * 0.5, cy = (t + b) * 0.5;
    const double ox = (r - l) * kFactor, oy = (b - t) * kFactor;
    const CDPoint out[13] = {{l, cy},      {l, cy - oy}, {cx - ox, t}, {cx, t},      {cx + ox, t},
                             {r, cy - oy}, {r, cy},      {r, cy + oy}, {cx + ox, b}, {cx, b},
                             {cx - ox, b}, {l, cy + oy}, {l, cy}};
    // The caller's array must hold 13 points; the last repeats the first, which closes the
    // outline.
    std::copy(out, out + 13, points);
}

double CardinalSplineValue(double y0, double y1, double y2, double y3, double tension, double t) {
    // The four weights add up to 1 for every t. Tension 0 at t 0.5 weighs y0 to y3 by -1/16, 9/16,
    // 9/16 and -1/16; tension 1 leaves y0 and y3 without effect.
    const double s = (1 - tension) / 2;
    const double t2 = t * t, t3 = t2 * t;
    return (t3 * (2 - s) + t2 * (s - 3) + 1) * y1 + s * (2 * t2 - t3 - t) * y0 +
           (t2 * (3 - 2 * s) + t3 * (s - 2) + s * t) * y2 + s * (t3 - t2) * y3;
}

bool IsDoubleEqual(double a, double b, double epsilon) {
    return std::fabs(a - b) <= epsilon;
}

double GetLineAngleF(PointF from, PointF to) {
    if (from.X != to.X)
        return std::atan2(double(to.Y) - from.Y, double(to.X) - from.X);
    // Coincident points also come here and give -pi/2.
    return to.Y > from.Y ? kPi / 2 : -kPi / 2;
}

double GetIncludedAngleF(PointF p, PointF q, PointF r) {
    // Not reduced to one turn: q at 170 degrees and r at -170 give -340, not 20.
    return GetLineAngleF(p, r) - GetLineAngleF(p, q);
}

double GetDistanceF(PointF a, PointF b) {
    const double dx = double(a.X) - b.X, dy = double(a.Y) - b.Y;
    return std::sqrt(dy * dy + dx * dx);
}

double GetPointLineDistanceF(PointF p, PointF q, PointF r) {
    // The sine makes whole turns in the difference harmless. For p (0, 0), q (10, 0) and r (3, 4)
    // it is 5 * 0.8 = 4, positive because y grows downward.
    return GetDistanceF(p, r) * std::sin(GetLineAngleF(p, r) - GetLineAngleF(p, q));
}

PointF* GetProjectPointF(PointF& result, PointF origin, PointF towards, PointF point) {
    const double alpha = GetLineAngleF(origin, towards);
    // Negative when point lies behind origin, so the foot may fall outside the stretch between
    // origin and towards.
    const double length = GetDistanceF(origin, point) * std::cos(GetLineAngleF(origin, point) - alpha);
    result = PointF(float(origin.X + length * std::cos(alpha)), float(origin.Y + length * std::sin(alpha)));
    return &result;
}

PointF* GetPerpendicularPoint(PointF& result, PointF start, PointF end, double distance) {
    const double alpha = GetLineAngleF(start, end);
    // Start (0, 0), end (10, 0) and distance 2 give (10, 2); a negative distance picks the other
    // side.
    result = PointF(float(end.X - distance * std::sin(alpha)), float(end.Y + distance * std::cos(alpha)));
    return &result;
}
