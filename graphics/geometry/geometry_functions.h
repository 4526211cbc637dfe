#pragma once
// Plane geometry on the page: turning points, bounding rectangles, hit tests against segments, turned
// rectangles, ellipses and curves, and a few functions on float points. Page coordinates have y downwards;
// a positive angle (radians) turns counter-clockwise on the screen, and a turn by less than 0.01 in
// magnitude is no turn. Results are rounded half away from zero or truncated toward zero as each says.
// Nothing here keeps state or allocates, except IsPointNearCardinal.

#include "graphics/geometry/d_point.h"
#include "graphics/geometry/int_convert.h"
#include "platform/ui/gdi/types.h"

// ---- turning and bounding

// Whether angle turns at all: one of at most 0.01 in magnitude is no turn.
constexpr bool IsTurned(double angle) {
    return angle < -0.01 || angle > 0.01;
}

// point turned by angle about centre, rounded.
vexa::ui::CPoint RotatePoint(double angle, vexa::ui::CPoint centre, vexa::ui::CPoint point);
// Turns point in place, without rounding.
void RotateDPoint(double angle, CDPoint centre, CDPoint& point);
// Bounding rectangle of the points, truncated; widened by 1 on each side where it would have no width or
// height. A count below 1 leaves rect as it was.
void GetRectByPoints(vexa::ui::CRect& rect, const CDPoint* points, short count);
// rect widened by by on each side (narrowed where by is negative), saturating at the ends of the integer
// range. Inline, with RealRectAround: every move and extent of a component goes through them.
inline vexa::ui::CRect WidenedRect(vexa::ui::CRect rect, int by) {
    return vexa::ui::CRect(Saturated(rect.left, -by), Saturated(rect.top, -by), Saturated(rect.right, by),
                           Saturated(rect.bottom, by));
}
// The extent of rect at zoom: rect normalised, scaled, turned by angle about its centre and bounded, then
// widened by 3 on each side, saturating at the ends of the integer range.
inline vexa::ui::CRect RealRectAround(vexa::ui::CRect rect, float angle, double zoom) {
    rect.NormalizeRect();
    const double l = rect.left * zoom, t = rect.top * zoom, r = rect.right * zoom, b = rect.bottom * zoom;
    vexa::ui::CRect out;
    if (IsTurned(angle)) {
        const CDPoint centre((l + r) / 2, (t + b) / 2);
        CDPoint corners[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
        for (CDPoint& p : corners)
            RotateDPoint(angle, centre, p);
        GetRectByPoints(out, corners, 4);
    } else {
        out = vexa::ui::CRect(TruncateToInt(l), TruncateToInt(t), TruncateToInt(r), TruncateToInt(b));
    }
    // A damaged page may put a corner at the end of the range.
    return WidenedRect(out, 3);
}
// The square of half-width half around the point (its coordinates truncated).
vexa::ui::CRect GetPointRect(vexa::ui::CPoint point, short half);
vexa::ui::CRect GetPointRect(CDPoint point, short half);

// ---- hit tests

// The perpendicular projection of p falls within the segment a-b.
bool IsPointInLine(vexa::ui::CPoint a, vexa::ui::CPoint b, vexa::ui::CPoint p);
// p inside the (possibly turned) rectangle of the corners; only the first three are used.
bool IsPointInRect(const vexa::ui::CPoint* corners, vexa::ui::CPoint p);
// p inside rect turned by angle about its centre (right and bottom edges outside).
bool IsPointInRect(vexa::ui::CRect rect, float angle, vexa::ui::CPoint p);
// p within tolerance of the segment a-b; for a == b only p == a.
bool IsPointNearLine(vexa::ui::CPoint a, vexa::ui::CPoint b, vexa::ui::CPoint p, int tolerance);
// Foci of the ellipse inscribed in the four corners; answers its major semi-axis.
double GetFocusPoint(const vexa::ui::CPoint* corners, vexa::ui::CPoint& focus1, vexa::ui::CPoint& focus2);
bool IsPointInEllipse(const vexa::ui::CPoint* corners, vexa::ui::CPoint p);
// Within a band of 10 page units of the outline, whatever the zoom.
bool IsPointNearEllipse(const vexa::ui::CPoint* corners, vexa::ui::CPoint p);
// p near the cardinal spline (tension 0.5) through the points. Allocates.
bool IsPointNearCardinal(const vexa::ui::CPoint* points, int count, vexa::ui::CPoint p, double tolerance);
// The two rectangles, each put in order first, overlap or touch.
bool IsRectIntersect(vexa::ui::CRect a, vexa::ui::CRect b);
// A union with rect leaves area as it is: rect is empty, or lies inside area (a non-empty one), edges
// included. Inline: the page's extent walk asks it of every extent.
constexpr bool IsRectCovered(const vexa::ui::CRect& area, const vexa::ui::CRect& rect) {
    return rect.IsRectEmpty() || (!area.IsRectEmpty() && area.left <= rect.left && area.top <= rect.top &&
                                  rect.right <= area.right && rect.bottom <= area.bottom);
}

// ---- curves

// The 13 control points of the four cubic Beziers of the ellipse in rect, from its left end over the top,
// the right end and the bottom back to the left end.
void EllipseToBezier(vexa::ui::CRect rect, CDPoint* points);
// One ordinate of a cardinal spline segment: y1 at t = 0, y2 at t = 1.
double CardinalSplineValue(double y0, double y1, double y2, double y3, double tension, double t);

bool IsDoubleEqual(double a, double b, double epsilon);

// ---- float points (angles measured with y downward, so they turn clockwise on the screen)

double GetLineAngleF(vexa::ui::PointF from, vexa::ui::PointF to);
// Angle of p -> r minus angle of p -> q.
double GetIncludedAngleF(vexa::ui::PointF p, vexa::ui::PointF q, vexa::ui::PointF r);
double GetDistanceF(vexa::ui::PointF a, vexa::ui::PointF b);
// Signed distance of r from the line through p towards q.
double GetPointLineDistanceF(vexa::ui::PointF p, vexa::ui::PointF q, vexa::ui::PointF r);
// Foot of the perpendicular from point onto the line from origin towards towards; answers &result.
vexa::ui::PointF* GetProjectPointF(vexa::ui::PointF& result, vexa::ui::PointF origin,
                                   vexa::ui::PointF towards, vexa::ui::PointF point);
// The point at distance from end, a quarter turn from the direction start -> end; answers &result.
vexa::ui::PointF* GetPerpendicularPoint(vexa::ui::PointF& result, vexa::ui::PointF start,
                                        vexa::ui::PointF end, double distance);
