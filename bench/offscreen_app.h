#pragma once

// The Qt application a benchmark draws with: made once per program on the offscreen platform.
// App is QGuiApplication for painting alone, QApplication (included by the caller) for windows; init, when
// given, runs once right after the application is made (the libraries' init functions).

#include <QGuiApplication>

#include <cstdlib>
#include <string>

namespace vexa::bench {

template <class App = QGuiApplication>
App& OffscreenApp(const char* name, void (*init)() = nullptr) {
    static std::string program = name;
    static int argc = 1;
    static char* argv[] = {program.data(), nullptr};
    static App* app = [init] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        App* made = new App(argc, argv);
        if (init)
            init();
        return made;
    }();
    return *app;
}

} // namespace vexa::bench
