/*
 * Paints a clickable text and picks its colour from two flags, hot and visited. Mouse moves and
 * WM_MOUSELEAVE keep the hot flag current, while a button release inside the client area runs
 * Click, which sets the visited flag. Changes to either flag made here invalidate the window, so
 * OnPaint shows the new state.
 */
#include "platform/ui/toolkit/xtp_hyper_link.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/shell_services.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/messages.h"

#include <QCursor>

namespace vexa::ui {

CXTPHyperLink::CXTPHyperLink() = default;

bool CXTPHyperLink::Create(const std::string& text, uint32_t style, const CRect& rect, CWnd* parent, uint32_t id) {
    if (!CWnd::Create(parent, rect, id, style))
        return false;
    SetWindowText(text);
    return true;
}

void CXTPHyperLink::SetColors(COLORREF link, COLORREF visited, COLORREF hover) {
    m_link = link;
    m_visited = visited;
    m_hover = hover;
    if (IsWindow())
        Invalidate();
}

void CXTPHyperLink::Click() {
    m_isVisited = true;
    if (m_shellExecute && !m_url.empty())
        OpenUrl(m_url);
    if (IsWindow())
        Invalidate();
    // The address has been handed over by now, so returning true holds back only the parent's
    // WM_COMMAND.
    if (OnClicked())
        return;
    // The low word carries the control id and the high word the notification code; STN_CLICKED is
    // 0, so id 1001 arrives as 1001.
    if ((GetStyle() & SS_NOTIFY) && GetParent())
        GetParent()->SendMessage(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()) | (STN_CLICKED << 16),
                                 static_cast<LPARAM>(GetSafeHwnd()));
}

void CXTPHyperLink::OnPaint() {
    CDC dc(GetWidget());
    const CRect rc = GetClientRect();
    // OnEraseBkgnd reports success without painting, so the whole client area must be filled here.
    dc.FillSolidRect(rc, m_back);
    LOGFONT lf{};
    lf.lfHeight = -12;
    lf.lfUnderline = 1;
    CFont font;
    font.CreateFontIndirect(&lf);
    const CFont oldFont = dc.SelectObject(font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    // Hover wins over visited, so a visited link still lights up under the mouse.
    const COLORREF oldColor = dc.SetTextColor(m_hot ? m_hover : m_isVisited ? m_visited : m_link);
    CRect text = rc;
    dc.DrawText(GetWindowText(), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldFont);
}

void CXTPHyperLink::OnMouseMove(uint32_t, CPoint pt) {
    const bool hot = GetClientRect().PtInRect(pt);
    if (hot == m_hot)
        return;
    m_hot = hot;
    // Moves stop arriving once the pointer has left, so a leave message is requested;
    // DefWindowProc clears the hot flag on it.
    if (hot)
        TrackMouseEvent(TME_LEAVE);
    Invalidate();
}

void CXTPHyperLink::OnLButtonUp(uint32_t, CPoint pt) {
    if (GetClientRect().PtInRect(pt))
        Click();
}

bool CXTPHyperLink::OnSetCursor(CWnd*, uint32_t, uint32_t) {
    SetCursor(Resources::Instance().LoadCursor(IDC_HAND));
    return true;
}

LRESULT CXTPHyperLink::DefWindowProc(Message& msg) {
    if (msg.message == WM_MOUSELEAVE) {
        m_hot = false;
        Invalidate();
        return 0;
    }
    return CWnd::DefWindowProc(msg);
}

} // namespace vexa::ui
