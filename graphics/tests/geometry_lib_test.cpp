/*
 * Checks a double-precision geometry library: rounding and angle helpers, series and quadratic
 * roots, and the position type on which its circles, lines and rectangles are built. Angles are in
 * radians except in the helpers that say degrees, and y grows upward, so a positive turn goes from
 * the x axis toward positive y. Comparing two positions with == allows a small error in each
 * coordinate, while EXPECT_EQ on a coefficient is exact. Input without a proper answer gives a
 * fixed fallback value or a count of zero. The tests share no objects.
 */
#include "graphics/geometry/circle.h"
#include "graphics/geometry/line.h"
#include "graphics/geometry/maths.h"
#include "graphics/geometry/rect.h"
#include "graphics/geometry/vec_position.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

using namespace GeometryLib;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(GeometryLibTest, MathsRoundAndSign) {
    // Zero counts as negative; a caller that treats zero separately has to test for it first.
    EXPECT_EQ(Maths::Sign(0), -1);
    EXPECT_EQ(Maths::Sign(0.1), 1);
    struct Case {
        double in;
        int out;
    };
    // Halves go up, not away from zero: 2.5 gives 3 but -2.5 gives -2, where RotatePoint turns
    // -2.5 into -3. Values outside the int range are held at its limits, and NaN gives 0.
    const Case cases[] = {{2.5, 3},        {2.49, 2},        {0, 0},           {-2.5, -2},
                          {-2.6, -3},      {-0.4, 0},        {1e300, INT_MAX}, {-1e300, INT_MIN},
                          {kInf, INT_MAX}, {-kInf, INT_MIN}, {kNaN, 0},        {-3e9, INT_MIN}};
    for (const Case& c : cases)
        EXPECT_EQ(Maths::Round(c.in), c.out) << c.in;
}

TEST(GeometryLibTest, MathsHelpers) {
    double v = 5;
    // The bounds may come in either order, and the value is changed in place as well as returned:
    // 5 limited by 3 and 1 becomes 3.
    EXPECT_EQ(Maths::Limit(v, 3, 1), 3);
    EXPECT_EQ(v, 3);
    // This goes down to -2, while Round takes -2.5 up to -2, so the two are not interchangeable
    // for negative halves.
    EXPECT_EQ(Maths::rint(-1.5), -2);
    EXPECT_DOUBLE_EQ(Maths::atan2Deg(1, 1), 45);
    // The true angle would be 135 degrees, but when both arguments are nearly zero the direction
    // is treated as undefined and 0 is returned.
    EXPECT_EQ(Maths::atan2Deg(1e-7, -1e-7), 0);
    // Arguments outside -1 to 1 are held at the nearer limit, so a small overshoot in an earlier
    // calculation does not turn into NaN.
    EXPECT_EQ(Maths::acosDeg(1.5), 0);
    EXPECT_EQ(Maths::acosDeg(-2), 180);
    EXPECT_EQ(Maths::asinDeg(2), 90);
    EXPECT_EQ(Maths::asinDeg(-1), -90);
    for (int i = 0; i < 50; ++i) {
        const double r = Maths::drand48();
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 0.99);
    }
}

TEST(GeometryLibTest, SeriesAndQuadratics) {
    // With first term 1 and ratio 2, the terms 1 + 2 + 4 make 7, so the length is 3. A sum that no
    // length can reach gives -1.
    EXPECT_DOUBLE_EQ(Geometry::GetLengthGeomSeries(1, 2, 7), 3);
    EXPECT_EQ(Geometry::GetLengthGeomSeries(1, 2, -2), -1);
    EXPECT_DOUBLE_EQ(Geometry::GetSumGeomSeries(1, 2, 3), 7);
    EXPECT_DOUBLE_EQ(Geometry::GetFirstGeomSeries(7, 2, 3), 1);
    EXPECT_DOUBLE_EQ(Geometry::GetSumInfGeomSeries(1, 0.5), 2);
    EXPECT_DOUBLE_EQ(Geometry::GetFirstInfGeomSeries(2, 0.5), 1);

    double s1 = 99, s2 = 99;
    // The return value is the number of real roots. Without any, the outputs keep their old
    // contents, so the count has to be checked before they are read. With two roots, the one using
    // the positive square root comes first: 2, then -2.
    EXPECT_EQ(Geometry::AbcFormula(1, -2, 1, &s1, &s2), 1);
    EXPECT_EQ(s1, 1);
    s1 = s2 = 99;
    EXPECT_EQ(Geometry::AbcFormula(1, 0, 1, &s1, &s2), 0);
    EXPECT_EQ(s1, 99);
    EXPECT_EQ(Geometry::AbcFormula(1, 0, -4, &s1, &s2), 2);
    EXPECT_EQ(s1, 2);
    EXPECT_EQ(s2, -2);
}

TEST(GeometryLibTest, VecPositionComparisons) {
    EXPECT_TRUE(VecPosition(1, 2) == VecPosition(1.0000005, 2));
    // At a difference of 1e-6 both == and != are false, so neither operator can be replaced by the
    // negation of the other.
    EXPECT_FALSE(VecPosition(0, 0) == VecPosition(1e-6, 0));
    EXPECT_FALSE(VecPosition(0, 0) != VecPosition(1e-6, 0));
    EXPECT_TRUE(VecPosition(0, 0) != VecPosition(2e-6, 0));
    // Against a number, both coordinates must match: (3, 4) differs from 3 although its x agrees.
    EXPECT_TRUE(VecPosition(3, 3) == 3.0);
    EXPECT_TRUE(VecPosition(3, 4) != 3.0);
}

TEST(GeometryLibTest, VecPositionArithmeticAndPolar) {
    VecPosition p = VecPosition::GetVecPositionFromPolar(2, M_PI / 2);
    EXPECT_NEAR(p.GetX(), 0, 1e-12);
    EXPECT_NEAR(p.GetY(), 2, 1e-12);
    EXPECT_TRUE((VecPosition(1, 2) + VecPosition(3, 4)) == VecPosition(4, 6));
    EXPECT_TRUE((VecPosition(1, 2) * 2.0) == VecPosition(2, 4));
    EXPECT_TRUE((VecPosition(1, 2) / VecPosition(2, 4)) == VecPosition(0.5, 0.5));
    EXPECT_TRUE(-VecPosition(1, -2) == VecPosition(-1, 2));
    VecPosition q;
    q = 7.0;
    EXPECT_TRUE(q == VecPosition(7, 7));

    VecPosition v(3, 4);
    EXPECT_EQ(v.GetMagnitude(), 5);
    EXPECT_TRUE(v.SetMagnitude(10) == VecPosition(6, 8));
    VecPosition zero;
    // A vector of length zero has no direction to scale and stays at the origin instead of being
    // divided by zero.
    EXPECT_TRUE(zero.Normalize() == VecPosition(0, 0));
    VecPosition r(1, 0);
    // This turn goes toward positive y, opposite to RotatePoint, which takes (10, 0) to (0, -10)
    // for the same angle.
    EXPECT_TRUE(r.Rotate(M_PI / 2) == VecPosition(0, 1));
    VecPosition g(2, 1);
    // The origin is subtracted first and the turn undone after: (2, 1) - (1, 1) = (1, 0), turned
    // by -pi/2, is (0, -1). The call changes `g` itself, so the next line starts from (0, -1) and
    // restores (2, 1).
    EXPECT_TRUE(g.GlobalToRelative(VecPosition(1, 1), M_PI / 2) == VecPosition(0, -1));
    EXPECT_TRUE(g.RelativeToGlobal(VecPosition(1, 1), M_PI / 2) == VecPosition(2, 1));
    EXPECT_TRUE(VecPosition(0, 0).GetVecPositionOnLineFraction(VecPosition(4, 2), 0.5) == VecPosition(2, 1));
    EXPECT_TRUE(VecPosition(2, 2).IsBetweenX(VecPosition(1, 0), VecPosition(2, 0)));
    EXPECT_FALSE(VecPosition(2, 2).IsBetweenX(3, 1)); // bounds are not reordered
    EXPECT_TRUE(VecPosition(2, 2).IsBetweenY(2, 5));
}

TEST(GeometryLibTest, NormalizeAngles) {
    // Taking off whole turns would leave about 1.97, but an angle this large is not reduced; it
    // gives 0, as NaN and infinity do.
    EXPECT_EQ(VecPosition::NormalizeAngle(1001), 0);
    // The range includes -pi and excludes pi, so each direction has a single value.
    EXPECT_DOUBLE_EQ(VecPosition::NormalizeAngle(M_PI), -M_PI);
    EXPECT_DOUBLE_EQ(VecPosition::NormalizeAngle(-M_PI), -M_PI);
    EXPECT_NEAR(VecPosition::NormalizeAngle(3 * M_PI / 2), -M_PI / 2, 1e-12);
    EXPECT_EQ(VecPosition::NormalizeAngle(kNaN), 0);
    EXPECT_EQ(VecPosition::NormalizeAngle(kInf), 0);
    EXPECT_DOUBLE_EQ(VecPosition::NormalizeAngle2PI(-0.5), 2 * M_PI - 0.5);
    EXPECT_EQ(VecPosition::NormalizeAngle2PI(1.0), 1.0);
    // Adding 2pi to -1e-300 rounds to exactly 2pi, which lies outside the half-open range, so the
    // result has to be checked again after the addition.
    for (double a : {kInf, -kInf, kNaN, 1e300, -1e300, 7.0, -1e-300}) {
        const double n = VecPosition::NormalizeAngle2PI(a);
        EXPECT_GE(n, 0) << a;
        EXPECT_LT(n, 2 * M_PI) << a;
    }
}

TEST(GeometryLibTest, ToStringStaysInItsBuffer) {
    char buf[64];
    VecPosition(1.5, -2).ToString(buf, sizeof buf);
    EXPECT_STREQ(buf, "(  1.50, -2.00 )");
    VecPosition(0, 2).ToString(buf, sizeof buf, POLAR);
    EXPECT_STREQ(buf, "( r:  2.00, phi:  1.57 )");
    char small[8];
    std::memset(small, 'x', sizeof small);
    // The size passed is 6 although the buffer has 8 bytes: five characters and the terminator
    // fit, and the 'x' in byte 6 shows that nothing was written past the given size.
    VecPosition(1e300, 1e300).ToString(small, 6);
    EXPECT_STREQ(small, "( 100");
    EXPECT_EQ(small[6], 'x');
}

TEST(GeometryLibTest, Circles) {
    Circle c;
    // A default circle has a radius of 0, a value SetRadius itself refuses; a refused call leaves
    // the old radius in place.
    EXPECT_TRUE(c.GetCenter() == VecPosition(-1000, -1000));
    EXPECT_EQ(c.GetRadius(), 0);
    EXPECT_FALSE(c.SetRadius(0));
    EXPECT_FALSE(c.SetRadius(-1));
    EXPECT_EQ(c.GetRadius(), 0);

    const Circle unit(VecPosition(0, 0), 1);
    EXPECT_FALSE(unit.IsInside(VecPosition(1, 0))); // on the circle
    EXPECT_TRUE(unit.IsInside(VecPosition(0.5, 0)));
    EXPECT_DOUBLE_EQ(unit.GetArea(), M_PI);

    VecPosition p1, p2;
    // Touching circles count as one intersection, yet both output points are filled with it.
    EXPECT_EQ(unit.GetIntersectionPoints(Circle(VecPosition(2, 0), 1), &p1, &p2), 1);
    EXPECT_TRUE(p1 == VecPosition(1, 0));
    EXPECT_TRUE(p2 == VecPosition(1, 0));
    EXPECT_EQ(unit.GetIntersectionPoints(Circle(VecPosition(3, 0), 1), &p1, &p2), 0);
    EXPECT_EQ(unit.GetIntersectionPoints(Circle(VecPosition(1, 0), 1), &p1, &p2), 2);
    EXPECT_NEAR(p1.GetX(), 0.5, 1e-12);
    // Only the magnitude of y is compared, so the test does not depend on which of the two points
    // comes first.
    EXPECT_NEAR(std::fabs(p1.GetY()), std::sqrt(3.0) / 2, 1e-12);

    // The small circle reaches at most 2.41 from the centre of the large one and lies wholly
    // inside it, so the shared area is its full area, pi.
    EXPECT_DOUBLE_EQ(Circle(VecPosition(0, 0), 5).GetIntersectionArea(Circle(VecPosition(1, 1), 1)), M_PI);
    EXPECT_EQ(unit.GetIntersectionArea(Circle(VecPosition(3, 0), 1)), 0);
    // Two unit circles one radius apart share 2pi/3 - sqrt(3)/2.
    EXPECT_NEAR(unit.GetIntersectionArea(Circle(VecPosition(1, 0), 1)), 2 * M_PI / 3 - std::sqrt(3.0) / 2,
                1e-9);
}

TEST(GeometryLibTest, Lines) {
    // A line is stored as a*y + b*x + c = 0. These x values differ by only 1e-7, so the line is
    // made vertical, with a = 0 and c the negative x of the second point; a slope computed from
    // them would be huge.
    const Line vertical = Line::MakeLineFromTwoPoints(VecPosition(1, 1), VecPosition(1.0000001, 5));
    EXPECT_EQ(vertical.GetACoefficient(), 0);
    EXPECT_EQ(vertical.GetBCoefficient(), 1);
    EXPECT_DOUBLE_EQ(vertical.GetCCoefficient(), -1.0000001);

    const Line diagonal = Line::MakeLineFromTwoPoints(VecPosition(0, 0), VecPosition(2, 2));
    EXPECT_EQ(diagonal.GetACoefficient(), 1);
    EXPECT_EQ(diagonal.GetBCoefficient(), -1);
    EXPECT_EQ(diagonal.GetCCoefficient(), 0);
    const Line perpendicular = diagonal.GetPerpendicularLine(VecPosition(2, 0));
    EXPECT_EQ(perpendicular.GetACoefficient(), -1);
    EXPECT_EQ(perpendicular.GetBCoefficient(), -1);
    EXPECT_EQ(perpendicular.GetCCoefficient(), 2);
    EXPECT_TRUE(diagonal.GetIntersection(perpendicular) == VecPosition(1, 1));
    EXPECT_TRUE(diagonal.GetPointOnLineClosestTo(VecPosition(2, 0)) == VecPosition(1, 1));
    EXPECT_DOUBLE_EQ(diagonal.GetDistanceWithPoint(VecPosition(2, 0)), std::sqrt(2.0));

    const Line parallel = Line::MakeLineFromTwoPoints(VecPosition(0, 1), VecPosition(2, 3));
    // Parallel lines give (0, 0), which can also be a real crossing, so the result alone does not
    // tell the two cases apart.
    EXPECT_TRUE(diagonal.GetIntersection(parallel) == VecPosition(0, 0));
    EXPECT_TRUE(vertical.GetIntersection(diagonal) == VecPosition(1.0000001, 1.0000001));

    EXPECT_TRUE(diagonal.IsInBetween(VecPosition(2, 0), VecPosition(0, 0), VecPosition(2, 2)));
    // The point is projected onto the line first: (6, 0) lands on (3, 3), beyond the end at (2,
    // 2), while (2, 0) above lands on (1, 1).
    EXPECT_FALSE(diagonal.IsInBetween(VecPosition(6, 0), VecPosition(0, 0), VecPosition(2, 2)));
    EXPECT_TRUE(diagonal.GetPointInLine(VecPosition(0, 0), std::sqrt(2.0)) == VecPosition(1, 1));
    // On a vertical line a positive distance goes toward larger y.
    EXPECT_TRUE(vertical.GetPointInLine(VecPosition(1.0000001, 1), 2) == VecPosition(1.0000001, 3));
    EXPECT_DOUBLE_EQ(Line(1, -2, 3).GetYGivenX(1), -1);
    // A vertical line has no single y for an x, and a horizontal one no single x for a y; both
    // give 0.
    EXPECT_EQ(Line(0, 1, 3).GetYGivenX(1), 0);
    EXPECT_EQ(Line(1, 0, 3).GetXGivenY(1), 0);
    EXPECT_NEAR(Line::MakeLineFromPositionAndAngle(VecPosition(0, 0), M_PI / 4).GetSlope(), 1, 1e-12);
}

TEST(GeometryLibTest, LineMeetsCircle) {
    const Circle unit(VecPosition(0, 0), 1);
    VecPosition p1, p2;
    const Line horizontal = Line::MakeLineFromTwoPoints(VecPosition(-5, 0), VecPosition(5, 0));
    EXPECT_EQ(horizontal.GetCircleIntersectionPoints(unit, &p1, &p2), 2);
    // The crossing with the larger x comes first here, in keeping with the root order of
    // AbcFormula.
    EXPECT_TRUE(p1 == VecPosition(1, 0));
    EXPECT_TRUE(p2 == VecPosition(-1, 0));
    const Line vertical(0, 1, -1); // x = 1, touching
    EXPECT_EQ(vertical.GetCircleIntersectionPoints(unit, &p1, &p2), 1);
    EXPECT_TRUE(p1 == VecPosition(1, 0));
    EXPECT_EQ(Line(0, 1, -2).GetCircleIntersectionPoints(unit, &p1, &p2), 0);
}

TEST(GeometryLibTest, Rects) {
    // Any two opposite corners will do, since the constructor sorts them. Top is the larger y
    // here, so left top is (0, 3) and right bottom is (4, 1).
    const Rect r(VecPosition(4, 1), VecPosition(0, 3));
    EXPECT_TRUE(r.GetPosLeftTop() == VecPosition(0, 3));
    EXPECT_TRUE(r.GetPosRightBottom() == VecPosition(4, 1));
    EXPECT_TRUE(r.IsInside(VecPosition(4, 2))); // edges included
    EXPECT_TRUE(r.IsInside(VecPosition(0, 1)));
    EXPECT_FALSE(r.IsInside(VecPosition(2, 0.5)));
    Rect s;
    s.SetRight(2);
    s.SetTop(2);
    // Only the right and top edges were set, so the default left and bottom must already lie at or
    // below 1.
    EXPECT_TRUE(s.IsInside(VecPosition(1, 1)));
}

} // namespace
