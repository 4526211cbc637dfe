#include "platform/ui/app/gui_session.h"

#include <QApplication>
#include <QGuiApplication>

namespace vexa::ui {

bool CanShowWindows() {
    // Widgets need the widget application, not merely a core or GUI one.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    return !QGuiApplication::platformName().isEmpty() && QGuiApplication::primaryScreen() != nullptr;
}

} // namespace vexa::ui
