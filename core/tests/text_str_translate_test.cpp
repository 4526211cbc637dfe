/*
 * Checks a translator that replaces each character of a chosen set with a prefix and a code
 * character, and turns such text back. The code is the begin character advanced by the position in
 * the set, and a literal prefix is written twice. The tests cover exact output, round trips over
 * several sets, malformed input to the decoder, and the defaults with their setters.
 */
#include "core/text/str_translate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

StrTranslate PathEscaping() {
    StrTranslate t('%', 'a');
    t.SetTranseChars("/\\:*?\"<>|");
    return t;
}

TEST(TextStrTranslate, EscapesAndRestores) {
    StrTranslate t('%', 'a');
    t.SetTranseChars("/\\:");
    // The colon sits at index 2 of the set, so it becomes the prefix plus 'a' + 2, which is %c.
    EXPECT_EQ(t.TranslateTo("a/b:c%d"), "a%ab%cc%%d");
    EXPECT_EQ(t.TranslateFrom("a%ab%cc%%d"), "a/b:c%d");
}

TEST(TextStrTranslate, RoundTripsEveryEscapingInUse) {
    struct Case {
        char prefix, begin;
        std::string chars;
    };
    const Case cases[] = {
        {'%', 'a', "/\\:*?\"<>|"}, {'X', 'A', "/\\:*?\"<>|$"}, {'%', 'a', ":"}, {'\\', 'a', "[]!\r\n\t"},
        {'~', 'A', ","},
    };
    const std::string samples[] = {"",           "plain",    "C:\\dir/file?.txt",   "%%%", "XXAX", "a,b,,~c",
                                   "[x]!\r\n\t", "\\\\a\\b", "名前/ネットワーク:1", "$X$"};
    for (const Case& c : cases) {
        StrTranslate t(c.prefix, c.begin);
        t.SetTranseChars(c.chars);
        for (const std::string& s : samples) {
            std::string escaped = t.TranslateTo(s);
            // Holds because no set here contains its own prefix or one of the code letters it
            // produces.
            for (char ch : c.chars)
                EXPECT_EQ(escaped.find(ch), std::string::npos) << c.chars << " in " << escaped;
            EXPECT_EQ(t.TranslateFrom(escaped), s) << "prefix " << c.prefix << " sample " << s;
        }
    }
}

TEST(TextStrTranslate, DecodesOddInput) {
    StrTranslate t('%', 'a');
    t.SetTranseChars("/\\:");
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"abc%", "abc%"},                  // a dangling prefix leaves the whole text alone
        {"%a%", "%a%"},                    // even after decodable pairs
        {"%z", "%z"},                      // code outside the set
        {"%d", "%d"},                      // just past the end of the set
        {"%c", ":"},                       // last code of the set
        {std::string("x%a%\0y", 6), "x/"}, // a prefix before NUL ends the decoding
        {"%%%%", "%%"},                    // doubled prefixes
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.TranslateFrom(c.in), c.out) << c.in;
}

TEST(TextStrTranslate, UsesFirstOccurrenceAndDefaults) {
    StrTranslate t; // backslash prefix, code letter a
    t.SetTranseChars("!!?");
    // '!' is encoded by its first index, 0, but the repeat still takes up index 1, so '?' stays at
    // 2 and is written as c.
    EXPECT_EQ(t.TranslateTo("!?\\"), "\\a\\c\\\\");
    EXPECT_EQ(t.TranslateFrom("\\a\\b\\c"), "!!?");

    t.SetPrefixChar('#');
    t.SetBeginChar('0');
    // The set survives both setters: '?' is still at index 2, now written as '0' + 2.
    EXPECT_EQ(t.TranslateTo("?#"), "#2##");
    EXPECT_EQ(PathEscaping().TranslateTo("a|b"), "a%ib");
}

} // namespace
