/*
 * Fills and paints an owner-drawn picture list. An insertion stores the bitmap's pointer as the
 * entry's data and feeds its size into running maxima, from which the entry heights are set again.
 * Painting goes through DrawPictureComboItem, which calls back OutputBitmap; that reads the
 * pointer back and uses the same maxima to place picture and label.
 */
#include "guitoolkit/combos/bitmap_combo_box.h"

#include "guitoolkit/combos/picture_combo_draw.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/owner_draw.h"

namespace ui = vexa::ui;

CBitmapPickerCombo::~CBitmapPickerCombo() {
    ReleaseWindow();
}

int CBitmapPickerCombo::AddBitmap(const ui::CBitmap* bitmap, const char* label) {
    return InsertBitmap(-1, bitmap, label);
}

int CBitmapPickerCombo::InsertBitmap(int index, const ui::CBitmap* bitmap, const char* label) {
    // The base version is named outright because this class's own InsertString refuses every call.
    const int n = CComboBox::InsertString(index, label ? label : "");
    if (n == ui::CB_ERR || n == ui::CB_ERRSPACE)
        return n;
    SetItemData(n, reinterpret_cast<uintptr_t>(bitmap));
    const ui::CSize size = bitmap ? bitmap->GetSize() : ui::CSize();
    SetSize(size.cx, size.cy);
    return n;
}

void CBitmapPickerCombo::SetSize(int width, int height) {
    if (width > m_nItemWidth)
        m_nItemWidth = width;
    if (height > m_nItemHeight)
        m_nItemHeight = height;
    // Index -1 is the selection field. Entries already present are set again because a taller
    // bitmap raises them too: after heights 16 and 24, each gets 30.
    for (int i = -1; i < GetCount(); ++i)
        SetItemHeight(i, m_nItemHeight + 6);
}

void CBitmapPickerCombo::MeasureItem(ui::MEASUREITEMSTRUCT* mis) {
    mis->itemWidth = static_cast<uint32_t>(m_nItemWidth + 2);
    mis->itemHeight = static_cast<uint32_t>(m_nItemHeight + 2);
}

void CBitmapPickerCombo::DrawItem(ui::DRAWITEMSTRUCT* dis) {
    DrawPictureComboItem(*this, dis,
                         [this](ui::DRAWITEMSTRUCT* d, bool selected) { OutputBitmap(d, selected); });
}

void CBitmapPickerCombo::OutputBitmap(ui::DRAWITEMSTRUCT* dis, bool /*selected*/) {
    const auto* bitmap = reinterpret_cast<const ui::CBitmap*>(dis->itemData);
    // Data of -1 is the combo's error answer, not a pointer, so it is ruled out before IsNull
    // would dereference it.
    if (!bitmap || dis->itemData == static_cast<uintptr_t>(-1) || bitmap->IsNull())
        return;
    const int index = static_cast<int>(dis->itemID);
    const std::string label = index >= 0 ? GetLBText(index) : std::string();
    const ui::CSize size = bitmap->GetSize();
    const ui::CRect& r = dis->rcItem;
    ui::CPoint at;
    if (label.empty()) {
        at = ui::CPoint((r.left + r.right) / 2 - size.cx / 2, (r.top + r.bottom) / 2 - size.cy / 2);
    } else {
        // The top comes from the largest height, so shorter bitmaps share the tallest one's top
        // edge: in a row from 0 to 30 with a maximum of 24, each starts at 3.
        at = ui::CPoint(r.left + 2, (r.top + r.bottom) / 2 - m_nItemHeight / 2);
        ui::CRect text = r;
        text.left += m_nItemWidth + 4;
        dis->hDC->DrawText(label, &text, ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_LEFT);
    }
    ui::CDC mem;
    if (!mem.CreateCompatibleDC(dis->hDC))
        return;
    ui::CBitmap* old = mem.SelectObject(const_cast<ui::CBitmap*>(bitmap));
    dis->hDC->BitBlt(at.x, at.y, size.cx, size.cy, &mem, 0, 0, ui::SRCCOPY);
    // The borrowed bitmap is taken out again before mem is destroyed.
    mem.SelectObject(old);
}

int CBitmapPickerCombo::AddString(const std::string&) {
    return -1;
}

int CBitmapPickerCombo::InsertString(int, const std::string&) {
    return -1;
}

int CBitmapPickerCombo::DeleteString(int) {
    return -1;
}
