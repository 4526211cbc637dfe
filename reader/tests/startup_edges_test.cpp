// Start-up on the command lines a user or the desktop hands over, on missing or unreadable settings, and
// quitting: with a modified package whose working folder went away, before the first paint, and cancelled at
// the save question while an update runs.

#include "platform/ui/app/doc_template.h"
#include "platform/ui/app/recent_file_list.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/ui_services.h"
#include "platform/ui/testing/ui_harness.h"
#include "platform/ui/wnd/messages.h"
#include "reader/frame/main_frame.h"
#include "reader/pages/topology_doc.h"
#include "reader/tests/reader_test_support.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"
#include "update/engine/ov_ver_update_center_impl.h"
#include "update/engine/ver_update_facade.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using vexa::ui::IDCANCEL;
using vexa::ui::IDNO;
using vexa::ui::IDOK;
using vexa::ui::IDYES;

namespace reader_test {
namespace {

using StartUpEdgeTest = ReaderTest;

// Restores the working directory a case changed.
class CurrentDir {
public:
    // The old directory is read in the initialiser, before the body changes it. If the change
    // throws, the object was never made and nothing has to be undone.
    explicit CurrentDir(const std::string& to) : m_old(fs::current_path()) { fs::current_path(to); }
    // Runs also when a failed ASSERT returns from the test, so a relative path in a later test
    // doesn't depend on how this one ended.
    ~CurrentDir() { fs::current_path(m_old); }

private:
    fs::path m_old;
};

// Keeps the list's own order, which the cases below expect to be newest first. An app without a
// list gives an empty vector.
std::vector<std::string> RecentEntries(const CVexaReaderApp& app) {
    std::vector<std::string> out;
    if (vexa::ui::CRecentFileList* list = app.GetRecentFileList())
        for (size_t i = 0; i < list->GetCount(); ++i)
            out.push_back((*list)[i]);
    return out;
}

TEST_F(StartUpEdgeTest, TheFileOfTheCommandLineOpensByItsFullPathWhateverItsForm) {
    const std::string package = WriteThreePagePackage(work);
    // A blank in the folder and in the file name, then UTF-8 bytes of two and three per character.
    // The case expects the path back byte for byte.
    const std::string odd = work + "/my maps/Karte \xC3\xBC\xE5\x9C\xB0\xE5\x9B\xBE.vexa";
    fs::create_directories(fs::path(odd).parent_path());
    // The folder has to exist for ./sub/../three.vexa to resolve, as the file system walks into
    // sub before it goes up again.
    fs::create_directories(work + "/sub");
    fs::copy_file(package, odd);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string opens;
    };
    // The path is compared as text, so both relative forms must come back absolute and without
    // their dot parts: ./sub/../three.vexa as the work folder's three.vexa.
    const Case cases[] = {
        {"relative", {"three.vexa"}, package},
        {"dot relative", {"./sub/../three.vexa"}, package},
        {"blanks and non-ASCII", {odd}, odd},
        {"unknown options first", {"--no-such-option", "-x", "/Unknown", package}, package},
        {"several files: the first", {package, odd}, package},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Start, because the relative arguments resolve against the working directory.
        // It is put back at the end of the pass.
        CurrentDir here(work);
        ASSERT_EQ(Start(c.args), 1);
        ASSERT_NE(Doc(), nullptr);
        EXPECT_EQ(Doc()->GetPathName(), c.opens);
        EXPECT_EQ(TabNames(), (std::vector<std::string>{"Gamma", "Beta", "Alpha"}));
        EXPECT_TRUE(BoxTexts().empty());
        CloseMainFrame();
        EXPECT_FALSE(Frame()->IsWindow());
        EXPECT_TRUE(TempFolders().empty());
        // The frame and the temporary folders are checked first, while the app still exists:
        // closing the frame alone must have removed the working folder.
        app.reset();
    }
}

// A file that cannot be opened ends the start (the program exits with 1), says why and leaves no working
// folder.
TEST_F(StartUpEdgeTest, AFileThatIsNoPackageEndsTheStartAndLeavesNothing) {
    struct Case {
        const char* file;
        const char* bytes; // null: a folder of that name
        const char* box;   // null: none
    };
    // The first row has no box text because its message holds the full path, known only at run
    // time; the loop checks it by the file's name. The others name just the last part of the path,
    // and maps/ is reported without its slash.
    const Case cases[] = {
        {"no such.vexa", "", nullptr},
        {"bad.vexa", "plainly not a package", "The system failed to open bad.vexa."},
        {"empty.vexa", "", "The system failed to open empty.vexa."},
        {"notes.txt", "text", "The system failed to open notes.txt."},
        {"folder.vexa", nullptr, "The system failed to open folder.vexa."},
        {"maps", nullptr, "The system failed to open maps."},
        {"maps/", nullptr, "The system failed to open maps."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = work + "/" + c.file;
        // Three ways to prepare the path: null bytes make a folder, the missing file is left out,
        // and the rest are written. The missing file is told by name, since its bytes equal those
        // of empty.vexa. For maps/ the folder is still there from the row before, which
        // create_directories accepts.
        if (!c.bytes)
            fs::create_directories(path);
        else if (std::string(c.file) != "no such.vexa")
            vexa::test::WriteFile(path, c.bytes);
        services->messageBox.asked.clear();
        EXPECT_EQ(Start({path}), 0);
        if (std::string(c.file) == "no such.vexa")
            EXPECT_EQ(BoxTexts(), (std::vector<std::string>{path + " was not found."}));
        else if (c.box)
            EXPECT_EQ(BoxTexts(), (std::vector<std::string>{c.box}));
        // No frame is closed here as the start failed, so the folders are counted once the app is
        // gone.
        app.reset();
        EXPECT_TRUE(TempFolders().empty());
    }
}

// Each name is tried twice, first moved away and then with a folder in its place, and the viewer
// must open all three pages both times.
TEST_F(StartUpEdgeTest, MissingOrUnreadableConfigurationGivesTheDefaults) {
    const std::string conf = vexa::test::RootDir() + "/conf/";
    for (const char* name : {"Graphics.ini", "fix_Graphics.ini", "fix_CliMacRule.xml", "fix_log.property",
                             "updateParams.ini", ""}) {
        for (bool unreadable : {false, true}) {
            SCOPED_TRACE(std::string(*name ? name : "the folder") +
                         (unreadable ? " unreadable" : " missing"));
            // Without a name the path is the folder itself. Its trailing slash is cut, so that
            // adding .away gives the sibling conf.away and not a name inside conf.
            const std::string path = *name ? conf + name : conf.substr(0, conf.size() - 1);
            // A name that conf doesn't hold is tried too; there is then nothing to move away or to
            // bring back.
            const bool had = fs::exists(path);
            if (had)
                fs::rename(path, path + ".away");
            // A folder where the file belongs cannot be read.
            if (unreadable)
                fs::create_directories(*name ? path : path + "/Graphics.ini");
            // The result is kept and asserted only after the configuration is back in place. An
            // ASSERT here would return at once and leave the later tests without their settings.
            const int started = Start({WriteThreePagePackage(work)});
            // The substitute folder goes first, because a file can't be renamed onto a folder, nor
            // a folder onto one that isn't empty.
            if (unreadable)
                fs::remove_all(path);
            if (had)
                fs::rename(path + ".away", path);
            ASSERT_EQ(started, 1);
            EXPECT_EQ(TabNames().size(), 3u);
            CloseMainFrame();
            EXPECT_FALSE(Frame()->IsWindow());
            EXPECT_TRUE(TempFolders().empty());
            app.reset();
        }
    }
}

TEST_F(StartUpEdgeTest, AGarbledOrUnreadableProfileStartsWithTheRecentListEmpty) {
    const std::string profile = vexa::test::TempPath("xdg-config") + "/Orvant/app.ini";
    const std::string package = WriteThreePagePackage(work);
    for (bool garbled : {true, false}) {
        SCOPED_TRACE(garbled ? "garbled" : "a folder");
        // Clears what the pass before left at this path, be it a file or a folder, so that either
        // form can be made anew.
        fs::remove_all(profile);
        // Control and non-ASCII bytes, a section header that is never closed and a File1 entry
        // holding a control byte.
        if (garbled)
            vexa::test::WriteFile(profile, std::string("\x01\xff[Recent\nFile1=\x02\n=\n[[[\n", 21));
        else
            fs::create_directories(profile);
        ASSERT_EQ(Start({package}), 1);
        // The package just opened is the sole entry, so nothing of the garbled File1 line was
        // taken over.
        EXPECT_EQ(RecentEntries(*app), (std::vector<std::string>{package}));
        CloseMainFrame();
        EXPECT_FALSE(Frame()->IsWindow());
        app.reset();
    }
    // The last pass leaves a folder where the profile belongs; it mustn't stay for tests that need
    // a profile.
    fs::remove_all(profile);
}

TEST_F(StartUpEdgeTest, RecentFilesWithNonAsciiNamesSurviveARestart) {
    const std::string package = WriteThreePagePackage(work);
    const std::string odd = work + "/Karte \xC3\xBC.vexa";
    fs::copy_file(package, odd);
    // The order matters: package is opened last and so is expected first after the restart.
    for (const std::string& file : {odd, package}) {
        ASSERT_EQ(Start({file}), 1);
        CloseMainFrame();
        app.reset();
    }
    ASSERT_EQ(Start({}), 1);
    EXPECT_EQ(RecentEntries(*app), (std::vector<std::string>{package, odd}));
}

// Names on this system are bytes: a package named in a legacy code page is listed, kept and reopened by
// the bytes of its name.
TEST_F(StartUpEdgeTest, ARecentFileNamedInALegacyCodePageReopensAfterARestart) {
    const std::string package = WriteThreePagePackage(work);
    // The bytes FC and C4 don't form valid UTF-8 here, so converting the name to text and back
    // could lose them. The escape \xFC ends before the r, which is no hex digit.
    const std::string legacy = work + "/Z\xFCrich \xC4.vexa";
    // Renamed, not copied, so that the package can be found under the legacy name alone.
    fs::rename(package, legacy);
    ASSERT_EQ(Start({legacy}), 1);
    CloseMainFrame();
    app.reset();
    ASSERT_EQ(Start({}), 1);
    ASSERT_EQ(RecentEntries(*app), (std::vector<std::string>{legacy}));
    services->messageBox.asked.clear();
    // The command opens the first entry, which the assertion above has shown to be the legacy
    // name.
    ASSERT_TRUE(app->OnCmdMsg(vexa::ui::ID_FILE_MRU_FILE1));
    vexa::ui::testing::PumpEvents();
    EXPECT_TRUE(BoxTexts().empty());
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(Doc()->GetPathName(), legacy);
    // Reopening a listed file must not add it a second time.
    EXPECT_EQ(RecentEntries(*app), (std::vector<std::string>{legacy}));
}

// The working folder of a modified package was removed (a cleaner of the temporary folder ran): Yes says the
// save failed and keeps the viewer, No ends it; the package stays as it was and nothing is left behind.
TEST_F(StartUpEdgeTest, QuittingAfterTheWorkingFolderWentAway) {
    const std::string package = WriteThreePagePackage(work);
    const std::string before = vexa::test::ReadFile(package);
    ASSERT_EQ(Start({package}), 1);
    AddNote("Site visit");
    ASSERT_EQ(Doc()->GetTitle(), "three*");
    // Done while the document is open and modified, so the save that follows finds its folder
    // gone.
    fs::remove_all(Doc()->GetUnZipPath());

    services->messageBox.asked.clear();
    // Taken in turn: Yes to the save question, then OK to the box that reports the failure.
    services->messageBox.answers = {IDYES, IDOK};
    CloseMainFrame();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Save changes to three?",
                                                    "The system failed to save the Vexa file."}));
    ASSERT_TRUE(Frame()->IsWindow());
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(vexa::test::ReadFile(package), before);

    services->messageBox.asked.clear();
    // The document is still modified after the failed save, so the question comes again, and No
    // lets the frame close.
    services->messageBox.answers = {IDNO};
    CloseMainFrame();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Save changes to three?"}));
    EXPECT_FALSE(Frame()->IsWindow());
    EXPECT_TRUE(TempFolders().empty());
    EXPECT_EQ(vexa::test::ReadFile(package), before);
}

TEST_F(StartUpEdgeTest, AQuitBeforeTheFirstPaintStartsNothingAfterwards) {
    // The app is made and started directly here, and the test pumps no events between StartUp and
    // WM_CLOSE.
    app =
        std::make_unique<CVexaReaderApp>(std::vector<std::string>{"vexareader", WriteThreePagePackage(work)});
    ASSERT_EQ(app->StartUp(), 1);
    Frame()->SendMessage(vexa::ui::WM_CLOSE);
    // Gives work that start-up may have queued its chance to run. If any of it still acted after
    // the close, the hint window or a working folder would show it.
    vexa::ui::testing::PumpEvents();
    EXPECT_FALSE(Frame()->IsWindow());
    EXPECT_EQ(OVVerUpdateCenterImpl::Instance()->GetHintWindow(), nullptr);
    EXPECT_TRUE(TempFolders().empty());
}

// Says Yes to quitting during an update (the engine then leaves its step, as its worker does on the cancel)
// and Cancel to saving.
class QuitDuringUpdateAnswers : public vexa::ui::MessageBoxService {
public:
    // Set returns the service it replaces, which is kept for the destructor. Such objects must
    // therefore end in the reverse order of their making.
    QuitDuringUpdateAnswers() : m_prev(vexa::ui::UiServices::Set(this)) {}
    ~QuitDuringUpdateAnswers() override { vexa::ui::UiServices::Set(m_prev); }
    int Show(const vexa::ui::MessageBoxRequest& request) override {
        asked.push_back(request.text);
        // With position 0, rfind tests the beginning of the text only, so the rest of the question
        // doesn't matter here.
        if (request.text.rfind("Updating new version", 0) == 0) {
            if (CVerUpdateFacade* engine = OVVerUpdateCenterImpl::Instance()->GetEngine())
                engine->SetStep(CVerUpdateFacade::NONE);
            return IDYES;
        }
        // Whatever else is asked is cancelled; the test compares the recorded texts to be sure
        // that this was the save question alone.
        return IDCANCEL;
    }
    std::vector<std::string> asked;

private:
    vexa::ui::MessageBoxService* m_prev;
};

// The update question comes before the save question, so the quit can still be called off after
// the user agreed to stop the update. The engine must not have been told to cancel by then.
TEST_F(StartUpEdgeTest, AQuitCancelledAtTheSaveQuestionLeavesARunningUpdateAlone) {
    ASSERT_EQ(Start({WriteThreePagePackage(work)}), 1);
    AddNote("Site visit");
    CVerUpdateFacade* engine = OVVerUpdateCenterImpl::Instance()->GetEngine();
    ASSERT_NE(engine, nullptr);
    // Only the step is set, which is enough for the quit to ask about an update.
    engine->SetStep(CVerUpdateFacade::UPDATING);
    {
        // The block ends the replacement before the last close, which again takes its answer from
        // the fixture's message box.
        QuitDuringUpdateAnswers answers;
        CloseMainFrame();
        EXPECT_EQ(answers.asked, (std::vector<std::string>{"Updating new version now ,Quit now?",
                                                           "Save changes to three?"}));
    }
    ASSERT_TRUE(Frame()->IsWindow());
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(Doc()->GetTitle(), "three*");
    EXPECT_FALSE(engine->IsRequestCancel()) << "the update was cancelled by a quit that did not happen";

    // With the step back at NONE the last close is not expected to ask about an update, so the
    // single No is meant for the save question.
    engine->SetStep(CVerUpdateFacade::NONE);
    services->messageBox.answers = {IDNO};
    CloseMainFrame();
    EXPECT_FALSE(Frame()->IsWindow());
    EXPECT_TRUE(TempFolders().empty());
}

} // namespace
} // namespace reader_test
