/*
 * Keeps a centre and a radius and derives area, containment and the overlap of two circles from
 * them. The constructor with arguments and SetCircle both go through SetRadius, which holds the
 * radius at 0 or above. GetIntersectionArea settles the apart and nested cases itself and only
 * then asks GetIntersectionPoints for the chord.
 */
#include "graphics/geometry/circle.h"

#include "graphics/geometry/maths.h"

#include <algorithm>
#include <cmath>

namespace GeometryLib {

Circle::Circle() : center(-1000, -1000), radius(0) {}

Circle::Circle(const VecPosition& c, double r) : radius(0) {
    SetCircle(c, r);
}

bool Circle::SetCircle(const VecPosition& c, double r) {
    SetCenter(c);
    return SetRadius(r);
}

bool Circle::SetRadius(double r) {
    // Not-a-number fails this test too, so it is stored as 0.
    if (r > 0) {
        radius = r;
        return true;
    }
    radius = 0;
    return false;
}

bool Circle::SetCenter(const VecPosition& c) {
    center = c;
    return true;
}

double Circle::GetCircumference() const {
    return 2 * kPi * radius;
}

double Circle::GetArea() const {
    return kPi * radius * radius;
}

bool Circle::IsInside(const VecPosition& p) const {
    return center.GetDistanceTo(p) < radius;
}

int Circle::GetIntersectionPoints(const Circle& other, VecPosition* p1, VecPosition* p2) const {
    const double x0 = center.GetX(), y0 = center.GetY();
    const double r0 = radius, r1 = other.radius;
    const double d = center.GetDistanceTo(other.center);
    const double ux = (other.center.GetX() - x0) / d, uy = (other.center.GetY() - y0) / d;
    // Signed distance from this centre to the common chord. Centres (0, 0) and (6, 0) with radii 5
    // give t 3, q 16 and h 4, so the points are (3, 4) and (3, -4).
    const double t = (d * d + r0 * r0 - r1 * r1) / (2 * d);
    const double q = r0 * r0 - t * t;
    const double h = q > 0 ? std::sqrt(q) : 0;
    if (p1)
        p1->SetVecPosition(x0 + t * ux - uy * h, y0 + t * uy + ux * h);
    if (p2)
        p2->SetVecPosition(x0 + t * ux + uy * h, y0 + t * uy - ux * h);
    return q < 0 ? 0 : q == 0 ? 1 : 2;
}

double Circle::GetIntersectionArea(const Circle& other) const {
    const double r0 = radius, r1 = other.radius;
    const double d = center.GetDistanceTo(other.center);
    if (d > r0 + r1)
        return 0;
    // One circle lies within the other; equal centres also end here, before the division by d in
    // GetIntersectionPoints.
    if (d <= std::fabs(r1 - r0)) {
        const double r = std::min(r0, r1);
        return kPi * r * r;
    }
    VecPosition p1, p2;
    if (GetIntersectionPoints(other, &p1, &p2) != 2)
        return 0;
    const VecPosition mid = p1.GetVecPositionOnLineFraction(p2, 0.5);
    const double h = p1.GetDistanceTo(mid);
    const double d0 = mid.GetDistanceTo(center), d1 = mid.GetDistanceTo(other.center);
    // Each circle's part is the segment beyond the chord, seen from its centre.
    return r0 * r0 * std::asin(h / r0) - d0 * h + r1 * r1 * std::asin(h / r1) - d1 * h;
}

} // namespace GeometryLib
