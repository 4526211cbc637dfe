/*
 * Hands the device colour question to the installed highlight host, with false as the answer when
 * there is none, and paints the legend entry itself.
 */
#include "mapwidget/category/stp_color_category.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"
#include "platform/ui/gdi/pen.h"

#include <cstdint>

using vexa::ui::PointF;

bool CStpColorCategory::GetDeviceColor(CCompBase* comp, vexa::ui::COLORREF* color) {
    return AskHighlightHelper(&IHighlightHelper::CStpColorCategory_GetDeviceColor, false, this, comp, color);
}

void CStpColorCategory::OnDraw(vexa::ui::CDC* dc, double zoom, short) {
    if (zoom < 0.2)
        return;
    vexa::ui::Graphics graphics(dc);
    if (dc->IsPrinting())
        graphics.SetPageUnit(vexa::ui::UnitPixel);
    const vexa::ui::CRect box = GetRealRect(GetColorRectPos(), zoom);
    const float left = float(box.left - 2), top = float(box.top - 2);
    // The box's height also sets the horizontal extent: a box at left 10, top 20 with height 12
    // gives a cross from (8, 18) to (24, 34) and text from x 31.
    const float right = float(box.left + box.Height() + 2), bottom = float(box.bottom + 2);
    const vexa::ui::Pen red(vexa::ui::Color(uint32_t{0xFFFF0000}), 4);
    graphics.DrawLine(&red, PointF(right, bottom), PointF(left, top));
    graphics.DrawLine(&red, PointF(left, bottom), PointF(right, top));
    DrawDescriptionAt(graphics, dc, zoom, float(box.left + box.Height() + 9), float(box.top));
}
