#pragma once
// Base of the event filters that act after a control has handled a mouse event itself: the filter hands
// the event to the control at once, then does its own work with the control's new state.

#include <QObject>

class QEvent;

namespace vexa::ui {

class CWnd;

class ControlFirstFilter : public QObject {
protected:
    // True while this filter is handing an event on: the event then passes the filter untouched.
    bool Delivering() const { return m_delivering; }

    // Sends ev to obj now. False when the delivery destroyed the control's window or this filter; the
    // filter must then touch nothing of its own and answer that it handled the event.
    bool DeliverToControl(QObject* obj, QEvent* ev, const CWnd* control);

private:
    bool m_delivering = false;
};

} // namespace vexa::ui
