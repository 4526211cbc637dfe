#pragma once
// A viewer program in small for the document and view tests: an application with a main frame, the map
// document template with the page host of page_tab_host.h, page files written by the page's own writer,
// and a private temporary folder for the working folders.

#include "mapviewer/tests/page_tab_host.h"
#include "platform/ui/app/mdi_frame_wnd.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <memory>
#include <string>
#include <vector>

class CNetMap;

namespace viewer_test {

// A page file of the given id, size and devices (one every 100 units along the top), written as XML.
void WritePage(const std::string& path, long long id, vexa::ui::CSize size = {1000, 500}, int devices = 1);

// Application, main frame, map template (".vexa", ".map", ".l2map"), the viewer centre registered and
// bound to the template, scripted services, and TMPDIR pointing at a private folder.
class ViewerTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens through the centre; the active page view or null.
    vexa::ui::CView* Open(const std::string& path);
    // The only open map document, or null.
    TestMapDoc* Doc() const;
    PageTabHost* Host() const;
    // Folders under the private temporary folder.
    std::vector<std::string> TempFolders() const;
    std::vector<std::string> BoxTexts() const;

    std::string tmp;  // TMPDIR of the test
    std::string work; // sources and packages
    std::unique_ptr<vexa::ui::CWinApp> app;
    std::unique_ptr<vexa::ui::CMDIFrameWnd> frame;
    vexa::ui::CDocTemplate* tpl = nullptr;

private:
    std::string m_savedTmp;
    bool m_hadTmp = false;
};

} // namespace viewer_test
