/*
 * Both functions turn the object's rectangle by its radian, but painting starts from the size at
 * zoom 1 and hit testing from the zoomed one; deleted objects are never hit.
 */
#include "graphics/shape/comp_area.h"

#include "graphics/drawing/draw_object.h"
#include "graphics/geometry/geometry_functions.h"

using vexa::ui::CPoint;
using vexa::ui::CRect;

CRect CompAreaRealRect(const CDrawObject& object, double zoom) {
    return RealRectAround(object.GetNormalRect(1.0), object.GetRadian(), zoom);
}

bool CompAreaIsPointIn(const CDrawObject& object, CPoint point, double zoom) {
    if (object.IsDeleted())
        return false;
    return IsPointInRect(WidenedRect(object.GetNormalRect(zoom), 2), object.GetRadian(), point);
}
