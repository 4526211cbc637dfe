#include "networkmodel/cli/conf_file_security.h"

#include "core/storage/ov_file_system.h"
#include "networkmodel/tests/log_lines.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

const std::string kSample1 = "snmp-server qqqqqqqqqqqqqqqqqqqqqqq\nAAA ppppppppppppp\nBBB pppppppppppppp\n"
                             "!CCC kkkkkkkkkkkkkk\nDDD nnnnnnnnnnnnnn\n";
const std::string kSample2 = "snmp-server qqqqqqqqqqqqqqqqqqqqqqq\n!AAA ppppppppppppp\nBBB pppppppppppppp\n"
                             "CCC kkkkkkkkkkkkkk\n";
const std::string kSample3 = "snmp-server qqqqqqqqqqqqqqqqqqqqqqq\nAAA ppppppppppppp\nBBB pppppppppppppp\n"
                             "EEE kkkkkkkkkkkkkk";

class CliConfFileSecurity : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        CConfFileSecurity::ParseFileString("Option=0");
        std::remove((OVFileSystem::GetSystemConfFolder() + "ConfigFileHiding.ini").c_str());
        std::remove((OVFileSystem::GetSystemConfFolder() + "fix_ConfigFileHiding.ini").c_str());
    }
    static bool On() {
        bool on = false;
        CConfFileSecurity::GetIsRemoveSecureity(on);
        return on;
    }
};

TEST_F(CliConfFileSecurity, SelfCheckSamples) {
    CConfFileSecurity::ParseFileString("Option=1\n2|!|AAA,BBB,CCC\n");
    EXPECT_EQ(CConfFileSecurity::ModifyConfigFileSecurity(kSample1, 2),
              "snmp-server qqqqqqqqqqqqqqqqqqqqqqq\n!AAA ********\n!BBB ********\n!CCC kkkkkkkkkkkkkk\n"
              "DDD nnnnnnnnnnnnnn\n");
    EXPECT_EQ(CConfFileSecurity::ModifyConfigFileSecurity(kSample2, 2),
              "snmp-server qqqqqqqqqqqqqqqqqqqqqqq\n!AAA ppppppppppppp\n!BBB ********\n!CCC ********\n");
    EXPECT_EQ(CConfFileSecurity::ModifyConfigFileSecurity(kSample3, 2),
              "snmp-server qqqqqqqqqqqqqqqqqqqqqqq\n!AAA ********\n!BBB ********\nEEE kkkkkkkkkkkkkk");
    EXPECT_EQ(CConfFileSecurity::ModifyConfigFileSecurity(kSample1, 3), kSample1); // no rule for 3
}

TEST_F(CliConfFileSecurity, TestLogsAndTurnsHidingOn) {
    vexa::test::WriteFile(OVFileSystem::GetSystemConfFolder() + "fix_ConfigFileHiding.ini", "2|!|AAA\n");
    vexa::test::LogLines log("brell");
    EXPECT_EQ(CConfFileSecurity::Test(), "");
    std::vector<std::string> messages;
    for (const std::string& line : log.lines)
        messages.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(messages, (std::vector<std::string>{"Begin test fun 1", "End test fun 1", "Begin test fun 2",
                                                  "End test fun 2"}));
    EXPECT_TRUE(On());
    EXPECT_EQ(vexa::test::ReadFile(OVFileSystem::GetSystemConfFolder() + "ConfigFileHiding.ini"),
              "Option=1\n");
}

TEST_F(CliConfFileSecurity, OptionLine) {
    const std::pair<const char*, bool> cases[] = {
        {"Option = 1", true}, {"Option=\"1\"", true}, {"x=1", true}, {"Option=0", false},
        {"Option=2", false},  {"Option", false},      {"=1", false}, {"Option=1=0", true},
    };
    for (const auto& [line, on] : cases) {
        CConfFileSecurity::ParseFileString("Option=0");
        CConfFileSecurity::ParseFileString(line);
        EXPECT_EQ(On(), on) << line;
    }
    // A value other than 0 or 1 leaves the switch on too.
    CConfFileSecurity::ParseFileString("Option=1");
    CConfFileSecurity::ParseFileString("Option=yes");
    EXPECT_TRUE(On());
}

TEST_F(CliConfFileSecurity, RuleGrammar) {
    struct Case {
        const char* rules;
        int type;
        const char* input;
        const char* output;
    };
    const Case cases[] = {
        // Two type numbers share the rule; a later line replaces one of them only.
        {"1,4|#|pw", 4, "pw x\n", "#pw ********\n"},
        {"1,4|#|pw\n4|@|pw", 4, "pw x\n", "@pw ********\n"},
        {"1,4|#|pw\n4|@|pw", 1, "pw x\n", "#pw ********\n"},
        // Negative numbers store nothing; non-numbers read as 0.
        {"-1|#|pw", -1, "pw x\n", "pw x\n"},
        {"abc|#|pw", 0, "pw x\n", "#pw ********\n"},
        // An empty middle field leaves two fields: the line is ignored.
        {"1||pw", 1, "pw x\n", "pw x\n"},
        // Fields and keywords are trimmed, empty keywords dropped, extra fields ignored.
        {" 1 | ! | a , ,b |extra", 1, "b 1\na 2\n", "!b ********\n!a ********\n"},
        // A keyword in mid-line or directly after the prefix stays; leading blanks and tabs are kept.
        {"1|!|key", 1, "x key 1\n!key 2\n \tkey 3\n", "x key 1\n!key 2\n \t!key ********\n"},
        // CR LF line ends become LF on masked lines; a masked last line gets a line end.
        {"1|!|key", 1, "key a\r\nother\r\nkey b", "!key ********\nother\r\n!key ********\n"},
        // Two keywords at one place: the first listed wins.
        {"1|!|ab,abc", 1, "abc x\n", "!ab ********\n"},
        {"1|!|abc,ab", 1, "abc x\n", "!abc ********\n"},
        // '[' and ']' cut lines: the keyword ends before the bracket.
        {"1|!|a[b", 1, "a[b\n", "!a ********\n"},
    };
    for (const Case& c : cases) {
        CConfFileSecurity::ParseFileString(std::string("Option=1\n") + c.rules);
        EXPECT_EQ(CConfFileSecurity::ModifyConfigFileSecurity(c.input, c.type), c.output) << c.rules;
    }
    CConfFileSecurity::ParseFileString("Option=1\n1|!|key");
    EXPECT_EQ(CConfFileSecurity::ModifyConfigFileSecurity("", 1), "");
    CConfFileSecurity::ParseFileString("Option=0\n1|!|key");
    EXPECT_EQ(CConfFileSecurity::ModifyConfigFileSecurity("key x\n", 1), "key x\n");
}

TEST_F(CliConfFileSecurity, KeywordTwiceOnOneTabbedLine) {
    CConfFileSecurity::ParseFileString("Option=1\n1|!|\tk,k");
    // "\tk" and "k" both begin the same line, one character apart; the line is masked once.
    EXPECT_EQ(CConfFileSecurity::ModifyConfigFileSecurity(" \tk 1\nnext\n", 1), " !\tk ********\nnext\n");
}

TEST_F(CliConfFileSecurity, FilesFoundWithoutCaseAndReplacedWhole) {
    const std::string conf = OVFileSystem::GetSystemConfFolder();
    std::string out = "unchanged";
    EXPECT_FALSE(CConfFileSecurity::GetSettingFileString(out));
    EXPECT_EQ(out, "unchanged");
    CConfFileSecurity::GetOptionFileString(out);
    EXPECT_EQ(out, "Option=0\n");

    vexa::test::WriteFile(conf + "configfilehiding.INI", "  Option=1  \r\nignored\n");
    vexa::test::WriteFile(conf + "FIX_ConfigFileHiding.ini", "2|!|AAA\n");
    CConfFileSecurity::GetOptionFileString(out);
    EXPECT_EQ(out, "Option=1");
    CConfFileSecurity::GetFileString(out);
    EXPECT_EQ(out, "Option=1\r\n2|!|AAA\n");
    ASSERT_TRUE(CConfFileSecurity::LoadFile());
    EXPECT_TRUE(On());
    EXPECT_EQ(CConfFileSecurity::ModifyConfigFileSecurity("AAA x", 2), "!AAA ********\n");

    // Writes go to the file found, not to a second spelling beside it.
    ASSERT_TRUE(CConfFileSecurity::SetIsRemoveSecureity(false));
    EXPECT_EQ(vexa::test::ReadFile(conf + "configfilehiding.INI"), "Option=0\n");
    EXPECT_FALSE(vexa::test::Exists(conf + "ConfigFileHiding.ini"));
    ASSERT_TRUE(CConfFileSecurity::SetSettingFileString("3|#|BBB\n"));
    EXPECT_EQ(vexa::test::ReadFile(conf + "FIX_ConfigFileHiding.ini"), "3|#|BBB\n");
    std::remove((conf + "configfilehiding.INI").c_str());
    std::remove((conf + "FIX_ConfigFileHiding.ini").c_str());

    // A missing switch file turns hiding off at load.
    CConfFileSecurity::ParseFileString("Option=1");
    CConfFileSecurity::LoadFile();
    EXPECT_FALSE(On());

    EXPECT_FALSE(CConfFileSecurity::SaveFile());
    EXPECT_FALSE(CConfFileSecurity::SetFileString("x"));
    out = "kept";
    EXPECT_TRUE(CConfFileSecurity::FormFileString(out));
    EXPECT_EQ(out, "kept");
}

} // namespace
