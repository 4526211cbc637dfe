#pragma once
// The XML form of a point list in the records of curves and curved links: "Points" holding one "Point"
// per point, each with "Pointsx" and "Pointsy".

#include "platform/ui/gdi/types.h"

#include <vector>

class CMarkup;

// Adds "Points" after the current element.
void WritePointList(CMarkup& xml, const std::vector<vexa::ui::CPoint>& points);
// Finds "Points" forward and reads every "Point" that holds both coordinates (others are passed over);
// false, points untouched, when there is no "Points".
bool ReadPointList(CMarkup& xml, std::vector<vexa::ui::CPoint>& points);
