#pragma once
// The double-precision point: vertex type of the basic shapes, the Bezier segments and the geometry
// functions. (0, 0) when made.

#include "graphics/geometry/int_convert.h"
#include "platform/ui/gdi/types.h"

#include <cmath>

class CDPoint {
public:
    double x = 0;
    double y = 0;

    constexpr CDPoint() = default;
    constexpr CDPoint(double px, double py) : x(px), y(py) {}
    constexpr CDPoint(const vexa::ui::CPoint& p) : x(p.x), y(p.y) {}
    constexpr bool operator==(const CDPoint&) const = default;

    constexpr CDPoint operator+(const CDPoint& p) const { return {x + p.x, y + p.y}; }
    constexpr CDPoint operator*(double factor) const { return {x * factor, y * factor}; }

    constexpr double GetDistanceSquare(const CDPoint& p) const {
        return (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y);
    }
    double GetDistance(const CDPoint& p) const { return std::sqrt(GetDistanceSquare(p)); }
    // Each coordinate plus 0.5, truncated toward zero.
    constexpr vexa::ui::CPoint ToPoint() const { return {TruncateToInt(x + 0.5), TruncateToInt(y + 0.5)}; }
};
