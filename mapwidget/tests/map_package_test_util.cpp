/*
 * Sets up the surroundings shared by the map package tests and watches progress windows through an
 * application-wide event filter. A spy sees only what happens during its lifetime, so it has to be
 * created before the window is shown.
 */
#include "map_package_test_util.h"

#include "mapwidget/progress/dlg_progress_ex.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace mappkg_test {

ProgressWindowSpy::ProgressWindowSpy() {
    qApp->installEventFilter(this);
}
ProgressWindowSpy::~ProgressWindowSpy() {
    qApp->removeEventFilter(this);
}

bool ProgressWindowSpy::eventFilter(QObject* watched, QEvent* event) {
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    // The filter receives events of every widget, so the cast picks out progress dialogs; showing
    // one again counts again.
    if (event->type() == QEvent::Show && dynamic_cast<CDlgProgressEx*>(vexa::ui::CWnd::FromWidget(widget)))
        ++shown;
    // The bar's window text is the percentage it shows ("42.00 %").
    if (event->type() == QEvent::WindowTitleChange &&
        dynamic_cast<CTextProgressCtrl*>(vexa::ui::CWnd::FromWidget(widget)))
        values.push_back(static_cast<int>(std::lround(std::stod(widget->windowTitle().toStdString()))));
    // Returning false lets the event travel on, so watching does not change behaviour.
    return false;
}

void MapPackageTest::SetUp() {
    UiTest::SetUp();
    // Failures are reported in OK-only boxes that the tests read back from Boxes().
    services->AllowUnscripted();
    tmp = vexa::test::TempDir() + "/tmp";
    work = vexa::test::TempDir() + "/work";
    fs::create_directories(tmp);
    fs::create_directories(work);
    // Set after the folder exists, so that temporary files have somewhere to go.
    setenv("TMPDIR", tmp.c_str(), 1);
    // The password outlives a test, hence the reset on both sides.
    CPackagePassword::Reset();
}

void MapPackageTest::TearDown() {
    unsetenv("TMPDIR");
    CPackagePassword::Reset();
    UiTest::TearDown();
}

} // namespace mappkg_test
