/*
 * Rebuilds a name list whose last entry asks for a new name. m_nCurSel remembers the last accepted
 * selection, so a refused "New..." can be undone although the control itself has already moved.
 * SetCurSel and SelectString hide the standard ones and add the notice to the parent, so calls
 * from inside the class notify as well.
 */
#include "guitoolkit/combos/new_entry_combo_box.h"

#include "platform/ui/wnd/messages.h"

namespace ui = vexa::ui;

namespace {
const char* const kNewEntry = "New...";
}

CComboBoxNew::~CComboBoxNew() {
    ReleaseWindow();
}

bool CComboBoxNew::Init() {
    if (!IsWindow())
        return false;
    ResetContent();
    std::vector<std::string> names;
    GetItemList(names);
    for (const std::string& name : names)
        AddString(name);
    AddString(kNewEntry);
    if (!names.empty())
        SetCurSel(0);
    return true;
}

int CComboBoxNew::SetCurSel(int index) {
    m_nCurSel = index;
    const int result = CComboBox::SetCurSel(index);
    NotityParent(CBN_NEWSELCHANGE);
    return result;
}

int CComboBoxNew::SelectString(int start, const std::string& text) {
    const int result = CComboBox::SelectString(start, text);
    m_nCurSel = result;
    NotityParent(CBN_NEWSELCHANGE);
    return result;
}

std::string CComboBoxNew::GetText() const {
    // The last entry is "New...", which has no text to give: with three names only 0 to 2 pass.
    if (m_nCurSel < 0 || m_nCurSel >= GetCount() - 1)
        return {};
    return GetLBText(m_nCurSel);
}

void CComboBoxNew::NotityParent(uint32_t code) {
    CWnd* parent = GetParent();
    if (!parent || !IsWindow())
        return;
    parent->SendMessage(ui::WM_COMMAND, (static_cast<ui::WPARAM>(code) << 16) + GetDlgCtrlID(),
                        static_cast<ui::LPARAM>(GetSafeHwnd()));
}

bool CComboBoxNew::OnNotifyReflect(uint32_t code) {
    if (code != ui::CBN_SELCHANGE)
        return false;
    OnCbnSelchange();
    return true;
}

void CComboBoxNew::OnCbnSelchange() {
    const int sel = CComboBox::GetCurSel();
    if (sel < 0)
        return;
    if (sel != GetCount() - 1) {
        m_nCurSel = sel;
        NotityParent(CBN_NEWSELCHANGE);
        return;
    }
    std::string name;
    if (!CreateNewItem(name) || name.empty()) {
        SetCurSel(m_nCurSel);
        return;
    }
    // Init must come first: it empties the list and selects entry 0, a choice that SelectString
    // then replaces with the new name.
    Init();
    SelectString(0, name);
}
