/*
 * Shows tips for areas of one parent window through that widget's own Qt tool tip. Create binds
 * the parent and has to come first, since AddTool refuses every window but that one. Mouse
 * messages passed to RelayEvent pick the tool under the pointer, and Show puts its text on the
 * widget.
 */
#include "platform/ui/wnd/tool_tip_ctrl.h"

#include "platform/ui/wnd/message.h"
#include "platform/ui/wnd/wnd.h"

#include <QWidget>

namespace vexa::ui {

bool CToolTipCtrl::Create(CWnd* parent, uint32_t style) {
    if (!parent || !parent->IsWindow())
        return false;
    m_parent = parent;
    m_style = style;
    // Qt decides by the top-level window whether tips show while it is inactive.
    if (style & TTS_ALWAYSTIP)
        parent->GetWidget()->window()->setAttribute(Qt::WA_AlwaysShowToolTips);
    return true;
}

bool CToolTipCtrl::AddTool(CWnd* wnd, const std::string& text, const CRect& rect, uint32_t id) {
    if (!m_parent || wnd != m_parent)
        return false;
    // Adding an id again replaces both its text and its area.
    m_tools[id] = Tool{text, rect};
    return true;
}

void CToolTipCtrl::UpdateTipText(const std::string& text, CWnd* wnd, uint32_t id) {
    if (wnd != m_parent)
        return;
    // Only the stored text changes here; the widget receives it the next time Show is called for
    // this tool.
    if (auto it = m_tools.find(id); it != m_tools.end())
        it->second.text = text;
}

std::string CToolTipCtrl::GetText(CWnd* wnd, uint32_t id) const {
    if (wnd != m_parent)
        return {};
    auto it = m_tools.find(id);
    return it == m_tools.end() ? std::string() : it->second.text;
}

void CToolTipCtrl::Activate(bool activate) {
    m_active = activate;
    if (!activate)
        Show(nullptr);
    else if (!m_tools.empty())
        Show(&m_tools.begin()->second);
}

int CToolTipCtrl::SetMaxTipWidth(int width) {
    const int old = m_maxWidth;
    m_maxWidth = width;
    return old;
}

void CToolTipCtrl::RelayEvent(const Message& msg) {
    // This range covers mouse moves and the left, right and middle button messages, but not the
    // wheel.
    if (!m_parent || !m_active || msg.message < WM_MOUSEMOVE || msg.message > WM_MBUTTONDBLCLK)
        return;
    const CPoint pt = CWnd::MessagePoint(msg);
    for (const auto& [id, tool] : m_tools)
        if (tool.rect.PtInRect(pt))
            return Show(&tool);
}

void CToolTipCtrl::Show(const Tool* tool) {
    if (!m_parent || !m_parent->IsWindow())
        return;
    // An empty string removes the widget's tip, which is how Activate(false) hides it.
    m_parent->GetWidget()->setToolTip(tool && m_active ? QString::fromStdString(tool->text) : QString());
}

} // namespace vexa::ui
