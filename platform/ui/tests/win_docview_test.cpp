/*
 * Drives the application, its document templates, the MDI frame, documents and views together on
 * real Qt widgets. Opening a path picks a template by extension, and the template's factories make
 * the document, child frame and view. The test classes append to one shared log, so the order of
 * creation, loading and activation can be compared as a list, while static counters reveal objects
 * that were not deleted. Later tests cover tab groups, the recent file list, command routing,
 * docking panes, tool bars, menus and accelerators. Deletion can be deferred, so events are pumped
 * before those counters are read.
 */
#include "platform/ui/app/doc_template.h"
#include "platform/ui/app/document.h"
#include "platform/ui/app/mdi_frame_wnd.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/app/view.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/test_env.h"

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QTabBar>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace vexa::ui {
namespace {

// Seven fields parted by line breaks, read through GetDocString. The first, the window title, is
// empty here.
const char* const kMapDocString =
    "\nDesign\nDesign\nDesign Files (*.vexa)\n.vexa\nOrvant.Document\nOrvant.Document";
// The third and the last field are empty as well. Without a name for new files, this template
// takes no part in File New.
const char* const kVisioDocString = "\nVisioBrowser\n\nVisio Files (*.vsd)\n.vsd\nVisioBrowser.Document\n";

// What happened, in order, across documents, views and frames.
std::vector<std::string> g_log;

// The size of each paint a widget receives.
class PaintSizes : public QObject {
public:
    explicit PaintSizes(QWidget* widget) { widget->installEventFilter(this); }
    std::vector<QSize> sizes;

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override {
        if (ev->type() == QEvent::Paint)
            sizes.push_back(static_cast<QWidget*>(watched)->size());
        // False lets the event go on to the widget, so watching does not change what is painted.
        return false;
    }
};

class TestDoc : public CDocument {
public:
    // Static because the template's factory makes the documents: a test has no object to set this
    // on before the open. SetUp resets it, as it would otherwise carry over to the next test.
    static inline bool failOpen = false;
    static inline int alive = 0;
    TestDoc() { ++alive; }
    ~TestDoc() override { --alive; }
    bool OnOpenDocument(const std::string& path) override {
        // Logged before the outcome is decided, so a failing open leaves an entry too.
        g_log.push_back("open " + path);
        return !failOpen && CDocument::OnOpenDocument(path);
    }
    bool OnNewDocument() override {
        g_log.push_back("new");
        return false; // the viewer refuses empty documents
    }
};

class TestView : public CView {
public:
    static inline int alive = 0;
    TestView() {
        ++alive;
        OnCommandId(32819, [] { g_log.push_back("view zoom in"); });
        // The check mark is derived from showBar whenever the handlers run, and the command below
        // merely flips the member.
        OnUpdateCommand(34810, [this](CCmdUI& ui) { ui.SetCheck(showBar ? 1 : 0); });
        OnCommandId(34810, [this] { showBar = !showBar; });
    }
    ~TestView() override { --alive; }
    bool showBar = true;
    void OnInitialUpdate() override {
        g_log.push_back("initial update " + (GetDocument() ? GetDocument()->GetTitle() : std::string("-")));
    }
    void OnActivateView(bool activate, CView* a, CView* d) override {
        // Only gaining activation is logged. The document is used without a null check, so this
        // view needs one; windows without a document use PlainView instead.
        if (activate)
            g_log.push_back("activate " + GetDocument()->GetTitle());
        CView::OnActivateView(activate, a, d);
    }

protected:
    int OnCreate() override {
        // The document is known while the view is created.
        g_log.push_back(GetDocument() ? "create with document" : "create without document");
        // Zero lets the creation go on, as for WM_CREATE.
        return 0;
    }
};

class TestChildFrame : public CMDIChildWnd {
protected:
    void OnMDIActivate(bool activate, CWnd* a, CWnd* d) override {
        // Logged before the base class runs, so this entry comes ahead of whatever the base sets
        // off, such as the view's activation.
        g_log.push_back(std::string(activate ? "mdi on " : "mdi off ") + GetTitle());
        CMDIChildWnd::OnMDIActivate(activate, a, d);
    }
};

class MainFrame : public CMDIFrameWnd {
public:
    MainFrame() {
        OnCommandId(33019, [] { g_log.push_back("frame options"); });
    }

protected:
    // The point is passed on in screen coordinates, which the tab test compares with mapToGlobal.
    void OnTabRightClick(CMDIChildWnd* child, CPoint pt) override {
        g_log.push_back("tab menu " + child->GetTitle() + " at " + std::to_string(pt.x) + "," +
                        std::to_string(pt.y));
    }
};

class WinDocViewTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        g_log.clear();
        TestDoc::failOpen = false;
        Resources::Instance().Clear();
        // The title, menu and accelerator share the id 3490, and LoadFrame(3490) below finds them
        // by it. They must be registered before that call.
        Resources::Instance().AddString(3490, "Vexa Reader");
        CMenu menu;
        CMenu& view = menu.AppendPopup("&View");
        view.AppendMenu(MF_STRING, 32819, "Zoom in");
        view.AppendMenu(MF_STRING, 34810, "Zoom Bar");
        view.AppendMenu(MF_STRING, 33019, "Options");
        view.AppendMenu(MF_STRING, 34815, "Orvant Help");
        Resources::Instance().AddMenu(3490, menu);
        Resources::Instance().AddAccelerator(3490, "Ctrl+O", 32823);

        app = std::make_unique<CWinApp>("Vexa Reader");
        // The recent file list is saved in this file, which tests delete and read back.
        app->SetProfilePath(vexa::test::TempDir() + "/profile.ini");
        app->LoadStdProfileSettings(10);
        // Both templates get the same factories and differ in id and strings alone, so the choice
        // between them rests on the extension.
        auto make = [](const char* docString, uint32_t id) {
            return std::make_unique<CDocTemplate>(
                id, docString, [] { return std::make_unique<TestDoc>(); },
                [] { return std::make_unique<TestChildFrame>(); },
                [] { return std::make_unique<TestView>(); });
        };
        app->AddDocTemplate(make(kMapDocString, 950));
        app->AddDocTemplate(make(kVisioDocString, 1868));
        frame = std::make_unique<MainFrame>();
        ASSERT_TRUE(frame->LoadFrame(3490));
        // A plain pointer: the fixture keeps ownership of the frame.
        app->m_pMainWnd = frame.get();
    }
    void TearDown() override {
        // Documents close while the frame still exists, then the pump lets deferred deletions
        // happen. The frame goes before the application, and the resources last.
        if (app)
            app->CloseAllDocuments(true);
        testing::PumpEvents();
        frame.reset();
        app.reset();
        Resources::Instance().Clear();
        UiTest::TearDown();
    }
    std::unique_ptr<CWinApp> app;
    std::unique_ptr<MainFrame> frame;
};

TEST_F(WinDocViewTest, TemplateStringsAndExtensions) {
    CDocTemplate* map = app->GetTemplates()[0].get();
    CDocTemplate* visio = app->GetTemplates()[1].get();
    std::string s;
    EXPECT_TRUE(map->GetDocString(s, CDocTemplate::filterName));
    EXPECT_EQ(s, "Design Files (*.vexa)");
    EXPECT_TRUE(map->GetDocString(s, CDocTemplate::regFileTypeId));
    EXPECT_EQ(s, "Orvant.Document");
    // An empty field counts as missing and gives false.
    EXPECT_FALSE(map->GetDocString(s, CDocTemplate::windowTitle));
    EXPECT_FALSE(visio->GetDocString(s, CDocTemplate::fileNewName));
    EXPECT_FALSE(visio->GetDocString(s, CDocTemplate::regFileTypeName));
    // Extensions match in any case: ".VEXA" finds the template registered with ".vexa".
    EXPECT_EQ(app->FindTemplate("/m/Site.VEXA"), map);
    EXPECT_EQ(app->FindTemplate("/m/drawing.VsD"), visio);
    EXPECT_EQ(app->FindTemplate("/m/notes.txt"), nullptr);
    // A file named "vexa" without a dot has no extension, so nothing matches.
    EXPECT_EQ(app->FindTemplate("/m/vexa"), nullptr);
}

TEST_F(WinDocViewTest, OpenByExtensionMakesFrameViewAndInitialUpdate) {
    CDocument* a = app->OpenDocumentFile("/maps/Campus.VEXA");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetDocTemplate(), app->GetTemplates()[0].get());
    EXPECT_EQ(a->GetTitle(), "Campus.VEXA");
    EXPECT_EQ(a->GetPathName(), "/maps/Campus.VEXA");
    EXPECT_FALSE(a->IsModified());
    ASSERT_EQ(a->GetViews().size(), 1u);
    EXPECT_EQ(a->GetViews()[0]->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    // The view is created before the file is read and learns of the content in its initial update.
    // Activation comes last, the child frame first and then its view.
    EXPECT_EQ(g_log, (std::vector<std::string>{"create with document", "open /maps/Campus.VEXA",
                                               "initial update Campus.VEXA", "mdi on Campus.VEXA",
                                               "activate Campus.VEXA"}));

    g_log.clear();
    CDocument* b = app->OpenDocumentFile("/maps/rack.vsd");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetDocTemplate(), app->GetTemplates()[1].get());
    EXPECT_EQ(frame->GetChildFrames().size(), 2u);
    EXPECT_EQ(frame->MDIGetActive()->GetActiveDocument(), b);
    // Searched for rather than compared as a whole list, since the log also holds the entries of
    // the second open.
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "mdi off Campus.VEXA"), g_log.end());

    // Opening the same path again activates the open document.
    EXPECT_EQ(app->OpenDocumentFile("/MAPS/campus.vexa"), a);
    EXPECT_EQ(frame->MDIGetActive()->GetActiveDocument(), a);
    EXPECT_EQ(frame->GetChildFrames().size(), 2u);

    // A right click on the second tab names its document window.
    frame->ShowWindow(SW_SHOW);
    QTabBar* tabs = frame->MdiArea()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    const QPoint at = tabs->tabRect(1).center();
    const QPoint global = tabs->mapToGlobal(at);
    // Carries both positions: the local one hits the tab, and the global one is what the handler
    // should report.
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(at), QPointF(global), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    g_log.clear();
    QCoreApplication::sendEvent(tabs, &right);
    EXPECT_EQ(g_log, std::vector<std::string>{"tab menu rack.vsd at " + std::to_string(global.x()) + "," +
                                              std::to_string(global.y())});

    // A document window's small icon marks its tab.
    QPixmap red(16, 16);
    red.fill(Qt::red);
    CMDIChildWnd* second = frame->GetChildFrames()[1];
    // The call hands back the icon that was set before, which is null for a window that had none.
    EXPECT_TRUE(second->SetIcon(QIcon(red), false).isNull());
    EXPECT_FALSE(second->GetIcon(false).isNull());
    EXPECT_FALSE(tabs->tabIcon(1).isNull());
    EXPECT_TRUE(tabs->tabIcon(0).isNull());

    const CRecentFileList* mru = app->GetRecentFileList();
    ASSERT_EQ(mru->GetCount(), 2u);
    // Bringing the open Campus document forward again did not move it up: the drawing opened last
    // stays first, and the entry keeps its original spelling.
    EXPECT_EQ((*mru)[0], "/maps/rack.vsd");
    EXPECT_EQ((*mru)[1], "/maps/Campus.VEXA");
}

TEST_F(WinDocViewTest, ADocumentWindowIsFirstPaintedAtTheSizeItIsShownAt) {
    // The tab area shows its windows maximized: one opened before the frame shows is maximized already, not
    // painted at a placeholder size and maximized afterwards.
    ASSERT_NE(app->OpenDocumentFile("/maps/Campus.vexa"), nullptr);
    QMdiSubWindow* sub = frame->MDIGetActive()->SubWindow();
    EXPECT_TRUE(sub->isMaximized());
    // Installed before the frame is shown, so the very first paint is caught.
    PaintSizes paints(sub);
    frame->ShowWindow(SW_SHOW);
    testing::PumpEvents();
    ASSERT_FALSE(paints.sizes.empty());
    // The first size is the one that matters. A window painted small and then maximized would have
    // the right size at the end but a wrong one here.
    EXPECT_EQ(paints.sizes.front(), frame->MdiArea()->viewport()->size());
    EXPECT_EQ(sub->size(), frame->MdiArea()->viewport()->size());
}

TEST_F(WinDocViewTest, DocumentWindowsMoveToASecondTabGroupAndBack) {
    frame->ShowWindow(SW_SHOW);
    // Goes from the document through its first view to the child frame, or gives null when the
    // open failed; the assertion on a, b and c relies on that.
    auto open = [&](const std::string& path) {
        CDocument* doc = app->OpenDocumentFile(path);
        EXPECT_NE(doc, nullptr) << path;
        return doc ? dynamic_cast<CMDIChildWnd*>(doc->GetViews()[0]->GetParentFrame()) : nullptr;
    };
    // Asks the way a menu would, by sending a CCmdUI through the frame's update handlers.
    auto enabled = [&](uint32_t id) {
        CCmdUI ui(id);
        frame->OnUpdateCmdMsg(ui);
        return ui.IsEnabled();
    };
    // Gives the group index of each window in the order they are passed, so {0, 0, 1} reads as a,
    // b, c.
    auto groups = [&](const std::vector<CMDIChildWnd*>& windows) {
        std::vector<int> out;
        for (CMDIChildWnd* w : windows)
            out.push_back(frame->GetTabGroup(w));
        return out;
    };
    CMDIChildWnd* a = open("/maps/a.vexa");
    CMDIChildWnd* b = open("/maps/b.vexa");
    CMDIChildWnd* c = open("/maps/c.vexa");
    ASSERT_TRUE(a && b && c);
    using F = CMDIFrameWnd;

    // Without tab groups the commands are not the tab area's.
    frame->OnCmdMsg(F::ID_TAB_GROUP_NEW_BESIDE);
    EXPECT_EQ(frame->GetTabGroupCount(), 1);
    frame->EnableTabGroups(true);
    EXPECT_TRUE(enabled(F::ID_TAB_GROUP_NEW_BESIDE));
    EXPECT_TRUE(enabled(F::ID_TAB_GROUP_NEW_BELOW));
    // With a single group there is no neighbour to move to in either direction.
    EXPECT_FALSE(enabled(F::ID_TAB_GROUP_MOVE_NEXT));
    EXPECT_FALSE(enabled(F::ID_TAB_GROUP_MOVE_PREVIOUS));

    // The active window opens a second group beside the first and stays active there.
    frame->OnCmdMsg(F::ID_TAB_GROUP_NEW_BESIDE);
    EXPECT_EQ(frame->GetTabGroupCount(), 2);
    // c was opened last and is active, so c is the window that moves.
    EXPECT_EQ(groups({a, b, c}), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(frame->MDIGetActive(), c);
    // Windows are listed group by group, so the order can change when one moves between groups;
    // here it happens to stay a, b, c.
    EXPECT_EQ(frame->GetChildFrames(), (std::vector<CMDIChildWnd*>{a, b, c}));
    EXPECT_FALSE(enabled(F::ID_TAB_GROUP_NEW_BESIDE)) << "the only window of its group";
    EXPECT_TRUE(enabled(F::ID_TAB_GROUP_MOVE_PREVIOUS));
    EXPECT_FALSE(enabled(F::ID_TAB_GROUP_MOVE_NEXT));

    // A new window joins the active window's group; groups run one way only.
    CMDIChildWnd* d = open("/maps/d.vexa");
    EXPECT_EQ(frame->GetTabGroup(d), 1);
    // The groups already stand side by side, so a split the other way is refused, both as a
    // command and by the direct call.
    EXPECT_FALSE(enabled(F::ID_TAB_GROUP_NEW_BELOW));
    EXPECT_FALSE(frame->MoveToNewTabGroup(d, true));
    EXPECT_FALSE(frame->MoveToTabGroup(d, 1)) << "already there";
    EXPECT_FALSE(frame->MoveToTabGroup(d, 2)) << "no such group";

    // Back again: a group left without windows goes.
    frame->OnCmdMsg(F::ID_TAB_GROUP_MOVE_PREVIOUS);
    // The command moves the active window d, while c keeps the second group alive.
    EXPECT_EQ(groups({a, b, c, d}), (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(frame->MDIGetActive(), d);
    c->MDIActivate();
    frame->OnCmdMsg(F::ID_TAB_GROUP_MOVE_PREVIOUS);
    EXPECT_EQ(frame->GetTabGroupCount(), 1);
    EXPECT_EQ(groups({a, b, c, d}), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(frame->MDIGetActive(), c);

    // Now below; closing the second group's last window takes the group with it.
    ASSERT_TRUE(frame->MoveToNewTabGroup(a, true));
    EXPECT_EQ(groups({a, b, c, d}), (std::vector<int>{1, 0, 0, 0}));
    // The window is deleted by the time the events are pumped, so the pointer a must not be used
    // after this.
    a->SendMessage(WM_CLOSE);
    testing::PumpEvents();
    EXPECT_EQ(frame->GetTabGroupCount(), 1);
    EXPECT_EQ(frame->GetChildFrames(), (std::vector<CMDIChildWnd*>{b, d, c})); // d came back before c
    ASSERT_NE(frame->MDIGetActive(), nullptr);

    // When the first group empties, the second becomes the first and takes the new windows.
    ASSERT_TRUE(frame->MoveToNewTabGroup(b, false));
    c->MDIActivate();
    ASSERT_TRUE(frame->MoveToTabGroup(c, 1));
    d->MDIActivate();
    ASSERT_TRUE(frame->MoveToTabGroup(d, 1));
    EXPECT_EQ(frame->GetTabGroupCount(), 1);
    EXPECT_EQ(frame->GetChildFrames(), (std::vector<CMDIChildWnd*>{b, c, d}));
    CMDIChildWnd* e = open("/maps/e.vexa");
    EXPECT_EQ(frame->GetTabGroup(e), 0);
    // MdiArea() must name the area that takes new windows, even after the first group has emptied.
    EXPECT_EQ(e->SubWindow()->mdiArea(), frame->MdiArea());
}

// The main frame may go while windows without a document (a start page) are still open in it, as when the
// program ends without its window being closed: deleting them makes the tab area activate the next one,
// which must not reach the frame half gone.
class PlainView : public CView {
public:
    static inline int alive = 0;
    PlainView() { ++alive; }
    ~PlainView() override { --alive; }
};

TEST_F(WinDocViewTest, MainFrameGoesWithDocumentlessWindowsStillOpen) {
    for (int i = 0; i < 3; ++i) {
        auto child = std::make_unique<CMDIChildWnd>();
        CCreateContext context;
        // The context supplies just a view factory, so the child frame gets a view and no
        // document.
        context.m_makeView = [] { return std::make_unique<PlainView>(); };
        ASSERT_TRUE(child->LoadFrame(0, WS_OVERLAPPEDWINDOW, frame.get(), &context));
        // Taken before the move, because AddChild takes over the ownership and leaves the local
        // pointer empty.
        CMDIChildWnd* raw = child.get();
        frame->AddChild(std::move(child));
        raw->ActivateFrame();
    }
    frame->ShowWindow(SW_SHOW);
    testing::PumpEvents();
    // Makes the middle window active, so it has a neighbour on either side when the windows are
    // deleted.
    frame->GetChildFrames()[1]->MDIActivate();
    testing::PumpEvents();
    EXPECT_EQ(PlainView::alive, 3);
    // The step under test: the frame is deleted with three windows open. TearDown later resets an
    // empty pointer, which does nothing.
    frame.reset();
    testing::PumpEvents();
    EXPECT_EQ(PlainView::alive, 0);
}

TEST_F(WinDocViewTest, RecentFileListIsWrittenOnlyWhenItChanges) {
    const std::string ini = app->GetProfilePath();
    app->AddToRecentFileList("/maps/Campus.vexa");
    ASSERT_TRUE(std::filesystem::exists(ini));
    // Deleting the file turns it into a probe: if it exists again later, the list was written.
    std::filesystem::remove(ini);
    // The newest entry again (as each page of a package reports its document's path): nothing to write.
    app->AddToRecentFileList("/maps/Campus.vexa");
    EXPECT_FALSE(std::filesystem::exists(ini));
    // Moving an older entry to the front is a change.
    app->AddToRecentFileList("/maps/rack.vsd");
    app->AddToRecentFileList("/maps/Campus.vexa");
    // A fresh list shows what the file holds, not what the application remembers.
    CRecentFileList back(10);
    ASSERT_TRUE(back.ReadList(ini));
    EXPECT_EQ(back.Entries(), (std::vector<std::string>{"/maps/Campus.vexa", "/maps/rack.vsd"}));
}

TEST_F(WinDocViewTest, FailedOpenAndRefusedNewLeaveNothingBehind) {
    TestDoc::failOpen = true;
    EXPECT_EQ(app->OpenDocumentFile("/maps/broken.vexa"), nullptr);
    app->OnCmdMsg(ID_FILE_NEW); // the map template is the only one offering New; it refuses
    testing::PumpEvents();
    // Counts objects instead of windows, so a document or view that lost its frame but was never
    // deleted is noticed as well.
    EXPECT_EQ(TestDoc::alive, 0);
    EXPECT_EQ(TestView::alive, 0);
    EXPECT_TRUE(frame->GetChildFrames().empty());
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "new"), 1);
    // A path enters the recent list after a successful open, so the broken file must not appear.
    EXPECT_EQ(app->GetRecentFileList()->GetCount(), 0u);
}

TEST_F(WinDocViewTest, StartCommandOpensTheNamedFileOrRunsNew) {
    struct Case {
        std::vector<std::string> args;
        CCommandLineInfo::ShellCommand command;
        std::string file;
        bool splash;
    };
    // A leading slash alone does not make a flag: "/Automation" is one, "/maps/Campus.vexa" is a
    // file. Of two files the first counts, and the two automation flags turn the splash off
    // whether or not a file follows.
    const Case cases[] = {
        {{"vexareader"}, CCommandLineInfo::FileNew, "", true},
        {{"vexareader", "/maps/Campus.vexa"}, CCommandLineInfo::FileOpen, "/maps/Campus.vexa", true},
        {{"vexareader", "/Automation"}, CCommandLineInfo::FileNew, "", false},
        {{"vexareader", "-Embedding", "rack.vsd"}, CCommandLineInfo::FileOpen, "rack.vsd", false},
        {{"vexareader", "a.vexa", "b.vexa"}, CCommandLineInfo::FileOpen, "a.vexa", true},
    };
    for (const Case& c : cases) {
        CCommandLineInfo info;
        ParseCommandLine(c.args, info);
        EXPECT_EQ(info.m_nShellCommand, c.command) << c.args.back();
        EXPECT_EQ(info.m_strFileName, c.file) << c.args.back();
        EXPECT_EQ(info.m_bShowSplash, c.splash) << c.args.back();
    }
    // An existing file given by its absolute path is a file, not a flag.
    const std::string path = vexa::test::TempDir() + "/Start.VEXA";
    // The temporary stream is closed at the end of this statement, so the file is on disk before
    // the command line is parsed.
    std::ofstream(path) << "x";
    CCommandLineInfo open;
    ParseCommandLine({"vexareader", path}, open);
    EXPECT_EQ(open.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_TRUE(app->ProcessShellCommand(open));
    EXPECT_EQ(frame->GetChildFrames().size(), 1u);

    // New is refused by the map document, yet the start succeeds: the main window is there.
    CCommandLineInfo none;
    g_log.clear();
    EXPECT_TRUE(app->ProcessShellCommand(none));
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "new"), 1);
    // Still the window of Start.VEXA alone; the refused New added none.
    EXPECT_EQ(frame->GetChildFrames().size(), 1u);

    TestDoc::failOpen = true;
    CCommandLineInfo broken;
    broken.m_nShellCommand = CCommandLineInfo::FileOpen;
    broken.m_strFileName = "/maps/broken.vexa";
    // Unlike a refused New, a named file that cannot be opened makes the start fail.
    EXPECT_FALSE(app->ProcessShellCommand(broken));
}

TEST_F(WinDocViewTest, CloseQueriesAModifiedDocument) {
    CDocument* a = app->OpenDocumentFile("/maps/Campus.vexa");
    ASSERT_NE(a, nullptr);
    a->SetModifiedFlag(true);
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(child, nullptr);

    // Assigning replaces the whole queue, so each close below meets exactly the answer meant for
    // it.
    services->messageBox.answers = {IDCANCEL};
    child->SendMessage(WM_CLOSE);
    ASSERT_EQ(services->messageBox.asked.size(), 1u);
    EXPECT_EQ(services->messageBox.asked[0].text, "Save changes to Campus.vexa?");
    EXPECT_EQ(services->messageBox.asked[0].Buttons(), MB_YESNOCANCEL);
    EXPECT_EQ(frame->GetChildFrames().size(), 1u) << "Cancel keeps the window";

    // No closes the window without saving. The last window takes its document along, so a and
    // child are not to be used after the pump.
    services->messageBox.answers = {IDNO};
    child->SendMessage(WM_CLOSE);
    testing::PumpEvents();
    EXPECT_TRUE(frame->GetChildFrames().empty());
    EXPECT_EQ(TestDoc::alive, 0);
    EXPECT_EQ(TestView::alive, 0);
    EXPECT_EQ(frame->MDIGetActive(), nullptr);
}

TEST_F(WinDocViewTest, CommandsRouteToViewThenFrameAndUpdateHandlersApply) {
    ASSERT_NE(app->OpenDocumentFile("/maps/Campus.vexa"), nullptr);
    g_log.clear();
    // The view is asked first and handles 32819. It has no handler for 33019, so that command goes
    // on to the frame.
    frame->GetAction(32819)->trigger();
    frame->GetAction(33019)->trigger();
    EXPECT_EQ(g_log, (std::vector<std::string>{"view zoom in", "frame options"}));

    // Runs the update handlers: showBar starts true, which gives the check mark, and 34815 has no
    // handler anywhere.
    frame->UpdateCommandUI();
    QAction* bar = frame->GetAction(34810);
    EXPECT_TRUE(bar->isChecked());
    EXPECT_FALSE(frame->GetAction(34815)->isEnabled()) << "a command nobody handles is disabled";
    bar->trigger();
    // The command flipped showBar to false, and the action shows it without a further call to
    // UpdateCommandUI from the test.
    EXPECT_FALSE(bar->isChecked());
    EXPECT_EQ(frame->GetAction(32819)->text(), "Zoom in");
    EXPECT_EQ(frame->GetAction(32823)->shortcut(), QKeySequence("Ctrl+O"))
        << "accelerator table of the frame";
}

TEST_F(WinDocViewTest, RecentFileListKeepsTenNewestFirstAndPersists) {
    CRecentFileList list(10);
    // Twelve entries go into a list of ten, so the two oldest, 1 and 2, drop out: 12 stands first
    // and 3 last.
    for (int i = 1; i <= 12; ++i)
        list.Add("/m/" + std::to_string(i) + ".vexa");
    ASSERT_EQ(list.GetCount(), 10u);
    EXPECT_EQ(list[0], "/m/12.vexa");
    EXPECT_EQ(list[9], "/m/3.vexa");
    list.Add("/M/5.VEXA"); // the same file in other case moves up, no duplicate
    EXPECT_EQ(list.GetCount(), 10u);
    EXPECT_EQ(list[0], "/M/5.VEXA");
    // Entry 1 had already been pushed out, so there is nothing to remove and the result is false.
    EXPECT_FALSE(list.RemovePath("/m/1.vexa"));
    EXPECT_TRUE(list.RemovePath("/m/12.vexa"));
    // After 5 moved up the list began 5, 12, 11; without 12, the entry 11 stands second.
    EXPECT_EQ(list[1], "/m/11.vexa") << "entries behind the removed one move up";

    const std::string ini = vexa::test::TempDir() + "/mru.ini";
    ASSERT_TRUE(list.WriteList(ini));
    CRecentFileList back(10);
    ASSERT_TRUE(back.ReadList(ini));
    EXPECT_EQ(back.Entries(), list.Entries());
}

// A frame whose pane gets its window only when first shown.
class PaneFrame : public CFrameWnd {
public:
    // A member of the frame and parented to it, so it is destroyed before the CFrameWnd part is.
    CWnd note;
    int asked = 0;
    std::vector<uint32_t> activated;

protected:
    void OnPaneActivated(CDockingPane& pane) override { activated.push_back(pane.GetID()); }
    void OnPaneShowing(CDockingPane& pane) override {
        ++asked;
        // Pane 1864 alone gets a window, and Attach makes it the pane's child. For 1891 the call
        // is just counted.
        if (pane.GetID() == 1864 && note.Create(this, CRect(0, 0, 100, 100), 0, WS_CHILD))
            pane.Attach(&note);
    }
};

TEST_F(WinDocViewTest, DockingPanesShowCloseAndGroup) {
    PaneFrame f;
    ASSERT_TRUE(f.LoadFrame(0));
    CDockingPane* note = f.CreatePane(1864, "Map Note", DockPosition::Left, CRect(0, 0, 0, 120));
    CDockingPane* data = f.CreatePane(1891, "Map Data", DockPosition::Left, CRect(0, 0, 0, 120));
    // Puts the data pane into the note pane's place as a second tab.
    f.AttachPane(data, note);
    // Closed before the frame shows, so showing the frame does not ask for the panes' windows.
    f.ClosePane(1864);
    f.ClosePane(1891);
    f.ShowWindow(SW_SHOW);
    EXPECT_TRUE(note->IsClosed());
    f.ShowPane(1864);
    EXPECT_FALSE(note->IsClosed());
    EXPECT_EQ(note->GetChild(), &f.note);
    f.ShowPane(1864);
    EXPECT_EQ(f.asked, 1) << "a pane with a window is not asked again";
    EXPECT_EQ(f.activated, (std::vector<uint32_t>{1864, 1864})) << "once for each ShowPane";
    // The user bringing the other tab of the group forward activates that pane.
    f.activated.clear();
    // Works on the QDockWidget directly, past ShowPane, as a click on the tab would.
    data->Dock()->show();
    data->Dock()->raise();
    testing::PumpEvents();
    ASSERT_FALSE(f.activated.empty());
    EXPECT_EQ(f.activated.back(), 1891u);
    // Floating takes the pane out of its tab group, but it is still found by its id.
    f.FloatPane(1891, CRect(500, 120, 680, 270));
    EXPECT_TRUE(data->IsFloating());
    EXPECT_EQ(f.FindPane(1891), data);
    EXPECT_EQ(f.FindPane(167), nullptr);

    CToolBar* bar = f.AddToolBar(7059, "Map Bar", {7060, 7061}, DockPosition::Left);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsVisible());
    f.ShowControlBar(bar, false);
    EXPECT_FALSE(bar->IsVisible());
}


TEST_F(WinDocViewTest, ToolBarsAreOnScreenWithTheirFrameWhenAddedBeforeOrAfterItShows) {
    // The four cases combine the two questions, added before or after and hidden or not, so a bar
    // that is right in just one order is caught.
    const struct {
        const char* name;
        bool addedAfterShowing;
        bool hiddenByUser;
    } cases[] = {
        {"added before the frame shows", false, false},
        {"added to the frame on screen", true, false},
        {"added before and hidden before the frame shows", false, true},
        {"added to the frame on screen, then hidden", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFrameWnd f;
        ASSERT_TRUE(f.LoadFrame(0));
        CToolBar* bar = nullptr;
        if (!c.addedAfterShowing) {
            bar = f.AddToolBar(7059, "Bar", {32819, 0, 33019});
            ASSERT_NE(bar, nullptr);
            if (c.hiddenByUser)
                f.ShowControlBar(bar, false);
        }
        f.ShowWindow(SW_SHOW);
        if (c.addedAfterShowing) {
            bar = f.AddToolBar(7059, "Bar", {32819, 0, 33019});
            ASSERT_NE(bar, nullptr);
            if (c.hiddenByUser)
                f.ShowControlBar(bar, false);
        }
        testing::PumpEvents();
        // Checks the Qt widget and then the wrapper, which must agree.
        EXPECT_EQ(bar->Bar()->isVisible(), !c.hiddenByUser);
        EXPECT_EQ(bar->IsVisible(), !c.hiddenByUser);
        if (!c.hiddenByUser) {
            // A visible bar could still show nothing, so one button is checked for being visible
            // and having a size.
            auto* button = bar->Bar()->widgetForAction(f.GetAction(32819));
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible());
            EXPECT_FALSE(button->geometry().isEmpty());
        }
        f.ShowControlBar(bar, true);
        EXPECT_TRUE(bar->Bar()->isVisible()) << "shown again from the menu";
        f.DestroyWindow();
    }
}

TEST(WinKeySequenceTest, AcceleratorKeysReadAsQtReadsTheirPortableText) {
    // Covers differing case, blanks around the plus, two-part sequences, the comma and plus keys
    // themselves, and long and short key names. Qt's own parser gives the expected value for each
    // text.
    for (const char* keys : {"Ctrl+O", "ctrl+o", "Shift+F5", "F12", "Alt+Del", "Ctrl+Shift+S", "Ctrl+PgDown",
                             "Esc", "Ctrl+,", "Meta+Space", "Ctrl+Backspace", "Ctrl+Alt+Left", "Shift+Insert",
                             "Return", "Ctrl + Tab", "Ctrl+K, Ctrl+C", "Ctrl++", "Ctrl+Media Play", "F36"}) {
        SCOPED_TRACE(keys);
        EXPECT_EQ(KeySequenceOf(keys), QKeySequence(QString::fromLatin1(keys), QKeySequence::PortableText));
    }
}

TEST_F(WinDocViewTest, CommandWithSeveralAcceleratorsHasOneActionWithAllItsKeys) {
    // The keys of 32823 are kept apart by another command's entry, so they have to be gathered by
    // command and not by position.
    Resources::Instance().AddAccelerator(3491, "Ctrl+O", 32823);
    Resources::Instance().AddAccelerator(3491, "F3", 32820);
    Resources::Instance().AddAccelerator(3491, "Shift+Insert", 32823);
    CFrameWnd f;
    ASSERT_TRUE(f.LoadFrame(3491));
    QAction* open = f.GetAction(32823);
    // Keys come in the order of the table. "Shift+Insert" and "Shift+Ins" name the same key to Qt.
    EXPECT_EQ(open->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+O"), QKeySequence("Shift+Ins")}));
    EXPECT_EQ(f.GetAction(32820)->shortcut(), QKeySequence(Qt::Key_F3));
    // Qt triggers a shortcut through a widget that holds the action, so the frame must hold it,
    // and once despite its two keys.
    EXPECT_EQ(f.GetWidget()->actions().count(open), 1);
    EXPECT_TRUE(f.GetWidget()->actions().contains(f.GetAction(32820)));
}

TEST_F(WinDocViewTest, MenusFillWhenFirstOpenedWithTheFramesActions) {
    CFrameWnd f;
    ASSERT_TRUE(f.LoadFrame(0));
    // A tool bar button made before the menu names its action with the menu's text all the same.
    f.AddToolBar(7059, "Bar", {33019});
    CMenu menu;
    CMenu& file = menu.AppendPopup("&File");
    file.AppendMenu(MF_STRING, 32823, "Open\tCtrl+O");
    file.AppendMenu(MF_SEPARATOR);
    file.AppendPopup("Recent Files").AppendMenu(MF_STRING, 57616, "Recent map list");
    menu.AppendPopup("&View").AppendMenu(MF_STRING, 33019, "Options");
    f.SetMenu(menu);
    EXPECT_EQ(f.GetAction(33019)->text(), "Options");
    EXPECT_EQ(f.GetAction(57616)->text(), "Recent map list") << "an unopened sub-menu's item";

    const QList<QAction*> titles = f.MainWindow()->menuBar()->actions();
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[0]->text(), "&File");
    EXPECT_EQ(titles[1]->text(), "&View");
    QMenu* fileMenu = titles[0]->menu();
    ASSERT_NE(fileMenu, nullptr);
    auto itemsOf = [](QMenu* m) {
        std::vector<std::string> items;
        for (QAction* a : m->actions())
            items.push_back(a->isSeparator() ? "-" : a->text().toStdString());
        return items;
    };
    // The second round proves that opening a menu again does not append its items a second time.
    for (int opening = 0; opening < 2; ++opening) {
        // Emitting the signal by hand does what opening the menu would do, without a popup on
        // screen.
        emit fileMenu->aboutToShow();
        EXPECT_EQ(itemsOf(fileMenu), (std::vector<std::string>{"Open\tCtrl+O", "-", "Recent Files"}));
    }
    EXPECT_EQ(fileMenu->actions()[0], f.GetAction(32823)) << "menu items share the commands' actions";
    QMenu* recent = fileMenu->actions()[2]->menu();
    ASSERT_NE(recent, nullptr);
    // A sub-menu is filled by its own opening, not by that of its parent.
    emit recent->aboutToShow();
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(recent->actions()[0], f.GetAction(57616));

    // Opening runs the update handlers: a command nobody handles is disabled, also in a menu made now.
    QMenu* viewMenu = titles[1]->menu();
    emit viewMenu->aboutToShow();
    EXPECT_FALSE(f.GetAction(33019)->isEnabled());

    // A new menu replaces the old one, menus and all.
    CMenu other;
    other.AppendPopup("&Help").AppendMenu(MF_STRING, 34815, "Orvant Help");
    f.SetMenu(other);
    const QList<QAction*> after = f.MainWindow()->menuBar()->actions();
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after[0]->text(), "&Help");
    // Menus of the old bar must be deleted and not merely taken off the bar: as direct children
    // they would still be counted here.
    EXPECT_EQ(f.MainWindow()->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size(), 1);
}

TEST_F(WinDocViewTest, WindowShownMaximizedHasItsShownSizeAtOnceAndRestoresToItsSizeFromBefore) {
    CFrameWnd f;
    ASSERT_TRUE(f.LoadFrame(0));
    // 410 - 10 = 400 wide and 320 - 20 = 300 high, the size expected after restoring.
    f.MoveWindow(CRect(10, 20, 410, 320));
    f.ShowWindow(SW_SHOWMAXIMIZED);
    QWidget* w = f.GetWidget();
    ASSERT_NE(w->windowHandle(), nullptr);
    EXPECT_TRUE(w->isMaximized());
    // The widget's size must equal the native window's straight after the call, so code that lays
    // itself out at once does not work with the old size.
    EXPECT_EQ(w->size(), w->windowHandle()->geometry().size()) << "before any event is processed";
    testing::PumpEvents();
    EXPECT_EQ(w->size(), w->windowHandle()->geometry().size());
    f.ShowWindow(SW_SHOWNORMAL);
    testing::PumpEvents();
    EXPECT_EQ(w->size(), QSize(400, 300)) << "restoring gives back the size from before";
}

TEST_F(WinDocViewTest, TabbedPaneGroupOpensAsOnePlaceOfTabs) {
    PaneFrame f;
    ASSERT_TRUE(f.LoadFrame(0));
    CDockingPane* note = f.CreatePane(1864, "Map Note", DockPosition::Left, CRect(0, 0, 0, 120));
    CDockingPane* data = f.CreatePane(1891, "Map Data", DockPosition::Left, CRect(0, 0, 0, 120));
    // True makes the two panes share one place as tabs. The splitter bar is created next, before
    // the frame shows, and both panes start closed.
    CDockingPaneGroup group({note, data}, true);
    ASSERT_TRUE(group.CreateSplitterBar(nullptr));
    f.ShowWindow(SW_SHOW);
    EXPECT_TRUE(note->IsClosed());
    EXPECT_TRUE(data->IsClosed());
    // A second round shows that closing the group does not lose its arrangement.
    for (int round = 0; round < 2; ++round) {
        group.SetOpen(true);
        testing::PumpEvents();
        EXPECT_FALSE(note->IsClosed());
        EXPECT_FALSE(data->IsClosed());
        // Qt leaves the widget asked about out of its answer, so a group of two yields the other
        // pane alone.
        EXPECT_EQ(f.MainWindow()->tabifiedDockWidgets(note->Dock()), QList<QDockWidget*>{data->Dock()});
        auto* splitter = qobject_cast<QDockWidget*>(group.GetSplitterBar()->parentWidget());
        ASSERT_NE(splitter, nullptr);
        EXPECT_TRUE(f.MainWindow()->tabifiedDockWidgets(splitter).isEmpty())
            << "the splitter bar stays outside the tabs";
        group.SetOpen(false);
        EXPECT_TRUE(note->IsClosed());
    }
}

} // namespace
} // namespace vexa::ui
