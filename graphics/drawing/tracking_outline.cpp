/*
 * Works out the corners of a rectangle turned about its centre, either to box them or to draw them
 * as a closed dotted line. Both functions turn the corners as CDPoint values and go back to whole
 * numbers at the end. The rectangle itself stays unturned, so its centre is the same for each
 * corner.
 */
#include "graphics/drawing/tracking_outline.h"

#include "graphics/drawtool/global_color.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "platform/ui/gdi/dc.h"

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Goes round the rectangle from the top left; the outline joins neighbours in this order, so
// another order would cross its sides.
void Corners(const CRect& rect, CDPoint* corners) {
    corners[0] = CDPoint(rect.left, rect.top);
    corners[1] = CDPoint(rect.right, rect.top);
    corners[2] = CDPoint(rect.right, rect.bottom);
    corners[3] = CDPoint(rect.left, rect.bottom);
}

CDPoint Centre(const CRect& rect) {
    // The sum is taken in 64 bits so that large coordinates cannot overflow; the half is cut to a
    // whole number, so 10 and 21 give 15.
    return CDPoint(int32_t((int64_t(rect.left) + rect.right) / 2), int32_t((int64_t(rect.top) + rect.bottom) / 2));
}

} // namespace

CRect RotatedBoundingRect(CRect rect, float radian) {
    if (!IsTurned(radian))
        return rect;
    CDPoint corners[4];
    Corners(rect, corners);
    for (CDPoint& c : corners)
        RotateDPoint(radian, Centre(rect), c);
    CRect box;
    GetRectByPoints(box, corners, 4);
    return box;
}

void DrawTrackingOutline(vexa::ui::CDC* dc, CRect rect, float radian, float angle, CPoint centre) {
    CDPoint corners[4];
    Corners(rect, corners);
    for (CDPoint& c : corners) {
        // A centre of (0, 0) counts as given; one negative coordinate is enough to choose the
        // other branch, where radian plays no part.
        if (centre.x >= 0 && centre.y >= 0) {
            RotateDPoint(radian, Centre(rect), c);
            RotateDPoint(angle, CDPoint(centre), c);
        } else {
            RotateDPoint(angle, Centre(rect), c);
        }
    }
    vexa::ui::CPen old = dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_DOT, 1, GlobalColor().xorColor));
    dc->MoveTo(TruncateToInt(corners[0].x), TruncateToInt(corners[0].y));
    // Ending at corner 0 closes the figure.
    for (int i : {1, 2, 3, 0})
        dc->LineTo(TruncateToInt(corners[i].x), TruncateToInt(corners[i].y));
    if (!dc->IsPrinting())
        dc->SelectObject(old);
}
