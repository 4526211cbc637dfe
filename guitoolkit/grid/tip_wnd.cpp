#include "guitoolkit/grid/tip_wnd.h"

namespace ui = vexa::ui;

bool CTipWnd::Create(ui::CWnd* parent) {
    return CWnd::Create(parent, ui::CRect(0, 0, 100, 40), 0, ui::WS_CHILD);
}

void CTipWnd::SetTip(ui::CPoint pt, const std::string& text, bool singleLine) {
    if (!enabled)
        return;
    m_point = pt;
    m_singleLine = singleLine;
    m_text = text;
    m_visible = !text.empty();
    if (IsWindow())
        ShowWindow(m_visible ? ui::SW_SHOWNA : ui::SW_HIDE);
}

void CTipWnd::Reset() {
    m_visible = false;
    m_text.clear();
    if (IsWindow())
        ShowWindow(ui::SW_HIDE);
}
