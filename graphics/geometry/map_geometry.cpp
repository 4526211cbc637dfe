/*
 * Measures segments and drops perpendiculars on them, turning the page's downward y into an upward
 * one for angles.
 */
#include "graphics/geometry/map_geometry.h"

#include "graphics/geometry/int_convert.h"

#include <cmath>

using vexa::ui::CPoint;

float GetLineAngle(const CPoint& a, const CPoint& b) {
    constexpr float kPi = 3.14159265f;
    const double dx = double(b.x) - a.x;
    const double dy = double(a.y) - b.y;
    if (dx == 0)
        return dy > 0 ? kPi / 2 : -kPi / 2;
    float angle = std::atan(static_cast<float>(dy / dx));
    // atan covers only the right half: from (0, 0) to (-10, -10) it gives -pi/4, against the sign
    // of dy = 10, so pi is added.
    if (dy * angle < 0)
        angle += kPi;
    if (dy == 0 && dx < 0)
        angle = kPi;
    return angle;
}

int GetDistanceOfTwoPt(const CPoint& a, const CPoint& b) {
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    return TruncateToInt(std::sqrt(dx * dx + dy * dy));
}

CPoint GetPtVerticalToLine(const CPoint& a, const CPoint& b, const CPoint& p) {
    const double dy = double(a.y) - b.y;
    // A horizontal line has no crossing with the horizontal through p: its foot is p's x on the line.
    if (dy == 0)
        return CPoint(p.x, a.y);
    // x0 is where the line meets p's horizontal; p.x - x0 is then projected on the line. With a
    // (0, 0), b (10, 10), p (11, 0): x0 = 0, g = 7.78, foot (5, 5).
    const int x0 = TruncateToInt(a.x + (double(a.y) - p.y) / dy * (double(b.x) - a.x));
    const float angle = GetLineAngle(a, b);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float g = static_cast<float>((p.x - x0) * double(c));
    return CPoint(x0 + TruncateToInt(double(c) * g), p.y - TruncateToInt(double(s) * g));
}
