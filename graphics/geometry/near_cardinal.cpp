// The spline hit test stands apart from the other geometry functions: it alone needs a drawing path.
#include "graphics/geometry/geometry_functions.h"
#include "platform/ui/gdi/graphics_path.h"

#include <cmath>
#include <vector>

bool IsPointNearCardinal(const vexa::ui::CPoint* points, int count, vexa::ui::CPoint p, double tolerance) {
    if (!points || count < 1)
        return false;
    std::vector<vexa::ui::Point> vertices;
    vertices.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        vertices.emplace_back(points[i].x, points[i].y);
    vexa::ui::GraphicsPath path;
    path.AddCurve(vertices.data(), count);
    path.Flatten(nullptr, 5.0f);
    const std::vector<vexa::ui::PointF>& flat = path.Points();
    for (std::size_t i = 1; i < flat.size(); ++i) {
        const double x1 = flat[i - 1].X, y1 = flat[i - 1].Y, x2 = flat[i].X, y2 = flat[i].Y;
        // Only segments whose x-span strictly holds p.x are measured; vertical ones never are.
        if (!((x1 < p.x && p.x < x2) || (x2 < p.x && p.x < x1)))
            continue;
        const double cross = std::fabs((p.y - y1) * (x2 - x1) - (p.x - x1) * (y2 - y1));
        if (cross / std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)) < tolerance)
            return true;
    }
    return false;
}
