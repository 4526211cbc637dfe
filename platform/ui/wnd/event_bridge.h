#pragma once
// The event filter between a window's widget and its window object: Qt's paint, mouse, key, focus, drop and
// close events become the numbered messages of the window. Owned by its window; the window may be destroyed,
// or deleted, by any handler the bridge runs, so the bridge checks that it is still alive after every send.

#include <QObject>

#include <string>
#include <vector>

class QMimeData;
class QMouseEvent;

namespace vexa::ui {

class CWnd;

class WndEventBridge : public QObject {
public:
    explicit WndEventBridge(CWnd* wnd) : m_wnd(wnd) {}

    bool eventFilter(QObject* obj, QEvent* ev) override;

    // True while some bridge is delivering a Qt event: a widget destroyed now must outlive the delivery.
    static bool Dispatching();

    // Counts as a delivery for as long as it lives: for input a widget handles itself (a signal of its own
    // mouse handling) whose handlers may destroy the widget's window.
    class Delivery {
    public:
        Delivery();
        ~Delivery();
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;
    };

private:
    bool Dispatch(QEvent* ev);
    bool Mouse(QMouseEvent* me);
    static std::vector<std::string> LocalFiles(const QMimeData* mime);

    CWnd* m_wnd;
};

} // namespace vexa::ui
