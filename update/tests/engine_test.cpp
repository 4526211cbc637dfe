/*
 * Drives the update engine through check, download, staging and install against an UpdateSite,
 * then compares the installation with what it was before. A test sets up the site, starts the
 * engine, waits until the subscriber has recorded a state and looks at files and stored numbers.
 * The tests play the viewer's main thread themselves: they wait for the posted message and then
 * call ExeReloadData or ExeReboot. Time for the automatic check moves by Advance on the shared
 * waits object. The last test leaves the fixture and works on the OVVerUpdateCenterImpl singleton.
 */
#include "update/engine/ov_ver_update_center_impl.h"
#include "update/engine/ver_update_facade.h"
#include "update/tests/update_fixture.h"

#include "core/settings/global_set.h"
#include "core/settings/ov_environment.h"
#include "update/apply/update_apply.h"

#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vexa::test;
using namespace update_test;

namespace {

// viewer.txt replaces a file that SetUp wrote and added.txt is new, so an install has to do both.
// The reloadfiles folder is there without a Reload.ini, which is the case of a package that brings
// no module.
const PackageFiles kProgram = {
    {"newprogram/bin/viewer.txt", "viewer 5"},
    {"newprogram/Resource/added.txt", "added by 5"},
    {"reloadfiles/readme.txt", "no Reload.ini here"},
};

// An installation with package number 3 and an engine that is not started yet, so that a test can
// still change the site, the option or the parameters.
class EngineTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        WriteFile(Root() + "/bin/viewer.txt", "viewer 3");
        WriteFile(Root() + "/conf/kept.ini", "kept");
        InstallParams(site.Url(), 3);
        waits = std::make_shared<CUpdateWaits>(true);
    }
    // The engine goes first, while the base fixture and the members its callbacks reach through
    // this still exist.
    void TearDown() override {
        engine.reset();
        UiTest::TearDown();
    }

    void StartEngine() {
        CVerUpdateOptions options;
        options.waits = waits;
        // Messages for the main thread are only recorded. Nothing is installed until the test
        // makes the call that the message asks for.
        options.postToMain = [this](unsigned int m) { posted.Post(m); };
        options.workFolder = Root() + "/bin/";
        options.checkOption = [this] { return option.load(); };
        engine = std::make_unique<CVerUpdateFacade>(options);
        engine->SetSubscriber(&subscriber);
        ASSERT_TRUE(engine->Init());
    }
    // The installation less the engine's own work files.
    static std::vector<std::pair<std::string, std::string>> Installation() {
        // Left out are paths that begin with bin/CheckUpdate and the parameter file, so tests
        // check those separately. The staging folder bin/tempNewProgram is kept in and counts as a
        // change if it appears or goes between two snapshots.
        auto all = Snapshot(Root());
        std::vector<std::pair<std::string, std::string>> kept;
        for (auto& entry : all)
            if (entry.first.rfind("bin/CheckUpdate", 0) != 0 && entry.first != "conf/updateParams.ini")
                kept.push_back(entry);
        return kept;
    }
    // Offers the package, checks by hand and waits for the engine to reach state.
    void CheckUntil(const std::string& package, bool reboot, int state) {
        // The offered number 5 is above the installed 3. The ASSERT at the end leaves only this
        // helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        site.Offer(5, reboot, package);
        site.Serve(package);
        StartEngine();
        engine->ManualUpdate();
        ASSERT_TRUE(subscriber.WaitForState(state));
    }
    // The step can change a little after the state was reported, so it is polled: 400 rounds of 20
    // ms, about 8 seconds at most. The last read decides.
    bool WaitForStep(int step) {
        for (int i = 0; i < 400 && engine->GetStep() != step; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return engine->GetStep() == step;
    }

    UpdateSite site;
    RecordingSubscriber subscriber;
    PostedMessages posted;
    std::shared_ptr<CUpdateWaits> waits;
    // Atomic because the engine asks for it through the checkOption callback, possibly from a
    // thread of its own, while a test may set it. The value 3 switches the timed check off.
    std::atomic<int> option{2};
    // Declared last and so destroyed first: it holds a pointer to subscriber and callbacks into
    // the members above.
    std::unique_ptr<CVerUpdateFacade> engine;
};

// Drops the second number of each pair and keeps the order, so {0, 1, 4, 6} can be compared as a
// plain sequence.
std::vector<int> StatesOnly(const std::vector<std::pair<int, int>>& states) {
    std::vector<int> out;
    for (const auto& s : states)
        out.push_back(s.first);
    return out;
}

// Without a restart the sequence ends in state 6. By then the package is unpacked in the staging
// folder, and the installed files change only in ExeReloadData.
TEST_F(EngineTest, AReloadPackageIsCheckedDownloadedAndInstalled) {
    std::string package = MakeWebsitePackage(kProgram);
    ASSERT_NO_FATAL_FAILURE(CheckUntil(package, false, 6));
    EXPECT_EQ(StatesOnly(subscriber.States()), (std::vector<int>{0, 1, 4, 6}));
    EXPECT_TRUE(Exists(Root() + "/bin/tempNewProgram/newprogram/bin/viewer.txt"));
    EXPECT_EQ(engine->GetDownloadVerDescription(),
              "Main version: " + OVEnvironment::Instance()->GetCurrentVersion().ToString() +
                  " (PacketID: 5), Delivered on 2026-12-01, Size:1 KB.");

    engine->AllowAction(6);
    ASSERT_TRUE(posted.WaitFor(WM_UPDATE_REQUEST_RELOAD));
    EXPECT_TRUE(engine->ExeReloadData());
    EXPECT_TRUE(WaitForStep(CVerUpdateFacade::NONE));
    EXPECT_EQ(ReadFile(Root() + "/bin/viewer.txt"), "viewer 5");
    EXPECT_EQ(ReadFile(Root() + "/Resource/added.txt"), "added by 5");
    EXPECT_EQ(ReadParam("CurProductID"), 5);
    EXPECT_EQ(ReadParam("CurCorrinProductID"), 50);
    // Success clears the staging folder; a failed apply keeps it, as a later test shows.
    EXPECT_FALSE(Exists(Root() + "/bin/tempNewProgram"));
}

TEST_F(EngineTest, AReloadModuleIsLoadedFromThePackageAndRemovedAfterwards) {
    std::string module = ReadFile(TestModulePath());
    ASSERT_FALSE(module.empty());
    PackageFiles files = kProgram;
    files["reloadfiles/Reload.ini"] = "[reload_dll]\r\n1=reload_module.so\r\n";
    files["reloadfiles/reload_module.so"] = module;
    std::string package = MakeWebsitePackage(files);
    std::string marker = TempPath("reloaded.txt");
    std::string seen = TempPath("seen.txt");
    // The module reads both variables with getenv when it runs, so they are set before the engine
    // can load it and removed before the expectations, which keeps later tests from writing these
    // files.
    setenv("VEXA_TEST_RELOAD_MARKER", marker.c_str(), 1);
    setenv("VEXA_TEST_RELOAD_SEEN", seen.c_str(), 1);
    ASSERT_NO_FATAL_FAILURE(CheckUntil(package, false, 6));
    engine->AllowAction(6);
    ASSERT_TRUE(posted.WaitFor(WM_UPDATE_REQUEST_RELOAD));
    EXPECT_TRUE(engine->ExeReloadData());
    unsetenv("VEXA_TEST_RELOAD_MARKER");
    unsetenv("VEXA_TEST_RELOAD_SEEN");
    // viewer.txt held "viewer 3" before the install, so the text that Init read tells whether the
    // module was loaded before or after the files were replaced.
    EXPECT_EQ(ReadFile(seen), "init saw viewer 5\n") << "the module loads once the new tree is in place";
    // The 5 is the target number the engine passed to the module's Init.
    EXPECT_EQ(ReadFile(marker), "reloaded 5");
    EXPECT_FALSE(Exists(Root() + "/bin/reload_module.so")) << "released modules leave the bin folder";
    EXPECT_EQ(ReadParam("CurProductID"), 5);
}

// A package built on Windows may spell its folders, and the reload list, in other case; the
// install must then lay down the same files and run the same module as with the usual spelling.
TEST_F(EngineTest, APackageSpellingItsFoldersInOtherCaseIsInstalled) {
    std::string module = ReadFile(TestModulePath());
    ASSERT_FALSE(module.empty());
    PackageFiles files = {
        {"NewProgram/bin/viewer.txt", "viewer 5"},
        {"NewProgram/Resource/added.txt", "added by 5"},
        {"ReloadFiles/RELOAD.INI", "[reload_dll]\r\n1=reload_module.so\r\n"},
        {"ReloadFiles/reload_module.so", module},
    };
    std::string package = MakeWebsitePackage(files, "ws");
    std::string marker = TempPath("reloaded.txt");
    setenv("VEXA_TEST_RELOAD_MARKER", marker.c_str(), 1);
    ASSERT_NO_FATAL_FAILURE(CheckUntil(package, false, 6));
    engine->AllowAction(6);
    ASSERT_TRUE(posted.WaitFor(WM_UPDATE_REQUEST_RELOAD));
    EXPECT_TRUE(engine->ExeReloadData());
    unsetenv("VEXA_TEST_RELOAD_MARKER");
    EXPECT_EQ(ReadFile(Root() + "/bin/viewer.txt"), "viewer 5");
    EXPECT_EQ(ReadFile(Root() + "/Resource/added.txt"), "added by 5");
    // File names are case sensitive here, so a lookup of the usual reloadfiles/Reload.ini alone
    // would find no list and leave no marker.
    EXPECT_EQ(ReadFile(marker), "reloaded 5") << "the package's reload module ran";
    EXPECT_FALSE(Exists(Root() + "/bin/reload_module.so"));
    EXPECT_EQ(ReadParam("CurProductID"), 5);
}

// With the restart flag the sequence ends in state 7 instead of 6. ExeReboot only brings the
// engine to REBOOT_WAITING; the files are replaced by the separate updatelauncher process after
// the engine is gone.
TEST_F(EngineTest, ARestartPackageIsAppliedByTheLauncherAfterExeReboot) {
    std::string package = MakeWebsitePackage(kProgram);
    ASSERT_NO_FATAL_FAILURE(CheckUntil(package, true, 7));
    EXPECT_EQ(StatesOnly(subscriber.States()), (std::vector<int>{0, 1, 4, 7}));
    EXPECT_EQ(ReadParam("WaitUpdatepPoductID"), 5);
    engine->AllowAction(7);
    ASSERT_TRUE(posted.WaitFor(WM_UPDATE_REQUEST_REBOOT));
    EXPECT_TRUE(engine->ExeReboot(true));
    EXPECT_EQ(engine->GetStep(), CVerUpdateFacade::REBOOT_WAITING);
    engine.reset(); // the viewer closes, then starts the launcher

    std::string bin = Root() + "/bin/";
    // The launcher is the built program, copied into the test installation. The viewer is a shell
    // script that writes its arguments to started.txt, which shows both that it was started and
    // with what.
    WriteFile(bin + "updatelauncher", ReadFile(StageDir() + "/bin/updatelauncher"));
    WriteFile(bin + "vexareader", "#!/bin/sh\necho \"$*\" > \"" + Root() + "/started.txt\"\n");
    ::chmod((bin + "updatelauncher").c_str(), 0755);
    ::chmod((bin + "vexareader").c_str(), 0755);
    setenv("QT_QPA_PLATFORM", "offscreen", 1); // the launcher shows no box without a display
    setenv("XDG_RUNTIME_DIR", TempDir().c_str(), 1);
    // An unset HOME is kept as an empty string, since a std::string cannot be built from a null
    // pointer.
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::mkdir(TempPath("home").c_str(), 0700);
    setenv("HOME", TempPath("home").c_str(), 1); // the launcher's log goes below it
    RunTool({bin + "updatelauncher", "reboot"}, TempDir());
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_RUNTIME_DIR");
    // The viewer script may still be running when the launcher has returned, so its file is given
    // up to 100 rounds of 20 ms, about 2 seconds.
    for (int i = 0; i < 100 && !Exists(Root() + "/started.txt"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ReadFile(Root() + "/started.txt"), "from_auto_check_update\n");
    EXPECT_EQ(ReadFile(bin + "viewer.txt"), "viewer 5");
    EXPECT_EQ(ReadParam("CurProductID"), 5);
    EXPECT_FALSE(Exists(bin + "tempNewProgram"));
}

// A folder named Resource/added.txt stands where the package has a file, so the apply fails on
// that entry. viewer.txt must then read as before, although the package replaces it too.
TEST_F(EngineTest, AFailedApplyKeepsTheStagingAndTheNumbersForARetry) {
    std::string package = MakeWebsitePackage(kProgram);
    ::mkdir((Root() + "/Resource").c_str(), 0755);
    ::mkdir((Root() + "/Resource/added.txt").c_str(), 0755); // a folder where a file goes
    ASSERT_NO_FATAL_FAILURE(CheckUntil(package, false, 6));
    // Taken at state 6, after staging, so the comparison below also proves that the staged tree
    // survived the failed apply unchanged.
    auto before = Installation();
    // The reply for the one message box the failure brings up; it has to be queued before the
    // install starts.
    services->messageBox.answers.push_back(vexa::ui::IDOK);
    engine->AllowAction(6);
    ASSERT_TRUE(posted.WaitFor(WM_UPDATE_REQUEST_RELOAD));
    EXPECT_FALSE(engine->ExeReloadData());
    ASSERT_EQ(services->messageBox.asked.size(), 1u) << "the user started the install";
    EXPECT_EQ(Installation(), before);
    EXPECT_EQ(ReadParam("CurProductID"), 3);
    EXPECT_TRUE(Exists(Root() + "/bin/tempNewProgram/newprogram/bin/viewer.txt"));
    engine->CancelUpdate(true, true);
}

// Init of the test module creates the file named by VEXA_TEST_RELOAD_SEEN as soon as it runs, so
// the absence of that file shows that no module got that far.
TEST_F(EngineTest, AReloadModuleIsNotLoadedWhenTheTreeCannotBeApplied) {
    PackageFiles files = kProgram;
    files["reloadfiles/Reload.ini"] = "[reload_dll]\r\n1=reload_module.so\r\n";
    files["reloadfiles/reload_module.so"] = ReadFile(TestModulePath());
    std::string package = MakeWebsitePackage(files);
    ::mkdir((Root() + "/Resource").c_str(), 0755);
    ::mkdir((Root() + "/Resource/added.txt").c_str(), 0755); // a folder where a file goes
    std::string seen = TempPath("seen.txt");
    setenv("VEXA_TEST_RELOAD_SEEN", seen.c_str(), 1);
    ASSERT_NO_FATAL_FAILURE(CheckUntil(package, false, 6));
    auto before = Installation();
    services->messageBox.answers.push_back(vexa::ui::IDOK);
    engine->AllowAction(6);
    ASSERT_TRUE(posted.WaitFor(WM_UPDATE_REQUEST_RELOAD));
    EXPECT_FALSE(engine->ExeReloadData());
    unsetenv("VEXA_TEST_RELOAD_SEEN");
    EXPECT_FALSE(Exists(seen)) << "no module of the package was loaded";
    EXPECT_FALSE(Exists(Root() + "/bin/reload_module.so"));
    EXPECT_EQ(Installation(), before);
    engine->CancelUpdate(true, true);
}

// A package whose program part names the apply's journal or another bookkeeping file is refused
// before anything is staged, even when it arrives over HTTPS and matches its digest. The journal
// here would delete files beside the installation if an apply ever trusted it.
TEST_F(EngineTest, APackageNamingBookkeepingFilesIsRefusedBeforeStaging) {
    std::string beside = TempPath("victim.txt");
    WriteFile(beside, "beside the installation");
    // One name for each kind of file the refusal covers: the journal, its folder in other case
    // with a backup, the parameter file, the staging folder, the server settings and the suffix
    // .vexa-new.
    for (const char* name : {"newprogram/.update/journal", "newprogram/.UPDATE/backup/bin/viewer.txt",
                             "newprogram/conf/updateParams.ini", "newprogram/bin/tempNewProgram/newprogram/x",
                             "newprogram/Updates/update_server.ini", "newprogram/bin/viewer.txt.vexa-new"}) {
        SCOPED_TRACE(name);
        PackageFiles files = kProgram;
        files[name] = "N ../../victim.txt\nD ../../victim-dir\nC\n";
        ::mkdir((Root() + "/Resource").c_str(), 0755);
        ::mkdir((Root() + "/Resource/added.txt").c_str(), 0755); // and an entry that fails
        auto before = Installation();
        // States of the pass before would otherwise still be recorded, among them the 8 that this
        // pass waits for.
        subscriber.Clear();
        ASSERT_NO_FATAL_FAILURE(CheckUntil(MakeWebsitePackage(files), false, 8));
        // The second number tells the reasons apart: 6 for a forbidden name, while a digest that
        // does not fit gives 5 in the download tests below.
        EXPECT_EQ(subscriber.States().back(), std::make_pair(8, 6));
        EXPECT_TRUE(WaitForStep(CVerUpdateFacade::NONE));
        EXPECT_FALSE(Exists(Root() + "/bin/tempNewProgram"));
        // Installation() leaves out everything under bin/CheckUpdate, so the unpacked copy there
        // needs a check of its own.
        EXPECT_FALSE(Exists(Root() + "/bin/CheckUpdate/ES/WS/newprogram"));
        EXPECT_EQ(Installation(), before);
        EXPECT_EQ(ReadFile(beside), "beside the installation");
        EXPECT_EQ(ReadParam("CurProductID"), 3);
        // Without this, StartEngine in the next pass would build a new engine while the old one
        // still exists, because the assignment releases the old one last.
        engine.reset();
    }
}

TEST_F(EngineTest, PlainHttpIsRefusedUnlessTheAdministratorAllowsIt) {
    UpdateSite plain(false);
    // Replaces the https address that SetUp stored.
    InstallParams(plain.Url(), 3);
    std::string package = MakeWebsitePackage(kProgram);
    plain.Offer(5, false, package);
    plain.Serve(package);
    StartEngine();
    engine->ManualUpdate();
    ASSERT_TRUE(subscriber.WaitForState(8));
    EXPECT_EQ(subscriber.States().back(), std::make_pair(8, 9)) << "the check is refused before it is sent";
    // The second ManualUpdate needs an idle engine, and state 8 may be reported before the step is
    // back at NONE.
    EXPECT_TRUE(WaitForStep(CVerUpdateFacade::NONE));
    EXPECT_FALSE(Exists(Root() + "/bin/tempNewProgram"));

    // The same engine goes on, so the setting has to take effect without a new start.
    AllowHttp(true);
    subscriber.Clear();
    engine->ManualUpdate();
    ASSERT_TRUE(subscriber.WaitForState(6));
    EXPECT_TRUE(Exists(Root() + "/bin/tempNewProgram/newprogram/bin/viewer.txt"));
    engine->CancelUpdate(true, true);
}

// A reply with an error status is no answer, whatever its body holds.
TEST_F(EngineTest, AServerErrorIsNoAnswerAndStagesNothing) {
    // Each pass lets one request fail. action=4 is the check and ends in error 9; with action=1
    // the check has passed and the download ends in 1, the code a broken transfer also gives.
    for (auto [action, error] : {std::pair<const char*, int>{"action=4", 9}, {"action=1", 1}}) {
        SCOPED_TRACE(action);
        std::string package = MakeWebsitePackage(kProgram);
        site.Offer(5, false, package);
        site.Serve(package);
        site.AnswerWithServerError(action);
        auto before = Installation();
        subscriber.Clear();
        StartEngine();
        engine->ManualUpdate();
        ASSERT_TRUE(subscriber.WaitForState(8));
        EXPECT_EQ(subscriber.States().back(), std::make_pair(8, error));
        EXPECT_TRUE(WaitForStep(CVerUpdateFacade::NONE));
        EXPECT_FALSE(Exists(Root() + "/bin/tempNewProgram"));
        EXPECT_FALSE(Exists(Root() + "/bin/CheckUpdate/ES/WS"));
        EXPECT_EQ(Installation(), before);
        engine.reset();
    }
}

// Whatever goes wrong with the download, nothing is staged and the installation stays as it was.
struct BadDownload {
    // Becomes the end of the test's name, so it must be unique and hold only what GoogleTest
    // allows there: letters, digits and underscores.
    const char* name;
    std::string digest; // empty: the package's own digest
    UpdateSite::Delivery delivery;
    // The second number that goes with state 8.
    int error;
};

// Digest trouble ends in 5 although the body arrives whole: 64 times 'a' does not fit the package,
// and the single blank stands for a site that publishes none. A body that does not arrive in full
// ends in 1, before any digest matters.
const BadDownload kBadDownloads[] = {
    {"Tampered", std::string(64, 'a'), UpdateSite::Delivery::Whole, 5},
    {"NoDigestPublished", " ", UpdateSite::Delivery::Whole, 5},
    {"ShortLengthBody", "", UpdateSite::Delivery::ShortBody, 1},
    {"ServerStopsMidTransfer", "", UpdateSite::Delivery::Cut, 1},
};

// Adds the parameter to the fixture, so that TEST_P has the site and the engine as well as
// GetParam.
class BadDownloadTest : public EngineTest, public ::testing::WithParamInterface<BadDownload> {};

// CurProductID is read apart from the snapshot because Installation() leaves the parameter file
// out.
TEST_P(BadDownloadTest, EndsInStateEightAndChangesNothing) {
    const BadDownload& c = GetParam();
    std::string package = MakeWebsitePackage(kProgram);
    site.Offer(5, false, package, c.digest);
    site.Serve(package, c.delivery);
    auto before = Installation();
    StartEngine();
    engine->ManualUpdate();
    ASSERT_TRUE(subscriber.WaitForState(8));
    EXPECT_EQ(subscriber.States().back(), std::make_pair(8, c.error));
    EXPECT_TRUE(WaitForStep(CVerUpdateFacade::NONE));
    EXPECT_FALSE(Exists(Root() + "/bin/tempNewProgram"));
    EXPECT_FALSE(Exists(Root() + "/bin/CheckUpdate/ES/WS"));
    EXPECT_EQ(Installation(), before);
    EXPECT_EQ(ReadParam("CurProductID"), 3);
}

INSTANTIATE_TEST_SUITE_P(Downloads, BadDownloadTest, ::testing::ValuesIn(kBadDownloads),
                         [](const ::testing::TestParamInfo<BadDownload>& info) { return info.param.name; });

TEST_F(EngineTest, ClosingDuringAStalledDownloadReturnsWithinSeconds) {
    std::string package = MakeWebsitePackage(kProgram);
    site.Offer(5, false, package);
    site.Serve(package, UpdateSite::Delivery::Stall);
    StartEngine();
    engine->ManualUpdate();
    ASSERT_TRUE(subscriber.WaitForState(4));
    // State 4 is reported around the start of the download; the pause gives the request time to
    // reach the server and hang there.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The measured time covers the cancel and the destruction of the engine, so a wait in either
    // one counts. The limit of 4 seconds lies below the server's 5.
    auto start = std::chrono::steady_clock::now();
    engine->CancelUpdate(true, true);
    engine.reset();
    // The server holds the reply for 5 s; closing must not wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_FALSE(Exists(Root() + "/bin/tempNewProgram"));
}

TEST_F(EngineTest, TheTimerChecksAfter600SecondsThenEvery43200) {
    // Refused checks end in state 8 with error 9, so no download follows and the engine can wait
    // for its next turn.
    site.RefuseChecks();
    StartEngine();
    engine->StartAutoUpdate();
    // Counts the reports of state 1, which come once for each check.
    auto checks = [&] {
        int n = 0;
        for (const auto& s : subscriber.States())
            n += s.first == 1;
        return n;
    };
    // 599 s bring no check and one more second makes the 600.
    waits->Advance(599000);
    EXPECT_EQ(checks(), 0);
    waits->Advance(1000);
    ASSERT_TRUE(subscriber.WaitForState(8));
    EXPECT_EQ(checks(), 1);
    EXPECT_EQ(subscriber.States().back(), std::make_pair(8, 9));
    // 43198 s after the first check is still too early; 3 s more make 43201 and pass the 43200.
    // The margin on both sides keeps the test off the exact edge.
    waits->Advance(43198000);
    EXPECT_EQ(checks(), 1);
    waits->Advance(3000);
    // The check runs on another thread after Advance, so the count is polled for up to 200 rounds
    // of 20 ms, about 4 seconds.
    for (int i = 0; i < 200 && checks() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(checks(), 2);
}

TEST_F(EngineTest, OptionThreeStopsTheTimerButNotAManualCheck) {
    site.RefuseChecks();
    option = 3;
    StartEngine();
    engine->StartAutoUpdate();
    // Well past the 600 s at which the first timed check would come.
    waits->Advance(700000);
    waits->Advance(1000);
    EXPECT_TRUE(subscriber.States().empty());
    EXPECT_EQ(engine->GetStep(), CVerUpdateFacade::NONE);
    // A manual check on the same engine still reports state 1, which shows that the silence before
    // came from the option and not from an engine that does nothing.
    engine->ManualUpdate();
    EXPECT_TRUE(subscriber.WaitForState(1));
}

// The package ID 3 is the number SetUp stored. The download text is empty because no check has
// found a package yet.
TEST_F(EngineTest, ThePublisherTexts) {
    StartEngine();
    EXPECT_EQ(engine->GetRunModeTitleText(), "Vexa Reader");
    EXPECT_EQ(engine->GetCurrentVerDescription(),
              "Current main version: " + OVEnvironment::Instance()->GetCurrentVersion().ToString() +
                  " (package ID: 3).");
    EXPECT_EQ(engine->GetDownloadVerDescription(), "");
}

// The center is a singleton, so the calls that expect false have to come before InitWith, and
// CleanUp at the end takes the engine away again.
TEST(CenterImpl, AnswersFalseBeforeInitAndClosesAtStepsZeroAndReboot) {
    OVVerUpdateCenterImpl* center = OVVerUpdateCenterImpl::Instance();
    EXPECT_FALSE(center->StartAutoUpdate());
    EXPECT_FALSE(center->ExeReboot(true));
    EXPECT_FALSE(center->MatchESUpdate("", 0, false, "", "", nullptr));
    CVerUpdateOptions options;
    options.waits = std::make_shared<CUpdateWaits>(true);
    options.workFolder = Root() + "/bin/";
    ASSERT_TRUE(center->InitWith(options));
    EXPECT_TRUE(center->Init()) << "true when it exists";
    EXPECT_TRUE(center->IsCanClose());
    EXPECT_TRUE(center->IsCanCancel("ignored"));
    // The step is set by hand, so the answers can be checked without a running update. UPDATING
    // forbids closing; REBOOT_WAITING allows closing but no longer a cancel.
    center->GetEngine()->SetStep(CVerUpdateFacade::UPDATING);
    EXPECT_FALSE(center->IsCanClose());
    center->GetEngine()->SetStep(CVerUpdateFacade::REBOOT_WAITING);
    EXPECT_TRUE(center->IsCanClose());
    EXPECT_FALSE(center->IsCanCancel(""));
    center->GetEngine()->SetStep(CVerUpdateFacade::NONE);
    center->CleanUp();
    EXPECT_EQ(center->GetEngine(), nullptr);
}

} // namespace
