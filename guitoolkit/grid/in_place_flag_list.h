#pragma once
// The grid's check list of flags over a cell whose text is a bit mask in decimal: one item per bit|label
// pair, checked when its bit is set. It opens below the cell (above it, or right-aligned with it, where the
// grid ends), at most 160 pixels high, and on focus loss reports the mask with the items' bits set or
// cleared (bits without an item keep their value), once, then deletes itself once its window is gone.

#include "platform/ui/wnd/check_list_box.h"

#include <memory>
#include <string>

class CInPlaceFlagList : public vexa::ui::CCheckListBox {
public:
    // Needs at least one complete bit|label pair (see HasFlagPairs).
    CInPlaceFlagList(vexa::ui::CWnd* parent, const vexa::ui::CRect& rect, uint32_t id, int row, int col,
                     int mask, const std::string& itemList);
    ~CInPlaceFlagList() override;

    // Whether an item list holds a complete bit|label pair.
    static bool HasFlagPairs(const std::string& itemList);

    void EndEdit();

protected:
    void OnKillFocus(vexa::ui::CWnd* next) override;

private:
    int m_nRow;
    int m_nCol;
    int m_nMask;
    bool m_bEnded = false;
    std::shared_ptr<CInPlaceFlagList*> m_gone;
};
