#include "graphics/shape/comp_area.h"

#include "graphics/drawing/draw_object.h"
#include "graphics/geometry/geometry_functions.h"

using vexa::ui::CPoint;
using vexa::ui::CRect;

CRect CompAreaRealRect(const CDrawObject& object, double zoom) {
    CRect r = object.GetNormalRect(1.0);
    r.NormalizeRect();
    const float radian = object.GetRadian();
    CRect out;
    if (radian < -0.01f || radian > 0.01f) {
        CDPoint corners[4] = {{r.left * zoom, r.top * zoom},
                              {r.right * zoom, r.top * zoom},
                              {r.right * zoom, r.bottom * zoom},
                              {r.left * zoom, r.bottom * zoom}};
        const CDPoint centre((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        for (CDPoint& c : corners)
            RotateDPoint(radian, centre, c);
        GetRectByPoints(out, corners, 4);
    } else {
        out = CRect(TruncateToInt(r.left * zoom), TruncateToInt(r.top * zoom), TruncateToInt(r.right * zoom),
                    TruncateToInt(r.bottom * zoom));
    }
    out.InflateRect(3, 3);
    return out;
}

bool CompAreaIsPointIn(const CDrawObject& object, CPoint point, double zoom) {
    if (object.IsDeleted())
        return false;
    CRect r = object.GetNormalRect(zoom);
    r.InflateRect(2, 2);
    return IsPointInRect(r, object.GetRadian(), point);
}
