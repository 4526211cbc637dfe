// The main frame: dropped files, shell commands, the document tabs' menu, recent-file captions, the ticket
// address and the restart an update asks for.

#include "platform/os/process_recorder.h"
#include "platform/ui/app/doc_template.h"
#include "platform/ui/app/document.h"
#include "platform/ui/app/mdi_frame_wnd.h"
#include "platform/ui/app/recent_file_list.h"
#include "platform/ui/dlg/ui_services.h"
#include "platform/ui/wnd/messages.h"
#include "reader/frame/main_frame.h"
#include "reader/pages/excel_tab_view.h"
#include "reader/pages/topology_doc.h"
#include "reader/shell/instance_channel.h"
#include "reader/tests/reader_test_support.h"
#include "testing/file_helpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTabBar>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace reader_test {
namespace {

using FrameTest = ReaderTest;

TEST_F(FrameTest, DroppedFilesOpenOneSupportedFileOrSayWhy) {
    const std::string package = WriteThreePagePackage(work);
    const std::string upper = work + "/THREE-COPY.VEXA";
    fs::copy_file(package, upper);
    vexa::test::WriteFile(work + "/notes.txt", "x");
    ASSERT_EQ(Start({}), 1);
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        std::string message; // empty: none
        size_t documents;
    };
    const Case cases[] = {
        {"nothing", {}, "", 0},
        {"text file", {work + "/notes.txt"}, "The format of the file is not supported.", 0},
        {"two packages", {package, upper}, "The dragging multi-files is not supported for Vexa Reader.", 0},
        {"missing package", {work + "/gone.vexa"}, "'" + work + "/gone.vexa' doesn't exist.", 0},
        {"package in capitals", {upper}, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services->messageBox.asked.clear();
        vexa::ui::Message drop(vexa::ui::WM_DROPFILES, 0, 0, vexa::ui::DroppedFiles{c.paths});
        Frame()->SendMessage(drop);
        if (!c.message.empty())
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message});
        else
            EXPECT_TRUE(BoxTexts().empty());
        EXPECT_EQ(app->GetMapTemplate()->GetDocuments().size(), c.documents);
    }
}

TEST_F(FrameTest, ShellOpenCommandOpensItsFileUnlessItIsTooLong) {
    const std::string package = WriteThreePagePackage(work);
    ASSERT_EQ(Start({}), 1);
    const std::string longPath = "/" + std::string(520, 'x') + ".vexa";
    EXPECT_FALSE(Frame()->OnDdeExecute("[open(\"" + longPath + "\")]"));
    EXPECT_TRUE(app->GetMapTemplate()->GetDocuments().empty());
    EXPECT_TRUE(Frame()->OnDdeExecute("[open(\"" + package + "\")]"));
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(TabNames().size(), 3u);
}

// A second start on a file while the viewer sits minimized: the viewer comes back as it was, maximized, in
// front, with the file open.
TEST_F(FrameTest, AFileHandedOverBringsTheMinimizedViewerBack) {
    const std::string package = WriteThreePagePackage(work);
    ASSERT_EQ(Start({}), 1);
    QMainWindow* window = Frame()->MainWindow();
    ASSERT_TRUE(window->isMaximized());
    window->showMinimized();
    vexa::ui::testing::PumpEvents();
    ASSERT_TRUE(window->isMinimized());

    EXPECT_TRUE(vexa::reader::CInstanceChannel::SendToRunning("[open(\"" + package + "\")]"));
    vexa::ui::testing::PumpEvents();
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(TabNames().size(), 3u);
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isMaximized());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), window);
}

// Names on this system keep their case: "Map.vexa" and "map.vexa" beside it are two packages. Handed over
// while the other is open, each opens in a window of its own and both stay in the recent files; the one
// already open, named again, only comes forward.
TEST_F(FrameTest, PackagesWhoseNamesDifferOnlyInCaseOpenEachItsOwn) {
    const std::string upper = work + "/Map.vexa";
    fs::rename(WriteThreePagePackage(work), upper);
    const std::string root = work + "/solo";
    WritePage(root + "/VexaMaps/Solo.vexa", 5);
    const std::string lower = ZipPackage(root, work + "/map.vexa");
    ASSERT_EQ(Start({upper}), 1);
    ASSERT_NE(Doc(), nullptr);

    for (const std::string& path : {lower, upper}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(vexa::reader::CInstanceChannel::SendToRunning("[open(\"" + path + "\")]"));
        vexa::ui::testing::PumpEvents();
        EXPECT_TRUE(BoxTexts().empty());
        std::vector<std::string> open;
        for (vexa::ui::CDocument* doc : app->GetMapTemplate()->GetDocuments())
            open.push_back(doc->GetPathName());
        EXPECT_EQ(open, (std::vector<std::string>{upper, lower}));
        vexa::ui::CMDIChildWnd* active = Frame()->MDIGetActive();
        ASSERT_NE(active, nullptr);
        ASSERT_NE(active->GetActiveDocument(), nullptr);
        EXPECT_EQ(active->GetActiveDocument()->GetPathName(), path) << "the package named is in front";
    }
    const vexa::ui::CRecentFileList* recent = app->GetRecentFileList();
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->Entries(), (std::vector<std::string>{lower, upper}));
}

// A message box as the user meets it: a modal window is up while it waits, and whileShown runs what its
// loop would run meanwhile. Answers No.
class ModalBox : public vexa::ui::MessageBoxService {
public:
    explicit ModalBox(std::function<void()> whileShown)
        : m_whileShown(std::move(whileShown)), m_previous(vexa::ui::UiServices::Set(this)) {}
    ~ModalBox() override { vexa::ui::UiServices::Set(m_previous); }
    int Show(const vexa::ui::MessageBoxRequest& request) override {
        asked.push_back(request.text);
        QDialog box;
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        m_whileShown();
        box.hide();
        return vexa::ui::IDNO;
    }
    std::vector<std::string> asked;

private:
    std::function<void()> m_whileShown;
    vexa::ui::MessageBoxService* m_previous;
};

TEST_F(FrameTest, AFileHandedOverWhileQuittingAsksOpensNothingUnderTheQuestion) {
    const std::string package = WriteThreePagePackage(work);
    const std::string second = work + "/second.vexa";
    const std::string third = work + "/third.vexa";
    fs::copy_file(package, second);
    fs::copy_file(package, third);
    ASSERT_EQ(Start({package}), 1);
    AddNote("Draft"); // quitting asks about it
    // The walk over the open documents goes on to this one after the question.
    app->OpenExistingFile(second);
    ASSERT_EQ(app->GetMapTemplate()->GetDocuments().size(), 2u);

    bool handedOver = false;
    size_t documentsWhileAsked = 0;
    {
        // A second start on the third package while the question waits for the user.
        ModalBox box([&] {
            handedOver = vexa::reader::CInstanceChannel::SendToRunning("[open(\"" + third + "\")]");
            vexa::ui::testing::PumpEvents();
            documentsWhileAsked = app->GetMapTemplate()->GetDocuments().size();
        });
        CloseMainFrame();
        EXPECT_EQ(box.asked, std::vector<std::string>{"Save changes to three?"});
    }
    EXPECT_TRUE(handedOver);
    EXPECT_EQ(documentsWhileAsked, 2u);
    EXPECT_FALSE(Frame()->IsWindow());
    EXPECT_TRUE(TempFolders().empty());
}

TEST_F(FrameTest, ShortenCaptionCutsWholeCharactersOnly) {
    const std::string sixty(60, 'a');
    // "é" and "漢" are two and three bytes long in UTF-8.
    const std::string wide = std::string(46, 'a') + "\xC3\xA9" + "bbbbbbbbbbbb";
    const std::string cjk = std::string(47, 'a') + "\xE6\xBC\xA2" + "ccccccccc";
    struct Case {
        std::string text;
        size_t limit;
        std::string expected;
    };
    const Case cases[] = {
        {sixty, 51, std::string(48, 'a') + "..."},
        {std::string(51, 'a'), 51, std::string(51, 'a')},
        {sixty, 3, sixty},
        {wide, 51, std::string(46, 'a') + "\xC3\xA9" + "..."},
        {wide, 50, std::string(46, 'a') + "..."},
        {cjk, 51, std::string(47, 'a') + "..."},
        {cjk, 53, std::string(47, 'a') + "\xE6\xBC\xA2" + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(CMainFrame::ShortenCaption(c.text, c.limit), c.expected);
    }
}

TEST_F(FrameTest, TicketTemplateWithoutPlaceholdersIsUnchanged) {
    EXPECT_EQ(CMainFrame::TicketAddress("https://example.org/ticket"), "https://example.org/ticket");
    const std::string filled = CMainFrame::TicketAddress("p={pd}&v={ver}&i={pid}&again={pid}");
    EXPECT_EQ(filled.find('{'), std::string::npos) << filled;
    const std::string product = CVexaReaderApp::GetProductString();
    EXPECT_NE(filled.find("i=" + product + "&again=" + product), std::string::npos) << filled;
}

TEST_F(FrameTest, UpdateRestartClosesTheFrameThenStartsTheLauncher) {
    ASSERT_EQ(Start({WriteThreePagePackage(work)}), 1);
    vexa::os::ProcessRecorder recorder;
    Frame()->PostMessage(CMainFrame::WM_UPDATE_REQUEST_REBOOT);
    vexa::ui::testing::PumpEvents();
    EXPECT_TRUE(app->m_bRestartRequested);
    EXPECT_FALSE(Frame()->IsWindow());
    EXPECT_TRUE(TempFolders().empty());
    ASSERT_EQ(recorder.starts.size(), 1u);
    ASSERT_EQ(recorder.starts[0].argv.size(), 2u);
    EXPECT_EQ(fs::path(recorder.starts[0].argv[0]).filename(), "updatelauncher");
    EXPECT_EQ(recorder.starts[0].argv[1], "reboot");
}

TEST_F(FrameTest, NewPackageWindowsJoinTheFirstTabGroup) {
    const std::string package = WriteThreePagePackage(work);
    const std::string second = work + "/second.vexa";
    fs::copy_file(package, second);
    ASSERT_EQ(Start({package}), 1);
    // The package's window and the start page behind it share the first group.
    ASSERT_EQ(Frame()->GetChildFrames().size(), 2u);
    vexa::ui::CMDIChildWnd* first = Frame()->MDIGetActive();
    ASSERT_NE(first, Frame()->GetStartPageFrame());
    Frame()->SendMessage(vexa::ui::WM_COMMAND, CMainFrame::ID_TAB_GROUP_NEW_BESIDE);
    ASSERT_EQ(Frame()->GetTabGroupCount(), 2);
    EXPECT_EQ(Frame()->GetTabGroup(first), 1);
    EXPECT_EQ(Frame()->MDIGetActive(), first);

    // Opened while the second group is the active one, the next package still lands in the first.
    app->OpenExistingFile(second);
    vexa::ui::testing::PumpEvents();
    ASSERT_EQ(Frame()->GetChildFrames().size(), 3u);
    vexa::ui::CMDIChildWnd* added = Frame()->MDIGetActive();
    ASSERT_NE(added, first);
    EXPECT_EQ(Frame()->GetTabGroup(added), 0);
    EXPECT_EQ(Frame()->GetTabGroup(Frame()->GetStartPageFrame()), 0);

    // And the first window goes back: one group again.
    first->MDIActivate();
    Frame()->SendMessage(vexa::ui::WM_COMMAND, CMainFrame::ID_TAB_GROUP_MOVE_PREVIOUS);
    EXPECT_EQ(Frame()->GetTabGroupCount(), 1);
    EXPECT_EQ(Frame()->GetTabGroup(first), 0);
}

// The document tabs' menu closes the window of the tab right-clicked, whichever place its tab has; Close All
// closes every window. Closing a window that is not the last one made crashed the program.
TEST_F(FrameTest, TheDocumentTabMenuClosesTheWindowOfAnyTab) {
    struct Case {
        const char* name;
        int tab;
        uint32_t command;
        size_t windowsLeft;
    };
    for (const Case& c :
         {Case{"Close on the first tab", 0, vexa::ui::ID_FILE_CLOSE, 2},
          Case{"Close on a middle tab", 1, vexa::ui::ID_FILE_CLOSE, 2}, Case{"Close All", 0, 34218, 0}}) {
        SCOPED_TRACE(c.name);
        if (Frame())
            CloseMainFrame();
        const std::string folder = work + "/" + std::to_string(c.tab) + std::to_string(c.command);
        const std::string package = WriteThreePagePackage(folder);
        const std::string second = folder + "/second.vexa";
        fs::copy_file(package, second);
        ASSERT_EQ(Start({package}), 1);
        app->OpenExistingFile(second);
        vexa::ui::testing::PumpEvents();
        const auto before = Frame()->GetChildFrames();
        ASSERT_EQ(before.size(), 3u);
        auto* tabs = Frame()->GetWidget()->findChild<QMdiArea*>()->findChild<QTabBar*>(
            QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(tabs, nullptr);
        services->popupMenu.answers = {c.command};
        const QPointF at = tabs->tabRect(c.tab).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, tabs->mapToGlobal(at), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tabs, &press);
        vexa::ui::testing::PumpEvents();
        const auto after = Frame()->GetChildFrames();
        ASSERT_EQ(after.size(), c.windowsLeft);
        if (c.windowsLeft)
            EXPECT_EQ(std::find(after.begin(), after.end(), before[c.tab]), after.end());
    }
}

} // namespace
} // namespace reader_test
