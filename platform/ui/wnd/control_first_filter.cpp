/*
 * Hands an event to a control synchronously, flagging the delivery meanwhile, and reports whether
 * the filter and the control's window both survived it.
 */
#include "platform/ui/wnd/control_first_filter.h"

#include "platform/ui/wnd/wnd.h"

#include <QCoreApplication>
#include <QPointer>

namespace vexa::ui {

bool ControlFirstFilter::DeliverToControl(QObject* obj, QEvent* ev, const CWnd* control) {
    // Taken beforehand, since control may dangle after the delivery.
    const WndHandle self = control->GetSafeHwnd();
    const QPointer<QObject> alive(this);
    m_delivering = true;
    QCoreApplication::sendEvent(obj, ev);
    if (!alive || !CWnd::FromHandle(self))
        return false;
    m_delivering = false;
    return true;
}

} // namespace vexa::ui
