/*
 * Each request is counted before any sound, and without a widget application the count is all that
 * happens.
 */
#include "platform/ui/wnd/beep.h"

#include <QApplication>

#include <atomic>

namespace vexa::ui {
namespace {
std::atomic<int> g_beeps{0};
}

void MessageBeep(uint32_t) {
    ++g_beeps;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

int MessageBeepCount() {
    return g_beeps;
}

} // namespace vexa::ui
