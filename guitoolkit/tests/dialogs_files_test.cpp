/*
 * Runs the toolkit's file and folder dialogs modally without a user: share folder choice,
 * workspace import, replace confirmation and table file rename. A test queues a script, and where
 * needed a file dialog or message box answer, on the fixture's services before it calls DoModal;
 * the script then reads controls and presses buttons from inside that call. What the dialog
 * returned or stored is checked afterwards. The rename tests also check real files in a temporary
 * folder.
 */
#include "core/storage/ov_file_system.h"
#include "core/storage/ov_rt_path.h"
#include "guitoolkit/dialogs/dlg_select_baseline_2_import.h"
#include "guitoolkit/dialogs/dlg_show_confirm_replace_file.h"
#include "guitoolkit/dialogs/fennic_rtb_file_rename_dlg.h"
#include "guitoolkit/dialogs/select_share_folder.h"
#include "guitoolkit/dialogs/workspace_dialog_templates.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"

#include <filesystem>

using namespace vexa::ui;
using vexa::test::TempPath;
using vexa::ui::testing::InputScript;

namespace {

class DialogsFilesTest : public vexa::ui::testing::UiTest {};

TEST_F(DialogsFilesTest, ShareFolderIsShownAndAnsweredWithOneTrailingSeparator) {
    CSelectShareFolder dlg(nullptr, "/srv/share");
    // A folder given to the constructor shows in the edit unchanged; the separator first appears
    // in GetDir.
    services->dialogs.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Select Share Folder");
        EXPECT_EQ(d.GetDlgItemText(IDC_SHARE_FOLDER), "/srv/share");
        d.PressButton(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetDir(), "/srv/share/");

    // GetDir answers here without the dialog being run. Outer blanks are dropped first, so a
    // folder of blanks ends up empty and gets no separator, while "/a/" keeps the one it has. The
    // added separator is "/" even after a path with backslashes.
    const struct {
        const char* folder;
        const char* dir;
    } cases[] = {
        {"D:\\share", "D:\\share/"}, {"  /data/x  ", "/data/x/"}, {"   ", ""}, {"", ""}, {"/a/", "/a/"}};
    for (const auto& c : cases) {
        CSelectShareFolder folder(nullptr, c.folder);
        EXPECT_EQ(folder.GetDir(), c.dir) << c.folder;
    }

    // Without a folder the stored default shows; Save As Default stores the edit's folder.
    OVFileSystem::SetShareFolder("/stored");
    CSelectShareFolder stored;
    // The default reads back with its separator. Saving " /new " stores "/new/" and leaves the
    // dialog open. The edit is then emptied before OK, which shows that the saved default does not
    // stand in for an empty answer.
    services->dialogs.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_SHARE_FOLDER), "/stored/");
        d.SetDlgItemText(IDC_SHARE_FOLDER, " /new ");
        d.PressButton(IDC_SHARE_SAVE_DEFAULT);
        EXPECT_FALSE(d.IsEnded());
        d.SetDlgItemText(IDC_SHARE_FOLDER, "");
        d.PressButton(IDOK);
    });
    EXPECT_EQ(stored.DoModal(), IDOK);
    EXPECT_EQ(OVFileSystem::GetShareFolder(), "/new/");
    EXPECT_EQ(stored.GetDir(), "") << "an empty folder stays empty";
}

TEST_F(DialogsFilesTest, BrowsingPreselectsLocalFoldersAndAddsOneSeparator) {
    // A start path with two leading slashes or backslashes is not handed to the chooser, so
    // initialDir is empty for it. The chosen "/" already ends in a separator and does not become
    // "//".
    const struct {
        const char* start;
        const char* preselected;
        const char* chosen;
        const char* shown;
    } cases[] = {
        {"/srv/a", "/srv/a", "/mnt/b", "/mnt/b/"},
        {"/srv/a", "/srv/a", "/", "/"},
        {"//server/share", "", "/mnt/c/", "/mnt/c/"},
        {"\\\\server\\share", "", "/x", "/x/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        CSelectShareFolder dlg(nullptr, c.start);
        // The answer has to be queued before DoModal, because the script presses Browse while
        // DoModal is running.
        services->fileDialog.answers.push_back({IDOK, {c.chosen}});
        services->dialogs.scripts.push_back([&](CDialog& d) {
            d.PressButton(IDC_SHARE_BROWSE);
            EXPECT_EQ(d.GetDlgItemText(IDC_SHARE_FOLDER), c.shown);
            d.PressButton(IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        ASSERT_FALSE(services->fileDialog.asked.empty());
        EXPECT_TRUE(services->fileDialog.asked.back().folder);
        EXPECT_EQ(services->fileDialog.asked.back().initialDir, c.preselected);
        EXPECT_EQ(dlg.GetDir(), c.shown);
    }
    // A cancelled browse changes nothing.
    CSelectShareFolder dlg(nullptr, "/keep");
    services->fileDialog.answers.push_back({IDCANCEL, {}});
    services->dialogs.scripts.push_back([](CDialog& d) {
        d.PressButton(IDC_SHARE_BROWSE);
        EXPECT_EQ(d.GetDlgItemText(IDC_SHARE_FOLDER), "/keep");
    });
    dlg.DoModal();
}

TEST_F(DialogsFilesTest, WorkspaceImportShowsTheRootAndAnswersItemDataZero) {
    for (const char* root : {"", "/share/root/"}) {
        SCOPED_TRACE(root);
        CDlgSelectBaseline2Import dlg(nullptr, root);
        services->dialogs.scripts.push_back([&](CDialog& d) {
            EXPECT_EQ(d.GetWindowText(), "Import Workspace");
            EXPECT_EQ(d.GetDlgItemText(IDC_WORKSPACE_ROOT), std::string(root).empty() ? "" : "/share/root");
            EXPECT_EQ(dlg.List().GetColumnCount(), 3);
            EXPECT_EQ(dlg.List().GetColumnWidth(2), 200);
            // There is no row to select, yet OK still closes with IDOK, so IDOK alone does not
            // prove a selection.
            EXPECT_EQ(dlg.List().GetItemCount(), 0);
            d.PressButton(IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.GetSelectedData(), 0u);
    }
}

TEST_F(DialogsFilesTest, ReplaceConfirmationDescribesBothFilesAndReportsTheAction) {
    // Sizes round up to whole kilobytes: 1 byte gives 1 K, 1024 bytes still 1 K, 1025 give 2 K,
    // and an empty file 0 K.
    const struct {
        size_t size;
        const char* kilobytes;
    } sizes[] = {{0, "0 K"}, {1, "1 K"}, {1024, "1 K"}, {1025, "2 K"}};
    for (const auto& s : sizes) {
        const std::string path = TempPath("size" + std::to_string(s.size));
        vexa::test::WriteFile(path, std::string(s.size, 'x'));
        const std::string text = CDlgShowConfirmReplaceFile::DescribeFile(path);
        EXPECT_EQ(text.substr(0, text.find('\n')), s.kilobytes);
        EXPECT_EQ(text.find("\nmodified: "), text.find('\n'));
        // The size text, 11 characters for the line break and "modified: ", and 19 for the time: 3
        // + 11 + 19 = 33 for "2 K". The time depends on the run, so only its length is checked.
        EXPECT_EQ(text.size(), std::string(s.kilobytes).size() + 11 + 19) << text;
    }
    EXPECT_EQ(CDlgShowConfirmReplaceFile::DescribeFile(TempPath("missing")), "");

    const std::string source = TempPath("from/table.csv");
    vexa::test::WriteFile(source, std::string(1025, 'x'));
    // IDOK and Yes to All both end the dialog with IDOK, so only GetAction tells them apart; No
    // ends it with IDCANCEL and action 3.
    const struct {
        uint32_t button;
        int result;
        int action;
    } answers[] = {{IDOK, IDOK, 1}, {IDC_REPLACE_YES_TO_ALL, IDOK, 2}, {IDC_REPLACE_NO, IDCANCEL, 3}};
    for (const auto& a : answers) {
        CDlgShowConfirmReplaceFile dlg;
        // The destination string is a temporary that dies at the end of this statement, so the
        // dialog must not rely on its pointer later. The heading takes its name from the source,
        // table.csv, and the absent destination gets an empty description.
        dlg.SetSourceAndDestFile(source.c_str(), TempPath("to/missing.csv").c_str());
        services->dialogs.scripts.push_back([&](CDialog& d) {
            EXPECT_EQ(d.GetWindowText(), "Confirm File Replace");
            EXPECT_EQ(d.GetDlgItemText(IDC_REPLACE_HEADING),
                      "This Folder already contains a file named \"table.csv\"");
            EXPECT_EQ(d.GetDlgItemText(IDC_REPLACE_SOURCE_TEXT).substr(0, 4), "2 K\n");
            EXPECT_EQ(d.GetDlgItemText(IDC_REPLACE_DEST_TEXT), "");
            d.PressButton(a.button);
        });
        EXPECT_EQ(dlg.DoModal(), a.result);
        EXPECT_EQ(dlg.GetAction(), a.action);
    }
    // Escape cancels with action 0.
    CDlgShowConfirmReplaceFile dlg;
    dlg.SetSourceAndDestFile(source.c_str(), source.c_str());
    // The key goes to the No button, yet the action is 0 and not 3, so a caller can tell a
    // dismissal from a pressed No.
    services->dialogs.scripts.push_back(
        [](CDialog& d) { InputScript(d.GetControl(IDC_REPLACE_NO)).Key(Qt::Key_Escape).Run(); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetAction(), 0);
}

// Fixture for the rename dialog. TableFile and Prepare share "R1", "vrf", the folder and the
// default type 8; if they differed, the dialog would look for another file than the one the test
// wrote.
class DialogsFilesRenameTest : public DialogsFilesTest {
protected:
    // The stored table file of name in the folder.
    std::string TableFile(const std::string& name, int type = 8) const {
        return folder + "/" + COVRTPath::GetRtbFileName("R1", name, "vrf", type);
    }
    void Prepare(CFennicRtbFileRenameDlg& dlg, const std::string& oldName, int save, int type = 8) {
        dlg.m_type = type;
        dlg.m_oldName = oldName;
        dlg.m_first = "R1";
        dlg.m_third = "vrf";
        dlg.m_folder = folder; // joined with a separator
        // 1 copies the file and keeps the old one, 0 moves it; the caption's verb follows the same
        // field.
        dlg.m_save = save;
    }
    // Runs the dialog, typing newName into the edit and pressing the rename button.
    int Run(CFennicRtbFileRenameDlg& dlg, const std::string& newName) {
        services->dialogs.scripts.push_back([&dlg, newName](CDialog& d) {
            dlg.m_nameEdit.SetWindowText(newName);
            d.PressButton(IDC_RENAME_OK);
            // A refused name leaves the dialog open. Pressing Cancel lets DoModal return, so a
            // refusal reaches the test as IDCANCEL.
            if (!d.IsEnded())
                d.PressButton(IDCANCEL);
        });
        return dlg.DoModal();
    }
    std::string folder = TempPath("tables");
};

TEST_F(DialogsFilesRenameTest, CaptionsNameTheTableTypeAndTheEditTakes32Characters) {
    // m_save picks the verb and m_type the table name; a type without a name of its own, here 3,
    // reads "Unknown Type".
    const struct {
        int type;
        int save;
        const char* caption;
    } cases[] = {{8, 1, "Save MAC Table"}, {3, 0, "Rename Unknown Type"}, {1, 0, "Rename Route Table"},
                 {4, 1, "Save ARP Table"}, {16, 0, "Rename Port Mapper"}, {32, 0, "Rename CDP Table"}};
    for (const auto& c : cases) {
        CFennicRtbFileRenameDlg dlg;
        Prepare(dlg, "  old  ", c.save, c.type);
        services->dialogs.scripts.push_back([&](CDialog& d) {
            EXPECT_EQ(d.GetWindowText(), c.caption);
            EXPECT_EQ(dlg.m_nameEdit.GetWindowText(), "old");
            // Enter does not close it.
            d.SendMessage(WM_COMMAND, IDOK);
            EXPECT_FALSE(d.IsEnded());
            d.PressButton(IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }

    CFennicRtbFileRenameDlg dlg;
    Prepare(dlg, "", 0);
    services->dialogs.scripts.push_back([&](CDialog& d) {
        dlg.m_nameEdit.SetWindowText("");
        InputScript(dlg.m_nameEdit).Type(std::string(33, 'n')).Run();
        EXPECT_EQ(dlg.m_nameEdit.GetWindowText(), std::string(32, 'n'));
        d.PressButton(IDCANCEL);
    });
    dlg.DoModal();
}

TEST_F(DialogsFilesRenameTest, RenamesOrCopiesTheTableFileOrRefusesWithAMessage) {
    // The steps build on each other: the refusals must leave "old" in place, the copy keeps it,
    // the rename moves it away, and the last step needs it gone.
    vexa::test::WriteFile(TableFile("old"), "rows");
    vexa::test::WriteFile(TableFile("taken"), "other");

    // Refusals keep the dialog open with their message.
    const struct {
        const char* name;
        const char* message;
    } refusals[] = {{"   ", "Please enter a different name."},
                    {"old", "Please enter a name different than the old one."},
                    {"taken", "The file already exists,please enter a new filename."}};
    for (const auto& r : refusals) {
        CFennicRtbFileRenameDlg dlg;
        Prepare(dlg, "old", 0);
        // Each refusal opens a message box, which takes this queued answer. The asked list grows
        // over the passes, so back() is the latest box.
        services->messageBox.answers.push_back(IDOK);
        EXPECT_EQ(Run(dlg, r.name), IDCANCEL) << r.name;
        ASSERT_FALSE(services->messageBox.asked.empty());
        EXPECT_EQ(services->messageBox.asked.back().text, r.message);
        EXPECT_EQ(dlg.m_oldName, "old");
    }

    // Saving copies; a name differing only in case is a new name.
    CFennicRtbFileRenameDlg save;
    Prepare(save, "old", 1);
    EXPECT_EQ(Run(save, "OLD"), IDOK);
    // m_oldName takes the new name on success and keeps the old one after a refusal or a failure.
    EXPECT_EQ(save.m_oldName, "OLD");
    EXPECT_EQ(vexa::test::ReadFile(TableFile("OLD")), "rows");
    EXPECT_TRUE(vexa::test::Exists(TableFile("old")));

    // Renaming moves.
    CFennicRtbFileRenameDlg rename;
    Prepare(rename, "old", 0);
    EXPECT_EQ(Run(rename, " new "), IDOK);
    EXPECT_EQ(rename.m_oldName, "new");
    EXPECT_EQ(vexa::test::ReadFile(TableFile("new")), "rows");
    EXPECT_FALSE(vexa::test::Exists(TableFile("old")));

    // A file that is gone fails with the caption and " Fail.", ending the dialog.
    CFennicRtbFileRenameDlg gone;
    Prepare(gone, "old", 0);
    services->messageBox.answers.push_back(IDOK);
    EXPECT_EQ(Run(gone, "newer"), IDCANCEL);
    EXPECT_EQ(services->messageBox.asked.back().text, "Rename MAC Table Fail.");
    EXPECT_EQ(gone.m_oldName, "old");
}

} // namespace
