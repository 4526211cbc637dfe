/*
 * Turns a point list into nested XML elements and back; each function that enters an element
 * leaves it again, so the caller finds the markup at the level it started from.
 */
#include "graphics/storage/point_list_record.h"

#include "graphics/geometry/int_convert.h"
#include "platform/markup/markup.h"

using vexa::ui::CPoint;

void WritePointList(CMarkup& xml, const std::vector<CPoint>& points) {
    xml.AddElem("Points");
    xml.IntoElem();
    for (const CPoint& p : points) {
        xml.AddElem("Point");
        xml.IntoElem();
        xml.AddElem("Pointsx", static_cast<int>(p.x));
        xml.AddElem("Pointsy", static_cast<int>(p.y));
        xml.OutOfElem();
    }
    xml.OutOfElem();
}

bool ReadPointList(CMarkup& xml, std::vector<CPoint>& points) {
    if (!xml.FindElem("Points"))
        return false;
    points.clear();
    xml.IntoElem();
    while (xml.FindElem("Point")) {
        xml.IntoElem();
        int x, y;
        if (xml.GetData("Pointsx", x) && xml.GetData("Pointsy", y))
            points.emplace_back(PageCoordinate(x), PageCoordinate(y));
        // Runs for an incomplete point too, so that the next search goes on among its siblings.
        xml.OutOfElem();
    }
    xml.OutOfElem();
    return true;
}
