#include "update/launcher/launcher_message.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

void ShowLauncherMessage(const std::string& text) {
    if (std::getenv("VEXA_LAUNCHER_PRINT_MESSAGES")) {
        std::printf("message: %s\n", text.c_str());
        std::fflush(stdout);
        return;
    }
    static int argc = 1;
    static char name[] = "updatelauncher";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
    QMessageBox::information(nullptr, QStringLiteral("Orvant"), QString::fromStdString(text), QMessageBox::Ok);
}
