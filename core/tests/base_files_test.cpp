/*
 * Exercises the folder walker, the whole-file helpers and the folder functions on real files below
 * the test's temporary folder. The tests build small trees with MakeDirs and Touch, run an
 * operation, and then look at the disk or at the returned list. Symbolic links come up repeatedly,
 * since walking, deleting and copying must not reach through a link into the folder it points to.
 * The helper tests also pin the return codes and check that a failed read leaves the caller's text
 * unchanged.
 */
#include "core/base/call_back_base.h"
#include "core/base/file_get.h"
#include "core/base/file_helper.h"
#include "core/base/folder_functions.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using vexa::test::Exists;
using vexa::test::ReadFile;
using vexa::test::TempPath;
using vexa::test::Touch;

// Makes every folder on the way to rel, like mkdir -p. The mkdir results are ignored, so folders
// left by an earlier call are fine and a real failure only shows in the later steps of the test.
void MakeDirs(const std::string& rel) {
    std::string path = TempPath();
    for (size_t pos = 0; pos != std::string::npos;) {
        // For "root/s" the first round finds the '/' at 4 and makes "root", then pos is 5; the
        // second finds none, makes "root/s" and sets pos to npos, which ends the loop.
        size_t next = rel.find('/', pos);
        path = TempPath(rel.substr(0, next));
        ::mkdir(path.c_str(), 0777);
        pos = next == std::string::npos ? next : next + 1;
    }
}

using Walk = std::vector<std::pair<int, std::string>>;

// Collects kind and path of each step: 1 is a file, 2 a folder being entered, 3 a folder whose
// content is done. Mode 0 reports files only, mode 1 adds the 2s and mode 2 also the 3s.
Walk WalkAll(const std::string& root, short mode) {
    CFileGet walker(root.c_str(), mode);
    Walk out;
    std::string path;
    for (int kind; (kind = walker.GetNext(path)) != CFileGet::FG_END;)
        out.emplace_back(kind, path);
    EXPECT_EQ(walker.GetNext(path), CFileGet::FG_END) << "the end stays the end";
    return out;
}

// Tree: root/a, root/b, root/s/c, root/.svn/hidden, root/.profile
std::string MakeTree() {
    MakeDirs("root/s");
    MakeDirs("root/.svn");
    Touch(TempPath("root/a"));
    Touch(TempPath("root/b"));
    Touch(TempPath("root/s/c"));
    Touch(TempPath("root/.svn/hidden"));
    Touch(TempPath("root/.profile"));
    return TempPath("root");
}

struct CountCopies : CCallBackBase {
    int count = 0;
    void OnFileCopied() override { ++count; }
};

} // namespace

TEST(BaseFileGet, WalksInEveryMode) {
    std::string root = MakeTree();
    // In name order by byte value, so .profile comes before a. The .svn folder is skipped with its
    // content, though a file starting with a dot is listed.
    const Walk files = {{1, root + "/.profile"}, {1, root + "/a"}, {1, root + "/b"}, {1, root + "/s/c"}};
    EXPECT_EQ(WalkAll(root, 0), files);
    EXPECT_EQ(WalkAll(root + "/", 0), files) << "a trailing separator changes nothing";
    EXPECT_EQ(WalkAll(root + "\\", 0), files);

    // The root is entered without a trailing '/', subfolders with one. When finished, the root
    // carries the '/' too.
    const Walk entered = {{2, root},        {1, root + "/.profile"}, {1, root + "/a"},
                          {1, root + "/b"}, {2, root + "/s/"},       {1, root + "/s/c"}};
    EXPECT_EQ(WalkAll(root, 1), entered);

    Walk finished = entered;
    finished.insert(finished.end(), {{3, root + "/s/"}, {3, root + "/"}});
    EXPECT_EQ(WalkAll(root, 2), finished);
}

TEST(BaseFileGet, RootsThatAreNotFolders) {
    std::string root = MakeTree();
    // A root that is a file yields just itself, without folder steps even in mode 2.
    EXPECT_EQ(WalkAll(root + "/a", 2), (Walk{{1, root + "/a"}}));
    EXPECT_TRUE(WalkAll(TempPath("missing"), 2).empty());
    EXPECT_TRUE(WalkAll("", 0).empty());
    EXPECT_TRUE(WalkAll(root + "/s/..", 1).empty());

    CFileGet walker(nullptr, 0);
    std::string path;
    EXPECT_EQ(walker.GetNext(path), CFileGet::FG_END);
}

TEST(BaseFileGet, NamesAndLinks) {
    std::string root = MakeTree();
    MakeDirs("outside");
    Touch(TempPath("outside/secret"));
    ASSERT_EQ(::symlink(TempPath("outside").c_str(), (root + "/s/loop").c_str()), 0);
    ASSERT_EQ(::symlink((root + "/a").c_str(), (root + "/s/alias").c_str()), 0);

    CFileGet walker(root.c_str(), 2);
    std::string path, name;
    std::vector<std::string> names;
    while (walker.GetNext(path, name) != CFileGet::FG_END) {
        names.push_back(name);
        EXPECT_EQ(path.find("secret"), std::string::npos) << "a linked folder is not entered";
    }
    // The link to a file shows up as alias, the link to a folder not at all. s and root stand
    // twice because mode 2 names them on entering and again on finishing.
    const std::vector<std::string> expected = {"root", ".profile", "a", "b", "s", "alias", "c", "s", "root"};
    EXPECT_EQ(names, expected);
}

TEST(BaseFileGet, CopiesWalkOnTheirOwn) {
    std::string root = MakeTree();
    CFileGet first(root.c_str(), 0);
    // Copied before the first step, so second has to start at .profile although first has moved on
    // to a.
    CFileGet second = first;
    std::string a, b;
    EXPECT_EQ(first.GetNext(a), CFileGet::FG_FILE);
    EXPECT_EQ(first.GetNext(a), CFileGet::FG_FILE);
    EXPECT_EQ(second.GetNext(b), CFileGet::FG_FILE);
    EXPECT_EQ(b, root + "/.profile");
    EXPECT_EQ(a, root + "/a");
}

TEST(BaseFileGet, PathHelpers) {
    EXPECT_EQ(CFileGet::SplitFileName("C:\\data\\map.v1.vexa"), "map.v1.vexa");
    EXPECT_EQ(CFileGet::SplitFileNameNoExt("/data/map.v1.vexa"), "map.v1");
    EXPECT_EQ(CFileGet::SplitFileNameNoExt("/data/readme"), "readme");
    EXPECT_EQ(CFileGet::SplitFileName(nullptr), "");
    EXPECT_EQ(CFileGet::SplitFileNameNoExt(nullptr), "");

    struct ExtCase {
        const char* path;
        const char* ext;
        bool expected;
    };
    // ".txt" fails against itself: a name needs something in front of the extension to match.
    const ExtCase exts[] = {
        {"a.TXT", ".txt", true},  {".txt", ".txt", false},   {"a.txt", ".xml", false},
        {nullptr, ".txt", false}, {"a.txt", nullptr, false},
    };
    for (const ExtCase& c : exts)
        EXPECT_EQ(CFileGet::IsExt(c.path, c.ext), c.expected) << (c.path ? c.path : "null");

    EXPECT_EQ(CFileGet::GetFilePathName("C:\\data\\maps\\\\"), "maps");
    EXPECT_EQ(CFileGet::GetFilePathName("/data/maps//"), "maps");
    EXPECT_EQ(CFileGet::GetFilePathName("maps"), "maps");
    EXPECT_EQ(CFileGet::GetFilePathName(""), "");
    EXPECT_EQ(CFileGet::GetFilePathName(nullptr), "");
}

TEST(BaseFileHelper, ReadsAndWritesWholeFiles) {
    std::string path = TempPath("f.bin");
    // The length of 10 takes in the literal's closing null, and naming it keeps the null in the
    // middle from cutting the string. Text mode turns the two \r\n pairs into \n and leaves the
    // lone \r, hence 8 bytes.
    std::string bytes("a\r\nb\0c\r\n\r", 10);
    EXPECT_TRUE(FileHelper::SetFile(path, bytes));
    EXPECT_EQ(ReadFile(path), bytes);
    std::string text = "old";
    EXPECT_TRUE(FileHelper::GetFileOnly(path, text));
    EXPECT_EQ(text, bytes);
    EXPECT_TRUE(FileHelper::GetFileByTxtOnly(path, text));
    EXPECT_EQ(text, std::string("a\nb\0c\n\r", 8));

    // Replacing keeps the permissions and leaves no temporary file behind.
    ::chmod(path.c_str(), 0640);
    EXPECT_TRUE(FileHelper::SetFile(path, "new"));
    EXPECT_EQ(ReadFile(path), "new");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    std::vector<std::string> left;
    CFileGet walker(TempPath().c_str(), 0);
    for (std::string p; walker.GetNext(p) != CFileGet::FG_END;)
        left.push_back(p);
    EXPECT_EQ(left.size(), 1u);

    text = "kept";
    EXPECT_FALSE(FileHelper::GetFileOnly(TempPath("missing"), text));
    EXPECT_FALSE(FileHelper::GetFileByTxtOnly(TempPath("missing"), text));
    EXPECT_FALSE(FileHelper::GetFileOnly(TempPath(), text)) << "a folder is no file";
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(FileHelper::SetFile(TempPath("no/such/folder/f"), "x"));
}

TEST(BaseFileHelper, FileTimes) {
    std::string path = TempPath("timed.txt");
    Touch(path, "T");
    // 2 January 2000 12:00:00 local time is automation date 36527.5.
    std::tm tm{};
    // tm_year counts from 1900, and -1 for tm_isdst lets mktime work out summer time itself.
    // Automation dates count days from 30 December 1899: 1 January 2000 is 36526, the next day
    // 36527, and noon adds 0.5.
    tm.tm_year = 100;
    tm.tm_mon = 0;
    tm.tm_mday = 2;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    std::time_t when = std::mktime(&tm);
    utimbuf times{when, when};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);

    EXPECT_DOUBLE_EQ(FileHelper::GetFileTime(path), 36527.5);
    EXPECT_DOUBLE_EQ(FileHelper::GetFileTime(TempPath("tim*.t?t")), 36527.5)
        << "wildcards find the first match";
    EXPECT_DOUBLE_EQ(FileHelper::GetFileTime(TempPath("none*")), 0.0);
    double modified = 0;
    EXPECT_TRUE(FileHelper::GetFileModifyTime(path, &modified));
    EXPECT_DOUBLE_EQ(modified, 36527.5);
    EXPECT_TRUE(FileHelper::GetFileModifyTime(TempPath(""), &modified)) << "a folder's own entry";
    EXPECT_FALSE(FileHelper::GetFileModifyTime(TempPath("missing"), &modified));

    // 2 means missing, 1 not newer than the known time, 0 newer or no time known. Only 0 writes
    // the file's time back: 40000 stays, 30000 becomes 36527.5.
    EXPECT_EQ(FileHelper::CheckFileTime(TempPath("missing"), nullptr), 2);
    EXPECT_EQ(FileHelper::CheckFileTime(path, nullptr), 0);
    double known = 40000.0;
    EXPECT_EQ(FileHelper::CheckFileTime(path, &known), 1);
    EXPECT_DOUBLE_EQ(known, 40000.0);
    known = 30000.0;
    EXPECT_EQ(FileHelper::CheckFileTime(path, &known), 0);
    EXPECT_DOUBLE_EQ(known, 36527.5);

    std::string text = "kept";
    // known now equals the file's time, which counts as unchanged, so the text isn't read. Setting
    // it to 1.0 makes the file newer and GetFile loads it.
    EXPECT_EQ(FileHelper::GetFile(path, text, &known), 1);
    EXPECT_EQ(text, "kept");
    known = 1.0;
    EXPECT_EQ(FileHelper::GetFile(path, text, &known), 0);
    EXPECT_EQ(text, "T");
    EXPECT_EQ(FileHelper::GetFile(TempPath("missing"), text, nullptr), 2);
}

TEST(BaseFolderFunctions, DeleteFolderRemovesTreesButNotLinkTargets) {
    MakeDirs("del/sub/deeper");
    Touch(TempPath("del/ro"));
    ::chmod(TempPath("del/ro").c_str(), 0444);
    Touch(TempPath("del/sub/.hidden"));
    MakeDirs("keep/inner");
    Touch(TempPath("keep/inner/file"));
    ASSERT_EQ(::symlink(TempPath("keep").c_str(), TempPath("del/sub/link").c_str()), 0);

    DeleteFolder(TempPath("del").c_str());
    EXPECT_FALSE(Exists(TempPath("del")));
    EXPECT_TRUE(Exists(TempPath("keep/inner/file")));
    DeleteFolder(TempPath("del").c_str()); // missing: nothing happens
    DeleteFolder(nullptr);
    DeleteFolder("");
}

TEST(BaseFolderFunctions, DeleteFolderFileKeepsFolders) {
    MakeDirs("df/sub");
    Touch(TempPath("df/a"));
    Touch(TempPath("df/sub/b"));
    Touch(TempPath("outside"));
    ASSERT_EQ(::symlink(TempPath("outside").c_str(), TempPath("df/link").c_str()), 0);
    // Removes what lies directly in the folder, files and links alike, and leaves subfolders with
    // their files.
    DeleteFolderFile(TempPath("df").c_str());
    EXPECT_FALSE(Exists(TempPath("df/a")));
    EXPECT_FALSE(Exists(TempPath("df/link")));
    EXPECT_TRUE(Exists(TempPath("df/sub/b")));
    EXPECT_TRUE(Exists(TempPath("outside")));
}

TEST(BaseFolderFunctions, CopyFolderByPatternAndExtension) {
    MakeDirs("cs/data.xml");
    MakeDirs("cs/other");
    MakeDirs("cs/.svn");
    Touch(TempPath("cs/a.b.xml"), "AB");
    Touch(TempPath("cs/c.txt"), "C");
    Touch(TempPath("cs/.svn/entries"));
    Touch(TempPath("cs/data.xml/inner.txt"), "I");
    Touch(TempPath("cs/other/o.xml"));
    MakeDirs("ct");

    CountCopies progress;
    // The new extension replaces everything from the first dot, so a.b.xml becomes a.bak. Pattern
    // and extension apply at the top level only: data.xml matches as a folder, and inner.txt
    // inside it is copied under its own name. That makes two reported copies.
    EXPECT_EQ(
        CopyFolder((TempPath("cs") + "\\").c_str(), TempPath("ct").c_str(), "*.xml", 0, "bak", &progress), 1);
    EXPECT_EQ(ReadFile(TempPath("ct/a.bak")), "AB");
    EXPECT_FALSE(Exists(TempPath("ct/c.txt")));
    EXPECT_FALSE(Exists(TempPath("ct/other"))) << "only folders matching the pattern";
    EXPECT_EQ(ReadFile(TempPath("ct/data.xml/inner.txt")), "I") << "everything inside a copied folder";
    EXPECT_EQ(progress.count, 2);

    MakeDirs("all");
    Touch(TempPath("all/a.b.xml"), "old");
    // The result is 1 although a.b.xml was left as it was; a file already there isn't an error.
    EXPECT_EQ(CopyFolder(TempPath("cs").c_str(), TempPath("all").c_str(), nullptr, 1, nullptr, nullptr), 1);
    EXPECT_EQ(ReadFile(TempPath("all/a.b.xml")), "old") << "failIfExists keeps what is there";
    EXPECT_EQ(ReadFile(TempPath("all/c.txt")), "C");
    EXPECT_FALSE(Exists(TempPath("all/.svn")));
    EXPECT_TRUE(Exists(TempPath("all/other/o.xml")));
    EXPECT_EQ(CopyFolder(TempPath("cs").c_str(), TempPath("all").c_str(), nullptr, 0, nullptr, nullptr), 1);
    EXPECT_EQ(ReadFile(TempPath("all/a.b.xml")), "AB");
}

TEST(BaseFolderFunctions, CopyFolderOntoItselfKeepsItsFiles) {
    MakeDirs("same/sub");
    Touch(TempPath("same/a.txt"), "A");
    Touch(TempPath("same/sub/b.txt"), "B");
    CountCopies progress;
    // The trailing '/' makes the two paths differ as text, so comparing the strings as given would
    // not reveal that they name one folder. Opening a target for writing could then truncate its
    // own source.
    EXPECT_EQ(CopyFolder(TempPath("same").c_str(), (TempPath("same") + "/").c_str(), nullptr, 0, nullptr,
                         &progress),
              1);
    EXPECT_EQ(ReadFile(TempPath("same/a.txt")), "A");
    EXPECT_EQ(ReadFile(TempPath("same/sub/b.txt")), "B");
    EXPECT_EQ(progress.count, 2) << "each file is still reported";
}

TEST(BaseFolderFunctions, CopyFolderIntoItselfCopiesNothing) {
    MakeDirs("cyc/sub");
    Touch(TempPath("cyc/a.txt"), "A");
    CountCopies progress;
    EXPECT_EQ(
        CopyFolder(TempPath("cyc").c_str(), TempPath("cyc/sub").c_str(), nullptr, 0, nullptr, &progress), 1);
    EXPECT_TRUE(vexa::test::FolderNames(TempPath("cyc/sub")).empty()) << "no copy nests in its own output";
    EXPECT_EQ(progress.count, 0);
}

TEST(BaseFolderFunctions, CopyFolderKeepsLinksAsLinks) {
    MakeDirs("lsrc");
    MakeDirs("secret");
    Touch(TempPath("secret/s"));
    ASSERT_EQ(::symlink(TempPath("secret").c_str(), TempPath("lsrc/to-secret").c_str()), 0);
    MakeDirs("ldst");
    CopyFolder(TempPath("lsrc").c_str(), TempPath("ldst").c_str(), nullptr, 0, nullptr, nullptr);
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and report a folder.
    ASSERT_EQ(::lstat(TempPath("ldst/to-secret").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(BaseFolderFunctions, EmptinessAndCounts) {
    EXPECT_EQ(IsFolderEmpty(""), 0);
    EXPECT_EQ(IsFolderEmpty(TempPath("missing").c_str()), 1);
    MakeDirs("e/x/y");
    MakeDirs("e/z");
    // Empty means no file at any depth, so nested empty folders still count as empty. A missing
    // folder does too.
    EXPECT_EQ(IsFolderEmpty(TempPath("e").c_str()), 1);
    Touch(TempPath("e/x/y/deep"));
    EXPECT_EQ(IsFolderEmpty(TempPath("e").c_str()), 0);
    EXPECT_EQ(IsFolderEmpty((TempPath("e/z") + "/").c_str()), 1);

    Touch(TempPath("e/f1"));
    Touch(TempPath("e/f2"));
    // Counts the files directly in the folder: f1 and f2, not x/y/deep.
    EXPECT_EQ(GetFileNumberInFolder(TempPath("e").c_str()), 2);
    EXPECT_EQ(GetFileNumberInFolder(TempPath("missing").c_str()), 0);
    EXPECT_EQ(GetFileNumberInFolder(""), 0);
}
