/*
 * Builds small map packages and runs the viewer inside the test process, with helpers that act on
 * it and read its state. Pages are written as files under a folder, and that folder is zipped into
 * a package whose path goes to Start. SetUp must come before Start, because it redirects the
 * environment and puts the process recorder in place. The helpers then go from the application to
 * its frame, its one document and that document's tab view. TearDown undoes this in reverse, with
 * the application gone before the environment is put back.
 */
#include "reader/tests/reader_test_support.h"

#include "graphics/comp/comp_device.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "mapviewer/data/dlg_tab_map_data.h"
#include "mapviewer/notes/dlg_map_note_name.h"
#include "mapviewer/notes/dlg_map_note_tab.h"
#include "mapviewer/notes/map_note_tab_control.h"
#include "mapwidget/archive/map_path.h"
#include "mapwidget/archive/save_as_xmap.h"
#include "platform/ui/app/doc_template.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/wnd/messages.h"
#include "reader/frame/main_frame.h"
#include "reader/pages/excel_tab_view.h"
#include "reader/pages/topology_doc.h"
#include "testing/file_helpers.h"

#include <QApplication>
#include <QMainWindow>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

// Qt's GUI library offers a key press to the shortcut map first, as it does with a key press from the
// window system; its own test library reaches shortcuts the same way.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text = QString(), bool autorep = false,
                                               ushort count = 1);

namespace fs = std::filesystem;

namespace reader_test {

void WritePage(const std::string& path, long long id, int devices, bool showNotesWhenOpen) {
    InitGraphics();
    // The callers name a VexaMaps folder that may not exist yet, so it is made before the page is
    // saved into it.
    fs::create_directories(fs::path(path).parent_path());
    CNetMap page;
    page.SetFullName(path);
    page.SetName(CNetMap::ExtractNameFromFullPath(path));
    page.SetPageGuid(OVGuid2(id));
    page.SetNetMapSize({1200, 800});
    page.ShowNotesWhenOpen(showNotesWhenOpen);
    for (int i = 0; i < devices; ++i) {
        auto* d = static_cast<CCompDevice*>(CNetMap::CreateComponent(1000));
        // Boxes 40 wide stand 200 apart in one row: device 0 spans x 100 to 140, device 1 spans
        // 300 to 340. Device 5 ends at 1140, and a seventh would start at 1300, beyond the page
        // width of 1200.
        d->SetNormalRect({100 + i * 200, 100, 140 + i * 200, 140});
        d->SetDevNmgrID("R" + std::to_string(i));
        page.AddCreatedComponent(d, true, true);
    }
    // A failed assertion returns from this function only; the caller goes on to its next
    // statement.
    ASSERT_TRUE(page.Save()) << path;
}

std::string ZipPackage(const std::string& root, const std::string& path) {
    CMapPath paths;
    paths.SetZipPath(path);
    paths.SetUnZipPath(root + "/");
    // EXPECT, since ASSERT cannot be used in a function that returns a value. The folder is
    // removed and the path returned even when zipping failed.
    EXPECT_TRUE(CSaveAsXMap::ZipVexa(paths, false, nullptr, false));
    fs::remove_all(root);
    return path;
}

std::string WriteThreePagePackage(const std::string& folder) {
    const std::string root = folder + "/three";
    WritePage(root + "/VexaMaps/Alpha.vexa", 30);
    WritePage(root + "/VexaMaps/Beta.l2map", 20);
    WritePage(root + "/VexaMaps/Gamma.vexa", 10);
    return ZipPackage(root, folder + "/three.vexa");
}

// Short, so the channel's socket path stays within the address limit.
std::string ReaderTest::RuntimeDir() {
    return "/tmp/vexa-rt-" + std::to_string(::getpid());
}

void ReaderTest::SetUp() {
    UiTest::SetUp();
    tmp = vexa::test::TempPath("tmp");
    work = vexa::test::TempPath("work");
    fs::remove_all(tmp);
    fs::remove_all(work);
    fs::create_directories(tmp);
    fs::create_directories(work);
    // Tests run side by side: each listens on a second-start channel of its own.
    fs::create_directories(RuntimeDir());
    const std::pair<const char*, std::string> env[] = {{"TMPDIR", tmp},
                                                       {"XDG_DATA_HOME", vexa::test::TempPath("xdg-data")},
                                                       {"XDG_CONFIG_HOME", vexa::test::TempPath("xdg-config")},
                                                       {"XDG_RUNTIME_DIR", RuntimeDir()}};
    for (const auto& [name, value] : env) {
        const char* old = std::getenv(name);
        // The leading '=' tells a variable that was empty from one that was not set: unset is kept
        // as "", empty as "=", and "/tmp" as "=/tmp".
        m_savedEnv.emplace_back(name, old ? std::string(1, '=') + old : std::string());
        setenv(name, value.c_str(), 1);
    }
    started = std::make_unique<vexa::os::ProcessRecorder>();
    services->AllowUnscripted();
}

void ReaderTest::TearDown() {
    // A test may have closed the frame or reset the application itself, so both are checked before
    // the close is sent.
    if (app && Frame() && Frame()->IsWindow())
        CloseMainFrame();
    app.reset();
    vexa::ui::testing::PumpEvents();
    vexa::ui::Resources::Instance().Clear();
    started.reset();
    for (const auto& [name, old] : m_savedEnv) {
        // An empty entry means the variable did not exist before the test; otherwise the value
        // starts after the '='.
        if (old.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), old.c_str() + 1, 1);
    }
    m_savedEnv.clear();
    std::error_code ignored;
    // The error code overload reports failure without throwing, so the base class teardown still
    // runs.
    fs::remove_all(RuntimeDir(), ignored);
    UiTest::TearDown();
}

int ReaderTest::Start(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"vexareader"};
    argv.insert(argv.end(), args.begin(), args.end());
    // The new application is constructed before the old one is released, so a test that starts
    // twice resets app in between.
    app = std::make_unique<CVexaReaderApp>(argv);
    const int result = app->StartUp();
    vexa::ui::testing::PumpEvents();
    return result;
}

void ReaderTest::CloseMainFrame() {
    // The close can be refused: when the save question is answered with Cancel, the frame and its
    // document stay.
    Frame()->SendMessage(vexa::ui::WM_CLOSE);
    vexa::ui::testing::PumpEvents();
}

CMainFrame* ReaderTest::Frame() const {
    return app ? app->GetMainFrame() : nullptr;
}

void ReaderTest::PressKeys(Qt::Key key, Qt::KeyboardModifiers mods) {
    QMainWindow* window = Frame()->MainWindow();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    // True means a shortcut took the key. Only otherwise is it sent to the focused widget, so one
    // press never acts twice.
    if (!qt_sendShortcutOverrideEvent(target, 0, key, mods))
        vexa::ui::testing::InputScript(target).Modifiers(mods).Key(key).Modifiers(Qt::NoModifier).Run();
    vexa::ui::testing::PumpEvents();
}

CTopologyDoc* ReaderTest::Doc() const {
    if (!app || !app->GetMapTemplate())
        return nullptr;
    const auto& docs = app->GetMapTemplate()->GetDocuments();
    // Null with no document and also with two or more, so a non-null answer proves that exactly
    // one is open.
    return docs.size() == 1 ? dynamic_cast<CTopologyDoc*>(docs.front()) : nullptr;
}

CExcelTabView* ReaderTest::Tabs() const {
    CTopologyDoc* doc = Doc();
    return doc ? dynamic_cast<CExcelTabView*>(doc->GetNetMapMediator()) : nullptr;
}

std::vector<std::string> ReaderTest::NoteTitles() {
    std::vector<std::string> out;
    // Needs an open document with a tab view; unlike TabNames, there is no empty answer without
    // one.
    CDlgMapNoteTab* notes = Tabs()->GetNoteWindow();
    for (int i = 0; i < notes->GetNoteCount(); ++i)
        out.push_back(notes->GetTabControl().GetItemText(i));
    return out;
}

void ReaderTest::AddNote(const std::string& title) {
    // Queued before the click, so that the answer is ready when the dialog appears. The title is
    // captured by value because the script outlives this statement.
    services->dialogs.scripts.push_back([title](vexa::ui::CDialog& d) {
        d.SetDlgItemText(CDlgMapNoteName::IDC_NAME, title);
        d.PressButton(vexa::ui::IDOK);
    });
    Tabs()->GetNoteWindow()->ClickMapNoteButton();
    vexa::ui::testing::PumpEvents();
}

std::vector<std::string> ReaderTest::TabNames() const {
    std::vector<std::string> names;
    if (CExcelTabView* tabs = Tabs())
        for (int i = 0; i < tabs->GetTabCtrl()->GetItemCount(); ++i)
            names.push_back(tabs->GetTabCtrl()->GetItemText(i));
    return names;
}

std::vector<std::string> ReaderTest::TempFolders() const {
    return vexa::test::FolderNames(tmp);
}

std::vector<std::string> ReaderTest::BoxTexts() const {
    std::vector<std::string> out;
    for (const auto& b : services->messageBox.asked)
        out.push_back(b.text);
    return out;
}

std::optional<MapInnerDataContext> ReaderTest::BrowserOpenedBy(const std::function<void()>& action) {
    std::optional<MapInnerDataContext> seen;
    // Scripts the test had queued are dropped, so the first window opened meets the one below.
    services->dialogs.scripts.clear();
    services->dialogs.scripts.push_back([&seen](vexa::ui::CDialog& dlg) {
        if (auto* browser = dynamic_cast<CDlgTabMapData*>(&dlg))
            seen = browser->GetContext();
    });
    const size_t before = services->dialogs.shown.size();
    action();
    // Opening no window passes too and gives an empty result, as does a dialog of another type.
    EXPECT_LE(services->dialogs.shown.size(), before + 1) << "one window at most";
    // The script refers to the local variable seen, so an unused one must not remain after the
    // return.
    services->dialogs.scripts.clear();
    return seen;
}

} // namespace reader_test
