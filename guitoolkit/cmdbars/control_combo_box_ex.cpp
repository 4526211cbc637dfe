/*
 * Three combo boxes differ from the toolkit's in how their field or list behaves. The masked and
 * the pop-up box clone themselves by building a new box with the same id and running CopyComboBox,
 * while the font box uses the toolkit's CopyTo. The masked box supplies its own edit control, and
 * the font box paints its list entries itself.
 */
#include "guitoolkit/cmdbars/control_combo_box_ex.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/toolkit/xtp_command_bars.h"
#include "platform/ui/toolkit/xtp_paint_manager.h"

using namespace vexa::ui;

namespace {

// Copies what every command-bar combo box holds.
void CopyComboBox(const CXTPControlComboBox& from, CXTPControlComboBox& to) {
    to.SetCaption(from.GetCaption());
    to.SetTooltip(from.GetTooltip());
    to.SetWidth(from.GetWidth());
    to.SetEnabled(from.GetEnabled());
    to.SetDropDownListStyle(from.GetDropDownListStyle());
    for (int i = 0; i < from.GetCount(); ++i)
        to.AddString(from.GetEntry(i)->text, from.GetEntry(i)->data);
    // The selection is an index into the list, so the strings must be in place first. The edit
    // text comes last, so a typed text that is no entry is carried over too.
    to.SetCurSel(from.GetCurSel());
    to.SetEditText(from.GetEditText());
}

} // namespace

int CControlComboBoxEditEx::OnCreate() {
    // The mask has to be set before the base class creates the field, which then starts out with
    // it.
    SetEditMask("00:00:00:00", "__:__:__:__", "00:00:00:00");
    return CXTPMaskEditT<CXTPControlComboBoxEditCtrl>::OnCreate();
}

std::unique_ptr<CXTPControl> CControlComboBoxEx::Clone(bool) const {
    auto copy = std::make_unique<CControlComboBoxEx>(GetID());
    CopyComboBox(*this, *copy);
    return copy;
}

std::unique_ptr<CXTPControlComboBoxEditCtrl> CControlComboBoxEx::CreateEditControl() {
    auto edit = std::make_unique<CControlComboBoxEditEx>();
    // The field gets a plain pointer back to this box, while the caller takes ownership of the
    // field.
    edit->SetComboBox(this);
    return edit;
}

std::unique_ptr<CXTPControl> CControlComboBoxPopup::Clone(bool) const {
    auto copy = std::make_unique<CControlComboBoxPopup>(GetID());
    CopyComboBox(*this, *copy);
    return copy;
}

std::string CControlComboBoxPopup::GetListBoxText(int) const {
    return std::string();
}

CControlComboBoxCustomDraw::CControlComboBoxCustomDraw(CXTPCommandBars* commandBars, uint32_t id)
    : CXTPControlFontComboBox(1, id) {
    SetCommandBars(commandBars);
    ModifyListBoxStyle(0, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    EnumFontFamiliesEx(DEFAULT_CHARSET);
}

std::unique_ptr<CXTPControl> CControlComboBoxCustomDraw::Clone(bool) const {
    auto copy = std::make_unique<CControlComboBoxCustomDraw>(GetCommandBars(), GetID());
    CopyTo(*copy);
    return copy;
}

void CControlComboBoxCustomDraw::DrawItem(DRAWITEMSTRUCT* dis) {
    if (!dis || !dis->hDC)
        return;
    CDC* dc = dis->hDC;
    CXTPPaintManager* pm = GetCommandBars() ? GetCommandBars()->GetPaintManager() : CXTPPaintManager::Default();
    const CRect rc = dis->rcItem;
    // Background and text colour are chosen together so that the name stays readable on a selected
    // entry as well as on a normal one.
    COLORREF textColor;
    if (dis->itemState & ODS_SELECTED) {
        textColor = pm->DrawPopupSelection(dc, rc);
    } else {
        dc->FillSolidRect(rc, GetXtremeColor(COLOR_WINDOW));
        textColor = pm->GetNormalTextColor();
    }
    const std::string name = GetLBText(static_cast<int>(dis->itemID));
    CFont font;
    // The size is in tenths of a point, so 100 gives 10 points.
    font.CreatePointFont(100, name, dc);
    const CFont oldFont = dc->SelectObject(font);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(textColor);
    CRect textRect = rc;
    textRect.left += 3;
    // DT_NOPREFIX draws an ampersand in a font name as it is instead of underlining the next
    // letter.
    dc->DrawText(name, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
    // The old font goes back before the local one is destroyed at the end of the call.
    dc->SelectObject(oldFont);
}
