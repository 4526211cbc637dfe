/*
 * Works with lines held as a*y + b*x + c = 0, so a is 0 for a vertical line and b is 0 for a level
 * one. Closest points and distances come from crossing the line with its perpendicular, and circle
 * crossings from a quadratic.
 */
#include "graphics/geometry/line.h"

#include "graphics/geometry/circle.h"
#include "graphics/geometry/maths.h"

#include <cmath>

namespace GeometryLib {

Line::Line(double pa, double pb, double pc) : a(pa), b(pb), c(pc) {}

void Line::SetLine(double pa, double pb, double pc) {
    a = pa, b = pb, c = pc;
}

double Line::GetYGivenX(double x) const {
    // A vertical line has no single y for an x; 0 is answered instead.
    return a == 0 ? 0 : -(b * x + c) / a;
}

double Line::GetXGivenY(double y) const {
    return b == 0 ? 0 : -(a * y + c) / b;
}

double Line::GetSlope() const {
    return -b / a;
}

Line Line::MakeLineFromTwoPoints(const VecPosition& p1, const VecPosition& p2) {
    if (std::fabs(p2.GetX() - p1.GetX()) < kEpsilon)
        return Line(0, 1, -p2.GetX());
    const double m = (p2.GetY() - p1.GetY()) / (p2.GetX() - p1.GetX());
    // Points (0, 1) and (2, 5) give m 2 and the line (1, -2, -1), that is y = 2x + 1.
    return Line(1, -m, m * p2.GetX() - p2.GetY());
}

Line Line::MakeLineFromPositionAndAngle(const VecPosition& p, double angle) {
    return MakeLineFromTwoPoints(p, p + VecPosition(std::cos(angle), std::sin(angle)));
}

Line Line::GetPerpendicularLine(const VecPosition& p) const {
    // Swapping the coefficients and negating one turns the direction by a right angle; the last
    // term makes the line pass through p.
    return Line(b, -a, a * p.GetX() - b * p.GetY());
}

VecPosition Line::GetIntersection(const Line& other) const {
    // Parallel lines answer (0, 0), the same as a crossing at the origin.
    if (b / a == other.b / other.a)
        return VecPosition(0, 0);
    double x;
    double y;
    if (a == 0) {
        x = -c / b;
        y = other.GetYGivenX(x);
    } else if (other.a == 0) {
        x = -other.c / other.b;
        y = GetYGivenX(x);
    } else {
        // For (1, -2, -1) and its perpendicular through (5, 1), which is (-2, -1, 7), x is 5 / 5 =
        // 1 and y is 3.
        x = (a * other.c - other.a * c) / (other.a * b - a * other.b);
        y = GetYGivenX(x);
    }
    return VecPosition(x, y);
}

VecPosition Line::GetPointOnLineClosestTo(const VecPosition& p) const {
    return GetIntersection(GetPerpendicularLine(p));
}

double Line::GetDistanceWithPoint(const VecPosition& p) const {
    return p.GetDistanceTo(GetPointOnLineClosestTo(p));
}

bool Line::IsInBetween(const VecPosition& p, const VecPosition& p1, const VecPosition& p2) const {
    const VecPosition q = GetPointOnLineClosestTo(p);
    const double length = p1.GetDistanceTo(p2);
    // Holds between the ends only if p1 and p2 lie on this line.
    return q.GetDistanceTo(p1) <= length && q.GetDistanceTo(p2) <= length;
}

VecPosition Line::GetPointInLine(const VecPosition& p, double d) const {
    if (a == 0)
        return VecPosition(p.GetX(), p.GetY() + d);
    // Only the x of p is used; y comes from the line. On y = 2x + 1, d of sqrt 5 moves x by 1 and
    // y by 2.
    const double x = p.GetX() + d / std::sqrt(1 + (b / a) * (b / a));
    return VecPosition(x, -(b * x + c) / a);
}

int Line::GetCircleIntersectionPoints(const Circle& circle, VecPosition* p1, VecPosition* p2) const {
    const double x0 = circle.GetCenter().GetX(), y0 = circle.GetCenter().GetY();
    const double r = circle.GetRadius();
    double s1 = 0, s2 = 0;
    int count;
    if (std::fabs(a) < kEpsilon) {
        const double x = -c / b;
        // With x fixed, the circle's equation becomes a quadratic in y; the general case below
        // solves for x instead. Both points are written whatever the count.
        count = Geometry::AbcFormula(1, -2 * y0, (x - x0) * (x - x0) + y0 * y0 - r * r, &s1, &s2);
        if (p1)
            p1->SetVecPosition(x, s1);
        if (p2)
            p2->SetVecPosition(x, s2);
        return count;
    }
    const double m = -b / a, k = -c / a; // y = m*x + k
    count = Geometry::AbcFormula(m * m + 1, 2 * (k * m - x0 - y0 * m),
                                 k * k + x0 * x0 - 2 * y0 * k + y0 * y0 - r * r, &s1, &s2);
    if (p1)
        p1->SetVecPosition(s1, m * s1 + k);
    if (p2)
        p2->SetVecPosition(s2, m * s2 + k);
    return count;
}

} // namespace GeometryLib
