#pragma once

#include "mapwidget/archive/package_password.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/zip/tests/zip_test_util.h"
#include "testing/test_env.h"

#include <QObject>

#include <string>
#include <utility>
#include <vector>

namespace mappkg_test {

// Files, noise and the Info-ZIP tools as the zip tests use them.
using vexa::zip::test::NoiseBytes;
using vexa::zip::test::ReadFile;
using vexa::zip::test::RunTool;
using vexa::zip::test::Snapshot;
using vexa::zip::test::WriteFile;

// The names in a folder, sorted; none when it cannot be read.
std::vector<std::string> Names(const std::string& folder);

// Watches the progress windows the application shows: how many, and every percentage their bar showed.
class ProgressWindowSpy : public QObject {
public:
    ProgressWindowSpy();
    ~ProgressWindowSpy() override;
    int shown = 0;
    std::vector<int> values;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Scripted message boxes, a private temporary folder (TMPDIR) for working folders and the default
// package password.
class MapPackageTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The working folders made so far under the private temporary folder.
    std::vector<std::string> WorkingFolders() const { return Names(tmp); }
    const std::vector<vexa::ui::MessageBoxRequest>& Boxes() const { return services->messageBox.asked; }

    std::string tmp;  // TMPDIR of the test
    std::string work; // scratch space for sources and packages
};

} // namespace mappkg_test
