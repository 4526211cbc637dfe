/*
 * Scales point lists and hit-tests their handles and outlines. Handles are built around points as
 * given, so for points already scaled they keep the same size at every zoom.
 */
#include "graphics/geometry/point_handles.h"

#include "graphics/geometry/int_convert.h"
#include "platform/ui/gdi/graphics_path.h"
#include "platform/ui/gdi/pen.h"

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

CRect HandleOf(CPoint p) {
    return CRect(p.x - 4, p.y - 4, p.x + 4, p.y + 4);
}

} // namespace

void ScalePointsTruncated(const std::vector<CPoint>& points, double zoom, std::vector<CPoint>& out) {
    out.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        out[i] = CPoint(TruncateToInt(points[i].x * zoom), TruncateToInt(points[i].y * zoom));
}

// Where handles overlap, the lowest index wins.
int HitPointHandle(const std::vector<CPoint>& screen, CPoint point) {
    for (size_t i = 0; i < screen.size(); ++i)
        if (HandleOf(screen[i]).PtInRect(point))
            return static_cast<int>(i);
    return -1;
}

bool IsNearPathOutline(const vexa::ui::GraphicsPath& path, const vexa::ui::Pen& pen, CPoint point) {
    const auto on = [&path, &pen](int x, int y) { return path.IsOutlineVisible(vexa::ui::Point(x, y), &pen); };
    if (on(point.x, point.y))
        return true;
    // Probes four axis neighbours at growing distance, at most 21 tests with the point itself.
    // Diagonal offsets are not probed: an outline touched only at 3 right and 3 down is missed.
    for (int i = 1; i <= 5; ++i)
        if (on(point.x + i, point.y) || on(point.x - i, point.y) || on(point.x, point.y + i) ||
            on(point.x, point.y - i))
            return true;
    return false;
}
