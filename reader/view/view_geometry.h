#pragma once
// Small geometry of the page view: rotating a point on screen, and how far panning grows a page.

#include "platform/ui/gdi/types.h"

namespace vexa::reader {

// The point turned by angle (radians, counter-clockwise as seen on screen, whose y grows downwards) about
// centre; the point itself for |angle| < 0.01 or when it is the centre. Coordinates round half away from
// zero.
vexa::ui::CPoint RotatePoint(double angle, vexa::ui::CPoint centre, vexa::ui::CPoint point);

// Pixels a page grows by when panned past its edge: 10 at zoom 1 or more, else zoom x 10 truncated.
int PanMargin(double zoom);

} // namespace vexa::reader
