/*
 * Routes a repaint message, the print command and the mouse wheel of a print preview through
 * handlers of its own. The constructor binds the first two; a repaint request starts a timer that
 * its first tick stops again.
 */
#include "mapwidget/preview/my_preview_view.h"

#include "platform/ui/wnd/messages.h"

namespace ui = vexa::ui;

CMyPreviewView::CMyPreviewView() {
    OnMessage(WM_REPAINT_PREVIEW,
              [this](ui::Message& msg) -> ui::LRESULT { return OnRepaintPreview(msg.wParam, msg.lParam); });
    OnCommandId(ID_FILE_PRINT, [this] { OnFilePrint(); });
    OnUpdateCommand(ID_FILE_PRINT, [](ui::CCmdUI& cmd) { cmd.Enable(true); });
}

ui::LRESULT CMyPreviewView::OnRepaintPreview(ui::WPARAM, ui::LPARAM) {
    SetTimer(m_nTimerID, kRepaintDelayMs);
    return 0;
}

void CMyPreviewView::OnTimer(uint32_t id) {
    CPreviewView::OnTimer(id);
    // One tick per request.
    if (id == m_nTimerID)
        KillTimer(m_nTimerID);
}

void CMyPreviewView::OnFilePrint() {
    // Posted, not sent, so this handler returns before the preview's print command is handled.
    PostMessage(ui::WM_COMMAND, ui::AFX_ID_PREVIEW_PRINT, 0);
}

void CMyPreviewView::PositionPage(uint32_t page) {
    CPreviewView::PositionPage(page);
    if (m_nZoomState == ZOOM_OUT)
        EnableScrollBarCtrl(ui::SB_VERT, true);
}

bool CMyPreviewView::OnMouseWheel(uint32_t flags, int16_t delta, ui::CPoint pt) {
    const bool scrolled = CScrollView::OnMouseWheel(flags, delta, pt);
    if (scrolled && m_nZoomState != ZOOM_OUT)
        return scrolled;
    if (!m_pPreviewInfo)
        return true;
    int32_t lowest = 0, highest = 0;
    GetScrollRange(ui::SB_VERT, &lowest, &highest);
    // The last sheet in view is m_nCurrentPage + m_nPages - 1: with sheets 3 and 4 shown of 4, 3 +
    // 2 - 1 is not below 4, so the wheel turns no further.
    if (delta > 0) {
        if (m_nCurrentPage > m_pPreviewInfo->GetMinPage()) {
            SetScrollPos(ui::SB_VERT, highest);
            OnPrevPage();
        }
    } else if (m_nCurrentPage + m_nPages - 1 < m_pPreviewInfo->GetMaxPage()) {
        SetScrollPos(ui::SB_VERT, lowest);
        OnNextPage();
    }
    return true;
}
