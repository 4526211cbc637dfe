/*
 * Keeps each entry's text as the list string and its background colour as the item data, then
 * measures and paints from these two. MeasureItem wraps the text to the entry's current width to
 * get its height, and DrawItem paints with the same word-break flag so that the lines match.
 */
#include "guitoolkit/lists/multi_line_list_box.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/owner_draw.h"

using namespace vexa::ui;

int CMultiLineListBox::AddEntry(const std::string& text, COLORREF color) {
    const int index = AddString(text);
    if (index >= 0)
        SetItemData(index, color);
    // The colour arrives after the entry was measured and drawn.
    Invalidate();
    return index;
}

void CMultiLineListBox::MeasureItem(MEASUREITEMSTRUCT* measure) {
    const int index = static_cast<int>(measure->itemID);
    // An item id of -1 stands for no entry; the early returns leave the height as the caller set
    // it.
    if (measure->itemID == static_cast<uint32_t>(-1))
        return;
    CRect rect;
    if (GetItemRect(index, &rect) == LB_ERR)
        return;
    CDC* dc = GetDC();
    if (!dc)
        return;
    // DT_CALCRECT draws nothing: the call wraps the text to the rectangle's width and returns the
    // height needed.
    measure->itemHeight =
        static_cast<uint32_t>(dc->DrawText(GetText(index), &rect, DT_CALCRECT | DT_WORDBREAK));
    ReleaseDC(dc);
}

void CMultiLineListBox::DrawItem(DRAWITEMSTRUCT* draw) {
    if (draw->itemID == static_cast<uint32_t>(-1) || !draw->hDC)
        return;
    CDC& dc = *draw->hDC;
    const int index = static_cast<int>(draw->itemID);
    const COLORREF color = static_cast<COLORREF>(draw->itemData);
    const std::string text = GetText(index);
    CRect rect = draw->rcItem;
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    // A selected entry is painted in the system highlight colours, and the device context gets its
    // old colours back. A change of focus alone paints nothing.
    if (selected && (draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        const COLORREF oldText = dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        const COLORREF oldBack = dc.SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
        dc.FillSolidRect(rect, GetSysColor(COLOR_HIGHLIGHT));
        dc.DrawText(text, &rect, DT_WORDBREAK);
        dc.SetTextColor(oldText);
        dc.SetBkColor(oldBack);
        return;
    }
    // Losing the selection must repaint too, or the highlight would stay over the entry's own
    // colour.
    if ((draw->itemAction & ODA_DRAWENTIRE) || ((draw->itemAction & ODA_SELECT) && !selected)) {
        dc.FillSolidRect(rect, color);
        dc.SetBkColor(color);
        dc.DrawText(text, &rect, DT_WORDBREAK);
    }
}
