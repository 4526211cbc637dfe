// Diagram drawing windows: opened from the command line, the open dialog and a drop, each in its own
// window with the drawing shown; zoom commands and the wheel within their bounds; no menu on a right click;
// a damaged drawing closing its window silently, a drawing that is gone reported and dropped from the recent
// files; printing that draws the drawing; closing without asking.

#include "platform/ui/app/command_line_info.h"
#include "platform/ui/app/preview_view.h"
#include "platform/ui/app/print_info.h"
#include "platform/ui/app/recent_file_list.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/input_script.h"
#include "reader/diagram/visio_browser_doc.h"
#include "reader/diagram/visio_browser_frame.h"
#include "reader/diagram/visio_browser_view.h"
#include "reader/startpage/startup_view.h"
#include "reader_parts_fixture.h"
#include "testing/file_helpers.h"

#include <QCoreApplication>
#include <QWheelEvent>

#include <algorithm>
#include <filesystem>

namespace reader_parts_test {
namespace {

using namespace vexa::ui;

// The drawing fixture copied under a name of the test's choice.
std::string Drawing(const std::string& name = "rack.vsd") {
    // Tests work on a copy in the temporary folder, so they can rename or delete it without
    // touching the shared fixture. Overwriting is allowed because a test may ask for the same name
    // again, and copy_file would otherwise fail on the existing file.
    const std::string path = vexa::test::TempDir() + "/" + name;
    std::filesystem::copy_file(std::string(VEXA_TEST_DATA_DIR) + "/drawing.vsd", path,
                               std::filesystem::copy_options::overwrite_existing);
    return path;
}

// Adds helpers that open a drawing through the application and send commands to its view. The
// drawing template itself is registered by ReaderPartsTest.
class VisioBrowserViewTest : public ReaderPartsTest {
protected:
    // The view of the only drawing window.
    CVisioBrowserView* View() {
        // Goes by the active child window, so the result is null when no window is left or when
        // another kind of view, such as the start page, is in front.
        CMDIChildWnd* child = frame->MDIGetActive();
        return child ? dynamic_cast<CVisioBrowserView*>(child->GetActiveView()) : nullptr;
    }
    CVisioBrowserView* Open(const std::string& path) {
        if (!app->OpenDocumentFile(path))
            return nullptr;
        // Events run before the view is looked up, because a view that finds nothing to show
        // closes its window only then. Open therefore returns null for such a drawing too, not
        // just for a refused document.
        vexa::ui::testing::PumpEvents();
        return View();
    }
    // A failed ASSERT leaves only this helper; the calling test carries on.
    void Command(CVisioBrowserView* view, uint32_t id) { ASSERT_TRUE(view->OnCmdMsg(id)); }
};

TEST_F(VisioBrowserViewTest, OpensFromCommandLineOpenDialogAndDropInItsOwnWindow) {
    const std::string fromCommandLine = Drawing("one.vsd");
    CCommandLineInfo info;
    ParseCommandLine({"vexareader", fromCommandLine}, info);
    ASSERT_TRUE(app->ProcessShellCommand(info));

    // The capital extension must still find the drawing template.
    const std::string fromDialog = Drawing("two.VSD");
    // The answer is queued before the command, because the dialog takes it while OnFileOpen is
    // running.
    services->fileDialog.answers.push_back(FileDialogResult{IDOK, {fromDialog}});
    app->OnFileOpen();

    // A drawing dropped on the start page goes to the main window's drop handling, which opens it.
    const std::string fromDrop = Drawing("three.vsd");
    frame->CreateStartPage();
    auto* start = dynamic_cast<CStartupView*>(frame->startPage->GetActiveView());
    ASSERT_NE(start, nullptr);
    // Calls the view's drop handling directly, without Qt drag events; the path then reaches the
    // frame's WM_DROPFILES handler.
    start->DropPaths({fromDrop});
    vexa::ui::testing::PumpEvents();
    ASSERT_EQ(frame->droppedOnFrame.size(), 1u);
    // The test frame only records dropped paths, so the test does the opening step itself.
    frame->OpenExistingFile(frame->droppedOnFrame[0][0]);
    vexa::ui::testing::PumpEvents();

    std::vector<std::string> shown;
    for (CMDIChildWnd* child : frame->GetChildFrames()) {
        // The start page is a child window as well, but its view is of another type, so the cast
        // gives null and the loop passes over it.
        auto* view = dynamic_cast<CVisioBrowserView*>(child->GetActiveView());
        if (!view)
            continue;
        EXPECT_NE(dynamic_cast<CVisioBrowserDoc*>(view->GetDocument()), nullptr);
        EXPECT_TRUE(view->GetViewer().IsWindow());
        EXPECT_EQ(view->GetViewer().GetDlgCtrlID(), 6919u);
        EXPECT_EQ(view->GetViewer().GetPageCount(), 2);
        // The colour has blue in its high byte, so 0xB59A9C is red 0x9C, green 0x9A and blue 0xB5.
        EXPECT_EQ(view->GetViewer().GetBackColor(), 0xB59A9Cu);
        EXPECT_EQ(view->GetViewer().GetZoom(), 1.0);
        shown.push_back(view->GetDocument()->GetPathName());
    }
    // Comparing whole lists also proves that each drawing has exactly one window and that the
    // windows stand in the order of opening.
    EXPECT_EQ(shown, (std::vector<std::string>{fromCommandLine, fromDialog, fromDrop}));
    EXPECT_TRUE(services->messageBox.asked.empty());
}

TEST_F(VisioBrowserViewTest, ZoomCommandsKeepTheirStepsAndBounds) {
    CVisioBrowserView* view = Open(Drawing());
    ASSERT_NE(view, nullptr);
    // A step is 0.2 and the result is held between 0.05 and 5.0: 4.9 + 0.2 = 5.1 becomes 5.0, and
    // 0.2 - 0.2 = 0 becomes 0.05. ID_VIEW_ZOOM_KEEP leaves the factor alone.
    const struct {
        double from;
        uint32_t command;
        double to;
    } cases[] = {
        {4.9, CVisioBrowserView::ID_VIEW_ZOOMIN, 5.0},     {5.0, CVisioBrowserView::ID_VIEW_ZOOMIN, 5.0},
        {1.0, CVisioBrowserView::ID_VIEW_ZOOMIN, 1.2},     {0.2, CVisioBrowserView::ID_VIEW_ZOOMOUT, 0.05},
        {0.05, CVisioBrowserView::ID_VIEW_ZOOMOUT, 0.05},  {1.0, CVisioBrowserView::ID_VIEW_ZOOMOUT, 0.8},
        {3.3, CVisioBrowserView::ID_VIEW_ZOOM_100, 1.0},   {0.4, CVisioBrowserView::ID_VIEW_ZOOM_RESET, 1.0},
        {2.7, CVisioBrowserView::ID_VIEW_ZOOM_KEEP, 2.7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.command));
        // Each case sets its own starting factor, so none depends on the one before.
        view->GetViewer().SetZoom(c.from);
        Command(view, c.command);
        EXPECT_NEAR(view->GetViewer().GetZoom(), c.to, 1e-9);
    }
}

TEST_F(VisioBrowserViewTest, WheelZoomsAndRightClickShowsNoMenu) {
    CVisioBrowserView* view = Open(Drawing());
    ASSERT_NE(view, nullptr);
    frame->ShowWindow(SW_SHOW);
    CVisioViewer& viewer = view->GetViewer();
    const QPointF at(40, 40);
    // An angle delta of 120 is one wheel notch, which adds one step: 1.0 becomes 1.2.
    QWheelEvent up(at, viewer.GetWidget()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewer.GetWidget(), &up);
    EXPECT_NEAR(viewer.GetZoom(), 1.2, 1e-9) << "the wheel zooms instead of scrolling";

    // The popup-menu service is strict: a menu shown here would fail the test.
    vexa::ui::testing::InputScript(viewer).RightPress(CPoint(40, 40)).Release(CPoint(40, 40), Qt::RightButton).Run();
    EXPECT_TRUE(services->popupMenu.asked.empty());
    // Offers the press to the chain of windows starting at the control. True means that it was
    // consumed there and would not be dispatched to the control.
    Message press(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(40, 40));
    EXPECT_TRUE(CWnd::PreTranslateChain(&viewer, press)) << "the press ends in the view";
}

TEST_F(VisioBrowserViewTest, DamagedDrawingClosesItsWindowWithoutAWord) {
    const std::string good = vexa::test::ReadFile(Drawing());
    // One case is a real drawing cut off after 200 bytes, the other is no drawing at all; both
    // must end the same way.
    for (const std::string& bytes : {good.substr(0, 200), std::string("not a drawing")}) {
        const std::string path = vexa::test::TempDir() + "/broken.vsd";
        vexa::test::WriteFile(path, bytes);
        ASSERT_NE(app->OpenDocumentFile(path), nullptr) << "the document opens; its view finds nothing to show";
        // The window closes while events run, which is why OpenDocumentFile could still return a
        // document just before.
        vexa::ui::testing::PumpEvents();
        EXPECT_TRUE(frame->GetChildFrames().empty());
        // The first template is the drawing template from the fixture. Its document has to go
        // along with its only window.
        EXPECT_TRUE(app->GetTemplates()[0]->GetDocuments().empty());
    }
    EXPECT_TRUE(services->messageBox.asked.empty());
}

// A drawing deleted since it was opened, chosen again from the recent files: the opening says it is gone,
// no window comes, and the entry leaves the list.
TEST_F(VisioBrowserViewTest, DrawingThatIsGoneSaysSoAndLeavesTheRecentFiles) {
    // Sets up the recent file list with room for ten entries; the fixture has pointed the profile
    // at a temporary file.
    app->LoadStdProfileSettings(10);
    const std::string path = Drawing("gone.vsd");
    ASSERT_NE(Open(path), nullptr);
    ASSERT_EQ(app->GetRecentFileList()->Entries(), std::vector<std::string>{path});
    // The window is closed first, because the document must be opened afresh; a drawing that is
    // still open could simply be activated.
    frame->MDIGetActive()->SendMessage(WM_CLOSE);
    vexa::ui::testing::PumpEvents();
    std::filesystem::remove(path);

    services->messageBox.answers.push_back(IDOK);
    // ID_FILE_MRU_FILE1 stands for the first entry, which the check above showed to be this
    // drawing.
    frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
    vexa::ui::testing::PumpEvents();
    ASSERT_EQ(services->messageBox.asked.size(), 1u);
    EXPECT_EQ(services->messageBox.asked[0].text, path + " was not found.");
    EXPECT_TRUE(frame->GetChildFrames().empty());
    EXPECT_TRUE(app->GetTemplates()[0]->GetDocuments().empty());
    EXPECT_TRUE(app->GetRecentFileList()->Entries().empty());
}

// A view whose control cannot be made.
class NoControlView : public CVisioBrowserView {
protected:
    // Reports failure without making anything, so the view goes down its error path on a machine
    // where the real control works.
    bool CreateViewer(const CRect&) override { return false; }
};

TEST_F(VisioBrowserViewTest, ControlThatCannotBeMadeSaysSoAndClosesTheWindow) {
    // A second template with its own extension, .nctl, leads the file to NoControlView, while the
    // document and frame classes stay the usual ones.
    app->AddDocTemplate(std::make_unique<CDocTemplate>(
        1869, "\nNoControl\n\nNo Control (*.nctl)\n.nctl\n\n", [] { return std::make_unique<CVisioBrowserDoc>(); },
        [] { return std::make_unique<CVisioBrowserFrame>(); }, [] { return std::make_unique<NoControlView>(); }));
    services->messageBox.answers.push_back(IDOK);
    // The file holds a good drawing, so the message can come only from the control. A damaged
    // drawing, by contrast, closes its window silently.
    ASSERT_NE(app->OpenDocumentFile(Drawing("drawing.nctl")), nullptr);
    vexa::ui::testing::PumpEvents();
    ASSERT_EQ(services->messageBox.asked.size(), 1u);
    EXPECT_EQ(services->messageBox.asked[0].text, "Failed to open the visio file, please check your Visio Viewer "
                                                  "control or restart Vexa Reader.");
    EXPECT_TRUE(frame->GetChildFrames().empty());
}

TEST_F(VisioBrowserViewTest, PrintingDrawsEachPageFittedToItsSheet) {
    CVisioBrowserView* view = Open(Drawing());
    ASSERT_NE(view, nullptr);

    // Recorded: the page's picture scaled into the printable area.
    CPrintInfo info;
    info.m_rectDraw = CRect(0, 0, 960, 960);
    auto dc = CDC::CreateRecording(CSize(960, 960));
    // Printed pages count from 1, while the viewer's pages count from 0: page 1 must bring the
    // 384x288 picture, which is the viewer's page 0.
    for (uint32_t page : {1u, 2u}) {
        info.m_nCurPage = page;
        // The context is prepared before each page, in the order a print job calls the two
        // methods.
        view->OnPrepareDC(dc.get(), &info);
        view->OnPrint(dc.get(), &info);
    }
    std::vector<std::string> drawn;
    for (const std::string& line : dc->Recorded())
        if (line.find("DrawImage") != std::string::npos)
            drawn.push_back(line);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_NE(drawn[0].find("384x288"), std::string::npos) << drawn[0];
    EXPECT_NE(drawn[1].find("576x192"), std::string::npos) << drawn[1];

    // The print job offers both pages and prints into the chosen file.
    PrintDialogResult ok;
    ok.code = IDOK;
    ok.settings.outputFile = vexa::test::TempDir() + "/drawing.pdf";
    services->printDialog.answers.push_back(ok);
    Command(view, ID_FILE_PRINT);
    ASSERT_EQ(services->printDialog.asked.size(), 1u);
    EXPECT_EQ(services->printDialog.asked[0].maxPage, 2);
    // A size above 1000 bytes shows that the job wrote real output and did not just create the
    // file.
    EXPECT_GT(std::filesystem::file_size(ok.settings.outputFile), 1000u);

    // The preview's sheet shows the drawing, not a blank page.
    Command(view, ID_FILE_PRINT_PREVIEW);
    CPreviewView* preview = view->GetPreview();
    ASSERT_NE(preview, nullptr);
    const QImage sheet = preview->RenderPage(1);
    int green = 0;
    // The mask drops the alpha byte and each match adds one. Only pure green counts, so smoothed
    // edge pixels are left out.
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            green += (sheet.pixel(x, y) & 0xFFFFFF) == 0x00FF00;
    EXPECT_GT(green, 5000);
}

TEST_F(VisioBrowserViewTest, ClosingNeverAsks) {
    CVisioBrowserView* view = Open(Drawing());
    ASSERT_NE(view, nullptr);
    // A changed document would normally bring up the question whether to save; the flag is set so
    // that its absence means something.
    view->GetDocument()->SetModifiedFlag(true);
    frame->MDIGetActive()->SendMessage(WM_CLOSE);
    vexa::ui::testing::PumpEvents();
    EXPECT_TRUE(frame->GetChildFrames().empty());
    EXPECT_TRUE(services->messageBox.asked.empty());
}

} // namespace
} // namespace reader_parts_test
