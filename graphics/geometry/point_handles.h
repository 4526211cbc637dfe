#pragma once
// The point lists of the curves and curved links: scaled to a zoom, their square edit handles, and the
// outline hit test that forgives a few pixels along either axis.

#include "platform/ui/gdi/types.h"

#include <vector>

namespace vexa::ui {
class GraphicsPath;
class Pen;
} // namespace vexa::ui

// out[i] := points[i] times the zoom, each coordinate truncated.
void ScalePointsTruncated(const std::vector<vexa::ui::CPoint>& points, double zoom,
                          std::vector<vexa::ui::CPoint>& out);
// The first point whose handle, the square from 4 before to 4 after it (right and bottom edges left out),
// holds the point; -1 for none.
int HitPointHandle(const std::vector<vexa::ui::CPoint>& screen, vexa::ui::CPoint point);
// Whether the outline of path stroked with pen passes through the point or a point up to 5 pixels from it
// along one axis.
bool IsNearPathOutline(const vexa::ui::GraphicsPath& path, const vexa::ui::Pen& pen, vexa::ui::CPoint point);
