#pragma once
// Line helpers the page and its components share: the angle and length of a line between two page points
// and the foot of a perpendicular. Angles are radians with y growing upwards, as the labels and captions
// that lie along links expect.

#include "platform/ui/gdi/types.h"

// The direction from a to b, in (-pi/2, 3 pi/2); -pi/2 for equal points.
float GetLineAngle(const vexa::ui::CPoint& a, const vexa::ui::CPoint& b);
// The distance of a and b, truncated.
int GetDistanceOfTwoPt(const vexa::ui::CPoint& a, const vexa::ui::CPoint& b);
// The foot of the perpendicular from p on the line through a and b (not horizontal), truncated.
vexa::ui::CPoint GetPtVerticalToLine(const vexa::ui::CPoint& a, const vexa::ui::CPoint& b,
                                     const vexa::ui::CPoint& p);
