#include "core/text/cli_result_rule.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

std::string RuleFile(const std::string& name, const std::string& xml) {
    std::string path = vexa::test::TempDir() + "/" + name;
    std::ofstream(path) << xml;
    return path;
}

const char* const kArpRules =
    "<CLIResult>"
    " <Error><ErrorString>% Invalid input</ErrorString>"
    "        <ErrorReturn>bad command</ErrorReturn></Error>"
    " <Error><ErrorReturn>no text</ErrorReturn></Error>"
    " <ParseRule><Pattern>Internet\\s+(\\S+)\\s+\\S+\\s+([0-9a-f.]+)</Pattern>"
    "   <Match>2</Match><Match>1</Match><Match>7</Match></ParseRule>"
    " <ParseRule><Pattern>(\\d+)\\.(\\d+)|(x)</Pattern><Match>0</Match><Match>3</Match>"
    "   <Match>two</Match></ParseRule>"
    " <ParseRule><Pattern>^Total</Pattern></ParseRule>"
    "</CLIResult>";

TEST(TextCliResultRule, CutsLinesIntoFieldsByTheFirstMatchingRule) {
    CCliResultRule rules;
    ASSERT_TRUE(rules.LoadFile(RuleFile("arp.xml", kArpRules)));
    const std::string output = "Protocol  Address   Age  Hardware Addr\r\n"
                               "Internet  10.0.0.1    5  0011.2233.4455  ARPA\r\n"
                               "\r\n"
                               "version 12.4 build\n"
                               "Total: 1\n";
    // Rule 1: groups 2 then 1, and a group the expression lacks gives an empty field. Rule 2 also
    // matches the ARP line but comes later. Rule 2 on "12.4": the whole match, an unmatched group,
    // and a non-numeric group number read as 0. Rule 3 has no groups: an empty row.
    const Rows expected = {{"0011.2233.4455", "10.0.0.1", ""}, {"12.4", "", "12.4"}, {}};
    EXPECT_EQ(rules.ParseResult(output, false), expected);

    Rows withLine = rules.ParseResult(output, true);
    ASSERT_EQ(withLine.size(), 3u);
    EXPECT_EQ(withLine[0].back(), "Internet  10.0.0.1    5  0011.2233.4455  ARPA");
    EXPECT_EQ(withLine[2], std::vector<std::string>{"Total: 1"});

    // Brackets separate lines like line ends do.
    EXPECT_EQ(rules.ParseResult("a[1.2]b", false), (Rows{{"1.2", "", "1.2"}}));
    EXPECT_TRUE(CCliResultRule().ParseResult(output, true).empty());
}

TEST(TextCliResultRule, ErrorTexts) {
    CCliResultRule rules;
    ASSERT_TRUE(rules.LoadFile(RuleFile("arp.xml", kArpRules)));
    std::string why = "untouched";
    EXPECT_FALSE(rules.IsResultError("Internet 10.0.0.1", why));
    EXPECT_EQ(why, "untouched");
    EXPECT_TRUE(rules.IsResultError("show arpp\n% Invalid input detected", why));
    EXPECT_EQ(why, "bad command");

    CCliResultRule copy = rules;
    EXPECT_EQ(copy.ParseResult("Total", false).size(), 1u);
}

TEST(TextCliResultRule, LoadingFailsAndReplaces) {
    CCliResultRule rules;
    ASSERT_TRUE(rules.LoadFile(RuleFile("arp.xml", kArpRules)));
    // Another root: false and nothing kept from before.
    EXPECT_FALSE(
        rules.LoadFile(RuleFile("other.xml", "<Rules><ParseRule><Pattern>.</Pattern></ParseRule></Rules>")));
    std::string why;
    EXPECT_TRUE(rules.ParseResult("Total", false).empty());
    EXPECT_FALSE(rules.IsResultError("% Invalid input", why));
    EXPECT_FALSE(rules.LoadFile(RuleFile("broken.xml", "<CLIResult><ParseRule>")));
    EXPECT_FALSE(rules.LoadFile(vexa::test::TempDir() + "/missing.xml"));

    // A second file replaces every rule of the first.
    ASSERT_TRUE(rules.LoadFile(RuleFile("arp.xml", kArpRules)));
    ASSERT_TRUE(rules.LoadFile(RuleFile("mac.xml", "<CLIResult><ParseRule><Pattern>(\\w+)=(\\w+)</Pattern>"
                                                   "<Match>1</Match></ParseRule></CLIResult>")));
    EXPECT_EQ(rules.ParseResult("Total\nvlan=10", false), (Rows{{"vlan"}}));
    EXPECT_FALSE(rules.IsResultError("% Invalid input", why));
}

TEST(TextCliResultRule, BadPatternThrowsAndKeepsTheRulesBeforeIt) {
    CCliResultRule rules;
    std::string path = RuleFile("bad.xml", "<CLIResult><Error><ErrorString>fail</ErrorString></Error>"
                                           "<ParseRule><Pattern>(ok)</Pattern><Match>1</Match></ParseRule>"
                                           "<ParseRule><Pattern>(unclosed</Pattern></ParseRule>"
                                           "<ParseRule><Pattern>(never)</Pattern></ParseRule></CLIResult>");
    EXPECT_THROW(rules.LoadFile(path), boost::regex_error);
    EXPECT_EQ(rules.ParseResult("ok\nnever", false), (Rows{{"ok"}}));
    std::string why;
    EXPECT_TRUE(rules.IsResultError("it did fail", why));
}

// A search the engine gives up on (its complexity or stack limit) is no match of that rule: the next
// rule is tried and the other lines still give their rows.
TEST(TextCliResultRule, SearchTheEngineGivesUpOnIsNoMatch) {
    CCliResultRule rules;
    ASSERT_TRUE(rules.LoadFile(RuleFile("hard.xml", "<CLIResult>"
                                                    "<ParseRule><Pattern>(a|aa)*b</Pattern></ParseRule>"
                                                    "<ParseRule><Pattern>(\\w+\\s?)*$</Pattern></ParseRule>"
                                                    "<ParseRule><Pattern>^(a+)!</Pattern><Match>1"
                                                    "</Match></ParseRule></CLIResult>")));
    const std::string hard = std::string(60, 'a') + "!";
    Rows rows;
    ASSERT_NO_THROW(rows = rules.ParseResult(hard + "\nab\n", false));
    EXPECT_EQ(rows, (Rows{{std::string(60, 'a')}, {}}));
}

} // namespace
