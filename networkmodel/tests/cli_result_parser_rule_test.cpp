/*
 * Loads parsing rules from XML and runs them over command output, line by line or over the whole
 * text. At load, parameter names in a pattern's groups are replaced by their expressions, and the
 * group numbers are remembered so that matched values can be stored under those names.
 * ParseCliResult appends one map for each match and keeps the rule that matched last as the first
 * to try next, so an object carries state from one match to the next. IsResultError is a separate
 * check against error texts from the same file.
 */
#include "networkmodel/cli/cli_result_parser_rule.h"

#include "networkmodel/tests/log_lines.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

namespace {

using Result = CCliResultParserRule::ParseResult;
using Item = CCliResultParserRule::ParseResultItem;

// Supplies the CLIResult root that LoadFile insists on, so a test only writes the inner elements.
std::string RuleFile(const std::string& body, const std::string& name = "rules.xml") {
    const std::string path = vexa::test::TempDir() + "/" + name;
    vexa::test::WriteFile(path, "<CLIResult>" + body + "</CLIResult>");
    return path;
}

// A group such as (ifname) stands for the expression given here, and the name becomes the key in
// the results.
const char kIfParam[] = "<MatchParameters><Parameter name=\"ifname\">[A-Za-z]+[0-9/.]+</Parameter>"
                        "<Parameter name=\"state\">up|down</Parameter></MatchParameters>";

TEST(CliResultParserRule, PatternRewriting) {
    // The empty name is a legal key, so even the group () is replaced, here by x+.
    const std::map<std::string, std::string> params = {{"ifname", "[A-Za-z]+[0-9/.]+"}, {"", "x+"}};
    struct Case {
        const char* pattern;
        const char* expression;
        std::map<int, std::string> names;
    };
    // A group is replaced only if its whole content is a known name, but the other groups still
    // count: in the second case (up|down) is group 1, so ifname is recorded as group 2. A
    // backslash before the bracket makes it plain text, while two backslashes are an escaped
    // backslash and leave the bracket active. A group that is never closed stays as written.
    const Case cases[] = {
        {"^(ifname) is (up|down)", "^([A-Za-z]+[0-9/.]+) is (up|down)", {{1, "ifname"}}},
        {"(up|down) (ifname)", "(up|down) ([A-Za-z]+[0-9/.]+)", {{2, "ifname"}}},
        {"\\(ifname\\) x", "\\(ifname\\) x", {}},
        {"\\\\(ifname)", "\\\\([A-Za-z]+[0-9/.]+)", {{1, "ifname"}}},
        {"a (ifname b", "a (ifname b", {}},
        {"()", "(x+)", {{1, ""}}},
        {"((ifname))", "((ifname))", {}}, // the first ')' closes: content "(ifname" is no name
        {"(ifname)", "([A-Za-z]+[0-9/.]+)", {{1, "ifname"}}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        std::map<int, std::string> names;
        EXPECT_EQ(CCliResultParserRule::RewritePattern(c.pattern, params, names), c.expression) << c.pattern;
        EXPECT_EQ(names, c.names) << c.pattern;
    }
}

TEST(CliResultParserRule, BothModesFindEveryInterface) {
    const std::string path =
        RuleFile(std::string(kIfParam) + "<ParseRule><Pattern>^(ifname) is (state)</Pattern>"
                                         "</ParseRule>");
    const std::string output = "Gi0/1 is up\nGi0/2 is down\n";
    const Result expected = {Item{{"ifname", {"Gi0/1"}}, {"state", {"up"}}},
                             Item{{"ifname", {"Gi0/2"}}, {"state", {"down"}}}};
    // Each mode gets a freshly loaded object, so no current rule is left over from the other mode.
    // With the whole text in one piece, ^ also has to hold at the start of the second line.
    for (bool lineMode : {false, true}) {
        CCliResultParserRule rule;
        ASSERT_TRUE(rule.LoadFile(path));
        // The entry already present must survive, because results are added and not replaced.
        Result results = {Item{{"earlier", {"x"}}}};
        rule.ParseCliResult(output, results, lineMode);
        ASSERT_EQ(results.size(), 3u) << lineMode;
        EXPECT_EQ(Result(results.begin() + 1, results.end()), expected) << lineMode;
    }
}

// The parameter names here are the texts of the groups themselves. Rewriting thus leaves the
// patterns unchanged and only gives the groups a key.
TEST(CliResultParserRule, TwoPatternRulesAndFallback) {
    // Rule 1 wants a name line followed by an address line; rule 2 takes a lone name line.
    const std::string path =
        RuleFile("<ParseRule><Pattern>^name (\\w+)</Pattern><Pattern>^addr (\\S+)</Pattern>"
                 "</ParseRule><ParseRule><Pattern>^name (\\w+)</Pattern></ParseRule>"
                 "<MatchParameters><Parameter name=\"\\w+\">\\w+</Parameter>"
                 "<Parameter name=\"\\S+\">\\S+</Parameter></MatchParameters>");
    CCliResultParserRule rule;
    ASSERT_TRUE(rule.LoadFile(path));
    Result results;
    // The first two lines satisfy both patterns of rule 1 and become one item. "name b" is
    // followed by another name line, so rule 1 fails there and rule 2 takes it alone.
    rule.ParseCliResult("name a\naddr 1.1.1.1\nname b\nname c\naddr 2.2.2.2\n", results, true);
    const Result expected = {Item{{"\\w+", {"a"}}, {"\\S+", {"1.1.1.1"}}}, Item{{"\\w+", {"b"}}},
                             Item{{"\\w+", {"c"}}}};
    // After "name b" matched rule 2, rule 2 is tried first and takes "name c"; "addr" then matches nothing.
    EXPECT_EQ(results, expected);
}

TEST(CliResultParserRule, RuleLongerThanTheLinesLeftDoesNotMatch) {
    const std::string path =
        RuleFile("<ParseRule><Pattern>a</Pattern><Pattern>b</Pattern><Pattern>c</Pattern>"
                 "</ParseRule>");
    CCliResultParserRule rule;
    ASSERT_TRUE(rule.LoadFile(path));
    Result results;
    // Lines a and b fit the first two of three patterns, but a partly matched rule adds nothing,
    // in either mode.
    rule.ParseCliResult("a\nb", results, true);
    rule.ParseCliResult("a\nb", results, false);
    EXPECT_TRUE(results.empty());
}

TEST(CliResultParserRule, BadPatternAndEmptyMatchEnd) {
    const std::string path = RuleFile("<ParseRule><Pattern>([a-</Pattern></ParseRule>"
                                      "<ParseRule><Pattern>x*</Pattern></ParseRule>"
                                      "<ParseRule><Pattern></Pattern></ParseRule>");
    vexa::test::LogLines log("brell");
    CCliResultParserRule rule;
    // A pattern that does not compile costs only its own rule. The load still succeeds and the
    // remaining rules are used.
    ASSERT_TRUE(rule.LoadFile(path));
    EXPECT_EQ(log.lines.size(), 1u); // the rejected pattern, once, at load
    Result results;
    // An empty match does not move the position forward, so going on after it would find the same
    // match for ever.
    rule.ParseCliResult("abc", results, false); // x* matches empty at 0: one map, then stop
    EXPECT_EQ(results.size(), 1u);
    results.clear();
    // With no named groups each item is an empty map, so only the number of items can be checked:
    // one for each of the two lines.
    rule.ParseCliResult("abc\ndef", results, true); // every line matches the empty-matching rule
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(CliResultParserRule, EngineLimitIsNoMatch) {
    // Catastrophic backtracking: the engine gives up instead of answering.
    const std::string path = RuleFile("<ParseRule><Pattern>(x+x+)+y</Pattern></ParseRule>");
    CCliResultParserRule rule;
    ASSERT_TRUE(rule.LoadFile(path));
    Result results;
    // There is no y in the text, so the match must fail, but the nested repeats can split 40
    // characters in a huge number of ways. The call has to come back with no result rather than
    // throw or report a match.
    rule.ParseCliResult(std::string(40, 'x'), results, false);
    EXPECT_TRUE(results.empty());
}

TEST(CliResultParserRule, ErrorEntries) {
    const std::string path =
        RuleFile("<Error><ErrorString>% Invalid input</ErrorString><ErrorReturn>invalid"
                 "</ErrorReturn></Error><Error><ErrorString>denied</ErrorString></Error>");
    CCliResultParserRule rule;
    ASSERT_TRUE(rule.LoadFile(path));
    std::string ret = "old";
    // The error string may stand anywhere in the output: here it is at the start, below in "access
    // denied" at the end.
    EXPECT_TRUE(rule.IsResultError("% Invalid input detected", ret));
    EXPECT_EQ(ret, "invalid");
    ret = "old";
    EXPECT_FALSE(rule.IsResultError("OK", ret));
    // Without a hit the return text is not touched.
    EXPECT_EQ(ret, "old");
    EXPECT_TRUE(rule.IsResultError("access denied", ret));
    // An entry without ErrorReturn still overwrites the old text, with an empty one.
    EXPECT_EQ(ret, "");
}

TEST(CliResultParserRule, LoadsOnceAndRejectsOtherDocuments) {
    const std::string first = RuleFile("<Error><ErrorString>one</ErrorString></Error>", "one.xml");
    const std::string second = RuleFile("<Error><ErrorString>two</ErrorString></Error>", "two.xml");
    CCliResultParserRule rule;
    ASSERT_TRUE(rule.LoadFile(first));
    // The second load reports success but does not read the file, and the rules of the first stay
    // in force. Other rules need a new object.
    EXPECT_TRUE(rule.LoadFile(second));
    std::string ret;
    EXPECT_TRUE(rule.IsResultError("one", ret));
    EXPECT_FALSE(rule.IsResultError("two", ret));

    const std::string other = vexa::test::TempDir() + "/other.xml";
    // Well-formed XML with another root element is refused just like a file that does not exist.
    vexa::test::WriteFile(other, "<Other/>");
    CCliResultParserRule none;
    EXPECT_FALSE(none.LoadFile(other));
    EXPECT_FALSE(none.LoadFile(vexa::test::TempDir() + "/missing.xml"));
}

TEST(CliResultParserRule, CopiesOwnTheirRulesAndCurrentRule) {
    const std::string path =
        RuleFile(std::string(kIfParam) + "<ParseRule><Pattern>^(ifname) is</Pattern></ParseRule>"
                                         "<ParseRule><Pattern>^(state)</Pattern></ParseRule>");
    Result results;
    {
        // All three objects are destroyed at the end of this block. If copies shared their rules
        // instead of owning them, the rules would be released more than once here.
        CCliResultParserRule original;
        ASSERT_TRUE(original.LoadFile(path));
        CCliResultParserRule copy(original);
        CCliResultParserRule assigned;
        assigned = original;
        // "up" has no interface name, so the first rule fails and the second matches and becomes
        // the current rule of this object only. The copy then still finds the first rule for its
        // own line.
        original.ParseCliResult("up", results, true);
        copy.ParseCliResult("Gi0/1 is up", results, true);
        assigned.ParseCliResult("down", results, false);
    }
    // The items are compared after the objects are gone, so they must not refer to anything the
    // rules owned.
    const Result expected = {Item{{"state", {"up"}}}, Item{{"ifname", {"Gi0/1"}}}, Item{{"state", {"down"}}}};
    EXPECT_EQ(results, expected);
}

} // namespace
