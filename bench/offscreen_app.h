#pragma once

// The Qt application a benchmark draws with: made once per program on the offscreen platform.
// App is QGuiApplication for painting alone, QApplication (included by the caller) for windows.

#include <QGuiApplication>

#include <cstdlib>
#include <string>

namespace vexa::bench {

template <class App = QGuiApplication>
App& OffscreenApp(const char* name) {
    static std::string program = name;
    static int argc = 1;
    static char* argv[] = {program.data(), nullptr};
    static App* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new App(argc, argv);
    }();
    return *app;
}

} // namespace vexa::bench
