#pragma once
// What the text and rich-text objects share: the bounding box of their turned rectangle and the dotted
// outline drawn while they are dragged.

#include "platform/ui/gdi/types.h"

namespace vexa::ui {
class CDC;
}

// rect itself for a radian within +-0.01, else the box round its corners turned about its centre.
vexa::ui::CRect RotatedBoundingRect(vexa::ui::CRect rect, float radian);
// The dotted outline of rect in the rubber-band colour: turned by radian about rect's centre and then by
// angle about centre when centre is not negative, else by angle about rect's centre.
void DrawTrackingOutline(vexa::ui::CDC* dc, vexa::ui::CRect rect, float radian, float angle,
                         vexa::ui::CPoint centre);
