/*
 * Draws the font bar's background, control rectangles and combo boxes on top of the default theme.
 * RectangleColors turns a control's state into a pen and a brush index, DrawRectangle paints with
 * that pair, and DrawControlComboBox uses DrawRectangle for its drop-down button. The button
 * images are cut once, in the constructor, and picked by whether the box has a selected item.
 */
#include "guitoolkit/richtext/paint_manager_ext.h"

#include "guitoolkit/richtext/font_bar_resources.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/toolkit/xtp_image_manager.h"
#include "platform/ui/toolkit/xtp_tool_bar.h"

using namespace vexa::ui;

namespace {
constexpr uint32_t kSizeBoxId = 34134;
} // namespace

CXTPPaintManagerExt::CXTPPaintManagerExt() {
    // Registration comes first, because LoadBitmap below looks the strip up by its id.
    RegisterFontBarResources();
    m_images =
        CutImageStrip(Resources::Instance().LoadBitmap(IDB_FONT_BAR_DROP_DOWN), 16, RGB(192, 192, 192));
}

std::pair<int, int> CXTPPaintManagerExt::RectangleColors(const XTPControlState& s) {
    const bool keyboardSelected = s.selected == 2 || s.selected == 3;
    // The first matching test wins, so disabled outranks popuped, and popuped outranks checked. An
    // enabled control with only selected set to 1 falls through to {32, 31}; with checked set as
    // well it stops at {50, 33}.
    if (!s.enabled) {
        if (keyboardSelected)
            return {32, s.barPosition == 5 ? 41 : s.checked ? 33 : 31};
        if (s.checked)
            return {58, s.barPosition == 5 ? -1 : 36};
        return {-1, -1};
    }
    if (s.popuped)
        return {43, 30};
    if (s.checked == 2 && !s.selected && !s.pressed)
        return {37, 51};
    if (s.checked && !s.selected && !s.pressed)
        return {37, 36};
    if (s.checked && s.selected && !s.pressed)
        return {50, 33};
    if (s.pressed == 2 || s.pressed == 3 || (s.selected && s.pressed))
        return {50, 33};
    if (s.selected || s.pressed)
        return {32, 31};
    return {-1, -1};
}

void CXTPPaintManagerExt::FillCommandBarEntry(CDC* dc, CXTPToolBar* bar) {
    if (!dc || !bar)
        return;
    CBrush face(GetXtremeColor(COLOR_BTNFACE));
    dc->FillRect(bar->GetClientRect(), &face);
}

void CXTPPaintManagerExt::DrawRectangle(CDC* dc, const CRect& rc, const XTPControlState& state) {
    const auto [pen, brush] = RectangleColors(state);
    if (pen >= 0)
        Rectangle(dc, rc, pen, brush);
}

CSize CXTPPaintManagerExt::DrawControlComboBox(CDC* dc, CXTPControlComboBox* box, const CRect& rc,
                                               bool draw) {
    // With nothing to draw, the call only measures. If GetEditHeight gives nothing, text 14 high
    // makes 21, while text 5 high makes 12, which is under 13 and so becomes 20.
    if (!draw || !dc || !box) {
        int height = GetEditHeight();
        if (height <= 0 && dc) {
            const int text = dc->GetTextExtent(" ").cy + 7;
            height = text >= 13 ? text : 20;
        }
        return CSize(box ? box->GetWidth() : 0, height > 0 ? height : 20);
    }
    CXTPDefaultTheme::DrawControlComboBox(dc, box, rc, true);
    CRect whole = rc;
    if (box->GetID() == kSizeBoxId)
        whole.OffsetRect(2, 0);
    whole.bottom += 1;
    // For a rectangle 0, 0, 100, 20 without the shift, the frame is 100 x 21, the button runs from
    // 84 to 100 and the edit field from 1 to 84.
    const int buttonWidth = 16;
    CRect button(whole.right - buttonWidth, whole.top, whole.right, whole.bottom);
    CRect edit(whole.left + 1, whole.top + 1, button.left, whole.bottom - 1);
    CBrush fill(GetXtremeColor(COLOR_WINDOW));
    dc->FillRect(edit, &fill);
    Rectangle(dc, whole, 32, COLOR_WINDOW);
    XTPControlState pressed;
    pressed.selected = 1;
    DrawRectangle(dc, button, pressed);
    CRect text(whole.left + 3, whole.top + 1, button.left, whole.bottom);
    dc->DrawText(box->GetEditText(), &text, DT_SINGLELINE | DT_VCENTER);
    const size_t image = box->GetCurSel() >= 0 ? 0 : 1;
    // If the strip yielded too few images, the button is left without a picture.
    if (image < m_images.size())
        dc->DrawImage(m_images[image].pixmap(16, 19).toImage(), button);
    return CSize(whole.Width(), whole.Height());
}
