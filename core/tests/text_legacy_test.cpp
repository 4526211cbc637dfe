#include "core/text/legacy_text.h"

#include <gtest/gtest.h>

TEST(LegacyText, ConvertsWholeTextFromTheCodePage) {
    EXPECT_EQ(LegacyTextToUtf8("plain"), "plain");
    EXPECT_EQ(LegacyTextToUtf8("Caf\xE9 \x80"), "Caf\xC3\xA9 \xE2\x82\xAC");
    // A byte Windows-1252 leaves undefined becomes one replacement character.
    EXPECT_EQ(LegacyTextToUtf8("a\x81z"), "a\xEF\xBF\xBDz");
    EXPECT_EQ(LegacyTextToUtf8("\xC4", "ISO-8859-1"), "\xC3\x84");
    EXPECT_EQ(LegacyTextToUtf8("\xE9", "no-such-code-page"), "\xC3\xA9");
    EXPECT_EQ(LegacyTextToUtf8(std::string(40000, '\xE9')).size(), 80000u);
}

// A code unit the decoder refuses (an unpaired surrogate, a cut-off last unit) becomes one replacement
// character, and the units behind it are read at their own places.
TEST(LegacyText, ReplacesAWholeUnitOfWideCodePages) {
    using namespace std::string_literals;
    const std::string kBad = "\xEF\xBF\xBD";
    struct Case {
        const char* label;
        std::string bytes;
        const char* codePage;
        std::string text;
    };
    const Case cases[] = {
        {"lone high surrogate, LE",
         "A\0\0\xD8"
         "B\0C\0"s,
         "UTF-16LE", "A" + kBad + "BC"},
        {"lone low surrogate, LE",
         "A\0\0\xDC"
         "B\0C\0"s,
         "UTF-16LE", "A" + kBad + "BC"},
        {"lone high surrogate, BE",
         "\0A\xD8\0"
         "\0B\0C"s,
         "UTF-16BE", "A" + kBad + "BC"},
        {"surrogate at the end, LE", "A\0B\0\0\xD8"s, "UTF-16LE", "AB" + kBad},
        {"odd last byte, LE", "A\0B\0C"s, "UTF-16LE", "AB" + kBad},
        {"pair intact, LE",
         "A\0\x3D\xD8\x00\xDE"
         "B\0"s,
         "UTF-16LE",
         "A\xF0\x9F\x98\x80"
         "B"},
        {"unit beyond the range, UTF-32LE",
         "A\0\0\0\0\0\0\x7F"
         "B\0\0\0"s,
         "UTF-32LE", "A" + kBad + "B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LegacyTextToUtf8(c.bytes, c.codePage), c.text) << c.label;
}
