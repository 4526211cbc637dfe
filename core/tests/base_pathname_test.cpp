/*
 * Exercises Pathname from plain text work up to changes on disk. The first tests split, build and
 * extend paths in memory; the later ones create files, folders and links under TempPath, run one
 * operation and then look at the disk as well as at the returned bool, because a refused operation
 * must also leave the data untouched. Both '/' and '\' count as separators throughout, so several
 * paths mix them on purpose. The last tests cover the characters allowed in a file name and the
 * reversible escaping of the others.
 */
#include "core/base/pathname.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using vexa::test::Exists;
using vexa::test::ReadFile;
using vexa::test::TempPath;
using vexa::test::Touch;

// Reduces entries to their last component, so that expected listings need not contain the
// temporary folder.
std::vector<std::string> Names(const std::vector<Pathname>& entries) {
    std::vector<std::string> names;
    for (const Pathname& p : entries)
        names.push_back(p.file());
    return names;
}

} // namespace

TEST(BasePathname, SplitsOnEitherSeparator) {
    struct Case {
        const char* path;
        const char* dir;
        const char* dirComp;
        const char* file;
        const char* fileExt;
        const char* extComp;
        const char* fileHead;
        const char* fileBase;
        const char* fileTail;
    };
    // Two cuts are made in the file name. fileHead and fileExt part at the last dot, fileBase and
    // fileTail at the first, so either pair joined gives file() again: "a.b.vexa" is "a.b" +
    // ".vexa" and also "a" + ".b.vexa". A leading dot belongs to the name, so ".profile" has no
    // extension. Dots in folder names do not count, and dirComp() of "/" is empty because only the
    // separator is dropped.
    const Case cases[] = {
        {"C:\\maps\\a.b.vexa", "C:\\maps\\", "C:\\maps", "a.b.vexa", ".vexa", "vexa", "a.b", "a", ".b.vexa"},
        {"/maps/a.b.vexa", "/maps/", "/maps", "a.b.vexa", ".vexa", "vexa", "a.b", "a", ".b.vexa"},
        {"C:\\my.folder\\readme", "C:\\my.folder\\", "C:\\my.folder", "readme", "", "", "readme", "readme",
         ""},
        {"a/my.folder/readme", "a/my.folder/", "a/my.folder", "readme", "", "", "readme", "readme", ""},
        {".profile", "", "", ".profile", "", "", ".profile", ".profile", ""},
        {"x/.profile.bak", "x/", "x", ".profile.bak", ".bak", "bak", ".profile", ".profile", ".bak"},
        {"d\\name.", "d\\", "d", "name.", ".", "", "name", "name", "."},
        {"C:\\maps\\", "C:\\maps\\", "C:\\maps", "", "", "", "", "", ""},
        {"maps/", "maps/", "maps", "", "", "", "", "", ""},
        {"a/b/c.txt", "a/b/", "a/b", "c.txt", ".txt", "txt", "c", "c", ".txt"},
        {"C:\\x/y.txt", "C:\\x/", "C:\\x", "y.txt", ".txt", "txt", "y", "y", ".txt"},
        {"a/x\\y.txt", "a/x\\", "a/x", "y.txt", ".txt", "txt", "y", "y", ".txt"},
        {"/", "/", "", "", "", "", "", "", ""},
        {"plain", "", "", "plain", "", "", "plain", "plain", ""},
        {"", "", "", "", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        Pathname p(c.path);
        // Adds the row's path to a failure message, since the checks below do not name the row
        // themselves.
        SCOPED_TRACE(c.path);
        EXPECT_EQ(p.dir(), c.dir);
        EXPECT_EQ(p.dirComp(), c.dirComp);
        EXPECT_EQ(p.file(), c.file);
        EXPECT_EQ(p.fileExt(), c.fileExt);
        EXPECT_EQ(p.extComp(), c.extComp);
        EXPECT_EQ(p.fileHead(), c.fileHead);
        EXPECT_EQ(p.fileBase(), c.fileBase);
        EXPECT_EQ(p.fileTail(), c.fileTail);
        EXPECT_EQ(std::string(p), c.path) << "splitting leaves the path alone";
    }
}

TEST(BasePathname, ConstructionAndAccess) {
    Pathname p('a', 3);
    EXPECT_EQ(std::string(p.data()), "aaa");
    p[1] = 'b';
    EXPECT_EQ(std::string(p), "aba");
    EXPECT_EQ(p.length(), 3u);
    // Assigning a null pointer drops the earlier "aba" and leaves a null path. The cast gives the
    // pointer the type const char*.
    p = static_cast<const char*>(nullptr);
    EXPECT_TRUE(p.isNull());
    Pathname q = std::string("x/y");
    Pathname r = q;
    EXPECT_EQ(std::string(r), "x/y");
}

TEST(BasePathname, Extending) {
    struct Case {
        const char* start;
        const char* slashed;
        const char* withFile;
    };
    // The separator added is '/'; an existing trailing separator of either kind is kept.
    const Case cases[] = {
        {"", "/", "x"},
        {"a", "a/", "a/x"},
        {"a/", "a/", "a/x"},
        {"C:\\maps\\", "C:\\maps\\", "C:\\maps\\x"},
    };
    for (const Case& c : cases) {
        // An empty path becomes "/" here, while appendFile below gives "x" with no separator, so a
        // relative name does not turn into an absolute one.
        EXPECT_EQ(std::string(Pathname(c.start).appendSlash()), c.slashed) << c.start;
        EXPECT_EQ(std::string(Pathname(c.start).appendFile("x")), c.withFile) << c.start;
        // A null name adds nothing, not even the separator: "a" stays "a".
        EXPECT_EQ(std::string(Pathname(c.start).appendFile(nullptr)), c.start);
    }
    Pathname p("v");
    // The pieces are "_", "7", "003", nothing for the null, "1.500000" from the default six
    // decimals, and "2.2". 2.25 lies exactly halfway in binary, and formatting rounds such a tie
    // to the even digit, hence not 2.3.
    p.append("_").append(7).append(3, "%03d").append(nullptr).append(1.5).append(2.25, "%.1f");
    EXPECT_EQ(std::string(p), "v_70031.5000002.2");
}

TEST(BasePathname, QuestionsToTheFileSystem) {
    Touch(TempPath("f.txt"), "12345");
    ::mkdir(TempPath("d").c_str(), 0777);
    Pathname file(TempPath("f.txt")), folder(TempPath("d")), missing(TempPath("none")), empty;
    EXPECT_TRUE(file.exists());
    EXPECT_TRUE(file.isFile());
    EXPECT_FALSE(file.isDirectory());
    EXPECT_EQ(file.size(), 5);
    EXPECT_TRUE(file.isReadable());
    EXPECT_TRUE(file.isWritable());
    EXPECT_TRUE(file.isOwned());
    EXPECT_FALSE(file.isLink());
    EXPECT_TRUE(folder.isDirectory());
    EXPECT_TRUE(Pathname(TempPath("d/")).isDirectory());
    EXPECT_TRUE(Pathname(TempPath("d\\")).isDirectory()) << "'\\' separates here too";
    EXPECT_FALSE(folder.isFile());
    // A path to nothing and a default-constructed path must answer alike. Size 0 therefore does
    // not tell a missing file from an empty one; ask exists() for that.
    for (const Pathname* p : {&missing, &empty}) {
        EXPECT_FALSE(p->exists());
        EXPECT_FALSE(p->isFile());
        EXPECT_FALSE(p->isDirectory());
        EXPECT_FALSE(p->isReadable());
        EXPECT_FALSE(p->isOwned());
        EXPECT_EQ(p->size(), 0);
    }
    ASSERT_EQ(::symlink(TempPath("d").c_str(), TempPath("ln").c_str()), 0);
    // The link points to a folder, so this holds only if the entry itself is examined and not its
    // target.
    EXPECT_TRUE(Pathname(TempPath("ln")).isLink());

    // The start values lie outside the accepted results, so the checks below fail if an output is
    // not written. "old" shows that success clears the message.
    int freeKb = -1;
    float fraction = -1;
    std::string message = "old";
    EXPECT_TRUE(folder.spaceAvailable(&freeKb, &fraction, &message));
    EXPECT_GE(freeKb, 0);
    EXPECT_GE(fraction, 0.0f);
    EXPECT_LE(fraction, 1.0f);
    EXPECT_EQ(message, "");
    // The fraction and message outputs are optional and may be null.
    EXPECT_TRUE(Pathname(TempPath("not/yet/made.txt")).spaceAvailable(&freeKb, nullptr, nullptr))
        << "the file system the path would land on";
    EXPECT_FALSE(Pathname().spaceAvailable(&freeKb, &fraction, &message));
    EXPECT_EQ(message, "Pathname does not exist.");
}

TEST(BasePathname, MakesFolderChains) {
    // Mixed separators and a trailing one: the chain must come out as new/deeper, not as one
    // folder with a backslash in its name.
    Pathname deep(TempPath("new\\deeper/"));
    EXPECT_TRUE(deep.mkdirHier(0775));
    EXPECT_TRUE(Pathname(TempPath("new/deeper")).isDirectory());
    EXPECT_TRUE(deep.mkdirHier(0775)) << "an existing folder answers true at once";
    EXPECT_FALSE(Pathname().mkdirHier(0775));
    Touch(TempPath("blocker"));
    // A regular file stands where a parent folder is needed, so the chain cannot be made.
    EXPECT_FALSE(Pathname(TempPath("blocker/sub")).mkdirHier(0775));
    EXPECT_TRUE(Pathname(TempPath("one")).mkdir(0775));
    // Unlike mkdirHier, mkdir reports false when the folder already exists.
    EXPECT_FALSE(Pathname(TempPath("one")).mkdir(0775));
}

TEST(BasePathname, RemovesFilesAndTrees) {
    ASSERT_TRUE(Pathname(TempPath("t/sub")).mkdirHier(0775));
    Touch(TempPath("t/a"));
    // Deleting a file needs write permission on its folder, not on the file, so mode 0444 must not
    // stop the removal.
    Touch(TempPath("t/sub/ro"));
    ::chmod(TempPath("t/sub/ro").c_str(), 0444);
    // Entries of a 0555 folder cannot be unlinked by an ordinary user, so removing the whole tree
    // requires giving the folder its write permission back first. Run as root, this step proves
    // nothing, because root ignores the mode.
    ASSERT_TRUE(Pathname(TempPath("t/locked")).mkdirHier(0775));
    Touch(TempPath("t/locked/inside"));
    ::chmod(TempPath("t/locked").c_str(), 0555); // as a read-only folder: its owner may still remove it
    Pathname tree(TempPath("t"));
    // Runs before the recursive call because it must leave the tree standing for it.
    EXPECT_FALSE(tree.removeFile(false)) << "a folder that holds files stays";
    EXPECT_TRUE(tree.isDirectory());
    EXPECT_TRUE(tree.removeFile(true));
    EXPECT_FALSE(Exists(TempPath("t")));
    EXPECT_FALSE(Pathname(TempPath("t")).removeFile(true)) << "nothing to remove";
    EXPECT_FALSE(Pathname().removeFile(true));
    ::mkdir(TempPath("e").c_str(), 0777);
    EXPECT_TRUE(Pathname(TempPath("e/")).removeFile(false)) << "an empty folder goes without recursion";
}

// Removing a tree that holds links removes the links, never what they point to.
TEST(BasePathname, RemovalNeverFollowsLinks) {
    ASSERT_TRUE(Pathname(TempPath("outside/inner")).mkdirHier(0775));
    Touch(TempPath("outside/keep.txt"));
    Touch(TempPath("outside/inner/keep2.txt"));
    Touch(TempPath("outside.txt"));
    ASSERT_TRUE(Pathname(TempPath("tree/sub")).mkdirHier(0775));
    ASSERT_EQ(::symlink(TempPath("outside").c_str(), TempPath("tree/to-folder").c_str()), 0);
    ASSERT_EQ(::symlink(TempPath("outside").c_str(), TempPath("tree/sub/to-folder2").c_str()), 0);
    ASSERT_EQ(::symlink(TempPath("outside.txt").c_str(), TempPath("tree/to-file").c_str()), 0);
    // A dangling link has no target to examine. Code that looked through the link would take it
    // for missing, leave it behind and then fail to remove the folder around it.
    ASSERT_EQ(::symlink("/nonexistent/target", TempPath("tree/dangling").c_str()), 0);

    EXPECT_TRUE(Pathname(TempPath("tree")).removeFile(true));
    EXPECT_FALSE(Exists(TempPath("tree")));
    EXPECT_TRUE(Exists(TempPath("outside/keep.txt")));
    EXPECT_TRUE(Exists(TempPath("outside/inner/keep2.txt")));
    EXPECT_TRUE(Exists(TempPath("outside.txt")));

    // A link given as the path itself is removed as a link.
    ASSERT_EQ(::symlink(TempPath("outside").c_str(), TempPath("top-link").c_str()), 0);
    // With a trailing slash the system resolves the link to its folder, so the slash has to go
    // before the entry is examined; otherwise the contents of outside would be at stake.
    EXPECT_TRUE(Pathname(TempPath("top-link/")).removeFile(true));
    EXPECT_FALSE(Exists(TempPath("top-link")));
    EXPECT_TRUE(Exists(TempPath("outside/keep.txt")));
}

TEST(BasePathname, ChangesModesWithoutFollowingLinks) {
    ASSERT_TRUE(Pathname(TempPath("m/sub")).mkdirHier(0775));
    Touch(TempPath("m/sub/f"));
    Touch(TempPath("target"));
    ::chmod(TempPath("target").c_str(), 0644);
    ASSERT_EQ(::symlink(TempPath("target").c_str(), TempPath("m/link").c_str()), 0);
    // The recursive change gives files and folders the same mode. The chmod call follows links, so
    // m/link has to be skipped, or the target outside m would become 0700 too.
    EXPECT_TRUE(Pathname(TempPath("m")).chmodFile(0700, true));
    struct stat st {};
    ASSERT_EQ(::stat(TempPath("m/sub/f").c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    ASSERT_EQ(::stat(TempPath("target").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_FALSE(Pathname(TempPath("missing")).chmodFile(0700, false));
}

TEST(BasePathname, CopiesThroughTheFileSystem) {
    ASSERT_TRUE(Pathname(TempPath("src/sub/empty")).mkdirHier(0775));
    Touch(TempPath("src/a.txt"), "A");
    Touch(TempPath("src/.hidden"), "H");
    Touch(TempPath("src/sub/b.txt"), "B");
    // A name that would mean something to a command processor is only a name here.
    Touch(TempPath("src/q\" & rm -rf x.txt"), "Q");

    // The contents of src go straight into dst, which need not exist beforehand: the result is
    // dst/a.txt, not dst/src/a.txt. The trailing backslashes are separators and not part of the
    // names.
    EXPECT_TRUE(Pathname(TempPath("src\\")).copyFile(Pathname(TempPath("dst\\")), true, true));
    EXPECT_EQ(ReadFile(TempPath("dst/a.txt")), "A");
    EXPECT_EQ(ReadFile(TempPath("dst/.hidden")), "H");
    EXPECT_EQ(ReadFile(TempPath("dst/sub/b.txt")), "B");
    EXPECT_EQ(ReadFile(TempPath("dst/q\" & rm -rf x.txt")), "Q");
    EXPECT_TRUE(Pathname(TempPath("dst/sub/empty")).isDirectory());

    EXPECT_TRUE(Pathname(TempPath("src")).copyFile(Pathname(TempPath("flat")), false, true));
    EXPECT_EQ(ReadFile(TempPath("flat/a.txt")), "A");
    EXPECT_FALSE(Exists(TempPath("flat/sub"))) << "without recursion only the top files go";
    EXPECT_FALSE(Exists(TempPath("flat/.hidden"))) << "hidden files need a recursive copy";

    // A file into a folder keeps its name; onto a file name it takes that name.
    EXPECT_TRUE(Pathname(TempPath("src/a.txt")).copyFile(Pathname(TempPath("flat/")), false, false));
    EXPECT_TRUE(Pathname(TempPath("src/a.txt")).copyFile(Pathname(TempPath("renamed.txt")), false, false));
    EXPECT_EQ(ReadFile(TempPath("renamed.txt")), "A");

    EXPECT_FALSE(Pathname(TempPath("nothing")).copyFile(Pathname(TempPath("x")), true, true))
        << "a failed copy says so";
    EXPECT_FALSE(Pathname().copyFile(Pathname(TempPath("x")), true, true));
    EXPECT_FALSE(Pathname(TempPath("src")).copyFile(Pathname(), true, true));
}

TEST(BasePathname, CopyOntoItselfKeepsTheFile) {
    Touch(TempPath("self/a.txt"), "A");
    // A hard link is a second name for the same file, so comparing path text cannot reveal that
    // source and target are one.
    ASSERT_EQ(::link(TempPath("self/a.txt").c_str(), TempPath("self/hard.txt").c_str()), 0);
    const struct {
        const char* from;
        const char* to;
    } cases[] = {
        {"self/a.txt", "self/a.txt"},
        {"self/a.txt", "self/"},         // the folder the file already is in
        {"self\\a.txt", "self//a.txt"},  // the same file spelt another way
        {"self/a.txt", "self/hard.txt"}, // another name of the same file
        {"self", "self"},
    };
    for (const auto& c : cases) {
        // Writes the content afresh for each case, so that damage done by one does not show up as
        // a failure of the next.
        Touch(TempPath("self/a.txt"), "A");
        // Opening the target for writing would empty the source before it is read. The copy must
        // therefore refuse and return false, even though the target already has the right content.
        EXPECT_FALSE(Pathname(TempPath(c.from)).copyFile(Pathname(TempPath(c.to)), true, true))
            << c.from << " -> " << c.to;
        EXPECT_EQ(ReadFile(TempPath("self/a.txt")), "A") << c.from << " -> " << c.to;
    }
}

TEST(BasePathname, RefusesToCopyAFolderIntoItself) {
    Touch(TempPath("tree/a.txt"), "A");
    ASSERT_TRUE(Pathname(TempPath("tree/sub")).mkdirHier(0775));
    // alias/other shares no leading text with tree but lies inside it, so the check has to resolve
    // links rather than compare prefixes.
    ASSERT_EQ(::symlink(TempPath("tree").c_str(), TempPath("alias").c_str()), 0);
    for (const char* target : {"tree/sub", "tree/new/deeper/", "alias/other"}) {
        EXPECT_FALSE(Pathname(TempPath("tree")).copyFile(Pathname(TempPath(target)), true, true)) << target;
        // For tree/new/deeper/ this also shows that the refusal comes before any target folder is
        // made; otherwise "new" would be listed.
        EXPECT_EQ(vexa::test::FolderNames(TempPath("tree")), (std::vector<std::string>{"a.txt", "sub"}))
            << target << ": nothing lands inside the tree it copies";
        EXPECT_TRUE(vexa::test::FolderNames(TempPath("tree/sub")).empty()) << target;
    }
    EXPECT_TRUE(Pathname(TempPath("tree/sub")).copyFile(Pathname(TempPath("sibling")), true, true))
        << "a copy beside the tree goes on";
}

TEST(BasePathname, MovesAndLinks) {
    Touch(TempPath("from"), "M");
    EXPECT_TRUE(Pathname(TempPath("from")).moveFile(Pathname(TempPath("to"))));
    EXPECT_EQ(ReadFile(TempPath("to")), "M");
    // The first move took the source away, so the second has nothing to move.
    EXPECT_FALSE(Pathname(TempPath("from")).moveFile(Pathname(TempPath("to2"))));
    EXPECT_FALSE(Pathname().moveFile(Pathname(TempPath("to"))));
    EXPECT_FALSE(Pathname(TempPath("to")).linkFile(Pathname(TempPath("l"))));
}

TEST(BasePathname, ListsFolderContentsSorted) {
    ::mkdir(TempPath("list").c_str(), 0777);
    for (const char* name : {"b.txt", "a.delta", "C.txt", "sub"})
        Touch(TempPath("list/") + name);
    std::vector<Pathname> entries = Pathname(TempPath("list")).dirContents();
    // Names sort by byte value, which puts upper case before lower case: "C.txt" comes before
    // "a.delta". The "." and ".." entries are part of the result, so callers that walk a tree must
    // skip them.
    std::vector<std::string> expected = {".", "..", "C.txt", "a.delta", "b.txt", "sub"};
    EXPECT_EQ(Names(entries), expected);
    EXPECT_EQ(std::string(entries[2]), TempPath("list/C.txt"));
    // A path that is not a folder lists the folder it lies in.
    EXPECT_EQ(Names(Pathname(TempPath("list/b.txt")).dirContents()), expected);
    // The trailing slash makes the missing folder itself the one to list, so there is no fallback
    // to the folder above.
    EXPECT_TRUE(Pathname(TempPath("missing/")).dirContents().empty());

    Pathname a("a"), b("b");
    EXPECT_LT(Pathname::dirContentsComparisonFunction(&a, &b), 0);
    EXPECT_EQ(Pathname::dirContentsComparisonFunction(&a, &a), 0);
}

TEST(BasePathname, FolderWideOperations) {
    ::mkdir(TempPath("w").c_str(), 0777);
    ::mkdir(TempPath("w/full").c_str(), 0777);
    Touch(TempPath("w/full/x"));
    // Each file holds its own name, so the content later tells which file a copy was made from.
    for (const char* name : {"1.tmpdelta", "2.tmpdelta", "3.delta", "4.TMPDELTA", "noext"})
        Touch(TempPath("w/") + name, name);

    // Despite its name this copies: 1.tmpdelta gains a twin 1.delta and stays in place, which is
    // why the next removal still finds two files.
    Pathname::replaceExtName(TempPath("w"), ".tmpdelta", ".delta");
    EXPECT_EQ(ReadFile(TempPath("w/1.delta")), "1.tmpdelta");
    EXPECT_TRUE(Exists(TempPath("w/1.tmpdelta"))) << "the old file stays";

    EXPECT_EQ(Pathname::removeFiles(TempPath("w"), ".tmpdelta"), 2) << "case and dot matter";
    EXPECT_TRUE(Exists(TempPath("w/4.TMPDELTA")));
    // The count covers matching entries, not successful removals: full is counted although it
    // still exists afterwards.
    EXPECT_EQ(Pathname::removeFiles(TempPath("w"), ""), 2) << "entries without an extension: noext and full";
    EXPECT_TRUE(Exists(TempPath("w/full"))) << "a folder that holds files stays";
    EXPECT_EQ(Pathname::removeFiles(TempPath("w/not-there")), 0);

    ::mkdir(TempPath("empty").c_str(), 0777);
    // Nothing matches in an empty folder, and the folder itself is not removed.
    EXPECT_EQ(Pathname::removeFiles(TempPath("empty")), 0);
    EXPECT_TRUE(Exists(TempPath("empty")));
}

TEST(BasePathname, PathCharacters) {
    const std::string forbidden = "\"*/:<>?\\|";
    // Covers every byte value. Where char is signed, those from 128 up become negative, so an
    // implementation must not use them directly as an index. Control characters, the zero byte
    // included, are expected to pass.
    for (int c = 0; c < 256; ++c) {
        char ch = static_cast<char>(c);
        EXPECT_EQ(Pathname::isPathChar(ch), forbidden.find(ch) == std::string::npos) << c;
    }
}

TEST(BasePathname, FileNameEscaping) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // '%' is the prefix and is doubled to stand for itself; the nine forbidden characters become
    // '%' and a letter from a to i. "a/b:c%d" is built as a, %a, b, %c, c, %%, d.
    const Case cases[] = {
        {"a/b:c%d", "a%ab%cc%%d"},
        {"\\*?\"<>|", "%b%d%e%f%g%h%i"},
        {"plain name.txt", "plain name.txt"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pathname::transToFileName(c.text), c.escaped);
        EXPECT_EQ(Pathname::transFromFileName(c.escaped), c.text);
    }
    EXPECT_EQ(Pathname::transFromFileName("abc%"), "abc%") << "a lone trailing prefix leaves the text";
    // An unknown letter after the prefix is kept together with the prefix, so foreign names are
    // not shortened.
    EXPECT_EQ(Pathname::transFromFileName("%z"), "%z");

    // The text includes a zero byte, so the round trip works only if both directions go by length
    // and do not stop at a terminator.
    std::string every;
    for (int c = 0; c < 256; ++c)
        every += static_cast<char>(c);
    std::string escaped = Pathname::transToFileName(every);
    for (char c : escaped)
        EXPECT_TRUE(Pathname::isPathChar(c)) << static_cast<int>(static_cast<unsigned char>(c));
    EXPECT_EQ(Pathname::transFromFileName(escaped), every);
}
