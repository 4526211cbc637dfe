#pragma once
// A 2-D vector or position in double precision. Comparisons allow kEpsilon of difference per coordinate.

#include <cstddef>

namespace GeometryLib {

// How a pair of numbers is read: cartesian (x, y) or polar (magnitude, direction in radians).
enum CoordSystemT {
    CARTESIAN = 0,
    POLAR = 1,
};

class VecPosition {
public:
    VecPosition(double x = 0, double y = 0, CoordSystemT cs = CARTESIAN);

    void SetVecPosition(double x = 0, double y = 0, CoordSystemT cs = CARTESIAN);
    static VecPosition GetVecPositionFromPolar(double magnitude, double direction);

    bool SetX(double x);
    bool SetY(double y);
    double GetX() const { return x; }
    double GetY() const { return y; }

    // ---- arithmetic, per coordinate; a number applies to both coordinates
    VecPosition& operator=(double d);
    VecPosition& operator+=(const VecPosition& p);
    VecPosition& operator-=(const VecPosition& p);
    VecPosition& operator*=(const VecPosition& p);
    VecPosition& operator/=(const VecPosition& p);
    VecPosition& operator+=(double d);
    VecPosition& operator-=(double d);
    VecPosition& operator*=(double d);
    VecPosition& operator/=(double d);
    VecPosition operator+(const VecPosition& p) const;
    VecPosition operator-(const VecPosition& p) const;
    VecPosition operator*(const VecPosition& p) const;
    VecPosition operator/(const VecPosition& p) const;
    VecPosition operator+(double d) const;
    VecPosition operator-(double d) const;
    VecPosition operator*(double d) const;
    VecPosition operator/(double d) const;
    VecPosition operator-() const;

    // Both differences below kEpsilon; != when either is above it (exactly kEpsilon: neither holds).
    bool operator==(const VecPosition& p) const;
    bool operator!=(const VecPosition& p) const;
    bool operator==(double d) const;
    bool operator!=(double d) const;

    double GetMagnitude() const;
    // Radians.
    double GetDirection() const;
    double GetDistanceTo(const VecPosition& p) const;

    // ---- position tests; bounds are taken as given, not reordered
    bool IsRightOf(const VecPosition& p) const;
    bool IsRightOf(double d) const;
    bool IsLeftOf(const VecPosition& p) const;
    bool IsLeftOf(double d) const;
    bool IsTopOf(const VecPosition& p) const;
    bool IsTopOf(double d) const;
    bool IsButtomOf(const VecPosition& p) const;
    bool IsButtomOf(double d) const;
    bool IsBetweenX(const VecPosition& p1, const VecPosition& p2) const;
    bool IsBetweenX(double d1, double d2) const;
    bool IsBetweenY(const VecPosition& p1, const VecPosition& p2) const;
    bool IsBetweenY(double d1, double d2) const;

    // ---- changes in place, each answering a copy of the result
    // Scales to the magnitude; a vector shorter than kEpsilon stays as it is.
    VecPosition SetMagnitude(double magnitude);
    VecPosition Normalize();
    VecPosition Rotate(double angle);
    VecPosition GlobalToRelative(const VecPosition& origin, double angle);
    VecPosition RelativeToGlobal(const VecPosition& origin, double angle);

    // this * (1 - f) + p * f.
    VecPosition GetVecPositionOnLineFraction(const VecPosition& p, double fraction) const;

    // Into [-pi, pi); 0 beyond a magnitude of 1000 and for infinities and not-a-number.
    static double NormalizeAngle(double angle);
    // Into [0, 2 pi); 0 for infinities and not-a-number.
    static double NormalizeAngle2PI(double angle);

    // "( x, y )" or "( r: m, phi: d )" with "%5.2f" numbers, cut to fit size bytes with its terminator.
    void ToString(char* buffer, std::size_t size, CoordSystemT cs = CARTESIAN) const;

private:
    double x;
    double y;
};

} // namespace GeometryLib
