#include "platform/ui/toolkit/xtp_paint_manager.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/toolkit/xtp_tool_bar.h"

#include <array>

namespace vexa::ui {

namespace {

// Indices 0 to 30 are the desktop's colours; above them the bar's own shades.
COLORREF BarShade(int index) {
    switch (index) {
    case 30: // pop-up open
        return RGB(246, 246, 246);
    case 31: // hot
        return RGB(182, 189, 210);
    case 32: // hot frame
        return RGB(10, 36, 106);
    case 33: // pressed
        return RGB(133, 146, 181);
    case 36: // checked
        return RGB(212, 213, 216);
    case 37: // checked frame
        return RGB(128, 128, 128);
    case 41: // keyboard-selected on a pop-up bar
        return RGB(236, 236, 236);
    case 43: // pop-up frame
        return RGB(102, 102, 102);
    case 50: // pressed frame
        return RGB(10, 36, 106);
    case 51: // indeterminate
        return RGB(230, 230, 232);
    case 58: // disabled checked frame
        return RGB(160, 160, 160);
    default:
        return GetSysColor(COLOR_BTNFACE);
    }
}

} // namespace

COLORREF GetXtremeColor(int index) {
    if (index >= 0 && index < 30)
        return GetSysColor(index);
    return BarShade(index);
}

void CXTPPaintManager::Rectangle(CDC* dc, const CRect& rc, int pen, int brush) {
    if (!dc)
        return;
    if (brush >= 0) {
        CBrush fill(GetXtremeColor(brush));
        dc->FillRect(rc, &fill);
    }
    dc->Draw3dRect(rc, GetXtremeColor(pen), GetXtremeColor(pen));
}

void CXTPPaintManager::FillCommandBarEntry(CDC* dc, CXTPToolBar* bar) {
    if (!dc || !bar)
        return;
    CBrush fill(GetXtremeColor(COLOR_BTNFACE));
    dc->FillRect(bar->GetClientRect(), &fill);
}

void CXTPPaintManager::DrawRectangle(CDC* dc, const CRect& rc, const XTPControlState& state) {
    if (state.selected || state.pressed)
        Rectangle(dc, rc, 32, state.pressed ? 33 : 31);
    else if (state.checked)
        Rectangle(dc, rc, 37, 36);
}

CSize CXTPPaintManager::DrawControlComboBox(CDC* dc, CXTPControlComboBox* box, const CRect& rc, bool draw) {
    if (draw && dc && box) {
        Rectangle(dc, rc, COLOR_BTNSHADOW, COLOR_WINDOW);
        CRect text = rc;
        text.left += 3;
        dc->DrawText(box->GetEditText(), &text, DT_SINGLELINE | DT_VCENTER);
    }
    return CSize(box ? box->GetWidth() : 0, m_editHeight > 0 ? m_editHeight : 20);
}

} // namespace vexa::ui
