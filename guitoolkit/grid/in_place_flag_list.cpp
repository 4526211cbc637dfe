/*
 * Edits a bit mask as a list of check boxes, one for each bit number and label pair. The
 * constructor turns the mask into check marks, stores each bit number as item data, then sizes the
 * list to its contents and places it beside the cell. Losing the focus is what ends the edit here:
 * EndEdit rebuilds the mask from the check marks and the stored bit numbers, and reports it as
 * decimal text.
 */
#include "guitoolkit/grid/in_place_flag_list.h"

#include "guitoolkit/grid/in_place_support.h"
#include "guitoolkit/grid/value_checks.h"
#include "platform/ui/wnd/edit.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/messages.h"

#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace ui = vexa::ui;

namespace {

constexpr int kMaxHeight = 160;

// Counts UTF-8 characters by skipping continuation bytes, so a two-byte letter counts once.
size_t Chars(const std::string& text) {
    size_t n = 0;
    for (char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

} // namespace

bool CInPlaceFlagList::HasFlagPairs(const std::string& itemList) {
    std::vector<std::string> pieces;
    SeparateString(itemList, '|', pieces);
    return pieces.size() >= 2;
}

CInPlaceFlagList::CInPlaceFlagList(ui::CWnd* parent, const ui::CRect& rect, uint32_t id, int row, int col,
                                   int mask, const std::string& itemList)
    : m_nRow(row), m_nCol(col), m_nMask(mask) {
    Create(ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::WS_VSCROLL | ui::LBS_OWNERDRAWFIXED |
               ui::LBS_HASSTRINGS,
           rect, parent, id);
    m_gone = inplace::DeleteWhenGone(this);
    if (parent && GetWidget() && parent->GetWidget())
        GetWidget()->setFont(parent->GetWidget()->font());

    std::vector<std::string> pieces;
    SeparateString(itemList, '|', pieces);
    std::string longest;
    // A last piece without a partner is skipped: "0|Read|1|Write|2" makes two items.
    for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
        const int index = AddString(pieces[i + 1]);
        const int bit = std::atoi(pieces[i].c_str());
        SetItemData(index, static_cast<uintptr_t>(static_cast<unsigned>(bit)));
        // The remainder keeps the shift below 32, the width of the mask. A mask of 5 checks the
        // items for bits 0 and 2.
        SetCheck(index, (static_cast<unsigned>(m_nMask) >> (static_cast<unsigned>(bit) % 32)) & 1u);
        if (Chars(pieces[i + 1]) > Chars(longest))
            longest = pieces[i + 1];
    }

    const int lineHeight = std::max(GetItemHeight(), 1);
    int width = GetTextWidth(longest) + 22;
    // Three pairs with 16-pixel lines need 52 pixels. Twelve would need 196, so the height stops
    // at 160 and the width grows to make room for a scroll bar.
    int height = static_cast<int>(pieces.size() / 2) * lineHeight + 4;
    if (height > kMaxHeight) {
        height = kMaxHeight;
        width += ui::GetSystemMetrics(ui::SM_CXHSCROLL);
    }
    height = std::max(height, ui::GetSystemMetrics(ui::SM_CXHSCROLL));

    const ui::CRect client = parent ? parent->GetClientRect() : ui::CRect();
    ui::CRect place(rect.left, rect.bottom, rect.left + width, rect.bottom + height);
    // If the list would pass the grid's bottom edge, it moves up until its own bottom touches the
    // top of the cell.
    if (place.bottom > client.bottom)
        place = ui::CRect(place.left, rect.top - height, place.right, rect.top);
    // If it would pass the right edge, it is aligned with the cell's right side and keeps the
    // vertical place chosen above.
    if (place.right > client.right)
        place = ui::CRect(rect.right - width, place.top, rect.right, place.bottom);
    MoveWindow(place);
    SetFocus();
}

CInPlaceFlagList::~CInPlaceFlagList() = default;

void CInPlaceFlagList::OnKillFocus(ui::CWnd* next) {
    CCheckListBox::OnKillFocus(next);
    EndEdit();
}

void CInPlaceFlagList::EndEdit() {
    if (m_bEnded)
        return;
    m_bEnded = true;
    // Starting from the old mask preserves bits that have no item. With items for bits 0 and 1, a
    // mask of 9 becomes 10 when the first is cleared and the second set; bit 3 stays. Unsigned
    // arithmetic lets bit 31 be handled like the others.
    unsigned mask = static_cast<unsigned>(m_nMask);
    for (int i = 0; i < GetCount(); ++i) {
        const unsigned bit = 1u << (static_cast<unsigned>(GetItemData(i)) % 32);
        mask = GetCheck(i) ? mask | bit : mask & ~bit;
    }
    m_nMask = static_cast<int>(mask);
    // The key is reported as 0 because no leave key is tracked here.
    inplace::SendEndEdit(*this, m_nRow, m_nCol, 0, std::to_string(m_nMask));
    if (IsWindow())
        PostMessage(ui::WM_CLOSE);
}
