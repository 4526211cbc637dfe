/*
 * Gives a combo box a tooltip with its current text and a drop-down list wide enough for its
 * entries. InitToolTip makes the tip window on demand and leaves it inactive until a text is set
 * with activation; selection and edit changes refresh it.
 */
#include "guitoolkit/combos/tip_combo_box.h"

#include "platform/ui/gdi/dc.h"

#include <algorithm>

namespace ui = vexa::ui;

CComboBoxTip::~CComboBoxTip() {
    ReleaseWindow();
}

void CComboBoxTip::InitToolTip() {
    if (m_tip.IsCreated() || !IsWindow())
        return;
    if (m_tip.Create(this, vexa::ui::TTS_ALWAYSTIP))
        m_tip.Activate(false);
}

void CComboBoxTip::SetToolTipText(const char* text, bool activate) {
    if (!text)
        return;
    InitToolTip();
    if (!m_tip.IsCreated())
        return;
    // The tool is registered once; later calls only replace its text.
    if (m_tip.GetToolCount() == 0)
        m_tip.AddTool(this, text, GetClientRect(), GetDlgCtrlID());
    m_tip.UpdateTipText(text, this, GetDlgCtrlID());
    if (activate)
        m_tip.Activate(true);
}

void CComboBoxTip::SetCurToolTipText(bool activate) {
    const int sel = GetCurSel();
    if (sel >= 0)
        SetToolTipText(GetLBText(sel).c_str(), activate);
}

bool CComboBoxTip::PreTranslateMessage(ui::Message& msg) {
    InitToolTip();
    if (m_tip.IsCreated())
        m_tip.RelayEvent(msg);
    return CComboBox::PreTranslateMessage(msg);
}

void CComboBoxTip::SetDroppedWidthExt(uint32_t width) {
    // All bits set asks for the remembered minimum; 0 measures the entries and leaves that minimum
    // alone.
    if (width == 0xFFFFFFFFu)
        width = m_nMinDropWidth;
    else if (width != 0)
        m_nMinDropWidth = width;
    ui::CDC* dc = GetDC();
    if (!dc)
        return;
    int widest = 0;
    for (int i = 0; i < GetCount(); ++i)
        widest = std::max(widest, static_cast<int>(dc->GetTextExtent(GetLBText(i)).cx));
    ReleaseDC(dc);
    // Compared in 64 bits so that signed and unsigned do not mix: 100 against a widest text of 150
    // becomes 159, while 200 stays 200.
    if (static_cast<int64_t>(width) < widest)
        width = static_cast<uint32_t>(widest + 9);
    SetDroppedWidth(static_cast<int>(width));
}

int CComboBoxTip::RecordLastSel() {
    m_nLastSel = GetCurSel();
    return m_nLastSel;
}

void CComboBoxTip::ResetLastSel() {
    if (m_nLastSel >= 0)
        SetCurSel(m_nLastSel);
}

int CComboBoxTip::SetCurSel(int index) {
    const int result = CComboBox::SetCurSel(index);
    // Read after the base call, so the tip shows the new entry's text.
    SetToolTipText(GetWindowText().c_str(), true);
    return result;
}

bool CComboBoxTip::OnNotifyReflect(uint32_t code) {
    switch (code) {
    case ui::CBN_EDITCHANGE:
    case ui::CBN_SELCHANGE:
        SetToolTipText(GetWindowText().c_str(), true);
        break;
    case ui::CBN_DROPDOWN:
        // Measured again at each opening, as the entries may have changed since.
        SetDroppedWidthExt(0xFFFFFFFFu);
        break;
    default:
        break;
    }
    return false;
}
