#pragma once
// A combo that lists bitmaps, each with an optional label, for choosing a picture. Entries come only from
// AddBitmap and InsertBitmap; the plain string operations are refused. Each entry's data is its bitmap,
// borrowed: it must outlive the entry. The creator gives the owner-draw styles (CBS_OWNERDRAWVARIABLE with
// CBS_HASSTRINGS). Every entry is as high as the tallest bitmap added plus 6, so labels line up.

#include "platform/ui/wnd/combo_box.h"

namespace vexa::ui {
class CBitmap;
}

class CBitmapPickerCombo : public vexa::ui::CComboBox {
public:
    CBitmapPickerCombo() = default;
    ~CBitmapPickerCombo() override;

    // At the end; see InsertBitmap.
    int AddBitmap(const vexa::ui::CBitmap* bitmap, const char* label);
    // A null label counts as ""; answers the new index, or CB_ERR / CB_ERRSPACE from the insertion.
    int InsertBitmap(int index, const vexa::ui::CBitmap* bitmap, const char* label);

    int GetLargestWidth() const { return m_nItemWidth; }
    int GetLargestHeight() const { return m_nItemHeight; }

    void DrawItem(vexa::ui::DRAWITEMSTRUCT* dis) override;
    void MeasureItem(vexa::ui::MEASUREITEMSTRUCT* mis) override;

protected:
    // Refused: each answers -1 and changes nothing.
    int AddString(const std::string& text) override;
    int InsertString(int index, const std::string& text) override;
    int DeleteString(int index) override;

private:
    // Grows the largest size and gives every entry and the selection field its height.
    void SetSize(int width, int height);
    void OutputBitmap(vexa::ui::DRAWITEMSTRUCT* dis, bool selected);

    int m_nItemWidth = 0;
    int m_nItemHeight = 0;
};
