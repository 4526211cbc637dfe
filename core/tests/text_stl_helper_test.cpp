/*
 * Checks a set of string helpers: splitting, trimming, searching, replacing, formatting,
 * conversion and small pointer based functions. Several helpers share a name but follow different
 * rules depending on the container or overload, so the same input is often passed to more than one
 * of them to show where they part. Tables of cases cover the rules with many edge cases, and the
 * file helpers work on files written to a temporary folder.
 */
#include "core/text/stl_helper.h"

#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <fstream>
#include <list>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

TEST(TextStlHelperSplit, FieldRulesOfEachForm) {
    const std::string text = "  a ,, b ,";
    // The text has four pieces: "  a ", "", " b " and "". The first form trims and drops empty
    // pieces, the second only drops them.
    EXPECT_EQ(StlHelper::splitString(text, ","), (Strings{"a", "b"}));
    EXPECT_EQ(StlHelper::splitStringNoTrump(text, ","), (Strings{"  a ", " b "}));
    Strings v{"keep"};
    // The overload that fills a vector keeps spaces and inner empty pieces, leaves out the empty
    // piece after the final separator, and appends to what the vector already holds.
    StlHelper::splitString(text, ",", v);
    EXPECT_EQ(v, (Strings{"keep", "  a ", "", " b "}));

    v.clear();
    StlHelper::splitString(",a,,b,", ",", v);
    EXPECT_EQ(v, (Strings{"", "a", "", "b"}));
}

TEST(TextStlHelperSplit, OnlySeparators) {
    const std::string text = ",,,";
    EXPECT_TRUE(StlHelper::splitString(text, ",").empty());
    EXPECT_TRUE(StlHelper::splitStringNoTrump(text, ",").empty());
    Strings v;
    // Three separators enclose four empty pieces. This overload drops the last and gives three,
    // splitStringAllowedEmpty gives four.
    StlHelper::splitString(text, ",", v);
    EXPECT_EQ(v.size(), 3u);
    v.clear();
    StlHelper::splitStringAllowedEmpty(text, ",", v);
    EXPECT_EQ(v.size(), 4u);
    std::list<std::string> l;
    // The list and set overloads skip empty pieces, unlike the vector overload of the same name,
    // so changing the container type changes the result.
    StlHelper::splitString(text, ",", l);
    std::set<std::string> s;
    StlHelper::splitString(text, ",", s);
    EXPECT_TRUE(l.empty());
    EXPECT_TRUE(s.empty());
}

TEST(TextStlHelperSplit, AllowedEmptyAndLines) {
    Strings v;
    StlHelper::splitStringAllowedEmpty("", "|", v);
    EXPECT_EQ(v, Strings{""});
    v.clear();
    StlHelper::splitStringAllowedEmpty("a||b|", "|", v);
    EXPECT_EQ(v, (Strings{"a", "", "b", ""}));
    // Square brackets separate here as well as line ends, so "x[1]" falls into "x" and "1".
    EXPECT_EQ(StlHelper::splitStringToLines("x[1]\r\ny"), (Strings{"x", "1", "y"}));
    EXPECT_EQ(StlHelper::splitStringToLinesNoTrump(" a \n\n b"), (Strings{" a ", " b"}));
    // Multi-character delimiter arguments are sets, never searched for as a whole.
    EXPECT_EQ(StlHelper::splitString("a;b,c", ",;"), (Strings{"a", "b", "c"}));
}

TEST(TextStlHelperSplit, TokenForms) {
    std::list<std::string> l;
    // A piece made only of spaces is trimmed to an empty string and kept. In the set below it
    // appears once, sorted to the front.
    StlHelper::splitStringWithTrump(" a ,   ,b", ",", l);
    EXPECT_EQ(l, (std::list<std::string>{"a", "", "b"}));
    std::set<std::string> s;
    StlHelper::splitStringWithTrump(" a ,   ,b", ",", s);
    EXPECT_EQ(s, (std::set<std::string>{"", "a", "b"}));
    std::set<int> si;
    // Text without a leading number becomes 0 and is kept, so "x" adds a 0; the second 10 merges
    // with the first.
    StlHelper::splitString("10;x;-3;10", ";", si);
    EXPECT_EQ(si, (std::set<int>{-3, 0, 10}));
    std::list<int> li{7};
    // Empty pieces add nothing, " 4" gives 4, "x5" gives 0 because it does not start with a
    // number, and "-2z" gives -2. The results go behind the 7 already held.
    StlHelper::splitString(";; 4;x5;-2z;", ";", li);
    EXPECT_EQ(li, (std::list<int>{7, 4, 0, -2}));
    std::list<std::string> raw;
    StlHelper::splitString(",, a b ,c", ",", raw);
    EXPECT_EQ(raw, (std::list<std::string>{" a b ", "c"}));
}

TEST(TextStlHelperClean, TrimAndErase) {
    // Only spaces are stripped, so the outer tabs stay and shield the spaces inside them.
    EXPECT_EQ(StlHelper::trump("\t a \t"), "\t a \t");
    EXPECT_EQ(StlHelper::trump("  a b  "), "a b");
    EXPECT_EQ(StlHelper::trump("   "), "");
    std::string t = "--a-b--";
    // The second argument is a set of characters removed from both ends; the "-" between a and b
    // stays. EraseChars below removes its set everywhere.
    StlHelper::trim(t, "-");
    EXPECT_EQ(t, "a-b");
    t = "-+-";
    StlHelper::trim(t, "+-");
    EXPECT_EQ(t, "");
    EXPECT_EQ(StlHelper::EraseChars("a-b+c-", "+-"), "abc");
}

TEST(TextStlHelperClean, ControlCharacters) {
    EXPECT_EQ(StlHelper::trimCtrlChar("a\"b\\c"), "a_b_c");
    // The apostrophe, the bytes 0x01 and 0x7f and the tab each become an underscore, four in a
    // row. The two bytes of the accented letter are left alone.
    EXPECT_EQ(StlHelper::trimCtrlChar("x'\x01\x7f\ty\xc3\xa9"), "x____y\xc3\xa9");
    EXPECT_EQ(StlHelper::trimCtrlChar(std::string("ab\0cd", 5)), "ab");
    // The result is limited to 1023 bytes.
    EXPECT_EQ(StlHelper::trimCtrlChar(std::string(2000, 'x')).size(), 1023u);
    // A two-byte character straddling the limit is dropped whole rather than split.
    std::string wide = std::string(1022, 'x') + "\xc3\xa9" + "tail";
    EXPECT_EQ(StlHelper::trimCtrlChar(wide), std::string(1022, 'x'));
    // Tab, carriage return and line feed pass unchanged here, while trimCtrlChar replaces the tab.
    EXPECT_EQ(StlHelper::replaceCtrlCharWithVisibleChar("a\x01\tb\r\n\x7f", '.'), "a.\tb\r\n.");
}

TEST(TextStlHelperSearch, CaseAndFind) {
    // Only ASCII letters change case; the two bytes of the capital accented letter stay as they
    // are.
    EXPECT_EQ(StlHelper::toLower("ABC xyz \xc3\x89"), "abc xyz \xc3\x89");
    EXPECT_EQ(StlHelper::findIgnoreCase("Hello", "LL", 0), 2u);
    EXPECT_EQ(StlHelper::findIgnoreCase("Hello", "lo", 4), std::string::npos);
    EXPECT_EQ(StlHelper::findIgnoreCase("Hello", "lo", 3), 3u);
    // An empty pattern is found at the start position as long as that lies within the text, the
    // same rule as std::string::find.
    EXPECT_EQ(StlHelper::findIgnoreCase("abc", "", 1), 1u);
    EXPECT_EQ(StlHelper::findIgnoreCase("abc", "", 4), std::string::npos);
    char text[] = "Router-A ROUTER";
    EXPECT_EQ(CP_stristr(text, "router"), text);
    // The result points into the caller's own buffer, so the test compares addresses: "r-A" begins
    // at index 5.
    EXPECT_EQ(CP_stristr(text, "r-a"), text + 5);
    // An empty pattern finds nothing here, unlike findIgnoreCase above and the standard strstr.
    EXPECT_EQ(CP_stristr(text, ""), nullptr);
    EXPECT_EQ(CP_stristr(nullptr, "a"), nullptr);
    EXPECT_EQ(CP_stristr(text, "routers"), nullptr);
}

TEST(TextStlHelperExtract, SubstringsAndWords) {
    EXPECT_EQ(StlHelper::GetLSubString("10.1.1.1/24", "/"), "10.1.1.1");
    EXPECT_EQ(StlHelper::GetRSubString("10.1.1.1/24", "/"), "24");
    // Without the separator both sides are empty, so a caller cannot get the whole text back this
    // way.
    EXPECT_EQ(StlHelper::GetLSubString("10.1.1.1", "/"), "");
    EXPECT_EQ(StlHelper::GetRSubString("10.1.1.1", "/"), "");
    std::string t = "  ab \t cd";
    // The argument is changed: the word, the blanks before it and those after it are removed, so
    // repeated calls walk through the words until the text is empty.
    EXPECT_EQ(StlHelper::GetFirstWord(t), "ab");
    EXPECT_EQ(t, "cd");
    EXPECT_EQ(StlHelper::GetFirstWord(t), "cd");
    EXPECT_EQ(t, "");
    t = " \t\r\n";
    EXPECT_EQ(StlHelper::GetFirstWord(t), "");
    EXPECT_EQ(t, "");
    t = "x  ";
    EXPECT_EQ(StlHelper::GetFirstWord(t), "x");
    EXPECT_EQ(t, "");
}

TEST(TextStlHelperReplace, BothForms) {
    struct Case {
        std::string text, what, with, once, repeated;
    };
    // The last two columns are the results of replaceString and replaceString2. The first passes
    // over the text once: four spaces are two pairs and become two spaces. The second tries again
    // at the place it just changed, so "abbb" shrinks to "abb", "ab" and "a". "aab" stops at "ab"
    // because the new match would begin before that place. An empty pattern inserts around each
    // character in the first form and changes nothing in the second.
    const Case cases[] = {
        {"aaa", "a", "aa", "aaaaaa", "aaaaaa"}, {"a    b", "  ", " ", "a  b", "a b"},
        {"abcabc", "bc", "", "aa", "aa"},       {"xyz", "q", "r", "xyz", "xyz"},
        {"ab", "", "-", "-a-b-", "ab"},         {"aab", "ab", "b", "ab", "ab"},
        {"abbb", "ab", "a", "abb", "a"},
    };
    for (const Case& c : cases) {
        // Both forms edit their argument in place, so each needs its own copy.
        std::string a = c.text, b = c.text;
        StlHelper::replaceString(a, c.what, c.with);
        StlHelper::replaceString2(b, c.what, c.with);
        EXPECT_EQ(a, c.once) << c.text;
        EXPECT_EQ(b, c.repeated) << c.text;
    }
    std::string ends = "ab";
    StlHelper::replaceString2(ends, "a", "ab"); // recreates the pattern; must still end
    EXPECT_EQ(ends, "abb");
}

TEST(TextStlHelperFormat, NumbersAndMessages) {
    // Character types are printed as numbers, not as characters.
    EXPECT_EQ(StlHelper::toString(static_cast<signed char>(-1)), "-1");
    EXPECT_EQ(StlHelper::toString(static_cast<unsigned char>(200)), "200");
    EXPECT_EQ(StlHelper::toString(1.5), "1.500000");
    EXPECT_EQ(StlHelper::toString(2.25f), "2.250000");
    EXPECT_EQ(StlHelper::toString(4294967295u), "4294967295");
    std::string s = "v=";
    StlHelper::appendString(s, static_cast<short>(-7));
    // The format is in printf style: 255 as four hexadecimal digits with leading zeros is 00ff.
    StlHelper::appendString(s, 255, ",%04x");
    StlHelper::appendString(s, static_cast<signed char>(-2), ",%d");
    StlHelper::appendString(s, static_cast<unsigned short>(65535), ",%d");
    StlHelper::appendString(s, 0.5f, ",%.2f");
    EXPECT_EQ(s, "v=-7,00ff,-2,65535,0.50");
    std::string wide;
    StlHelper::appendString(wide, 1, "%2000d");
    EXPECT_EQ(wide.size(), 2000u); // long results are not cut
    // The apostrophe is doubled for use inside a quoted SQL literal, and a comma and space follow
    // so that values can be strung together.
    EXPECT_EQ(StlHelper::dbText("it's"), "'it's', ");
    // The first flag sets the first letter to upper or lower case, the second decides whether the
    // text ends in a full stop. One already there is not doubled, and an empty text gets none.
    EXPECT_EQ(StlHelper::messageStr("done.", true, false), "Done");
    EXPECT_EQ(StlHelper::messageStr("Error", false, true), "error.");
    EXPECT_EQ(StlHelper::messageStr("ok.", true, true), "Ok.");
    EXPECT_EQ(StlHelper::messageStr(".", true, false), "");
    EXPECT_EQ(StlHelper::messageStr("", true, true), "");
}

TEST(TextStlHelperConvert, WideText) {
    // The sample mixes characters of one, two, three and four UTF-8 bytes. The last lies beyond 16
    // bits and becomes a surrogate pair where wchar_t is that narrow.
    const std::string utf8 = "Netz \xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80";
    std::wstring wide = StlHelper::AToW(utf8.c_str());
    EXPECT_EQ(wide, std::wstring(L"Netz \u00e4\u20ac\U0001F600"));
    EXPECT_EQ(StlHelper::WToA(wide.c_str()), utf8);
    EXPECT_EQ(StlHelper::AToW(nullptr), L"");
    EXPECT_EQ(StlHelper::WToA(nullptr), "");
    // Byte 0xC3 must be followed by a continuation byte, which "(" is not. One bad sequence
    // empties the whole result; the valid start is not returned.
    EXPECT_EQ(StlHelper::AToW("bad \xc3("), L"");
    EXPECT_EQ(StlHelper::AToW("\xed\xa0\x80"), L""); // an encoded surrogate is no text
    const wchar_t lone[] = {L'a', static_cast<wchar_t>(0xD800), 0};
    EXPECT_EQ(StlHelper::WToA(lone), "");
}

TEST(TextStlHelperConvert, WholeStream) {
    // The explicit length keeps the two NUL bytes in the input; at the end of the content they are
    // dropped.
    std::istringstream in(std::string("ab\0\0", 4));
    in.get(); // already partly read: the whole content is still returned
    EXPECT_EQ(StlHelper::fromStram(in), "ab");
    // Content made only of NUL bytes is returned in full instead of being cut down to nothing.
    std::istringstream zeros(std::string(3, '\0'));
    EXPECT_EQ(StlHelper::fromStram(zeros), std::string(3, '\0'));
    std::istringstream empty;
    EXPECT_EQ(StlHelper::fromStram(empty), "");
    // This is 32 * 1024 * 1024 bytes. Input of that size gives an empty string, not a shortened
    // one.
    std::istringstream big(std::string(33554432, 'x'));
    EXPECT_EQ(StlHelper::fromStram(big), "");
}

TEST(TextStlHelperConvert, CarriageReturnFiles) {
    const std::string dir = vexa::test::TempDir() + "/";
    auto write = [&](const std::string& name, const std::string& content) {
        std::ofstream(dir + name, std::ios::binary) << content;
        return dir + name;
    };
    // Reading in binary mode shows the bytes as stored, so a changed line end cannot be hidden by
    // translation.
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream buf;
        buf << in.rdbuf();
        return buf.str();
    };
    const std::string mac = write("mac.cfg", "a\rb\r");
    const std::string dos = write("dos.cfg", "a\r\nb\r\n");
    EXPECT_TRUE(StlHelper::TransferRToNInConfigFile(mac));
    EXPECT_EQ(read(mac), "a\nb\n");
    // A file that already uses "\r\n" is left byte for byte as it was, and the call still reports
    // success.
    EXPECT_TRUE(StlHelper::TransferRToNInConfigFile(dos));
    EXPECT_EQ(read(dos), "a\r\nb\r\n");
    EXPECT_FALSE(StlHelper::TransferRToNInConfigFile(dir + "missing.cfg"));
}

TEST(TextStlHelperTests, CharacterClasses) {
    // An empty string fails both character tests, so callers need no separate check for it.
    EXPECT_FALSE(StlHelper::DoesContainOnlyNumbers(""));
    EXPECT_TRUE(StlHelper::DoesContainOnlyNumbers("0123"));
    EXPECT_FALSE(StlHelper::DoesContainOnlyNumbers("12a"));
    // The space does not count as visible; "!" and "~", the first and last printable ASCII
    // characters after it, do.
    EXPECT_FALSE(StlHelper::DoesContainOnlyASCIIVisible("a b"));
    EXPECT_FALSE(StlHelper::DoesContainOnlyASCIIVisible(""));
    EXPECT_FALSE(StlHelper::DoesContainOnlyASCIIVisible("\xc3\xa9"));
    EXPECT_TRUE(StlHelper::DoesContainOnlyASCIIVisible("!~az"));
    Strings out{"old"};
    // A name passes if the header is followed by digits or by nothing. "eth0a" has a letter behind
    // the digit and "xeth1" does not start with the header. The result replaces the old content of
    // out, and the return value is the number of names kept.
    EXPECT_EQ(StlHelper::filterStrsByHeaderAndNumber({"eth0", "eth", "eth0a", "xeth1", "eth12"}, out, "eth"),
              3);
    EXPECT_EQ(out, (Strings{"eth0", "eth", "eth12"}));
    EXPECT_EQ(StlHelper::filterStrsByHeaderAndNumber({"12", "", "a1"}, out, ""), 2);
}

TEST(TextStlHelperTests, WildcardMatch) {
    struct Case {
        const char* pattern;
        const char* text;
        bool ignoreCase, expected;
    };
    const Case cases[] = {
        {"00??.??", "00ab.c", false, true},
        {"a?b", "ab", false, true},
        {"a?b", "axb", false, true},
        {"a?b", "axxb", false, false},
        {"ab??", "ab", false, true},
        {"ab??", "abcd", false, true},
        {"abc", "ABC", false, false},
        {"abc", "ABC", true, true},
        {"ab", "abc", false, false},
        {"??", "", false, true},
        {"", "", false, true},
        {"a??c", "abbc", false, true},
        {"?a", "ba", false, true},
        {"?\xc3\xa9", "x\xc3\xa9", false, true}, // a multibyte character is one character
        {"a?", "a\xe2\x82\xac", false, true},    // "?" takes it whole
        {"a?\xe2\x82\xac", "a\xe2\x82\xac", false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StlHelper::MatchWithQuestionMark(c.pattern, c.text, c.ignoreCase), c.expected)
            << c.pattern << " / " << c.text;
    EXPECT_FALSE(StlHelper::MatchWithQuestionMark(nullptr, "a", false));
    EXPECT_FALSE(StlHelper::MatchWithQuestionMark("a", nullptr, false));
}

TEST(TextStlHelperArrays, TokenizeAndCopies) {
    char text[] = "a,,b,c";
    // Each slot starts with a known pointer, so a slot the function did not write can be
    // recognised.
    char* tokens[3] = {text, text, text};
    // The empty piece between the two commas is skipped, and with a limit of two "c" is not
    // stored.
    EXPECT_EQ(OV_Tokenize(2, text, tokens, ","), 2);
    EXPECT_STREQ(tokens[0], "a");
    EXPECT_STREQ(tokens[1], "b");
    EXPECT_EQ(tokens[2], text); // beyond max: untouched
    char none[] = ",,,";
    EXPECT_EQ(OV_Tokenize(3, none, tokens, ","), 0);
    // With no tokens found, the first slot is set to null.
    EXPECT_EQ(tokens[0], nullptr);

    char* copy = OV_STRDUP("text");
    EXPECT_STREQ(copy, "text");
    OV_DELETESTR(copy);
    EXPECT_EQ(copy, nullptr);
    OV_DELETESTR(copy); // null is fine
}

TEST(TextStlHelperArrays, IntegerListElements) {
    struct Case {
        std::string text;
        bool ok;
        int value;
    };
    // Leading blanks, a sign and trailing letters are accepted, and a 0x prefix in either case
    // switches to base 16: 0XfF is 15 * 16 + 15 = 255. 0xFFFFFFFF sets all 32 bits and reads as
    // -1. A bare "0x" has no digits and fails.
    const Case cases[] = {{"42", true, 42},    {"  -7x", true, -7}, {"0x1F", true, 31},
                          {"0XfF", true, 255}, {"+3", true, 3},     {"abc", false, 0},
                          {"", false, 0},      {"0x", false, 0},    {"0xFFFFFFFF", true, -1}};
    for (const Case& c : cases) {
        // The start value 99 shows that a failed conversion still writes 0.
        int v = 99;
        EXPECT_EQ(StlHelper::StrToIntHex(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    EXPECT_EQ(StlHelper::IntToText(-15), "-15");
}

} // namespace
