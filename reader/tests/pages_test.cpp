// The page-tab view's tab menu: inserting, deleting and renaming pages of an opened package.

#include "graphics/map/net_map.h"
#include "graphics/map/page_document.h"
#include "mapviewer/notes/dlg_map_note_new.h"
#include "mapviewer/notes/dlg_map_note_tab.h"
#include "mapwidget/archive/map_path.h"
#include "mapwidget/archive/save_as_xmap.h"
#include "platform/ui/app/doc_template.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/dlg/dialog.h"
#include "platform/ui/dlg/message_box.h"
#include "reader/docframe/child_frame.h"
#include "reader/frame/main_frame.h"
#include "reader/pages/dlg_map_name.h"
#include "reader/pages/excel_tab_view.h"
#include "reader/pages/topology_doc.h"
#include "reader/tests/reader_test_support.h"
#include "reader/view/topology_view.h"
#include "testing/file_helpers.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTabBar>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

namespace fs = std::filesystem;
using vexa::ui::CPoint;

namespace reader_test {
namespace {

using PageTabTextTest = ReaderTest;
using UnreadPageTest = ReaderTest;

class PagesTest : public ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        ASSERT_EQ(Start({WriteThreePagePackage(work)}), 1);
        ASSERT_NE(Tabs(), nullptr);
    }
    // A screen point on tab i of the strip (or beside every tab for -1).
    CPoint TabPoint(int index) const {
        auto* ctrl = Tabs()->GetTabCtrl();
        ctrl->MoveWindow(vexa::ui::CRect(0, 0, 900, 600));
        vexa::ui::testing::PumpEvents();
        // The strip runs along the bottom edge.
        for (int y = 599; y > 500; y -= 2)
            for (int x = 1; x < 600; x += 4)
                if (ctrl->HitTest(CPoint(x, y)) == index) {
                    CPoint pt(x, y);
                    ctrl->ClientToScreen(pt);
                    return pt;
                }
        ADD_FAILURE() << "no point on tab " << index;
        return {};
    }
    // A left press on tab i of the strip, as the user makes it.
    void ClickTab(int index) {
        auto* bar = Tabs()->GetTabCtrl()->GetWidget()->findChild<QTabBar*>();
        ASSERT_NE(bar, nullptr);
        const CPoint screen = TabPoint(index);
        const QPointF at = bar->mapFromGlobal(QPointF(screen.x, screen.y));
        QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &press);
        vexa::ui::testing::PumpEvents();
    }
    std::string PageFile(int index) const {
        return PageDocument(*Tabs()->PageViewAt(index)->GetNetMap()).GetFullName();
    }
    std::vector<uint32_t> MenuIds(size_t shown) const {
        std::vector<uint32_t> ids;
        for (const auto& item : services->popupMenu.asked.at(shown).menu.Items())
            ids.push_back(item.id);
        return ids;
    }
};

TEST_F(PagesTest, TabMenuOffersPageCommandsOnlyOverATab) {
    services->popupMenu.answers = {0, 0};
    Tabs()->ShowTabMenu(TabPoint(1));
    Tabs()->ShowTabMenu(TabPoint(-1));
    ASSERT_EQ(services->popupMenu.asked.size(), 2u);
    EXPECT_EQ(MenuIds(0), (std::vector<uint32_t>{1001, 1002, 1003, 1004}));
    EXPECT_EQ(MenuIds(1), (std::vector<uint32_t>{1001, 1002}));
}

TEST_F(PagesTest, InsertedPagesTakeTheNextNameAndANewViewIdInTheWorkingFolder) {
    services->popupMenu.answers = {CExcelTabView::ID_INSERT_L3_PAGE, CExcelTabView::ID_INSERT_L2_PAGE,
                                   CExcelTabView::ID_INSERT_L3_PAGE};
    // The strip keeps the current tab in sight.
    for (int i = 0; i < 3; ++i)
        Tabs()->ShowTabMenu(TabPoint(Tabs()->GetTabCtrl()->GetCurSel()));
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"Gamma", "Beta", "Alpha", "L3 Page1", "L2 Page1", "L3 Page2"}));
    const std::string folder = Doc()->GetUnZipPath() + "VexaMaps/";
    EXPECT_EQ(PageFile(3), folder + "L3 Page1.vexa");
    EXPECT_EQ(PageFile(4), folder + "L2 Page1.l2map");
    EXPECT_TRUE(fs::exists(PageFile(4)));
    EXPECT_EQ(Tabs()->PageViewAt(5)->GetDlgCtrlID(), 0xE906u);
    // The newest page is the current one.
    EXPECT_EQ(Tabs()->GetTabCtrl()->GetCurSel(), 5);
    EXPECT_EQ(Frame()->GetActivePageView(), Tabs()->PageViewAt(5));
}

TEST_F(PagesTest, DeletingAsksRemovesTheFileAndNeverReusesAViewId) {
    struct Case {
        const char* name;
        int answer;
        std::vector<std::string> tabs;
    };
    const std::string gammaFile = PageFile(0);
    for (const Case& c : {Case{"No keeps the page", vexa::ui::IDNO, {"Gamma", "Beta", "Alpha"}},
                          Case{"Yes deletes it", vexa::ui::IDYES, {"Beta", "Alpha"}}}) {
        SCOPED_TRACE(c.name);
        services->popupMenu.answers = {CExcelTabView::ID_DELETE_PAGE};
        services->messageBox.answers = {c.answer};
        services->messageBox.asked.clear();
        Tabs()->ShowTabMenu(TabPoint(0));
        ASSERT_EQ(BoxTexts(), std::vector<std::string>{"Are you sure you want to delete the map page?"});
        EXPECT_EQ(TabNames(), c.tabs);
    }
    EXPECT_FALSE(fs::exists(gammaFile));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Tabs()->GetTabCtrl()->GetCurSel(), 0);
    EXPECT_EQ(Frame()->GetActivePageView(), Tabs()->PageViewAt(0));

    services->popupMenu.answers = {CExcelTabView::ID_INSERT_L3_PAGE};
    Tabs()->ShowTabMenu(TabPoint(0));
    EXPECT_EQ(Tabs()->PageViewAt(2)->GetDlgCtrlID(), 0xE904u);
}

TEST_F(PagesTest, DeletingAnotherPageLeavesTheShownPageAndItsNotesInView) {
    struct Case {
        const char* name;
        int shown;
        int deleted;
        const char* after; // the page in view afterwards
    };
    // The tabs are Gamma, Beta, Alpha; deleting the page in view shows the one after it.
    for (const Case& c : {Case{"one before", 2, 0, "Alpha"}, Case{"one after", 0, 2, "Gamma"},
                          Case{"the shown one", 1, 1, "Alpha"}, Case{"the shown last one", 2, 2, "Beta"}}) {
        SCOPED_TRACE(c.name);
        CloseMainFrame();
        ASSERT_EQ(Start({WriteThreePagePackage(work + "/" + c.name)}), 1);
        ASSERT_NE(Tabs(), nullptr);
        // The notes are open, so they show the page in view.
        auto* child = dynamic_cast<CChildFrame*>(Frame()->MDIGetActive());
        ASSERT_NE(child, nullptr);
        child->SendMessage(vexa::ui::WM_COMMAND, CChildFrame::ID_MAP_NOTE);
        ClickTab(c.shown);
        ASSERT_EQ(Tabs()->GetActiveMap()->GetName(), TabNames()[c.shown]);

        services->popupMenu.answers = {CExcelTabView::ID_DELETE_PAGE};
        services->messageBox.answers = {vexa::ui::IDYES};
        Tabs()->ShowTabMenu(TabPoint(c.deleted));
        ASSERT_EQ(TabNames().size(), 2u);
        const int current = Tabs()->GetTabCtrl()->GetCurSel();
        ASSERT_GE(current, 0);
        EXPECT_EQ(TabNames()[current], c.after);
        CTopologyView* view = Tabs()->PageViewAt(current);
        EXPECT_EQ(Tabs()->GetActiveMap()->GetName(), c.after);
        EXPECT_EQ(Frame()->GetActivePageView(), view);
        EXPECT_TRUE(view->GetWidget()->isVisible());
        CDlgMapNoteTab* notes = Tabs()->GetNoteWindow();
        ASSERT_NE(notes, nullptr);
        ASSERT_GE(notes->GetNoteCount(), 1);
        EXPECT_EQ(notes->GetNotePage(0)->GetNetMap(), view->GetNetMap());

        // A click on another tab and back still switches: the tab in view is the one remembered.
        const int other = current == 0 ? 1 : 0;
        ClickTab(other);
        EXPECT_EQ(Frame()->GetActivePageView(), Tabs()->PageViewAt(other));
        ClickTab(current);
        EXPECT_EQ(Frame()->GetActivePageView(), view);
    }
}

TEST_F(PagesTest, TheLastPageCannotBeDeleted) {
    services->messageBox.answers = {vexa::ui::IDYES, vexa::ui::IDYES};
    for (int i = 0; i < 2; ++i) {
        services->popupMenu.answers = {CExcelTabView::ID_DELETE_PAGE};
        Tabs()->ShowTabMenu(TabPoint(0));
    }
    services->messageBox.asked.clear();
    services->popupMenu.answers = {CExcelTabView::ID_DELETE_PAGE};
    Tabs()->ShowTabMenu(TabPoint(0));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The map must have at least one map page!"});
    EXPECT_EQ(TabNames(), std::vector<std::string>{"Alpha"});
}

TEST_F(PagesTest, RenameMovesThePageFileOrShowsWhyItRefuses) {
    struct Case {
        const char* typed;
        const char* refusal; // empty: the dialog closes with OK
        const char* tab;
    };
    const Case cases[] = {
        {"Beta", "Please change the name of page.", "Beta"},
        {"alpha", "The name of page exist, please enter an other name.", "Beta"},
        {"Delta", "", "Delta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string oldFile = PageFile(1);
        services->messageBox.asked.clear();
        services->popupMenu.answers = {CExcelTabView::ID_RENAME_PAGE};
        services->dialogs.scripts.push_back([&](vexa::ui::CDialog& dlg) {
            dlg.SetDlgItemText(CDlgMapName::IDC_NAME, c.typed);
            dlg.PressButton(vexa::ui::IDOK);
            if (*c.refusal)
                dlg.PressButton(vexa::ui::IDCANCEL);
        });
        Tabs()->ShowTabMenu(TabPoint(1));
        EXPECT_EQ(TabNames()[1], c.tab);
        if (*c.refusal) {
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.refusal});
            EXPECT_EQ(PageFile(1), oldFile);
            EXPECT_TRUE(fs::exists(oldFile));
        } else {
            EXPECT_TRUE(BoxTexts().empty());
            EXPECT_EQ(fs::path(PageFile(1)).filename(), "Delta.l2map");
            EXPECT_TRUE(fs::exists(PageFile(1)));
            EXPECT_FALSE(fs::exists(oldFile));
            EXPECT_EQ(PageDocument(*Tabs()->PageViewAt(1)->GetNetMap()).GetName(), "Delta");
        }
    }
}

// A rename never replaces a file: a page file or companion folder of the new name that is no page of the
// package refuses the name, and a copy that fails leaves the page on its old file.
TEST_F(PagesTest, RenameOntoAFileThatExistsOrACopyThatFailsLeavesEveryFileAsItWas) {
    const std::string oldFile = PageFile(1);
    const std::string folder = fs::path(oldFile).parent_path().string();
    const std::string oldBytes = vexa::test::ReadFile(oldFile);
    ASSERT_FALSE(oldBytes.empty());
    const std::string unlisted = folder + "/Other.l2map";
    vexa::test::WriteFile(unlisted, "a page of another map");
    vexa::test::WriteFile(folder + "/Spare_Folders/kept.txt", "a folder of another map");
    // Beta's own data, moved with a rename.
    vexa::test::WriteFile(folder + "/Beta_Folders/DataFolders/R0/show_run.txt", "hostname R0");

    // The dialog stays open on a name it refuses; the test then cancels it.
    auto rename = [&](const char* typed, bool refused = false) {
        services->messageBox.asked.clear();
        services->popupMenu.answers = {CExcelTabView::ID_RENAME_PAGE};
        services->dialogs.scripts.push_back([typed, refused](vexa::ui::CDialog& dlg) {
            dlg.SetDlgItemText(CDlgMapName::IDC_NAME, typed);
            dlg.PressButton(vexa::ui::IDOK);
            if (refused)
                dlg.PressButton(vexa::ui::IDCANCEL);
        });
        Tabs()->ShowTabMenu(TabPoint(1));
    };
    for (const char* taken : {"Other", "Spare"}) {
        SCOPED_TRACE(taken);
        rename(taken, true);
        EXPECT_EQ(BoxTexts(),
                  std::vector<std::string>{"The name of page exist, please enter an other name."});
        EXPECT_EQ(TabNames()[1], "Beta");
        EXPECT_EQ(PageFile(1), oldFile);
        EXPECT_EQ(vexa::test::ReadFile(oldFile), oldBytes);
        EXPECT_EQ(vexa::test::ReadFile(unlisted), "a page of another map");
        EXPECT_EQ(vexa::test::ReadFile(folder + "/Spare_Folders/kept.txt"), "a folder of another map");
        EXPECT_FALSE(fs::exists(folder + "/Spare.l2map"));
    }

    // Something in the companion folder that cannot be copied (a pipe): nothing moves, the page stays on
    // its file.
    const std::string pipe = folder + "/Beta_Folders/DataFolders/R0/pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    rename("Delta");
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The system failed to rename the map page."});
    EXPECT_EQ(TabNames()[1], "Beta");
    EXPECT_EQ(PageFile(1), oldFile);
    EXPECT_EQ(PageDocument(*Tabs()->PageViewAt(1)->GetNetMap()).GetName(), "Beta");
    EXPECT_EQ(vexa::test::ReadFile(oldFile), oldBytes);
    EXPECT_EQ(vexa::test::ReadFile(folder + "/Beta_Folders/DataFolders/R0/show_run.txt"), "hostname R0");
    EXPECT_FALSE(fs::exists(folder + "/Delta.l2map"));
    EXPECT_FALSE(fs::exists(folder + "/Delta_Folders"));

    // Without it the page moves with its folder.
    fs::remove(pipe);
    rename("Delta");
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(PageFile(1), folder + "/Delta.l2map");
    EXPECT_EQ(vexa::test::ReadFile(folder + "/Delta.l2map"), oldBytes);
    EXPECT_EQ(vexa::test::ReadFile(folder + "/Delta_Folders/DataFolders/R0/show_run.txt"), "hostname R0");
    EXPECT_FALSE(fs::exists(oldFile));
    EXPECT_FALSE(fs::exists(folder + "/Beta_Folders"));
    EXPECT_EQ(vexa::test::ReadFile(unlisted), "a page of another map");
}

// Inserting or renaming a page changes the package: closing asks to save it, and Yes keeps the change.
TEST_F(PagesTest, PageChangesAreOfferedForSavingOnClose) {
    struct Case {
        const char* name;
        uint32_t command;
        const char* expectedTab;
    };
    const Case cases[] = {
        {"insert", CExcelTabView::ID_INSERT_L3_PAGE, "L3 Page1"},
        {"rename", CExcelTabView::ID_RENAME_PAGE, "Delta"},
    };
    const std::string package = Doc()->GetPathName();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Doc(), nullptr);
        services->popupMenu.answers = {c.command};
        services->dialogs.scripts.push_back([](vexa::ui::CDialog& dlg) {
            dlg.SetDlgItemText(CDlgMapName::IDC_NAME, "Delta");
            dlg.PressButton(vexa::ui::IDOK);
        });
        Tabs()->ShowTabMenu(TabPoint(1));
        services->dialogs.scripts.clear();
        const std::vector<std::string> changed = TabNames();
        ASSERT_NE(std::find(changed.begin(), changed.end(), c.expectedTab), changed.end());
        EXPECT_EQ(Doc()->GetTitle(), "three*");

        services->messageBox.asked.clear();
        services->messageBox.answers = {vexa::ui::IDYES};
        Frame()->SendMessage(vexa::ui::WM_COMMAND, vexa::ui::ID_FILE_CLOSE);
        vexa::ui::testing::PumpEvents();
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Save changes to three?"});
        services->messageBox.answers.clear();
        ASSERT_EQ(Doc(), nullptr);
        app->OpenExistingFile(package);
        ASSERT_NE(Doc(), nullptr);
        const std::vector<std::string> names = TabNames();
        EXPECT_NE(std::find(names.begin(), names.end(), c.expectedTab), names.end());
    }
}

// Clicking a tab shows its page's view filling the page area, hides every other page's view and makes it the
// frame's active view.
TEST_F(PagesTest, ClickingATabShowsOnlyItsPageView) {
    auto* ctrl = Tabs()->GetTabCtrl();
    for (int index : {1, 2, 0, 2}) {
        SCOPED_TRACE(index);
        ClickTab(index);
        EXPECT_EQ(ctrl->GetCurSel(), index);
        EXPECT_EQ(Frame()->GetActivePageView(), Tabs()->PageViewAt(index));
        for (int page = 0; page < 3; ++page) {
            QWidget* view = Tabs()->PageViewAt(page)->GetWidget();
            EXPECT_EQ(view->isVisible(), page == index) << page;
            if (page == index) {
                EXPECT_EQ(view->size(), view->parentWidget()->size());
                EXPECT_GT(view->width(), 100);
                EXPECT_GT(view->height(), 100);
            }
        }
    }
}

// A page that cannot be read (its body, or its head) opens without a tab, yet its file and companion folder
// stay in the package: a page inserted from the tab menu takes the next name free in the folder, and the
// saved package holds the unread pages as they were beside the new ones.
TEST_F(UnreadPageTest, InsertedPagesLeaveTheFilesOfPagesThatCouldNotBeReadAsTheyWere) {
    const std::string root = work + "/unread";
    WritePage(root + "/VexaMaps/Alpha.vexa", 10);
    WritePage(root + "/VexaMaps/L3 Page1.vexa", 30);
    std::string noBody = vexa::test::ReadFile(root + "/VexaMaps/L3 Page1.vexa");
    const size_t from = noBody.find("<AutoHide>");
    const size_t to = noBody.find("</AutoHide>", from);
    ASSERT_NE(to, std::string::npos);
    noBody.erase(from, to + std::strlen("</AutoHide>") - from);
    struct Kept {
        std::string file, content;
    };
    const std::vector<Kept> kept = {
        {"VexaMaps/L3 Page1.vexa", noBody},
        {"VexaMaps/L3 Page1_Folders/DataFolders/R0/show_run.txt", "hostname R0"},
        {"VexaMaps/L2 Page1.l2map", "no page head"},
    };
    for (const Kept& k : kept)
        vexa::test::WriteFile(root + "/" + k.file, k.content);
    const std::string package = ZipPackage(root, work + "/unread.vexa");
    ASSERT_EQ(Start({package}), 1);
    ASSERT_EQ(TabNames(), std::vector<std::string>{"Alpha"});

    // A right click on the strip, and the insert commands of its menu.
    auto* bar = Tabs()->GetTabCtrl()->GetWidget()->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    services->popupMenu.answers = {CExcelTabView::ID_INSERT_L3_PAGE, CExcelTabView::ID_INSERT_L2_PAGE};
    for (int i = 0; i < 2; ++i) {
        const QPointF at = bar->tabRect(0).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &press);
        vexa::ui::testing::PumpEvents();
    }
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"Alpha", "L3 Page2", "L2 Page2"}));
    services->messageBox.answers = {vexa::ui::IDYES};
    Frame()->SendMessage(vexa::ui::WM_COMMAND, vexa::ui::ID_FILE_CLOSE);
    vexa::ui::testing::PumpEvents();
    ASSERT_EQ(Doc(), nullptr);

    CMapPath saved;
    ASSERT_TRUE(CSaveAsXMap::ExtractVexa(package.c_str(), saved, true, false, nullptr, false));
    const std::string folder = saved.GetUnZipPath();
    for (const Kept& k : kept)
        EXPECT_TRUE(vexa::test::ReadFile(folder + k.file) == k.content) << k.file;
    EXPECT_TRUE(fs::exists(folder + "VexaMaps/L3 Page2.vexa"));
    EXPECT_TRUE(fs::exists(folder + "VexaMaps/L2 Page2.l2map"));
    fs::remove_all(folder);

    app->OpenExistingFile(package);
    ASSERT_NE(Doc(), nullptr);
    std::vector<std::string> names = TabNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "L2 Page2", "L3 Page2"}));
}

// A page whose name holds a '&' shows it on its tab, and the letter after it is no key to that tab: Alt with
// it leaves the page shown and its tab current.
TEST_F(PageTabTextTest, AnAmpersandInAPageNameIsShownAndIsNoShortcut) {
    const std::string root = work + "/rd";
    WritePage(root + "/VexaMaps/Alpha.vexa", 10);
    WritePage(root + "/VexaMaps/R&D.vexa", 20);
    ASSERT_EQ(Start({ZipPackage(root, work + "/rd.vexa")}), 1);
    ASSERT_EQ(TabNames(), (std::vector<std::string>{"Alpha", "R&D"}));
    auto* ctrl = Tabs()->GetTabCtrl();
    auto* bar = ctrl->GetWidget()->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->tabText(1).toStdString(), "R&&D") << "drawn as R&D, no letter underlined";

    PressKeys(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(ctrl->GetCurSel(), 0);
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_EQ(Tabs()->GetActiveMap(), Tabs()->PageViewAt(0)->GetNetMap());
}

} // namespace
} // namespace reader_test
