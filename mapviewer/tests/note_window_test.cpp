// The note window of a document: its tabs, the note operations driven through its interface with scripted
// dialogs, loading and saving of note files, and the export of every note.
#include "core/settings/global_set.h"
#include "graphics/map/map_note_file.h"
#include "graphics/map/map_note_item_property.h"
#include "graphics/map/net_map.h"
#include "mapviewer/center/gui_map_viewer_center_impl.h"
#include "mapviewer/notes/dlg_map_note_name.h"
#include "mapviewer/notes/dlg_map_note_new.h"
#include "mapviewer/notes/dlg_map_note_tab.h"
#include "mapviewer/notes/map_note_tab_control.h"
#include "mapviewer/tests/viewer_test_support.h"
#include "testing/file_helpers.h"

#include <cctype>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
using namespace vexa::ui;

namespace {

// Opens a one-page document and puts a note window on it. A test changes the notes in map, calls
// SwitchMapNotes to rebuild the tabs from them, and then drives the window. The dialogs and boxes
// inside such a call run at once, so their scripts and answers are queued beforehand. Note texts
// lie as files in the folder notes, which lets a test compare three things: the map's list, the
// tabs and the files.
class NoteWindowTest : public viewer_test::ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        const std::string path = work + "/Lone.map";
        viewer_test::WritePage(path, 5);
        ASSERT_NE(Open(path), nullptr);
        // Borrowed from the open document, so it is valid until the base fixture's TearDown.
        map = Host()->Page(0);
        ASSERT_EQ(map->GeMapNoteNum(), 1) << "the default note";
        notes = NoteFolderOf(*map);
        window = std::make_unique<CDlgMapNoteTab>(frame.get());
        ASSERT_TRUE(window->Create(frame.get()));
        window->SetTopoDoc(Doc());
    }
    void TearDown() override {
        // The window was created on the base fixture's frame and shows its document, so it goes
        // before they do.
        window.reset();
        ViewerTest::TearDown();
    }

    // A note added to the page (not yet shown); with a body, its file is written in the note folder.
    XMapNoteItemProperty* AddNote(const std::string& title, const std::string& body = "",
                                  const std::string& docName = "", const std::string& content = "") {
        // Handed over to the map below and not deleted here. The returned pointer is good for as
        // long as the map keeps the note.
        auto* note = new XMapNoteItemProperty;
        note->Title = title;
        note->DocType = "RTF";
        // Counting up from 100000000000 keeps the last group at twelve digits, as a GUID has: the
        // first note of a test gets "{00000000-0000-0000-0000-100000000001}.rtf". The counter
        // moves only when no name was given.
        note->DocName = docName.empty()
                            ? "{00000000-0000-0000-0000-" + std::to_string(100000000000 + ++m_made) + "}.rtf"
                            : docName;
        note->Content = content;
        // Without a body no file is written, which is how tests get a note whose file is missing.
        if (!body.empty())
            vexa::test::WriteFile(notes + note->DocName, "{\\rtf1\\ansi " + body + "}");
        // The current count as position puts the note at the end of the list, unlike the window's
        // own AddMapNote, which puts it first.
        map->AddMapNote(note, map->GeMapNoteNum());
        return note;
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> out;
        // Reads the tabs and not the map, so the result shows the order on screen and stays
        // unchanged until the window is told of a change.
        for (int i = 0; i < window->GetNoteCount(); ++i)
            out.push_back(window->GetTabControl().GetItemText(i));
        return out;
    }
    // Queues a name dialog that presses OK once for each name (and cancels if none was accepted).
    void ScriptNames(std::vector<std::string> names, std::string* proposed = nullptr) {
        // The names are copied into the script, but proposed is kept as a pointer, so the caller's
        // string must still exist when the dialog runs. It receives the field's text before
        // anything is typed.
        services->dialogs.scripts.push_back([names, proposed](CDialog& d) {
            if (proposed)
                *proposed = d.GetDlgItemText(CDlgMapNoteName::IDC_NAME);
            for (const std::string& name : names) {
                // An accepted name ends the dialog; names left over are then not used.
                if (d.IsEnded())
                    break;
                // "<same>" presses OK on whatever the field holds at that moment, which after a
                // refusal need not be the name typed last.
                if (name != "<same>")
                    d.SetDlgItemText(CDlgMapNoteName::IDC_NAME, name);
                d.PressButton(IDOK);
            }
        });
    }

    CNetMap* map = nullptr;
    std::string notes;
    std::unique_ptr<CDlgMapNoteTab> window;

private:
    int m_made = 0;
};

TEST_F(NoteWindowTest, TabsFollowTheTitlesAndTheLastIsSelected) {
    map->CleanMapNote();
    AddNote("b");
    AddNote("A");
    AddNote("a");
    window->SwitchMapNotes(map);
    // Sorting ignores case: "b", "A", "a" become "A", "a", "b", and the two that differ only in
    // case keep the order in which they were added.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"A", "a", "b"}));
    EXPECT_EQ(window->GetTabControl().GetCurSel(), 2);
    EXPECT_EQ(window->GetCurrentMapNote(), window->GetNotePage(2));

    window->SwitchMapNotes(map);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"A", "a", "b"})) << "the old tabs went";
    // Switching to no map leaves the three tabs alone; it takes DeleteMapNotes to empty the
    // window.
    window->SwitchMapNotes(nullptr);
    EXPECT_EQ(window->GetNoteCount(), 3);
    window->DeleteMapNotes(nullptr);
    EXPECT_EQ(window->GetNoteCount(), 0);
}

TEST_F(NoteWindowTest, AddChecksTheNameAndPutsTheNoteFirst) {
    window->SwitchMapNotes(map);
    std::string proposed;
    // Names are trimmed before they are checked. The blanks become empty, " Note1 " matches the
    // default note, and "  Mine " is accepted as "Mine". The proposal is Note2 because Note1 is
    // taken.
    ScriptNames({"   ", " Note1 ", "  Mine "}, &proposed);
    services->messageBox.answers = {IDOK, IDOK};
    window->AddMapNote();
    EXPECT_EQ(proposed, "Note2");
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"The name of map note can not be empty.",
                                        "The name of map note exist, please enter an other name."}));
    for (const auto& box : services->messageBox.asked)
        EXPECT_EQ(box.Icon(), MB_ICONSTOP);

    ASSERT_EQ(map->GeMapNoteNum(), 2);
    // The list and the tabs differ here: the new note comes first in the map, while its tab is
    // appended after Note1 without sorting.
    const XMapNoteItemProperty* note = map->GetMapNote().front();
    EXPECT_EQ(note->Title, "Mine");
    EXPECT_EQ(note->Author, CGlobalSet::Instance()->GetCurUser());
    EXPECT_EQ(note->DocType, "RTF");
    EXPECT_TRUE(IsNoteFileName(note->DocName)) << note->DocName;
    // Each d stands for a digit and every other character for itself. The length is asserted first
    // because the loop indexes the time by the positions of this pattern.
    const std::string shape = "dddd-dd-dd dd:dd:dd";
    ASSERT_EQ(note->Time.size(), shape.size()) << note->Time;
    for (size_t i = 0; i < shape.size(); ++i)
        EXPECT_TRUE(shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(note->Time[i])) != 0
                                    : note->Time[i] == shape[i])
            << note->Time;
    EXPECT_TRUE(note->own);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Note1", "Mine"}));
    EXPECT_EQ(window->GetTabControl().GetCurSel(), 1);
    EXPECT_TRUE(window->IsEmptyMapNote());
    EXPECT_TRUE(map->IsModified());
    EXPECT_EQ(Doc()->GetTitle(), "Lone*");

    // A script that presses nothing counts as a cancel, so the map still has two notes afterwards.
    services->dialogs.scripts.push_back([](CDialog&) {}); // cancelled
    window->AddMapNote();
    EXPECT_EQ(map->GeMapNoteNum(), 2);
}

TEST_F(NoteWindowTest, RenameRefusesAnUnchangedName) {
    AddNote("Other");
    window->SwitchMapNotes(map);
    ASSERT_EQ(Captions(), (std::vector<std::string>{"Note1", "Other"}));
    // SwitchMapNotes selects the last tab, so the first has to be chosen before renaming Note1.
    window->GetTabControl().SetCurSel(0);
    const std::string file = map->FindMapNote("Note1")->DocName;
    // The third entry brings the "please change" message again and not the "exist" one. After
    // "Other" is refused, the field must therefore hold the current name Note1 once more.
    ScriptNames({"<same>", "Other", "<same>", "Renamed"});
    services->messageBox.answers = {IDOK, IDOK, IDOK};
    window->RenameMapNote();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Please change the name of map note.",
                                                    "The name of map note exist, please enter an other name.",
                                                    "Please change the name of map note."}));
    // Renaming leaves the tab where it was: "Renamed" stays in front of "Other" although it sorts
    // behind it.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Renamed", "Other"}));
    ASSERT_NE(map->FindMapNote("Renamed"), nullptr);
    EXPECT_EQ(map->FindMapNote("Renamed")->DocName, file) << "the file keeps its name";
    EXPECT_EQ(map->FindMapNote("Note1"), nullptr);
    EXPECT_TRUE(map->IsModified());
}

// A title longer than can be typed, as a page may hold, is offered whole: OK on it is no change, and a
// shorter name still renames.
TEST_F(NoteWindowTest, RenameOffersALongTitleWhole) {
    // 70 letters followed by a character of three bytes and one of four in UTF-8. A length limit
    // applied to the proposal would drop or split them, and the comparison with the whole title
    // would fail.
    const std::string title = std::string(70, 'x') + "\xE6\x9D\xB1\xF0\x9F\x98\x80";
    map->GetMapNote().front()->Title = title;
    window->SwitchMapNotes(map);
    std::string proposed;
    ScriptNames({"<same>", "Short"}, &proposed);
    services->messageBox.answers = {IDOK};
    window->RenameMapNote();
    EXPECT_EQ(proposed, title);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Please change the name of map note."});
    EXPECT_EQ(map->GetMapNote().front()->Title, "Short");
    EXPECT_EQ(Captions(), std::vector<std::string>{"Short"});
}

TEST_F(NoteWindowTest, TheLastNoteIsKept) {
    window->SwitchMapNotes(map);
    // A single OK is queued and a single box expected: the refusal comes without a Yes/No question
    // first.
    services->messageBox.answers = {IDOK};
    window->DelMapNote();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The map must have at least one map note!"});
    EXPECT_EQ(window->GetNoteCount(), 1);
    EXPECT_EQ(map->GeMapNoteNum(), 1);

    AddNote("Second");
    // The rebuild shows the added note and selects its tab, the last one, so both delete calls
    // below aim at "Second".
    window->SwitchMapNotes(map);
    services->messageBox.answers = {IDNO, IDYES};
    window->DelMapNote();
    EXPECT_EQ(window->GetNoteCount(), 2) << "answered no";
    window->DelMapNote();
    EXPECT_EQ(Captions(), std::vector<std::string>{"Note1"});
    EXPECT_EQ(map->FindMapNote("Second"), nullptr);
    EXPECT_TRUE(map->IsModified());
}

// A page read from a package may hold two notes of one title, or a title in legacy bytes that the tab shows
// otherwise: deleting or renaming acts on the note shown, never on another one or none.
TEST_F(NoteWindowTest, DeleteAndRenameActOnTheNoteShown) {
    const struct {
        const char* name;
        const char* shownTitle;
        // "Caf\xE9" is not valid UTF-8, so the tab's caption cannot be relied on to equal the
        // stored title. Looking the note up by caption could find nothing there, and with two
        // equal titles it could find the wrong one.
        const char* otherTitle;
    } cases[] = {{"one title twice", "Same", "Same"}, {"legacy bytes", "Caf\xE9", "Beta"}};
    for (const auto& c : cases) {
        for (const bool rename : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (rename ? ", rename" : ", delete"));
            // Each round starts without tabs or notes; otherwise a note renamed in the previous
            // round would still be in the list.
            window->DeleteMapNotes(nullptr);
            map->CleanMapNote();
            // The shown one sorts last either way.
            XMapNoteItemProperty* other = AddNote(c.otherTitle, "other body");
            XMapNoteItemProperty* shown = AddNote(c.shownTitle, "shown body");
            window->SwitchMapNotes(map);
            ASSERT_EQ(window->GetTabControl().GetCurSel(), 1);
            // With equal titles the body is what tells the two apart, so this confirms that the
            // selected tab really belongs to the note called shown.
            ASSERT_EQ(window->GetCurrentMapNote()->GetEditor().GetWindowText(), "shown body");
            // Copied before the delete so that the survivor can be identified by its file, since
            // titles may be equal.
            const std::string otherFile = other->DocName;
            if (rename) {
                ScriptNames({"Renamed"});
                window->RenameMapNote();
                EXPECT_EQ(shown->Title, "Renamed");
                EXPECT_EQ(other->Title, c.otherTitle);
                EXPECT_EQ(window->GetTabControl().GetItemText(1), "Renamed");
                continue;
            }
            services->messageBox.answers = {IDYES};
            window->DelMapNote();
            ASSERT_EQ(map->GeMapNoteNum(), 1);
            EXPECT_EQ(map->GetMapNote().front()->DocName, otherFile) << "the note not shown stays";
            ASSERT_EQ(window->GetNoteCount(), 1);
            EXPECT_EQ(window->GetNotePage(0)->GetEditor().GetWindowText(), "other body");
        }
    }
}

TEST_F(NoteWindowTest, NotesLoadFromTheirFilesOrShowTheirContent) {
    map->CleanMapNote();
    // The leading digits fix the sort order, so that tab i belongs to shown[i].
    AddNote("1 file", "from the file");
    AddNote("2 missing", "", "", "plain content");
    // This file exists and can be read, so seeing "escape content" in the tab proves that the name
    // was turned down, not that the file was missing.
    vexa::test::WriteFile(notes + "../x.rtf", "{\\rtf1 outside}");
    AddNote("3 escape", "", "../x.rtf", "escape content");
    AddNote("4 dots", "", "..", "dots content");
    window->SwitchMapNotes(map);
    const char* const shown[] = {"from the file", "plain content", "escape content", "dots content"};
    for (int i = 0; i < 4; ++i) {
        CHyperLinkEdit& editor = window->GetNotePage(i)->GetEditor();
        EXPECT_EQ(editor.GetWindowText(), shown[i]) << i;
        // Filling the editor must not count as a change; otherwise just showing a page would mark
        // the map as modified and lead to a needless save.
        EXPECT_FALSE(editor.GetModify()) << i;
        EXPECT_TRUE(editor.IsReadOnly()) << i;
        EXPECT_TRUE(editor.IsLoaded()) << i;
    }
    EXPECT_FALSE(map->IsModified());
    // A name that leaves the folder is never a save target either.
    CHyperLinkEdit& escape = window->GetNotePage(2)->GetEditor();
    // Read-only holds back typing but not this call. The change gives both the direct save and the
    // one on rebuilding the tabs a reason to write.
    escape.ReplaceSel("changed ");
    EXPECT_FALSE(escape.SaveNoteFile());
    // Replacing the tabs is the second way to a save, and it must leave the outside file alone as
    // well.
    window->SwitchMapNotes(map);
    EXPECT_EQ(vexa::test::ReadFile(notes + "../x.rtf"), "{\\rtf1 outside}");
}

TEST_F(NoteWindowTest, AModifiedNoteIsSavedBeforeItsTabGoes) {
    const XMapNoteItemProperty* note = AddNote("Saved", "old text");
    window->SwitchMapNotes(map);
    // Index 1, because "Saved" sorts behind the default Note1.
    CHyperLinkEdit& editor = window->GetNotePage(1)->GetEditor();
    ASSERT_EQ(editor.GetWindowText(), "old text");
    editor.SetSel(0, 0);
    editor.ReplaceSel("new ");
    EXPECT_TRUE(editor.GetModify());
    EXPECT_TRUE(map->IsModified()) << "a change after loading marks the page";
    EXPECT_EQ(Doc()->GetTitle(), "Lone*");
    // Replaces the page that editor refers to, so the reference is not used after this. The check
    // goes to the file, where the text must have arrived before the old tab went.
    window->SwitchMapNotes(map);
    EXPECT_EQ(ReadNoteFileText(notes + note->DocName), "new old text");
}

TEST_F(NoteWindowTest, ExportWritesEveryNoteInListOrder) {
    XMapNoteItemProperty* first = map->GetMapNote().front();
    vexa::test::WriteFile(notes + first->DocName, "{\\rtf1\\ansi first body\\par}");
    first->Author = "ann";
    first->Time = "2012-03-05 09:07:02";
    // Has no file on disk; its text comes from Content.
    XMapNoteItemProperty* plain = AddNote("Plain", "", "", "plain body");
    plain->DocType = "TXT";
    plain->Author = "bob";
    AddNote("Gone"); // an RTF note whose file is missing
    AddNote("Escape", "", "../x.rtf");
    vexa::test::WriteFile(notes + "../x.rtf", "{\\rtf1 secret}");

    FileDialogResult chosen;
    chosen.code = IDOK;
    // Chosen without an extension, so the export is expected in notes.rtf.
    chosen.paths = {work + "/out/notes"};
    fs::create_directories(work + "/out");
    services->fileDialog.answers.push_back(chosen);
    window->ExportAllToRTF();
    ASSERT_EQ(services->fileDialog.asked.size(), 1u);
    const std::string text = ReadNoteFileText(work + "/out/notes.rtf");
    // The map's order, not the tabs': sorted by title, Escape and Gone would come before Note1.
    // Gone and Escape appear by title even though no text can be read for them.
    const std::vector<std::string> order = {
        "Note1", "ann", "2012-03-05 09:07:02", "first body", "Plain", "bob", "plain body", "Gone", "Escape"};
    size_t at = 0;
    for (const std::string& piece : order) {
        const size_t found = text.find(piece, at);
        ASSERT_NE(found, std::string::npos) << piece << " in\n" << text;
        // Each search starts behind the previous hit, so the pieces have to occur in exactly this
        // order and not merely somewhere in the text.
        at = found + piece.size();
    }
    EXPECT_EQ(text.find("secret"), std::string::npos);
}

TEST_F(NoteWindowTest, ExportAppendsTheExtensionUnlessItIsAtTheEnd) {
    // The comparison respects case, so "a.RTF" gets a second extension. An ".rtf" in a folder name
    // does not count: "a.rtf/b" becomes "a.rtf/b.rtf". A name like "x.rtfx" is left as it is.
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"/d/notes", "/d/notes.rtf"}, {"/d/x.rtfx", "/d/x.rtfx"}, {"/d/a.rtf", "/d/a.rtf"},
        {"/d/a.RTF", "/d/a.RTF.rtf"}, {".rtf", ".rtf"},           {"a.rtf/b", "a.rtf/b.rtf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDlgMapNoteTab::ExportPath(c.chosen), c.written) << c.chosen;
}

TEST_F(NoteWindowTest, EnterAndEscapeLeaveANotePageOpen) {
    window->SwitchMapNotes(map);
    CDlgMapNoteNew* page = window->GetNotePage(0);
    // IDOK and IDCANCEL are what Enter and Escape send to a dialog. The default handling would end
    // the page and leave its tab without a window.
    page->SendMessage(WM_COMMAND, IDOK);
    page->SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_TRUE(page->IsWindow());
    EXPECT_EQ(window->GetNoteCount(), 1);
}

TEST_F(NoteWindowTest, NoteMenuCopiesAndSelectsAll) {
    map->CleanMapNote();
    AddNote("n", "", "", "some words");
    window->SwitchMapNotes(map);
    CDlgMapNoteNew* page = window->GetNotePage(0);
    // The first menu selects everything and the second copies. The order matters: Copy is grayed
    // while nothing is selected, and becomes available through the selection made by the first
    // menu.
    services->popupMenu.answers = {CDlgMapNoteNew::ID_NOTE_SELECT_ALL, CDlgMapNoteNew::ID_NOTE_COPY};
    page->OnContextMenu(&page->GetEditor(), CPoint(10, 10));
    page->OnContextMenu(&page->GetEditor(), CPoint(10, 10));
    ASSERT_EQ(services->popupMenu.asked.size(), 2u);
    EXPECT_TRUE(services->popupMenu.asked[0].menu.FindItem(CDlgMapNoteNew::ID_NOTE_COPY)->grayed);
    EXPECT_FALSE(services->popupMenu.asked[1].menu.FindItem(CDlgMapNoteNew::ID_NOTE_COPY)->grayed);
    EXPECT_EQ(services->clipboard.text, "some words");
}

TEST_F(NoteWindowTest, TheSidePanelButtonAsksTheFrameThenAdds) {
    window->SwitchMapNotes(map);
    int asked = 0;
    auto* view = dynamic_cast<CView*>(Host()->GetActiveView());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetParentFrame(), nullptr);
    // Counts the requests that reach the frame. The button must ask for the side panel once and
    // then go on to the name dialog.
    view->GetParentFrame()->OnMessage(CDlgMapNoteTab::WM_OPEN_SIDE_PANEL, [&asked](Message&) -> LRESULT {
        ++asked;
        return 0;
    });
    // Cancels the name dialog, so the test covers the way to the dialog without adding a note.
    services->dialogs.scripts.push_back([](CDialog&) {});
    window->ClickMapNoteButton();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(services->dialogs.shown, std::vector<uint32_t>{CDlgMapNoteName::IDD});
}

TEST_F(NoteWindowTest, TheCentreMakesNoteWindowsForFrames) {
    CWnd* made = GuiMapViewerCenterImpl::Instance()->GetMapNoteTabDlg(frame.get());
    ASSERT_NE(dynamic_cast<CDlgMapNoteTab*>(made), nullptr);
    EXPECT_TRUE(made->IsWindow());
    // Destroys only the window; the test does not delete the object, and made is not used again.
    made->DestroyWindow();
    // A frame-less request makes nothing, and lets go of the window that is gone.
    EXPECT_EQ(GuiMapViewerCenterImpl::Instance()->GetMapNoteTabDlg(nullptr), nullptr);
}

} // namespace
