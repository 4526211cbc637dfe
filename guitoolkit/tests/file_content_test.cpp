/*
 * Checks the dialog that shows a text file and, if allowed, edits and saves it. A test writes a
 * file into the fixture's folder, mostly opens it modeless with Open, sends keys or commands and
 * then looks at the editor, the file and the questions asked. Answers for message boxes, file
 * dialogs and the callback are queued before the input that needs them. Loading ends rows with CR
 * LF and adds a space when the byte count is even, which explains the space at the end of many
 * expected texts.
 */
#include "guitoolkit/dialogs/file_content_resources.h"
#include "guitoolkit/tests/file_content_test_support.h"
#include "platform/ui/wnd/messages.h"
#include "testing/file_helpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <filesystem>
#include <string>

namespace file_content_test {
namespace {

using namespace vexa::ui;
using vexa::test::ReadFile;

constexpr uint32_t kF3 = 0x72;
constexpr uint32_t kF4 = 0x73; // also the key code of a lower-case "s"

TEST_F(FileContentTest, SizeAtThreeMegabytesAsksFirstAndAMissingFileIsReported) {
    // Few long comment rows, so the editor and its colouring have little to do.
    const std::string row = "! " + std::string(4093, 'x') + "\n";
    // A row is 4096 bytes, so 767 of them make 3141632 and one more would pass the target; the
    // fill after the loop adds the remaining 4095. The result is one byte short of 3 * 1024 *
    // 1024.
    std::string below;
    while (below.size() + row.size() <= 3145727)
        below += row;
    below += std::string(3145727 - below.size(), '!');
    ASSERT_EQ(below.size(), 3145727u);
    const std::string small = File("below.txt", below);
    // One byte more reaches 3145728, the size that brings the question.
    const std::string large = File("at.txt", below + "!");

    ASSERT_NE(Open(small, false), nullptr);
    EXPECT_TRUE(services->messageBox.asked.empty()) << "3145727 bytes open without a question";

    services->messageBox.answers = {IDNO};
    EXPECT_EQ(Open(large, false), nullptr);
    ASSERT_EQ(services->messageBox.asked.size(), 1u);
    EXPECT_EQ(services->messageBox.asked[0].text, "The file size is larger than 3 MB, continue?");
    EXPECT_EQ(services->messageBox.asked[0].caption, "Orvant Corrin");
    EXPECT_EQ(services->messageBox.asked[0].type, MB_YESNO | MB_ICONQUESTION);

    services->messageBox.answers = {IDOK};
    EXPECT_EQ(Open(m_folder + "/missing.txt", false), nullptr);
    EXPECT_EQ(services->messageBox.asked.back().text, "The configuration file does not exist.");
    EXPECT_EQ(services->messageBox.asked.back().type, MB_OK | MB_ICONWARNING);
    CShowFileContentDlg::ShowFileContent("", false, false, 0, false, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(services->messageBox.asked.size(), 2u) << "an empty path does nothing";
}

TEST_F(FileContentTest, LoadingEndsRowsWithCrLfAndHandsTheEditorAnOddLength) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string shown;
    };
    // ab and cd with their breaks are 8 bytes, so a space makes 9; abc with its break is 5 and
    // stays. CRs right before the LF belong to the break, while one inside a row becomes a space.
    // The converted last letter of the code page case takes two bytes, which makes 7, so bytes
    // count and not characters. NUL bytes vanish, and that literal needs its length of 11 because
    // it would otherwise end at the first of them.
    const Case cases[] = {
        {"no final break", "ab\r\ncd", "ab\r\ncd\r\n "},
        {"empty", "", " "},
        {"odd already", "abc\n", "abc\r\n"},
        {"lone CR inside a row", "a\rb\r\r\n", "a b\r\n"},
        {"legacy code page", "caf\xE9\n", "caf\xC3\xA9\r\n"},
        {"NUL bytes", std::string("a\0b\r\0\nlast\n", 11), "ab\r\nlast\r\n "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CShowFileContentDlg* dlg = Open(File("load.txt", c.bytes), false);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->GetEditCtrl().GetText(), c.shown);
        EXPECT_EQ(dlg->GetWindowText(), m_folder + "/load.txt");
        // What loading adds to the text does not count as a change.
        EXPECT_FALSE(dlg->IsModified());
        CShowFileContentDlg::DestroyModalessDlg(dlg);
        vexa::ui::testing::PumpEvents();
    }
    EXPECT_TRUE(CShowFileContentDlg::ModalessDlgs().empty()) << "destroyed dialogs leave the list";
}

TEST_F(FileContentTest, ReadOnlyDialogRefusesEveryEditAndHasNoSaveItem) {
    const std::string path = File("ro.txt", "hostname r1\nip route\n");
    CShowFileContentDlg* dlg = Open(path, false);
    ASSERT_NE(dlg, nullptr);
    CXTPSyntaxEditCtrlExt& edit = dlg->GetEditCtrl();
    const std::string before = edit.GetText();

    // The attempts go in as characters, keys, menu commands and a shortcut, since a refusal of one
    // would not prove that the others are refused.
    Type(*dlg, "xy");
    Key(*dlg, VK_DELETE);
    Char(*dlg, VK_BACK);
    // Gives Cut something to remove, and leaves a selection for the Copy item checked below.
    edit.SelectAll();
    dlg->SendMessage(WM_COMMAND, ID_EDIT_CUT, 0);
    services->clipboard.text = "pasted";
    dlg->SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
    Key(*dlg, 'V', true);
    dlg->SendMessage(WM_COMMAND, ID_EDIT_REPLACE, 0);
    ASSERT_NE(dlg->GetFindReplaceDlg(), nullptr);
    dlg->GetFindReplaceDlg()->m_csFindText = "ip";
    // The text holds ip, so 0 means a refusal and not a missing match.
    EXPECT_EQ(edit.ReplaceAll("ip", "ipv6", false, false), 0);
    EXPECT_EQ(edit.GetText(), before);
    EXPECT_FALSE(dlg->IsModified());

    CCmdUI paste(ID_EDIT_PASTE), replace(ID_EDIT_REPLACE), copy(ID_EDIT_COPY);
    dlg->OnUpdateCmdMsg(paste);
    dlg->OnUpdateCmdMsg(replace);
    dlg->OnUpdateCmdMsg(copy);
    EXPECT_FALSE(paste.IsEnabled());
    EXPECT_FALSE(replace.IsEnabled());
    EXPECT_TRUE(copy.IsEnabled()) << "copying a selection stays possible";

    const CMenu* file = dlg->GetMenu().GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->FindItem(ID_FILE_SAVE), nullptr);
    EXPECT_NE(file->FindItem(ID_FILE_SAVE_AS), nullptr);
    CShowFileContentDlg* editable = Open(File("rw.txt", "x"), true);
    ASSERT_NE(editable, nullptr);
    EXPECT_EQ(editable->GetMenu().GetSubMenu(0)->GetMenuString(ID_FILE_SAVE, MF_BYCOMMAND), "&Save\tCtrl+S");
}

TEST_F(FileContentTest, SaveAsAppendsTxtUnlessTheNameEndsInTxtOrConfig) {
    CShowFileContentDlg* dlg = Open(File("device.config", "a\nb"), true);
    ASSERT_NE(dlg, nullptr);
    struct Case {
        const char* chosen;
        const char* written;
    };
    // The ending is compared without regard to case, and .txt goes behind a foreign ending rather
    // than in its place: out.cfg becomes out.cfg.txt.
    const Case cases[] = {
        {"out.cfg", "out.cfg.txt"}, {"out.CONFIG", "out.CONFIG"}, {"plain.TXT", "plain.TXT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        services->fileDialog.answers.push_back({IDOK, {m_folder + "/" + c.chosen}});
        dlg->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
        // a and b with their breaks are 6 bytes; the space that loading added is written out with
        // the rest.
        EXPECT_EQ(ReadFile(m_folder + "/" + c.written), "a\r\nb\r\n ");
    }
    const FileDialogRequest& asked = services->fileDialog.asked.front();
    EXPECT_FALSE(asked.open);
    EXPECT_EQ(asked.fileName, "device.config");
    EXPECT_EQ(asked.defaultExt, "config");
    EXPECT_EQ(asked.filter, "Config File (*.config)|*.config|Text File (*.txt)|*.txt|All Files (*.*)|*.*||");
    EXPECT_EQ(dlg->GetFullPath(), m_folder + "/device.config") << "the dialog keeps showing its file";
}

TEST_F(FileContentTest, SaveAsWritesSpecialSpacesAndSeparatorsAsShown) {
    struct Case {
        const char* name;
        std::string row; // UTF-8
    };
    // Qt's QTextDocument::toPlainText gives these back as a plain space and a line break, so a
    // save built on it would change the row.
    const Case cases[] = {
        {"no-break space", "description uplink\u00A0core"},
        {"line separator", "banner a\u2028b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CShowFileContentDlg* dlg = Open(File("special.txt", c.row + "\n"), false);
        ASSERT_NE(dlg, nullptr);
        ASSERT_EQ(dlg->GetEditCtrl().GetLineText(1), c.row);
        services->fileDialog.answers.push_back({IDOK, {m_folder + "/copy.txt"}});
        dlg->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
        const std::string shown = c.row + "\r\n";
        // Both rows come to an even number of bytes, 26 and 14 with the break, so both files end
        // in the added space.
        EXPECT_EQ(ReadFile(m_folder + "/copy.txt"), shown.size() % 2 ? shown : shown + " ");
        CShowFileContentDlg::DestroyModalessDlg(dlg);
        vexa::ui::testing::PumpEvents();
    }
}

TEST_F(FileContentTest, CtrlHOpensReplaceWithoutTypingABackspace) {
    CShowFileContentDlg* dlg = Open(File("ctrl.txt", "vlan 10\n"), true);
    ASSERT_NE(dlg, nullptr);
    CXTPSyntaxEditCtrlExt& edit = dlg->GetEditCtrl();
    edit.SetCurPos(1, 5);
    // Real Qt key events go to the text widget, because Ctrl+H and Backspace share the character
    // code 8 and a mix-up arises where keys become characters. sendEvent delivers at once and
    // takes no ownership, so the events may live on the stack.
    auto press = [&](Qt::Key key, Qt::KeyboardModifiers mods) {
        QKeyEvent down(QEvent::KeyPress, key, mods), up(QEvent::KeyRelease, key, mods);
        QApplication::sendEvent(edit.TextWidget(), &down);
        QApplication::sendEvent(edit.TextWidget(), &up);
    };
    press(Qt::Key_H, Qt::ControlModifier);
    ASSERT_NE(dlg->GetFindReplaceDlg(), nullptr);
    EXPECT_TRUE(dlg->GetFindReplaceDlg()->IsReplacePage());
    EXPECT_EQ(edit.GetLineText(1), "vlan 10");
    EXPECT_FALSE(dlg->IsModified());

    // Columns count from 1, so 5 is behind the n of vlan, the letter that Backspace removes.
    edit.SetCurPos(1, 5);
    press(Qt::Key_Backspace, Qt::NoModifier);
    EXPECT_EQ(edit.GetLineText(1), "vla 10") << "a key the dialog lets through still types";
}

TEST_F(FileContentTest, CtrlSSavesWithCrLfAndCtrlF4DoesNot) {
    const std::string path = File("keys.txt", "ab\ncd\n");
    CShowFileContentDlg* dlg = Open(path, true);
    ASSERT_NE(dlg, nullptr);
    dlg->GetEditCtrl().SetCurPos(2, 3);
    Type(*dlg, "!");
    ASSERT_TRUE(dlg->IsModified());

    // 0x73 is F4 as a key and s as a character; a shortcut check that mixed up the two would save
    // here.
    Key(*dlg, kF4, true);
    EXPECT_EQ(ReadFile(path), "ab\ncd\n");
    EXPECT_TRUE(dlg->IsModified());
    Key(*dlg, 'S', true);
    // With the ! and the space the text is 10 bytes long: the odd length is arranged on loading
    // and not again on saving.
    EXPECT_EQ(ReadFile(path), "ab\r\ncd!\r\n ");
    EXPECT_FALSE(dlg->IsModified());
    CCmdUI save(ID_FILE_SAVE);
    dlg->OnUpdateCmdMsg(save);
    EXPECT_FALSE(save.IsEnabled()) << "Save waits for the next change";
}

TEST_F(FileContentTest, ClosingAModifiedDialogAsks) {
    const std::string path = File("close.txt", "one\n");
    CShowFileContentDlg* dlg = Open(path, true);
    ASSERT_NE(dlg, nullptr);
    Type(*dlg, "x");

    services->messageBox.answers = {IDCANCEL};
    dlg->SendMessage(WM_COMMAND, ID_FILE_EXIT, 0);
    ASSERT_EQ(services->messageBox.asked.size(), 1u);
    EXPECT_EQ(services->messageBox.asked[0].text, "Do you want to save your modifications?");
    EXPECT_EQ(services->messageBox.asked[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_TRUE(dlg->IsWindow()) << "Cancel keeps the dialog open";

    services->messageBox.answers = {IDNO};
    dlg->SendMessage(WM_COMMAND, ID_FILE_EXIT, 0);
    vexa::ui::testing::PumpEvents();
    EXPECT_TRUE(CShowFileContentDlg::ModalessDlgs().empty()) << "No closes; the dialog deleted itself";
    EXPECT_EQ(ReadFile(path), "one\n");

    CShowFileContentDlg* yes = Open(path, true);
    ASSERT_NE(yes, nullptr);
    Type(*yes, "y");
    services->messageBox.answers = {IDYES};
    Key(*yes, VK_ESCAPE);
    EXPECT_TRUE(yes->IsWindow()) << "Escape is swallowed";
    yes->SendMessage(WM_COMMAND, IDCANCEL, 0);
    // The caret starts in front of the text, hence yone. The result is 6 bytes and still gets no
    // space, as saving does not pad.
    EXPECT_EQ(ReadFile(path), "yone\r\n");
}

TEST_F(FileContentTest, ReuseShowsOnePathInOneReloadedDialog) {
    const std::string path = File("reuse.txt", "first");
    for (const char* content : {"first", "second"}) {
        vexa::test::WriteFile(path, content);
        // The arguments after the path are editable, reuse, kind and modal.
        CShowFileContentDlg::ShowFileContent(path.c_str(), false, true, 0, false, nullptr, nullptr, nullptr,
                                             false);
    }
    ASSERT_EQ(CShowFileContentDlg::ModalessDlgs().size(), 1u);
    CShowFileContentDlg* dlg = CShowFileContentDlg::FindModalessDlg(path.c_str(), 0);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetEditCtrl().GetText(), "second\r\n ");
    EXPECT_TRUE(dlg->IsWindowVisible());
    EXPECT_EQ(CShowFileContentDlg::FindModalessDlg(path.c_str(), 1), nullptr) << "kind must match";

    CShowFileContentDlg::ShowFileContent(path.c_str(), false, false, 0, false, nullptr, nullptr, nullptr,
                                         false);
    EXPECT_EQ(CShowFileContentDlg::ModalessDlgs().size(), 2u) << "without reuse a second dialog opens";
}

TEST_F(FileContentTest, ModalDialogRunsThroughTheDialogRunner) {
    const std::string path = File("modal.txt", "abc\n");
    std::string shown;
    // The runner hands the dialog to this script in place of a user, and the script ends it with
    // IDOK. Capturing shown by reference works because the modal call returns only after the
    // script has run.
    services->dialogs.scripts.push_back([&](CDialog& d) {
        auto& dlg = static_cast<CShowFileContentDlg&>(d);
        shown = dlg.GetEditCtrl().GetText();
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    CShowFileContentDlg::ShowFileContent(path.c_str(), true, false, 0, true, nullptr, nullptr, nullptr,
                                         false);
    EXPECT_EQ(services->dialogs.shown, std::vector<uint32_t>{IDD_SHOW_FILE_CONTENT});
    EXPECT_EQ(shown, "abc\r\n");
    EXPECT_TRUE(CShowFileContentDlg::ModalessDlgs().empty());
}

TEST_F(FileContentTest, QuestionMarkAndTabAreReportedNotInserted) {
    CShowFileContentDlg* dlg = Open(File("hints.txt", "interface e0\n ip\n!\nx\n"), true, true);
    ASSERT_NE(dlg, nullptr);
    CXTPSyntaxEditCtrlExt& edit = dlg->GetEditCtrl();
    edit.SetCurPos(2, 4);
    Char(*dlg, '?');
    // A real Tab press brings both a key message and a character. Two calls in all, the ?
    // included, mean that the pair is reported once.
    Key(*dlg, VK_TAB);
    Char(*dlg, VK_TAB);
    EXPECT_EQ(edit.GetLineText(2), " ip") << "neither is typed";
    ASSERT_EQ(script.calls.size(), 2u);
    EXPECT_EQ(script.calls[0].key, uint32_t('?'));
    EXPECT_EQ(script.calls[0].beforeText, "interface e0\r\n");
    EXPECT_EQ(script.calls[0].lineText, " ip");
    EXPECT_EQ(script.calls[1].key, 9u);

    edit.SetCurPos(4, 1);
    Char(*dlg, '?');
    EXPECT_EQ(edit.GetLineText(4), "?x") << "below a comment row \"?\" is typed";
    EXPECT_EQ(script.calls.back().key, uint32_t('?')) << "and reported as a typed character";

    Key(*dlg, 'I', true);
    EXPECT_EQ(script.calls.back().key, 32u);
    Key(*dlg, VK_BACK);
    Char(*dlg, VK_BACK);
    // One more call follows the 8 within the same press, so the report is the last but one.
    EXPECT_EQ(script.calls[script.calls.size() - 2].key, 8u);
    EXPECT_EQ(edit.GetLineText(4), "x") << "Backspace is reported and still deletes";

    CShowFileContentDlg* silent = Open(File("none.txt", "a\nb\n"), true);
    ASSERT_NE(silent, nullptr);
    silent->GetEditCtrl().SetCurPos(2, 1);
    Char(*silent, '?');
    EXPECT_EQ(silent->GetEditCtrl().GetLineText(2), "b") << "without a callback \"?\" is dropped";
}

TEST_F(FileContentTest, FailedSaveKeepsTheTargetAndTheChanges) {
    // A folder serves as the target: the path exists, so the dialog opens, but it can neither be
    // read as text nor overwritten by a file.
    const std::string folder = m_folder + "/target";
    std::filesystem::create_directories(folder);
    vexa::test::WriteFile(folder + "/inside.txt", "kept");
    CShowFileContentDlg* dlg = Open(folder, true);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetEditCtrl().GetText(), " ") << "a path that cannot be read shows one space";
    Type(*dlg, "z");

    services->messageBox.answers = {IDOK};
    dlg->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
    ASSERT_EQ(services->messageBox.asked.size(), 1u);
    EXPECT_EQ(services->messageBox.asked[0].text, "The system failed to save the file!");
    EXPECT_TRUE(dlg->IsModified());
    EXPECT_EQ(ReadFile(folder + "/inside.txt"), "kept");
    // m_folder started empty and holds just target, so a temporary file left beside it would make
    // the count 2. The {} is the end iterator.
    const auto entries = std::distance(std::filesystem::directory_iterator(m_folder), {});
    EXPECT_EQ(entries, 1) << "no temporary file stays behind";
}

TEST_F(FileContentTest, SaveCallbackDecidesWhoWritesAndMayCloseTheDialog) {
    const std::string path = File("cb.txt", "a\n");
    const std::string other = File("other.txt", "other\n");
    struct Case {
        const char* name;
        int answer;
        bool written;
        bool modified;
    };
    // The callback's answer settles the save: -1 stops it and the text stays modified, 1 means the
    // callback has stored it, so the dialog writes nothing but clears the modified state, and 0
    // leaves the writing to the dialog.
    const Case cases[] = {
        {"refused", -1, false, true},
        {"saved by the callback", 1, false, false},
        {"saved here", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vexa::test::WriteFile(path, "a\n");
        CShowFileContentDlg* dlg = Open(path, true, true);
        ASSERT_NE(dlg, nullptr);
        Type(*dlg, "q");
        // Typing is reported as well; clearing makes calls[0] the call for the save.
        script.calls.clear();
        script.saveAnswers = {c.answer};
        Key(*dlg, 'S', true);
        ASSERT_FALSE(script.calls.empty());
        EXPECT_EQ(script.calls[0].code, 10);
        EXPECT_EQ(script.calls[0].text, "qa\n") << "the callback sees LF breaks";
        EXPECT_EQ(ReadFile(path) != "a\n", c.written);
        EXPECT_EQ(dlg->IsModified(), c.modified);
        CShowFileContentDlg::DestroyAllModalessDlg();
        vexa::ui::testing::PumpEvents();
    }

    // 2 shows the path left in the buffer; a buffer without a terminator is read to its end only.
    CShowFileContentDlg* dlg = Open(path, true, true);
    ASSERT_NE(dlg, nullptr);
    Type(*dlg, "q");
    script.saveAnswers = {2};
    // The callback copies this path into the buffer it is given and answers 2, upon which the
    // dialog loads that file in place of its own.
    script.otherPath = other;
    Key(*dlg, 'S', true);
    EXPECT_EQ(dlg->GetFullPath(), other);
    EXPECT_EQ(dlg->GetEditCtrl().GetText(), "other\r\n");
    script.otherPath.clear();
    // Fills the 260 bytes of the buffer with x and leaves no terminator, so a plain string read
    // would run past the end. The path must come out as exactly 260 characters.
    script.fillBuffer = true;
    script.saveAnswers = {2};
    Type(*dlg, "q");
    Key(*dlg, 'S', true);
    EXPECT_EQ(dlg->GetFullPath(), std::string(260, 'x'));
    script.fillBuffer = false;

    // 3 saves here, reports 11 and closes.
    vexa::test::WriteFile(path, "a\n");
    CShowFileContentDlg::DestroyAllModalessDlg();
    vexa::ui::testing::PumpEvents();
    dlg = Open(path, true, true);
    ASSERT_NE(dlg, nullptr);
    Type(*dlg, "w");
    script.calls.clear();
    script.saveAnswers = {3};
    Key(*dlg, 'S', true);
    ASSERT_GE(script.calls.size(), 2u);
    EXPECT_EQ(script.calls[0].code, 10);
    EXPECT_EQ(script.calls[1].code, 11);
    EXPECT_EQ(script.calls[1].path, path);
    EXPECT_EQ(ReadFile(path), "wa\r\n");
    vexa::ui::testing::PumpEvents();
    EXPECT_TRUE(CShowFileContentDlg::ModalessDlgs().empty());
}

TEST_F(FileContentTest, SentTextIsInsertedOnceAfterADelay) {
    CShowFileContentDlg* dlg = Open(File("sent.txt", "ab\n"), true);
    ASSERT_NE(dlg, nullptr);
    CXTPSyntaxEditCtrlExt& edit = dlg->GetEditCtrl();
    edit.SetCurPos(1, 2);
    // The text travels inside the message as a std::string and not as a pointer in lParam. That is
    // why untyped, which has only a number there, must be left alone.
    Message first(WM_RECEIVE_ELSE_INPUT, 0, 0, std::string("XY"));
    Message second(WM_RECEIVE_ELSE_INPUT, 0, 0, std::string("ignored"));
    Message untyped(WM_RECEIVE_ELSE_INPUT, 0, 12345);
    edit.SendMessage(untyped);
    EXPECT_FALSE(edit.IsInsertPending()) << "a message without its text is not read";
    edit.SendMessage(first);
    // Arrives while the first text is waiting and is dropped, not queued.
    edit.SendMessage(second);
    EXPECT_EQ(edit.GetLineText(1), "ab");
    // At 119 nothing may have happened yet; the next step completes the 120 that the insertion
    // waits for.
    clock->Advance(119);
    EXPECT_EQ(edit.GetLineText(1), "ab");
    clock->Advance(1);
    EXPECT_EQ(edit.GetLineText(1), "aXYb");
    EXPECT_FALSE(edit.IsInsertPending());
    EXPECT_TRUE(dlg->IsModified());
}

TEST_F(FileContentTest, MarginClicksAndKeysToggleAndVisitBookmarks) {
    CShowFileContentDlg* dlg = Open(File("marks.txt", "r1\nr2\nr3\nr4\n"), false);
    ASSERT_NE(dlg, nullptr);
    CXTPSyntaxEditCtrlExt& edit = dlg->GetEditCtrl();
    SyntaxEditNotify click{IDC_FILE_CONTENT_EDIT, SEN_MARGINCLICKED, 3};
    Message msg(WM_NOTIFY, IDC_FILE_CONTENT_EDIT, 0, click);
    EXPECT_EQ(dlg->SendMessage(msg), 1);
    EXPECT_TRUE(edit.HasRowMark(3, kMarkBookmark));
    EXPECT_EQ(edit.GetCurrentDocumentRow(), 3);

    edit.SetCurPos(1, 1);
    Key(*dlg, VK_F2, true);
    EXPECT_EQ(edit.GetMarkedRows(kMarkBookmark), (std::vector<int>{1, 3}));
    // The caret is on row 1, so F2 goes to 3 and from there round to 1. The previous bookmark from
    // row 1 is then found the other way round, at 3.
    Key(*dlg, VK_F2);
    EXPECT_EQ(edit.GetCurrentDocumentRow(), 3);
    Key(*dlg, VK_F2);
    EXPECT_EQ(edit.GetCurrentDocumentRow(), 1) << "wraps to the first bookmark";
    dlg->SendMessage(WM_COMMAND, ID_PREV_BOOKMARK, 0);
    EXPECT_EQ(edit.GetCurrentDocumentRow(), 3);

    CShowFileContentDlg::ShowFileContent(dlg->GetFullPath().c_str(), false, true, 0, false, nullptr, nullptr,
                                         nullptr, false);
    EXPECT_TRUE(edit.GetMarkedRows(kMarkBookmark).empty()) << "a reload drops the bookmarks";
}

TEST_F(FileContentTest, FindTakesTheWordAtTheCaretAndFindNextWraps) {
    CShowFileContentDlg* dlg = Open(File("find.txt", "vlan 10\nname\tvlan\nvlan 20\n"), false);
    ASSERT_NE(dlg, nullptr);
    CXTPSyntaxEditCtrlExt& edit = dlg->GetEditCtrl();
    edit.SetCurPos(1, 2);
    Key(*dlg, 'F', true);
    ASSERT_NE(dlg->GetFindReplaceDlg(), nullptr);
    EXPECT_EQ(dlg->GetFindReplaceDlg()->m_csFindText, "vlan");
    EXPECT_TRUE(dlg->GetFindReplaceDlg()->IsWindowVisible());

    // The selection runs from row 2 into row 3, but only the part in row 2 is taken, with the tab
    // behind the four letters widened to four spaces.
    edit.Select(2, 1, 3, 3);
    dlg->SendMessage(WM_COMMAND, ID_EDIT_FIND, 0);
    EXPECT_EQ(dlg->GetFindReplaceDlg()->m_csFindText, "name    vlan") << "cut at the break, tabs widened";

    // Sets the control and not m_csFindText, so Find Next has to fetch the text from the dialog
    // before it searches.
    dlg->GetFindReplaceDlg()->SetDlgItemText(IDC_FR_FIND_TEXT, "vlan"); // typed into the open dialog
    // A match that begins at the caret counts, so the first F3 stays on row 3. No further vlan
    // follows there, and the second F3 goes on from row 1.
    edit.SetCurPos(3, 1);
    Key(*dlg, kF3);
    EXPECT_FALSE(dlg->GetFindReplaceDlg()->IsWindowVisible()) << "Find Next closes the dialog";
    EXPECT_EQ(edit.GetCurrentDocumentRow(), 3);
    EXPECT_EQ(edit.GetSelectionText(), "vlan");
    Key(*dlg, kF3);
    EXPECT_EQ(edit.GetCurrentDocumentRow(), 1) << "wrapped to the start";
}

} // namespace
} // namespace file_content_test
