#include "core/base/call_back_base.h"
#include "core/base/file_get.h"
#include "core/base/file_helper.h"
#include "core/base/folder_functions.h"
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

std::string Tmp(const std::string& rel = "") {
    return vexa::test::TempDir() + "/" + rel;
}

void Touch(const std::string& path, const std::string& text = "x") {
    std::ofstream(path) << text;
}

void MakeDirs(const std::string& rel) {
    std::string path = Tmp();
    for (size_t pos = 0; pos != std::string::npos;) {
        size_t next = rel.find('/', pos);
        path = Tmp(rel.substr(0, next));
        ::mkdir(path.c_str(), 0777);
        pos = next == std::string::npos ? next : next + 1;
    }
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using Walk = std::vector<std::pair<int, std::string>>;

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
    Touch(Tmp("root/a"));
    Touch(Tmp("root/b"));
    Touch(Tmp("root/s/c"));
    Touch(Tmp("root/.svn/hidden"));
    Touch(Tmp("root/.profile"));
    return Tmp("root");
}

struct CountCopies : CCallBackBase {
    int count = 0;
    void OnFileCopied() override { ++count; }
};

} // namespace

TEST(BaseFileGet, WalksInEveryMode) {
    std::string root = MakeTree();
    const Walk files = {{1, root + "/.profile"}, {1, root + "/a"}, {1, root + "/b"}, {1, root + "/s/c"}};
    EXPECT_EQ(WalkAll(root, 0), files);
    EXPECT_EQ(WalkAll(root + "/", 0), files) << "a trailing separator changes nothing";
    EXPECT_EQ(WalkAll(root + "\\", 0), files);

    const Walk entered = {{2, root},        {1, root + "/.profile"}, {1, root + "/a"},
                          {1, root + "/b"}, {2, root + "/s/"},       {1, root + "/s/c"}};
    EXPECT_EQ(WalkAll(root, 1), entered);

    Walk finished = entered;
    finished.insert(finished.end(), {{3, root + "/s/"}, {3, root + "/"}});
    EXPECT_EQ(WalkAll(root, 2), finished);
}

TEST(BaseFileGet, RootsThatAreNotFolders) {
    std::string root = MakeTree();
    EXPECT_EQ(WalkAll(root + "/a", 2), (Walk{{1, root + "/a"}}));
    EXPECT_TRUE(WalkAll(Tmp("missing"), 2).empty());
    EXPECT_TRUE(WalkAll("", 0).empty());
    EXPECT_TRUE(WalkAll(root + "/s/..", 1).empty());

    CFileGet walker(nullptr, 0);
    std::string path;
    EXPECT_EQ(walker.GetNext(path), CFileGet::FG_END);
}

TEST(BaseFileGet, NamesAndLinks) {
    std::string root = MakeTree();
    MakeDirs("outside");
    Touch(Tmp("outside/secret"));
    ASSERT_EQ(::symlink(Tmp("outside").c_str(), (root + "/s/loop").c_str()), 0);
    ASSERT_EQ(::symlink((root + "/a").c_str(), (root + "/s/alias").c_str()), 0);

    CFileGet walker(root.c_str(), 2);
    std::string path, name;
    std::vector<std::string> names;
    while (walker.GetNext(path, name) != CFileGet::FG_END) {
        names.push_back(name);
        EXPECT_EQ(path.find("secret"), std::string::npos) << "a linked folder is not entered";
    }
    const std::vector<std::string> expected = {"root", ".profile", "a", "b", "s", "alias", "c", "s", "root"};
    EXPECT_EQ(names, expected);
}

TEST(BaseFileGet, CopiesWalkOnTheirOwn) {
    std::string root = MakeTree();
    CFileGet first(root.c_str(), 0);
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
    std::string path = Tmp("f.bin");
    std::string bytes("a\r\nb\0c\r\n\r", 10);
    EXPECT_TRUE(FileHelper::SetFile(path, bytes));
    EXPECT_EQ(Read(path), bytes);
    std::string text = "old";
    EXPECT_TRUE(FileHelper::GetFileOnly(path, text));
    EXPECT_EQ(text, bytes);
    EXPECT_TRUE(FileHelper::GetFileByTxtOnly(path, text));
    EXPECT_EQ(text, std::string("a\nb\0c\n\r", 8));

    // Replacing keeps the permissions and leaves no temporary file behind.
    ::chmod(path.c_str(), 0640);
    EXPECT_TRUE(FileHelper::SetFile(path, "new"));
    EXPECT_EQ(Read(path), "new");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    std::vector<std::string> left;
    CFileGet walker(Tmp().c_str(), 0);
    for (std::string p; walker.GetNext(p) != CFileGet::FG_END;)
        left.push_back(p);
    EXPECT_EQ(left.size(), 1u);

    text = "kept";
    EXPECT_FALSE(FileHelper::GetFileOnly(Tmp("missing"), text));
    EXPECT_FALSE(FileHelper::GetFileByTxtOnly(Tmp("missing"), text));
    EXPECT_FALSE(FileHelper::GetFileOnly(Tmp(), text)) << "a folder is no file";
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(FileHelper::SetFile(Tmp("no/such/folder/f"), "x"));
}

TEST(BaseFileHelper, FileTimes) {
    std::string path = Tmp("timed.txt");
    Touch(path, "T");
    // 2 January 2000 12:00:00 local time is automation date 36527.5.
    std::tm tm{};
    tm.tm_year = 100;
    tm.tm_mon = 0;
    tm.tm_mday = 2;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    std::time_t when = std::mktime(&tm);
    utimbuf times{when, when};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);

    EXPECT_DOUBLE_EQ(FileHelper::GetFileTime(path), 36527.5);
    EXPECT_DOUBLE_EQ(FileHelper::GetFileTime(Tmp("tim*.t?t")), 36527.5) << "wildcards find the first match";
    EXPECT_DOUBLE_EQ(FileHelper::GetFileTime(Tmp("none*")), 0.0);
    double modified = 0;
    EXPECT_TRUE(FileHelper::GetFileModifyTime(path, &modified));
    EXPECT_DOUBLE_EQ(modified, 36527.5);
    EXPECT_TRUE(FileHelper::GetFileModifyTime(Tmp(""), &modified)) << "a folder's own entry";
    EXPECT_FALSE(FileHelper::GetFileModifyTime(Tmp("missing"), &modified));

    EXPECT_EQ(FileHelper::CheckFileTime(Tmp("missing"), nullptr), 2);
    EXPECT_EQ(FileHelper::CheckFileTime(path, nullptr), 0);
    double known = 40000.0;
    EXPECT_EQ(FileHelper::CheckFileTime(path, &known), 1);
    EXPECT_DOUBLE_EQ(known, 40000.0);
    known = 30000.0;
    EXPECT_EQ(FileHelper::CheckFileTime(path, &known), 0);
    EXPECT_DOUBLE_EQ(known, 36527.5);

    std::string text = "kept";
    EXPECT_EQ(FileHelper::GetFile(path, text, &known), 1);
    EXPECT_EQ(text, "kept");
    known = 1.0;
    EXPECT_EQ(FileHelper::GetFile(path, text, &known), 0);
    EXPECT_EQ(text, "T");
    EXPECT_EQ(FileHelper::GetFile(Tmp("missing"), text, nullptr), 2);
}

TEST(BaseFolderFunctions, DeleteFolderRemovesTreesButNotLinkTargets) {
    MakeDirs("del/sub/deeper");
    Touch(Tmp("del/ro"));
    ::chmod(Tmp("del/ro").c_str(), 0444);
    Touch(Tmp("del/sub/.hidden"));
    MakeDirs("keep/inner");
    Touch(Tmp("keep/inner/file"));
    ASSERT_EQ(::symlink(Tmp("keep").c_str(), Tmp("del/sub/link").c_str()), 0);

    DeleteFolder(Tmp("del").c_str());
    EXPECT_FALSE(Exists(Tmp("del")));
    EXPECT_TRUE(Exists(Tmp("keep/inner/file")));
    DeleteFolder(Tmp("del").c_str()); // missing: nothing happens
    DeleteFolder(nullptr);
    DeleteFolder("");
}

TEST(BaseFolderFunctions, DeleteFolderFileKeepsFolders) {
    MakeDirs("df/sub");
    Touch(Tmp("df/a"));
    Touch(Tmp("df/sub/b"));
    Touch(Tmp("outside"));
    ASSERT_EQ(::symlink(Tmp("outside").c_str(), Tmp("df/link").c_str()), 0);
    DeleteFolderFile(Tmp("df").c_str());
    EXPECT_FALSE(Exists(Tmp("df/a")));
    EXPECT_FALSE(Exists(Tmp("df/link")));
    EXPECT_TRUE(Exists(Tmp("df/sub/b")));
    EXPECT_TRUE(Exists(Tmp("outside")));
}

TEST(BaseFolderFunctions, CopyFolderByPatternAndExtension) {
    MakeDirs("cs/data.xml");
    MakeDirs("cs/other");
    MakeDirs("cs/.svn");
    Touch(Tmp("cs/a.b.xml"), "AB");
    Touch(Tmp("cs/c.txt"), "C");
    Touch(Tmp("cs/.svn/entries"));
    Touch(Tmp("cs/data.xml/inner.txt"), "I");
    Touch(Tmp("cs/other/o.xml"));
    MakeDirs("ct");

    CountCopies progress;
    EXPECT_EQ(CopyFolder((Tmp("cs") + "\\").c_str(), Tmp("ct").c_str(), "*.xml", 0, "bak", &progress), 1);
    EXPECT_EQ(Read(Tmp("ct/a.bak")), "AB");
    EXPECT_FALSE(Exists(Tmp("ct/c.txt")));
    EXPECT_FALSE(Exists(Tmp("ct/other"))) << "only folders matching the pattern";
    EXPECT_EQ(Read(Tmp("ct/data.xml/inner.txt")), "I") << "everything inside a copied folder";
    EXPECT_EQ(progress.count, 2);

    MakeDirs("all");
    Touch(Tmp("all/a.b.xml"), "old");
    EXPECT_EQ(CopyFolder(Tmp("cs").c_str(), Tmp("all").c_str(), nullptr, 1, nullptr, nullptr), 1);
    EXPECT_EQ(Read(Tmp("all/a.b.xml")), "old") << "failIfExists keeps what is there";
    EXPECT_EQ(Read(Tmp("all/c.txt")), "C");
    EXPECT_FALSE(Exists(Tmp("all/.svn")));
    EXPECT_TRUE(Exists(Tmp("all/other/o.xml")));
    EXPECT_EQ(CopyFolder(Tmp("cs").c_str(), Tmp("all").c_str(), nullptr, 0, nullptr, nullptr), 1);
    EXPECT_EQ(Read(Tmp("all/a.b.xml")), "AB");
}

TEST(BaseFolderFunctions, CopyFolderKeepsLinksAsLinks) {
    MakeDirs("lsrc");
    MakeDirs("secret");
    Touch(Tmp("secret/s"));
    ASSERT_EQ(::symlink(Tmp("secret").c_str(), Tmp("lsrc/to-secret").c_str()), 0);
    MakeDirs("ldst");
    CopyFolder(Tmp("lsrc").c_str(), Tmp("ldst").c_str(), nullptr, 0, nullptr, nullptr);
    struct stat st {};
    ASSERT_EQ(::lstat(Tmp("ldst/to-secret").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(BaseFolderFunctions, EmptinessAndCounts) {
    EXPECT_EQ(IsFolderEmpty(""), 0);
    EXPECT_EQ(IsFolderEmpty(Tmp("missing").c_str()), 1);
    MakeDirs("e/x/y");
    MakeDirs("e/z");
    EXPECT_EQ(IsFolderEmpty(Tmp("e").c_str()), 1);
    Touch(Tmp("e/x/y/deep"));
    EXPECT_EQ(IsFolderEmpty(Tmp("e").c_str()), 0);
    EXPECT_EQ(IsFolderEmpty((Tmp("e/z") + "/").c_str()), 1);

    Touch(Tmp("e/f1"));
    Touch(Tmp("e/f2"));
    EXPECT_EQ(GetFileNumberInFolder(Tmp("e").c_str()), 2);
    EXPECT_EQ(GetFileNumberInFolder(Tmp("missing").c_str()), 0);
    EXPECT_EQ(GetFileNumberInFolder(""), 0);
}
