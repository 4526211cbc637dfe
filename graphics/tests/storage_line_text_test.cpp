/*
 * Checks line-based text storage in two layers. CRWFileEx opens a file and hands out raw lines, or
 * just those that carry a value, and MapStorageHelper builds on it to trim lines, stop at [END]
 * and pack multi-line text into a marked block. A typical reading test writes a small page to a
 * temporary file, reads it in order through one CRWFileEx and checks both the values and why
 * reading stopped.
 */
#include "graphics/storage/map_storage_helper.h"
#include "graphics/storage/rw_file_ex.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

using vexa::test::TempPath;
using vexa::test::WriteFile;

// Every page goes to the same file name, so a test should keep to one page at a time.
std::string Page(const std::string& content) {
    const std::string path = TempPath("page.txt");
    WriteFile(path, content);
    return path;
}

// Every value line MapStorageHelper::ReadLine gives, then how the block ended.
struct Lines {
    std::vector<std::string> values;
    bool endFound = false;
};

// The loop ends at [END] or at the end of the file; endFound is set by the last, failing ReadLine
// and tells the two apart.
Lines ReadAll(CRWFileEx& file) {
    Lines out;
    std::istringstream line;
    while (MapStorageHelper::ReadLine(file, line, out.endFound))
        out.values.push_back(line.str());
    return out;
}

TEST(RWFileExTest, ValidLinesSkipCommentsBlanksAndPunctuation) {
    // A name in another script, in UTF-8 or in the legacy code page, is a line of its own.
    CRWFileEx file(Page("# comment\n\n------\n   \nname 1\n\xe8\xb7\xaf\xe7\x94\xb1\n\xc2\xb7 \xb7\n#x\n!\n"),
                   CRWFileEx::modeRead);
    std::string line;
    ASSERT_TRUE(file.ReadValidLine(line));
    EXPECT_EQ(line, "name 1");
    ASSERT_TRUE(file.ReadValidLine(line));
    EXPECT_EQ(line, "\xe8\xb7\xaf\xe7\x94\xb1");
    ASSERT_TRUE(file.ReadValidLine(line));
    // Bytes above 127 keep a line from being skipped as punctuation, even when it holds nothing
    // else but a space.
    EXPECT_EQ(line, "\xc2\xb7 \xb7");
    ASSERT_TRUE(file.ReadValidLine(line));
    EXPECT_EQ(line, "!"); // '!' alone keeps an empty string's line
    EXPECT_FALSE(file.ReadValidLine(line));
    EXPECT_EQ(file(), nullptr);
}

TEST(RWFileExTest, LinesReadWholeAndCarriageReturnsDropped) {
    const std::string longLine(10000, 'x');
    CRWFileEx file(Page("first\r\n" + longLine + "\r\nlast"), CRWFileEx::modeRead);
    Lines lines = ReadAll(file);
    ASSERT_EQ(lines.values.size(), 3u);
    EXPECT_EQ(lines.values[0], "first");
    EXPECT_EQ(lines.values[1], longLine);
    EXPECT_EQ(lines.values[2], "last");
    EXPECT_FALSE(lines.endFound);
}

TEST(RWFileExTest, NoOpenFileAnswersAsEndOfFile) {
    CRWFileEx file;
    std::string line;
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_FALSE(file.ReadValidLine(line));
    EXPECT_FALSE(file.Open(TempPath("missing/none.txt"), CRWFileEx::modeRead));
    EXPECT_THROW(CRWFileEx(TempPath("missing/none.txt"), CRWFileEx::modeRead), std::system_error);
}

TEST(RWFileExTest, FormattedWriteKeepsTextsLongerThanItsBuffer) {
    const std::string path = TempPath("out.txt");
    const std::string text(3000, 'y');
    {
        // The inner scope destroys the file object before the result is read back, so no written
        // text is still waiting in a buffer.
        CRWFileEx file(path, CRWFileEx::modeCreate | CRWFileEx::modeReadWrite);
        file("%d %s\n", 42, "short")("%s\n", text.c_str());
    }
    EXPECT_EQ(vexa::test::ReadFile(path), "42 short\n" + text + "\n");
}

TEST(RWFileExTest, ReadValidDataSplitsAtRunsOfSpaces) {
    std::vector<std::string> parts{"kept"};
    // New parts are added after those already in the vector, and runs of spaces, also at both
    // ends, give no empty parts.
    EXPECT_TRUE(CRWFileEx::ReadValidData("  a  bb c  ", parts));
    EXPECT_EQ(parts, (std::vector<std::string>{"kept", "a", "bb", "c"}));
    for (char c : std::string("\t\n ();"))
        EXPECT_TRUE(CRWFileEx::IsSeparator(c)) << int(c);
    EXPECT_FALSE(CRWFileEx::IsSeparator(','));
}

TEST(MapStorageHelperTest, ReadLineTrimsAndStopsAtEndFlag) {
    CRWFileEx file(Page("  12 34  \n   [END]   \nafter\n"), CRWFileEx::modeRead);
    std::istringstream line;
    // The stream starts failed and endFound starts true, so the checks below pass only if ReadLine
    // resets both.
    line.setstate(std::ios::failbit);
    bool endFound = true;
    ASSERT_TRUE(MapStorageHelper::ReadLine(file, line, endFound));
    EXPECT_FALSE(endFound);
    int a = 0, b = 0;
    EXPECT_TRUE(line >> a >> b); // the stream's state was cleared
    EXPECT_EQ(a + b, 46);
    EXPECT_FALSE(MapStorageHelper::ReadLine(file, line, endFound));
    EXPECT_TRUE(endFound);
    // [END] closes a block, not the file: the next call goes on with the line after it.
    ASSERT_TRUE(MapStorageHelper::ReadLine(file, line, endFound));
    EXPECT_EQ(line.str(), "after");
    EXPECT_FALSE(MapStorageHelper::ReadLine(file, line, endFound));
    EXPECT_FALSE(endFound);
}

TEST(MapStorageHelperTest, ReadLine2TakesEveryLineAndTrimsTheRightOnly) {
    CRWFileEx file(Page("# note\n\n  [END]\n[END]  \n"), CRWFileEx::modeRead);
    std::istringstream line;
    bool endFound = false;
    std::vector<std::string> got;
    while (MapStorageHelper::ReadLine2(file, line, endFound))
        got.push_back(line.str());
    // With its leading spaces kept, the third line differs from [END] and counts as text; the
    // fourth matches once its right end is trimmed.
    EXPECT_EQ(got, (std::vector<std::string>{"# note", "", "  [END]"}));
    EXPECT_TRUE(endFound);
}

TEST(MapStorageHelperTest, ConvertString) {
    struct Case {
        std::string in;
        bool reading;
        bool result;
        std::string out;
    };
    // Reading needs the '!' and strips it, and text without it is refused unchanged; writing puts
    // it in front, so that an empty string still makes a line.
    const Case cases[] = {
        {"!abc", true, true, "abc"}, {"abc", true, false, "abc"},  {"", true, false, ""},
        {"!", true, true, ""},       {"abc", false, true, "!abc"}, {"", false, true, "!"},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(MapStorageHelper::ConvertString(text, c.reading), c.result) << c.in;
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(MapStorageHelperTest, MultiLineTextRoundTrips) {
    std::ostringstream out;
    EXPECT_TRUE(MapStorageHelper::WriteMultiLineText(out, "one\ntwo"));
    EXPECT_EQ(out.str(), "<!Txt!>\none\ntwo\n[END]\n");

    CRWFileEx file(Page(out.str() + "next\n"), CRWFileEx::modeRead);
    std::string text = "stale";
    EXPECT_TRUE(MapStorageHelper::ReadMultiLineText(file, text));
    // Each line comes back with \r\n, so the text gains a line end it did not have when written.
    EXPECT_EQ(text, "one\r\ntwo\r\n");
    // A first line that is no text block is consumed and gives no text.
    EXPECT_TRUE(MapStorageHelper::ReadMultiLineText(file, text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(MapStorageHelper::ReadMultiLineText(file, text));
}

TEST(MapStorageHelperTest, MultiLineTextCutOffBeforeItsEnd) {
    CRWFileEx file(Page("<!Txt!>\nline\n"), CRWFileEx::modeRead);
    std::string text;
    EXPECT_FALSE(MapStorageHelper::ReadMultiLineText(file, text));
    // The missing [END] makes the call fail, yet the lines read before it stay in the text.
    EXPECT_EQ(text, "line\r\n");
}

TEST(MapStorageHelperTest, NoteNamesAreFreshBracedIdentifiers) {
    std::set<std::string> names;
    for (int i = 0; i < 20; ++i) {
        const std::string name = MapStorageHelper::GetNoteGUIDName();
        // 32 hex digits, 4 hyphens and 2 braces make 38, and .rtf adds 4; the closing brace is
        // therefore at index 37.
        ASSERT_EQ(name.size(), 38u + 4u) << name;
        EXPECT_EQ(name.front(), '{');
        EXPECT_EQ(name.substr(37), "}.rtf");
        EXPECT_EQ(name.find_first_not_of("{}-.0123456789ABCDEFrtf"), std::string::npos) << name;
        EXPECT_NE(name, "{00000000-0000-0000-0000-000000000000}.rtf");
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 20u);
}

} // namespace
