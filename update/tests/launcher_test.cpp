/*
 * Runs the launcher as a separate process in a test installation and judges it by what it leaves
 * behind: files, ini values, printed messages and a note written by a stub viewer. Setup provides
 * version 3 with version 5 staged; a test then arranges its special case and runs the launcher
 * with a command word. The later tests interrupt an apply through a hook inside the test process,
 * by abandoning it, killing a forked child or holding one half-way, and check what the next
 * starter makes of the journal.
 */
#include "update/apply/update_apply.h"
#include "update/tests/update_fixture.h"

#include "testing/file_helpers.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace vexa::test;
using update_test::Root;

namespace {

// The launcher program copied into the test installation's bin folder, with a stub viewer beside it.
class LauncherTest : public ::testing::Test {
public:
    void SetUp() override {
        // Ends in a slash, so file names are appended to it directly.
        bin = Root() + "/bin/";
        WriteFile(bin + "updatelauncher", ReadFile(StageDir() + "/bin/updatelauncher"));
        ::chmod((bin + "updatelauncher").c_str(), 0755);
        MakeStub("vexareader");
        // No display: the launcher must not wait for a click on a box.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // The launchers' lock file is kept in this folder, so pointing it at the test's own folder
        // keeps launchers outside the test from sharing the lock.
        setenv("XDG_RUNTIME_DIR", TempDir().c_str(), 1);
        if (const char* home = std::getenv("HOME"))
            savedHome = home;
        ::mkdir(TempPath("home").c_str(), 0700);
        // The launcher writes its log below HOME; the redirect keeps it out of the real home
        // folder, which TearDown restores.
        setenv("HOME", TempPath("home").c_str(), 1);
        WriteFile(bin + "viewer.txt", "viewer 3");
        Params(3, 5);
        // Paths below newprogram mirror the installation root: bin/viewer.txt replaces an
        // installed file, while Resource/added.txt is new. The tests thus see both a replacement
        // and an addition.
        WriteFile(bin + "tempNewProgram/newprogram/bin/viewer.txt", "viewer 5");
        WriteFile(bin + "tempNewProgram/newprogram/Resource/added.txt", "added");
    }
    void TearDown() override {
        unsetenv("XDG_RUNTIME_DIR");
        setenv("HOME", savedHome.c_str(), 1);
        // The hook belongs to the whole process and may capture a test's locals, so it must not
        // outlive a test that stopped at a failed assertion.
        vexa::update::SetApplyFaultHook(nullptr);
    }
    // The stub writes its own name and its arguments to started.txt. The line break added by echo
    // is why the expected strings end in \n.
    void MakeStub(const std::string& name) {
        WriteFile(bin + name, "#!/bin/sh\necho \"" + name + " $*\" > \"" + Root() + "/started.txt\"\n");
        ::chmod((bin + name).c_str(), 0755);
    }
    // A waiting number of -1 means that no package waits.
    void Params(int current, int waiting) {
        WriteFile(Root() + "/conf/updateParams.ini",
                  "[versionManager]\r\nCurProductID=" + std::to_string(current) +
                      "\r\nWaitUpdatepPoductID=" + std::to_string(waiting) + "\r\n");
    }
    int Param(const char* key) {
        return vexa::update::ini::GetInt(Root() + "/conf/updateParams.ini", "versionManager", key, -1);
    }
    // Runs the launcher; its printed messages.
    std::string Run(const std::string& command) {
        std::vector<std::string> argv{bin + "updatelauncher"};
        // An empty command adds no argument at all, so the launcher runs bare and not with an
        // empty word.
        if (!command.empty())
            argv.push_back(command);
        std::string out = TempPath("launcher.out");
        RunTool(argv, TempDir(), out);
        return ReadFile(out);
    }
    // What the launcher started, waiting briefly for the stub to write it.
    std::string Started() {
        // The viewer may still be starting when the launcher has returned. The loop polls for at
        // most 100 times 20 ms, about 2 seconds.
        for (int i = 0; i < 100 && !Exists(Root() + "/started.txt"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return ReadFile(Root() + "/started.txt");
    }

    std::string bin;
    std::string savedHome;
};

TEST_F(LauncherTest, RebootAppliesTheWaitingPackageAndStartsTheViewer) {
    std::string messages = Run("reboot");
    EXPECT_EQ(messages, "") << "the shipped log configuration is read";
    std::string logged = ReadFile(TempPath("home") + "/.local/state/orvant/vexa.log");
    EXPECT_NE(logged.find("brell INFO: Begin GetTesselMutexName."), std::string::npos) << logged;
    EXPECT_EQ(Started(), "vexareader from_auto_check_update\n");
    EXPECT_EQ(ReadFile(bin + "viewer.txt"), "viewer 5");
    EXPECT_EQ(ReadFile(Root() + "/Resource/added.txt"), "added");
    EXPECT_EQ(Param("CurProductID"), 5);
    // The staging folder goes once its package is applied.
    EXPECT_FALSE(Exists(bin + "tempNewProgram"));
    EXPECT_FALSE(Exists(Root() + "/OrvantMk")) << "the write test cleans up";
}

// One launcher run and the state expected after it. The arrange step runs after SetUp and may be
// empty; it changes the default of version 3 installed and 5 staged.
struct LauncherCase {
    const char* name;
    std::function<void(LauncherTest&)> arrange;
    const char* command;
    const char* started; // "" when nothing may start
    const char* viewer;  // bin/viewer.txt afterwards
    int current;
    bool stagingKept;
};

// With no package waiting, the staged files are not applied but are still removed. In the last
// case a folder stands where added.txt should go: the apply fails as a whole, so viewer.txt, the
// version number and the staging folder stay as they were, yet the viewer is started.
const LauncherCase kLauncherCases[] = {
    {"NoPackageWaits", [](LauncherTest& t) { t.Params(5, -1); }, "REBOOT",
     "vexareader from_auto_check_update\n", "viewer 3", 5, false},
    {"ChkByBlockStartsNothing", nullptr, "chk_by_block", "", "viewer 3", 3, true},
    {"AnyOtherWordUpdatesToo", nullptr, "", "vexareader from_auto_check_update\n", "viewer 5", 5, false},
    {"StartExeNamesAnotherProgram",
     [](LauncherTest& t) {
         t.MakeStub("other");
         WriteFile(Root() + "/Updates/update_server.ini", "[Service_Info]\r\nStartExe=other\r\n");
     },
     "reboot", "other from_auto_check_update\n", "viewer 5", 5, false},
    {"StartExeOutsideTheLauncherFolderFallsBack",
     [](LauncherTest&) {
         // The name leads out of bin, so the default viewer is started instead; the update itself
         // is applied all the same.
         WriteFile(Root() + "/Updates/update_server.ini", "[Service_Info]\r\nStartExe=../x\r\n");
     },
     "reboot", "vexareader from_auto_check_update\n", "viewer 5", 5, false},
    {"AFolderWhereAFileGoesKeepsEverything",
     [](LauncherTest&) {
         ::mkdir((Root() + "/Resource").c_str(), 0755);
         ::mkdir((Root() + "/Resource/added.txt").c_str(), 0755);
     },
     "reboot", "vexareader from_auto_check_update\n", "viewer 3", 3, true},
};

// LauncherTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in that base a second time.
class LauncherCaseTest : public LauncherTest, public ::testing::WithParamInterface<LauncherCase> {};

TEST_P(LauncherCaseTest, Runs) {
    const LauncherCase& c = GetParam();
    if (c.arrange)
        c.arrange(*this);
    Run(c.command);
    if (*c.started) {
        EXPECT_EQ(Started(), c.started);
    } else {
        // Absence cannot be polled for, so the test gives a wrongly started stub time to write its
        // note.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(Exists(Root() + "/started.txt"));
    }
    EXPECT_EQ(ReadFile(bin + "viewer.txt"), c.viewer);
    EXPECT_EQ(Param("CurProductID"), c.current);
    EXPECT_EQ(Exists(bin + "tempNewProgram"), c.stagingKept);
    // Holds for every case, including the one whose apply fails.
    EXPECT_FALSE(Exists(vexa::update::JournalPath(Root())));
}

// The case names become part of the test names, so gtest needs them to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(EdgeCases, LauncherCaseTest, ::testing::ValuesIn(kLauncherCases),
                         [](const ::testing::TestParamInfo<LauncherCase>& info) { return info.param.name; });

TEST_F(LauncherTest, AJournalLeftByACutOffApplyIsRolledBackAtTheNextRun) {
    // With no package waiting, the later run has nothing to apply, so any change to the tree comes
    // from the recovery.
    Params(5, -1);
    auto before = Snapshot(Root());
    vexa::update::SetApplyFaultHook([](const std::string&, const std::string& rel) {
        // Abandon leaves the tree and the journal as they are at that moment, much like a process
        // that was cut off.
        return rel == "bin/viewer.txt" ? vexa::update::ApplyFault::Abandon : vexa::update::ApplyFault::None;
    });
    EXPECT_FALSE(vexa::update::ApplyTree(bin + "tempNewProgram/newprogram", Root(), nullptr));
    vexa::update::SetApplyFaultHook(nullptr);
    // Proves that the apply had already changed the tree before it stopped; otherwise the rollback
    // below would have nothing to undo.
    EXPECT_TRUE(Exists(Root() + "/Resource/added.txt"));
    // This command neither applies a package nor starts a viewer, which leaves the recovery as the
    // only thing to observe.
    Run("chk_by_block");
    EXPECT_FALSE(Exists(vexa::update::StateFolder(Root()))) << "the launcher recovers at its own start";
    EXPECT_FALSE(Exists(Root() + "/Resource/added.txt"));
    EXPECT_EQ(ReadFile(bin + "viewer.txt"), "viewer 3");
    EXPECT_EQ(Param("CurProductID"), 5);
}

TEST_F(LauncherTest, WithoutItsLogConfigurationAndADisplayTheLauncherPrintsAndGoesOn) {
    std::remove((Root() + "/conf/fix_log.property").c_str());
    std::string messages = Run("reboot");
    // Compares the whole output: the message is printed once and nothing else is.
    EXPECT_EQ(messages, "message: Fail to Initilize log.\n");
    EXPECT_EQ(Started(), "vexareader from_auto_check_update\n");
    EXPECT_EQ(ReadFile(bin + "viewer.txt"), "viewer 5");
}

// An apply killed at any of its points (the process gets SIGKILL there) leaves a journal; whatever
// starts next, the launcher or the viewer's start program, finds the tree wholly old or wholly new
// before anything else runs.
TEST_F(LauncherTest, AnApplyKilledAtAnyPointIsWholeBeforeAnythingStarts) {
    namespace up = vexa::update;
    const std::string staged = bin + "tempNewProgram/newprogram";
    // A second replaced file makes a mixture visible: a new viewer.txt beside an old libcore.so
    // matches neither of the two accepted trees.
    WriteFile(staged + "/bin/libcore.so", "core 5");
    WriteFile(bin + "libcore.so", "core 3");
    WriteFile(bin + "vexastart", ReadFile(StageDir() + "/bin/vexastart"));
    ::chmod((bin + "vexastart").c_str(), 0755);
    const std::string seen = Root() + "/seen.txt";
    const std::string added = Root() + "/Resource/added.txt";
    // The viewer stub records the tree it finds and its arguments.
    WriteFile(bin + "vexareader", "#!/bin/sh\nprintf '%s|%s|%s|%s' \"$(cat '" + bin +
                                      "viewer.txt')\" \"$(cat '" + bin + "libcore.so')\" \"$(cat '" + added +
                                      "' 2>/dev/null || echo none)\" \"$*\" > '" + seen + "'\n");
    ::chmod((bin + "vexareader").c_str(), 0755);
    // Builds the same "viewer|core|added" form that the stub viewer prints, so the two can be
    // compared as strings.
    auto tree = [&] {
        return ReadFile(bin + "viewer.txt") + "|" + ReadFile(bin + "libcore.so") + "|" +
               (Exists(added) ? ReadFile(added) : std::string("none"));
    };
    const std::string oldTree = "viewer 3|core 3|none", newTree = "viewer 5|core 5|added";
    // Restores only the installed files. The staged ones are used again in every round, which
    // relies on ApplyTree leaving them in place.
    auto reset = [&] {
        WriteFile(bin + "viewer.txt", "viewer 3");
        WriteFile(bin + "libcore.so", "core 3");
        std::remove((Root() + "/Resource/added.txt").c_str());
    };
    // A first, undisturbed apply counts how often the hook is called; these calls are the points
    // at which a later apply can be killed.
    int points = 0;
    up::SetApplyFaultHook([&](const std::string&, const std::string&) {
        ++points;
        return up::ApplyFault::None;
    });
    ASSERT_TRUE(up::ApplyTree(staged, Root(), nullptr));
    up::SetApplyFaultHook(nullptr);
    // If the steps of ApplyTree change, this count fails first, and the points chosen below must
    // be picked anew.
    ASSERT_EQ(points, 9) << "folder, file and replace steps of three files, and the commit";

    // The points: before anything, half-way through the first file, between two folders, after a
    // backup before its rename, after the commit mark. The starters take turns, so each meets a kill
    // that left old and new files side by side.
    std::set<std::string> outcomes;
    const std::vector<int> chosen{0, 2, 3, 5, points - 1};
    for (size_t turn = 0; turn < chosen.size(); ++turn) {
        const int point = chosen[turn];
        // Even turns use the launcher and odd turns vexastart: the launcher meets points 0, 3 and
        // 8, vexastart meets points 2 and 5.
        const char* starter = turn % 2 ? "vexastart" : "launcher";
        SCOPED_TRACE(std::string(starter) + " after point " + std::to_string(point));
        reset();
        // A report left from an earlier turn could otherwise pass for this one's.
        std::remove(seen.c_str());
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int n = 0;
            up::SetApplyFaultHook([&](const std::string&, const std::string&) {
                // The counter is compared before it rises, so point 0 dies in the very first call.
                // SIGKILL cannot be caught, so no cleanup code runs in the child.
                if (n++ == point)
                    ::raise(SIGKILL);
                return up::ApplyFault::None;
            });
            // If the apply returns, the kill did not happen; the child then exits normally and the
            // parent's check for the signal fails.
            up::ApplyTree(staged, Root(), nullptr);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ASSERT_TRUE(Exists(up::JournalPath(Root())));

        std::string found;
        if (std::string(starter) == "launcher") {
            // This command starts no viewer, so the test reads the tree itself once the launcher
            // has returned.
            Run("chk_by_block");
            found = tree();
        } else {
            EXPECT_EQ(RunTool({bin + "vexastart", "map.vexa"}, TempDir()), 0);
            std::string text = ReadFile(seen);
            // Guards the subtraction below: "|map.vexa" has 9 characters, and a shorter text would
            // make size() - 9 wrap around.
            ASSERT_GT(text.size(), 9u);
            EXPECT_EQ(text.substr(text.size() - 9), "|map.vexa") << "the arguments are handed on";
            found = text.substr(0, text.size() - 9);
            // What the viewer saw at its start equals what is on disk now, so the recovery was
            // finished before the viewer ran.
            EXPECT_EQ(found, tree());
        }
        EXPECT_TRUE(found == oldTree || found == newTree) << found;
        outcomes.insert(found);
        EXPECT_FALSE(Exists(up::StateFolder(Root())));
        // No half-written replacement may stay beside the installed files, whichever way the
        // recovery went.
        EXPECT_FALSE(Exists(bin + "viewer.txt.vexa-new"));
        EXPECT_FALSE(Exists(bin + "libcore.so.vexa-new"));
    }
    // Both trees must turn up over the five turns. A recovery that rolled back every time would
    // pass the checks in the loop but leave only one outcome here.
    EXPECT_EQ(outcomes.size(), 2u) << "a kill after the commit mark keeps the new tree";
}

// A starter that runs while another process is still applying (a second launcher, or the viewer's start
// program launched by hand during a restart install) finds a journal that is no leftover: it must leave
// it alone, and the apply that is running ends with the whole new tree.
TEST_F(LauncherTest, AStarterLeavesAnApplyThatIsStillRunningAlone) {
    namespace up = vexa::update;
    // No package waits, so the "reboot" starter has nothing of its own to apply and cannot produce
    // the new tree in place of the child.
    Params(5, -1);
    WriteFile(bin + "vexastart", ReadFile(StageDir() + "/bin/vexastart"));
    ::chmod((bin + "vexastart").c_str(), 0755);
    const std::string staged = bin + "tempNewProgram/newprogram";
    const std::string added = Root() + "/Resource/added.txt";
    const std::vector<std::vector<std::string>> starters{{bin + "updatelauncher", "chk_by_block"},
                                                         {bin + "updatelauncher", "reboot"},
                                                         {bin + "vexastart", "map.vexa"}};
    for (const auto& starter : starters) {
        SCOPED_TRACE(starter[0] + " " + starter[1]);
        // Each round begins with the old tree, without the Resource folder, so the child's apply
        // has to create it again.
        WriteFile(bin + "viewer.txt", "viewer 3");
        std::remove(added.c_str());
        ::rmdir((Root() + "/Resource").c_str());
        // The child reports on paused that it has stopped, and waits on resume until it may go on.
        // O_CLOEXEC keeps the pipe ends out of the starter program.
        int paused[2], resume[2];
        ASSERT_EQ(::pipe2(paused, O_CLOEXEC), 0);
        ASSERT_EQ(::pipe2(resume, O_CLOEXEC), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A launcher applying: it holds the launchers' client lock, and its apply stops after the
            // first file until the starter has run.
            int lock = ::open((TempDir() + "/Global_Orvant_Corrin.lock").c_str(), O_RDWR | O_CREAT, 0600);
            // The child's exit codes tell failures apart: 2 for the lock, 3 for the pipes, 1 for
            // an apply that returned false.
            if (lock < 0 || ::flock(lock, LOCK_EX) != 0)
                ::_exit(2);
            up::SetApplyFaultHook([&](const std::string& step, const std::string& rel) {
                // At this step added.txt is already installed while the apply is still unfinished,
                // so a starter that rolled back would visibly remove it.
                if (step == "file" && rel == "bin/viewer.txt") {
                    char c = 0;
                    if (::write(paused[1], "p", 1) != 1 || ::read(resume[0], &c, 1) != 1)
                        ::_exit(3);
                }
                return up::ApplyFault::None;
            });
            ::_exit(up::ApplyTree(staged, Root(), nullptr) ? 0 : 1);
        }
        ::close(paused[1]);
        ::close(resume[0]);
        char c = 0;
        // Blocks until the child has stopped. The parent has closed its own write end, so a child
        // that dies early yields a read of 0 and a failed assertion, not an endless wait.
        ASSERT_EQ(::read(paused[0], &c, 1), 1);
        ASSERT_TRUE(Exists(added));
        RunTool(starter, TempDir());
        EXPECT_TRUE(Exists(up::JournalPath(Root()))) << "the running apply's journal is kept";
        // Sent only after the starter has returned, so its whole run falls within the pause.
        ASSERT_EQ(::write(resume[1], "r", 1), 1);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(paused[0]);
        ::close(resume[1]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the apply reports success";
        EXPECT_EQ(ReadFile(bin + "viewer.txt"), "viewer 5");
        EXPECT_EQ(ReadFile(added), "added") << "nothing of the apply was rolled back under it";
        EXPECT_FALSE(Exists(up::StateFolder(Root())));
        // The starter may have launched the stub viewer; its note must not carry over into the
        // next round.
        std::remove((Root() + "/started.txt").c_str());
    }
}

TEST_F(LauncherTest, TheWriteTestFailsWhenTheRootCannotTakeItsFolder) {
    // A plain file takes the name of the probe folder, so the folder cannot be made. The launcher
    // then stops before it applies the package or starts the viewer.
    WriteFile(Root() + "/OrvantMk", "a file where the probe folder goes");
    std::string messages = Run("reboot");
    EXPECT_NE(messages.find("message: You do not have write permissions to the Orvant installation folder."),
              std::string::npos);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(Exists(Root() + "/started.txt"));
    EXPECT_EQ(ReadFile(bin + "viewer.txt"), "viewer 3");
}

TEST_F(LauncherTest, UninstallRemovesTheListedItems) {
    std::string added = Touch(Root() + "/added/file.txt");
    std::string kept = Touch(Root() + "/keep/file.txt");
    std::string updates = Root() + "/Updates/";
    // Each line is a kind and a path: 1 for a file, 0 for a folder. The file comes before its
    // folder, because a folder is removed only when it is empty. The entry gone.txt does not exist
    // and must not stop the rest.
    WriteFile(updates + "uninstall_list.txt", "1," + added + "\r\n0," + Root() + "/added/\r\n0," + Root() +
                                                  "/keep/\r\n1,/x.txt\r\n1," + Root() + "/gone.txt\r\n");
    Touch(updates + "sp_dirs.ini");
    Touch(updates + "update_server.ini");
    Run("uninstall");
    EXPECT_FALSE(Exists(added));
    EXPECT_FALSE(Exists(Root() + "/added"));
    EXPECT_TRUE(Exists(kept)) << "a folder with contents stays";
    // The list and the two ini files are not entries of the list; the launcher removes them as
    // well.
    EXPECT_FALSE(Exists(updates + "uninstall_list.txt"));
    EXPECT_FALSE(Exists(updates + "sp_dirs.ini"));
    EXPECT_FALSE(Exists(updates + "update_server.ini"));
    EXPECT_EQ(ReadFile(bin + "viewer.txt"), "viewer 3") << "uninstall applies no package";

    // Without a list nothing is deleted.
    Touch(updates + "sp_dirs.ini");
    // The first run deleted the list, so this one finds none and must leave the new sp_dirs.ini
    // alone.
    Run("uninstall");
    EXPECT_TRUE(Exists(updates + "sp_dirs.ini"));
}

} // namespace
