/*
 * Runs the UI services (message boxes, dialogs, popup menus, URL opening, clipboard, mail) with
 * nobody at the screen. The fixture's `services` set is installed in place of the desktop ones: a
 * test queues replies in `answers`, makes the call as application code would, then reads `asked`
 * or `opened` to see what the service received. Replies must be queued before the call, because an
 * unanswered question fails the test unless AllowUnscripted() was called first. Filter parsing and
 * menu editing are checked on plain values, while the file URL and mail tests work on real files
 * in a temporary folder.
 */
#include "platform/ui/dlg/file_dialog.h"
#include "platform/ui/dlg/font_dialog.h"
#include "platform/ui/dlg/menu.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/print_dialog.h"
#include "platform/ui/dlg/shell_services.h"
#include "platform/ui/dlg/stock_services.h"
#include "platform/ui/dlg/ui_services.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/wnd.h"
#include "testing/test_env.h"

#include <gtest/gtest-spi.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace vexa::ui {
namespace {

using WinServicesTest = testing::UiTest;

// Whether every service of a scripted set is the one installed.
class ScriptedServicesProbe {
public:
    // Only a reference is kept, so the scripted set has to outlive the probe.
    explicit ScriptedServicesProbe(testing::ScriptedServices& s) : m_s(s) {}
    bool Installed() const {
        // Compares addresses rather than behaviour: every accessor must return the member object
        // of this very set. One service left over from another set is enough to make the result
        // false.
        return &UiServices::MessageBox() == &m_s.messageBox && &UiServices::FileDialog() == &m_s.fileDialog &&
               &UiServices::PopupMenu() == &m_s.popupMenu && &UiServices::PrintDialog() == &m_s.printDialog &&
               &UiServices::FontDialog() == &m_s.fontDialog && &UiServices::UrlOpen() == &m_s.urlOpen &&
               &UiServices::Clipboard() == &m_s.clipboard && &UiServices::Dialogs() == &m_s.dialogs;
    }

private:
    testing::ScriptedServices& m_s;
};

// Each answer is queued just before the question that uses it up. The recorded questions stay in
// call order, which is why asked[0] is the Yes/No box and asked[2] the plain one.
TEST_F(WinServicesTest, ScriptedMessageBoxAnswersYesAndRecordsTextAndIcon) {
    services->messageBox.answers.push_back(IDYES);
    const int answer = MessageBox("Updating new version now ,Quit now?", "", MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(answer, IDYES);
    services->messageBox.answers.push_back(IDNO);
    EXPECT_EQ(AfxMessageBox("Are you sure you want to delete the map page?", MB_YESNO | MB_ICONQUESTION),
              IDNO);
    services->messageBox.answers.push_back(IDOK);
    EXPECT_EQ(AfxMessageBox("The format of the file is not supported."), IDOK);

    const auto& asked = services->messageBox.asked;
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].text, "Updating new version now ,Quit now?");
    // Icon() and Buttons() split the single type word. MB_YESNO | MB_ICONQUESTION is 0x04 | 0x20 =
    // 0x24, from which Buttons() takes 0x04 and Icon() takes 0x20.
    EXPECT_EQ(asked[0].Icon(), MB_ICONQUESTION);
    EXPECT_EQ(asked[0].Buttons(), MB_YESNO);
    // The third call passed no type at all, so no icon bits are set and the buttons come out as
    // MB_OK, which is 0.
    EXPECT_EQ(asked[2].Icon(), 0u);
    EXPECT_EQ(asked[2].Buttons(), MB_OK);
}

TEST_F(WinServicesTest, UnscriptedQuestionsFailTheTestUnlessAllowed) {
    CMenu menu;
    menu.AppendMenu(MF_STRING, 32981, "Crop Size");
    // Clearing `open` turns the request into a save dialog, and the failure text expected below
    // says "save file dialog" for that reason.
    FileDialogRequest saveMap;
    saveMap.open = false;
    saveMap.title = "Save Map";
    // Puts one question to each of five services and checks the fallback replies: Yes for the
    // Yes/No box, cancel for the file and print dialogs, command 0 for the menu, and the requested
    // colour handed back by the font dialog. It may run only after AllowUnscripted(), since before
    // that every one of these calls adds a test failure.
    const auto askAll = [&] {
        EXPECT_EQ(MessageBox("Delete the page?", "", MB_YESNO), IDYES);
        EXPECT_EQ(UiServices::FileDialog().Run(saveMap).code, IDCANCEL);
        EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, CPoint(1, 2), nullptr), 0u);
        EXPECT_EQ(UiServices::PrintDialog().Run(PrintDialogRequest{}).code, IDCANCEL);
        FontDialogRequest font;
        font.color = RGB(1, 2, 3);
        EXPECT_EQ(UiServices::FontDialog().Run(font).color, RGB(1, 2, 3));
    };
    // EXPECT_NONFATAL_FAILURE passes only when the statement raises exactly one non-fatal failure
    // containing the given text. It also swallows that failure, so the calls below do not fail
    // this test.
    EXPECT_NONFATAL_FAILURE(MessageBox("Delete the page?", "", MB_YESNO),
                            "Unscripted message box \"Delete the page?\"");
    EXPECT_NONFATAL_FAILURE(UiServices::FileDialog().Run(saveMap),
                            "Unscripted save file dialog \"Save Map\"");
    EXPECT_NONFATAL_FAILURE(TrackPopupMenu(menu, TPM_RETURNCMD, CPoint(1, 2), nullptr),
                            "Unscripted popup menu");
    EXPECT_NONFATAL_FAILURE(UiServices::PrintDialog().Run(PrintDialogRequest{}), "Unscripted print dialog");
    EXPECT_NONFATAL_FAILURE(UiServices::FontDialog().Run(FontDialogRequest{}), "Unscripted font dialog");

    // Opted in: the defaults answer, and the questions are still recorded.
    services->AllowUnscripted();
    // Drops what was recorded so far, so that the count of 1 below comes from askAll alone.
    services->messageBox.asked.clear();
    askAll();
    EXPECT_EQ(services->messageBox.asked.size(), 1u);
}

// Scripted sets nest like scopes. The same question is asked inside and after the inner scope, and
// each time only the set installed at that moment may record it.
TEST_F(WinServicesTest, NestedScriptedServicesPutTheOuterOnesBack) {
    ScriptedServicesProbe outer(*services);
    {
        // Construction alone installs the inner set, and its destructor at the closing brace
        // brings the outer one back. The checks on `inner` therefore have to stay inside this
        // block.
        testing::ScriptedServices inner;
        inner.messageBox.answers.push_back(IDNO);
        EXPECT_EQ(MessageBox("Save changes?", "", MB_YESNO), IDNO);
        EXPECT_TRUE(ScriptedServicesProbe(inner).Installed());
        EXPECT_FALSE(outer.Installed());
        // The question above went to the inner set, so the outer one has still recorded nothing.
        // After the scope ends its count goes from 0 to 1.
        EXPECT_TRUE(services->messageBox.asked.empty());
    }
    EXPECT_TRUE(outer.Installed()) << "the inner scope restores every service of the outer one";
    services->messageBox.answers.push_back(IDNO);
    EXPECT_EQ(MessageBox("Save changes?", "", MB_YESNO), IDNO);
    EXPECT_EQ(services->messageBox.asked.size(), 1u);
}

// A filter string is a run of description|pattern pairs, normally closed by a double bar.
TEST_F(WinServicesTest, FileFiltersKeepTheClassicForm) {
    struct Case {
        std::string filter;
        std::vector<FileFilter> parsed;
    };
    // The rows cover one pair, several pairs in order, a missing closing bar (still accepted), an
    // empty string, and a description without a pattern. The last two yield no filters instead of
    // a half-filled one.
    const Case cases[] = {
        {"Log Files (*.zip)|*.zip||", {{"Log Files (*.zip)", "*.zip"}}},
        {"Design Files (*.vexa)|*.vexa|Layer-2 (*.l2map)|*.l2map|All Files (*.*)|*.*||",
         {{"Design Files (*.vexa)", "*.vexa"}, {"Layer-2 (*.l2map)", "*.l2map"}, {"All Files (*.*)", "*.*"}}},
        {"Maps|*.vexa;*.l2map", {{"Maps", "*.vexa;*.l2map"}}},
        {"", {}},
        {"Only a description", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseFileFilter(c.filter), c.parsed) << c.filter;
    // The patterns end every filter once, space-separated, whether the description shows them or not.
    EXPECT_EQ(ToQtNameFilters({{"Maps", "*.vexa;*.l2map"},
                               {"Files (*.png)", "*.png"},
                               {"Images (*.png;*.bmp)", "*.png;*.bmp"},
                               {"Logs (*.zip)", "*.log"},
                               {"(*.txt)", "*.txt"}}),
              (std::vector<std::string>{"Maps (*.vexa *.l2map)", "Files (*.png)", "Images (*.png *.bmp)",
                                        "Logs (*.zip) (*.log)", "(*.txt)"}));
}

// The scripted answers act as the user's choice, so what is tested is the work CFileDialog does
// around them: building the request, completing the path and splitting it into parts.
TEST_F(WinServicesTest, FileDialogPassesTheRequestAndAddsTheDefaultExtension) {
    // The chosen path has no extension. The dialog was built with ".zip" as its default, so
    // "/tmp/out/TechSupportLog" becomes "/tmp/out/TechSupportLog.zip" before the getters see it.
    services->fileDialog.answers.push_back({IDOK, {"/tmp/out/TechSupportLog"}});
    CFileDialog save(false, ".zip", "TechSupportLog.zip", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     "Log Files (*.zip)|*.zip||");
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), "/tmp/out/TechSupportLog.zip");
    EXPECT_EQ(save.GetFileName(), "TechSupportLog.zip");
    // The extension is returned without its dot and the title without the extension, so
    // "TechSupportLog.zip" splits into "zip" and "TechSupportLog".
    EXPECT_EQ(save.GetFileExt(), "zip");
    EXPECT_EQ(save.GetFileTitle(), "TechSupportLog");
    ASSERT_EQ(services->fileDialog.asked.size(), 1u);
    EXPECT_EQ(services->fileDialog.asked[0].filter, "Log Files (*.zip)|*.zip||");
    EXPECT_FALSE(services->fileDialog.asked[0].open);
    // OFN_HIDEREADONLY is 4 and OFN_OVERWRITEPROMPT is 2, so the flags arrive as 6 with nothing
    // added on the way.
    EXPECT_EQ(services->fileDialog.asked[0].flags, 6u);

    // Cancelled.
    services->fileDialog.answers.push_back({IDCANCEL, {}});
    CFileDialog open(true);
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    // A cancelled dialog yields an empty path, so callers have to look at the DoModal() result
    // before using it.
    EXPECT_EQ(open.GetPathName(), "");

    services->fileDialog.answers.push_back({IDOK, {"/a/x.vexa", "/a/y.vexa"}});
    CFileDialog multi(true, "", "", OFN_ALLOWMULTISELECT);
    ASSERT_EQ(multi.DoModal(), IDOK);
    std::vector<std::string> got;
    // GetNextPathName advances `pos` itself, hence the missing loop step. With two paths the body
    // runs twice, and the second call leaves `pos` at 0, which ends the loop.
    for (intptr_t pos = multi.GetStartPosition(); pos != 0;)
        got.push_back(multi.GetNextPathName(pos));
    EXPECT_EQ(got, (std::vector<std::string>{"/a/x.vexa", "/a/y.vexa"}));
}

TEST_F(WinServicesTest, PopupMenuReturnsOrSendsTheChosenCommand) {
    // Counts how often command 34811 is delivered to the window, which tells a sent command from
    // one that is merely returned.
    class Owner : public CWnd {
    public:
        Owner() {
            OnCommandId(34811, [this] { ++browser; });
        }
        int browser = 0;
    } owner;
    ASSERT_TRUE(owner.Create(nullptr, CRect(0, 0, 10, 10), 0, 0));
    CMenu menu;
    menu.AppendMenu(MF_STRING, 34811, "Device Data Browser");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 32981, "Crop Size");

    // The three answers are used up in order. With TPM_RETURNCMD 32981 comes back as the result
    // and the owner is left alone; without it 34811 is sent to the owner and the result is just 1;
    // the final 0 means the menu was dismissed with nothing chosen.
    services->popupMenu.answers = {32981, 34811, 0};
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, CPoint(40, 50), &owner), 32981u);
    EXPECT_EQ(owner.browser, 0);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_LEFTALIGN, CPoint(0, 0), &owner), 1u);
    EXPECT_EQ(owner.browser, 1);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, CPoint(0, 0), &owner), 0u);

    ASSERT_EQ(services->popupMenu.asked.size(), 3u);
    EXPECT_EQ(services->popupMenu.asked[0].point, CPoint(40, 50));
    // The separator counts as an item, giving 3, and it reports id 0.
    EXPECT_EQ(services->popupMenu.asked[0].menu.GetMenuItemCount(), 3);
    EXPECT_EQ(services->popupMenu.asked[0].menu.GetMenuItemID(1), 0u);
}

TEST_F(WinServicesTest, MenuEditsByCommandAndPosition) {
    CMenu tab;
    CMenu& popup = tab.AppendPopup("Tab");
    popup.AppendMenu(MF_STRING, 32824, "Save");
    popup.AppendMenu(MF_STRING, 57602, "Close");
    popup.AppendMenu(MF_STRING, 34218, "Close All");
    // The search by command goes down into popups: `tab` itself holds only the popup, yet 32824 is
    // found and removed inside it. Asking again returns false, because the item is gone.
    EXPECT_TRUE(tab.DeleteMenu(32824, MF_BYCOMMAND));
    EXPECT_EQ(tab.GetSubMenu(0)->GetMenuItemCount(), 2);
    // Removing "Save" moves "Close" up to position 0.
    EXPECT_EQ(tab.GetSubMenu(0)->GetMenuItemID(0), 57602u);
    EXPECT_FALSE(tab.DeleteMenu(32824, MF_BYCOMMAND));
    // CheckMenuItem returns the state from before the call, so the first check of an item reports
    // MF_UNCHECKED.
    EXPECT_EQ(tab.CheckMenuItem(34218, MF_CHECKED), MF_UNCHECKED);
    EXPECT_TRUE(tab.FindItem(34218)->checked);
    EXPECT_EQ(tab.GetMenuItemID(0), static_cast<uint32_t>(-1)) << "a popup has no id";
    // Editing the copy's popup would take the original from 2 items to 1 if the two shared it.
    CMenu copy = tab;
    copy.GetSubMenu(0)->DeleteMenu(0, MF_BYPOSITION);
    EXPECT_EQ(tab.GetSubMenu(0)->GetMenuItemCount(), 2) << "copies are deep";
}

TEST_F(WinServicesTest, UrlsOpenOnlyForWebAndMailSchemes) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"http://www.example.com/help", true},
        {"HTTPS://example.com", true},
        {"mailto:support@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"C:\\Windows\\calc.exe", false},
        {"/usr/bin/xterm", false},
        {"http:", false},
        {"https:///nohost", false},
        {"mailto:", false},
    };
    for (const Case& c : cases) {
        // Both the check and the opening call are tried on each row, because OpenUrl has to apply
        // the same rule itself rather than rely on its caller.
        EXPECT_EQ(IsAllowedWebUrl(c.url), c.allowed) << c.url;
        EXPECT_EQ(OpenUrl(c.url), c.allowed) << c.url;
    }
    // Only the three allowed rows reach the service; the seven refused ones are stopped before it.
    EXPECT_EQ(services->urlOpen.opened.size(), 3u);
}

TEST_F(WinServicesTest, FileUrlsOnlyInsideTheFolderAndAfterConfirmation) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(vexa::test::TempDir());
    // The layout gives each refusal its own cause: "mapx" shares its first letters with "map",
    // "outside.cfg" lies one level up, and "link.cfg" sits inside "map" but points to that outer
    // file.
    fs::create_directories(root / "map" / "data");
    fs::create_directories(root / "mapx");
    std::ofstream(root / "map" / "data" / "r1.cfg") << "x";
    std::ofstream(root / "mapx" / "other.cfg") << "x";
    std::ofstream(root / "outside.cfg") << "x";
    fs::create_symlink(root / "outside.cfg", root / "map" / "link.cfg");

    int asked = 0;
    // The comma operator counts the question first and then yields the answer, so `asked` tells
    // how many files got as far as confirmation.
    auto yes = [&](const std::string&) { return ++asked, true; };
    auto no = [&](const std::string&) { return ++asked, false; };
    const std::string map = (root / "map").string();
    EXPECT_TRUE(OpenFileInFolder((root / "map" / "data" / "r1.cfg").string(), map, yes));
    EXPECT_FALSE(OpenFileInFolder((root / "map" / "data" / "r1.cfg").string(), map, no));
    // As text this path starts with the folder, but ".." leads out of it to outside.cfg. The path
    // has to be resolved before it is compared.
    EXPECT_FALSE(OpenFileInFolder((root / "map" / ".." / "outside.cfg").string(), map, yes));
    EXPECT_FALSE(OpenFileInFolder((root / "map" / "link.cfg").string(), map, yes)) << "a link leads outside";
    EXPECT_FALSE(OpenFileInFolder((root / "mapx" / "other.cfg").string(), map, yes))
        << "prefix is not inside";
    EXPECT_FALSE(OpenFileInFolder((root / "map" / "missing.cfg").string(), map, yes));
    // The two questions are both for r1.cfg, one accepted and one declined. The outside, linked,
    // neighbouring and missing files were refused without asking.
    EXPECT_EQ(asked, 2) << "only files inside are offered for confirmation";
    ASSERT_EQ(services->urlOpen.opened.size(), 1u);
    // rfind with position 0 can match only at the start, which makes it a prefix test. There is a
    // single entry because the declined file was not opened.
    EXPECT_EQ(services->urlOpen.opened[0].rfind("file://", 0), 0u);
}

// The desktop's composer reads its options in the locale's encoding unless told they are UTF-8, which
// the file names handed to it are: under a C locale it cut "Zürich.vexa" to "Z" and attached that.
TEST_F(WinServicesTest, TheMailComposerGetsTheFileNameAsUtf8Text) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(vexa::test::TempDir());
    fs::create_directories(root / "bin");
    // The script takes the name of the desktop's mail command, so that a lookup through PATH finds
    // it first.
    const fs::path composer = root / "bin" / "xdg-email";
    const fs::path args = root / "args";
    // Records its arguments, one a line, under a name that appears only once they are all written.
    std::ofstream(composer) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << args.string() << ".tmp' && mv '"
                            << args.string() << ".tmp' '" << args.string() << "'\n";
    // A file written through ofstream is not executable, and without the execute bit the script
    // could not be started as a command.
    fs::permissions(composer, fs::perms::owner_all);
    // Puts a folder at the head of PATH and restores the saved value in the destructor, which also
    // runs when an ASSERT leaves the test early. With PATH "/usr/bin" and folder "/t/bin" the
    // result is "/t/bin:/usr/bin", so the script can still find `mv`.
    struct PathFirst {
        explicit PathFirst(const std::string& folder) {
            const char* path = std::getenv("PATH");
            // getenv returns null for an unset variable, and a std::string must not be built from
            // null.
            saved = path ? path : "";
            ::setenv("PATH", (folder + ":" + saved).c_str(), 1);
        }
        ~PathFirst() { ::setenv("PATH", saved.c_str(), 1); }
        std::string saved;
    } pathFirst((root / "bin").string());

    // The first name holds a two-byte UTF-8 letter. The second is full of shell syntax (a quote, a
    // command substitution, backticks, a wildcard) that must arrive as ordinary characters.
    const char* const names[] = {"Z\xC3\xBCrich map.vexa", "it's $(touch x) `y` *.vexa"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string file = (root / name).string();
        std::ofstream(file) << "x";
        // Without this the second round would find the first round's record, stop waiting at once
        // and compare the wrong file name.
        fs::remove(args);
        StockMail mail;
        ASSERT_TRUE(mail.SendAttachment(file));
        // The composer runs detached; its record is waited for, not timed.
        for (int i = 0; i < 500 && !fs::exists(args); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The wait gives up after 500 steps of 10 ms, about five seconds. If no record has
        // appeared by then, nothing is read and the comparison below fails.
        std::ifstream in(args);
        std::stringstream got;
        got << in.rdbuf();
        // The script writes one argument per line, so a file name split at its spaces would show
        // up as extra lines.
        EXPECT_EQ(got.str(), "--utf8\n--attach\n" + file + "\n");
    }
    // Had a shell interpreted the second name, its `touch x` would have left a file "x" in the
    // working folder.
    EXPECT_FALSE(fs::exists(fs::current_path() / "x"));
}

TEST_F(WinServicesTest, ClipboardText) {
    EXPECT_TRUE(SetClipboardText("R1 10.0.0.1"));
    EXPECT_EQ(GetClipboardText(), "R1 10.0.0.1");
}

} // namespace
} // namespace vexa::ui
