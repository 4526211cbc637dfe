/*
 * Pure screen arithmetic without state: the hyperlink probe undoes a note's turn by passing the
 * negated angle to the same rotation that turns points forward.
 */
#include "reader/view/view_geometry.h"

#include <cmath>

using vexa::ui::CPoint;

namespace vexa::reader {

CPoint RotatePoint(double angle, CPoint centre, CPoint point) {
    if (std::fabs(angle) < 0.01 || (point.x == centre.x && point.y == centre.y))
        return point;
    const double dx = point.x - centre.x;
    // The flip makes positive angles counter-clockwise on screen; the return flips y back.
    const double dy = centre.y - point.y;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double theta = std::atan2(dy, dx) + angle;
    return CPoint(static_cast<int>(std::lround(centre.x + r * std::cos(theta))),
                  static_cast<int>(std::lround(centre.y - r * std::sin(theta))));
}

LinkTextProbe HyperlinkTextProbe(CPoint click, CPoint scroll, double zoom, const vexa::ui::CRect& normal,
                                 const vexa::ui::RectF& paint, double radian, CPoint centre, bool boxForm) {
    const CPoint page(click.x + scroll.x, click.y + scroll.y);
    if (!boxForm)
        return {RotatePoint(-radian, centre, page), 0};
    const double scale = zoom < 1 ? zoom : 1.0;
    const int w = static_cast<int>(paint.Width * scale);
    const int h = static_cast<int>(paint.Height * scale);
    const int x = page.x - normal.left;
    // At zoom 0.5, a note 40 high with text 60 high gives h = 30, so a click 15 below the note's
    // top becomes 10, then 20 unzoomed.
    int y = page.y - normal.top - (normal.Height() - h) / 2;
    if (zoom < 1)
        y = static_cast<int>(y / zoom);
    return {RotatePoint(-radian, CPoint(w / 2, h / 2), CPoint(x, y)), h};
}

int PanMargin(double zoom) {
    // Zoom 0.55 gives 5; below 0.1 the margin is 0.
    return zoom >= 1.0 ? 10 : static_cast<int>(zoom * 10);
}

} // namespace vexa::reader
