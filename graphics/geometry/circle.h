#pragma once
// A circle of the double-precision geometry library; its radius is never negative.

#include "graphics/geometry/vec_position.h"

namespace GeometryLib {

class Circle {
public:
    // Centre (-1000, -1000), radius 0.
    Circle();
    Circle(const VecPosition& center, double radius);

    // False (radius 0 stored) unless the radius is above 0.
    bool SetCircle(const VecPosition& center, double radius);
    bool SetRadius(double radius);
    bool SetCenter(const VecPosition& center);
    double GetRadius() const { return radius; }
    VecPosition GetCenter() const { return center; }
    double GetCircumference() const;
    double GetArea() const;

    // Strictly inside: a point on the circle is not.
    bool IsInside(const VecPosition& p) const;
    // Writes both points always; answers 0, 1 (touching, exactly) or 2.
    int GetIntersectionPoints(const Circle& other, VecPosition* p1, VecPosition* p2) const;
    double GetIntersectionArea(const Circle& other) const;

private:
    VecPosition center;
    double radius;
};

} // namespace GeometryLib
