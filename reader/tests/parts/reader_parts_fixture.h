#pragma once
// A small stand-in for the viewer around the start page and the drawing windows: an application object
// with the drawing template, and a main frame that keeps its start page the way the real one does and
// records what reaches its drop handling and the application's OpenExistingFile.

#include "platform/ui/app/doc_template.h"
#include "platform/ui/app/mdi_frame_wnd.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/messages.h"
#include "reader/diagram/visio_doc_template.h"
#include "reader/startpage/start_page_frame.h"
#include "reader/startpage/start_page_host.h"
#include "testing/test_env.h"

#include <memory>
#include <string>
#include <vector>

namespace reader_parts_test {

class TestMainFrame : public vexa::ui::CMDIFrameWnd, public IStartPageHost {
public:
    TestMainFrame() {
        // The frame itself can print, so only the active view's update handler can disable the command.
        OnCommandId(vexa::ui::ID_FILE_PRINT, [] {});
        OnMessage(vexa::ui::WM_DROPFILES, [this](vexa::ui::Message& msg) -> vexa::ui::LRESULT {
            if (auto* files = msg.Payload<vexa::ui::DroppedFiles>())
                droppedOnFrame.push_back(files->paths);
            return 0;
        });
    }

    // The Start Page command.
    void CreateStartPage() {
        if (startPage && startPage->IsWindow())
            MDIActivate(startPage);
        else
            startPage = CreateStartPageFrame(*this, this);
    }

    void OpenExistingFile(const std::string& path) override {
        opened.push_back(path);
        vexa::ui::CWinApp::Get()->OpenDocumentFile(path);
    }
    void OnStartPageClosed() override { startPage = nullptr; }

    vexa::ui::CMDIChildWnd* startPage = nullptr;
    std::vector<std::string> opened;
    std::vector<std::vector<std::string>> droppedOnFrame;
};

class ReaderPartsTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        app = std::make_unique<vexa::ui::CWinApp>("Vexa Reader");
        app->SetProfilePath(vexa::test::TempDir() + "/profile.ini");
        app->AddDocTemplate(MakeVisioDocTemplate());
        frame = std::make_unique<TestMainFrame>();
        ASSERT_TRUE(frame->LoadFrame(0));
        app->m_pMainWnd = frame.get();
    }
    void TearDown() override {
        app->CloseAllDocuments(true);
        vexa::ui::testing::PumpEvents();
        frame->CloseAllChildren();
        vexa::ui::testing::PumpEvents();
        app->m_pMainWnd = nullptr;
        frame.reset();
        app.reset();
        UiTest::TearDown();
    }

    std::unique_ptr<vexa::ui::CWinApp> app;
    std::unique_ptr<TestMainFrame> frame;
};

} // namespace reader_parts_test
