// What a user writes survives: a note added in the running viewer goes into the package when the user
// closes the document and says Yes, and is there when the package opens again. Saving writes a new file
// beside the package and renames it into place, so the folder holds nothing else afterwards; a save that
// cannot be written says so and keeps the document open and modified; No leaves the package as it was.

#include "graphics/map/map_note_item_property.h"
#include "graphics/map/net_map.h"
#include "mapviewer/notes/dlg_map_note_name.h"
#include "mapviewer/notes/dlg_map_note_tab.h"
#include "mapviewer/notes/map_note_tab_control.h"
#include "mapwidget/archive/map_path.h"
#include "mapwidget/archive/save_as_xmap.h"
#include "platform/os/owned_paths.h"
#include "platform/os/whole_file.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/dlg/dialog.h"
#include "platform/ui/testing/ui_harness.h"
#include "reader/frame/main_frame.h"
#include "reader/pages/excel_tab_view.h"
#include "reader/pages/topology_doc.h"
#include "reader/tests/reader_test_support.h"
#include "testing/file_helpers.h"

#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace vexa::ui;

namespace reader_test {
namespace {

class SaveNoteTest : public ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        package = WriteThreePagePackage(work);
        ASSERT_EQ(Start({package}), 1);
        ASSERT_NE(Doc(), nullptr);
    }

    // The File menu's Close on the document window, a save question answered with answer (none: no
    // question expected).
    void CloseDocument(int answer = 0) {
        services->messageBox.asked.clear();
        if (answer != 0)
            services->messageBox.answers.push_back(answer);
        Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        vexa::ui::testing::PumpEvents();
    }

    std::string package;
};

TEST_F(SaveNoteTest, ANoteSavedOnCloseIsThereWhenThePackageOpensAgain) {
    AddNote("Site visit");
    EXPECT_EQ(Doc()->GetTitle(), "three*");
    CloseDocument(IDYES);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Save changes to three?"}));
    EXPECT_EQ(services->messageBox.asked[0].Buttons(), static_cast<uint32_t>(MB_YESNOCANCEL));
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_TRUE(TempFolders().empty());
    EXPECT_EQ(vexa::test::FolderNames(work), (std::vector<std::string>{"three.vexa"}));

    app->OpenExistingFile(package);
    ASSERT_NE(Doc(), nullptr);
    CNetMap* page = Doc()->GetNetMap();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->FindMapNote("Site visit"), nullptr);
    EXPECT_EQ(NoteTitles(), (std::vector<std::string>{"Note1", "Site visit"}));
    EXPECT_EQ(Doc()->GetTitle(), "three");
    // Nothing changed since: closing asks nothing.
    CloseDocument();
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(Doc(), nullptr);
}

// Quitting asks before the program tears anything down, so Cancel leaves a working viewer and Yes saves.
TEST_F(SaveNoteTest, QuittingAsksOnceWhileTheViewerCanStillSave) {
    AddNote("Site visit");
    services->messageBox.answers.push_back(IDCANCEL);
    CloseMainFrame();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Save changes to three?"}));
    ASSERT_TRUE(Frame()->IsWindow());
    ASSERT_NE(Doc(), nullptr);
    AddNote("Second visit"); // the viewer still works

    services->messageBox.asked.clear();
    services->messageBox.answers.push_back(IDYES);
    CloseMainFrame();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Save changes to three?"}));
    EXPECT_FALSE(Frame()->IsWindow());
    EXPECT_TRUE(TempFolders().empty());
    app.reset();

    ASSERT_EQ(Start({package}), 1);
    EXPECT_EQ(NoteTitles(), (std::vector<std::string>{"Note1", "Second visit", "Site visit"}));
}

TEST_F(SaveNoteTest, NoLeavesThePackageAndCancelKeepsTheDocument) {
    const std::string before = vexa::test::ReadFile(package);
    AddNote("Draft");
    CloseDocument(IDCANCEL);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(Doc()->GetTitle(), "three*");
    CloseDocument(IDNO);
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_EQ(vexa::test::ReadFile(package), before);
    EXPECT_TRUE(TempFolders().empty());

    app->OpenExistingFile(package);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(Doc()->GetNetMap()->FindMapNote("Draft"), nullptr);
}

TEST_F(SaveNoteTest, ASaveThatCannotBeWrittenSaysSoAndKeepsTheDocumentOpen) {
    // Where the package was now stands a folder: the new package cannot be renamed into place.
    fs::remove(package);
    fs::create_directories(package + "/in-the-way");
    AddNote("Site visit");
    services->messageBox.answers = {IDYES, IDOK};
    CloseDocument();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Save changes to three?",
                                                    "The system failed to save the Vexa file."}));
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(Doc()->GetTitle(), "three*");
    EXPECT_TRUE(fs::is_directory(package + "/in-the-way"));
    EXPECT_EQ(vexa::test::FolderNames(work), (std::vector<std::string>{"three.vexa"}));

    // Once the way is clear, the same close saves.
    fs::remove_all(package);
    CloseDocument(IDYES);
    EXPECT_EQ(Doc(), nullptr);
    app->OpenExistingFile(package);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_NE(Doc()->GetNetMap()->FindMapNote("Site visit"), nullptr);
}

// A page whose body cannot be read (one of its layers lacks a field) opens without its devices; saving the
// package after a change must not write that empty page over the file that still holds them.
class DamagedPageTest : public ReaderTest {};

TEST_F(DamagedPageTest, ASaveKeepsTheDevicesOfAPageWhoseBodyCouldNotBeRead) {
    const std::string root = work + "/damaged";
    WritePage(root + "/VexaMaps/Alpha.vexa", 30, 2);
    WritePage(root + "/VexaMaps/Beta.vexa", 20, 2);
    std::string alpha = vexa::test::ReadFile(root + "/VexaMaps/Alpha.vexa");
    const size_t from = alpha.find("<AutoHide>");
    const size_t to = alpha.find("</AutoHide>", from);
    ASSERT_NE(to, std::string::npos);
    alpha.erase(from, to + std::strlen("</AutoHide>") - from);
    vexa::test::WriteFile(root + "/VexaMaps/Alpha.vexa", alpha);
    const std::string package = ZipPackage(root, work + "/damaged.vexa");

    ASSERT_EQ(Start({package}), 1);
    ASSERT_NE(Doc(), nullptr);
    const std::vector<std::string> names = TabNames();
    if (const auto at = std::find(names.begin(), names.end(), "Alpha"); at != names.end())
        Tabs()->SetActiveMapIndex(static_cast<int>(at - names.begin()));
    services->dialogs.scripts.push_back([](CDialog& d) {
        d.SetDlgItemText(CDlgMapNoteName::IDC_NAME, "Checked");
        d.PressButton(IDOK);
    });
    Tabs()->GetNoteWindow()->ClickMapNoteButton();
    vexa::ui::testing::PumpEvents();
    services->messageBox.answers.push_back(IDYES);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    vexa::ui::testing::PumpEvents();
    ASSERT_EQ(Doc(), nullptr);

    CMapPath saved;
    ASSERT_TRUE(CSaveAsXMap::ExtractVexa(package.c_str(), saved, true, false, nullptr, false));
    const std::string page = vexa::test::ReadFile(saved.GetUnZipPath() + "VexaMaps/Alpha.vexa");
    fs::remove_all(saved.GetUnZipPath());
    size_t devices = 0;
    for (size_t at = page.find("<Component "); at != std::string::npos; at = page.find("<Component ", at + 1))
        ++devices;
    EXPECT_EQ(devices, 2u);
}

// A viewer killed while a package was open and a save was half written: the next start removes its working
// folder and the save's temporary file, and leaves the package as it was.
class LeftOverTest : public ReaderTest {
protected:
    // The working folders in the temporary folder (named by a braced id; Qt may add a folder of its own).
    std::vector<std::string> WorkingFolders() const {
        std::vector<std::string> out;
        for (const std::string& name : TempFolders())
            if (name.front() == '{')
                out.push_back(name);
        return out;
    }
};

TEST_F(LeftOverTest, TheNextStartRemovesWhatAKilledViewerLeft) {
    const std::string package = WriteThreePagePackage(work);
    const std::string before = vexa::test::ReadFile(package);
    const std::string folder = tmp + "/{5D0C6A1B-2E4F-4A8B-9C1D-0E2F3A4B5C6D}";
    fs::create_directories(folder + "/VexaMaps");
    vexa::test::Touch(folder + "/VexaMaps/Alpha.vexa");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        vexa::os::ClaimFolder(folder);
        auto* saving = new vexa::os::ReplacingFile(package);
        if (::write(saving->Fd(), "half", 4) == 4)
            ::raise(SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(vexa::test::FolderNames(work).size(), 2u);

    ASSERT_EQ(Start({package}), 1);
    EXPECT_EQ(vexa::test::FolderNames(work), (std::vector<std::string>{"three.vexa"}));
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(TempFolders().size(), 1u); // the working folder of the package open now
    EXPECT_EQ(vexa::test::ReadFile(package), before);
}

// Waits, woken by what is made in the nearest existing folder of watched, until done while the process
// runs; false when the process ended first.
bool Await(const std::function<bool()>& done, const std::string& watched, pid_t process) {
    while (!done()) {
        if (::waitpid(process, nullptr, WNOHANG) != 0)
            return false;
        fs::path at = watched;
        while (!fs::exists(at) && at.has_parent_path())
            at = at.parent_path();
        const int in = ::inotify_init1(IN_CLOEXEC);
        if (in < 0)
            return false;
        if (::inotify_add_watch(in, at.c_str(), IN_CREATE | IN_MOVED_TO) >= 0 && !done()) {
            pollfd p{in, POLLIN, 0};
            ::poll(&p, 1, 100);
        }
        ::close(in);
    }
    return true;
}

// The viewer as shipped, run as a process of its own on a package: SIGTERM ends it as the signal does, and
// its working folder goes with it (the other signals: the platform's own test).
TEST_F(LeftOverTest, ASignalledViewerTakesItsWorkingFolderAlong) {
    const std::string program = vexa::test::StageDir() + "/bin/vexareader";
    ASSERT_EQ(::access(program.c_str(), X_OK), 0) << program;
    const std::string package = WriteThreePagePackage(work);
    for (int signo : {SIGTERM}) {
        SCOPED_TRACE(strsignal(signo));
        const pid_t viewer = ::fork();
        ASSERT_GE(viewer, 0);
        if (viewer == 0) {
            // TMPDIR, the runtime folder and the installation tree (VEXA_ROOT) are this test's own.
            ::execl(program.c_str(), program.c_str(), package.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The working folder is made when the package opens; its last page file marks it unpacked.
        ASSERT_TRUE(Await([&] { return !WorkingFolders().empty(); }, tmp, viewer));
        const std::string folder = tmp + "/" + WorkingFolders()[0];
        ASSERT_TRUE(Await([&] { return fs::exists(folder + "/VexaMaps/Gamma.vexa"); }, folder + "/VexaMaps",
                          viewer));
        ::kill(viewer, signo);
        int status = 0;
        ASSERT_EQ(::waitpid(viewer, &status, 0), viewer);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), signo);
        EXPECT_TRUE(WorkingFolders().empty());
    }
}

} // namespace
} // namespace reader_test
