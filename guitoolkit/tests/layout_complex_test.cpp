/*
 * Pins down complex-number arithmetic for layout: angles, polar setters, operators that mix with
 * points, and truncation to integer coordinates, each test standing alone on its own values.
 */
#include "guitoolkit/layout/complex.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(LayoutComplexTest, ArgumentCoversEveryQuadrant) {
    // Off the imaginary axis angles run from 0 up to two pi, so (1, -1) expects 7*pi/4, not -pi/4.
    struct Case {
        double re, im, argument;
    } const cases[] = {
        {0, 0, 0},
        {0, 5, kLayoutHalfPi},
        {0, -5, -kLayoutHalfPi}, // not 3*pi/2
        {3, 0, 0},
        {-3, 0, kLayoutPi},
        {1, 1, std::atan(1.0)},
        {-1, 1, std::atan(-1.0) + kLayoutPi},
        {-1, -1, std::atan(1.0) + kLayoutPi},
        {1, -1, std::atan(-1.0) + kLayoutTwoPi},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CComplex(c.re, c.im).Argument(), c.argument) << c.re << "," << c.im;
}

TEST(LayoutComplexTest, UnitModulusAndPolarForms) {
    // A zero vector has no direction, so Unit gives zero back instead of dividing by its modulus.
    EXPECT_EQ(CComplex().Unit(), CComplex());
    CComplex u = CComplex(3, 4).Unit();
    EXPECT_DOUBLE_EQ(u.Real(), 0.6);
    EXPECT_DOUBLE_EQ(u.Imag(), 0.8);
    EXPECT_DOUBLE_EQ(CComplex(3, 4).Modulus(), 5);

    CComplex zero;
    zero.SetModulus(2); // the zero vector's argument is 0
    EXPECT_DOUBLE_EQ(zero.Real(), 2);
    EXPECT_DOUBLE_EQ(zero.Imag(), 0);

    CComplex v(0, 2);
    // Turning keeps the modulus of 2; the tolerance absorbs the rounding of pi.
    v.SetArgument(kLayoutPi);
    EXPECT_NEAR(v.Real(), -2, 1e-9);
    EXPECT_NEAR(v.Imag(), 0, 1e-9);
}

TEST(LayoutComplexTest, ArithmeticAndNegateInPlace) {
    CComplex a(1, 2), b(3, -1);
    EXPECT_EQ(a + b, CComplex(4, 1));
    EXPECT_EQ(a - b, CComplex(-2, 3));
    EXPECT_EQ(a * b, CComplex(5, 5));
    CComplex q = (a * b) / b;
    EXPECT_NEAR(q.Real(), 1, 1e-12);
    EXPECT_NEAR(q.Imag(), 2, 1e-12);
    vexa::ui::CPoint p(10, 20);
    EXPECT_EQ(a + p, CComplex(11, 22));
    EXPECT_EQ(p + a, CComplex(11, 22));
    // The point counts as 10 + 20i, giving (-30, 40).
    EXPECT_EQ(a * p, CComplex(1 * 10 - 2 * 20, 1 * 20 + 2 * 10));
    CComplex c(1, 2);
    c *= 2.5;
    EXPECT_EQ(c, CComplex(2.5, 5));

    CComplex n(1, -2);
    CComplex& same = n.Negate();
    EXPECT_EQ(&same, &n);
    EXPECT_EQ(n, CComplex(-1, 2));
}

TEST(LayoutComplexTest, TruncationTowardZeroSaturates) {
    // Flooring would give -3 for -2.9.
    EXPECT_EQ(TruncateToPoint(CComplex(2.9, -2.9)), vexa::ui::CPoint(2, -2));
    // A plain cast of NaN or an out-of-range double is undefined in C++, hence the fixed results.
    EXPECT_EQ(TruncateToInt(std::nan("")), 0);
    EXPECT_EQ(TruncateToInt(1e300), INT32_MAX);
    EXPECT_EQ(TruncateToInt(-HUGE_VAL), INT32_MIN);
}

} // namespace
