/*
 * Paints one owner-drawn combo entry in layers: background, the caller's picture, dotted outline,
 * with itemAction deciding which are redrawn. The helpers put back the pen and brush they
 * replaced, but Filled leaves its text and background colours in the device context, where the
 * outline takes its colour from and the content step can use them.
 */
#include "guitoolkit/combos/picture_combo_draw.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/combo_box.h"
#include "platform/ui/wnd/owner_draw.h"

namespace ui = vexa::ui;

namespace {

// A dotted outline in place of the system's focus rectangle.
void FocusRect(ui::CDC& dc, const ui::CRect& r) {
    const ui::CPen oldPen = dc.SelectObject(ui::CPen(ui::PS_DOT, 1, dc.GetTextColor()));
    // Without a fill brush, Rectangle leaves the picture under the outline untouched.
    const ui::GdiObject oldBrush = dc.SelectStockObject(ui::NULL_BRUSH);
    dc.Rectangle(r);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void Filled(ui::CDC& dc, const ui::CRect& r, ui::COLORREF back, ui::COLORREF text) {
    const ui::CBrush oldBrush = dc.SelectObject(ui::CBrush(back));
    // The pen takes the fill colour too, so the item shows no border line.
    const ui::CPen oldPen = dc.SelectObject(ui::CPen(ui::PS_SOLID, 1, back));
    dc.Rectangle(r);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    dc.SetBkColor(back);
    dc.SetTextColor(text);
}

} // namespace

void DrawPictureComboItem(ui::CComboBox& combo, ui::DRAWITEMSTRUCT* dis,
                          const std::function<void(ui::DRAWITEMSTRUCT*, bool)>& content) {
    if (!dis || !dis->hDC)
        return;
    ui::CDC& dc = *dis->hDC;
    if (!combo.IsWindowEnabled()) {
        // The grey pen and brush are for content to draw with; no background is painted, and
        // itemAction is not looked at.
        const ui::CBrush oldBrush = dc.SelectObject(ui::CBrush(ui::RGB(192, 192, 192)));
        const ui::CPen oldPen = dc.SelectObject(ui::CPen(ui::PS_SOLID, 1, ui::RGB(192, 192, 192)));
        content(dis, false);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
        return;
    }
    if (dis->itemAction & (ui::ODA_DRAWENTIRE | ui::ODA_SELECT)) {
        const bool selected = (dis->itemState & ui::ODS_SELECTED) != 0;
        if (selected)
            Filled(dc, dis->rcItem, ui::GetSysColor(ui::COLOR_HIGHLIGHT),
                   ui::GetSysColor(ui::COLOR_HIGHLIGHTTEXT));
        else
            Filled(dc, dis->rcItem, ui::GetSysColor(ui::COLOR_WINDOW), ui::GetSysColor(ui::COLOR_WINDOWTEXT));
        content(dis, selected);
    }
    if (dis->itemAction & ui::ODA_FOCUS)
        FocusRect(dc, dis->rcItem);
}
