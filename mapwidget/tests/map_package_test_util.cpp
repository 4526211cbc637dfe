#include "map_package_test_util.h"

#include <QApplication>
#include <QEvent>
#include <QProgressBar>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace mappkg_test {

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

ProgressWindowSpy::ProgressWindowSpy() {
    qApp->installEventFilter(this);
}
ProgressWindowSpy::~ProgressWindowSpy() {
    qApp->removeEventFilter(this);
}

bool ProgressWindowSpy::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->objectName() == "CDlgProgressEx" &&
        watched->isWidgetType()) {
        ++shown;
        if (auto* bar = watched->findChild<QProgressBar*>("progress"))
            QObject::connect(bar, &QProgressBar::valueChanged, this, [this](int v) { values.push_back(v); });
    }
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
    setenv("TMPDIR", tmp.c_str(), 1);
    CPackagePassword::Reset();
}

void MapPackageTest::TearDown() {
    unsetenv("TMPDIR");
    CPackagePassword::Reset();
    UiTest::TearDown();
}

} // namespace mappkg_test
