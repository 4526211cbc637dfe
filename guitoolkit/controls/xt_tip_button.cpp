/*
 * Gives a themed button a tooltip that is created once, by whichever comes first: setting a text
 * or the first message to be translated. Messages are relayed to the tooltip before the base class
 * handles them.
 */
#include "guitoolkit/controls/xt_tip_button.h"

#include "platform/ui/wnd/message.h"

using namespace vexa::ui;

IMPLEMENT_DYNCREATE(CXTTipButton, CXTButton)

void CXTTipButton::InitToolTipCtrl() {
    if (m_toolTip.IsCreated())
        return;
    m_toolTip.Create(this);
    m_toolTip.Activate(false);
    m_toolTip.SetMaxTipWidth(300);
}

void CXTTipButton::SetToolTip(const char* text, bool activate) {
    if (!text)
        return;
    InitToolTipCtrl();
    m_tipText = text;
    // The tool is added only once; later calls just replace its text.
    if (m_toolTip.GetToolCount() == 0)
        m_toolTip.AddTool(this, m_tipText, GetClientRect(), GetDlgCtrlID());
    m_toolTip.UpdateTipText(m_tipText, this, GetDlgCtrlID());
    m_toolTip.Activate(activate);
}

bool CXTTipButton::PreTranslateMessage(Message& msg) {
    InitToolTipCtrl();
    m_toolTip.RelayEvent(msg);
    return CXTButton::PreTranslateMessage(msg);
}

void CXTTipButton::OnRButtonDown(uint32_t flags, CPoint pt) {
    CXTButton::OnRButtonDown(flags, pt);
    if (!m_tipText.empty())
        SetToolTip(m_tipText.c_str(), true);
}
