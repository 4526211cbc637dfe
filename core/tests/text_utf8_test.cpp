/*
 * Checks UTF-8 helpers that cut, decode, split, count and build text by whole characters. A byte
 * that belongs to no valid sequence counts as a character of its own, so damaged text can still be
 * split and counted.
 */
#include "core/text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextUtf8, CutsOnlyBetweenCharacters) {
    const std::string text = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80z"; // a, é, €, 😀, z: bytes 1,2,3,4,1
    // Characters end at 1, 3, 6, 10 and 11. Each entry is the largest end not above its index: a
    // limit of 9 gives 6, and 12 gives the full length.
    const std::size_t expected[] = {0, 1, 1, 3, 3, 3, 6, 6, 6, 6, 10, 11, 11};
    for (std::size_t max = 0; max < sizeof expected / sizeof expected[0]; ++max)
        EXPECT_EQ(vexa::text::Utf8CutLength(text, max), expected[max]) << max;
    // Stray bytes are not sequences: a cut may fall anywhere among them.
    EXPECT_EQ(vexa::text::Utf8CutLength("ab\x80\x80\x80\x80", 4), 4u);
    EXPECT_EQ(vexa::text::Utf8CutLength("a\xe2\x82", 2), 2u);
}

TEST(TextUtf8, DecodesAndSplitsIntoCharacters) {
    uint32_t cp = 0;
    struct Case {
        std::string bytes;
        std::size_t length;
    };
    // Length 0 means refused: an overlong form, a surrogate, a value above U+10FFFF, a sequence
    // cut short and a lone continuation byte.
    const Case cases[] = {{"A", 1},        {"\xc3\xa9", 2},     {"\xf4\x8f\xbf\xbf", 4},
                          {"\xc0\xaf", 0}, {"\xed\xa0\x80", 0}, {"\xf4\x90\x80\x80", 0},
                          {"\xe2\x82", 0}, {"\x80", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(vexa::text::Utf8Decode(c.bytes, 0, cp), c.length) << c.bytes;
    const auto units = vexa::text::Utf8Units("x\xc3\xa9\xff\xe2\x82\xac");
    ASSERT_EQ(units.size(), 4u);
    EXPECT_EQ(units[1], "\xc3\xa9");
    EXPECT_EQ(units[2], "\xff");
    // Counting and taking a prefix go by the same characters.
    const std::string mixed = "x\xc3\xa9\xff\xe2\x82\xac";
    EXPECT_EQ(vexa::text::Utf8CharCount(mixed), 4u);
    EXPECT_EQ(vexa::text::Utf8CharCount(""), 0u);
    const std::string prefixes[] = {"", "x", "x\xc3\xa9", "x\xc3\xa9\xff", mixed, mixed};
    // The last round asks for five characters of four and gets the whole text.
    for (std::size_t n = 0; n < 6; ++n)
        EXPECT_EQ(vexa::text::Utf8Prefix(mixed, n), prefixes[n]) << n;
    std::string out;
    EXPECT_TRUE(vexa::text::Utf8Append(out, 0x1F600));
    EXPECT_FALSE(vexa::text::Utf8Append(out, 0xDC00));
    EXPECT_FALSE(vexa::text::Utf8Append(out, 0x110000));
    // Refused code points append nothing.
    EXPECT_EQ(out, "\xf0\x9f\x98\x80");
}

} // namespace
