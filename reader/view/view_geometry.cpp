#include "reader/view/view_geometry.h"

#include <cmath>

namespace vexa::reader {

vexa::ui::CPoint RotatePoint(double angle, vexa::ui::CPoint centre, vexa::ui::CPoint point) {
    if (std::fabs(angle) < 0.01 || (point.x == centre.x && point.y == centre.y))
        return point;
    const double dx = point.x - centre.x;
    const double dy = centre.y - point.y;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double theta = std::atan2(dy, dx) + angle;
    return vexa::ui::CPoint(static_cast<int>(std::lround(centre.x + r * std::cos(theta))),
                            static_cast<int>(std::lround(centre.y - r * std::sin(theta))));
}

int PanMargin(double zoom) {
    return zoom >= 1.0 ? 10 : static_cast<int>(zoom * 10);
}

} // namespace vexa::reader
