#pragma once
// The viewer started in-process for the tests: private temporary and desktop folders, a package of three pages whose
// ids run against their file order (the second a layer-2 page), and the application's own start-up run on
// a command line the test gives. The main frame is closed (its shutdown order run) at the end.

#include "mapviewer/center/map_inner_data_context.h"
#include "platform/os/process_recorder.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "reader/app/vexa_reader_app.h"

#include <Qt>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CExcelTabView;
class CMainFrame;
class CTopologyDoc;
class CTopologyView;

namespace reader_test {

// A page file of the id, size and devices, written by the page's own writer.
void WritePage(const std::string& path, long long id, int devices = 2, bool showNotesWhenOpen = false);
// Zips the folder root (a package unpacked) into the package file path, removes root and answers path.
std::string ZipPackage(const std::string& root, const std::string& path);
// The package "three.vexa" in folder: pages "Alpha" (id 30), "Beta.l2map" (id 20), "Gamma" (id 10).
std::string WriteThreePagePackage(const std::string& folder);

class ReaderTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The runtime folder this test process uses for the second-start channel.
    static std::string RuntimeDir();

    // Runs the start-up with these arguments after the program name; its result.
    int Start(const std::vector<std::string>& args);
    // Closes the main frame as WM_CLOSE does (documents included) and lets the queued work run.
    void CloseMainFrame();

    CMainFrame* Frame() const;
    // A key with modifiers pressed on the main window, offered to its shortcuts first.
    void PressKeys(Qt::Key key, Qt::KeyboardModifiers mods);
    // The only open map document and its page-tab view, or null.
    CTopologyDoc* Doc() const;
    CExcelTabView* Tabs() const;
    std::vector<std::string> TabNames() const;
    std::vector<std::string> TempFolders() const;
    std::vector<std::string> BoxTexts() const;
    // Adds a note of that title to the active page through the note window's Add, answering its name
    // dialog.
    void AddNote(const std::string& title);
    // The titles of the note window's tabs, in order.
    std::vector<std::string> NoteTitles();
    // Runs action; the request of the data browser it opened, if it opened one.
    std::optional<MapInnerDataContext> BrowserOpenedBy(const std::function<void()>& action);

    std::string tmp;  // TMPDIR of the test
    std::string work; // packages
    std::unique_ptr<CVexaReaderApp> app;
    // Programs start-up would run (the desktop's tools after the registration) are recorded instead.
    std::unique_ptr<vexa::os::ProcessRecorder> started;

private:
    // TMPDIR and the desktop's data and configuration folders point into the test's own folder.
    std::vector<std::pair<std::string, std::string>> m_savedEnv;
};

} // namespace reader_test
