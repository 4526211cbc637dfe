#pragma once
// The loops over glue points that devices and linkable objects share: points are anything with x and y in
// page units, screenOf gives the screen position of point i; a point with a negative coordinate is skipped.

#include "graphics/drawing/draw_functions.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"

#include <cstdlib>

// The first point within tolerance (exclusive) of point on both axes: point snaps to it and its index is
// answered; -1 when none.
template <class Points, class ScreenOf>
int FindGluePointNear(const Points& points, vexa::ui::CPoint& point, int tolerance, ScreenOf screenOf) {
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (points[i].x < 0 || points[i].y < 0)
            continue;
        const vexa::ui::CPoint q = screenOf(i);
        if (std::abs(point.x - q.x) < tolerance && std::abs(point.y - q.y) < tolerance) {
            point = q;
            return i;
        }
    }
    return -1;
}

// A blue cross on every point; the old pen comes back unless printing.
template <class Points, class ScreenOf>
void DrawGluePointMarks(vexa::ui::CDC* dc, const Points& points, ScreenOf screenOf) {
    const vexa::ui::CPen old = dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_SOLID, 1, vexa::ui::RGB(0, 0, 255)));
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (points[i].x < 0 || points[i].y < 0)
            continue;
        const vexa::ui::CPoint p = screenOf(i);
        DrawGluePoint(dc, p);
    }
    if (!dc->IsPrinting())
        dc->SelectObject(old);
}
