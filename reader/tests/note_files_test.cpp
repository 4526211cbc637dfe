// Notes kept in the package as rich-text files: they show on their own page, stay as they are while the
// user only reads them, and go through a save and a new opening unchanged.

#include "graphics/map/map_note_item_property.h"
#include "graphics/map/net_map.h"
#include "mapviewer/notes/dlg_map_note_name.h"
#include "mapviewer/notes/dlg_map_note_new.h"
#include "mapviewer/notes/dlg_map_note_tab.h"
#include "mapviewer/notes/map_note_tab_control.h"
#include "mapwidget/archive/map_path.h"
#include "mapwidget/archive/save_as_xmap.h"
#include "platform/ui/app/doc_template.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/dlg/dialog.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_harness.h"
#include "reader/docframe/child_frame.h"
#include "reader/frame/main_frame.h"
#include "reader/pages/dlg_map_name.h"
#include "reader/pages/excel_tab_view.h"
#include "reader/pages/topology_doc.h"
#include "reader/tests/reader_test_support.h"
#include "testing/file_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <QTextEdit>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace vexa::ui;

namespace reader_test {
namespace {

// One name serves three places: the file SetUp writes, the note record of page Alpha, and the path
// SavedNoteFile reads back. They have to agree, or the page would refer to a note file that isn't
// there.
constexpr const char* kNoteFile = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}.rtf";
// Tabs, a long line, many paragraphs, a link field and a picture.
std::string RichNote() {
    // The text is built from constants alone, so every call gives the same bytes. The tests can
    // therefore compare a saved file with a fresh RichNote() instead of keeping a copy.
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 Rack\\tab A\\tab B\\par ";
    rtf += std::string(5000, 'w') + "\\par ";
    for (int i = 0; i < 60; ++i)
        rtf += "Line " + std::to_string(i) + "\\par ";
    rtf += "{\\field{\\*\\fldinst{HYPERLINK \"https://example.com/a\"}}{\\fldrslt{see site}}}\\par ";
    rtf += "{\\pict\\pngblip\\picw1\\pich1 89504e470d0a1a0a}\\par }";
    return rtf;
}

// Each test starts with a new package of two pages already open: Beta, written by WritePage, and
// Alpha, whose single note "Rack plan" lives in an RTF file. Tests then act through the tabs, the
// note window and frame commands, close the package, and judge the result from the saved file or a
// second opening.
class NoteFilesTest : public ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        const std::string root = work + "/notes";
        WritePage(root + "/VexaMaps/Beta.vexa", 20, 1);
        const std::string alpha = root + "/VexaMaps/Alpha.vexa";
        // The Notes folder has to exist before the file is written, and its name follows the page:
        // "<page>_Folders/Notes". SavedNoteFile builds its path by the same pattern.
        fs::create_directories(root + "/VexaMaps/Alpha_Folders/Notes");
        vexa::test::WriteFile(root + "/VexaMaps/Alpha_Folders/Notes/" + kNoteFile, RichNote());
        {
            CNetMap page;
            page.SetFullName(alpha);
            page.SetName("Alpha");
            page.SetPageGuid(OVGuid2(30));
            page.SetNetMapSize({1200, 800});
            // The record holds the bare file name, not a path; the file itself sits in the Notes
            // folder of the page. The fixture doesn't delete the item after handing it over.
            page.AddMapNote(new XMapNoteItemProperty{"Rack plan", "author", "2021-02-03 04:05:06", "RTF",
                                                     kNoteFile, "", false},
                            0);
            // A failed ASSERT here leaves SetUp at once, and GoogleTest then skips the test body,
            // so no test runs against a half-built package.
            ASSERT_TRUE(page.Save());
        }
        package = ZipPackage(root, work + "/notes.vexa");
        ASSERT_EQ(Start({package}), 1);
        ASSERT_NE(Doc(), nullptr);
    }

    // For a name that isn't there, find gives end() and the result is the number of tabs: with two
    // tabs, a missing page gives 2. Callers that need to know whether the page exists compare the
    // result with TabNames().size().
    int TabOf(const std::string& name) const {
        const std::vector<std::string> names = TabNames();
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    }
    // Switches pages through a mouse press on the tab bar, as a user would, where other steps call
    // SetActiveMapIndex directly. The ASSERT inside ends this helper, not the test that called it.
    void ClickTab(int index) {
        auto* bar = Tabs()->GetTabCtrl()->GetWidget()->findChild<QTabBar*>();
        ASSERT_NE(bar, nullptr);
        const QPointF at = bar->tabRect(index).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // sendEvent delivers the press before it returns, so an event on the stack is fine here.
        // The pump afterwards lets queued work finish before the caller looks at the notes.
        QCoreApplication::sendEvent(bar, &press);
        vexa::ui::testing::PumpEvents();
    }
    // Unpacks the package as it is on disk and returns the bytes of the note file under the given
    // page, or an empty string when that page has no such file. Call it after the document is
    // closed, so that it sees the result of any save.
    std::string SavedNoteFile(const std::string& page = "Alpha") {
        CMapPath saved;
        // EXPECT is used since ASSERT can't return from a function that gives back a value.
        EXPECT_TRUE(CSaveAsXMap::ExtractVexa(package.c_str(), saved, true, false, nullptr, false));
        // The page path is appended with no separator, so GetUnZipPath() has to end in one.
        const std::string file = saved.GetUnZipPath() + "VexaMaps/" + page + "_Folders/Notes/" + kNoteFile;
        const std::string bytes = fs::exists(file) ? vexa::test::ReadFile(file) : std::string();
        // The bytes are read first, because this removes the whole unpacked folder.
        fs::remove_all(saved.GetUnZipPath());
        return bytes;
    }

    // Path of the zipped package. Saves go back to this same file, so a test can reopen it to see
    // what was stored.
    std::string package;
};

TEST_F(NoteFilesTest, AReadNoteStaysOnItsPageAndGoesThroughASaveUnchanged) {
    auto* child = dynamic_cast<CChildFrame*>(Frame()->MDIGetActive());
    ASSERT_NE(child, nullptr);
    // The command works as a switch: sent once it shows the notes, sent again it hides them. The
    // one at the end of round 0 therefore leaves them closed for round 1.
    child->SendMessage(WM_COMMAND, CChildFrame::ID_MAP_NOTE);
    vexa::ui::testing::PumpEvents();
    // Back and forth between the pages with the notes open, then with them closed.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ClickTab(TabOf("Alpha"));
        if (round == 0) {
            EXPECT_EQ(NoteTitles(), (std::vector<std::string>{"Rack plan"}));
            CDlgMapNoteNew* note = Tabs()->GetNoteWindow()->GetCurrentMapNote();
            ASSERT_NE(note, nullptr);
            EXPECT_NE(note->GetEditor().GetWindowText().find("Line 59"), std::string::npos);
        }
        ClickTab(TabOf("Beta"));
        if (round == 0)
            EXPECT_EQ(NoteTitles(), (std::vector<std::string>{"Note1"}));
        ClickTab(TabOf("Alpha"));
        // A changed document has a star after its title, as in "notes*". The plain title shows
        // that moving between pages didn't mark the package as changed.
        EXPECT_EQ(Doc()->GetTitle(), "notes");
        if (round == 0)
            child->SendMessage(WM_COMMAND, CChildFrame::ID_MAP_NOTE);
    }
    // Reading changed nothing: closing asks nothing and the package keeps the note file as it was.
    services->messageBox.asked.clear();
    // The list of asked boxes was emptied just before, so a box seen after this command can only
    // come from closing.
    Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    vexa::ui::testing::PumpEvents();
    EXPECT_TRUE(BoxTexts().empty());
    ASSERT_EQ(Doc(), nullptr);
    EXPECT_EQ(SavedNoteFile(), RichNote());

    // A save for another change keeps it too, and the note is on its page when the package opens again.
    app->OpenExistingFile(package);
    ASSERT_NE(Doc(), nullptr);
    // The new note goes on Beta, so Alpha's note file has to survive a save caused by a different
    // page.
    Tabs()->SetActiveMapIndex(TabOf("Beta"));
    AddNote("Beta only");
    // The answer is queued before the close command, because the question about saving comes up
    // while that command is still running.
    services->messageBox.answers.push_back(IDYES);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    vexa::ui::testing::PumpEvents();
    ASSERT_EQ(Doc(), nullptr);
    EXPECT_EQ(SavedNoteFile(), RichNote());
    app->OpenExistingFile(package);
    ASSERT_NE(Doc(), nullptr);
    Tabs()->SetActiveMapIndex(TabOf("Alpha"));
    EXPECT_EQ(NoteTitles(), (std::vector<std::string>{"Rack plan"}));
    Tabs()->SetActiveMapIndex(TabOf("Beta"));
    EXPECT_EQ(NoteTitles(), (std::vector<std::string>{"Beta only", "Note1"}));
}

// Keys that would edit text, typed into a shown note, leave the note and the package as they were.
TEST_F(NoteFilesTest, TypingIntoAShownNoteChangesNothing) {
    auto* child = dynamic_cast<CChildFrame*>(Frame()->MDIGetActive());
    ASSERT_NE(child, nullptr);
    child->SendMessage(WM_COMMAND, CChildFrame::ID_MAP_NOTE);
    ClickTab(TabOf("Alpha"));
    CDlgMapNoteNew* note = Tabs()->GetNoteWindow()->GetCurrentMapNote();
    ASSERT_NE(note, nullptr);
    const std::string before = note->GetEditor().GetWindowText();
    // The clipboard gets text so that a paste let through would show. With nothing to paste,
    // Ctrl+V would leave the note alone whether or not it was blocked.
    QApplication::clipboard()->setText("pasted");
    QTextEdit* editor = note->GetEditor().Editor();
    editor->setFocus();
    // Single keys come first, then Ctrl+A, V, X and Z. Ctrl stays down until
    // Modifiers(Qt::NoModifier), so the last Delete is a plain one. If Ctrl+A selects everything,
    // the keys after it would replace or remove the whole text were they let through, not just one
    // character.
    vexa::ui::testing::InputScript(editor)
        .Key(Qt::Key_X, "x")
        .Key(Qt::Key_Backspace)
        .Key(Qt::Key_Delete)
        .Key(Qt::Key_Return, "\r")
        .Key(Qt::Key_Tab, "\t")
        .Modifiers(Qt::ControlModifier)
        .Key(Qt::Key_A)
        .Key(Qt::Key_V)
        .Key(Qt::Key_X)
        .Key(Qt::Key_Z)
        .Modifiers(Qt::NoModifier)
        .Key(Qt::Key_Delete)
        .Run();
    vexa::ui::testing::PumpEvents();
    EXPECT_EQ(note->GetEditor().GetWindowText(), before);
    EXPECT_EQ(Doc()->GetTitle(), "notes");
    services->messageBox.asked.clear();
    Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    vexa::ui::testing::PumpEvents();
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(Doc(), nullptr);
}

// A renamed page keeps its note files; deleting another page leaves the shown notes alone.
TEST_F(NoteFilesTest, TheNotesOfARenamedPageGoWithItAndADeletedPageTakesItsOwn) {
    auto* child = dynamic_cast<CChildFrame*>(Frame()->MDIGetActive());
    ASSERT_NE(child, nullptr);
    child->SendMessage(WM_COMMAND, CChildFrame::ID_MAP_NOTE);
    ClickTab(TabOf("Alpha"));
    // The tab menu takes a screen position, so the centre of the tab is mapped from bar to global
    // coordinates.
    auto pointOf = [this](int index) {
        auto* bar = Tabs()->GetTabCtrl()->GetWidget()->findChild<QTabBar*>();
        const QPoint at = bar->mapToGlobal(bar->tabRect(index).center());
        return CPoint(at.x(), at.y());
    };
    // Menu choice and dialog script are both set up before ShowTabMenu, which runs through them
    // before it returns.
    services->popupMenu.answers = {CExcelTabView::ID_RENAME_PAGE};
    services->dialogs.scripts.push_back([](CDialog& dlg) {
        dlg.SetDlgItemText(CDlgMapName::IDC_NAME, "Omega");
        dlg.PressButton(IDOK);
    });
    Tabs()->ShowTabMenu(pointOf(TabOf("Alpha")));
    // TabOf gives the tab count for a missing name, so staying below it proves that the page now
    // has the new name.
    ASSERT_LT(TabOf("Omega"), static_cast<int>(TabNames().size()));
    EXPECT_EQ(NoteTitles(), (std::vector<std::string>{"Rack plan"}));
    CDlgMapNoteNew* note = Tabs()->GetNoteWindow()->GetCurrentMapNote();
    ASSERT_NE(note, nullptr);
    EXPECT_NE(note->GetEditor().GetWindowText().find("Line 59"), std::string::npos);
    // Added while the renamed page is in view, this note lets the later checks cover both a note
    // from before the rename and one made after it.
    AddNote("After rename");

    services->popupMenu.answers = {CExcelTabView::ID_DELETE_PAGE};
    services->messageBox.answers = {IDYES};
    Tabs()->ShowTabMenu(pointOf(TabOf("Beta")));
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"Omega"}));
    EXPECT_EQ(NoteTitles(), (std::vector<std::string>{"After rename", "Rack plan"}));

    services->messageBox.answers = {IDYES};
    Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    vexa::ui::testing::PumpEvents();
    ASSERT_EQ(Doc(), nullptr);
    // The file has to be found under the new page name with its bytes unchanged, and the empty
    // result for "Alpha" shows that no copy stayed behind in the old folder.
    EXPECT_EQ(SavedNoteFile("Omega"), RichNote());
    EXPECT_EQ(SavedNoteFile("Alpha"), "");
    app->OpenExistingFile(package);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"Omega"}));
    EXPECT_EQ(NoteTitles(), (std::vector<std::string>{"After rename", "Rack plan"}));
    // Index 1 is "Rack plan", as the list just checked has "After rename" first.
    note = Tabs()->GetNoteWindow()->GetNotePage(1);
    ASSERT_NE(note, nullptr);
    EXPECT_NE(note->GetEditor().GetWindowText().find("Line 59"), std::string::npos);
}

// The notes closed while one page's tabs wait in them: deleting that page, inserting another and adding a
// note there, then opening the notes again shows the notes of the page in view only.
TEST_F(NoteFilesTest, NotesClosedWhileTheirPageGoesShowThePageInViewWhenOpened) {
    auto* child = dynamic_cast<CChildFrame*>(Frame()->MDIGetActive());
    ASSERT_NE(child, nullptr);
    auto pointOf = [this](int index) {
        auto* bar = Tabs()->GetTabCtrl()->GetWidget()->findChild<QTabBar*>();
        const QPoint at = bar->mapToGlobal(bar->tabRect(index).center());
        return CPoint(at.x(), at.y());
    };
    child->SendMessage(WM_COMMAND, CChildFrame::ID_MAP_NOTE);
    ClickTab(TabOf("Alpha"));
    EXPECT_EQ(NoteTitles(), (std::vector<std::string>{"Rack plan"}));
    // This second command hides the notes while Alpha's are in them, the state in which Alpha is
    // then deleted.
    child->SendMessage(WM_COMMAND, CChildFrame::ID_MAP_NOTE);
    ASSERT_FALSE(Tabs()->GetNoteWindow()->IsWindowVisible());
    ClickTab(TabOf("Beta"));
    services->popupMenu.answers = {CExcelTabView::ID_DELETE_PAGE};
    services->messageBox.answers = {IDYES};
    Tabs()->ShowTabMenu(pointOf(TabOf("Alpha")));
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"Beta"}));
    services->popupMenu.answers = {CExcelTabView::ID_INSERT_L3_PAGE};
    Tabs()->ShowTabMenu(pointOf(0));
    ASSERT_EQ(TabNames().size(), 2u);
    // The program picks the name of the inserted page, so it is read here and used again after the
    // package is reopened.
    const std::string inserted = TabNames()[1];
    AddNote("On the new page");
    EXPECT_EQ(NoteTitles(), (std::vector<std::string>{"Note1", "On the new page"}));
    // Titles alone can't settle this, since Beta has a "Note1" too. Comparing each note's map with
    // the active one shows that the "Note1" listed here belongs to the new page.
    for (int i = 0; i < Tabs()->GetNoteWindow()->GetNoteCount(); ++i)
        EXPECT_EQ(Tabs()->GetNoteWindow()->GetNotePage(i)->GetNetMap(), Tabs()->GetActiveMap());
    ClickTab(TabOf("Beta"));
    EXPECT_EQ(NoteTitles(), (std::vector<std::string>{"Note1"}));

    services->messageBox.answers = {IDYES};
    Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    vexa::ui::testing::PumpEvents();
    ASSERT_EQ(Doc(), nullptr);
    app->OpenExistingFile(package);
    ASSERT_NE(Doc(), nullptr);
    ASSERT_EQ(TabNames(), (std::vector<std::string>{"Beta", inserted}));
    Tabs()->SetActiveMapIndex(1);
    EXPECT_EQ(NoteTitles(), (std::vector<std::string>{"Note1", "On the new page"}));
    Tabs()->SetActiveMapIndex(0);
    EXPECT_EQ(NoteTitles(), (std::vector<std::string>{"Note1"}));
}

// Two packages open, each with its notes shown: a note added in one is that package's alone, and closing it
// leaves the other one's notes working and unchanged.
TEST_F(NoteFilesTest, ANoteAddedInOnePackageLeavesTheOtherAlone) {
    const std::string second = work + "/second.vexa";
    // The copy is made before any change, so both packages start with the same pages and notes and
    // any difference later comes from this test.
    fs::copy_file(package, second);
    app->OpenExistingFile(second);
    vexa::ui::testing::PumpEvents();
    const auto& docs = app->GetMapTemplate()->GetDocuments();
    ASSERT_EQ(docs.size(), 2u);
    // Documents are listed in the order they were opened, so the front one is "notes" and the back
    // one "second".
    auto* first = dynamic_cast<CTopologyDoc*>(docs.front());
    auto* added = dynamic_cast<CTopologyDoc*>(docs.back());
    ASSERT_TRUE(first && added);
    auto notesOf = [](CTopologyDoc* doc) {
        return dynamic_cast<CExcelTabView*>(doc->GetNetMapMediator())->GetNoteWindow();
    };
    auto titlesOf = [&](CTopologyDoc* doc) {
        std::vector<std::string> out;
        for (int i = 0; i < notesOf(doc)->GetNoteCount(); ++i)
            out.push_back(notesOf(doc)->GetTabControl().GetItemText(i));
        return out;
    };
    // Both documents are put on the page at index 0, so their title lists start from the same page
    // and can be compared.
    for (CTopologyDoc* doc : {first, added})
        dynamic_cast<CExcelTabView*>(doc->GetNetMapMediator())->SetActiveMapIndex(0);
    const std::vector<std::string> firstTitles = titlesOf(first);
    services->dialogs.scripts.push_back([](CDialog& d) {
        d.SetDlgItemText(CDlgMapNoteName::IDC_NAME, "Second only");
        d.PressButton(IDOK);
    });
    notesOf(added)->ClickMapNoteButton();
    vexa::ui::testing::PumpEvents();
    EXPECT_EQ(added->GetTitle(), "second*");
    EXPECT_EQ(first->GetTitle(), "notes");
    EXPECT_EQ(titlesOf(first), firstTitles);
    std::vector<std::string> expected = firstTitles;
    expected.push_back("Second only");
    EXPECT_EQ(titlesOf(added), expected);

    services->messageBox.answers = {IDYES};
    // The package opened last is the active child, so this closes "second" and the queued IDYES
    // saves it. The check that follows confirms that "first" is the one left.
    Frame()->MDIGetActive()->SendMessage(WM_CLOSE);
    vexa::ui::testing::PumpEvents();
    ASSERT_EQ(Doc(), first);
    EXPECT_EQ(titlesOf(first), firstTitles);
    AddNote("First too");
    EXPECT_EQ(Doc()->GetTitle(), "notes*");
    // Answering no drops "First too", so this close leaves the first package as it was on disk.
    services->messageBox.answers = {IDNO};
    Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    vexa::ui::testing::PumpEvents();
    ASSERT_EQ(Doc(), nullptr);

    // Opening the second package again shows that its new note was stored, not just listed in the
    // window before it closed.
    app->OpenExistingFile(second);
    ASSERT_NE(Doc(), nullptr);
    Tabs()->SetActiveMapIndex(0);
    EXPECT_EQ(NoteTitles(), expected);
}

} // namespace
} // namespace reader_test
