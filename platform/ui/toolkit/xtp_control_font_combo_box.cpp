/*
 * Fills a combo box with the installed font families, draws a single entry's text on request, and
 * makes copies that carry over the list, the settings and the current selection.
 */
#include "platform/ui/toolkit/xtp_control_font_combo_box.h"

#include "platform/ui/gdi/dc.h"

#include <QFontDatabase>
#include <QString>

namespace vexa::ui {

// No entries are added here; the list is filled by calling EnumFontFamiliesEx.
CXTPControlFontComboBox::CXTPControlFontComboBox(int fontTypes, uint32_t id)
    : CXTPControlComboBox(id), m_fontTypes(fontTypes) {
    SetDropDownListStyle(true);
}

void CXTPControlFontComboBox::EnumFontFamiliesEx(uint8_t) {
    // Qt lists families sorted; private (dot-named) system families are left out.
    for (const QString& family : QFontDatabase::families()) {
        if (family.startsWith('.'))
            continue;
        const std::string name = family.toStdString();
        // A name already listed is skipped, so a second call does not double the list.
        if (FindStringExact(name) < 0)
            AddString(name);
    }
}

void CXTPControlFontComboBox::DrawItem(DRAWITEMSTRUCT* dis) {
    if (!dis || !dis->hDC)
        return;
    CRect rc = dis->rcItem;
    dis->hDC->DrawText(GetLBText(static_cast<int>(dis->itemID)), &rc, DT_SINGLELINE | DT_VCENTER);
}

// The font types are not copied here; Clone hands them to the new object's constructor.
void CXTPControlFontComboBox::CopyTo(CXTPControlFontComboBox& other) const {
    other.SetID(GetID());
    other.SetCaption(GetCaption());
    other.SetTooltip(GetTooltip());
    other.SetWidth(GetWidth());
    other.SetEnabled(GetEnabled());
    other.SetDropDownListStyle(GetDropDownListStyle());
    // A copy made by a constructor that already lists the fonts keeps its own list.
    if (other.GetCount() == 0)
        for (int i = 0; i < GetCount(); ++i)
            other.AddString(GetEntry(i)->text, GetEntry(i)->data);
    other.m_commandBars = m_commandBars;
    other.m_listBoxStyle = m_listBoxStyle;
    // The selection is an index into the list, so it is set after the entries are in place.
    other.SetCurSel(GetCurSel());
    other.SetEditText(GetEditText());
}

std::unique_ptr<CXTPControl> CXTPControlFontComboBox::Clone(bool) const {
    auto copy = std::make_unique<CXTPControlFontComboBox>(m_fontTypes, GetID());
    CopyTo(*copy);
    return copy;
}

} // namespace vexa::ui
