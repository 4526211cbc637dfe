/*
 * Keeps the scroll state of a window's two own bars and mirrors it into QScrollBar children made
 * when a bar is first shown. SetInfo merges and clamps the values and decides visibility through
 * Show, and Apply copies the result to the widget. The other way round, a user's action goes
 * through Report, which sends the window a scroll message and then puts the bar back at the stored
 * position, so it moves on only if the window answered with a new one. m_syncing keeps Apply's own
 * updates from being taken for user actions.
 */
#include "platform/ui/wnd/window_scroll_bars.h"

#include "platform/ui/wnd/wnd.h"

#include <QScrollBar>

#include <algorithm>

namespace vexa::ui {

// The bars may be in the middle of reporting an action: they go from the event loop.
WindowScrollBars::~WindowScrollBars() {
    for (Bar* b : {&m_horz, &m_vert})
        if (b->widget) {
            // The connected lambdas capture this, and the widget lives on until the event loop
            // deletes it, so the connections are cut first.
            QObject::disconnect(b->widget, nullptr, nullptr, nullptr);
            b->widget->deleteLater();
        }
}

void WindowScrollBars::SetInfo(int bar, const SCROLLINFO& info) {
    Bar& b = Get(bar);
    if (info.fMask & SIF_RANGE) {
        b.info.nMin = info.nMin;
        b.info.nMax = info.nMax;
    }
    if (info.fMask & SIF_PAGE)
        b.info.nPage = info.nPage;
    if (info.fMask & SIF_POS)
        b.info.nPos = info.nPos;
    if (info.fMask & SIF_TRACKPOS)
        b.info.nTrackPos = info.nTrackPos;
    // Computed in 64 bits, because nMax - nMin can exceed 32 bits when the range spans most of
    // them.
    const int64_t span = int64_t(b.info.nMax) - b.info.nMin;
    // The last position still shows a full page: range 0 to 99 with page 10 gives 99 - 9 = 90. A
    // page larger than the range gives nMin, which also keeps the clamp bounds in order.
    const int64_t limit = std::max<int64_t>(b.info.nMin, b.info.nMax - std::max<int64_t>(0, int64_t(b.info.nPage) - 1));
    b.info.nPos = static_cast<int32_t>(std::clamp<int64_t>(b.info.nPos, b.info.nMin, limit));
    // A new position alone leaves the visibility as it is. With range 0 to 99, a page of 100 hides
    // the bar (100 units are not more than 100) and a page of 99 shows it.
    if (info.fMask & (SIF_RANGE | SIF_PAGE)) {
        const bool scrolls = span > 0 && (b.info.nPage == 0 || span + 1 > int64_t(b.info.nPage));
        Show(bar, scrolls || (info.fMask & SIF_DISABLENOSCROLL) != 0);
    }
    // Show returns early when the visibility does not change, so the new values are handed to the
    // widget here.
    Apply(bar);
}

SCROLLINFO WindowScrollBars::GetInfo(int bar) const {
    SCROLLINFO info = Get(bar).info;
    info.fMask = SIF_ALL;
    return info;
}

void WindowScrollBars::Show(int bar, bool show) {
    if (bar == SB_BOTH) {
        Show(SB_HORZ, show);
        Show(SB_VERT, show);
        return;
    }
    Bar& b = Get(bar);
    if (b.shown == show)
        return;
    b.shown = show;
    const uint32_t style = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    // The window's style bit follows the bar's state.
    m_wnd.ModifyStyle(show ? 0 : style, show ? style : 0);
    QWidget* host = m_wnd.GetWidget();
    if (show && !b.widget && host) {
        auto* w = new QScrollBar(bar == SB_VERT ? Qt::Vertical : Qt::Horizontal, host);
        QObject::connect(w, &QAbstractSlider::actionTriggered, w, [this, bar, w](int action) {
            static constexpr int kCodes[] = {-1, SB_LINEDOWN, SB_LINEUP, SB_PAGEDOWN, SB_PAGEUP, SB_THUMBTRACK};
            if (action > 0 && action < 6)
                Report(bar, kCodes[action], w->sliderPosition());
        });
        QObject::connect(w, &QAbstractSlider::sliderReleased, w,
                         [this, bar, w] { Report(bar, SB_THUMBPOSITION, w->sliderPosition()); });
        b.widget = w;
    }
    Apply(bar);
    Layout();
}

bool WindowScrollBars::IsShown(int bar) const {
    return Get(bar).shown;
}

void WindowScrollBars::Apply(int bar) {
    Bar& b = Get(bar);
    if (!b.widget)
        return;
    m_syncing = true;
    // A Qt scroll bar's maximum is the last position, not the last unit of the range, so the page
    // is taken off as in SetInfo.
    const int32_t limit = std::max<int32_t>(b.info.nMin, b.info.nMax - std::max<int32_t>(0, int32_t(b.info.nPage) - 1));
    b.widget->setRange(b.info.nMin, limit);
    b.widget->setPageStep(std::max<int>(1, static_cast<int>(b.info.nPage)));
    b.widget->setValue(b.info.nPos);
    b.widget->setVisible(b.shown);
    m_syncing = false;
}

void WindowScrollBars::Layout() {
    QWidget* host = m_wnd.GetWidget();
    if (!host)
        return;
    // QRect::right() and bottom() are inclusive, hence the + 1. In a 200 by 100 area with both
    // bars shown, the vertical one sits at x 183 with height 83 and the horizontal one at y 83
    // with width 183; the 17 pixel corner belongs to neither.
    const QRect inside = host->contentsRect();
    const int vw = VerticalWidth();
    const int hh = HorizontalHeight();
    if (m_vert.widget && m_vert.shown)
        m_vert.widget->setGeometry(inside.right() + 1 - vw, inside.top(), vw, inside.height() - hh);
    if (m_horz.widget && m_horz.shown)
        m_horz.widget->setGeometry(inside.left(), inside.bottom() + 1 - hh, inside.width() - vw, hh);
    // Child widgets made later would otherwise cover the bars.
    for (Bar* b : {&m_horz, &m_vert})
        if (b->widget && b->shown)
            b->widget->raise();
}

// Null is ruled out first, since a bar not made yet also compares as null.
bool WindowScrollBars::Owns(const QWidget* widget) const {
    return widget && (widget == m_horz.widget.data() || widget == m_vert.widget.data());
}

// Tells the window of an action and leaves nPos alone; only the tracking position is stored here,
// so that a handler can read it through GetInfo. A pos of 70000 arrives as 4464 in the high word
// of wParam and as 70000 in the payload.
void WindowScrollBars::Report(int bar, int code, int32_t pos) {
    if (m_syncing)
        return;
    Bar& b = Get(bar);
    if (code == SB_THUMBTRACK)
        b.info.nTrackPos = pos;
    const uint32_t msg = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    // The classic 16-bit position rides in wParam; the payload holds all 32 bits.
    Message m(msg, static_cast<WPARAM>(code) | (static_cast<WPARAM>(static_cast<uint16_t>(pos)) << 16), 0,
              pos);
    m_wnd.SendMessage(m);
    // The window decides the position: the visible bar shows what it set.
    if (CWnd::FromHandle(m_wnd.GetSafeHwnd()))
        Apply(bar);
}

} // namespace vexa::ui
