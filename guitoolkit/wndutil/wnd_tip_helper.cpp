/*
 * Shows one reusable label as a tip and hides it on request or by a timer. The overloads that take
 * a control id turn the control's rectangle into a screen point and end in the one that takes a
 * point, which sets the text, places the window and starts the timer on the owner. Create must
 * come first, as nothing is shown without the label.
 */
#include "guitoolkit/wndutil/wnd_tip_helper.h"

#include "platform/ui/wnd/wnd.h"

#include <QLabel>

using namespace vexa::ui;

CWndTipHelper::CWndTipHelper() = default;

CWndTipHelper::~CWndTipHelper() = default;

bool CWndTipHelper::Create(CWnd* owner, int /*style*/) {
    m_owner = owner;
    if (!m_tip) {
        // The label has no Qt parent, so m_tip alone owns it; a second Create changes the owner
        // and keeps the label.
        m_tip = std::make_unique<QLabel>(nullptr, Qt::ToolTip);
        // The tip is HTML; it follows no links and takes no input.
        m_tip->setTextFormat(Qt::RichText);
        m_tip->setOpenExternalLinks(false);
        m_tip->setTextInteractionFlags(Qt::NoTextInteraction);
        m_tip->setMargin(4);
    }
    return m_tip != nullptr;
}

void CWndTipHelper::ShowTooltip(const CPoint* point, const char* text, int duration, unsigned direction) {
    if (!m_tip || !point)
        return;
    m_point = *point;
    m_tip->setText(QString::fromUtf8(text ? text : ""));
    m_tip->adjustSize();
    // The whole tip window, frame included, lies beside the point.
    const QSize size = m_tip->frameGeometry().size();
    // With the point at (200, 100), a tip of 80 x 30 and TipBottomRight, the window moves to (120,
    // 70), which puts its bottom-right corner at the point.
    int x = point->x;
    int y = point->y;
    if (direction == TipTopRight || direction == TipBottomRight)
        x -= size.width();
    if (direction == TipBottomLeft || direction == TipBottomRight)
        y -= size.height();
    m_tip->move(x, y);
    m_tip->show();
    if (!m_owner)
        return;
    // The old timer is stopped even when no new one follows, or it would hide this tip too early.
    // With a duration of 0 or less the tip stays until it is hidden by a call.
    m_owner->KillTimer(HIDE_TIP_TIMER_ID);
    if (duration > 0)
        m_owner->SetTimer(HIDE_TIP_TIMER_ID, static_cast<uint32_t>(duration));
}

void CWndTipHelper::ShowTooltip(CWnd* parent, unsigned id, const char* text, ControlPos pos, int duration,
                                unsigned direction) {
    CWnd* ctrl = parent && m_tip ? parent->GetDlgItem(id) : nullptr;
    if (!ctrl)
        return;
    const CRect rc = ctrl->GetWindowRect();
    CPoint at;
    switch (pos) {
    case TopLeft:
        at = CPoint(rc.left, rc.top);
        break;
    case BottomLeft:
        at = CPoint(rc.left, rc.bottom);
        break;
    case BottomRight:
        at = CPoint(rc.right, rc.bottom);
        break;
    case Center:
        at = CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        break;
    // TopRight has no case of its own and is handled here.
    default:
        at = CPoint(rc.right, rc.top);
        break;
    }
    ShowTooltip(&at, text, duration, direction);
}

void CWndTipHelper::ShowTooltip(unsigned id, const char* text, ControlPos pos, int duration,
                                unsigned direction) {
    ShowTooltip(m_owner, id, text, pos, duration, direction);
}

void CWndTipHelper::HideTooltip() {
    if (m_tip)
        m_tip->hide();
}

void CWndTipHelper::OnTimer(unsigned id) {
    if (id != HIDE_TIP_TIMER_ID)
        return;
    HideTooltip();
    if (m_owner)
        m_owner->KillTimer(HIDE_TIP_TIMER_ID);
}

bool CWndTipHelper::IsTipVisible() const {
    return m_tip && m_tip->isVisible();
}
