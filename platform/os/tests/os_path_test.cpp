/*
 * Pins down how Windows-style names behave on a case-sensitive file system. Each test builds a
 * small tree in the temporary folder, then asks for it with other letter cases or backslashes and
 * compares the exact string or listing that comes back. Path lookup and directory listing depend
 * on the files made first, while the wildcard test works on text alone.
 */
#include "platform/os/dir_list.h"
#include "platform/os/path_resolve.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace vexa::os;

namespace {

TEST(OsResolvePath, FindsEachComponentWithoutRegardToCase) {
    std::string t = vexa::test::TempDir();
    // No other line makes Conf or Sub, so the test relies on Touch creating the parent folders.
    vexa::test::Touch(t + "/Conf/Sub/Graphics.ini");

    EXPECT_EQ(ResolvePath(t + "/Conf/Sub/Graphics.ini"), t + "/Conf/Sub/Graphics.ini");
    EXPECT_EQ(ResolvePath(t + "/conf/SUB/graphics.INI"), t + "/Conf/Sub/Graphics.ini");
    EXPECT_EQ(ResolvePath(t + "\\conf\\sub\\graphics.ini"), t + "/Conf/Sub/Graphics.ini");
    EXPECT_TRUE(PathExists(t + "\\CONF\\sub"));
    // Missing parts are kept as given below the part that was found: that is where a new file goes.
    EXPECT_EQ(ResolvePath(t + "/conf/New.ini"), t + "/Conf/New.ini");
    // Only Conf exists, so its spelling is corrected; from "none" on there is nothing to match and
    // the rest is kept as typed.
    EXPECT_EQ(ResolvePath(t + "/conf/none/x/y.ini"), t + "/Conf/none/x/y.ini");
    EXPECT_FALSE(PathExists(t + "/conf/New.ini"));
    EXPECT_EQ(NativePath("a\\b/c"), "a/b/c");
}

TEST(OsResolvePath, ExactNameWinsOverOtherSpellings) {
    std::string t = vexa::test::TempDir();
    vexa::test::Touch(t + "/a.ini");
    // This needs a file system that tells case apart: otherwise both calls would name one file and
    // the two exact lookups could not both hold.
    vexa::test::Touch(t + "/A.ini");
    EXPECT_EQ(ResolvePath(t + "/A.ini"), t + "/A.ini");
    EXPECT_EQ(ResolvePath(t + "/a.ini"), t + "/a.ini");
    // Neither spelling exact: the first in byte order, whatever the directory order.
    EXPECT_EQ(ResolvePath(t + "/a.INI"), t + "/A.ini");
}

TEST(OsResolvePath, FolderWinsForAComponentWithPathBelowIt) {
    std::string t = vexa::test::TempDir();
    // 'O' (0x4F) sorts before 'o' (0x6F), so byte order alone would pick this file, and nothing
    // can lie below a file.
    vexa::test::Touch(t + "/CONF");              // a file, first in byte order
    vexa::test::Touch(t + "/Conf/Graphics.ini"); // the folder the path means
    EXPECT_EQ(ResolvePath(t + "/conf/graphics.ini"), t + "/Conf/Graphics.ini");
    EXPECT_TRUE(PathExists(t + "/conf/GRAPHICS.INI"));
    // A trailing slash counts as a path below the component, so the folder is chosen and the slash
    // is kept.
    EXPECT_EQ(ResolvePath(t + "/conf/"), t + "/Conf/");
    EXPECT_EQ(ResolvePath(t + "/conf/new.ini"), t + "/Conf/new.ini");
    // The last component is whatever matches first, file or folder.
    EXPECT_EQ(ResolvePath(t + "/conf"), t + "/CONF");
}

TEST(OsWildcard, FollowsWindowsRules) {
    // "*." accepts just names without a dot, and "data.*" accepts "data" as if the name ended in
    // one. In "a?c" against "ac" the '?' stands before 'c', neither at the end nor at a dot, so it
    // must take a character and the match fails.
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.*", "readme", true},
        {"*.*", "a.b.c", true},
        {"*", ".hidden", true},
        {"*.ini", "Conf.INI", true},
        {"*.ini", "conf.ini.bak", false},
        {"*.ini", "ini", false},
        {"?.txt", "a.txt", true},
        {"?.txt", "ab.txt", false},
        {"a?c", "ABC", true},
        {"a*c*e", "abcde", true},
        {"a*c*e", "abcd", false},
        {"*.", "noext", true},
        {"*.", "has.ext", false},
        {"data.*", "data", true},
        {"data.*", "DATA.xml", true},
        {"data.*", "database", false},
        {"", "anything", true},
        {"*x*", "y", false},
        // '?' also matches nothing where the name ends or reaches a dot.
        {"abc?", "abc", true},
        {"abc?", "abcd", true},
        {"abc?", "abcde", false},
        {"file?.txt", "file.txt", true},
        {"file?.txt", "file1.txt", true},
        {"file??.txt", "file.txt", true},
        {"?", "", true},
        {"a?c", "ac", false},
        {"a.b.?", "A.B.c", true},
        {"*.tar.??", "x.tar.gz", true},
        {"*.tar.??", "x.tar", false},
        {"a*b?", "axxb", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchWildcard(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
}

TEST(OsListDirectory, SortsByNameAndFilters) {
    std::string t = vexa::test::TempDir();
    // Created out of sorted order, so the expected order has to come from sorting.
    for (const char* f : {"b.ini", "A.ini", "c.txt", "a.INI"})
        vexa::test::Touch(t + "/List/" + f);
    // A folder with a file-like name shows that the Files filter goes by type and not by
    // extension.
    fs::create_directories(fs::path(t) / "List" / "Folder.ini");

    auto names = [](const std::vector<DirEntry>& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries)
            out.push_back(e.name + (e.isDirectory ? "/" : ""));
        return out;
    };
    using V = std::vector<std::string>;
    // Case is ignored first: plain byte order would put "Folder.ini" before "a.INI". Names equal
    // apart from case fall back to byte order, so "A.ini" precedes "a.INI".
    EXPECT_EQ(names(ListDirectory(t + "/list", "*.*")),
              (V{"A.ini", "a.INI", "b.ini", "c.txt", "Folder.ini/"}));
    EXPECT_EQ(names(ListDirectory(t + "\\LIST", "*.ini", ListFilter::Files)), (V{"A.ini", "a.INI", "b.ini"}));
    EXPECT_EQ(names(ListDirectory(t + "/List", "*", ListFilter::Folders)), (V{"Folder.ini/"}));
    EXPECT_TRUE(ListDirectory(t + "/Missing").empty());
}

} // namespace
