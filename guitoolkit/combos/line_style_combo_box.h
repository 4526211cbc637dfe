#pragma once
// A combo that lists line samples, each a horizontal black line of a thickness and dash style, for choosing
// how a line is drawn. Entries come only from AddItem and InsertItem; the plain string operations are
// refused. An entry's data packs its thickness (high word) and style (low word). The creator gives the
// owner-draw styles (CBS_OWNERDRAWVARIABLE with CBS_HASSTRINGS).

#include "platform/ui/wnd/combo_box.h"

#include <cstdint>

class CDrawComboBox : public vexa::ui::CComboBox {
public:
    // Dash patterns; any other value draws solid.
    enum DrawStyle : uint16_t {
        DS_SOLID = 0,
        DS_DASH = 1,       // 10 on, 5 off
        DS_DOT = 2,        // 3 on, 3 off
        DS_DASHDOT = 3,    // 10 on, 5 off, 5 on, 5 off
        DS_DASHDOTDOT = 4, // 20 on, 5 off, 5 on, 5 off, 5 on, 5 off
    };
    struct ItemData {
        uint16_t width = 0;
        DrawStyle style = DS_SOLID;
    };

    CDrawComboBox() = default;
    ~CDrawComboBox() override;

    int AddItem(uint16_t width, DrawStyle style);
    // Answers the new index, or CB_ERR / CB_ERRSPACE from the insertion. The first entry fixes the entry
    // height at the window's height less 2.
    int InsertItem(int index, uint16_t width, DrawStyle style);
    ItemData GetItemData(int index) const;

    void DrawItem(vexa::ui::DRAWITEMSTRUCT* dis) override;
    // Heights come from InsertItem; the measure is left as it is.
    void MeasureItem(vexa::ui::MEASUREITEMSTRUCT* mis) override;

protected:
    // Refused: each answers -1 and changes nothing.
    int AddString(const std::string& text) override;
    int InsertString(int index, const std::string& text) override;
    int DeleteString(int index) override;

    void OutputLine(vexa::ui::DRAWITEMSTRUCT* dis, bool selected);

private:
    int m_nEntryHeight = 0;
};
