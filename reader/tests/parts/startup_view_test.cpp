// The start page: our page from the resource folder (or a notice when it is missing), links only through
// OpenUrl, drops split between opening one map file and the main window's drop handling, print disabled
// while it is active, and a new page after the old one closed.

#include "platform/ui/html/html_document.h"
#include "platform/ui/html/html_element.h"
#include "platform/ui/html/html_panel.h"
#include "reader/startpage/startup_view.h"
#include "reader_parts_fixture.h"
#include "testing/file_helpers.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <filesystem>

namespace reader_parts_test {
namespace {

using namespace vexa::ui;

// Adds to the shared frame fixture a way to reach the start page's view, to drop files on it and
// to make the files to drop. The tests then read what TestMainFrame recorded in opened and
// droppedOnFrame.
class StartupViewTest : public ReaderPartsTest {
protected:
    // Looked up anew on each call, because closing the page sets frame->startPage to null. The
    // result is null when there is no start page or its active view is of another type.
    CStartupView* Page() {
        return frame->startPage ? dynamic_cast<CStartupView*>(frame->startPage->GetActiveView()) : nullptr;
    }
    // Drops the paths on the view the way the desktop does.
    void Drop(CStartupView& view, const std::vector<std::string>& paths) {
        QMimeData mime;
        QList<QUrl> urls;
        for (const std::string& p : paths)
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
        // The events keep only a pointer to the mime data, so it has to outlive both of them.
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers before it returns, so whether the view accepted the drag can be read
        // at once.
        QCoreApplication::sendEvent(view.GetWidget(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.GetWidget(), &drop);
        EXPECT_TRUE(drop.isAccepted()) << "a drop always succeeds";
        // Runs any work put off until after the drop, so that callers find the records complete.
        vexa::ui::testing::PumpEvents();
    }
    // The file has to exist, because a map path without a file is treated differently, as the
    // gone.map case shows. One byte of content is enough, since these tests never read a map.
    std::string File(const std::string& name) {
        const std::string path = vexa::test::TempDir() + "/" + name;
        vexa::test::WriteFile(path, "x");
        return path;
    }
};

TEST_F(StartupViewTest, ShowsOurPageInItsOwnWindow) {
    frame->CreateStartPage();
    CStartupView* view = Page();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(frame->startPage->GetTitle(), "Start Page");
    EXPECT_EQ(frame->MDIGetActive(), frame->startPage);
    EXPECT_EQ(view->GetBrowser().GetLocationURL(), CStartupView::StartPagePath());
    EXPECT_EQ(view->GetBrowser().GetElementText("title"), "Welcome to Vexa Reader");
    // Drops over the page reach the view, not the browser.
    EXPECT_FALSE(view->GetBrowser().GetWidget()->acceptDrops());
    // Qt offers a drag to the innermost widget that accepts drops, so a single accepting child of
    // the browser would take the files before the view saw them.
    for (QWidget* inner : view->GetBrowser().GetWidget()->findChildren<QWidget*>())
        EXPECT_FALSE(inner->acceptDrops());
    EXPECT_TRUE(view->GetWidget()->acceptDrops());
}

TEST_F(StartupViewTest, MissingPageShowsANotice) {
    // The page has to be gone before the view is created, since creating the view is what loads
    // it.
    std::filesystem::remove(CStartupView::StartPagePath());
    frame->CreateStartPage();
    ASSERT_NE(Page(), nullptr);
    EXPECT_NE(Page()->GetBrowser().GetBodyHtml().find("could not be found"), std::string::npos);
}

TEST_F(StartupViewTest, LinksOpenOnlyAsWebAddresses) {
    frame->CreateStartPage();
    CHtmlPanel& browser = Page()->GetBrowser();
    ASSERT_NE(browser.GetDocument(), nullptr);
    // Kept as the reference: whichever link is clicked, the browser must still be at this location
    // afterwards.
    const std::string url = browser.GetLocationURL();

    browser.SetBodyHtml("<a id='web' href='https://www.orvant.com/support'>web</a>"
                        "<a id='local' href='other.html'>local</a>"
                        "<a id='file' href='file:///etc/hosts'>file</a>"
                        "<a id='anchor' href='#top'>top</a>");
    for (const char* id : {"web", "local", "file", "anchor"}) {
        SCOPED_TRACE(id);
        // Read back from the browser instead of reusing the literal above, so a difference in how
        // the browser writes out its HTML does not count as a change.
        const std::string before = browser.GetBodyHtml();
        html::HtmlElement* link = browser.GetDocument()->Find(id);
        ASSERT_NE(link, nullptr);
        browser.ClickElement(*link);
        EXPECT_EQ(browser.GetLocationURL(), url) << "the page stays";
        EXPECT_EQ(browser.GetBodyHtml(), before);
    }
    // Checked once after all four clicks: exactly one address was opened, so the relative, file
    // and anchor links added nothing.
    EXPECT_EQ(services->urlOpen.opened, std::vector<std::string>{"https://www.orvant.com/support"});
}

TEST_F(StartupViewTest, DropsOpenOneMapFileAndHandTheRestToTheFrame) {
    // A folder with a map extension shows that the name alone does not decide; the path must also
    // be a file.
    std::filesystem::create_directory(vexa::test::TempDir() + "/site.map");
    const std::string map = File("campus.map");
    const std::string pkg = File("campus.vexa");
    const std::string l2 = File("core.l2map");
    const std::string upper = File("CAMPUS.VEXA");
    const std::string drawing = File("rack.vsd");
    const std::string text = File("notes.txt");
    const std::string folder = vexa::test::TempDir() + "/site.map";
    const std::string gone = vexa::test::TempDir() + "/gone.map";
    // With opensHere true, the single path must reach OpenExistingFile. Otherwise the whole list
    // must arrive at the frame's WM_DROPFILES handler. The extension is compared with its case, so
    // CAMPUS.VEXA goes to the frame.
    const struct {
        const char* name;
        std::vector<std::string> paths;
        bool opensHere;
    } cases[] = {
        {"one .map", {map}, true},
        {"one .vexa", {pkg}, true},
        {"one .l2map", {l2}, true},
        {"capitals", {upper}, false},
        {"a drawing", {drawing}, false},
        {"a text file", {text}, false},
        {"a folder", {folder}, false},
        {"a missing map", {gone}, false},
        {"two map files", {map, pkg}, false},
    };
    frame->CreateStartPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are emptied for each case, because the checks compare them whole.
        frame->opened.clear();
        frame->droppedOnFrame.clear();
        frame->MDIActivate(frame->startPage);
        CStartupView* view = Page();
        ASSERT_NE(view, nullptr);
        // Opening is the test frame's recorded stand-in; map files open through no template here.
        services->messageBox.AllowUnscripted();
        Drop(*view, c.paths);
        if (c.opensHere) {
            EXPECT_EQ(frame->opened, c.paths);
            EXPECT_TRUE(frame->droppedOnFrame.empty());
        } else {
            EXPECT_TRUE(frame->opened.empty());
            // One delivery carrying all the paths in their order: the two map files come as one
            // entry with two paths, not as two entries.
            EXPECT_EQ(frame->droppedOnFrame, std::vector<std::vector<std::string>>{c.paths}) << "unchanged";
        }
    }

    // Data without files does nothing.
    frame->droppedOnFrame.clear();
    QMimeData words;
    words.setText("hello");
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &words, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Page()->GetWidget(), &drop);
    vexa::ui::testing::PumpEvents();
    EXPECT_TRUE(frame->droppedOnFrame.empty());
}

TEST_F(StartupViewTest, PrintIsDisabledWhileTheStartPageIsActive) {
    // Asks the way a menu does: a fresh command state goes through the frame's update routing,
    // where the active view can disable it.
    const auto printEnabled = [&] {
        CCmdUI ui(ID_FILE_PRINT);
        frame->OnUpdateCmdMsg(ui);
        return ui.IsEnabled();
    };
    // The baseline without any view: the frame has its own print handler, so the command starts
    // out enabled.
    EXPECT_TRUE(printEnabled());
    frame->CreateStartPage();
    EXPECT_FALSE(printEnabled());
    frame->startPage->SendMessage(WM_CLOSE);
    vexa::ui::testing::PumpEvents();
    // The command is enabled again once the page is gone, so the disabling belongs to the active
    // view and does not stick to the frame.
    EXPECT_TRUE(printEnabled());
}

TEST_F(StartupViewTest, ClosingItAndChoosingStartPageMakesANewOne) {
    frame->CreateStartPage();
    // Kept to show that the second call below finds a live window and activates it instead of
    // making another.
    CMDIChildWnd* first = frame->startPage;
    ASSERT_NE(first, nullptr);
    frame->CreateStartPage();
    EXPECT_EQ(frame->startPage, first) << "an open start page is only activated";
    EXPECT_EQ(frame->GetChildFrames().size(), 1u);

    first->SendMessage(WM_CLOSE);
    vexa::ui::testing::PumpEvents();
    // OnStartPageClosed clears the pointer. If it stayed set, the next CreateStartPage would call
    // IsWindow on a frame that has been closed.
    EXPECT_EQ(frame->startPage, nullptr) << "the frame forgot it";
    EXPECT_TRUE(frame->GetChildFrames().empty());

    frame->CreateStartPage();
    ASSERT_NE(frame->startPage, nullptr);
    EXPECT_EQ(frame->GetChildFrames().size(), 1u);
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Page()->GetBrowser().GetElementText("title"), "Welcome to Vexa Reader");
}

} // namespace
} // namespace reader_parts_test
