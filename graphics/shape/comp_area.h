#pragma once
// The area rules every component shares: what it may paint (its rectangle at the zoom, turned by its
// radian, grown by 3) and where a click hits it (the rectangle grown by 2, turned, tested half-open).

#include "platform/ui/gdi/types.h"

class CDrawObject;

vexa::ui::CRect CompAreaRealRect(const CDrawObject& object, double zoom);
bool CompAreaIsPointIn(const CDrawObject& object, vexa::ui::CPoint point, double zoom);
