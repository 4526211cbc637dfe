#pragma once
// An owner-drawn list box whose entries wrap over as many lines as the list box's width needs, each on a
// background colour of its own (the entry's item data). Its creator gives it LBS_OWNERDRAWVARIABLE and
// LBS_HASSTRINGS.

#include "platform/ui/wnd/list_box.h"

#include <string>

class CMultiLineListBox : public vexa::ui::CListBox {
public:
    // Appends the text with its background colour; the entry's index, or LB_ERR.
    int AddEntry(const std::string& text, vexa::ui::COLORREF color);

protected:
    void DrawItem(vexa::ui::DRAWITEMSTRUCT* draw) override;
    void MeasureItem(vexa::ui::MEASUREITEMSTRUCT* measure) override;
};
