#include "update/apply/update_apply.h"
#include "update/tests/update_fixture.h"

#include "testing/file_helpers.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using namespace vexa::test;
using update_test::Root;

namespace {

// The launcher program copied into the test installation's bin folder, with a stub viewer beside it.
class LauncherTest : public ::testing::Test {
public:
    void SetUp() override {
        bin = Root() + "/bin/";
        WriteFile(bin + "updatelauncher", ReadFile(StageDir() + "/bin/updatelauncher"));
        ::chmod((bin + "updatelauncher").c_str(), 0755);
        MakeStub("vexareader");
        setenv("VEXA_LAUNCHER_PRINT_MESSAGES", "1", 1);
        setenv("XDG_RUNTIME_DIR", TempDir().c_str(), 1);
        WriteFile(bin + "viewer.txt", "viewer 3");
        Params(3, 5);
        WriteFile(bin + "tempNewProgram/newprogram/bin/viewer.txt", "viewer 5");
        WriteFile(bin + "tempNewProgram/newprogram/Resource/added.txt", "added");
    }
    void TearDown() override {
        unsetenv("VEXA_LAUNCHER_PRINT_MESSAGES");
        unsetenv("XDG_RUNTIME_DIR");
    }
    void MakeStub(const std::string& name) {
        WriteFile(bin + name, "#!/bin/sh\necho \"" + name + " $*\" > \"" + Root() + "/started.txt\"\n");
        ::chmod((bin + name).c_str(), 0755);
    }
    void Params(int current, int waiting) {
        WriteFile(Root() + "/conf/updateParams.ini", "[versionManager]\r\nCurProductID=" + std::to_string(current) +
                                                         "\r\nWaitUpdatepPoductID=" + std::to_string(waiting) + "\r\n");
    }
    int Param(const char* key) {
        return vexa::update::ini::GetInt(Root() + "/conf/updateParams.ini", "versionManager", key, -1);
    }
    // Runs the launcher; its printed messages.
    std::string Run(const std::string& command) {
        std::vector<std::string> argv{bin + "updatelauncher"};
        if (!command.empty())
            argv.push_back(command);
        std::string out = TempPath("launcher.out");
        RunTool(argv, TempDir(), out);
        return ReadFile(out);
    }
    // What the launcher started, waiting briefly for the stub to write it.
    std::string Started() {
        for (int i = 0; i < 100 && !Exists(Root() + "/started.txt"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return ReadFile(Root() + "/started.txt");
    }

    std::string bin;
};

TEST_F(LauncherTest, RebootAppliesTheWaitingPackageAndStartsTheViewer) {
    std::string messages = Run("reboot");
    EXPECT_NE(messages.find("message: Fail to Initilize log."), std::string::npos);
    EXPECT_EQ(Started(), "vexareader from_auto_check_update\n");
    EXPECT_EQ(ReadFile(bin + "viewer.txt"), "viewer 5");
    EXPECT_EQ(ReadFile(Root() + "/Resource/added.txt"), "added");
    EXPECT_EQ(Param("CurProductID"), 5);
    EXPECT_FALSE(Exists(bin + "tempNewProgram"));
    EXPECT_FALSE(Exists(Root() + "/OrvantMk")) << "the write test cleans up";
}

struct LauncherCase {
    const char* name;
    std::function<void(LauncherTest&)> arrange;
    const char* command;
    const char* started; // "" when nothing may start
    const char* viewer;  // bin/viewer.txt afterwards
    int current;
    bool stagingKept;
};

const LauncherCase kLauncherCases[] = {
    {"NoPackageWaits", [](LauncherTest& t) { t.Params(5, -1); }, "REBOOT", "vexareader from_auto_check_update\n",
     "viewer 3", 5, false},
    {"ChkByBlockStartsNothing", nullptr, "chk_by_block", "", "viewer 3", 3, true},
    {"AnyOtherWordUpdatesToo", nullptr, "", "vexareader from_auto_check_update\n", "viewer 5", 5, false},
    {"StartExeNamesAnotherProgram",
     [](LauncherTest& t) {
         t.MakeStub("other");
         WriteFile(Root() + "/Updates/update_server.ini", "[Service_Info]\r\nStartExe=other\r\n");
     },
     "reboot", "other from_auto_check_update\n", "viewer 5", 5, false},
    {"StartExeOutsideTheLauncherFolderFallsBack",
     [](LauncherTest&) { WriteFile(Root() + "/Updates/update_server.ini", "[Service_Info]\r\nStartExe=../x\r\n"); },
     "reboot", "vexareader from_auto_check_update\n", "viewer 5", 5, false},
    {"AFolderWhereAFileGoesKeepsEverything",
     [](LauncherTest&) {
         ::mkdir((Root() + "/Resource").c_str(), 0755);
         ::mkdir((Root() + "/Resource/added.txt").c_str(), 0755);
     },
     "reboot", "vexareader from_auto_check_update\n", "viewer 3", 3, true},
};

class LauncherCaseTest : public LauncherTest, public ::testing::WithParamInterface<LauncherCase> {};

TEST_P(LauncherCaseTest, Runs) {
    const LauncherCase& c = GetParam();
    if (c.arrange)
        c.arrange(*this);
    Run(c.command);
    if (*c.started) {
        EXPECT_EQ(Started(), c.started);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(Exists(Root() + "/started.txt"));
    }
    EXPECT_EQ(ReadFile(bin + "viewer.txt"), c.viewer);
    EXPECT_EQ(Param("CurProductID"), c.current);
    EXPECT_EQ(Exists(bin + "tempNewProgram"), c.stagingKept);
    EXPECT_FALSE(Exists(vexa::update::JournalPath(Root())));
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, LauncherCaseTest, ::testing::ValuesIn(kLauncherCases),
                         [](const ::testing::TestParamInfo<LauncherCase>& info) { return info.param.name; });

TEST_F(LauncherTest, AJournalLeftByACutOffApplyIsRolledBackAtTheNextRun) {
    Params(5, -1);
    auto before = Snapshot(Root());
    vexa::update::SetApplyFaultHook([](const std::string&, const std::string& rel) {
        return rel == "bin/viewer.txt" ? vexa::update::ApplyFault::Abandon : vexa::update::ApplyFault::None;
    });
    EXPECT_FALSE(vexa::update::ApplyTree(bin + "tempNewProgram/newprogram", Root(), nullptr));
    vexa::update::SetApplyFaultHook(nullptr);
    EXPECT_TRUE(Exists(Root() + "/Resource/added.txt"));
    Run("chk_by_block");
    EXPECT_TRUE(Exists(vexa::update::JournalPath(Root()))) << "chk_by_block does nothing beyond its checks";
    Run("reboot");
    Started();
    std::remove((Root() + "/started.txt").c_str());
    EXPECT_FALSE(Exists(Root() + "/Resource/added.txt"));
    EXPECT_EQ(ReadFile(bin + "viewer.txt"), "viewer 3");
    EXPECT_EQ(Param("CurProductID"), 5);
}

TEST_F(LauncherTest, TheWriteTestFailsWhenTheRootCannotTakeItsFolder) {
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
    WriteFile(updates + "uninstall_list.txt", "1," + added + "\r\n0," + Root() + "/added/\r\n0," + Root() +
                                                  "/keep/\r\n1,/x.txt\r\n1," + Root() + "/gone.txt\r\n");
    Touch(updates + "sp_dirs.ini");
    Touch(updates + "update_server.ini");
    Run("uninstall");
    EXPECT_FALSE(Exists(added));
    EXPECT_FALSE(Exists(Root() + "/added"));
    EXPECT_TRUE(Exists(kept)) << "a folder with contents stays";
    EXPECT_FALSE(Exists(updates + "uninstall_list.txt"));
    EXPECT_FALSE(Exists(updates + "sp_dirs.ini"));
    EXPECT_FALSE(Exists(updates + "update_server.ini"));
    EXPECT_EQ(ReadFile(bin + "viewer.txt"), "viewer 3") << "uninstall applies no package";

    // Without a list nothing is deleted.
    Touch(updates + "sp_dirs.ini");
    Run("uninstall");
    EXPECT_TRUE(Exists(updates + "sp_dirs.ini"));
}

} // namespace
