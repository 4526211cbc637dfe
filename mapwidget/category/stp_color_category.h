#pragma once
// The spanning-tree highlight: the host decides which devices it colours. Its legend entry is a red cross
// in place of the colour box.

#include "mapwidget/category/device_color_categories.h"

class CStpColorCategory : public CWidgetDeviceCategory<CStpColorCategory> {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-STP-COLOR-CATEGORY";

    CStpColorCategory() = default;
    CStpColorCategory(const char* description, vexa::ui::COLORREF color)
        : CWidgetDeviceCategory(description, color, 0) {}

    bool GetDeviceColor(CCompBase* comp, vexa::ui::COLORREF* color) override;
    // Nothing below zoom 0.2. Otherwise the two diagonals of a square as high as the zoomed colour box, from
    // its top left corner, grown by 2 on each side; the description 7 units right of the square, from the
    // box's top. Neither the box's width nor the colour is used.
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
};
