/*
 * Implements vector arithmetic, position tests and angle handling on one pair of cartesian
 * coordinates. Polar input is converted on entry, and magnitude and direction are computed afresh
 * on request. The compound operators do the arithmetic and the plain ones apply them to a copy.
 * Rotation goes through the polar form, and the changes between global and relative frames combine
 * it with a shift.
 */
#include "graphics/geometry/vec_position.h"

#include "graphics/geometry/maths.h"

#include <cmath>
#include <cstdio>

namespace GeometryLib {

VecPosition::VecPosition(double px, double py, CoordSystemT cs) : x(0), y(0) {
    SetVecPosition(px, py, cs);
}

void VecPosition::SetVecPosition(double px, double py, CoordSystemT cs) {
    if (cs == CARTESIAN) {
        x = px;
        y = py;
    } else {
        // px is the magnitude and py the direction here: 2 and pi/2 give about (0, 2).
        x = px * std::cos(py);
        y = px * std::sin(py);
    }
}

VecPosition VecPosition::GetVecPositionFromPolar(double magnitude, double direction) {
    return VecPosition(magnitude, direction, POLAR);
}

bool VecPosition::SetX(double px) {
    x = px;
    return true;
}

bool VecPosition::SetY(double py) {
    y = py;
    return true;
}

VecPosition& VecPosition::operator=(double d) {
    x = y = d;
    return *this;
}

VecPosition& VecPosition::operator+=(const VecPosition& p) {
    x += p.x, y += p.y;
    return *this;
}

VecPosition& VecPosition::operator-=(const VecPosition& p) {
    x -= p.x, y -= p.y;
    return *this;
}

VecPosition& VecPosition::operator*=(const VecPosition& p) {
    x *= p.x, y *= p.y;
    return *this;
}

VecPosition& VecPosition::operator/=(const VecPosition& p) {
    x /= p.x, y /= p.y;
    return *this;
}

VecPosition& VecPosition::operator+=(double d) {
    x += d, y += d;
    return *this;
}

VecPosition& VecPosition::operator-=(double d) {
    x -= d, y -= d;
    return *this;
}

VecPosition& VecPosition::operator*=(double d) {
    x *= d, y *= d;
    return *this;
}

VecPosition& VecPosition::operator/=(double d) {
    x /= d, y /= d;
    return *this;
}

// The compound operator works on a temporary copy, so this vector stays unchanged; the other
// binary operators do the same.
VecPosition VecPosition::operator+(const VecPosition& p) const {
    return VecPosition(*this) += p;
}

VecPosition VecPosition::operator-(const VecPosition& p) const {
    return VecPosition(*this) -= p;
}

VecPosition VecPosition::operator*(const VecPosition& p) const {
    return VecPosition(*this) *= p;
}

VecPosition VecPosition::operator/(const VecPosition& p) const {
    return VecPosition(*this) /= p;
}

VecPosition VecPosition::operator+(double d) const {
    return VecPosition(*this) += d;
}

VecPosition VecPosition::operator-(double d) const {
    return VecPosition(*this) -= d;
}

VecPosition VecPosition::operator*(double d) const {
    return VecPosition(*this) *= d;
}

VecPosition VecPosition::operator/(double d) const {
    return VecPosition(*this) /= d;
}

VecPosition VecPosition::operator-() const {
    return VecPosition(-x, -y);
}

bool VecPosition::operator==(const VecPosition& p) const {
    return std::fabs(x - p.x) < kEpsilon && std::fabs(y - p.y) < kEpsilon;
}

// Not written as the negation of ==: if x is not-a-number and the y are equal, both operators
// answer false.
bool VecPosition::operator!=(const VecPosition& p) const {
    return std::fabs(x - p.x) > kEpsilon || std::fabs(y - p.y) > kEpsilon;
}

bool VecPosition::operator==(double d) const {
    return *this == VecPosition(d, d);
}

bool VecPosition::operator!=(double d) const {
    return *this != VecPosition(d, d);
}

double VecPosition::GetMagnitude() const {
    return std::sqrt(x * x + y * y);
}

// Lies in [-pi, pi], and the zero vector gives 0 because atan2(0, 0) is 0.
double VecPosition::GetDirection() const {
    return std::atan2(y, x);
}

double VecPosition::GetDistanceTo(const VecPosition& p) const {
    return (*this - p).GetMagnitude();
}

bool VecPosition::IsRightOf(const VecPosition& p) const {
    return IsRightOf(p.x);
}

// Equality counts and no kEpsilon applies, so a point is both right and left of itself. This is
// what makes the IsBetween ranges include their ends.
bool VecPosition::IsRightOf(double d) const {
    return d <= x;
}

bool VecPosition::IsLeftOf(const VecPosition& p) const {
    return IsLeftOf(p.x);
}

bool VecPosition::IsLeftOf(double d) const {
    return d >= x;
}

bool VecPosition::IsTopOf(const VecPosition& p) const {
    return IsTopOf(p.y);
}

// Top means larger y, as the y axis points up.
bool VecPosition::IsTopOf(double d) const {
    return d <= y;
}

bool VecPosition::IsButtomOf(const VecPosition& p) const {
    return IsButtomOf(p.y);
}

bool VecPosition::IsButtomOf(double d) const {
    return d >= y;
}

bool VecPosition::IsBetweenX(const VecPosition& p1, const VecPosition& p2) const {
    return IsBetweenX(p1.x, p2.x);
}

bool VecPosition::IsBetweenX(double d1, double d2) const {
    return IsRightOf(d1) && IsLeftOf(d2);
}

bool VecPosition::IsBetweenY(const VecPosition& p1, const VecPosition& p2) const {
    return IsBetweenY(p1.y, p2.y);
}

bool VecPosition::IsBetweenY(double d1, double d2) const {
    return IsTopOf(d1) && IsButtomOf(d2);
}

VecPosition VecPosition::SetMagnitude(double magnitude) {
    const double current = GetMagnitude();
    // Guards the division: a near-zero vector has no usable direction to stretch. (3, 4) set to
    // magnitude 10 is multiplied by 2 into (6, 8); a negative magnitude reverses the direction.
    if (current > kEpsilon)
        *this *= magnitude / current;
    return *this;
}

// The result has length 1 only if the vector was longer than kEpsilon.
VecPosition VecPosition::Normalize() {
    return SetMagnitude(1);
}

VecPosition VecPosition::Rotate(double angle) {
    // Both arguments are computed before SetVecPosition overwrites x and y. A positive angle turns
    // from the x axis towards the y axis: (1, 0) by pi/2 becomes about (0, 1).
    SetVecPosition(GetMagnitude(), GetDirection() + angle, POLAR);
    return *this;
}

// The shift must come before the turn, since Rotate turns about (0, 0). With origin (1, 2) and
// angle pi/2, (3, 2) becomes (2, 0) and then about (0, -2).
VecPosition VecPosition::GlobalToRelative(const VecPosition& origin, double angle) {
    *this -= origin;
    return Rotate(-angle);
}

// Undoes GlobalToRelative by the opposite steps in the opposite order: (0, -2) turns back to (2,
// 0), then shifts to (3, 2).
VecPosition VecPosition::RelativeToGlobal(const VecPosition& origin, double angle) {
    Rotate(angle);
    *this += origin;
    return *this;
}

// Fraction 0 gives this point and 1 gives p; values outside [0, 1] extend past the ends. From (0,
// 0) to (10, 20), 0.25 gives (2.5, 5).
VecPosition VecPosition::GetVecPositionOnLineFraction(const VecPosition& p, double fraction) const {
    return *this * (1 - fraction) + p * fraction;
}

double VecPosition::NormalizeAngle(double angle) {
    // The bound keeps the loops below to about 160 steps; an infinite angle would never leave
    // them.
    if (!std::isfinite(angle) || std::fabs(angle) > 1000)
        return 0;
    while (angle >= kPi)
        angle -= 2 * kPi;
    while (angle < -kPi)
        angle += 2 * kPi;
    return angle;
}

double VecPosition::NormalizeAngle2PI(double angle) {
    if (!std::isfinite(angle))
        return 0;
    if (angle >= 0 && angle < 2 * kPi)
        return angle;
    // One remainder in place of a loop of additions, which would never end for large magnitudes.
    double r = std::fmod(angle, 2 * kPi);
    if (r < 0)
        r += 2 * kPi;
    // A tiny negative remainder such as -1e-20 plus 2 pi rounds to 2 pi itself, which lies outside
    // the range, so it becomes 0.
    return r < 2 * kPi ? r : 0;
}

void VecPosition::ToString(char* buffer, std::size_t size, CoordSystemT cs) const {
    if (!buffer || size == 0)
        return;
    if (cs == CARTESIAN)
        std::snprintf(buffer, size, "( %5.2f, %5.2f )", x, y);
    else
        std::snprintf(buffer, size, "( r: %5.2f, phi: %5.2f )", GetMagnitude(), GetDirection());
}

} // namespace GeometryLib
