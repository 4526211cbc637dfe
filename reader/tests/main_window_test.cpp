// The main window as a user meets it: the viewer started as the program starts, every step a real mouse
// click on a menu, a tab or a button, or a key press. Closing packages keeps the remaining window filling
// the tab area; the start page shows its text; Exit ends the program; dialogs hold their controls; the
// recent files reopen packages; the tool bar shows pictures and Ctrl+P prints.

#include "core/settings/global_set.h"
#include "platform/ui/app/doc_template.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_harness.h"
#include "platform/ui/wnd/messages.h"
#include "reader/about/about_dlg.h"
#include "reader/docframe/child_frame.h"
#include "reader/frame/main_frame.h"
#include "reader/pages/topology_doc.h"
#include "reader/startpage/startup_view.h"
#include "reader/tests/reader_test_support.h"
#include "reader/view/topology_view.h"
#include "testing/file_helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using vexa::ui::CMDIChildWnd;
using vexa::ui::CPoint;
using vexa::ui::testing::InputScript;
using vexa::ui::testing::PumpEvents;

namespace reader_test {
namespace {

// Probe for the map's commands as a group: MapCommandEnabled reads this one action's state and
// takes it for the rest.
constexpr uint32_t ID_ZOOM_IN = 32819;

// A menu or button text as the user reads it: no mnemonic marks ("&&" shows one '&'), no shortcut after a
// tab.
std::string Plain(const QString& text) {
    // Drops the shortcut that follows a tab, so "Print...\tCtrl+P" becomes "Print...". Text
    // without a tab is taken whole, since indexOf then gives -1.
    const std::string s = text.left(text.indexOf('\t') < 0 ? text.size() : text.indexOf('\t')).toStdString();
    std::string shown;
    for (size_t i = 0; i < s.size(); ++i) {
        // The increment steps over the mark, and the character after it is copied whatever it is:
        // "&File" gives "File" and "R&&D" gives "R&D". A lone '&' at the very end stops the loop
        // instead of reading past the string.
        if (s[i] == '&' && ++i == s.size())
            break;
        shown += s[i];
    }
    return shown;
}

// The rectangle must already be in the coordinates of the widget that receives the click, as
// InputScript is given that widget and a point inside it.
CPoint Centre(const QRect& r) {
    return CPoint(r.center().x(), r.center().y());
}

// Drives the viewer through its menus, tabs and keys and reads the result back from the widgets.
// The helpers look up menus, tabs and frames afresh at each step, because opening and closing
// packages replaces them. A fatal assertion inside a helper leaves that helper alone, so a test
// goes on after it and checks any pointer it needs itself.
class MainWindowTest : public ReaderTest {
protected:
    QMainWindow* Window() const { return Frame()->MainWindow(); }

    // ---- menus, clicked as a user clicks them
    QMenu* OpenMenu(const std::string& title) {
        QMenuBar* bar = Window()->menuBar();
        for (QAction* a : bar->actions())
            if (Plain(a->text()) == title) {
                // The action's geometry is relative to the menu bar, so the click goes to the bar.
                // The popup must be visible by the time Run returns, as nothing pumps events in
                // between.
                InputScript(bar).Click(Centre(bar->actionGeometry(a))).Run();
                EXPECT_TRUE(a->menu() && a->menu()->isVisible()) << title << " opens";
                return a->menu();
            }
        // An unknown title records a failure and yields null without stopping the test. Item and
        // OpenSubMenu accept that null, so calls can be nested; Items does not.
        ADD_FAILURE() << "no menu " << title;
        return nullptr;
    }
    // Compares the text the user reads, passing over hidden items and separators, and returns the
    // first match. A null menu counts as an empty one, so the result is null as well.
    static QAction* Item(QMenu* menu, const std::string& text) {
        for (QAction* a : menu ? menu->actions() : QList<QAction*>())
            if (a->isVisible() && !a->isSeparator() && Plain(a->text()) == text)
                return a;
        return nullptr;
    }
    // Keeps the menu's own order, which is what the recent files tests compare. The menu must not
    // be null.
    static std::vector<std::string> Items(QMenu* menu) {
        std::vector<std::string> out;
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator())
                out.push_back(Plain(a->text()));
        return out;
    }
    // Clicks the item in an open menu; false when it has no such item.
    static bool Click(QMenu* menu, const std::string& text) {
        QAction* item = Item(menu, text);
        if (!item)
            return false;
        // Clicks by position, so the menu has to be open and laid out. The events pumped
        // afterwards let work the command posted finish before the caller looks at the outcome.
        InputScript(menu).Click(Centre(menu->actionGeometry(item))).Run();
        PumpEvents();
        return true;
    }
    // Opens a sub-menu of an open menu by clicking its item.
    static QMenu* OpenSubMenu(QMenu* menu, const std::string& text) {
        // Gives null for a missing item, for an item without a sub-menu and for a null parent, so
        // a failed OpenMenu ends here without a crash.
        QAction* item = Item(menu, text);
        if (!item || !item->menu())
            return nullptr;
        InputScript(menu)
            .Move(Centre(menu->actionGeometry(item)))
            .Click(Centre(menu->actionGeometry(item)))
            .Run();
        emit item->menu()->aboutToShow(); // shown after the menu's own delay, which a test does not wait for
        return item->menu();
    }
    void Choose(const std::string& menu, const std::string& item) {
        QMenu* m = OpenMenu(menu);
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(Click(m, item)) << menu << " > " << item;
    }

    // ---- the tab area
    CMDIChildWnd* Active() const { return Frame()->MDIGetActive(); }
    QMdiArea* Area() const { return Frame()->MdiArea(); }
    // Searches direct children alone: the area's own tab strip is one of them, while a tab bar
    // inside some package's window lies deeper and must not be mistaken for it. Null when the area
    // shows no tabs.
    QTabBar* Tabs() const { return Area()->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly); }
    // The window fills the tab area as its current, maximized tab, and the tab strip says so.
    void ExpectFillsTheArea(CMDIChildWnd* child) {
        // Checks the frame's idea of the active window and Qt's idea of it separately, since the
        // two can disagree after a close: the right window may be active yet left unmaximized, or
        // the strip may mark another tab.
        ASSERT_NE(child, nullptr);
        QMdiSubWindow* sub = child->SubWindow();
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(Active(), child) << "the frame's active window";
        EXPECT_TRUE(sub->isVisible());
        EXPECT_TRUE(sub->isMaximized()) << "a loose sub-window";
        EXPECT_EQ(sub->geometry(), Area()->viewport()->rect()) << "fills the tab area";
        // A sub-window's place in creation order serves as its tab's index, here and in ClickTab
        // and CloseByTab. That holds as long as tabs are not rearranged.
        const auto subs = Area()->subWindowList(QMdiArea::CreationOrder);
        ASSERT_NE(Tabs(), nullptr);
        EXPECT_EQ(Tabs()->currentIndex(), subs.indexOf(sub)) << "its tab is the current one";
    }
    void ClickTab(CMDIChildWnd* child) {
        ASSERT_NE(child, nullptr);
        const int index = Area()->subWindowList(QMdiArea::CreationOrder).indexOf(child->SubWindow());
        // A window that is no longer in the area has index -1 and stops here, before a tab
        // rectangle is asked for.
        ASSERT_GE(index, 0);
        InputScript(Tabs()).Click(Centre(Tabs()->tabRect(index))).Run();
        PumpEvents();
    }
    // The tab's close button, clicked.
    void CloseByTab(CMDIChildWnd* child) {
        QTabBar* tabs = Tabs();
        ASSERT_NE(tabs, nullptr);
        const int index = Area()->subWindowList(QMdiArea::CreationOrder).indexOf(child->SubWindow());
        ASSERT_GE(index, 0);
        // The widget style decides which side of the tab holds the close button, so the right side
        // is tried first and then the left.
        auto* button = qobject_cast<QAbstractButton*>(tabs->tabButton(index, QTabBar::RightSide));
        if (!button)
            button = qobject_cast<QAbstractButton*>(tabs->tabButton(index, QTabBar::LeftSide));
        ASSERT_NE(button, nullptr) << "a close button on the tab";
        InputScript(button).Click(Centre(button->rect())).Run();
        PumpEvents();
    }
    // Whether a command of the page, reached through the menus and tool bars, is enabled now.
    bool MapCommandEnabled() {
        // The refresh must come first: isEnabled reports the state last stored on the action,
        // which may date from before a package was opened or closed.
        Frame()->UpdateCommandUI();
        return Frame()->GetAction(ID_ZOOM_IN)->isEnabled();
    }

    // Opens the package by Ctrl+O and the file dialog.
    void OpenByKeys(const std::string& path) {
        // The answer is queued before the key press because the file dialog is asked for while the
        // key's events are handled.
        services->fileDialog.answers.push_back({vexa::ui::IDOK, {path}});
        PressKeys(Qt::Key_O, Qt::ControlModifier);
        PumpEvents();
    }
    // Finds the document by its exact path string, then the frame whose active document it is.
    // Null means that the package is not open, which the tests use as proof of a close without
    // touching the old frame's pointer.
    CMDIChildWnd* FrameOf(const std::string& path) const {
        for (vexa::ui::CDocument* doc : app->GetMapTemplate()->GetDocuments())
            if (doc->GetPathName() == path)
                for (CMDIChildWnd* child : Frame()->GetChildFrames())
                    if (child->GetActiveDocument() == doc)
                        return child;
        return nullptr;
    }
    // A second package, a copy of the first under another name.
    std::string Copy(const std::string& package, const std::string& name) {
        // The copy fails with an exception when the target exists, so each name can be used once
        // in a test's work folder.
        const std::string path = work + "/" + name;
        fs::copy_file(package, path);
        return path;
    }
};

TEST_F(MainWindowTest, ClosingOnePackageLeavesTheOtherFillingTheTabArea) {
    const std::string first = WriteThreePagePackage(work);
    ASSERT_EQ(Start({first}), 1);
    CMDIChildWnd* firstFrame = FrameOf(first);
    ASSERT_NE(firstFrame, nullptr);
    ASSERT_NE(Frame()->GetStartPageFrame(), nullptr) << "the start page behind the package";
    // The menu command takes no window: it closes the active one. The loop therefore confirms that
    // the second package is in front before it calls this.
    const auto closeByMenu = [this](CMDIChildWnd*) { Choose("File", "Close"); };
    const auto closeByTab = [this](CMDIChildWnd* child) { CloseByTab(child); };
    struct Way {
        const char* name;
        std::function<void(CMDIChildWnd*)> close;
    };
    const Way ways[] = {{"File > Close", closeByMenu}, {"the tab's close button", closeByTab}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // The first four characters of the way's name give each round a file of its own:
        // "File.vexa" for the menu and "the .vexa" for the tab's button. Copying twice to one name
        // would fail.
        const std::string second = Copy(first, std::string(way.name).substr(0, 4) + ".vexa");
        OpenByKeys(second);
        CMDIChildWnd* secondFrame = FrameOf(second);
        ASSERT_NE(secondFrame, nullptr);
        ExpectFillsTheArea(secondFrame);

        way.close(secondFrame);
        EXPECT_EQ(FrameOf(second), nullptr) << "closed";
        ExpectFillsTheArea(firstFrame);
        // The command state has to follow the package that remains; a state left over from the
        // closed one would show here as disabled.
        EXPECT_TRUE(MapCommandEnabled()) << "the map's commands stay enabled";
        CTopologyView* page = static_cast<CChildFrame*>(firstFrame)->GetActivePageView();
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->GetWidget()->isVisible());
        // Half the area is enough to rule out a collapsed view, and leaves room for the bars and
        // panes that share the frame with the map.
        EXPECT_GT(page->GetWidget()->width(), Area()->width() / 2) << "the map, not a sliver of it";
    }

    // With no package left, either way, the start page fills the area.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // In the first round the package is still open from above. That round closes it, so the
        // second round finds null and opens it again.
        CMDIChildWnd* last = FrameOf(first);
        if (!last) {
            OpenByKeys(first);
            last = FrameOf(first);
        }
        ASSERT_NE(last, nullptr);
        way.close(last);
        EXPECT_TRUE(app->GetMapTemplate()->GetDocuments().empty());
        ExpectFillsTheArea(Frame()->GetStartPageFrame());
        EXPECT_FALSE(MapCommandEnabled());
    }
}

TEST_F(MainWindowTest, StartPageShowsItsWelcomeText) {
    ASSERT_EQ(Start({}), 1);
    CMDIChildWnd* start = Frame()->GetStartPageFrame();
    ExpectFillsTheArea(start);
    auto* view = dynamic_cast<CStartupView*>(start->GetActiveView());
    ASSERT_NE(view, nullptr);
    // The whole window is grabbed, not the view alone, so the picture also shows whether the view
    // is really visible at its place. The view's rectangle is then mapped into the window's
    // coordinates to limit the count to the page.
    const QImage shot = Window()->grab().toImage();
    const QRect where(view->GetWidget()->mapTo(Window(), QPoint(0, 0)), view->GetWidget()->size());
    ASSERT_GT(where.width(), 300);
    ASSERT_GT(where.height(), 200);
    // The heading's blue and the body text's dark ink, painted inside the page.
    int heading = 0, ink = 0;
    for (int y = where.top(); y <= where.bottom(); ++y)
        for (int x = where.left(); x <= where.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Adds one when the three channel differences from the heading's blue sum to less than
            // 60, which lets smoothed letter edges count. A pixel of (40, 110, 185) differs by 12
            // + 14 + 15 = 41 and counts; white differs by 471 and does not.
            heading += std::abs(c.red() - 0x1c) + std::abs(c.green() - 0x60) + std::abs(c.blue() - 0xaa) < 60;
            // Dark in all three channels. The heading's blue has a green of 0x60 and so is not
            // counted as ink too.
            ink += c.red() < 0x50 && c.green() < 0x50 && c.blue() < 0x60;
        }
    EXPECT_GT(heading, 100) << "the welcome heading";
    EXPECT_GT(ink, 200) << "the body text";
}

TEST_F(MainWindowTest, ExitIsEnabledAndEndsTheProgram) {
    ASSERT_EQ(Start({WriteThreePagePackage(work)}), 1);
    // Without a working folder at the start, finding none after Exit would prove nothing.
    ASSERT_FALSE(TempFolders().empty()) << "the package's working folder";
    QMenu* file = OpenMenu("File");
    QAction* exit = Item(file, "Exit");
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->isEnabled());
    ASSERT_TRUE(Click(file, "Exit"));
    PumpEvents();
    EXPECT_FALSE(Frame()->IsWindow()) << "the main window is gone";
    EXPECT_TRUE(app->GetMapTemplate()->GetDocuments().empty());
    EXPECT_TRUE(TempFolders().empty()) << "the working folder is removed";
    EXPECT_EQ(app->ExitInstance(), 0);
}

// Every visible control of a dialog lies inside it, and the dialog opens over the main window, not in the
// screen's corner.
void ExpectHoldsItsControls(QWidget* dialog, QWidget* over) {
    // The dialog must have been shown and its events pumped before this is called, because sizes
    // and position are read from the live widgets.
    ASSERT_NE(dialog, nullptr);
    const QRect inside = dialog->rect();
    int controls = 0;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        // Visibility is judged relative to the dialog, so controls on a page that is not in front
        // are skipped. Child windows of their own, such as popups, may rightly reach outside and
        // are skipped too.
        if (!w->isVisibleTo(dialog) || w->isWindow())
            continue;
        ++controls;
        // A widget's own geometry is relative to its direct parent, so nested controls are mapped
        // to the dialog before they are compared.
        const QRect r(w->mapTo(dialog, QPoint(0, 0)), w->size());
        EXPECT_TRUE(inside.contains(r))
            << w->metaObject()->className() << " \"" << w->property("text").toString().toStdString()
            << "\" at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " outside "
            << inside.width() << "x" << inside.height();
    }
    // An empty dialog would pass the loop unchecked; this makes sure that there was something to
    // check.
    EXPECT_GT(controls, 3);
    const QPoint centre = dialog->frameGeometry().center();
    const QPoint wanted = over->frameGeometry().center();
    // Allows a few pixels for rounding and frame sizes: horizontal and vertical offsets are added,
    // so 2 and 2 pass while 3 and 2 do not.
    EXPECT_LE((centre - wanted).manhattanLength(), 4) << "centred over the main window";
}

TEST_F(MainWindowTest, OptionsAndCheckUpdateHoldEveryControlInside) {
    ASSERT_EQ(Start({}), 1);
    bool shown = false;
    // The script has to be queued before the menu is used, as it runs while the command has its
    // dialog open and ends that dialog itself. It may hold a reference to the local flag because
    // it runs inside Choose, and the flag proves that it ran at all.
    services->dialogs.scripts.push_back([this, &shown](vexa::ui::CDialog& sheet) {
        shown = true;
        sheet.GetWidget()->show();
        PumpEvents();
        EXPECT_EQ(sheet.GetWidget()->windowTitle().toStdString(), "Options");
        ExpectHoldsItsControls(sheet.GetWidget(), Window());
        sheet.EndDialog(vexa::ui::IDCANCEL);
    });
    Choose("File", "Options");
    EXPECT_TRUE(shown) << "File > Options opens the sheet";

    // The update check reaches no server: the address refuses at once.
    vexa::test::WriteFile(vexa::test::RootDir() + "/conf/updateParams.ini",
                          "[URL]\nWebsiteDownloadUrl=http://127.0.0.1:9/checkupdate.php\n");
    Choose("Help", "Check Update");
    QWidget* hint = nullptr;
    // This window is not handled by a dialog script, so it is looked for among the visible
    // top-level dialogs, by the end of its title, while events are pumped.
    ASSERT_TRUE(vexa::ui::testing::PumpUntil([&hint] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w) && w->isVisible() && w->windowTitle().endsWith("Updates"))
                hint = w;
        return hint != nullptr;
    })) << "Help > Check Update shows the update window";
    ExpectHoldsItsControls(hint, Window());
}

TEST_F(MainWindowTest, RecentFilesListTheLastPackagesNewestFirstAndOpenTheChosenOne) {
    const std::string alpha = WriteThreePagePackage(work);
    const std::string beta = Copy(alpha, "beta.vexa");
    const std::string gamma = Copy(alpha, "gamma.vexa");
    ASSERT_EQ(Start({}), 1);
    QMenu* recent = OpenSubMenu(OpenMenu("File"), "Recent Files");
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(Items(recent), std::vector<std::string>{"Recent map list"}) << "nothing opened yet";
    EXPECT_FALSE(Item(recent, "Recent map list")->isEnabled());
    // Leaves the open menu, so that the key presses that follow start with no popup in the way.
    Window()->menuBar()->setActiveAction(nullptr);

    for (const std::string& path : {alpha, beta, gamma})
        OpenByKeys(path);
    OpenByKeys(beta); // open already: only brought forward
    for (const std::string& path : {alpha, beta, gamma}) {
        // File > Close acts on the active window, so each package is brought forward first.
        ClickTab(FrameOf(path));
        Choose("File", "Close");
    }
    ASSERT_TRUE(app->GetMapTemplate()->GetDocuments().empty());

    // Kept for the next start.
    CloseMainFrame();
    // Destroys the application object as well as its window, so the list shown after the next
    // start must come from what was stored, not from memory.
    app.reset();
    PumpEvents();
    ASSERT_EQ(Start({}), 1);
    // The menu found earlier went with the old main window, so the pointer is fetched again.
    recent = OpenSubMenu(OpenMenu("File"), "Recent Files");
    ASSERT_NE(recent, nullptr);
    // gamma was opened last and stands first. The second Ctrl+O on beta, which was already open,
    // did not move it up. alpha's file is named three.vexa.
    const std::vector<std::string> listed{"1 gamma.vexa", "2 beta.vexa", "3 three.vexa"};
    ASSERT_EQ(Items(recent), listed);
    EXPECT_EQ(Item(recent, "2 beta.vexa")->toolTip().toStdString(), beta);
    ASSERT_TRUE(Click(recent, "2 beta.vexa"));
    CMDIChildWnd* opened = FrameOf(beta);
    ASSERT_NE(opened, nullptr) << "the chosen package opens";
    ExpectFillsTheArea(opened);
    recent = OpenSubMenu(OpenMenu("File"), "Recent Files");
    // Opening from the list moves beta to the front and leaves no second entry for it; the numbers
    // follow the new order.
    EXPECT_EQ(Items(recent), (std::vector<std::string>{"1 beta.vexa", "2 gamma.vexa", "3 three.vexa"}));
}

TEST_F(MainWindowTest, RecentFilesShowTheNameWithItsAmpersand) {
    const std::string package = Copy(WriteThreePagePackage(work), "R&D.vexa");
    ASSERT_EQ(Start({}), 1);
    OpenByKeys(package);
    ASSERT_NE(FrameOf(package), nullptr);
    QMenu* recent = OpenSubMenu(OpenMenu("File"), "Recent Files");
    ASSERT_NE(recent, nullptr);
    // The menu text must double the ampersand to read like this. With a single one, Plain would
    // drop it as a mnemonic mark and give "1 RD.vexa".
    EXPECT_EQ(Items(recent), std::vector<std::string>{"1 R&D.vexa"});
}

TEST_F(MainWindowTest, ToolBarShowsPicturesAndCtrlPPrints) {
    ASSERT_EQ(Start({WriteThreePagePackage(work)}), 1);
    QToolBar* bar = Window()->findChild<QToolBar*>("Standard Bar");
    ASSERT_NE(bar, nullptr);
    std::vector<QImage> pictures;
    for (QAction* a : bar->actions()) {
        if (a->isSeparator())
            continue;
        SCOPED_TRACE(Plain(a->toolTip()));
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
        ASSERT_NE(button, nullptr);
        EXPECT_NE(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
        // Each icon is rendered at the same size, so two images compare equal when the pictures
        // match and not differ merely by scale.
        const QImage picture = a->icon().pixmap(32, 32).toImage();
        ASSERT_FALSE(picture.isNull()) << "a picture, not text alone";
        // Compares with the pictures gathered so far, so each pair is checked once and a
        // placeholder shared by two buttons is caught.
        for (const QImage& other : pictures)
            EXPECT_NE(picture, other) << "a picture of its own";
        pictures.push_back(picture);
    }
    EXPECT_EQ(pictures.size(), 8u);

    QMenu* file = OpenMenu("File");
    ASSERT_NE(Item(file, "Print..."), nullptr);
    EXPECT_EQ(Item(file, "Print...")->shortcut(), QKeySequence("Ctrl+P")) << "the key the menu shows";
    // The menu is put away first, so that Ctrl+P is tested as the window's shortcut and not as a
    // key typed into an open popup.
    file->hide();
    PressKeys(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(services->printDialog.asked.size(), 1u) << "Ctrl+P prints";
}

// A key is matched against its command's state as it is when the key arrives: Ctrl+P prints a package
// that opened from the start page a moment ago, before any menu was opened or the program idled.
TEST_F(MainWindowTest, CtrlPPrintsAPackageOpenedAMomentAgo) {
    ASSERT_EQ(Start({}), 1);
    // Stores the disabled state on the action on purpose. Nothing refreshes it explicitly after
    // the package opens, so the key works only if the state is worked out again when it arrives.
    Frame()->UpdateCommandUI();
    ASSERT_FALSE(Frame()->GetAction(vexa::ui::ID_FILE_PRINT)->isEnabled())
        << "nothing to print on the start page";
    // Opens the package through the application directly, as a menu or another key on the way
    // could refresh the command states and hide a stale one.
    app->OpenExistingFile(WriteThreePagePackage(work));
    PumpEvents();
    ASSERT_NE(Doc(), nullptr);
    PressKeys(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(services->printDialog.asked.size(), 1u) << "Ctrl+P prints";
}

// File > Copy to Image writes the page's picture where the user chose, or says that it could not.
TEST_F(MainWindowTest, CopyToImageWritesThePictureOrSaysItCouldNot) {
    ASSERT_EQ(Start({WriteThreePagePackage(work)}), 1);
    const auto pictures = [](const std::string& folder) {
        std::vector<std::string> names;
        std::error_code ec;
        // With the error code given, a missing folder yields an empty list instead of an
        // exception.
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.path().extension() == ".png")
                names.push_back(e.path().filename().string());
        return names;
    };
    const std::string images = work + "/images";
    fs::create_directories(images);
    struct Case {
        const char* name;
        std::string folder;
        bool written;
    };
    const Case cases[] = {
        {"a folder that exists", images, true},
        {"a folder that is missing", work + "/missing", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services->messageBox.asked.clear();
        services->messageBox.answers = {vexa::ui::IDOK};
        services->fileDialog.answers.push_back({vexa::ui::IDOK, {c.folder + "/page.png"}});
        Choose("File", "Copy to Image");
        const std::vector<std::string> boxes = BoxTexts();
        if (c.written) {
            EXPECT_EQ(pictures(c.folder).size(), 1u);
            EXPECT_TRUE(boxes.empty());
        } else {
            // The failed export must not create the missing folder either.
            EXPECT_FALSE(fs::exists(c.folder));
            ASSERT_EQ(boxes.size(), 1u);
            // Searching backwards from position 0 can match at the very start alone, so this tests
            // the message's prefix and leaves the file name after it open.
            EXPECT_EQ(boxes.front().rfind("The image could not be written to " + c.folder + "/", 0), 0u)
                << boxes.front();
        }
    }
}

// A name typed without an extension is written with ".png": an image already under that name is replaced
// only when the user agrees, and on "No" the dialog comes back to choose another name.
TEST_F(MainWindowTest, CopyToImageUnderANameWithoutExtensionAsksBeforeReplacingAnImage) {
    ASSERT_EQ(Start({WriteThreePagePackage(work)}), 1);
    const std::string images = work + "/images";
    fs::create_directories(images);
    const std::string earlier = images + "/Übersicht.png";
    vexa::test::WriteFile(earlier, "an earlier image");
    struct Case {
        const char* name;
        int answer;
        bool replaced;
    };
    // The order matters: "kept" leaves the earlier image untouched, and "replaced" needs it still
    // there to be asked about.
    const Case cases[] = {{"kept", vexa::ui::IDNO, false}, {"replaced", vexa::ui::IDYES, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services->messageBox.asked.clear();
        services->messageBox.answers = {c.answer};
        services->fileDialog.asked.clear();
        // The name is typed without ".png", yet the question must name the file that would really
        // be written. The umlaut also takes a name outside ASCII through the dialog, the message
        // and the disk.
        services->fileDialog.answers.push_back({vexa::ui::IDOK, {images + "/Übersicht"}});
        if (!c.replaced)
            services->fileDialog.answers.push_back({}); // shown again, then cancelled
        Choose("File", "Copy to Image");
        EXPECT_EQ(BoxTexts(),
                  std::vector<std::string>{"Übersicht.png already exists.\nDo you want to replace it?"});
        EXPECT_EQ(vexa::test::ReadFile(earlier) != "an earlier image", c.replaced);
        // Agreeing needs one dialog; refusing brings it back once more, which makes two. The queue
        // must then be empty, showing that each prepared answer was used.
        EXPECT_EQ(services->fileDialog.asked.size(), c.replaced ? 1u : 2u);
        EXPECT_TRUE(services->fileDialog.answers.empty());
        EXPECT_FALSE(fs::exists(images + "/Übersicht"));
    }
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(images))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Übersicht.png"}) << "no temporary file is left";
}

TEST_F(MainWindowTest, MessagesCarryTheProductsName) {
    ASSERT_EQ(Start({}), 1);
    vexa::test::WriteFile(work + "/notes.txt", "x");
    // A text file is no package, so dropping it is an easy way to raise a single message box.
    Frame()->DropFiles({work + "/notes.txt"});
    ASSERT_EQ(services->messageBox.asked.size(), 1u);
    EXPECT_EQ(services->messageBox.asked[0].caption, "Vexa Reader");
}

TEST_F(MainWindowTest, AboutBannerShowsTheWholeMark) {
    ASSERT_EQ(Start({}), 1);
    bool shown = false;
    services->dialogs.scripts.push_back([&shown](vexa::ui::CDialog& about) {
        shown = true;
        about.GetWidget()->show();
        PumpEvents();
        const QImage banner =
            about.GetWidget()->grab(QRect(0, 0, CAboutDlg::kBannerWidth, CAboutDlg::kBannerHeight)).toImage();
        // The mark and the name are drawn in white on the banner's colour: inside it, never cut by its edges.
        const auto white = [&banner](int x, int y) { return banner.pixelColor(x, y).lightness() > 245; };
        // Counts the white pixels, so that a blank banner, which has nothing cut at its edges,
        // does not pass.
        int inside = 0;
        for (int y = 0; y < banner.height(); ++y)
            for (int x = 0; x < banner.width(); ++x) {
                const bool edge = x == 0 || y == 0 || x == banner.width() - 1 || y == banner.height() - 1;
                if (white(x, y)) {
                    ++inside;
                    EXPECT_FALSE(edge) << "cut at " << x << "," << y;
                }
            }
        EXPECT_GT(inside, 500) << "the mark and the name";
        about.EndDialog(vexa::ui::IDCANCEL);
    });
    Choose("Help", "About Orvant Vexa Reader");
    EXPECT_TRUE(shown);
}

// A package of one page that asks for its notes when it opens.
std::string WriteNotesPackage(const std::string& folder) {
    // The archive is written beside the folder it packs, not into it.
    const std::string root = folder + "/notes";
    WritePage(root + "/VexaMaps/Noted.vexa", 40, 2, true);
    return ZipPackage(root, folder + "/notes.vexa");
}

TEST_F(MainWindowTest, SidePanesKeepTheirWidthAcrossPackageSwitches) {
    const std::string noted = WriteNotesPackage(work);
    const std::string other = WriteThreePagePackage(work);
    ASSERT_EQ(Start({noted}), 1);
    auto* notedFrame = dynamic_cast<CChildFrame*>(FrameOf(noted));
    ASSERT_NE(notedFrame, nullptr);
    // The second package comes before the first one's notes open: they open behind it.
    OpenByKeys(other);
    CMDIChildWnd* otherFrame = FrameOf(other);
    ASSERT_NE(otherFrame, nullptr);
    // Moves the test's clock on so that the delayed opening of the notes falls due while the other
    // package is in front, the case in which a pane could be laid out at a wrong width.
    clock->Advance(1000);
    PumpEvents();
    const auto clickTab = [this](CMDIChildWnd* child) { ClickTab(child); };
    const auto paneWidth = [notedFrame](uint32_t id) {
        vexa::ui::CDockingPane* pane = notedFrame->FindPane(id);
        // A pane that is missing, not yet docked or hidden counts as width 0, so the comparison
        // with the open width fails plainly instead of crashing.
        return pane && pane->MadeDock() && pane->MadeDock()->isVisible() ? pane->MadeDock()->width() : 0;
    };
    clickTab(notedFrame);
    ExpectFillsTheArea(notedFrame);
    EXPECT_TRUE(notedFrame->IsNotePaneShown());
    EXPECT_NEAR(paneWidth(CChildFrame::kNotePaneId), vexa::ui::CDockingPaneGroup::kOpenWidth, 12);

    // Map Data from the map bar, then away to the other package and back.
    vexa::ui::CToolBar* mapBar = notedFrame->FindToolBar(CChildFrame::kMapBarId);
    ASSERT_NE(mapBar, nullptr);
    QWidget* dataButton = mapBar->Bar()->widgetForAction(notedFrame->GetAction(CChildFrame::ID_MAP_DATA));
    ASSERT_NE(dataButton, nullptr);
    InputScript(dataButton).Click(Centre(dataButton->rect())).Run();
    PumpEvents();
    EXPECT_TRUE(notedFrame->IsDataPaneShown());
    EXPECT_NEAR(paneWidth(CChildFrame::kDataPaneId), vexa::ui::CDockingPaneGroup::kOpenWidth, 12);
    // Away to the other package and back, twice: the panes keep their width.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        clickTab(otherFrame);
        ExpectFillsTheArea(otherFrame);
        // The second round is there for a width that shrinks or grows a little at each switch and
        // is still within the tolerance after one.
        clickTab(notedFrame);
        ExpectFillsTheArea(notedFrame);
        EXPECT_NEAR(paneWidth(CChildFrame::kDataPaneId), vexa::ui::CDockingPaneGroup::kOpenWidth, 12);
    }
}

} // namespace
} // namespace reader_test
