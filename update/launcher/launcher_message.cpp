/*
 * Logs a message for the user, then shows it in a Qt box or, where no display is found, prints it
 * to standard output. The box blocks the caller until it is dismissed.
 */
#include "update/launcher/launcher_message.h"

#include "update/launcher/chk_upd_facade.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <log4cpp/Category.hh>

namespace {

// A box waits for a click: it is shown only where someone can see it. The offscreen and minimal
// platforms draw nowhere.
bool HasDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform &&
        (std::strncmp(platform, "offscreen", 9) == 0 || std::strncmp(platform, "minimal", 7) == 0))
        return false;
    // An empty variable counts as unset.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    return false;
}

} // namespace

void ShowLauncherMessage(const std::string& text) {
    LauncherLog().info("message: " + text);
    if (!HasDisplay()) {
        std::printf("message: %s\n", text.c_str());
        std::fflush(stdout);
        return;
    }
    // QApplication keeps references to argc and argv for its whole life, so they must be static.
    static int argc = 1;
    static char name[] = "updatelauncher";
    static char* argv[] = {name, nullptr};
    // The application object is made at the first box and reused by later ones.
    if (!QApplication::instance())
        new QApplication(argc, argv);
    QMessageBox::information(nullptr, QStringLiteral("Orvant"), QString::fromStdString(text),
                             QMessageBox::Ok);
}
