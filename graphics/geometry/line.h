#pragma once
// A straight line a*y + b*x + c = 0 of the double-precision geometry library. Note the order: a multiplies
// y, so a line with a = 0 is vertical (x = -c/b); otherwise y = -(b*x + c)/a with slope -b/a.

#include "graphics/geometry/vec_position.h"

namespace GeometryLib {

class Circle;

class Line {
public:
    Line(double a = 0, double b = 0, double c = 0);
    void SetLine(double a, double b, double c);
    double GetACoefficient() const { return a; }
    double GetBCoefficient() const { return b; }
    double GetCCoefficient() const { return c; }

    // 0 where the line gives no single answer (a = 0, resp. b = 0).
    double GetYGivenX(double x) const;
    double GetXGivenY(double y) const;
    double GetSlope() const;

    // Vertical when the x differ by less than kEpsilon.
    static Line MakeLineFromTwoPoints(const VecPosition& p1, const VecPosition& p2);
    static Line MakeLineFromPositionAndAngle(const VecPosition& p, double angle);

    // The line through p at right angles to this one.
    Line GetPerpendicularLine(const VecPosition& p) const;
    // (0, 0) for parallel lines.
    VecPosition GetIntersection(const Line& other) const;
    VecPosition GetPointOnLineClosestTo(const VecPosition& p) const;
    double GetDistanceWithPoint(const VecPosition& p) const;
    // The point of the line closest to p lies no farther from p1 and from p2 than they lie apart.
    bool IsInBetween(const VecPosition& p, const VecPosition& p1, const VecPosition& p2) const;
    // From p (taken to lie on the line) a distance d towards larger x (larger y on a vertical line).
    VecPosition GetPointInLine(const VecPosition& p, double d) const;
    // Writes both points always; answers how many of them are roots (0, 1 or 2).
    int GetCircleIntersectionPoints(const Circle& circle, VecPosition* p1, VecPosition* p2) const;

private:
    double a;
    double b;
    double c;
};

} // namespace GeometryLib
