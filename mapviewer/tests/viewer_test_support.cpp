/*
 * Builds and takes down the small viewer program that each test runs in, and writes the page files
 * the tests open. SetUp makes the folders, points TMPDIR at one of them, creates the application
 * with its template and frame, and last binds the viewer centre to the template. Opening goes
 * through that centre, while the lookups read the template's document list and the scripted
 * services. TearDown undoes this in an order that lets documents close while the frame and
 * template still exist.
 */
#include "mapviewer/tests/viewer_test_support.h"

#include "graphics/comp/comp_device.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "mapviewer/center/gui_map_viewer_center_impl.h"
#include "mapviewer/center/gui_map_viewer_init.h"
#include "platform/ui/app/doc_template.h"
#include "platform/ui/app/resources.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using vexa::ui::CRect;

namespace viewer_test {

// A failed save records a fatal failure but returns only from this function, so the calling test
// goes on. The path needs a parent folder, which is created when missing.
void WritePage(const std::string& path, long long id, vexa::ui::CSize size, int devices) {
    InitGraphics();
    fs::create_directories(fs::path(path).parent_path());
    CNetMap page;
    page.SetFullName(path);
    page.SetName(CNetMap::ExtractNameFromFullPath(path));
    page.SetPageGuid(OVGuid2(id));
    page.SetNetMapSize(size);
    for (int i = 0; i < devices; ++i) {
        auto* d = static_cast<CCompDevice*>(CNetMap::CreateComponent(1000));
        // Devices are 40 units wide at a step of 100: device 2 covers x from 200 to 240 and is
        // named R2.
        d->SetNormalRect({i * 100, 0, i * 100 + 40, 40});
        d->SetDevNmgrID("R" + std::to_string(i));
        page.AddCreatedComponent(d, true, true);
    }
    ASSERT_TRUE(page.Save()) << path;
}

// ---- the fixture

void ViewerTest::SetUp() {
    UiTest::SetUp();
    InitGraphics();
    InitGuiMapViewer();
    tmp = vexa::test::TempPath("tmp");
    work = vexa::test::TempPath("work");
    // Leftovers of an earlier run would show up in the folder lists, so both folders start empty.
    fs::remove_all(tmp);
    fs::remove_all(work);
    fs::create_directories(tmp);
    fs::create_directories(work);
    // The value is copied into a string because the pointer from getenv may become invalid once
    // setenv changes the variable. The flag tells an unset variable from an empty one, so TearDown
    // can restore either.
    if (const char* old = std::getenv("TMPDIR")) {
        m_hadTmp = true;
        m_savedTmp = old;
    }
    setenv("TMPDIR", tmp.c_str(), 1);

    vexa::ui::Resources::Instance().Clear();
    app = std::make_unique<vexa::ui::CWinApp>("Vexa Reader");
    app->AddDocTemplate(std::make_unique<vexa::ui::CDocTemplate>(
        950, "\nVexa\nVexa\nVexa Files (*.vexa)\n.vexa;.map;.l2map\nOrvant.Map\nOrvant.Map",
        [] { return std::make_unique<TestMapDoc>(); },
        [] { return std::make_unique<vexa::ui::CMDIChildWnd>(); },
        [] { return std::make_unique<PageTabHost>(); }));
    // Borrowed from the application, which owns the template; it must not be used after app is
    // reset.
    tpl = app->GetTemplates()[0].get();
    frame = std::make_unique<vexa::ui::CMDIFrameWnd>();
    ASSERT_TRUE(frame->LoadFrame(3490));
    frame->MoveWindow(CRect(0, 0, 1200, 900));
    app->m_pMainWnd = frame.get();
    GuiMapViewerCenterImpl::Instance()->Init(tpl);
}

// Runs even when SetUp stopped at a failed assertion, hence the test for app. Documents close and
// pending events run first.
void ViewerTest::TearDown() {
    if (app)
        app->CloseAllDocuments(true);
    vexa::ui::testing::PumpEvents();
    // The centre is a singleton that outlives the test, so its pointers to the view and template
    // are cleared before the frame and application are destroyed.
    GuiMapViewerCenterImpl::Instance()->SetPanZoomBarMapView(nullptr, nullptr);
    GuiMapViewerCenterImpl::Instance()->Init(nullptr);
    frame.reset();
    app.reset();
    vexa::ui::Resources::Instance().Clear();
    if (m_hadTmp)
        setenv("TMPDIR", m_savedTmp.c_str(), 1);
    else
        unsetenv("TMPDIR");
    UiTest::TearDown();
}

vexa::ui::CView* ViewerTest::Open(const std::string& path) {
    return GuiMapViewerCenterImpl::Instance()->OpenMap(path.c_str());
}

TestMapDoc* ViewerTest::Doc() const {
    const auto& docs = tpl->GetDocuments();
    // Two open documents give null just as none does, so a test with several documents must look
    // them up through tpl.
    return docs.size() == 1 ? dynamic_cast<TestMapDoc*>(docs.front()) : nullptr;
}

PageTabHost* ViewerTest::Host() const {
    TestMapDoc* doc = Doc();
    return doc ? dynamic_cast<PageTabHost*>(doc->GetNetMapMediator()) : nullptr;
}

std::vector<std::string> ViewerTest::TempFolders() const {
    return vexa::test::FolderNames(tmp);
}

std::vector<std::string> ViewerTest::BoxTexts() const {
    std::vector<std::string> out;
    for (const auto& b : services->messageBox.asked)
        out.push_back(b.text);
    return out;
}

} // namespace viewer_test
