/*
 * Pins down the results of free functions that turn points, compute extents and hit test lines,
 * rectangles, ellipses and splines. The tests share no state and can run in any order. Integer
 * results are compared exactly, so the direction in which a function rounds or truncates is part
 * of what callers may rely on, and it differs from one function to the next. Angles are in radians
 * and coordinates are screen coordinates with y growing downward. Several cases feed degenerate or
 * extreme input, such as zero-length lines, empty point lists and the limits of a 32-bit integer.
 */
#include "graphics/geometry/geometry_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::PointF;

TEST(GeometryTest, RotatePoint) {
    struct Case {
        double angle;
        CPoint centre, point, expected;
    };
    // With dx and dy measured from the centre, the cases fit x = dx cos a + dy sin a and y = dy
    // cos a - dx sin a. For (10, 0) and a quarter turn that gives (0, -10).
    const Case cases[] = {
        {0.005, {0, 0}, {10, 0}, {10, 0}}, // below the turn threshold
        {-0.005, {0, 0}, {10, 0}, {10, 0}},
        {M_PI / 2, {0, 0}, {10, 0}, {0, -10}}, // counter-clockwise on the screen
        {-M_PI / 2, {0, 0}, {10, 0}, {0, 10}},
        {M_PI, {5, 5}, {7, 5}, {3, 5}},
        {1.0, {3, 3}, {3, 3}, {3, 3}}, // the centre stays
        {M_PI, {0, 0}, {5, 0}, {-5, 0}},
        // (0, -5) turned by -pi/3 about (0, 0) lands on (4.33, -2.5) exactly: half away from zero gives -3.
        {-M_PI / 3, {0, 0}, {0, -5}, {4, -3}},
    };
    for (const Case& c : cases) {
        const CPoint got = RotatePoint(c.angle, c.centre, c.point);
        EXPECT_EQ(got, c.expected) << c.angle << " (" << got.x << ", " << got.y << ")";
    }
    // Non-finite angles and extreme coordinates stay defined.
    (void)RotatePoint(std::numeric_limits<double>::quiet_NaN(), {0, 0}, {10, 0});
    (void)RotatePoint(1.0, {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX});
}

TEST(GeometryTest, RotateDPointIsUnrounded) {
    CDPoint p(5, 0);
    // The point is changed in place, where RotatePoint returns a new one. By 2pi/3, (5, 0) goes to
    // (-2.5, -4.33) with the fractions kept.
    RotateDPoint(2 * M_PI / 3, CDPoint(0, 0), p);
    EXPECT_NEAR(p.x, -2.5, 1e-12);
    EXPECT_NEAR(p.y, -5 * std::sqrt(3.0) / 2, 1e-12);
    CDPoint q(5, 0);
    RotateDPoint(0.009, CDPoint(0, 0), q);
    // Turned by 0.009, the point would be at about (4.9998, -0.045), so exact equality shows that
    // such small angles are skipped.
    EXPECT_EQ(q, CDPoint(5, 0));
}

TEST(GeometryTest, DPoint) {
    EXPECT_EQ(CDPoint(1.5, -2.5) + CDPoint(1, 1), CDPoint(2.5, -1.5));
    EXPECT_EQ(CDPoint(1.5, -2) * 2, CDPoint(3, -4));
    EXPECT_EQ(CDPoint(0, 0).GetDistance(CDPoint(3, 4)), 5);
    EXPECT_EQ(CDPoint(0, 0).GetDistanceSquare(CDPoint(3, 4)), 25);
    EXPECT_EQ(CDPoint(1.5, -2.5).ToPoint(), CPoint(2, -2)); // +0.5, then toward zero
    EXPECT_EQ(CDPoint(CPoint(4, 5)), CDPoint(4, 5));
}

// A component's extent: scaled, turned, widened by 3, and held within the integer range however far a damaged
// page puts it.
TEST(GeometryTest, RealRectAroundScalesTurnsWidensAndSaturates) {
    struct Case {
        CRect rect;
        float angle;
        double zoom;
        CRect expected;
    };
    // The zoom comes before the margin, so the 3 units are not scaled: {10, 20, 50, 40} at zoom 2
    // is 20, 40, 100, 80 and then 17, 37, 103, 83. The turn is about the centre: 40 x 20 around
    // (20, 10) becomes x 10 to 30 and y -10 to 30 before widening. In the last case 4,000,000,000
    // exceeds the integer range and is held at INT32_MAX instead of wrapping.
    const Case cases[] = {
        {{10, 20, 50, 40}, 0.f, 1.0, {7, 17, 53, 43}},
        {{50, 40, 10, 20}, 0.f, 2.0, {17, 37, 103, 83}}, // inverted: normalised first
        // A quarter turn: the corners land a hair inside x = 10, which truncates to 9.
        {{0, 0, 40, 20}, static_cast<float>(M_PI / 2), 1.0, {6, -13, 33, 33}},
        {{0, 0, 40, 20}, 0.005f, 1.0, {-3, -3, 43, 23}}, // below the turn threshold
        {{INT32_MIN, 0, INT32_MAX, 10}, 0.f, 1.0, {INT32_MIN, -3, INT32_MAX, 13}},
        {{-5, INT32_MAX - 1, 5, INT32_MAX}, 0.f, 1.0, {-8, INT32_MAX - 4, 8, INT32_MAX}},
        {{0, 0, 1'000'000'000, 10}, 0.f, 4.0, {-3, -3, INT32_MAX, 43}},
    };
    for (const Case& c : cases) {
        const CRect got = RealRectAround(c.rect, c.angle, c.zoom);
        EXPECT_EQ(got, c.expected) << "(" << got.left << ", " << got.top << ", " << got.right << ", "
                                   << got.bottom << ")";
    }
    (void)RealRectAround({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, 1.0f, 3.0);
}

TEST(GeometryTest, GetRectByPoints) {
    const CDPoint narrow[] = {{1.7, 5}, {1.2, 9}};
    CRect rect;
    GetRectByPoints(rect, narrow, 2);
    // Both x values truncate to 1, which would leave a rectangle without width, so that axis is
    // widened by one on each side to 0 and 2. The y range 5 to 9 is left alone.
    EXPECT_EQ(rect, CRect(0, 5, 2, 9));

    const CDPoint spread[] = {{-3.9, 2.2}, {4.8, -7.5}, {0, 0}};
    GetRectByPoints(rect, spread, 3);
    // Coordinates are cut toward zero on both sides, so the result can be slightly smaller than
    // the true extent: -3.9 becomes -3 and 4.8 becomes 4.
    EXPECT_EQ(rect, CRect(-3, -7, 4, 2));

    const CDPoint one[] = {{2, 2}};
    GetRectByPoints(rect, one, 1);
    EXPECT_EQ(rect, CRect(1, 1, 3, 3));

    // A count of zero or less leaves the output untouched, so the caller's rectangle must already
    // hold a usable value.
    rect = CRect(9, 9, 9, 9);
    GetRectByPoints(rect, one, 0);
    EXPECT_EQ(rect, CRect(9, 9, 9, 9));
    GetRectByPoints(rect, one, -1);
    EXPECT_EQ(rect, CRect(9, 9, 9, 9));
}

TEST(GeometryTest, PointRect) {
    EXPECT_EQ(GetPointRect(CPoint(10, 20), 3), CRect(7, 17, 13, 23));
    // Fractions are dropped toward zero: -20.9 counts as -20, giving a top of -23, where rounding
    // down would give -24.
    EXPECT_EQ(GetPointRect(CDPoint(10.9, -20.9), 3), CRect(7, -23, 13, -17));
}

TEST(GeometryTest, IsPointInLine) {
    // Only the foot of the perpendicular matters, not the distance: (5, 100) passes because its
    // foot (5, 0) lies on the segment. The ends count as inside, as (10, -3) shows.
    EXPECT_TRUE(IsPointInLine({0, 0}, {10, 0}, {5, 100}));
    EXPECT_FALSE(IsPointInLine({0, 0}, {10, 0}, {11, 0}));
    EXPECT_TRUE(IsPointInLine({0, 0}, {10, 0}, {10, -3}));
    EXPECT_TRUE(IsPointInLine({0, 0}, {0, 10}, {999, 4}));
    EXPECT_FALSE(IsPointInLine({0, 0}, {0, 10}, {0, -1}));
    // A diagonal: the projection of (10, 0) onto (0, 0)-(10, 10) is (5, 5).
    EXPECT_TRUE(IsPointInLine({0, 0}, {10, 10}, {10, 0}));
    // The foot of (20, 1) is (10.5, 10.5), just past the end (10, 10).
    EXPECT_FALSE(IsPointInLine({0, 0}, {10, 10}, {20, 1}));
}

TEST(GeometryTest, IsPointInRect) {
    // The corners are given in order around the shape, and here the bottom edge y = 5 still counts
    // as inside, while the rectangle overload below leaves out its right edge.
    const CPoint corners[] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
    EXPECT_TRUE(IsPointInRect(corners, {5, 5}));
    EXPECT_FALSE(IsPointInRect(corners, {5, 6}));

    const CRect rect(0, 0, 100, 20);
    EXPECT_TRUE(IsPointInRect(rect, 0.0f, {0, 0}));
    EXPECT_FALSE(IsPointInRect(rect, 0.0f, {100, 10})); // right edge outside
    EXPECT_FALSE(IsPointInRect(rect, 0.0f, {50, 40}));
    // The rectangle turns about its centre (50, 10), so a quarter turn makes it cover x 40 to 60
    // and y -40 to 60. That takes in (50, 40) and leaves out (90, 10).
    EXPECT_TRUE(IsPointInRect(rect, static_cast<float>(M_PI / 2), {50, 40}));
    EXPECT_FALSE(IsPointInRect(rect, static_cast<float>(M_PI / 2), {90, 10}));
}

TEST(GeometryTest, IsPointNearLine) {
    EXPECT_TRUE(IsPointNearLine({0, 0}, {10, 0}, {5, 3}, 3));
    EXPECT_FALSE(IsPointNearLine({0, 0}, {10, 0}, {5, 4}, 3));
    // A segment of zero length is hit only at its exact point: (4, 5) is one unit away and misses
    // despite the tolerance of 5.
    EXPECT_TRUE(IsPointNearLine({4, 4}, {4, 4}, {4, 4}, 5));
    EXPECT_FALSE(IsPointNearLine({4, 4}, {4, 4}, {4, 5}, 5));
    EXPECT_TRUE(IsPointNearLine({0, 0}, {0, 10}, {2, 5}, 2));
    EXPECT_FALSE(IsPointNearLine({0, 0}, {0, 10}, {0, 14}, 3)); // beyond the end
    // The distance is measured at right angles to the line: (52, 48) is 4 / sqrt(2) = 2.83 away
    // and within 3, while (60, 40) is 14.14 away.
    EXPECT_TRUE(IsPointNearLine({0, 0}, {100, 100}, {52, 48}, 3));
    EXPECT_FALSE(IsPointNearLine({0, 0}, {100, 100}, {60, 40}, 3));
    // The differences between these ends do not fit in 32 bits. The line is y = x, so (0, 5) is
    // about 3.5 away and must miss a tolerance of 1.
    EXPECT_FALSE(IsPointNearLine({INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {0, 5}, 1));
}

TEST(GeometryTest, EllipseFociAndHits) {
    const CPoint square[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    CPoint f1, f2;
    // The return value is the longer semi-axis and the foci come back through the references. In a
    // circle both foci fall on the centre.
    EXPECT_EQ(GetFocusPoint(square, f1, f2), 10);
    EXPECT_EQ(f1, CPoint(10, 10));
    EXPECT_EQ(f2, CPoint(10, 10));
    EXPECT_TRUE(IsPointInEllipse(square, {10, 10}));
    EXPECT_TRUE(IsPointNearEllipse(square, {20, 10}));
    // The centre is inside but not near, because nearness is to the curve. The corner (0, 0) is
    // 14.14 from the centre, outside the radius of 10.
    EXPECT_FALSE(IsPointNearEllipse(square, {10, 10}));
    EXPECT_FALSE(IsPointInEllipse(square, {0, 0}));

    // A wide ellipse 40 x 20: semi-axes 20 and 10, foci 17.32 from the centre on the long axis, measured
    // from the end at (40, 10) and truncated.
    const CPoint wide[] = {{0, 0}, {40, 0}, {40, 20}, {0, 20}};
    EXPECT_EQ(GetFocusPoint(wide, f1, f2), 20);
    EXPECT_EQ(f1, CPoint(37, 10));
    EXPECT_EQ(f2, CPoint(2, 10));
    // Truncation puts the foci at 37 and 2, not symmetric about 20. For the top point (20, 0) the
    // two focal distances then add up to about 40.3 instead of 40, so the near test has to allow
    // for this error.
    EXPECT_TRUE(IsPointNearEllipse(wide, {20, 0}));
    EXPECT_TRUE(IsPointInEllipse(wide, {5, 10}));
}

TEST(GeometryTest, EllipseToBezier) {
    // Four curves share their end points, so 4 * 3 + 1 = 13 points are written and the array must
    // have room for them all.
    CDPoint points[13];
    EllipseToBezier(CRect(0, 0, 100, 50), points);
    EXPECT_EQ(points[0], CDPoint(0, 25));
    // The factor is half of the usual circle constant 4 / 3 * (sqrt(2) - 1), because it multiplies
    // the full height 50 instead of the semi-axis 25; the control point lies at about y = 11.19.
    EXPECT_EQ(points[1], CDPoint(0, 25 - 50 * 0.2761423749154));
    EXPECT_EQ(points[3], CDPoint(50, 0));
    EXPECT_EQ(points[6], CDPoint(100, 25));
    EXPECT_EQ(points[9], CDPoint(50, 50));
    EXPECT_EQ(points[12], points[0]);
}

TEST(GeometryTest, CardinalSpline) {
    // The curve runs from the second value at t = 0 to the third at t = 1; the outer two only
    // shape the slopes.
    EXPECT_DOUBLE_EQ(CardinalSplineValue(1, 2, 3, 4, 0.5, 0), 2);
    EXPECT_DOUBLE_EQ(CardinalSplineValue(1, 2, 3, 4, 0.5, 1), 3);
    EXPECT_DOUBLE_EQ(CardinalSplineValue(1, 2, 3, 4, 0.5, 0.5), 2.5);

    const CPoint points[] = {{0, 0}, {50, 20}, {100, 0}};
    EXPECT_TRUE(IsPointNearCardinal(points, 3, {45, 21}, 6));
    EXPECT_FALSE(IsPointNearCardinal(points, 3, {45, 40}, 6));
    EXPECT_FALSE(IsPointNearCardinal(points, 3, {0, 0}, 3)); // no segment strictly spans x = 0
}

TEST(GeometryTest, IsRectIntersect) {
    EXPECT_TRUE(IsRectIntersect(CRect(0, 0, 10, 10), CRect(10, 10, 20, 20))); // corners touch
    EXPECT_TRUE(IsRectIntersect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)));  // edges touch
    EXPECT_FALSE(IsRectIntersect(CRect(0, 0, 10, 10), CRect(11, 0, 20, 10)));
    EXPECT_TRUE(IsRectIntersect(CRect(10, 10, 0, 0), CRect(5, 5, 6, 6))); // put in order first
    EXPECT_FALSE(IsRectIntersect(CRect(10, 0, 0, 10), CRect(-5, 11, -1, 20)));
}

TEST(GeometryTest, FloatPointFunctions) {
    // Two equal points have no direction, yet the result is -pi/2 and not zero or NaN. Here y is
    // not negated, so a positive angle points down the screen, the opposite sense to RotatePoint.
    EXPECT_DOUBLE_EQ(GetLineAngleF({1, 1}, {1, 1}), -M_PI / 2);
    EXPECT_DOUBLE_EQ(GetLineAngleF({1, 1}, {1, 5}), M_PI / 2);
    EXPECT_DOUBLE_EQ(GetLineAngleF({0, 0}, {1, 1}), M_PI / 4);
    EXPECT_DOUBLE_EQ(GetDistanceF({0, 0}, {3, 4}), 5);
    EXPECT_NEAR(GetIncludedAngleF({0, 0}, {1, 0}, {0, 1}), M_PI / 2, 1e-12);
    EXPECT_NEAR(GetPointLineDistanceF({0, 0}, {10, 0}, {5, 3}), 3, 1e-6);
    // The distance is signed by the side of the line on which the point lies, so a caller that
    // wants a length has to take the absolute value.
    EXPECT_NEAR(GetPointLineDistanceF({0, 0}, {10, 0}, {5, -3}), -3, 1e-6);
    PointF foot;
    EXPECT_EQ(GetProjectPointF(foot, {0, 0}, {10, 0}, {4, 7}), &foot);
    EXPECT_NEAR(foot.X, 4, 1e-5);
    EXPECT_NEAR(foot.Y, 0, 1e-5);
    PointF side;
    // The offset starts at the second point, (10, 0), and goes 2 units to the side that
    // GetPointLineDistanceF counts as positive.
    EXPECT_EQ(GetPerpendicularPoint(side, {0, 0}, {10, 0}, 2), &side);
    EXPECT_NEAR(side.X, 10, 1e-5);
    EXPECT_NEAR(side.Y, 2, 1e-5);
    // A difference equal to the tolerance still counts as equal; these values are exact in binary,
    // so the boundary itself is tested.
    EXPECT_TRUE(IsDoubleEqual(1.0, 1.25, 0.25));
    EXPECT_FALSE(IsDoubleEqual(1.0, 1.5, 0.25));
}

} // namespace
