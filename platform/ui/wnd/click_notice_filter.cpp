/*
 * Intercepts button releases and double clicks on a viewport, lets the control process them, then
 * issues the matching notice. The order matters: whoever receives the notice sees the control's
 * selection already updated.
 */
#include "platform/ui/wnd/click_notice_filter.h"

#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/wnd.h"

#include <QMouseEvent>

namespace vexa::ui {

void ClickNoticeFilter::Install(CWnd* control, QWidget* viewport, Codes codes, Deliver deliver) {
    auto* filter = new ClickNoticeFilter(control, codes, std::move(deliver));
    filter->setParent(viewport);
    viewport->installEventFilter(filter);
}

bool ClickNoticeFilter::eventFilter(QObject* obj, QEvent* ev) {
    const QEvent::Type type = ev->type();
    // While a delivery is under way events pass straight through, so the control receives them and
    // no second notice starts.
    if (Delivering() || (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick))
        return false;
    auto* me = static_cast<QMouseEvent*>(ev);
    const bool release = type == QEvent::MouseButtonRelease;
    uint32_t code = 0;
    if (me->button() == Qt::LeftButton)
        code = release ? m_codes.leftClick : m_codes.leftDouble;
    else if (me->button() == Qt::RightButton)
        code = release ? m_codes.rightClick : m_codes.rightDouble;
    // Covers other buttons as well as notices switched off by a zero code.
    if (code == 0)
        return false;
    NoteMousePos(me->globalPosition().toPoint());
    const WndHandle self = m_control->GetSafeHwnd();
    if (!DeliverToControl(obj, ev, m_control))
        return true;
    Message m(WM_NOTIFY, m_control->GetDlgCtrlID(), 0, NMHDR{self, m_control->GetDlgCtrlID(), code});
    if (m_deliver)
        m_deliver(m);
    else if (CWnd* parent = m_control->GetParent())
        parent->SendMessage(m);
    // Consumes the event, since the control has already had it.
    return true;
}

} // namespace vexa::ui
