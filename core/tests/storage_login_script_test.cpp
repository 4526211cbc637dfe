/*
 * Checks that login scripts and the records built around them can be written as text and read back
 * unchanged, and fixes the defaults of the related plain records. Helpers turn steps into tuples
 * and scripts into text, so that whole scripts are compared in one assertion. One script with
 * awkward texts serves the save, step and driver parameter tests. The load tests feed hand-written
 * text through string streams and check the return value apart from the steps that were kept,
 * because a failing load can still leave steps behind.
 */
#include "core/storage/driver_cli_param.h"
#include "core/storage/if_table_entry.h"
#include "core/storage/jump_box.h"
#include "core/storage/login_script.h"
#include "core/storage/telnet_property.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The stepMode stored in the item is separate from the mode number given to AddExpectItem, so a
// caller has to pass both.
ExpectItem Step(const std::string& expect, const std::string& answer, int stepMode, bool flag) {
    ExpectItem item;
    item.strExpect = expect;
    item.strAnswer = answer;
    item.nStepMode = stepMode;
    item.bFlag = flag;
    return item;
}

// make_tuple copies the strings, so the result stays valid even when the item was a temporary, as
// in Fields(Step(...)). Comparing tuples covers all four fields at once.
auto Fields(const ExpectItem& item) {
    return std::make_tuple(item.strExpect, item.strAnswer, item.nStepMode, item.bFlag);
}

// Steps per mode, for comparing whole scripts.
std::vector<std::vector<std::tuple<std::string, std::string, int, bool>>> Steps(const ModeLoginScript& script,
                                                                                int modes) {
    // Holds a slot for each mode from 0 to modes - 1. A mode without steps stays an empty list and
    // still takes part in the comparison; steps in modes beyond the range go unseen.
    std::vector<std::vector<std::tuple<std::string, std::string, int, bool>>> all(modes);
    for (int mode = 0; mode < modes; ++mode) {
        std::vector<ExpectItem> items;
        // The result is not checked, because a mode without steps is a valid empty list here. The
        // vector is new in each pass, so nothing carries over from the mode before.
        script.GetExpectItems(mode, items);
        for (const ExpectItem& item : items)
            all[mode].push_back(Fields(item));
    }
    return all;
}

// Uses EXPECT_TRUE because the fatal ASSERT macros cannot stand in a function that returns a
// value. After a failed save the text written so far is still returned.
std::string Saved(const ModeLoginScript& script) {
    std::ostringstream out;
    EXPECT_TRUE(script.save(out));
    return out.str();
}

// A script whose texts hold a comma, a quote and a line break.
ModeLoginScript AwkwardScript() {
    ModeLoginScript script;
    script.SetUseLoginScript(true);
    // Mode 1 is filled before mode 0, so a save in order of insertion would give a different text
    // from a save in order of mode.
    script.AddExpectItem(1, Step("$(hostname)>", "enable", 1, false));
    script.AddExpectItem(1, Step("assword:", "$(privilege password)", 1, true));
    script.AddExpectItem(0, Step("a, b \"c\"\r\nnext line", "", 0, true));
    return script;
}

TEST(StorageLoginScript, NewScriptSavesTheTwoHeadLines) {
    EXPECT_EQ(Saved(ModeLoginScript()), "Login Script,Version 410\nCount 0,InUsed 0\n");
}

TEST(StorageLoginScript, SavesModesInOrderAndLoadsBackUnchanged) {
    const ModeLoginScript script = AwkwardScript();
    const std::string text = Saved(script);
    // The count is the number of steps, not of text lines: the step of mode 0 spans two lines
    // because its line break is kept raw inside the quotes. Inner quotes are doubled, and the
    // empty answer leaves two commas side by side. The last column is the flag, as 0 or 1.
    EXPECT_EQ(text, "Login Script,Version 410\n"
                    "Count 3,InUsed 1\n"
                    "0,0,\"a, b \"\"c\"\"\r\nnext line\",,1\n"
                    "1,1,$(hostname)>,enable,0\n"
                    "1,1,assword:,$(privilege password),1\n");

    ModeLoginScript loaded;
    std::istringstream in(text);
    ASSERT_TRUE(loaded.load(in));
    EXPECT_TRUE(loaded.IsUseLoginScript());
    EXPECT_EQ(Steps(loaded, 2), Steps(script, 2));
    // Saving again also catches differences that Steps cannot see, such as a step in a mode above
    // 1 or a changed switch.
    EXPECT_EQ(Saved(loaded), text);
}

TEST(StorageLoginScript, LoadEdgeCases) {
    struct Case {
        const char* what;
        std::string text;
        bool result;
        int steps;
    };
    // A false result does not mean an empty script: with 2 steps counted and one present, that one
    // stays. A line with too few fields uses up one of the counted lines, so with a count of 2 the
    // lines a,b and c,d are read, c,d is kept and e,f is never reached. A count that is no number
    // acts as 0, and the load succeeds without reading the step below it.
    const std::vector<Case> cases = {
        {"no head", "Script,Version 410\nCount 0,InUsed 0\n", false, 0},
        {"no count line", "Login Script,Version 410\n", false, 0},
        {"fewer steps than counted", "Login Script,Version 410\nCount 2,InUsed 0\n0,0,a,b,1\n", false, 1},
        {"four fields skipped but counted",
         "Login Script,Version 410\nCount 2,InUsed 0\n0,0,a,b\n0,0,c,d,0\n0,0,e,f,0\n", true, 1},
        {"unparsable count", "Login Script,Version 410\nCount x,InUsed 1\n0,0,a,b,1\n", true, 0},
        {"CRLF lines", "Login Script,Version 410\r\nCount 1,InUsed 1\r\n0,0,a,b,1\r\n", true, 1},
    };
    for (const Case& c : cases) {
        ModeLoginScript script;
        script.AddExpectItem(5, Step("old", "", 5, false)); // load starts from nothing
        std::istringstream in(c.text);
        EXPECT_EQ(script.load(in), c.result) << c.what;
        EXPECT_EQ(script.CountExpectItem(), c.steps) << c.what;
        // Holds for the failing cases too: even a text refused at its first line leaves none of
        // the earlier steps.
        EXPECT_EQ(script.CountExpectItem(5), 0) << c.what;
    }
}

TEST(StorageLoginScript, OlderDeviceModeFormat) {
    ModeLoginScript script;
    // One line carries a whole mode: its number, two fields that do not show up in the steps, then
    // groups of three for expected text, answer and flag. The nine fields here are 3 + 2 * 3,
    // which makes two steps, and both take the mode number 0 as their step mode.
    std::istringstream in("device modes,1,1\n0,x,y,login:,$(username),0,password:,$(password),1\n");
    ASSERT_TRUE(script.loadDeviceMode(in));
    EXPECT_TRUE(script.IsUseLoginScript());
    std::vector<ExpectItem> steps;
    ASSERT_TRUE(script.GetExpectItems(0, steps));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(Fields(steps[0]), Fields(Step("login:", "$(username)", 0, false)));
    EXPECT_EQ(Fields(steps[1]), Fields(Step("password:", "$(password)", 0, true)));

    struct Case {
        const char* what;
        std::string text;
        bool result;
        int steps;
        bool use;
    };
    // Unlike load, this reader accepts fewer lines than the head announces: 5 are promised, one is
    // there, and the result is true. An empty stream is accepted as well. Without a third head
    // field the switch stays off, and a group that is not complete, such as the single field
    // "dropped", adds no step.
    const std::vector<Case> cases = {
        {"empty stream", "", true, 0, false},
        {"no head", "modes,1\n0,x,y,a,b,1\n", false, 0, false},
        {"short mode line", "device modes,1\n0,x\n", false, 0, false},
        {"no in-use value", "device modes,2\n2,x,y,a,,1,dropped\n", true, 1, false},
        {"stream ends early", "device modes,5,1\n0,x,y,a,b,0\n", true, 1, true},
    };
    for (const Case& c : cases) {
        ModeLoginScript other;
        std::istringstream text(c.text);
        EXPECT_EQ(other.loadDeviceMode(text), c.result) << c.what;
        EXPECT_EQ(other.CountExpectItem(), c.steps) << c.what;
        EXPECT_EQ(other.IsUseLoginScript(), c.use) << c.what;
    }
}

TEST(StorageLoginScript, StepsPerMode) {
    ModeLoginScript script = AwkwardScript();
    ExpectItem out;
    // A mode without steps gives false. Mode 1 holds two steps, and the one added last is taken
    // out and handed back.
    EXPECT_FALSE(script.PopLastItem(7, out));
    ASSERT_TRUE(script.PopLastItem(1, out));
    EXPECT_EQ(out.strExpect, "assword:");
    EXPECT_EQ(script.CountExpectItem(1), 1);

    LoginScript one;
    EXPECT_FALSE(script.GetLoginScript(3, one));
    ASSERT_TRUE(script.GetLoginScript(1, one));
    // Stores the one step left in mode 1 under mode 3 as well. The total is then 1 for mode 0, 1
    // for mode 1 and 1 for mode 3.
    script.SetLoginScript(3, one);
    EXPECT_EQ(script.CountExpectItem(), 3);

    script.Clear(0);
    EXPECT_EQ(script.CountExpectItem(0), 0);
    script.Clear();
    EXPECT_EQ(script.CountExpectItem(), 0);
    EXPECT_TRUE(script.IsUseLoginScript()); // the switch stays
}

TEST(StorageLoginScript, DriverParametersLoadBackFieldForField) {
    CDriverCliParam saved;
    // The texts cover what the record format has to quote or keep: a comma, quotes, an empty field
    // and a line break.
    saved.m_texts = {"a", "with,comma", "with \"quote\"", "", "line\nbreak", "f"};
    saved.m_numbers = {1, -2, 2323, 2222, 5};
    saved.m_script = AwkwardScript();
    std::ostringstream out;
    ASSERT_TRUE(saved.save(out));
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the record without fixing the rest.
    EXPECT_EQ(out.str().rfind("DriverCliParam:4.1,a,\"with,comma\",", 0), 0u);

    // The record itself contains line breaks inside quoted fields, so the reader cannot simply
    // stop at the first one. The extra line shows where it does stop.
    std::istringstream in(out.str() + "next record\n");
    CDriverCliParam loaded;
    ASSERT_TRUE(loaded.load(in));
    EXPECT_EQ(loaded.m_texts, saved.m_texts);
    EXPECT_EQ(loaded.m_numbers, saved.m_numbers);
    EXPECT_TRUE(loaded.m_script.IsUseLoginScript());
    EXPECT_EQ(Steps(loaded.m_script, 2), Steps(saved.m_script, 2));
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "next record"); // exactly one record was read

    const CDriverCliParam fresh;
    EXPECT_EQ(fresh.m_numbers, (std::array<int, 5>{160, 0, 23, 22, 0}));

    // Three ways to be refused: no text at all, a wrong record name in front of six texts and five
    // numbers, and the right name with too few fields.
    for (const char* bad : {"", "Other:4.1,a,b,c,d,e,f,1,2,3,4,5,x\n", "DriverCliParam:4.1,a,b,c\n"}) {
        std::istringstream text(bad);
        CDriverCliParam param;
        EXPECT_FALSE(param.load(text)) << bad;
    }
}

TEST(StorageLoginScript, AccessRecordsDefaults) {
    const JumpBox box;
    EXPECT_EQ(std::tie(box.m_strHost, box.m_strLoginPrompt, box.m_strPasswordPrompt, box.m_strCommandPrompt,
                       box.m_strConfirmQuestion),
              std::make_tuple(std::string(), std::string("login:"), std::string("Password:"),
                              std::string("$"), std::string("(yes/no)?")));
    EXPECT_EQ(box.m_nPort, 23);
    EXPECT_EQ(box.m_nOption1, 1);

    const IfTableEntry entry;
    EXPECT_EQ(entry.m_nValue4, 0);
    EXPECT_EQ(entry.m_nValue5, 0);
    EXPECT_TRUE(entry.m_strText1.empty() && entry.m_strText6.empty());
}

TEST(StorageTelnetProperty, DefaultsOfBothConstructors) {
    const TelnetProperty plain;
    // Each value differs from the default, and texts of the same type differ from one another, so
    // two swapped constructor arguments would show up in the tuple comparison below. The enable
    // password prompt comes last, away from the other prompts.
    const TelnetProperty full("user", "pw", "enpw", "Username:", "Password:", "host>", "host#", 2323, 7,
                              "terminal pager 0", "Enable:");
    // None of these values can be passed to the long constructor, so both objects have to agree on
    // them.
    for (const TelnetProperty* p : {&plain, &full}) {
        EXPECT_EQ(p->GetProtocol(), 1);
        EXPECT_EQ(p->GetCacheCmdType(), 2);
        EXPECT_EQ(p->GetCacheTime(), 0);
        EXPECT_TRUE(p->IsRequireEnable());
        EXPECT_FALSE(p->HasJumpBox());
        EXPECT_FALSE(p->IsPromptWithHostname());
        EXPECT_EQ(p->GetHostName(), "");
        EXPECT_EQ(p->CountExpectItem(), 0);
    }
    // The default prompts leave out the first letter, so the same text is contained in both
    // "Username:" and "username:".
    EXPECT_EQ(plain.GetUsernamePrompt(), "sername:");
    EXPECT_EQ(plain.GetPasswordPrompt(), "assword:");
    EXPECT_EQ(plain.GetEnPasswordPrompt(), "assword:");
    EXPECT_EQ(plain.GetNonPrivilegePrompt(), ">");
    EXPECT_EQ(plain.GetPrivilegePrompt(), "#");
    EXPECT_EQ(plain.GetPort(), 23);
    EXPECT_EQ(plain.GetPasswordInterval(), 0);
    EXPECT_EQ(plain.GetPage1Cmd(), "terminal length 0");
    EXPECT_EQ(plain.GetEnableCmd(), "enable");
    EXPECT_EQ(plain.GetConfigCmd(), "config");
    EXPECT_EQ(plain.GetUsername(), "");

    EXPECT_EQ(std::make_tuple(full.GetUsername(), full.GetLoginPassword(), full.GetEnablePassword(),
                              full.GetUsernamePrompt(), full.GetPasswordPrompt(),
                              full.GetNonPrivilegePrompt(), full.GetPrivilegePrompt(), full.GetPort(),
                              full.GetPasswordInterval(), full.GetPage1Cmd(), full.GetEnPasswordPrompt()),
              std::make_tuple(std::string("user"), std::string("pw"), std::string("enpw"),
                              std::string("Username:"), std::string("Password:"), std::string("host>"),
                              std::string("host#"), 2323, 7, std::string("terminal pager 0"),
                              std::string("Enable:")));
    // The long constructor leaves these two commands empty; "enable" and "config" are set by the
    // default constructor alone.
    EXPECT_EQ(full.GetEnableCmd(), "");
    EXPECT_EQ(full.GetConfigCmd(), "");
}

TEST(StorageTelnetProperty, JumpHostMark) {
    TelnetProperty property;
    JumpBox box;
    box.m_strHost = "jump";
    property.SetJumpBox(box);
    EXPECT_TRUE(property.HasJumpBox());
    // Takes away the mark but keeps the stored record. Ask HasJumpBox first, since GetJumpBox
    // still returns the old host afterwards.
    property.SetJumpBoxNull();
    EXPECT_FALSE(property.HasJumpBox());
    EXPECT_EQ(property.GetJumpBox().m_strHost, "jump");

    property.AddExpectItem(Step("a", "b", 0, false));
    const TelnetProperty copy = property;
    EXPECT_EQ(copy.CountExpectItem(), 1); // the login script is copied with the rest
    EXPECT_EQ(copy.GetJumpBox().m_strHost, "jump");
}

} // namespace
