#pragma once
// Numeric helpers of the double-precision geometry library. Every test for nearly equal or nearly zero
// values in the library uses the tolerance kEpsilon.

namespace GeometryLib {

constexpr double kPi = 3.141592653589793;
constexpr double kEpsilon = 1e-6;

class Maths {
public:
    // 1 for x > 0, otherwise -1 (0 included).
    static int Sign(double x);
    // Half away from zero for x >= 0, half up for x < 0 (Round(-2.5) is -2). Saturates beyond the 32-bit
    // range; not-a-number gives 0.
    static int Round(double x);
    static double rint(double x);
    // One of 0.00, 0.01, ..., 0.99.
    static double drand48();
    // Clamps v into [lo, hi] (swapped when lo > hi) in place and returns it.
    static double Limit(double& v, double lo, double hi);
    static double Max(double a, double b);
    static double Min(double a, double b);

    static double Rad2Deg(double x);
    static double Deg2Rad(double x);
    static double cosDeg(double x);
    static double sinDeg(double x);
    static double tanDeg(double x);
    static double atanDeg(double x);
    // 0 when both |y| and |x| are below kEpsilon.
    static double atan2Deg(double y, double x);
    // Arguments beyond [-1, 1] give the end values.
    static double acosDeg(double x);
    static double asinDeg(double x);
};

class Geometry {
public:
    // Number of terms of a geometric series with that first term and ratio to reach sum; -1 when none.
    static double GetLengthGeomSeries(double first, double ratio, double sum);
    static double GetSumGeomSeries(double first, double ratio, double length);
    static double GetSumInfGeomSeries(double first, double ratio);
    static double GetFirstGeomSeries(double sum, double ratio, double length);
    static double GetFirstInfGeomSeries(double sum, double ratio);
    // Real roots of a*t^2 + b*t + c = 0 into s1 and s2; answers how many (a double root counts once).
    static int AbcFormula(double a, double b, double c, double* s1, double* s2);
};

} // namespace GeometryLib
