// The start page as the main frame hosts it: made at start-up without a file, its drops opened through the
// frame, made again by its command after it closed.

#include "platform/ui/app/doc_template.h"
#include "platform/ui/app/document.h"
#include "platform/ui/testing/ui_harness.h"
#include "platform/ui/wnd/messages.h"
#include "reader/frame/main_frame.h"
#include "reader/pages/topology_doc.h"
#include "reader/startpage/start_page_frame.h"
#include "reader/startpage/startup_view.h"
#include "reader/tests/reader_test_support.h"
#include "testing/file_helpers.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace reader_test {
namespace {

using StartPageTest = ReaderTest;

constexpr uint32_t ID_START_PAGE = 32954;

CStartupView* StartView(vexa::ui::CMDIChildWnd* frame) {
    return frame ? dynamic_cast<CStartupView*>(frame->GetActiveView()) : nullptr;
}

TEST_F(StartPageTest, StartWithoutFileShowsTheStartPageWithItsView) {
    ASSERT_EQ(Start({}), 1);
    vexa::ui::CMDIChildWnd* page = Frame()->GetStartPageFrame();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTitle(), kStartPageTitle);
    EXPECT_EQ(Frame()->MDIGetActive(), page);
    CStartupView* view = StartView(page);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetBrowser().IsWindow());
}

TEST_F(StartPageTest, DropsOnTheStartPageOpenThroughTheHostOrReachTheFrame) {
    const std::string package = WriteThreePagePackage(work);
    const std::string upper = work + "/COPY.VEXA";
    fs::copy_file(package, upper);
    vexa::test::WriteFile(work + "/notes.txt", "x");
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        bool openedByHost;
        std::vector<std::string> boxes;
        size_t documents;
    };
    const Case cases[] = {
        {"text file", {work + "/notes.txt"}, false, {"The format of the file is not supported."}, 0},
        {"two packages",
         {package, upper},
         false,
         {"The dragging multi-files is not supported for Vexa Reader."},
         0},
        {"a folder", {work}, false, {"The format of the file is not supported."}, 0},
        {"package in capitals", {upper}, false, {}, 1},
        {"package", {package}, true, {}, 2},
    };
    ASSERT_EQ(Start({}), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services->messageBox.asked.clear();
        CStartupView* view = StartView(Frame()->GetStartPageFrame());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->DropPaths(c.paths), c.openedByHost);
        vexa::ui::testing::PumpEvents();
        EXPECT_EQ(BoxTexts(), c.boxes);
        EXPECT_EQ(app->GetMapTemplate()->GetDocuments().size(), c.documents);
    }
    // The start page stays, behind the package's window.
    EXPECT_EQ(Frame()->GetChildFrames().size(), 3u);
    EXPECT_NE(Frame()->MDIGetActive(), Frame()->GetStartPageFrame());
}

// The desktop names a dropped file by its bytes, percent-encoded: a package named in a legacy code page
// (not UTF-8) opens whether it is dropped on the start page or on the main window.
TEST_F(StartPageTest, ADroppedPackageNamedInALegacyCodePageOpens) {
    const std::string first = work + "/Z\xFCrich.vexa";
    const std::string second = work + "/\xC4rger.vexa";
    fs::rename(WriteThreePagePackage(work), first);
    fs::copy_file(first, second);
    ASSERT_EQ(Start({}), 1);
    const auto drop = [](QWidget* target, const std::string& uri) {
        QMimeData mime;
        mime.setData("text/uri-list", QByteArray::fromStdString(uri + "\r\n"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
        vexa::ui::testing::PumpEvents();
    };
    CStartupView* view = StartView(Frame()->GetStartPageFrame());
    ASSERT_NE(view, nullptr);
    drop(view->GetWidget(), "file://" + work + "/Z%FCrich.vexa");
    drop(Frame()->GetWidget(), "file://" + work + "/%C4rger.vexa");
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    std::vector<std::string> open;
    for (vexa::ui::CDocument* doc : app->GetMapTemplate()->GetDocuments())
        open.push_back(doc->GetPathName());
    EXPECT_EQ(open, (std::vector<std::string>{first, second}));
}

TEST_F(StartPageTest, CommandActivatesTheStartPageOrMakesItAfterItClosed) {
    const std::string package = WriteThreePagePackage(work);
    ASSERT_EQ(Start({package}), 1);
    // Made behind the package's window once start-up returned.
    vexa::ui::CMDIChildWnd* page = Frame()->GetStartPageFrame();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Frame()->GetChildFrames().size(), 2u);
    EXPECT_NE(Frame()->MDIGetActive(), page);

    // The command while it is open: the same window comes forward.
    Frame()->SendMessage(vexa::ui::WM_COMMAND, ID_START_PAGE);
    EXPECT_EQ(Frame()->GetStartPageFrame(), page);
    EXPECT_EQ(Frame()->GetChildFrames().size(), 2u);
    EXPECT_EQ(Frame()->MDIGetActive(), page);

    // Closing it tells the frame; the command then makes a new one.
    page->SendMessage(vexa::ui::WM_CLOSE);
    vexa::ui::testing::PumpEvents();
    EXPECT_EQ(Frame()->GetStartPageFrame(), nullptr);
    EXPECT_EQ(Frame()->GetChildFrames().size(), 1u);
    Frame()->SendMessage(vexa::ui::WM_COMMAND, ID_START_PAGE);
    ASSERT_NE(Frame()->GetStartPageFrame(), nullptr);
    EXPECT_NE(StartView(Frame()->GetStartPageFrame()), nullptr);
    EXPECT_EQ(Frame()->GetChildFrames().size(), 2u);
}

} // namespace
} // namespace reader_test
