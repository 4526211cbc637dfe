/*
 * Covers opening resources, starting commands, and copying and deleting folders. The shell tests
 * mostly use a process recorder and compare the argument lists it collected. The folder tests work
 * on a real tree with a dot file, a read-only file and links that lead out of it. A snapshot taken
 * in SetUp is compared in TearDown, so that following a link by mistake would show up in any of
 * them.
 */
#include "core/storage/ov_file_system.h"
#include "testing/log_capture.h"
#include "platform/os/process_recorder.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

using vexa::os::ProcessRecorder;
using vexa::test::Exists;
using vexa::test::Snapshot;
using vexa::test::TempPath;
using vexa::test::Touch;

namespace {

// Gives an empty text when getcwd fails, for instance because the path does not fit the buffer.
std::string CurrentFolder() {
    char buffer[4096];
    return ::getcwd(buffer, sizeof buffer) ? buffer : "";
}

// The mask drops the file type and keeps the permission bits with setuid, setgid and sticky. If
// lstat fails, the zeroed struct gives 0.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Needs lstat: stat would follow the link and describe its target, so a link would never be
// recognised.
bool IsLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A tree "src" with a dot file, a read-only file, a sub-folder and links to "outside", whose
// content every test checks is left alone.
class StorageFolderOps : public ::testing::Test {
protected:
    void SetUp() override {
        Touch(outside + "/o.txt", "outside");
        Touch(src + "/a.txt", "a");
        Touch(src + "/.hidden", "h");
        Touch(src + "/sub/b.txt", "b");
        Touch(src + "/ro.txt", "r");
        ::chmod((src + "/ro.txt").c_str(), 0444);
        ::symlink(outside.c_str(), (src + "/dirlink").c_str());
        ::symlink((outside + "/o.txt").c_str(), (src + "/filelink.txt").c_str());
        // Taken once the content of outside is complete, since TearDown expects exactly this
        // state.
        m_outside = Snapshot(outside);
    }
    void TearDown() override {
        EXPECT_EQ(Snapshot(outside), m_outside) << "nothing outside the tree changes";
    }

    const std::string outside = TempPath("outside");
    const std::string src = TempPath("src");

private:
    std::vector<std::pair<std::string, std::string>> m_outside;
};

} // namespace

TEST(StorageShell, ResourcesAndUrls) {
    const std::string resource = OVFileSystem::GetSystemResourceFolder();
    Touch(resource + "Help/guide.pdf");
    Touch(resource + "HTTP:/x");
    ProcessRecorder recorder;
    // As with ShellExecute on Windows, a value above 32 means success. Addresses with a
    // small-letter scheme are passed on unchanged, and a blank inside one does not split it into
    // two arguments.
    EXPECT_GT(OVFileSystem::ShellOpenResouce("mailto:x", 0, 1), 32);
    EXPECT_GT(OVFileSystem::ShellOpenResouce("https://x/a b", 0, 1), 32);
    // A name without a known scheme is taken as a path below the resource folder, with backslashes
    // turned into slashes.
    EXPECT_GT(OVFileSystem::ShellOpenResouce("Help\\guide.pdf", 0, 1), 32);
    EXPECT_GT(OVFileSystem::ShellOpenResouce("HTTP://x", 0, 1), 32) << "a resource path";
    ASSERT_EQ(recorder.starts.size(), 4u);
    EXPECT_EQ(recorder.starts[0].argv, (std::vector<std::string>{"xdg-open", "mailto:x"}));
    EXPECT_EQ(recorder.starts[1].argv, (std::vector<std::string>{"xdg-open", "https://x/a b"}));
    EXPECT_EQ(recorder.starts[2].argv[1], resource + "Help/guide.pdf");
    EXPECT_EQ(recorder.starts[3].argv[1], resource + "HTTP://x");

    EXPECT_EQ(OVFileSystem::ShellOpenResouce("", 0, 1), -1);
    EXPECT_EQ(OVFileSystem::ShellOpenResouce(nullptr, 0, 1), -1);
    // A missing file is noticed before anything is started, so the recorder still holds four
    // starts at the end.
    EXPECT_LE(OVFileSystem::ShellOpenResouce("Help/missing.pdf", 0, 1), 32);
    EXPECT_LE(OVFileSystem::ShellOpen(nullptr, 0, 1), 32);
    EXPECT_EQ(recorder.starts.size(), 4u);
}

TEST(StorageShell, ExecuteCmdStartsAnArgumentVectorInTheChildsFolder) {
    const std::string before = CurrentFolder();
    ProcessRecorder recorder;
    // Blanks separate the arguments and quotes hold one together without becoming part of it, so
    // the text gives /c, a b and c. A null folder stands for the bin folder.
    OVFileSystem::ExecuteCmd("cmd", "/c \"a b\" c", false, true, nullptr, 0);
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(recorder.starts[0].argv, (std::vector<std::string>{"cmd", "/c", "a b", "c"}));
    EXPECT_EQ(recorder.starts[0].workingFolder, OVFileSystem::GetSystemBinFolder());
    EXPECT_TRUE(recorder.starts[0].wait);
    EXPECT_EQ(recorder.starts[0].timeoutMs, 0u);
    EXPECT_EQ(CurrentFolder(), before) << "the folder changes for the child only";

    // Null arguments leave the command as the sole entry, and backslashes in the working folder
    // become slashes.
    OVFileSystem::ExecuteCmd("tool", nullptr, true, false, "/work\\x", 0xFFFFFFFFu);
    ASSERT_EQ(recorder.starts.size(), 2u);
    EXPECT_EQ(recorder.starts[1].argv, (std::vector<std::string>{"tool"}));
    EXPECT_EQ(recorder.starts[1].workingFolder, "/work/x");

    // An empty or null command is dropped without a start.
    OVFileSystem::ExecuteCmd("", "x", false, false, nullptr, 0);
    OVFileSystem::ExecuteCmd(nullptr, "x", false, false, nullptr, 0);
    EXPECT_EQ(recorder.starts.size(), 2u);
}

TEST(StorageShell, FailedStartIsLogged) {
    vexa::test::LogCapture log("storage");
    // With false the recorder stands for a start that fails. The caller gets no result from
    // ExecuteCmd, so the log line is the trace that has to name the command.
    ProcessRecorder recorder(false);
    OVFileSystem::ExecuteCmd("missing-tool", nullptr, false, true, nullptr, 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("missing-tool"), std::string::npos);
}

TEST(StorageShell, RealStartWithoutWaitReturns) {
    const std::string before = CurrentFolder();
    // Passes the same flags and limit that the recorder test sees as a wait of 0 ms. The call
    // therefore returns while the child is still asleep, before it can make the file "done".
    OVFileSystem::ExecuteCmd("sh", "-c \"sleep 1; touch done 2>/dev/null\"", false, true,
                             vexa::test::TempDir().c_str(), 0);
    EXPECT_FALSE(Exists(TempPath("done")));
    EXPECT_EQ(CurrentFolder(), before);
}

TEST_F(StorageFolderOps, CopyFolderLeavesOutDotNamesAndCopiesLinksAsLinks) {
    const std::string dst = TempPath("dst");
    // An old destination is replaced and not merged with, so this file must be gone from the
    // listing below.
    Touch(dst + "/stale.txt");
    // The pattern "*.*" also selects names without a dot, such as sub and dirlink, as is usual on
    // Windows.
    EXPECT_TRUE(OVFileSystem::CopyFolder(src.c_str(), dst.c_str(), "*.*"));
    EXPECT_EQ(vexa::test::FolderNames(dst),
              (std::vector<std::string>{"a.txt", "dirlink", "filelink.txt", "ro.txt", "sub"}));
    EXPECT_EQ(vexa::test::ReadFile(dst + "/sub/b.txt"), "b");
    EXPECT_TRUE(IsLink(dst + "/dirlink"));
    EXPECT_TRUE(IsLink(dst + "/filelink.txt"));

    // The copied read-only file stops the deletion of the old destination, so a second copy fails.
    EXPECT_FALSE(OVFileSystem::CopyFolder(src.c_str(), dst.c_str(), "*.*"));

    const std::string narrow = TempPath("narrow");
    EXPECT_TRUE(OVFileSystem::CopyFolder(src.c_str(), narrow.c_str(), "*.txt"));
    EXPECT_EQ(vexa::test::FolderNames(narrow), (std::vector<std::string>{"a.txt", "filelink.txt", "ro.txt"}))
        << "the pattern selects folders too";
}

TEST_F(StorageFolderOps, CopyFolderRefusals) {
    // A copy first deletes its destination, so a destination that is the source or contains it
    // would destroy what is to be copied. The snapshot proves that the refusals come before any
    // deletion.
    const auto tree = Snapshot(src);
    Touch(TempPath("dst/keep.txt"));
    EXPECT_FALSE(OVFileSystem::CopyFolder(TempPath("missing").c_str(), TempPath("dst").c_str(), "*.*"));
    EXPECT_TRUE(Exists(TempPath("dst/keep.txt"))) << "the destination is not touched";
    // The same folder is spelled in several ways, next to one inside the source and the parent of
    // the source. In the last one dirlink leads to outside, so ".." is the temp folder and the
    // path ends at src again, which comparing the texts alone would not reveal.
    for (const std::string& dst :
         {src, src + "/", src + "/sub/new", TempPath(""), src + "/../src", src + "/dirlink/../src"})
        EXPECT_FALSE(OVFileSystem::CopyFolder(src.c_str(), dst.c_str(), "*.*")) << dst;
    ::symlink(src.c_str(), TempPath("alias").c_str());
    // Here the destination is a link that leads back to the source, so it is refused like the
    // source itself.
    EXPECT_FALSE(OVFileSystem::CopyFolder(src.c_str(), TempPath("alias").c_str(), "*.*"));
    EXPECT_FALSE(OVFileSystem::CopyFolder(TempPath("alias").c_str(), TempPath("dst").c_str(), "*.*"))
        << "a link is not a folder";
    EXPECT_EQ(Snapshot(src), tree);
}

TEST_F(StorageFolderOps, DeleteFolderStopsAtDotNamesAndReadOnlyFiles) {
    // Refused from the start are a missing path, a plain file and a link to a folder; the link's
    // target is covered by the check in TearDown.
    EXPECT_FALSE(OVFileSystem::DeleteFolder(TempPath("missing").c_str()));
    EXPECT_FALSE(OVFileSystem::DeleteFolder((src + "/a.txt").c_str()));
    EXPECT_FALSE(OVFileSystem::DeleteFolder((src + "/dirlink").c_str()));

    EXPECT_FALSE(OVFileSystem::DeleteFolder(src.c_str())) << ".hidden stays";
    EXPECT_TRUE(Exists(src + "/.hidden"));
    ::unlink((src + "/.hidden").c_str());
    EXPECT_FALSE(OVFileSystem::DeleteFolder(src.c_str())) << "a read-only file is not forced";
    EXPECT_TRUE(Exists(src + "/ro.txt"));
    // Clears the last obstacle, as the dot file is already unlinked. The deletion that follows
    // succeeds, also with a slash at the end of the path.
    ASSERT_TRUE(OVFileSystem::ForceDeleteFile((src + "/ro.txt").c_str()));
    EXPECT_TRUE(OVFileSystem::DeleteFolder((src + "/").c_str()));
    EXPECT_FALSE(Exists(src));
}

TEST_F(StorageFolderOps, ForceDeleteFile) {
    EXPECT_FALSE(OVFileSystem::ForceDeleteFile(TempPath("missing").c_str()));
    // A folder is refused even though it exists, as are a missing path and null.
    EXPECT_FALSE(OVFileSystem::ForceDeleteFile(src.c_str()));
    EXPECT_FALSE(OVFileSystem::ForceDeleteFile(nullptr));
    EXPECT_TRUE(OVFileSystem::ForceDeleteFile((src + "/filelink.txt").c_str())) << "the link, not its file";
    EXPECT_TRUE(OVFileSystem::ForceDeleteFile((src + "/ro.txt").c_str()));
    EXPECT_FALSE(Exists(src + "/ro.txt"));
}

TEST_F(StorageFolderOps, ForceDeleteFileRestoresTheWriteBitWhenDeletionFails) {
    // The superuser can delete from a folder without write permission, so the failure this test
    // needs would not occur.
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not stop the superuser";
    // Removing a name needs write permission on its folder, not on the file. Taking it away from
    // sub makes the deletion fail even after the file was made writable, and only then is there a
    // bit to put back. The folder gets its permission back at the end so that the tree can be
    // removed.
    const std::string locked = Touch(src + "/sub/locked.txt");
    ::chmod(locked.c_str(), 0444);
    ::chmod((src + "/sub").c_str(), 0555);
    EXPECT_FALSE(OVFileSystem::ForceDeleteFile(locked.c_str()));
    EXPECT_EQ(ModeOf(locked), 0444u) << "the write bit comes back";
    ::chmod((src + "/sub").c_str(), 0755);
}
