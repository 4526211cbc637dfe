/*
 * Checks a formatter with numbered placeholders and a store of key and value texts. The formatter
 * is given a format with * and parameters with << or AddParam; str() and Build then put them
 * together, and parameters can be read back, replaced or cleared. The store is filled by Parse or
 * SetValue and written out by Build in key order. Both hand values back as text or converted to
 * numbers, with different rules for text that is no number.
 */
#include "core/text/key_val_helper.h"
#include "core/text/str_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TextStrFormat, FillsPlaceholders) {
    StrFormat f;
    f.SetFormat("{1}-{0}");
    f << std::string("a") << std::string("b");
    EXPECT_EQ(f.str(), "b-a");

    StrFormat g;
    (g * "sys.path.append('{0}')") << std::string("/opt/x");
    EXPECT_EQ(g.str(), "sys.path.append('/opt/x')");

    StrFormat h;
    h * "{0}+{0}={1} {2}";
    // A double without a fraction prints as "4", and the last value needs more than 32 bits.
    h << 2 << 4.0 << int64_t{-9000000000};
    EXPECT_EQ(h.str(), "2+2=4 -9000000000");
}

TEST(TextStrFormat, LiteralBracesAndMissingParameters) {
    struct Case {
        std::string format, expected;
    };
    // Only digits between braces form a placeholder; other braces are copied. In "{{0}" the first
    // brace is plain text, and "{00}" means parameter 0. A backslash before the digit is removed
    // and keeps the braces literal. A parameter that no placeholder uses is no error.
    const Case cases[] = {
        {"{}", "{}"},     {"{x}", "{x}"},     {"a{", "a{"},           {"{\\1}", "{1}"},
        {"{ 1}", "{ 1}"}, {"plain", "plain"}, {"{0}}", "P}"},         {"{{0}", "{P"},
        {"{0", "{0"},     {"", ""},           {"x{0}y{0}z", "xPyPz"}, {"{00}", "P"},
    };
    for (const Case& c : cases) {
        StrFormat f;
        f* c.format;
        f << std::string("P");
        EXPECT_EQ(f.str(), c.expected) << c.format;
    }

    StrFormat f;
    f * "{1}-{0}";
    f << std::string("a");
    std::string result = "untouched", second;
    // Placeholder 1 has no parameter, so Build returns 1 and leaves its output alone, while str()
    // turns the same failure into an empty string.
    EXPECT_EQ(f.Build(result, second), 1);
    EXPECT_EQ(result, "untouched");
    EXPECT_EQ(f.str(), "");
    StrFormat huge;
    // The index is beyond the range of a 64-bit integer and must fail rather than wrap to an
    // existing parameter.
    huge * "{99999999999999999999}";
    huge << 1;
    EXPECT_EQ(huge.str(), "");
}

TEST(TextStrFormat, Parameters) {
    StrFormat f;
    f * "[{0}|{1}|{2}]";
    f.AddParam(1.5).AddParam(0.1).AddParam(std::string("12ab"));
    EXPECT_EQ(f.str(), "[1.5|0.1|12ab]");
    EXPECT_EQ(f.GetParamCount(), 3);

    int n = -1;
    EXPECT_TRUE(f.GetParam(2, n));
    // The text "12ab" is read up to its first non-digit.
    EXPECT_EQ(n, 12);
    EXPECT_TRUE(f.SetParam(2, std::string("ab")));
    EXPECT_TRUE(f.GetParam(2, n)); // not a number: keeps its value, still true
    EXPECT_EQ(n, 12);
    double d = 0;
    EXPECT_TRUE(f.GetParam(0, d));
    EXPECT_DOUBLE_EQ(d, 1.5);
    EXPECT_FALSE(f.GetParam(3, d));
    EXPECT_FALSE(f.GetParam(-1, n));
    // SetParam replaces an existing parameter and does not add one; with three held, index 3 is
    // refused.
    EXPECT_FALSE(f.SetParam(3, 7));
    EXPECT_TRUE(f.SetParam(1, 1234567.0));
    std::string s;
    EXPECT_TRUE(f.GetParam(1, s));
    // Doubles are stored with six significant digits, so 1234567.0 does not come back exactly.
    EXPECT_EQ(s, "1.23457e+06");

    f.ClearParams();
    EXPECT_EQ(f.GetParamCount(), 0);
    f << 1 << 2 << 3;
    EXPECT_EQ(f.str(), "[1|2|3]"); // the parsed format is reused
}

TEST(TextKeyValHelper, ParseRules) {
    CKeyValHelper kv;
    // The later a=5 replaces a=1, and "k=a=b" is split at its first separator. The line starting
    // with "#", the line without a separator and the one with an empty key are skipped.
    kv.Parse("a=1\n# b=2\nc\n d = 4\na=5\nk=a=b\n=x\n\tt=\r", '=', '\n');
    std::string v;
    EXPECT_TRUE(kv.GetValue("a", v));
    EXPECT_EQ(v, "5");
    EXPECT_TRUE(kv.GetValue("d", v));
    EXPECT_EQ(v, "4");
    EXPECT_TRUE(kv.GetValue("k", v));
    EXPECT_EQ(v, "a=b");
    EXPECT_TRUE(kv.GetValue("\tt", v)); // only spaces are trimmed
    EXPECT_EQ(v, "\r");
    EXPECT_FALSE(kv.GetValue("# b", v));
    EXPECT_FALSE(kv.GetValue("c", v));
    EXPECT_FALSE(kv.GetValue("", v));
    // Entries come out sorted by key, with the tab ahead of the letters, and no separator follows
    // the last one.
    EXPECT_EQ(kv.Build('=', '\n'), "\tt=\r\na=5\nd=4\nk=a=b");

    kv.Parse("a=6", '=', '\n'); // existing entries stay unless replaced
    EXPECT_EQ(kv.Build(':', ';'), "\tt:\r;a:6;d:4;k:a=b");
}

TEST(TextKeyValHelper, ValuesAndIteration) {
    CKeyValHelper kv;
    EXPECT_EQ(kv.Build('=', '\n'), "");
    kv.SetValue("b", std::string("2"));
    kv.SetValue("a", int32_t{1});
    kv.SetValue("", std::string("ignored"));
    EXPECT_EQ(kv.Build('=', '\n'), "a=1\nb=2");

    int32_t n = 0;
    kv.SetValue("n", std::string("  -42x"));
    EXPECT_TRUE(kv.GetValue("n", n));
    EXPECT_EQ(n, -42);
    kv.SetValue("n", std::string("x"));
    // Text that is no number reads as 0 here, while StrFormat::GetParam leaves the variable alone.
    // An absent key returns false and changes nothing.
    EXPECT_TRUE(kv.GetValue("n", n));
    EXPECT_EQ(n, 0);
    n = 7;
    EXPECT_FALSE(kv.GetValue("absent", n));
    EXPECT_EQ(n, 7);
    // Numbers beyond the int range stop at its ends, never wrap to their low 32 bits.
    for (const auto& [text, expected] : {std::pair<const char*, int32_t>{"4294967297", INT32_MAX},
                                         {"-4294967294", INT32_MIN},
                                         {"99999999999999999999999", INT32_MAX},
                                         {"2147483647", INT32_MAX}}) {
        // 4294967297 is 2^32 + 1, so keeping only its low 32 bits would give a plausible but wrong
        // 1.
        CKeyValHelper big;
        big.SetValue("big", std::string(text));
        EXPECT_TRUE(big.GetValue("big", n));
        EXPECT_EQ(n, expected) << text;
    }

    std::vector<std::pair<std::string, std::string>> seen;
    std::string key, value;
    // Each call delivers the entry at the given position and returns the next one. With three
    // entries the last good call returns 3, and calling with 3 gives -1, which ends the loop.
    for (int i = kv.GetValues(0, key, value); i != -1; i = kv.GetValues(i, key, value))
        seen.emplace_back(key, value);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, "a");
    EXPECT_EQ(kv.GetValues(3, key, value), -1);
    EXPECT_EQ(kv.GetValues(-1, key, value), -1);

    // The copy owns its entries, so clearing the source does not empty it.
    CKeyValHelper copy = kv;
    kv.Clear();
    EXPECT_EQ(copy.Build('=', ','), "a=1,b=2,n=x");
    EXPECT_EQ(kv.Build('=', ','), "");
}

TEST(TextKeyValHelper, PrefixLookup) {
    CKeyValHelper kv;
    kv.SetValue("ver", std::string("1"));
    kv.SetValue("version", std::string("2"));
    kv.SetValue("v", std::string("3"));
    kv.SetValue("vez", std::string("4"));
    std::vector<std::string> values{"old"};
    // The vector form collects the values of all keys that begin with the given text, in key
    // order, and appends them. "v" is too short and "vez" differs in its third letter; an empty
    // prefix selects nothing.
    kv.GetValue("ver", values);
    EXPECT_EQ(values, (std::vector<std::string>{"old", "1", "2"}));
    kv.GetValue("", values);
    EXPECT_EQ(values.size(), 3u);
}

} // namespace
