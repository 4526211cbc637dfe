/*
 * Creates the Qt application, drives its event queue by hand in place of exec(), and captures
 * widgets as images. EnsureApplication has to come first, since pumping and painting need the
 * application.
 */
#include "platform/ui/testing/ui_harness.h"

#include "platform/ui/wnd/wnd.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QThread>

#include <clocale>
#include <cstdlib>

namespace vexa::ui::testing {

void EnsureApplication() {
    if (QCoreApplication::instance())
        return;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Static because QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "vexa-ui-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    // Qt sets the locale from the environment; numbers stay in the C form.
    std::setlocale(LC_NUMERIC, "C");
}

void PumpEvents() {
    for (int round = 0; round < 50; ++round) {
        QCoreApplication::sendPostedEvents();
        // Deferred deletions are requested by type because outside a running event loop the
        // general call leaves them queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The dispatcher is called directly for its result: false means nothing was handled,
        // ending the rounds early.
        if (!QCoreApplication::instance()->thread()->eventDispatcher()->processEvents(QEventLoop::AllEvents))
            break;
    }
}

bool PumpUntil(const std::function<bool()>& pred, std::chrono::milliseconds bound) {
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        // One last check past the bound catches a condition met since the loop test.
        if (t.elapsed() > bound.count())
            return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::yieldCurrentThread();
    }
    return true;
}

void RepaintNow(CWnd& wnd) {
    wnd.Invalidate();
    wnd.UpdateWindow();
    PumpEvents();
}

QImage RenderWindow(CWnd& wnd) {
    QWidget* w = wnd.GetWidget();
    if (!w)
        return QImage();
    QImage img(w->size(), QImage::Format_ARGB32);
    // 3780 dots per metre × 0.0254 ≈ 96 dpi.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);
    w->render(&img);
    return img;
}

} // namespace vexa::ui::testing
