/*
 * Keeps a scroll position for a view that can be larger than its window, and moves the bars and
 * the drawing origin along with it. An action on one of the view's bars becomes a WM_HSCROLL or
 * WM_VSCROLL message to the view itself, and the handlers turn its code into a new position
 * through OnScroll and OnScrollBy; the wheel enters at OnScrollBy. New totals and size changes go
 * through UpdateBars, which decides which bars are needed and clamps the position. SetPos is where
 * m_pos is written, and OnPrepareDC reads it to shift what is drawn.
 */
#include "platform/ui/wnd/scroll_view.h"

#include "platform/ui/gdi/dc.h"

#include <algorithm>
#include <climits>

namespace vexa::ui {
namespace {

// An action without a scroll code gives -1, which the handler in Bar drops. Both axes share these
// codes; the message chosen in Bar tells which axis is meant.
int CodeOf(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
        return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SB_PAGEUP;
    case QAbstractSlider::SliderMove:
        return SB_THUMBTRACK;
    case QAbstractSlider::SliderToMinimum:
        return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return SB_BOTTOM;
    default:
        return -1;
    }
}

// New position of one axis for a scroll code; INT_MIN leaves it as it is.
int64_t Step(int code, int32_t current, int32_t pos, int32_t page, int32_t line) {
    // Results are 64-bit and may lie outside the scroll range, because OnScrollBy does the
    // clamping: a page up from 50 with a page of 200 gives -150, which ends at 0.
    switch (code) {
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return INT_MAX;
    case SB_LINEUP:
        return int64_t(current) - line;
    case SB_LINEDOWN:
        return int64_t(current) + line;
    case SB_PAGEUP:
        return int64_t(current) - page;
    case SB_PAGEDOWN:
        return int64_t(current) + page;
    case SB_THUMBTRACK:
        return pos;
    default:
        return current;
    }
}

} // namespace

CScrollView::CScrollView() = default;
CScrollView::~CScrollView() = default;

QWidget* CScrollView::CreateWidget(QWidget* parent) {
    // The bars are made when first needed: a view that never scrolls, or scrolls through another control,
    // never builds them.
    return new QWidget(parent);
}

QScrollBar* CScrollView::Bar(bool horz) {
    // The view's widget owns the bar as its parent. The QPointer turns null when the bar is
    // destroyed, so a later call with a live widget builds a fresh one.
    QPointer<QScrollBar>& bar = horz ? m_hbar : m_vbar;
    if (bar || !GetWidget())
        return bar.data();
    bar = new QScrollBar(horz ? Qt::Horizontal : Qt::Vertical, GetWidget());
    bar->hide();
    QScrollBar* made = bar.data();
    QObject::connect(made, &QScrollBar::actionTriggered, made, [this, made, horz](int action) {
        const int code = CodeOf(action);
        if (code < 0)
            return;
        // Qt raises this signal after moving sliderPosition but before changing value, so the
        // place the user asked for has to be read from sliderPosition.
        Message m(horz ? WM_HSCROLL : WM_VSCROLL, static_cast<WPARAM>(code), 0,
                  static_cast<int32_t>(made->sliderPosition()));
        SendMessage(m);
    });
    return made;
}

void CScrollView::SetScrollSizes(int mapMode, CSize total, CSize page, CSize line) {
    m_nMapMode = mapMode;
    m_totalLog = CSize(std::max(0, total.cx), std::max(0, total.cy));
    m_pageDev = page;
    m_lineDev = line;
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalLog.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalLog.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    UpdateBars();
}

CSize CScrollView::ClientSize() const {
    return GetClientRect().Size();
}

int32_t CScrollView::GetScrollLimit(int bar) const {
    const CSize client = ClientSize();
    return bar == SB_HORZ ? std::max(0, m_totalLog.cx - client.cx) : std::max(0, m_totalLog.cy - client.cy);
}

void CScrollView::UpdateBars() {
    // Laying out the bars can lead back here, and such a nested call returns at once.
    if (!IsWindow() || m_inUpdate)
        return;
    m_inUpdate = true;
    QWidget* w = GetWidget();
    CScrollBar* external = GetScrollBarCtrl(SB_HORZ);
    int vw = 0;
    int hh = 0;
    // A bar takes room from the other axis, so decide twice.
    int cw = w->width();
    int ch = w->height();
    // With a 100 x 100 widget, a total of 95 x 200 and bars 15 thick, the first pass wants only
    // the vertical bar; that leaves a width of 85, so the second pass wants the horizontal bar
    // too. Room only shrinks between the passes, so a bar once needed stays needed.
    bool needV = m_keepV || m_totalLog.cy > ch;
    bool needH = !external && (m_keepH || m_totalLog.cx > cw);
    if (needV)
        cw -= (vw = Bar(false)->sizeHint().width());
    if (needH)
        ch -= (hh = Bar(true)->sizeHint().height());
    needV = m_keepV || m_totalLog.cy > ch;
    needH = !external && (m_keepH || m_totalLog.cx > cw);
    if (needV && !vw)
        vw = Bar(false)->sizeHint().width();
    if (needH && !hh)
        hh = Bar(true)->sizeHint().height();
    cw = w->width() - (needV ? vw : 0);
    ch = w->height() - (needH ? hh : 0);
    w->setContentsMargins(0, 0, needV ? vw : 0, needH ? hh : 0);

    const CPoint limit(std::max(0, m_totalLog.cx - cw), std::max(0, m_totalLog.cy - ch));
    const CPoint pos(std::clamp(m_pos.x, 0, limit.x), std::clamp(m_pos.y, 0, limit.y));
    if (m_vbar) {
        m_vbar->setVisible(needV);
        m_vbar->setGeometry(cw, 0, vw, ch);
        // A new range can make Qt change the bar's value; blocking its signals keeps that from
        // being reported while the position is still being settled.
        const QSignalBlocker block(m_vbar.data());
        m_vbar->setRange(0, limit.y);
        // This step gives the thumb its size. How far the view pages is worked out in Step from
        // m_pageDev instead.
        m_vbar->setPageStep(std::max(1, ch));
        m_vbar->setSingleStep(std::max(1, m_lineDev.cy));
    }
    if (m_hbar) {
        m_hbar->setVisible(needH);
        m_hbar->setGeometry(0, ch, cw, hh);
        const QSignalBlocker block(m_hbar.data());
        m_hbar->setRange(0, limit.x);
        m_hbar->setPageStep(std::max(1, cw));
        m_hbar->setSingleStep(std::max(1, m_lineDev.cx));
    }
    if (external) {
        SCROLLINFO si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        // The control's limit is max - (page - 1), so the last unit is total - 1: a total of 1000
        // in a width of 300 gives 999 - 299 = 700, the same as limit.x.
        si.nMax = std::max(0, m_totalLog.cx - 1);
        si.nPage = static_cast<uint32_t>(std::max(0, cw));
        si.nPos = pos.x;
        external->SetScrollInfo(si, true);
    }
    m_inUpdate = false;
    // The comparison needs the old m_pos, so it comes before SetPos. SetPos runs even for an
    // unchanged position, because a bar made just now has yet to receive it.
    if (pos != m_pos)
        Invalidate(true);
    SetPos(pos);
}

void CScrollView::SetPos(CPoint pos) {
    m_pos = pos;
    if (m_hbar) {
        const QSignalBlocker block(m_hbar.data());
        m_hbar->setValue(pos.x);
    }
    if (m_vbar) {
        const QSignalBlocker block(m_vbar.data());
        m_vbar->setValue(pos.y);
    }
    // The external bar is written only when it differs; after UpdateBars has passed it the same
    // position, this does nothing.
    if (CScrollBar* external = GetScrollBarCtrl(SB_HORZ); external && external->GetScrollPos() != pos.x)
        external->SetScrollPos(pos.x, true);
}

void CScrollView::ScrollToPosition(CPoint pt) {
    // Unlike OnScrollBy, this moves an axis even when its bar control is disabled.
    const CPoint pos(std::clamp(pt.x, 0, GetScrollLimit(SB_HORZ)),
                     std::clamp(pt.y, 0, GetScrollLimit(SB_VERT)));
    if (pos == m_pos)
        return;
    SetPos(pos);
    Invalidate(true);
}

CScrollBar* CScrollView::GetScrollBarCtrl(int) const {
    return nullptr;
}

void CScrollView::EnableScrollBarCtrl(int bar, bool enable) {
    if (CScrollBar* ctrl = GetScrollBarCtrl(bar)) {
        ctrl->EnableWindow(enable);
        return;
    }
    (bar == SB_HORZ ? m_keepH : m_keepV) = enable;
    UpdateBars();
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    CView::OnPrepareDC(dc, info);
    if (!dc)
        return;
    dc->SetMapMode(m_nMapMode ? m_nMapMode : MM_TEXT);
    // Position (0, 150) puts the origin at (0, -150), so in MM_TEXT the logical row 150 lands on
    // the window's top row. A printed page must not depend on how far the window is scrolled, so
    // printing keeps its own origin.
    if (!dc->IsPrinting())
        dc->SetViewportOrg(-m_pos.x, -m_pos.y);
}

bool CScrollView::OnScroll(uint32_t scrollCode, int32_t pos, bool doScroll) {
    const int hcode = static_cast<int>(scrollCode & 0xFF);
    const int vcode = static_cast<int>((scrollCode >> 8) & 0xFF);
    const int64_t x = hcode == 0xFF ? m_pos.x : Step(hcode, m_pos.x, pos, m_pageDev.cx, m_lineDev.cx);
    const int64_t y = vcode == 0xFF ? m_pos.y : Step(vcode, m_pos.y, pos, m_pageDev.cy, m_lineDev.cy);
    // The difference is taken in 64 bits and then cut to what CSize holds. SB_BOTTOM from 100
    // gives INT_MAX - 100, which OnScrollBy adds back and clamps to the limit.
    const auto dx = static_cast<int32_t>(std::clamp<int64_t>(x - m_pos.x, INT_MIN, INT_MAX));
    const auto dy = static_cast<int32_t>(std::clamp<int64_t>(y - m_pos.y, INT_MIN, INT_MAX));
    return OnScrollBy(CSize(dx, dy), doScroll);
}

bool CScrollView::OnScrollBy(CSize sizeScroll, bool doScroll) {
    // An axis whose bar control is disabled does not move.
    if (CScrollBar* h = GetScrollBarCtrl(SB_HORZ); h && !h->IsWindowEnabled())
        sizeScroll.cx = 0;
    if (CScrollBar* v = GetScrollBarCtrl(SB_VERT); v && !v->IsWindowEnabled())
        sizeScroll.cy = 0;
    const int64_t x = std::clamp<int64_t>(int64_t(m_pos.x) + sizeScroll.cx, 0, GetScrollLimit(SB_HORZ));
    const int64_t y = std::clamp<int64_t>(int64_t(m_pos.y) + sizeScroll.cy, 0, GetScrollLimit(SB_VERT));
    const CPoint pos(static_cast<int32_t>(x), static_cast<int32_t>(y));
    // The result tells whether the position can change, so a call with doScroll false tests a
    // scroll without performing it.
    if (pos == m_pos)
        return false;
    if (doScroll) {
        SetPos(pos);
        Invalidate(true);
    }
    return true;
}

void CScrollView::OnSize(uint32_t, int, int) {
    UpdateBars();
}

namespace {

// While the thumb is dragged a scroll bar control holds the full 32-bit position.
int32_t ThumbPos(uint32_t code, int32_t pos, CWnd* bar) {
    // A null bar or another kind of window fails the cast, and the position from the message is
    // used as it came.
    if (auto* ctrl = dynamic_cast<CScrollBar*>(bar); ctrl && code == SB_THUMBTRACK) {
        SCROLLINFO si;
        ctrl->GetScrollInfo(&si, SIF_TRACKPOS);
        return si.nTrackPos;
    }
    return pos;
}

} // namespace

void CScrollView::OnHScroll(uint32_t code, int32_t pos, CWnd* bar) {
    // The byte of the other axis is set to 0xFF, "none", so that axis keeps its position.
    OnScroll(0xFF00u | (code & 0xFF), ThumbPos(code, pos, bar), true);
}

void CScrollView::OnVScroll(uint32_t code, int32_t pos, CWnd* bar) {
    OnScroll(0x00FFu | ((code & 0xFF) << 8), ThumbPos(code, pos, bar), true);
}

bool CScrollView::OnMouseWheel(uint32_t, int16_t delta, CPoint) {
    // Lines to scroll, rounded to the nearest whole line, so a fine-grained wheel still moves; a notch
    // scrolls at most one page down.
    const int64_t scaled = -int64_t(delta) * WheelScrollLines();
    // Integer division drops the fraction, so half a notch is added in the direction of the sign
    // first. At three lines a notch, a delta of 30 gives -90, then -150 / 120 = -1, one line up; a
    // delta of 10 gives -90 / 120 = 0 and is not handled.
    const int64_t toScroll = (scaled + (scaled < 0 ? -WHEEL_DELTA / 2 : WHEEL_DELTA / 2)) / WHEEL_DELTA;
    if (toScroll == 0)
        return false;
    const auto displacement = [&](int32_t line, int32_t page) {
        return static_cast<int32_t>(std::min<int64_t>(toScroll * std::max(1, line), std::max(1, page)));
    };
    // The wheel moves the vertical axis if it can scroll at all, and the horizontal one only when
    // it cannot.
    if (GetScrollLimit(SB_VERT) > 0)
        return OnScrollBy(CSize(0, displacement(m_lineDev.cy, m_pageDev.cy)), true);
    if (GetScrollLimit(SB_HORZ) > 0)
        return OnScrollBy(CSize(displacement(m_lineDev.cx, m_pageDev.cx), 0), true);
    return false;
}

} // namespace vexa::ui
