/*
 * Tests reading and editing of ini files through real files in the test's temporary folder. Most
 * cases write exact bytes, call the ini functions and compare either the answers or the whole file
 * afterwards, so a change in layout, line endings or spelling shows up too. Others cover file
 * modes, links, number parsing and writers in several threads and processes.
 */
#include "platform/os/ini_file.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
namespace ini = vexa::os::ini;

namespace {

// A file that cannot be opened reads as empty text, so tests that care whether it exists check
// that separately.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Write(const std::string& path, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the caller goes on.
    std::ofstream(path, std::ios::binary) << text;
}

using Names = std::vector<std::string>;

TEST(OsIniFile, NamesCompareWithoutCaseAndTheFirstMatchWins) {
    std::string f = vexa::test::TempDir() + "/a.ini";
    Write(f, "; comment\n"
             "[Main]\n"
             "Key = first \n"
             "KEY=second\n"
             "other=x\n"
             "\n"
             "[Second]\n"
             "k=2\n"
             "[MAIN]\n"
             "key=third\n"
             "late=y\n");
    // Of "Key" and "KEY" the first line counts, and the blank after its value is dropped.
    EXPECT_EQ(ini::GetValue(f, "main", "key"), "first");
    EXPECT_EQ(ini::GetValue(f, "SECOND", "K"), "2");
    EXPECT_EQ(ini::GetValue(f, "main", "late"), std::nullopt); // only the first [main] is searched
    EXPECT_EQ(ini::GetValue(f, "none", "key"), std::nullopt);
    EXPECT_EQ(ini::GetValue(f + ".missing", "main", "key"), std::nullopt);
    // "[MAIN]" repeats "Main" apart from case, so it is not listed again, and the first spelling
    // is kept.
    EXPECT_EQ(ini::SectionNames(f), (Names{"Main", "Second"}));
    EXPECT_EQ(ini::KeyNames(f, "MAIN"), (Names{"Key", "other"}));
    // Unlike KeyNames, SectionLines keeps repeated keys, so the first section yields Key, KEY and
    // other.
    auto lines = ini::SectionLines(f, "main");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], (std::pair<std::string, std::string>{"KEY", "second"}));
}

TEST(OsIniFile, ListingManyDistinctNamesStaysLinear) {
    // Each name is checked against those already listed through a set, not one by one.
    constexpr int kCount = 60000;
    std::string f = vexa::test::TempDir() + "/many.ini";
    std::string text = "[keys]\n";
    // Each name comes twice, differing only in case, so half of the 120000 lines must be dropped
    // as repeats.
    for (int i = 0; i < kCount; ++i)
        text += "k" + std::to_string(i) + "=1\nK" + std::to_string(i) + "=2\n";
    for (int i = 0; i < kCount; ++i)
        text += "[s" + std::to_string(i) + "]\n[S" + std::to_string(i) + "]\n";
    Write(f, text);
    const Names sections = ini::SectionNames(f);
    // The extra one is "[keys]" itself, which stands before the 60000 numbered sections.
    ASSERT_EQ(sections.size(), kCount + 1u);
    EXPECT_EQ(sections.back(), "s" + std::to_string(kCount - 1));
    const Names keys = ini::KeyNames(f, "KEYS");
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(kCount));
    EXPECT_EQ(keys.back(), "k" + std::to_string(kCount - 1));
}

TEST(OsIniFile, WritesCreateTheFileButNotItsFolder) {
    std::string t = vexa::test::TempDir();
    EXPECT_FALSE(ini::WriteValue(t + "/missing/x.ini", "s", "k", "v"));
    EXPECT_FALSE(fs::exists(t + "/missing"));

    std::string f = t + "/new.ini";
    ASSERT_TRUE(ini::WriteValue(f, "S", "k", "v"));
    ASSERT_TRUE(ini::WriteValue(f, "T", "a", "1"));
    ASSERT_TRUE(ini::WriteValue(f, "s", "K2", "w"));  // joins the existing section
    ASSERT_TRUE(ini::WriteValue(f, "s", "K", "new")); // replaces, keeps the file's spelling
    // K2 must land at the end of [S], ahead of [T], and not at the end of the file.
    EXPECT_EQ(Read(f), "[S]\nk=new\nK2=w\n[T]\na=1\n");
    for (const auto& e : fs::directory_iterator(t))
        EXPECT_EQ(e.path().filename(), "new.ini") << "temporary file left behind";
}

TEST(OsIniFile, EditsKeepCommentsLineEndingsAndBlankSeparators) {
    std::string f = vexa::test::TempDir() + "/crlf.ini";
    // The first three bytes are the UTF-8 byte order mark, which each edit must leave in place.
    Write(f, "\xEF\xBB\xBF; top\r\n[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n");
    ASSERT_TRUE(ini::WriteValue(f, "a", "z", "3"));
    // The new key goes right after x=1, before the blank line, so that line still separates the
    // two sections.
    EXPECT_EQ(Read(f), "\xEF\xBB\xBF; top\r\n[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\n");
    ASSERT_TRUE(ini::RemoveKey(f, "A", "X"));
    ASSERT_TRUE(ini::RemoveSection(f, "B"));
    // Removing [b] takes its header and key but leaves the blank line above, which belongs to [a].
    EXPECT_EQ(Read(f), "\xEF\xBB\xBF; top\r\n[a]\r\nz=3\r\n\r\n");
    EXPECT_EQ(ini::GetValue(f, "a", "z"), "3");
}

TEST(OsIniFile, ReadsEveryLineEndingAndALeadingMark) {
    const std::string f = vexa::test::TempDir() + "/endings.ini";
    // The texts cover LF, CR alone, a mix of all three endings, and CRLF, with and without a mark
    // or a final line end.
    for (const char* text :
         {"\xEF\xBB\xBF[a]\nx=1\n[b]\ny = \"2\" \n", "[a]\rx=1\r[b]\ry=\"2\"", "[a]\r\nx=1\n[b]\ry=\"2\"\r\n",
          "\xEF\xBB\xBF[a]\r\n\r\nx=1\r\n[b]\r\ny=\"2\""}) {
        Write(f, text);
        EXPECT_EQ(ini::GetValue(f, "A", "x"), "1") << text;
        EXPECT_EQ(ini::GetValue(f, "b", "Y"), "2") << text;
        EXPECT_EQ(ini::GetValue(f, "b", "x"), std::nullopt) << text;
        EXPECT_EQ(ini::SectionNames(f), (std::vector<std::string>{"a", "b"})) << text;
        // GetValue above strips the quotes, but SectionLines returns the value with them.
        EXPECT_EQ(ini::SectionLines(f, "b"),
                  (std::vector<std::pair<std::string, std::string>>{{"y", "\"2\""}}))
            << text;
    }
}

TEST(OsIniFile, RemovalOfWhatIsMissingSucceedsAndCreatesNothing) {
    std::string f = vexa::test::TempDir() + "/none.ini";
    EXPECT_TRUE(ini::RemoveSection(f, "s"));
    EXPECT_TRUE(ini::RemoveKey(f, "s", "k"));
    EXPECT_FALSE(fs::exists(f));
    Write(f, "[s]\nk=1\n");
    EXPECT_TRUE(ini::RemoveKey(f, "s", "other"));
    EXPECT_TRUE(ini::RemoveSection(f, "t"));
    // Byte equality shows that removing an absent key or section does not alter the file.
    EXPECT_EQ(Read(f), "[s]\nk=1\n");
}

TEST(OsIniFile, RefusesWhatWouldBreakTheFile) {
    std::string f = vexa::test::TempDir() + "/safe.ini";
    // Written as it is, this value would add a section and a key of its own. A lone CR, as in the
    // next call, also ends a line for the reader.
    EXPECT_FALSE(ini::WriteValue(f, "s", "k", "a\n[injected]\nx=1"));
    EXPECT_FALSE(ini::WriteValue(f, "s\r", "k", "v"));
    EXPECT_FALSE(ini::WriteValue(f, "s", "", "v"));
    // A refusal must come before the file is created.
    EXPECT_FALSE(fs::exists(f));

    // A read-only file stays as it was, as a read-only file would on the original platform.
    Write(f, "[s]\nk=1\n");
    fs::permissions(f, fs::perms::owner_read);
    // Asks for actual access instead of the mode, because a privileged user can write in spite of
    // it.
    if (access(f.c_str(), W_OK) != 0) { // root may write anyway
        EXPECT_FALSE(ini::WriteValue(f, "s", "k", "2"));
        EXPECT_EQ(Read(f), "[s]\nk=1\n");
    }
}

TEST(OsIniFile, WritesKeepTheModeAndFollowLinks) {
    std::string t = vexa::test::TempDir();
    std::string real = t + "/real.ini", link = t + "/link.ini";
    Write(real, "[s]\nk=1\n");
    // 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement that
    // forgot the mode would show.
    chmod(real.c_str(), 0640);
    fs::create_symlink(real, link);
    ASSERT_TRUE(ini::WriteValue(link, "s", "k", "2"));
    // Replacing the file at the link's own path would turn the link into a regular file and leave
    // real.ini at k=1.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(real), "[s]\nk=2\n");
    struct stat st {};
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(OsIniFile, NumbersAreReadFromTheLeadingText) {
    // Wrapping by example: 4294967297 is 2^32 + 1 and gives 1; 99999999999 less 23 times 2^32
    // gives 1215752191. For "-4294967295" the digits wrap to -1 and the sign makes it 1. The
    // smallest int is spelled as a subtraction because 2147483648 does not fit an int literal.
    struct IntCase {
        const char* text;
        int value;
    } ints[] = {{"42", 42},
                {"-17x", -17},
                {"+8", 8},
                {"abc", 0},
                {"", 0},
                {"12.9", 12},
                {" 5 ", 5},
                {"4294967297", 1}, // digits modulo 2^32, then the sign, as a 32-bit int
                {"4294967295", -1},
                {"2147483648", -2147483647 - 1},
                {"-4294967295", 1},
                {"99999999999", 1215752191}};
    for (const auto& c : ints)
        EXPECT_EQ(ini::ParseInt(c.text), c.value) << c.text;
    // As with integers, parsing stops at the first character that does not fit, and text without a
    // leading number gives 0.
    struct DoubleCase {
        const char* text;
        double value;
    } doubles[] = {{"2.5", 2.5}, {"-0.125abc", -0.125}, {"+1e3", 1000}, {"x1", 0}, {".5", 0.5}};
    for (const auto& c : doubles)
        EXPECT_DOUBLE_EQ(ini::ParseDouble(c.text), c.value) << c.text;
}

// Every writer reads, changes and replaces the whole file; the folder lock keeps each change.
TEST(OsIniFile, ConcurrentWritersInThreadsAndProcessesLoseNothing) {
    std::string f = vexa::test::TempDir() + "/shared.ini";
    constexpr int kKeys = 40;
    // Each writer uses its own key prefix but the same two sections, so a lost update appears as a
    // missing key and a race in creating a section as a repeated one.
    auto writer = [&](const std::string& who) {
        for (int i = 0; i < kKeys; ++i)
            ini::WriteValue(f, i % 2 ? "Odd" : "Even", who + "_" + std::to_string(i), std::to_string(i));
    };
    // The fork comes before the threads start, so the child is copied from a process in which this
    // test has no thread running.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        writer("proc");
        // _exit ends the child without the exit handlers and buffered output it inherited from the
        // test program.
        _exit(0);
    }
    std::thread a(writer, "t1"), b(writer, "t2");
    a.join();
    b.join();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Every writer begins with i = 0, which goes to "Even", so that section is created first
    // whichever writer wins.
    EXPECT_EQ(ini::SectionNames(f), (Names{"Even", "Odd"}));
    for (const char* who : {"proc", "t1", "t2"})
        for (int i = 0; i < kKeys; ++i)
            EXPECT_EQ(ini::GetValue(f, i % 2 ? "Odd" : "Even", std::string(who) + "_" + std::to_string(i)),
                      std::to_string(i));
    // Three writers with 40 keys each make 120 names, so nothing beyond the expected keys may
    // appear.
    EXPECT_EQ(ini::KeyNames(f, "Even").size() + ini::KeyNames(f, "Odd").size(), 3u * kKeys);
}

} // namespace

// What a write accepts reads back as written, and writing it again changes nothing; names that the
// reader would take apart differently are refused.
TEST(OsIniFile, AcceptedTextReadsBackAsWritten) {
    struct Case {
        const char* name;
        std::string section, key, value;
    };
    // The table does not say which cases are refused. Either outcome passes as long as its own
    // rule holds: a refusal leaves the file untouched, an accepted write reads back exactly.
    const Case cases[] = {
        {"specials in the value", "s", "k", "a=b;c [d] \xC3\xBC\xE6\xBC\xA2"},
        {"long value", "s", "k", std::string(20000, 'v')},
        {"value in quotes", "s", "k", "\"quoted\""},
        {"value with outer blanks", "s", "k", "  padded\t"},
        {"key holding '='", "s", "a=b", "1"},
        {"key starting a comment", "s", ";k", "1"},
        {"key starting a section", "s", "[k", "1"},
        {"key with outer blanks", "s", " k ", "1"},
        {"section holding ']'", "x]y", "k", "1"},
        {"section with outer blanks", " t ", "k", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string f = vexa::test::TempDir() + "/roundtrip.ini";
        // Each case starts again from the same text, so nothing written by the one before can
        // affect it.
        Write(f, "[s]\nother=1\n");
        if (!ini::WriteValue(f, c.section, c.key, c.value)) {
            EXPECT_EQ(Read(f), "[s]\nother=1\n");
            continue;
        }
        EXPECT_EQ(ini::GetValue(f, c.section, c.key), c.value);
        const std::string once = Read(f);
        // If the reader saw the key under another name, this write would not find it and would
        // append a second line.
        EXPECT_TRUE(ini::WriteValue(f, c.section, c.key, c.value));
        EXPECT_EQ(Read(f), once) << "a second write of the same value adds nothing";
        EXPECT_EQ(ini::GetValue(f, "s", "other"), "1");
    }
}
