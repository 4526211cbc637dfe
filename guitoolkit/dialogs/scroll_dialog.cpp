/*
 * Scrolls a dialog's content whenever its window is smaller than that content. The content size
 * and the client size give a range in scroll units, and each scroll event changes the position and
 * moves the content by the same number of units, so position times unit is the pixel distance from
 * the origin. A size change first returns the content to the origin and then works out ranges,
 * bars and grip again.
 */
#include "guitoolkit/dialogs/scroll_dialog.h"

#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/window_scroll_bars.h"

#include <algorithm>

using namespace vexa::ui;

uint32_t CGripper::OnNcHitTest(CPoint screenPt) {
    const uint32_t hit = CScrollBar::OnNcHitTest(screenPt);
    // Reporting the body as the bottom-right corner makes a drag on it a resize instead of a click
    // in the control.
    return hit == HTCLIENT ? HTBOTTOMRIGHT : hit;
}

CScrollDialog::CScrollDialog(uint32_t templateId, CWnd* parent) : CDialog(templateId, parent) {}

bool CScrollDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_nHscrollPos = 0;
    m_nVscrollPos = 0;
    // The client size at opening counts as the content size until SetShowRectSize gives another,
    // so a size set before this point is replaced.
    m_ClientRect = GetClientRect();
    // Until this is set OnSize leaves the ranges alone, as there is no content size to measure
    // against.
    m_bInitialized = true;
    const CRect client = GetClientRect();
    const int cx = GetSystemMetrics(SM_CXHSCROLL);
    const int cy = GetSystemMetrics(SM_CYVSCROLL);
    // Created without WS_VISIBLE; SetupScrollbars decides whether the grip shows.
    m_grip.Create(WS_CHILD | SBS_SIZEBOX | SBS_SIZEBOXBOTTOMRIGHTALIGN | SBS_SIZEGRIP,
                  CRect(client.right - cx, client.bottom - cy, client.right, client.bottom), this,
                  IDC_GRIPPER);
    SetupScrollbars();
    return true;
}

void CScrollDialog::SetShowRectSize(const CSize& size) {
    if (!IsWindow())
        return;
    m_ClientRect = CRect(0, 0, size.cx, size.cy);
    SetupScrollbars();
}

void CScrollDialog::OnSize(uint32_t type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (!m_bInitialized)
        return;
    ResetScrollbars();
    SetupScrollbars();
}

void CScrollDialog::ResetScrollbars() {
    // Positive distances undo earlier scrolling: at position 3 across and 5 down the content moves
    // 24 pixels right and 20 down. This must come before the positions are zeroed, or the distance
    // is lost.
    ScrollWindow(m_nHscrollPos * kHorzUnit, m_nVscrollPos * kVertUnit);
    m_nHscrollPos = 0;
    m_nVscrollPos = 0;
    SetScrollPos(SB_HORZ, 0, true);
    SetScrollPos(SB_VERT, 0, true);
}

bool CScrollDialog::IsMaximized() const {
    return GetWidget() && GetWidget()->isMaximized();
}

// The client area as it is without the dialog's own scroll bars: showing or hiding a bar sends no size
// change, so the ranges are always taken against the whole inside.
CRect CScrollDialog::InsideRect() const {
    CRect client = GetClientRect();
    if (GetStyle() & WS_VSCROLL)
        client.right += kScrollBarThickness;
    if (GetStyle() & WS_HSCROLL)
        client.bottom += kScrollBarThickness;
    return client;
}

// Can be called at any scroll position: a position still inside the new range is kept, one beyond
// it is pulled back together with the content.
void CScrollDialog::SetupScrollbars() {
    const CRect client = InsideRect();
    const bool maximized = IsMaximized();
    const bool child = (GetStyle() & WS_CHILD) != 0 || IsChildDialog();

    // Content 400 wide in a client 320 wide gives 80 / 8 = 10 steps. The division drops the
    // remainder, so a shortage under one unit gives 0 and no scrolling, and a client 30 wider than
    // the content gives -3.
    m_nHorzInc = (m_ClientRect.Width() - client.Width()) / kHorzUnit;
    m_nVertInc = (m_ClientRect.Height() - client.Height()) / kVertUnit;

    const bool gripShown = !(child || maximized || m_nHorzInc > 0 || m_nVertInc > 0);
    if (m_grip.IsWindow())
        m_grip.ShowWindow(gripShown ? SW_SHOW : SW_HIDE);

    m_nHscrollMax = std::max(0, m_nHorzInc);
    // If the range shrinks from 10 to 6 while the position is 9, the content moves back 3 units,
    // 24 pixels, so that it still matches the position.
    if (m_nHscrollPos > m_nHscrollMax) {
        ScrollWindow((m_nHscrollPos - m_nHscrollMax) * kHorzUnit, 0);
        m_nHscrollPos = m_nHscrollMax;
    }
    SetScrollRange(SB_HORZ, 0, m_nHscrollMax, false);
    SetScrollPos(SB_HORZ, m_nHscrollPos, true);

    m_nVscrollMax = std::max(0, m_nVertInc);
    if (m_nVscrollPos > m_nVscrollMax) {
        ScrollWindow(0, (m_nVscrollPos - m_nVscrollMax) * kVertUnit);
        m_nVscrollPos = m_nVscrollMax;
    }
    SetScrollRange(SB_VERT, 0, m_nVscrollMax, false);
    SetScrollPos(SB_VERT, m_nVscrollPos, true);

    if (!child && !maximized && m_grip.IsWindow()) {
        // Read again after the ranges are set, because the bars may have come or gone; the grip
        // belongs in the corner of the visible client area, not of InsideRect.
        const CRect now = GetClientRect();
        CRect grip = m_grip.GetWindowRect();
        ScreenToClient(grip);
        m_grip.MoveWindow(CRect(now.right - grip.Width(), now.bottom - grip.Height(), now.right, now.bottom));
    }
}

void CScrollDialog::OnVScroll(uint32_t code, int32_t pos, CWnd* bar) {
    int step = 0;
    switch (code) {
    case SB_LINEUP:
        step = -1;
        break;
    case SB_LINEDOWN:
        step = 1;
        break;
    case SB_PAGEUP:
        // A page is the whole range, so after clamping one page reaches the end of the content.
        // With nothing to scroll the step of 1 is clamped to 0.
        step = m_nVertInc < 1 ? -1 : -m_nVertInc;
        break;
    case SB_PAGEDOWN:
        step = m_nVertInc < 1 ? 1 : m_nVertInc;
        break;
    case SB_THUMBTRACK:
        // The thumb reports an absolute position, which becomes a step from the current one.
        step = pos - m_nVscrollPos;
        break;
    case SB_TOP:
        step = -m_nVscrollPos;
        break;
    case SB_BOTTOM:
        step = m_nVscrollMax - m_nVscrollPos;
        break;
    default:
        break;
    }
    // Needs a position between 0 and the maximum, which SetupScrollbars ensures. At position 4 of
    // 10 a page down asks for 10 and gets 6.
    step = std::clamp(step, -m_nVscrollPos, m_nVscrollMax - m_nVscrollPos);
    if (step != 0) {
        m_nVscrollPos += step;
        // The content moves against the scroll direction: 6 units down shift it 24 pixels up.
        ScrollWindow(0, -step * kVertUnit);
        SetScrollPos(SB_VERT, m_nVscrollPos, true);
    }
    CDialog::OnVScroll(code, pos, bar);
}

void CScrollDialog::OnHScroll(uint32_t code, int32_t pos, CWnd* bar) {
    int step = 0;
    switch (code) {
    case SB_LINELEFT:
        step = -1;
        break;
    case SB_LINERIGHT:
        step = 1;
        break;
    case SB_PAGELEFT:
        // Unlike the vertical page, this is a fixed 8 units, 64 pixels, and is clamped below like
        // the other steps.
        step = -8;
        break;
    case SB_PAGERIGHT:
        step = 8;
        break;
    case SB_THUMBTRACK:
        step = pos - m_nHscrollPos;
        break;
    case SB_LEFT:
        step = -m_nHscrollPos;
        break;
    case SB_RIGHT:
        step = m_nHscrollMax - m_nHscrollPos;
        break;
    default:
        break;
    }
    step = std::clamp(step, -m_nHscrollPos, m_nHscrollMax - m_nHscrollPos);
    if (step != 0) {
        m_nHscrollPos += step;
        ScrollWindow(-step * kHorzUnit, 0);
        SetScrollPos(SB_HORZ, m_nHscrollPos, true);
    }
    CDialog::OnHScroll(code, pos, bar);
}
