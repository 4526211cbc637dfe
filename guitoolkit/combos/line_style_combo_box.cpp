/*
 * Stores a line's thickness and dash style packed in each entry's data and paints the line as a
 * row of filled black rectangles. InsertItem packs the two values, GetItemData unpacks them, and
 * DrawItem passes OutputLine to DrawPictureComboItem as the painter. OutputLine takes its lengths
 * from DashesOf and repeats that pattern from left to right until the band is full.
 */
#include "guitoolkit/combos/line_style_combo_box.h"

#include "guitoolkit/combos/picture_combo_draw.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/owner_draw.h"

#include <algorithm>

namespace ui = vexa::ui;

namespace {

// Pixel lengths of one round of the pattern: a dash, the gap after each dash, and a second dash,
// where 0 means none.
struct DashLengths {
    int first;
    int gap;
    int second;
};

DashLengths DashesOf(uint16_t style) {
    switch (style) {
    case CDrawComboBox::DS_DASH:
        return {10, 5, 10};
    case CDrawComboBox::DS_DOT:
        return {3, 3, 3};
    case CDrawComboBox::DS_DASHDOT:
        return {10, 5, 5};
    case CDrawComboBox::DS_DASHDOTDOT:
        return {20, 5, 5};
    default:
        // Solid is made of 5-pixel pieces with no gap, so they touch.
        return {5, 0, 0};
    }
}

} // namespace

CDrawComboBox::~CDrawComboBox() {
    ReleaseWindow();
}

int CDrawComboBox::AddItem(uint16_t width, DrawStyle style) {
    return InsertItem(-1, width, style);
}

int CDrawComboBox::InsertItem(int index, uint16_t width, DrawStyle style) {
    const int n = CComboBox::InsertString(index, "");
    if (n == ui::CB_ERR || n == ui::CB_ERRSPACE)
        return n;
    // Thickness 3 with DS_DOT (2) is stored as 0x00030002.
    SetItemData(n, (static_cast<uintptr_t>(width) << 16) | (static_cast<uintptr_t>(style) & 0xFFFF));
    // 0 means not yet fixed; a window 24 high gives 22 to this and each later entry.
    if (m_nEntryHeight == 0)
        m_nEntryHeight = GetWindowRect().Height() - 2;
    SetItemHeight(n, m_nEntryHeight);
    return n;
}

CDrawComboBox::ItemData CDrawComboBox::GetItemData(int index) const {
    const uintptr_t data = CComboBox::GetItemData(index);
    ItemData item;
    item.width = static_cast<uint16_t>((data >> 16) & 0xFFFF);
    item.style = static_cast<DrawStyle>(data & 0xFFFF);
    return item;
}

void CDrawComboBox::MeasureItem(ui::MEASUREITEMSTRUCT*) {}

void CDrawComboBox::DrawItem(ui::DRAWITEMSTRUCT* dis) {
    DrawPictureComboItem(*this, dis,
                         [this](ui::DRAWITEMSTRUCT* d, bool selected) { OutputLine(d, selected); });
}

void CDrawComboBox::OutputLine(ui::DRAWITEMSTRUCT* dis, bool /*selected*/) {
    const int index = static_cast<int>(dis->itemID);
    // A negative index is the selection field with nothing chosen, so there is no data to read.
    if (index < 0)
        return;
    const ItemData item = GetItemData(index);
    const int t = item.width;
    const ui::CRect& r = dis->rcItem;
    // Centres the line: thickness 4 in a row from 0 to 22 fills 9 to 13.
    const int top = (r.top + r.bottom - t) / 2;
    const int left = r.left + 2;
    const int right = r.right - 2;
    const DashLengths d = DashesOf(item.style);
    const ui::COLORREF black = ui::RGB(0, 0, 0);
    // One dash from start, clipped to the band; its right edge, or -1 when nothing of it is left.
    auto dash = [&](int start, int length) {
        const int end = std::min(start + length, right);
        if (end <= start)
            return -1;
        dis->hDC->FillSolidRect(ui::CRect(start, top, end, top + t), black);
        return end;
    };
    int x = left;
    while (x < right) {
        const int a = dash(x, d.first);
        if (a < 0)
            break;
        int last = a;
        if (d.second > 0) {
            last = dash(a + d.gap, d.second);
            if (last < 0)
                break;
            if (item.style == DS_DASHDOTDOT) {
                last = dash(last + d.gap, d.second);
                if (last < 0)
                    break;
            }
        }
        // From x = 2, DS_DASHDOT fills 2 to 12 and 17 to 22, then starts again at 27. The first
        // dash is at least 3 long, so x grows every round, and a dash clipped at right ends the
        // loop.
        x = last + d.gap;
    }
}

int CDrawComboBox::AddString(const std::string&) {
    return -1;
}

int CDrawComboBox::InsertString(int, const std::string&) {
    return -1;
}

int CDrawComboBox::DeleteString(int) {
    return -1;
}
