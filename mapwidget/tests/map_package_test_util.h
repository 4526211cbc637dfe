#pragma once

#include "mapwidget/archive/package_password.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <QObject>

#include <string>
#include <utility>
#include <vector>

namespace mappkg_test {

using vexa::test::FolderNames;
using vexa::test::NoiseBytes;
using vexa::test::ReadFile;
using vexa::test::RunTool;
using vexa::test::Snapshot;
using vexa::test::WriteFile;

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
    std::vector<std::string> WorkingFolders() const { return FolderNames(tmp); }
    const std::vector<vexa::ui::MessageBoxRequest>& Boxes() const { return services->messageBox.asked; }

    std::string tmp;  // TMPDIR of the test
    std::string work; // scratch space for sources and packages
};

} // namespace mappkg_test
