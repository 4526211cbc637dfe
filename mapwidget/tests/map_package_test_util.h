#pragma once

#include "mapwidget/archive/package_password.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/test_env.h"

#include <QObject>

#include <string>
#include <utility>
#include <vector>

namespace mappkg_test {

// Runs a program with an argument vector in cwd; its exit code, or -1.
int RunTool(const std::vector<std::string>& argv, const std::string& cwd = {});
void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);
std::string NoiseBytes(std::size_t size, unsigned seed);
// Relative path -> content below root; folders as "path/".
std::vector<std::pair<std::string, std::string>> Snapshot(const std::string& root);
std::vector<std::string> Names(const std::string& folder);

// Watches the progress windows the application shows: how many, and every value their bar took.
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
