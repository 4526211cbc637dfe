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
