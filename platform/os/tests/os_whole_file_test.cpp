/*
 * Tries replacing files by rename, reading them whole and locking them, all on real files in the
 * temporary folder. The writer tests check content, permission bits and the number of directory
 * entries together, because a correct result with a stray temporary file beside it is still a
 * failure. ReplacingFile is used directly for the abandoned and committed cases, and through
 * WriteFileReplacing elsewhere.
 */
#include "platform/os/file_lock.h"
#include "platform/os/whole_file.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace {

using vexa::test::ReadFile;

// directory_iterator skips "." and ".." but not other hidden names, so a leftover ".<name>.tmp-"
// file is counted.
int Entries(const std::string& dir) {
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++entries;
    return entries;
}

TEST(OsWholeFile, ReplacesFilesWhole) {
    const std::string dir = vexa::test::TempDir() + "/";
    const std::string path = dir + "kept.csv";
    // The unnamed stream closes at the end of the statement, so the text is on file before the
    // replacement. Being longer than "new", it would leave a tail if the file were overwritten in
    // place.
    std::ofstream(path) << "old content that is longer";
    // 0640 differs from the 0644 that a new file gets under the usual mask, so kept bits can be
    // told from default ones.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(vexa::os::WriteFileReplacing(path, "new"));
    EXPECT_EQ(ReadFile(path), "new");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // The mask belongs to the whole process, so it is set just for this write and then restored. A
    // new file then gets 0666 less 022, which is 0644.
    const mode_t mask = umask(022);
    ASSERT_TRUE(vexa::os::WriteFileReplacing(dir + "fresh.csv", ""));
    umask(mask);
    ASSERT_EQ(stat((dir + "fresh.csv").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    EXPECT_FALSE(vexa::os::WriteFileReplacing(dir + "none/x.csv", "x"));
    EXPECT_FALSE(vexa::os::WriteFileReplacing("", "x"));
    EXPECT_FALSE(vexa::os::WriteFileReplacing(dir, "x"));
    EXPECT_EQ(Entries(dir), 2); // no temporary file left behind
}

TEST(OsWholeFile, ReplacingFileCommitsOnlyWhenAsked) {
    const std::string dir = vexa::test::TempDir();
    const std::string target = dir + "/package.bin";
    {
        std::ofstream(target) << "old";
        chmod(target.c_str(), 0640);
    }
    {
        // Abandoned: the target stays as it was and nothing is left beside it.
        vexa::os::ReplacingFile file(target);
        ASSERT_GE(file.Fd(), 0);
        ASSERT_EQ(write(file.Fd(), "half", 4), 4);
    }
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(Entries(dir), 1);

    vexa::os::ReplacingFile file(target);
    ASSERT_FALSE(file.Path().empty());
    // Written through a second descriptor, as a streaming writer does.
    {
        // This writes to the same file that Fd() refers to, so Commit's flush and mode change
        // cover these bytes. The block must end before Commit, as closing the stream pushes out
        // its buffered text.
        std::ofstream other(file.Path(), std::ios::binary);
        other << "new content";
    }
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadFile(target), "new content");
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Commit clears the temporary path, so the destructor has nothing left to remove.
    EXPECT_EQ(Entries(dir), 1);

    // Opening the temporary file fails here with an error other than EEXIST, so the constructor
    // gives up without another try.
    EXPECT_EQ(vexa::os::ReplacingFile(dir + "/missing/x").Fd(), -1);
    EXPECT_EQ(vexa::os::ReplacingFile("").Fd(), -1);
}

TEST(OsWholeFile, FailedRenameLeavesTargetAndNoTemporaryFile) {
    const std::string dir = vexa::test::TempDir() + "/";
    std::filesystem::create_directory(dir + "busy");
    std::ofstream(dir + "busy/inside") << "x";
    // The temporary file is written in full, but a regular file cannot be renamed over a folder,
    // so Commit fails at that step and unlinks it.
    EXPECT_FALSE(vexa::os::WriteFileReplacing(dir + "busy", "text"));
    EXPECT_TRUE(std::filesystem::is_directory(dir + "busy"));
    EXPECT_EQ(Entries(dir), 1);
}

TEST(OsWholeFile, ALinkIsReplacedNotFollowed) {
    const std::string dir = vexa::test::TempDir() + "/";
    std::ofstream(dir + "target") << "target";
    ASSERT_EQ(symlink((dir + "target").c_str(), (dir + "link").c_str()), 0);
    // rename replaces the link itself. Commit's stat does follow it, so the new file takes its
    // permission bits from the linked file.
    ASSERT_TRUE(vexa::os::WriteFileReplacing(dir + "link", "new"));
    EXPECT_EQ(ReadFile(dir + "target"), "target");
    EXPECT_FALSE(std::filesystem::is_symlink(dir + "link"));
    EXPECT_EQ(ReadFile(dir + "link"), "new");
}

TEST(OsWholeFile, ReadsRegularFilesOnly) {
    const std::string dir = vexa::test::TempDir() + "/";
    // The length is given because the text holds a zero byte, where a plain C string would end
    // after "a".
    const std::string bytes("a\0b\r\n\xff", 6);
    std::ofstream(dir + "f", std::ios::binary) << bytes;
    std::string got = "untouched";
    ASSERT_TRUE(vexa::os::ReadWholeFile(dir + "f", got));
    EXPECT_EQ(got, bytes);

    got = "untouched";
    EXPECT_FALSE(vexa::os::ReadWholeFile(dir + "missing", got));
    EXPECT_EQ(errno, ENOENT);
    // A folder can be opened for reading, so it is the fstat check that turns it down; /dev/null
    // fails the same check.
    EXPECT_FALSE(vexa::os::ReadWholeFile(dir, got));
    EXPECT_EQ(errno, EISDIR);
    EXPECT_FALSE(vexa::os::ReadWholeFile("/dev/null", got));
    // The result is moved into got just on success, so both refusals leave it alone.
    EXPECT_EQ(got, "untouched");
}

TEST(OsFileLock, FoldersAndLockFiles) {
    const std::string dir = vexa::test::TempDir() + "/";
    {
        vexa::os::FileLock folder(dir, vexa::os::FileLock::Kind::Folder);
        EXPECT_TRUE(folder.Held());
        vexa::os::FileLock file(dir + "x.lock", vexa::os::FileLock::Kind::CreateFile);
        EXPECT_TRUE(file.Held());
        // Another open of the same file is kept out while the lock is held.
        int fd = ::open((dir + "x.lock").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        // flock ties a lock to one open of the file, so a second open conflicts even within the
        // same process. LOCK_NB makes the call fail at once instead of waiting forever.
        EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
        ::close(fd);
    }
    int fd = ::open((dir + "x.lock").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0) << "released when the holder ends";
    ::close(fd);
    // Releasing the lock leaves its file in place.
    EXPECT_TRUE(std::filesystem::exists(dir + "x.lock"));
    EXPECT_FALSE(vexa::os::FileLock(dir + "missing", vexa::os::FileLock::Kind::Folder).Held());
    // CreateFile makes the lock file but not a missing folder above it.
    EXPECT_FALSE(vexa::os::FileLock(dir + "no/x.lock", vexa::os::FileLock::Kind::CreateFile).Held());
}

} // namespace
