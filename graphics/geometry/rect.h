#pragma once
// An axis-parallel rectangle of the double-precision geometry library. Its y axis points up: leftTop holds
// the smaller x and the larger y, rightBottom the larger x and the smaller y.

#include "graphics/geometry/vec_position.h"

namespace GeometryLib {

class Rect {
public:
    Rect() = default;
    Rect(const VecPosition& p1, const VecPosition& p2);

    void SetRectanglePoints(const VecPosition& p1, const VecPosition& p2);
    bool SetPosLeftTop(const VecPosition& p);
    bool SetPosRightBottom(const VecPosition& p);
    VecPosition GetPosLeftTop() const { return leftTop; }
    VecPosition GetPosRightBottom() const { return rightBottom; }
    void SetLeft(double x) { leftTop.SetX(x); }
    void SetTop(double y) { leftTop.SetY(y); }
    void SetRight(double x) { rightBottom.SetX(x); }
    void SetBottom(double y) { rightBottom.SetY(y); }

    // Edges included.
    bool IsInside(const VecPosition& p) const;

private:
    VecPosition leftTop;
    VecPosition rightBottom;
};

} // namespace GeometryLib
