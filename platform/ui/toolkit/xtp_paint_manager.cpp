/*
 * Draws and measures command-bar entries and combo boxes, taking its colours by index through
 * GetXtremeColor. DrawControl is the path for an entry: it measures the caption, has
 * DrawControlEntry turn the control's flags into an XTPControlState for DrawRectangle, and then
 * writes the caption on top. The virtual steps let a theme replace one stage and keep the others,
 * while Line and Rectangle are static helpers that use no theme state.
 */
#include "platform/ui/toolkit/xtp_paint_manager.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/toolkit/xtp_control_button.h"
#include "platform/ui/toolkit/xtp_tool_bar.h"

#include <algorithm>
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
    // Indices 0 to 29 are system colours; the rest, negative ones included, go to BarShade, which
    // answers unlisted values with the button face.
    if (index >= 0 && index < 30)
        return GetSysColor(index);
    return BarShade(index);
}

CXTPPaintManager* CXTPPaintManager::Default() {
    // Built on first use and shared by all callers, so an edit height set on it shows wherever the
    // default is used. Callers must not delete it.
    static CXTPDefaultTheme theme;
    return &theme;
}

void CXTPPaintManager::Line(CDC* dc, int x0, int y0, int x1, int y1, int colorIndex) {
    if (!dc)
        return;
    CPen pen(PS_SOLID, 1, GetXtremeColor(colorIndex));
    const CPen old = dc->SelectObject(pen);
    dc->MoveTo(x0, y0);
    dc->LineTo(x1, y1);
    // The old pen goes back before the local one is destroyed, so the context is not left with a
    // dead pen selected.
    dc->SelectObject(old);
}

void CXTPPaintManager::DrawControlEntry(CDC* dc, CXTPControlButton* control) {
    if (!dc || !control)
        return;
    XTPControlState state;
    state.selected = control->GetSelected();
    state.pressed = control->GetPressed();
    state.enabled = control->GetEnabled();
    // The checked state is passed as 0 or 1 only; the indeterminate value 2 does not arise on this
    // path.
    state.checked = control->GetChecked() ? 1 : 0;
    DrawRectangle(dc, control->GetRect(), state);
}

CSize CXTPPaintManager::DrawControl(CDC* dc, CXTPControlButton* control, bool draw) {
    if (!control)
        return CSize(0, 0);
    // Without a device context the text counts as empty, so the size returned is 14 by 22.
    CSize text(0, 0);
    if (dc)
        text = dc->GetTextExtent(control->GetCaption());
    if (draw && dc) {
        DrawControlEntry(dc, control);
        CRect rc = control->GetRect();
        // The caption lies over the selection just drawn, so its background must be transparent to
        // keep that visible.
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        const COLORREF oldColor = dc->SetTextColor(
            GetXtremeColor(control->GetEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        dc->DrawText(control->GetCaption(), &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        dc->SetTextColor(oldColor);
        dc->SetBkMode(oldMode);
    }
    // A caption of 40 by 15 gives 54 by 22, because 15 + 6 is below the minimum; one 18 high gives
    // a height of 24.
    return CSize(text.cx + 14, std::max(22, text.cy + 6));
}

COLORREF CXTPPaintManager::DrawPopupSelection(CDC* dc, const CRect& rc) {
    Rectangle(dc, rc, 32, 31);
    return GetXtremeColor(COLOR_BTNTEXT);
}

COLORREF CXTPPaintManager::GetNormalTextColor() const {
    return GetXtremeColor(COLOR_BTNTEXT);
}

void CXTPPaintManager::Rectangle(CDC* dc, const CRect& rc, int pen, int brush) {
    if (!dc)
        return;
    // A negative brush index leaves the inside as it was. The fill comes before the frame, which
    // would otherwise be painted over.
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
    // Pressed wins over hot, and both win over checked. An entry in none of these states gets no
    // drawing, so the bar's background stays visible.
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
    // The width comes from the box and not from rc, so measuring works with any rectangle; an
    // unset edit height falls back to 20.
    return CSize(box ? box->GetWidth() : 0, m_editHeight > 0 ? m_editHeight : 20);
}

} // namespace vexa::ui
