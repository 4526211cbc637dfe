/*
 * Supplies stateless number helpers: rounding and clamping, trigonometry in degrees, geometric
 * series and quadratic roots. The degree functions convert with Deg2Rad or Rad2Deg around the
 * standard radian functions. The series functions all rearrange sum = first * (1 - ratio^length) /
 * (1 - ratio), or its limit for endless length.
 */
#include "graphics/geometry/maths.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace GeometryLib {

int Maths::Sign(double x) {
    return x > 0 ? 1 : -1;
}

int Maths::Round(double x) {
    if (std::isnan(x))
        return 0;
    if (x >= 0)
        return x + 0.5 >= 2147483647.0 ? INT_MAX : static_cast<int>(x + 0.5);
    // Negative values are shifted into the positive range, so halves round up.
    const double shifted = x + 2147483647.0;
    if (shifted < 0)
        return INT_MIN;
    // The cast truncates, which equals rounding down only for positive numbers, hence the shift:
    // -2.6 becomes 2147483644.4, plus 0.5 truncates to 2147483644, and shifting back gives -3.
    return static_cast<int>(shifted + 0.5) - 2147483647;
}

double Maths::rint(double x) {
    return std::floor(x);
}

// Draws from std::rand, so std::srand determines the sequence.
double Maths::drand48() {
    return (std::rand() % 100) / 100.0;
}

double Maths::Limit(double& v, double lo, double hi) {
    // Only the local copies of the bounds are swapped; the caller's v alone is written.
    if (lo > hi)
        std::swap(lo, hi);
    if (v < lo)
        v = lo;
    else if (v > hi)
        v = hi;
    return v;
}

double Maths::Max(double a, double b) {
    return a > b ? a : b;
}

double Maths::Min(double a, double b) {
    return a < b ? a : b;
}

double Maths::Rad2Deg(double x) {
    return x * 180 / kPi;
}

double Maths::Deg2Rad(double x) {
    return x * kPi / 180;
}

double Maths::cosDeg(double x) {
    return std::cos(Deg2Rad(x));
}

double Maths::sinDeg(double x) {
    return std::sin(Deg2Rad(x));
}

double Maths::tanDeg(double x) {
    return std::tan(Deg2Rad(x));
}

double Maths::atanDeg(double x) {
    return Rad2Deg(std::atan(x));
}

double Maths::atan2Deg(double y, double x) {
    if (std::fabs(y) < kEpsilon && std::fabs(x) < kEpsilon)
        return 0;
    return Rad2Deg(std::atan2(y, x));
}

double Maths::acosDeg(double x) {
    // Rounding can push a computed cosine just past 1, where std::acos would give not-a-number.
    if (x >= 1)
        return 0;
    if (x <= -1)
        return 180;
    return Rad2Deg(std::acos(x));
}

double Maths::asinDeg(double x) {
    if (x >= 1)
        return 90;
    if (x <= -1)
        return -90;
    return Rad2Deg(std::asin(x));
}

double Geometry::GetLengthGeomSeries(double first, double ratio, double sum) {
    // d is ratio^length: first 1, ratio 2, sum 7 give d = 8 and log 8 / log 2 = 3 terms. No real
    // length gives a d of 0 or less.
    const double d = (ratio - 1) * sum / first + 1;
    if (d <= 0)
        return -1;
    return std::log(d) / std::log(ratio);
}

double Geometry::GetSumGeomSeries(double first, double ratio, double length) {
    return first * (1 - std::pow(ratio, length)) / (1 - ratio);
}

// Holds for |ratio| < 1, where ratio^length goes to 0.
double Geometry::GetSumInfGeomSeries(double first, double ratio) {
    return first / (1 - ratio);
}

double Geometry::GetFirstGeomSeries(double sum, double ratio, double length) {
    return sum * (1 - ratio) / (1 - std::pow(ratio, length));
}

double Geometry::GetFirstInfGeomSeries(double sum, double ratio) {
    return sum * (1 - ratio);
}

// Needs a nonzero a. Either pointer may be null, and s2 stays unwritten unless there are two
// roots. For t^2 - 3t + 2 the discriminant is 1, so s1 = 2 and s2 = 1.
int Geometry::AbcFormula(double a, double b, double c, double* s1, double* s2) {
    const double discr = b * b - 4 * a * c;
    if (std::fabs(discr) < kEpsilon) {
        if (s1)
            *s1 = -b / (2 * a);
        return 1;
    }
    if (discr < 0)
        return 0;
    const double root = std::sqrt(discr);
    if (s1)
        *s1 = (-b + root) / (2 * a);
    if (s2)
        *s2 = (-b - root) / (2 * a);
    return 2;
}

} // namespace GeometryLib
