/*
 * Checks a comparison of router configurations and plain text files that forgives noise but not
 * real changes. Compare runs the stream form on strings, and the later tests run the path forms on
 * files they write themselves or take from the test data. The cases turn on two rules: which lines
 * are skipped, and how far the loose mode may look for the first common line.
 */
#include "core/text/config_compare.h"

#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// New streams are built per call, so both texts are read from their start and one body can serve
// several cases.
bool Compare(const std::string& a, const std::string& b, bool strict) {
    std::istringstream first(a), second(b);
    return CompareConfigFile(first, second, strict);
}

// The range is half open: Lines(0, 8, "extra ") gives eight lines, "extra 0" to "extra 7". The
// number keeps them distinct, so none can match a neighbour by accident.
std::string Lines(int from, int to, const char* stem) {
    std::string out;
    for (int i = from; i < to; ++i)
        out += std::string(stem) + std::to_string(i) + "\n";
    return out;
}

TEST(TextConfigCompare, IgnoredLines) {
    const std::string body = "hostname R1\ninterface e0\n ip address 1.1.1.1\nend\n";
    const std::string noisy =
        "! built 12:00\nhostname R1\n\n   \t\r\n# note\ninterface e0\r\n ip address 1.1.1.1\r\n"
        "ntp clock-period 123\n NTP CLOCK-PERIOD 9\nend\r\n";
    // Dropping the noise leaves the four lines of body, so the result must not depend on the mode
    // or on which side is noisy.
    for (bool strict : {true, false}) {
        EXPECT_TRUE(Compare(body, noisy, strict)) << strict;
        EXPECT_TRUE(Compare(noisy, body, strict)) << strict;
    }
    // Indentation counts, and an indented "!" line is compared.
    EXPECT_FALSE(Compare("a\n b\n", "a\nb\n", true));
    EXPECT_FALSE(Compare("a\n !x\n", "a\n", true));
    EXPECT_FALSE(Compare("a\nB\n", "a\nb\n", true));
    // A line starting with byte 0xFF ends the file.
    EXPECT_TRUE(Compare("a\nb\n\xff garbage\nc\n", "a\nb\n", true));
}

TEST(TextConfigCompare, HeaderWindow) {
    const std::string body = Lines(0, 20, "line ");
    struct Case {
        std::string first, second;
        bool strict, expected;
    };
    const Case cases[] = {
        {"head 1\nhead 2\n" + body, body, false, true},
        {"head 1\nhead 2\n" + body, body, true, false},
        {body, Lines(0, 8, "extra ") + body, false, true},
        {body, Lines(0, 9, "extra ") + body, false, false},
        {body, "extra\n" + body, true, false},
        {Lines(0, 8, "head ") + body, body, false, true},  // nine lines may search
        {Lines(0, 9, "head ") + body, body, false, false}, // the tenth is too late
        {body + "more\n", body, false, false},
        {body, body + "more\n", false, false},
        {"", "", false, false},
        {"", "", true, true},
        {"! only comments\n", "", false, false},
        {"a\nb\n", "a\nb\nc\n", false, false}, // an extra line still inside the window
        {"a\nb\n", "x\na\nb\n", false, true},
        {"a\nc\n", "x\na\nb\n", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Compare(c.first, c.second, c.strict), c.expected)
            << "strict " << c.strict << "\n--first--\n"
            << c.first << "--second--\n"
            << c.second;
}

TEST(TextConfigCompare, Files) {
    const std::string data = std::string(VEXA_TEST_DATA_DIR) + "/text/";
    const std::string a = data + "running_a.cfg", b = data + "running_b.cfg";
    EXPECT_TRUE(CompareConfigFile(a.c_str(), b.c_str(), false));
    EXPECT_TRUE(CompareConfigFile(a.c_str(), b.c_str(), true));
    const std::string missing = vexa::test::TempDir() + "/missing.cfg";
    const std::string empty = vexa::test::TempDir() + "/empty.cfg";
    // Opening and closing the stream is enough to create a file of length zero.
    std::ofstream(empty).close();
    // A file that does not exist counts as one without lines, so both modes answer as they do for
    // two empty texts.
    EXPECT_FALSE(CompareConfigFile(missing.c_str(), empty.c_str(), false));
    EXPECT_TRUE(CompareConfigFile(missing.c_str(), empty.c_str(), true));
    EXPECT_FALSE(CompareConfigFile(missing.c_str(), b.c_str(), true));
    EXPECT_FALSE(CompareConfigFile(nullptr, b.c_str(), true));
    EXPECT_FALSE(CompareConfigFile("", b.c_str(), true));
}

TEST(TextConfigCompare, TextFiles) {
    const std::string dir = vexa::test::TempDir() + "/";
    auto file = [&](const std::string& name, const std::string& content) {
        // Binary mode keeps "\r\n" as written on platforms that translate line ends. The temporary
        // stream closes at the end of the statement, so the content is on disk before the path is
        // used.
        std::ofstream(dir + name, std::ios::binary) << content;
        return dir + name;
    };
    const std::string base = file("base.txt", "one\ntwo\n");
    struct Case {
        std::string content;
        bool expected;
    };
    const Case cases[] = {
        {"one\ntwo\n", true},       {"one\r\ntwo\r\n", true}, {"one\ntwo\n\n\n", true},
        {"one\ntwo\n\nx\n", false}, {"one\ntwo\nx\n", false}, {"one\nTWO\n", false},
        {"one\n", false},           {"\xff\n", false},        {"one\ntwo", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string other = file("other" + std::to_string(n++) + ".txt", c.content);
        EXPECT_EQ(CompareTextFile(base.c_str(), other.c_str()), c.expected) << c.content;
    }
    const std::string marked = file("marked.txt", "one\n\xff\nanything\n");
    const std::string cut = file("cut.txt", "one\nzz\n");
    // After the common "one", the marker ends the first file and "zz" is not held against it. In
    // the table above the marker stands in the second file instead, and that comparison fails.
    EXPECT_TRUE(CompareTextFile(marked.c_str(), cut.c_str()));
    EXPECT_FALSE(CompareTextFile(nullptr, base.c_str()));
    EXPECT_FALSE(CompareTextFile(base.c_str(), ""));
    const std::string missing = dir + "missing.txt";
    const std::string blank = file("blank.txt", "\n\n");
    // Blank lines at the end do not count, so a file holding nothing else equals one that does not
    // exist.
    EXPECT_TRUE(CompareTextFile(missing.c_str(), blank.c_str()));
}

} // namespace
