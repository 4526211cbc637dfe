/*
 * Puts the classic scroll model on Qt scroll bars: range, page and position live in m_info, and
 * user actions go out as WM_HSCROLL or WM_VSCROLL. The CScrollBar setters store, clamp, then push
 * the values to the widget and call the listener. ScrollBarMirror lets another QScrollBar stand
 * for a CScrollBar: it reports actions to a target window in the source's name, then copies the
 * source's state back.
 */
#include "platform/ui/wnd/scroll_bar.h"

#include <algorithm>

namespace vexa::ui {

bool CScrollBar::Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id) {
    // Both flags are set before CWnd::Create because CreateWidget chooses the widget by them.
    m_vertical = (style & SBS_VERT) != 0;
    m_sizeBox = (style & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0;
    const uint32_t kinds = SBS_VERT | SBS_SIZEBOX | SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN;
    return CWnd::Create(parent, rect, id, style & ~kinds);
}

QWidget* CScrollBar::CreateWidget(QWidget* parent) {
    // A size box is a plain window: its hit test decides what a press on it does.
    if (m_sizeBox)
        return CWnd::CreateWidget(parent);
    auto* bar = new QScrollBar(m_vertical ? Qt::Vertical : Qt::Horizontal, parent);
    QObject::connect(bar, &QScrollBar::actionTriggered, bar, [this, bar](int action) {
        int code = SB_ENDSCROLL;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            code = SB_LINEDOWN;
            break;
        case QAbstractSlider::SliderSingleStepSub:
            code = SB_LINEUP;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = SB_PAGEDOWN;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = SB_PAGEUP;
            break;
        case QAbstractSlider::SliderMove:
            code = SB_THUMBTRACK;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = SB_TOP;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = SB_BOTTOM;
            break;
        default:
            return;
        }
        // When actionTriggered fires, Qt has moved sliderPosition but not yet value, so this is
        // the position the action asks for. m_info.nPos is not touched here.
        const int32_t pos = bar->sliderPosition();
        if (code == SB_THUMBTRACK)
            m_info.nTrackPos = pos;
        if (CWnd* owner = GetParent()) {
            Message m(m_vertical ? WM_VSCROLL : WM_HSCROLL, static_cast<WPARAM>(code),
                      static_cast<LPARAM>(GetSafeHwnd()), pos);
            owner->SendMessage(m);
        }
    });
    return bar;
}

void CScrollBar::Clamp() {
    // An inverted range collapses to nMin. GetScrollLimit is never below nMin, so std::clamp gets
    // its bounds in order.
    if (m_info.nMax < m_info.nMin)
        m_info.nMax = m_info.nMin;
    m_info.nPos = std::clamp(m_info.nPos, m_info.nMin, GetScrollLimit());
}

int32_t CScrollBar::GetScrollLimit() const {
    // The last page must still fit: with 0 to 99 and a page of 10 the limit is 90. A page of 0 or
    // 1 gives nMax, and one larger than the range gives nMin. The subtraction can leave the 32-bit
    // range, hence int64_t.
    const int64_t limit = int64_t(m_info.nMax) - std::max<int64_t>(int64_t(m_info.nPage) - 1, 0);
    return static_cast<int32_t>(std::max<int64_t>(limit, m_info.nMin));
}

void CScrollBar::Changed() {
    if (auto* bar = qobject_cast<QScrollBar*>(GetWidget())) {
        const QSignalBlocker block(bar);
        bar->setRange(m_info.nMin, GetScrollLimit());
        bar->setPageStep(static_cast<int>(std::max<uint32_t>(m_info.nPage, 1)));
        bar->setValue(m_info.nPos);
    }
    if (m_listener)
        m_listener();
}

bool CScrollBar::SetScrollInfo(const SCROLLINFO& info, bool) {
    if (info.fMask & SIF_RANGE) {
        m_info.nMin = info.nMin;
        m_info.nMax = info.nMax;
    }
    if (info.fMask & SIF_PAGE)
        m_info.nPage = info.nPage;
    if (info.fMask & SIF_POS)
        m_info.nPos = info.nPos;
    // Clamping waits until all requested fields are stored, so a new position is judged by the new
    // range and page.
    Clamp();
    Changed();
    return true;
}

bool CScrollBar::GetScrollInfo(SCROLLINFO* info, uint32_t mask) const {
    if (!info)
        return false;
    info->fMask = mask;
    if (mask & SIF_RANGE) {
        info->nMin = m_info.nMin;
        info->nMax = m_info.nMax;
    }
    if (mask & SIF_PAGE)
        info->nPage = m_info.nPage;
    if (mask & SIF_POS)
        info->nPos = m_info.nPos;
    if (mask & SIF_TRACKPOS)
        info->nTrackPos = m_info.nTrackPos;
    return true;
}

int32_t CScrollBar::SetScrollPos(int32_t pos, bool) {
    const int32_t old = m_info.nPos;
    m_info.nPos = pos;
    Clamp();
    Changed();
    return old;
}

void CScrollBar::SetScrollRange(int32_t minPos, int32_t maxPos, bool) {
    m_info.nMin = minPos;
    m_info.nMax = maxPos;
    Clamp();
    Changed();
}

void CScrollBar::GetScrollRange(int32_t* minPos, int32_t* maxPos) const {
    if (minPos)
        *minPos = m_info.nMin;
    if (maxPos)
        *maxPos = m_info.nMax;
}

ScrollBarMirror::ScrollBarMirror(QScrollBar* shown, CScrollBar* source, CWnd* target)
    : m_shown(shown), m_source(source ? source->GetSafeHwnd() : kNullWnd),
      m_target(target ? target->GetSafeHwnd() : kNullWnd) {
    m_conn = QObject::connect(shown, &QScrollBar::actionTriggered, shown, [this](int action) {
        if (m_syncing || !m_shown)
            return;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            Report(SB_LINEDOWN, 0);
            break;
        case QAbstractSlider::SliderSingleStepSub:
            Report(SB_LINEUP, 0);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            Report(SB_PAGEDOWN, 0);
            break;
        case QAbstractSlider::SliderPageStepSub:
            Report(SB_PAGEUP, 0);
            break;
        case QAbstractSlider::SliderMove:
            Report(SB_THUMBTRACK, m_shown->sliderPosition());
            break;
        case QAbstractSlider::SliderToMinimum:
            Report(SB_LEFT, 0);
            break;
        case QAbstractSlider::SliderToMaximum:
            Report(SB_RIGHT, 0);
            break;
        default:
            break;
        }
    });
    m_release = QObject::connect(shown, &QScrollBar::sliderReleased, shown, [this] {
        if (m_shown) {
            Report(SB_THUMBPOSITION, m_shown->sliderPosition());
            Report(SB_ENDSCROLL, 0);
        }
    });
    Sync();
}

ScrollBarMirror::~ScrollBarMirror() {
    // The lambdas hold this and the shown bar may outlive the mirror, so both connections are cut.
    QObject::disconnect(m_conn);
    QObject::disconnect(m_release);
}

CScrollBar* ScrollBarMirror::Source() const {
    // Looked up anew at each use; null when the handle finds no window or one that is not a
    // CScrollBar.
    return dynamic_cast<CScrollBar*>(CWnd::FromHandle(m_source));
}

void ScrollBarMirror::Sync() {
    CScrollBar* source = Source();
    if (!m_shown || !source)
        return;
    SCROLLINFO si;
    source->GetScrollInfo(&si, SIF_ALL);
    // While this is set the action handler returns at once, so copying the source's state is not
    // reported as scrolling.
    m_syncing = true;
    {
        const QSignalBlocker block(m_shown.data());
        m_shown->setRange(si.nMin, source->GetScrollLimit());
        m_shown->setPageStep(static_cast<int>(std::max<uint32_t>(si.nPage, 1)));
        m_shown->setValue(si.nPos);
    }
    m_syncing = false;
}

void ScrollBarMirror::Report(int code, int32_t pos) {
    CScrollBar* source = Source();
    CWnd* target = CWnd::FromHandle(m_target);
    if (!target || !source)
        return;
    // Done before sending, so the source has the drag position by the time the target handles the
    // message.
    if (code == SB_THUMBTRACK)
        source->SetTrackPos(pos);
    // A position of 70000 appears in wParam as 4464, its low 16 bits.
    const uint32_t msg = source->IsVertical() ? WM_VSCROLL : WM_HSCROLL;
    // The classic 16-bit position rides in wParam; the payload holds all 32 bits.
    Message m(msg, static_cast<WPARAM>(code) | (static_cast<WPARAM>(static_cast<uint16_t>(pos)) << 16),
              static_cast<LPARAM>(source->GetSafeHwnd()), pos);
    target->SendMessage(m);
    // The shown bar takes the position the source holds after the target has answered; if the
    // target left it unchanged, the bar goes back.
    Sync();
}

} // namespace vexa::ui
