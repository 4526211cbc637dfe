/*
 * Keeps a rectangle as two corners and tests points against them.
 */
#include "graphics/geometry/rect.h"

#include <algorithm>

namespace GeometryLib {

Rect::Rect(const VecPosition& p1, const VecPosition& p2) {
    SetRectanglePoints(p1, p2);
}

// Takes opposite corners in any order: (4, 2) and (1, 5) give leftTop (1, 5) and rightBottom (4,
// 2).
void Rect::SetRectanglePoints(const VecPosition& p1, const VecPosition& p2) {
    leftTop.SetVecPosition(std::min(p1.GetX(), p2.GetX()), std::max(p1.GetY(), p2.GetY()));
    rightBottom.SetVecPosition(std::max(p1.GetX(), p2.GetX()), std::min(p1.GetY(), p2.GetY()));
}

// Stored without reordering; a left edge beyond the right one makes IsInside false for every
// point.
bool Rect::SetPosLeftTop(const VecPosition& p) {
    leftTop = p;
    return true;
}

bool Rect::SetPosRightBottom(const VecPosition& p) {
    rightBottom = p;
    return true;
}

bool Rect::IsInside(const VecPosition& p) const {
    return p.IsBetweenX(leftTop.GetX(), rightBottom.GetX()) &&
           p.IsBetweenY(rightBottom.GetY(), leftTop.GetY());
}

} // namespace GeometryLib
