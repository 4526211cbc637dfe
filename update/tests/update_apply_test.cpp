/*
 * Exercises the update step that lays a staged tree over an installation root, on real folders
 * under a temporary path. Most cases snapshot the root, run ApplyTree or RecoverJournal, and
 * compare the snapshot again, so a half-done change shows up wherever it is. Failures are injected
 * through a hook that is set by a free function and not tied to a test object, so it must be
 * cleared before an apply that is meant to run normally. The cases outside the fixture cover the
 * path rules, the ini access and the initialize programs, and build their own input.
 */
#include "update/apply/update_apply.h"

#include "testing/file_helpers.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vexa::test;
namespace up = vexa::update;

namespace {

// The two trees overlap only in part, so one apply covers each kind of entry: bin/viewer and
// bin/libcore.so are replaced, bin/plugins and Resource are new, conf/keep.ini exists only in the
// root, and .svn exists only in the source and must stay there.
class ApplyTest : public ::testing::Test {
protected:
    // Also called by hand inside a test to start a new round. It writes its own files but does not
    // clear the root, so such a caller has to remove the root first.
    void SetUp() override {
        root = TempPath("root");
        source = TempPath("newprogram");
        WriteFile(root + "/bin/viewer", "old viewer");
        WriteFile(root + "/bin/libcore.so", "old core");
        WriteFile(root + "/conf/keep.ini", "untouched");
        MakeSource();
    }
    // Starts by removing the old source, so a file planted by one round of a loop cannot reach the
    // next one.
    void MakeSource() {
        up::RemoveTree(source);
        WriteFile(source + "/bin/viewer", "new viewer");
        WriteFile(source + "/bin/libcore.so", "new core");
        WriteFile(source + "/bin/plugins/extra.so", "new plugin");
        WriteFile(source + "/Resource/new.txt", "new resource");
        WriteFile(source + "/.svn/entries", "never copied");
        ::chmod((source + "/bin/viewer").c_str(), 0755);
    }
    // Runs after a failed ASSERT too, which leaves the test body early and would otherwise carry
    // the hook into the next test.
    void TearDown() override { up::SetApplyFaultHook(nullptr); }

    std::string root, source;
};

TEST_F(ApplyTest, LaysTheTreeOverTheRootAndCleansUp) {
    ASSERT_TRUE(up::ApplyTree(source, root, nullptr));
    EXPECT_EQ(ReadFile(root + "/bin/viewer"), "new viewer");
    EXPECT_EQ(ReadFile(root + "/bin/libcore.so"), "new core");
    EXPECT_EQ(ReadFile(root + "/bin/plugins/extra.so"), "new plugin");
    EXPECT_EQ(ReadFile(root + "/Resource/new.txt"), "new resource");
    EXPECT_EQ(ReadFile(root + "/conf/keep.ini"), "untouched");
    // These four checks cover what must not remain in the root: version control data from the
    // source, the journal, the backups and the temporary file that was renamed into place.
    EXPECT_FALSE(Exists(root + "/.svn"));
    EXPECT_FALSE(Exists(up::JournalPath(root)));
    EXPECT_FALSE(Exists(up::BackupFolder(root)));
    EXPECT_FALSE(Exists(root + "/bin/viewer.vexa-new"));
    // MakeSource gives the staged viewer mode 0755, while SetUp sets no mode on the installed one,
    // so the execute bit is expected to come across with the new file.
    struct stat st;
    ASSERT_EQ(::stat((root + "/bin/viewer").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR) << "the program stays executable";
}

TEST_F(ApplyTest, ARunningProgramKeepsTheFileItOpened) {
    // The new file is renamed over the old one, so an open (mapped) file is never rewritten.
    FILE* open = std::fopen((root + "/bin/libcore.so").c_str(), "rb");
    ASSERT_TRUE(open);
    ASSERT_TRUE(up::ApplyTree(source, root, nullptr));
    char buffer[16] = {};
    // Both "old core" and "new core" are 8 bytes, so the count only proves a full read and the
    // comparison below tells them apart. Asking for 15 of the 16 zeroed bytes leaves a terminator
    // for that comparison.
    ASSERT_EQ(std::fread(buffer, 1, sizeof buffer - 1, open), 8u);
    std::fclose(open);
    EXPECT_STREQ(buffer, "old core");
}

// A package built on Windows spells a folder or file of the installation in other case; the
// program opens the installed spelling first, so that is what the package must replace.
TEST_F(ApplyTest, APackageSpellingInstalledNamesInOtherCaseReplacesThem) {
    WriteFile(root + "/Resource/SymbolImage/router.emf", "old router");
    // The standard source already uses the installed spelling, so it is dropped to leave only
    // names in other case.
    up::RemoveTree(source);
    WriteFile(source + "/BIN/Viewer", "new viewer");
    WriteFile(source + "/resource/symbolimage/router.emf", "new router");
    WriteFile(source + "/resource/symbolimage/switch.emf", "new switch");
    ASSERT_TRUE(up::ApplyTree(source, root, nullptr));
    // The check has to resolve names as the apply does: BIN/Viewer in the source is compared with
    // bin/viewer in the root.
    EXPECT_TRUE(up::VerifyTree(source, root, nullptr));
    EXPECT_EQ(ReadFile(root + "/bin/viewer"), "new viewer");
    EXPECT_EQ(ReadFile(root + "/Resource/SymbolImage/router.emf"), "new router");
    EXPECT_EQ(ReadFile(root + "/Resource/SymbolImage/switch.emf"), "new switch")
        << "a new file goes into the installed folder";
    // Comparing the full list proves that no second folder such as BIN or resource was made beside
    // the installed one. The expected order is by byte value, which puts capitals first.
    EXPECT_EQ(FolderNames(root), (std::vector<std::string>{"Resource", "bin", "conf"}));
    EXPECT_EQ(FolderNames(root + "/bin"), (std::vector<std::string>{"libcore.so", "viewer"}));

    // Undone, the originals come back under their own names and nothing is left beside them.
    up::SetApplyFaultHook([](const std::string& step, const std::string& rel) {
        // The hook is given the installed spelling of the folders, not the package's
        // resource/symbolimage, so a match on the package path would never fire.
        return step == "file" && rel == "Resource/SymbolImage/switch.emf" ? up::ApplyFault::Fail
                                                                          : up::ApplyFault::None;
    });
    // The first apply succeeded, so the old state is put back by hand. The two replaced files get
    // their old content and switch.emf is removed, which makes it a new file again for the second
    // run.
    WriteFile(root + "/bin/viewer", "old viewer");
    WriteFile(root + "/Resource/SymbolImage/router.emf", "old router");
    std::remove((root + "/Resource/SymbolImage/switch.emf").c_str());
    EXPECT_FALSE(up::ApplyTree(source, root, nullptr));
    EXPECT_EQ(ReadFile(root + "/bin/viewer"), "old viewer");
    EXPECT_EQ(ReadFile(root + "/Resource/SymbolImage/router.emf"), "old router");
    EXPECT_EQ(FolderNames(root + "/Resource/SymbolImage"), (std::vector<std::string>{"router.emf"}));
}

// Every way an apply can stop half-way leaves the installation as it was.
TEST_F(ApplyTest, AFailureHalfWayRestoresEveryOriginal) {
    // One way to stop an apply: arrange prepares a real obstacle in the root and may be null,
    // while fault is what the hook returns once it is called for the path faultAt. With
    // ApplyFault::None the hook does nothing and the obstacle alone must cause the failure.
    struct Case {
        const char* name;
        std::function<void(const std::string& root)> arrange;
        up::ApplyFault fault;
        const char* faultAt;
    };
    const std::vector<Case> cases = {
        // A folder stands where a file goes (rename fails, even for root).
        {"folder where a file goes",
         [](const std::string& r) {
             ::mkdir((r + "/bin/plugins").c_str(), 0755);
             ::mkdir((r + "/bin/plugins/extra.so").c_str(), 0755);
         },
         up::ApplyFault::None, ""},
        {"fault after the replaced files", nullptr, up::ApplyFault::Fail, "bin/plugins/extra.so"},
        {"fault at the first file", nullptr, up::ApplyFault::Fail, "Resource"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Obstacles and files of the previous round would otherwise still be in the root, since
        // SetUp only adds its own files.
        up::RemoveTree(root);
        SetUp();
        if (c.arrange)
            c.arrange(root);
        // Taken after arrange, so the obstacle folders count as part of the original state and
        // must survive the rollback.
        auto before = Snapshot(root);
        std::string at = c.faultAt;
        // Captures at and c by reference, so the hook must be cleared before the round ends and
        // they go out of scope. It ignores the step and compares the path alone, which lets a
        // folder such as Resource serve as the fault point.
        up::SetApplyFaultHook([&](const std::string&, const std::string& rel) {
            return rel == at ? c.fault : up::ApplyFault::None;
        });
        EXPECT_FALSE(up::ApplyTree(source, root, nullptr));
        up::SetApplyFaultHook(nullptr);
        EXPECT_EQ(Snapshot(root), before);
    }
}

// Abandon stands for a process that died: unlike Fail, it returns without rolling back, so the
// journal and the files replaced so far stay on disk for RecoverJournal to work from.
TEST_F(ApplyTest, AJournalLeftByACutOffApplyIsRolledBackFirst) {
    auto before = Snapshot(root);
    up::SetApplyFaultHook([](const std::string&, const std::string& rel) {
        return rel == "bin/plugins/extra.so" ? up::ApplyFault::Abandon : up::ApplyFault::None;
    });
    EXPECT_FALSE(up::ApplyTree(source, root, nullptr));
    up::SetApplyFaultHook(nullptr);
    // Without a journal the recovery below would have nothing to undo, so the test stops here if
    // it is absent.
    ASSERT_TRUE(Exists(up::JournalPath(root)));
    EXPECT_EQ(ReadFile(root + "/bin/libcore.so"), "new core")
        << "cut off after the first files were replaced";

    std::vector<std::string> log;
    EXPECT_TRUE(up::RecoverJournal(root, [&](const std::string& line) { log.push_back(line); }));
    EXPECT_EQ(Snapshot(root), before);
    EXPECT_FALSE(log.empty());

    // With the journal gone, a retry applies normally.
    EXPECT_TRUE(up::ApplyTree(source, root, nullptr));
    EXPECT_EQ(ReadFile(root + "/bin/viewer"), "new viewer");
}

// A staged tree that carries a journal of its own and an entry that fails: it is refused before the
// root is touched, so the planted lines are never read and nothing beside the root goes.
TEST_F(ApplyTest, AStagedTreeCarryingAJournalIsRefusedWhole) {
    // TempPath("root") and this file share a parent folder, so "../victim.txt" in a journal line,
    // taken from the root, would reach exactly this file.
    std::string beside = TempPath("victim.txt");
    WriteFile(beside, "beside the root");
    WriteFile(TempPath("victim-dir/keep.txt"), "kept");
    ::mkdir((root + "/Resource").c_str(), 0755);
    ::mkdir((root + "/Resource/new.txt").c_str(), 0755); // a folder where a file goes
    // The names cover the journal itself, the state folder in other case, the update parameters,
    // the CheckUpdate and Updates folders, and the suffix of the temporary files. Each is planted
    // alone, so every one has to cause the refusal by itself.
    for (const char* planted :
         {".update/journal", ".Update/backup/bin/libcore.so", "conf/UpdateParams.ini",
          "bin/CheckUpdate/ES/Desc.ini", "Updates/uninstall_list.txt", "bin/libcore.so.vexa-new"}) {
        SCOPED_TRACE(planted);
        WriteFile(source + "/" + planted, "N ../victim.txt\nD ../victim-dir\nB ../victim.txt\n");
        auto before = Snapshot(root);
        std::vector<std::string> log;
        EXPECT_FALSE(up::ApplyTree(source, root, [&](const std::string& line) { log.push_back(line); }));
        EXPECT_EQ(Snapshot(root), before);
        EXPECT_EQ(ReadFile(beside), "beside the root");
        EXPECT_EQ(ReadFile(TempPath("victim-dir/keep.txt")), "kept");
        // Has to be an ASSERT, because calling back() on an empty vector is undefined.
        ASSERT_FALSE(log.empty());
        // An unchanged root is not enough proof, since a failure at the Resource/new.txt folder
        // followed by a rollback would give the same snapshot. The message shows that the refusal
        // came before any change.
        EXPECT_NE(log.back().find("refused before anything was applied"), std::string::npos) << log.back();
        MakeSource();
    }
    // The same tree without the planted file fails at its folder and is rolled back.
    auto before = Snapshot(root);
    EXPECT_FALSE(up::ApplyTree(source, root, nullptr));
    EXPECT_EQ(Snapshot(root), before);
    EXPECT_EQ(ReadFile(beside), "beside the root");
}

TEST_F(ApplyTest, AStagedLinkOrForgedNameIsRefused) {
    ::symlink("/etc/hostname", (source + "/bin/host").c_str());
    auto before = Snapshot(root);
    EXPECT_FALSE(up::ApplyTree(source, root, nullptr));
    EXPECT_EQ(Snapshot(root), before);
    // With the link gone, the next refusal can only come from the forged name.
    std::remove((source + "/bin/host").c_str());
    // A line break in a name would forge a journal line.
    WriteFile(source + "/bin/x\nN ../victim.txt", "forged");
    EXPECT_FALSE(up::ApplyTree(source, root, nullptr));
    EXPECT_EQ(Snapshot(root), before);
}

TEST(ApplyPaths, WhatAPackageMayWrite) {
    // Several of these are near misses of refused names: updateParams.ini is reserved in conf but
    // not in bin, .updates is not .update, and tempNewProgramX has one letter more than the
    // reserved name.
    for (const char* ok : {"bin/viewer", "Resource/a b.txt", "conf/Graphics.ini", "bin/updateParams.ini",
                           ".updates", "bin/tempNewProgramX"})
        EXPECT_TRUE(up::IsAllowedPackagePath(ok)) << ok;
    // Malformed paths come first, then reserved names, several in other case. The last one shows
    // that the temporary suffix is refused on a folder too, not just on the final name.
    for (const char* refused : {"", "/etc/passwd", "../x", "a/../b", "a//b", "./a", "a/", "a\\b", "a\nb",
                                ".update", ".update/journal", "UPDATES/sp_dirs.ini", "conf/updateparams.ini",
                                "BIN/TempNewProgram", "bin/checkupdate/ES/WS.zip", "x.vexa-new/y"})
        EXPECT_FALSE(up::IsAllowedPackagePath(refused)) << refused;
    EXPECT_TRUE(up::IsAllowedArchiveEntry("WS.zip"));
    EXPECT_TRUE(up::IsAllowedArchiveEntry("WS/newprogram/"));
    EXPECT_TRUE(up::IsAllowedArchiveEntry("WS/reloadfiles/Reload.ini"));
    // Archive entries may use backslashes as separators, unlike the package paths above, where
    // "a\\b" is refused. The reserved names must still be found after such separators, as the next
    // line checks.
    EXPECT_TRUE(up::IsAllowedArchiveEntry("WS\\newprogram\\bin\\viewer"));
    EXPECT_FALSE(up::IsAllowedArchiveEntry("WS\\newprogram\\.update\\journal"));
    // The WS/newprogram prefix is matched whatever its case, or this spelling would get past the
    // check on the path below it.
    EXPECT_FALSE(up::IsAllowedArchiveEntry("ws/NewProgram/conf/updateParams.ini"));
    // The extraction drops "." and empty components, so these land in WS/newprogram as well.
    for (const char* refused : {"./WS/newprogram/.update/journal", "WS//newprogram/conf/updateParams.ini",
                                "WS/./newprogram/Updates/sp_dirs.ini", "WS/newprogram//.update/journal"})
        EXPECT_FALSE(up::IsAllowedArchiveEntry(refused)) << refused;
}

// A journal found at start is undone line by line, and a line reaching outside the root, through a
// link or into the bookkeeping is skipped: only what an apply can have recorded is undone.
TEST_F(ApplyTest, RecoveryUndoesOnlyLinesInsideTheRoot) {
    std::string outside = TempPath("outside");
    WriteFile(outside + "/victim.txt", "outside");
    WriteFile(outside + "/dir/keep.txt", "kept");
    ::mkdir((outside + "/empty").c_str(), 0755);
    ::symlink(outside.c_str(), (root + "/bin/link").c_str());
    WriteFile(root + "/bin/new.txt", "laid down by the cut-off apply");
    WriteFile(root + "/bin/new.txt.vexa-new", "its temporary file");
    // BackupFolder returns its path with the closing slash, so the relative name is appended
    // directly.
    WriteFile(up::BackupFolder(root) + "bin/viewer", "saved viewer");
    // Only the last three lines are to be carried out: T clears bin/new.txt.vexa-new, N removes
    // bin/new.txt and B brings bin/viewer back from the backup. The earlier ones leave the root by
    // "..", by an absolute path or through the link bin/link, name the bookkeeping, contain a "."
    // component, or have no known form.
    WriteFile(up::JournalPath(root), "N ../outside/victim.txt\n"
                                     "N " +
                                         outside +
                                         "/victim.txt\n"
                                         "D ../outside/empty\n"
                                         "N bin/link/victim.txt\n"
                                         "D bin/link/empty\n"
                                         "B bin/link/victim.txt\n"
                                         "N .update/journal\n"
                                         "N bin/./viewer\n"
                                         "X bin/viewer\n"
                                         "garbage\n"
                                         "T bin/new.txt\n"
                                         "N bin/new.txt\n"
                                         "B bin/viewer\n");
    std::vector<std::string> log;
    // Skipped lines do not make the recovery fail: it returns true once the usable lines are
    // undone.
    EXPECT_TRUE(up::RecoverJournal(root, [&](const std::string& line) { log.push_back(line); }));
    EXPECT_EQ(ReadFile(outside + "/victim.txt"), "outside");
    EXPECT_EQ(ReadFile(outside + "/dir/keep.txt"), "kept");
    EXPECT_TRUE(Exists(outside + "/empty"));
    EXPECT_FALSE(Exists(root + "/bin/new.txt"));
    EXPECT_FALSE(Exists(root + "/bin/new.txt.vexa-new"));
    EXPECT_EQ(ReadFile(root + "/bin/viewer"), "saved viewer");
    // The whole state folder goes after a recovery, so the same journal cannot be undone a second
    // time over later changes.
    EXPECT_FALSE(Exists(up::StateFolder(root)));
    EXPECT_FALSE(log.empty());

    // A state folder that is a link is never read through.
    std::string elsewhere = TempPath("elsewhere");
    // If this journal were read through the link, its N line would delete bin/viewer, which the
    // checks below would notice.
    WriteFile(elsewhere + "/journal", "N bin/viewer\n");
    ::symlink(elsewhere.c_str(), (root + "/.update").c_str());
    EXPECT_FALSE(up::RecoverJournal(root, nullptr));
    EXPECT_EQ(ReadFile(root + "/bin/viewer"), "saved viewer");
    EXPECT_FALSE(up::ApplyTree(source, root, nullptr)) << "nothing is applied over an unrecovered state";
    EXPECT_EQ(ReadFile(root + "/bin/viewer"), "saved viewer");
}

// The apply and the first check establish a root that matches, so the later mismatches come from
// the edits made here.
TEST_F(ApplyTest, VerifyTreeFindsAFileThatDiffers) {
    ASSERT_TRUE(up::ApplyTree(source, root, nullptr));
    EXPECT_TRUE(up::VerifyTree(source, root, nullptr));
    WriteFile(root + "/bin/plugins/extra.so", "new plugin, changed");
    EXPECT_FALSE(up::VerifyTree(source, root, nullptr));
    // Here the kind of entry differs, not the content: the source has a folder where the root now
    // has a file.
    up::RemoveTree(root + "/Resource");
    WriteFile(root + "/Resource", "a file where the folder goes");
    EXPECT_FALSE(up::VerifyTree(source, root, nullptr));
}

TEST(ApplyIni, ReadsAndWritesLikePrivateProfileFiles) {
    std::string path = TempPath("a.ini");
    WriteFile(path, "; comment\r\n[versionManager]\r\n CurProductID = 12 "
                    "\r\nWaitUpdatepPoductID=x\r\n[Other]\r\nk=v\r\n");
    // Section and key match in any case, and the blanks around " CurProductID = 12 " as well as
    // the CRLF line ends are dropped before the number is read.
    EXPECT_EQ(up::ini::GetInt(path, "VERSIONMANAGER", "curproductid", -1), 12);
    EXPECT_EQ(up::ini::GetInt(path, "versionManager", "WaitUpdatepPoductID", -1), -1) << "not a number";
    EXPECT_EQ(up::ini::GetInt(path, "versionManager", "missing", 7), 7);
    EXPECT_EQ(up::ini::GetString(TempPath("none.ini"), "a", "b", "def"), "def");
    // The three writes take different routes: replacing a value, adding a key to a section that
    // has another one after it, and adding a section. Reading k from Other afterwards shows that
    // the insertion did not disturb the section behind it.
    ASSERT_TRUE(up::ini::WriteValue(path, "versionManager", "CurProductID", "13"));
    ASSERT_TRUE(up::ini::WriteValue(path, "versionManager", "New", "1"));
    ASSERT_TRUE(up::ini::WriteValue(path, "Added", "key", "value"));
    EXPECT_EQ(up::ini::GetInt(path, "versionManager", "CurProductID", -1), 13);
    EXPECT_EQ(up::ini::GetString(path, "versionManager", "New", ""), "1");
    EXPECT_EQ(up::ini::GetString(path, "Other", "k", ""), "v");
    EXPECT_EQ(up::ini::GetString(path, "Added", "key", ""), "value");
}

TEST(ApplyInitialize, RunsOnlyProgramsInsideTheInitializeFolder) {
    std::string staging = TempPath("tempNewProgram");
    std::string folder = staging + "/initializefiles";
    std::string marker = TempPath("ran.txt");
    // Each run appends its first argument to the marker, so the marker's content shows which
    // entries ran, in what order and with what argument.
    WriteFile(folder + "/step.sh", "#!/bin/sh\necho \"$1\" >> " + marker + "\n");
    ::chmod((folder + "/step.sh").c_str(), 0755);
    // Sits where ../../outside.sh leads from the initialize folder and is made executable, so only
    // a refusal can keep it from running.
    WriteFile(TempPath("outside.sh"), "#!/bin/sh\necho outside >> " + marker + "\n");
    ::chmod(TempPath("outside.sh").c_str(), 0755);
    WriteFile(folder + "/update.vbs", "WScript.Echo 1");
    WriteFile(folder + "/initialize.ini",
              "[initialize]\nsum=3\n1=step.sh \"first arg\"\n2=../../outside.sh\n3=step.sh second;rm\n");
    std::vector<std::string> log;
    int pauses = 0;
    up::RunInitializeFiles(
        staging, [&](const std::string& l) { log.push_back(l); },
        [&](int ms) {
            EXPECT_EQ(ms, 500);
            ++pauses;
        });
    // The quotes keep "first arg" together as one argument, and "second;rm" arrives whole, where a
    // shell would have split it at the semicolon. No "outside" line appears, so entry 2 did not
    // run.
    EXPECT_EQ(ReadFile(marker), "first arg\nsecond;rm\n");
    // One pause for each of the three entries counted by sum, including the refused one.
    EXPECT_EQ(pauses, 3);
    bool vbsLogged = false;
    // The script is not listed in initialize.ini, yet its presence must be reported in the log.
    for (const std::string& l : log)
        vbsLogged = vbsLogged || l.find("update.vbs") != std::string::npos;
    EXPECT_TRUE(vbsLogged);

    // sum 0 or missing: nothing runs.
    WriteFile(marker, "");
    // Entry 1 is valid by itself, but without sum the count is zero and it is not reached.
    WriteFile(folder + "/initialize.ini", "[initialize]\n1=step.sh x\n");
    up::RunInitializeFiles(staging, nullptr, nullptr);
    EXPECT_EQ(ReadFile(marker), "");
}

} // namespace
