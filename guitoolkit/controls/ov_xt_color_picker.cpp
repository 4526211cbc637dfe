#include "guitoolkit/controls/ov_xt_color_picker.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"

using namespace vexa::ui;

IMPLEMENT_DYNCREATE(OVXTColorPicker, CXTPColorPicker)

OVXTColorPicker::OVXTColorPicker() {
    SetPickerStyle(GetPickerStyle() | kOVColorPickerStyleBit);
}

void OVXTColorPicker::DrawColorPicker(CDC* dc) {
    if (!dc)
        return;
    const CRect client = GetClientRect();
    const bool pressed = IsPressed();
    const bool shifts = pressed && (GetFlatStyle() || GetUseVisualStyle());

    CRect face = client;
    face.DeflateRect(5, 5, 20, 5);
    if (shifts)
        face.OffsetRect(1, 1);
    if (GetColor() != CLR_NONE) {
        CBrush fill(GetColor());
        CPen frame(PS_SOLID, 1, RGB(0, 0, 0));
        const CBrush oldBrush = dc->SelectObject(fill);
        const CPen oldPen = dc->SelectObject(frame);
        dc->Rectangle(face);
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }

    const std::string text = GetWindowText();
    if (!text.empty()) {
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        const COLORREF oldColor = dc->SetTextColor(GetContrastColor(GetColor()));
        CRect textRect = face;
        dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        dc->SetTextColor(oldColor);
        dc->SetBkMode(oldMode);
    }

    CRect arrow = client;
    const int gap = GetBorderGap();
    arrow.DeflateRect(gap, gap, gap, gap);
    arrow.left = arrow.right - 16;
    if (shifts)
        arrow.OffsetRect(1, 1);
    const CPoint c((arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2);
    const CPoint points[] = {{c.x - 4, c.y - 2}, {c.x + 4, c.y - 2}, {c.x, c.y + 2}};
    CRgn region;
    region.CreatePolygonRgn(points, 3, ALTERNATE);
    CBrush black(RGB(0, 0, 0));
    dc->FillRgn(&region, &black);
}
