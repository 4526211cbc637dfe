/*
 * Checks how a version is written as text and parsed back, how the environment takes its versions
 * from the fixed settings file, and how function switches combine defaults, file values and
 * changes in memory. A version text is the run model's code, the major number, a dot and the minor
 * text. The tests that write settings empty the conf folder first and build a new object after the
 * write, since the shared instance may have been set up from earlier files.
 */
#include "core/settings/conf.h"
#include "core/settings/function_manager.h"
#include "core/settings/ov_environment.h"
#include "core/settings/version.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <strings.h>

namespace fs = std::filesystem;

namespace {

std::string ConfDir() {
    return vexa::test::RootDir() + "/conf/";
}

// The stream is a temporary, so it is flushed and closed when the statement ends, and a reader
// opened afterwards sees the whole text. An existing file of that name is replaced.
void WriteConf(const std::string& name, const std::string& text) {
    fs::create_directories(ConfDir());
    std::ofstream(ConfDir() + name, std::ios::binary) << text;
}

// Removes the settings of all kinds, not just the fixed file, and leaves an empty folder behind.
void RemoveAllConf() {
    fs::remove_all(ConfDir());
    fs::create_directories(ConfDir());
}

TEST(SettingsVersion, DefaultAndTextForms) {
    CVersion v;
    EXPECT_EQ(v.GetRunModel(), 4);
    EXPECT_EQ(v.GetMajorVersion(), 4);
    EXPECT_EQ(v.GetMinorVersion(), "1M");
    v.SetRunModel(OVVersion_Reader);
    v.SetMajorVersion(12);
    v.SetMinorVersion("3.4");
    // The minor version is text and may hold dots itself: major 12 and minor 3.4 give 12.3.4 after
    // the code.
    EXPECT_EQ(v.ToString(), v.GetRunModelStr() + "12.3.4");
    EXPECT_EQ(v.ToStringWithSpace(), v.GetRunModelStr() + " 12.3.4");
    EXPECT_EQ(v.GetRunModelFullStr(), "Orvant Vexa Reader");
    // 9 lies outside the run models 0 to 7, so the code is empty and the text starts with the
    // major number. FromString refuses such a text, as the case without a code shows below.
    v.SetRunModel(enumOVVersionType(9));
    EXPECT_EQ(v.GetRunModelStr(), "");
    EXPECT_EQ(v.ToString(), "12.3.4");
}

TEST(SettingsVersion, ShortCodesFollowTheRulesFromStringRelies) {
    std::set<std::string> codes;
    for (int model = 0; model < 8; ++model) {
        CVersion v;
        v.SetRunModel(enumOVVersionType(model));
        const std::string code = v.GetRunModelStr();
        EXPECT_GE(code.size(), 2u);
        // The major number follows the code directly, so a code ending in a digit would run into
        // it: a final 1 before major 7 would read as 17.
        EXPECT_FALSE(code.back() >= '0' && code.back() <= '9');
        codes.insert(code);
        EXPECT_FALSE(v.GetRunModelLongStr().empty());
        EXPECT_FALSE(v.GetRunModelFullStr().empty());
        // ToString and FromString are inverses for every run model.
        v.SetMajorVersion(7 + model);
        // The majors run from 7 to 14, which covers one and two digits. Model 3, for example,
        // gives its code followed by 10.2M3.
        v.SetMinorVersion("2M" + std::to_string(model));
        CVersion back;
        ASSERT_TRUE(back.FromString(v.ToString())) << v.ToString();
        EXPECT_EQ(back.GetRunModel(), model);
        EXPECT_EQ(back.GetMajorVersion(), 7 + model);
        EXPECT_EQ(back.GetMinorVersion(), v.GetMinorVersion());
    }
    // A code shared by two models would leave fewer than eight entries, and FromString could not
    // tell those models apart.
    EXPECT_EQ(codes.size(), 8u);
}

TEST(SettingsVersion, FromStringParsesAndRefuses) {
    CVersion reader;
    reader.SetRunModel(OVVersion_Reader);
    const std::string code = reader.GetRunModelStr();
    CVersion enterprise;
    enterprise.SetRunModel(OVVersion_Enterprise);
    const std::string code0 = enterprise.GetRunModelStr();

    CVersion v;
    // The first dot ends the head, and the digits at the end of the head are the major number, so
    // the second dot stays in the minor text.
    ASSERT_TRUE(v.FromString(code + "12.3.4"));
    EXPECT_EQ(v.GetRunModel(), OVVersion_Reader);
    EXPECT_EQ(v.GetMajorVersion(), 12);
    EXPECT_EQ(v.GetMinorVersion(), "3.4");
    // The dot is required, but the minor text after it may be empty, and zero is a valid major
    // number.
    ASSERT_TRUE(v.FromString(code0 + "0."));
    EXPECT_EQ(v.GetMajorVersion(), 0);
    EXPECT_EQ(v.GetMinorVersion(), "");

    const std::string refused[] = {
        code + "12",                                    // no dot
        code + "X.1",                                   // head ends in a letter
        code + ".1",                                    // no digits
        code.substr(0, 1) + "4.1",                      // one-character code
        "4.1",                                          // no code
        ".1",                                           // empty head
        "ZZ4.1",                                        // unknown code
        std::string(code).append("4.1").insert(0, "x"), // code not exact
        code + "99999999999.1",                         // major beyond an int
    };
    // All three fields get values that the refused texts do not hold, so a parse that stored one
    // field before failing would be noticed.
    CVersion kept;
    kept.SetRunModel(OVVersion_Trial);
    kept.SetMajorVersion(5);
    kept.SetMinorVersion("k");
    for (const std::string& text : refused) {
        EXPECT_FALSE(kept.FromString(text)) << text;
        EXPECT_EQ(kept.GetRunModel(), OVVersion_Trial) << text;
        EXPECT_EQ(kept.GetMajorVersion(), 5) << text;
        EXPECT_EQ(kept.GetMinorVersion(), "k") << text;
    }
    // Codes compare with case.
    std::string lower = code;
    // This arithmetic only works for capital letters A to Z, so it relies on the code holding
    // nothing else; VXR becomes vxr.
    for (char& c : lower)
        c = static_cast<char>(c - 'A' + 'a');
    EXPECT_FALSE(kept.FromString(lower + "4.1"));
}

TEST(SettingsEnvironment, WithoutTheFixedFileTheDefaultsHold) {
    RemoveAllConf();
    // A local object is used because Instance returns one shared object, which may already hold
    // the values of the shipped files.
    OVEnvironment env;
    CVersion& current = env.GetCurrentVersion();
    // These defaults differ from those of a plain CVersion, which starts with run model 4 and
    // minor version 1M.
    EXPECT_EQ(current.GetRunModel(), 0);
    EXPECT_EQ(current.GetMajorVersion(), 4);
    EXPECT_EQ(current.GetMinorVersion(), "1M2");
    EXPECT_EQ(current.ToString(), current.GetRunModelStr() + "4.1M2");
    EXPECT_EQ(env.GetCurrentVersionShow().ToString(), current.ToString());
    EXPECT_FALSE(env.IsShareWorkspace());
    EXPECT_FALSE(env.IsOffline());
    EXPECT_FALSE(env.IsLoginOffline());
    EXPECT_FALSE(env.CanProcessShareWorkSpace());
}

TEST(SettingsEnvironment, ShippedFilesMakeThisTheViewer) {
    OVEnvironment* env = OVEnvironment::Instance();
    EXPECT_EQ(env->GetCurrentVersion().GetRunModel(), OVVersion_Reader);
    EXPECT_EQ(env->GetCurrentVersion().GetMajorVersion(), 8);
    EXPECT_EQ(env->GetCurrentVersion().GetMinorVersion(), "1R1");
    // The code VXR, major 8 and minor 1R1 join into this text.
    EXPECT_EQ(env->GetCurrentVersion().ToString(), "VXR8.1R1");
    EXPECT_EQ(env->GetCurrentVersionShow().GetRunModel(), OVVersion_Reader);
    EXPECT_EQ(OVEnvironment::Instance(), env);
}

TEST(SettingsEnvironment, RunModelShowReplacesOnlyTheShownRunModel) {
    const struct {
        const char* show;
        // A value of -1 counts the same as a missing key: the shown run model then falls back to
        // RunModel, here 7.
        int shown;
    } cases[] = {{"RunModelShow=1\n", 1}, {"RunModelShow=-1\n", 7}, {"", 7}};
    for (const auto& c : cases) {
        RemoveAllConf();
        WriteConf("fix_Graphics.ini",
                  std::string("[global]\nRunModel=7\nMajorVersion=9\nMinorVersion=2A\n") + c.show);
        OVEnvironment env;
        EXPECT_EQ(env.GetCurrentVersion().GetRunModel(), 7);
        EXPECT_EQ(env.GetCurrentVersionShow().GetRunModel(), c.shown) << c.show;
        EXPECT_EQ(env.GetCurrentVersionShow().GetMajorVersion(), 9);
        EXPECT_EQ(env.GetCurrentVersionShow().GetMinorVersion(), "2A");
    }
}

// One file each, whatever spelling the file has on disk and whatever spelling a call uses.
TEST(SettingsEnvironment, RunModelReadsAsSevenWhicheverSpellingIsUsed) {
    const char* spellings[] = {"fix_Graphics.ini", "fix_graphics.ini", "FIX_GRAPHICS.INI"};
    // The folder is emptied for each spelling, so just one of the two files is on disk when the
    // names are tried.
    for (const char* onDisk : {"fix_Graphics.ini", "fix_graphics.ini"}) {
        RemoveAllConf();
        WriteConf(onDisk, "[global]\nRunModel=7\n");
        // The fallback is 0, so a spelling that misses the file shows up as 0 instead of 7.
        for (const char* asked : spellings)
            EXPECT_EQ(CConf(asked).GetIntValue("global", "RunModel", 0), 7) << onDisk << " as " << asked;
        OVEnvironment env;
        EXPECT_EQ(env.GetCurrentVersion().GetRunModel(), 7) << onDisk;
    }
    // The shipped file, asked for in both spellings.
    RemoveAllConf();
    fs::copy(vexa::test::StageDir() + "/conf", ConfDir(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const char* asked : spellings)
        EXPECT_EQ(CConf(asked).GetIntValue("global", "RunModel", 0), 7) << asked;

    // A write through one spelling of "Graphics.ini" is read through the other; no second file.
    CConf("graphics.ini").SetValue("Appliance", "Port", 81);
    EXPECT_EQ(CConf("Graphics.ini").GetIntValue("Appliance", "Port", 0), 81);
    // Counts the entries named graphics.ini in any letter case. A count of 2 would mean that the
    // spellings lead to separate files; fix_graphics.ini is longer and does not count.
    int count = 0;
    for (const auto& entry : fs::directory_iterator(ConfDir()))
        count += entry.path().filename().string().size() == std::string("graphics.ini").size() &&
                 strcasecmp(entry.path().filename().c_str(), "graphics.ini") == 0;
    EXPECT_EQ(count, 1);
}

TEST(SettingsFunctionManager, DefaultsOverridesAndMemoryChanges) {
    RemoveAllConf();
    {
        FunctionManager fm;
        for (int f : {1, 4, 5, 7, 8, 9})
            EXPECT_TRUE(fm.IsFunctionAvailable(f)) << f;
        // Numbers outside 1 to 10 are answered with false, not treated as an error.
        for (int f : {2, 3, 6, 10, 0, 11, -1})
            EXPECT_FALSE(fm.IsFunctionAvailable(f)) << f;
        // A number without a built-in switch can still be turned on in memory.
        fm.SetFunctionAvailable(11, true);
        EXPECT_TRUE(fm.IsFunctionAvailable(11));
        fm.SetFunctionAvailable(1, false);
        EXPECT_FALSE(fm.IsFunctionAvailable(1));
    }
    // The values for functions 3, 1 and 5 go against the defaults, so a file that was not read
    // would fail the checks. LiveAccess=5 shows that a number other than 1 also leaves a switch
    // on. The lower-case section name must be found as well.
    WriteConf("fix_graphics.ini", "[functionmanager]\nDesign=1\nSimulation=0\nLiveAccess=5\nIpSLA=x\n");
    FunctionManager fm;
    EXPECT_TRUE(fm.IsFunctionAvailable(3));
    EXPECT_FALSE(fm.IsFunctionAvailable(1));
    EXPECT_TRUE(fm.IsFunctionAvailable(9));
    EXPECT_FALSE(fm.IsFunctionAvailable(5)); // not a number: 0
    EXPECT_TRUE(fm.IsFunctionAvailable(4));  // missing key: default
    // Nothing is written back.
    fm.SetFunctionAvailable(2, true);
    EXPECT_EQ(CConf("fix_Graphics.ini").GetIniKeyValue("FunctionManager", "SimulationRt"), "");
    EXPECT_EQ(FunctionManager::Instance(), FunctionManager::Instance());
}

TEST(SettingsFunctionManager, ShippedFileKeepsTheBuiltInSwitches) {
    FunctionManager fm;
    // These are the same six functions that are on when there is no file at all.
    for (int f = 1; f <= 10; ++f)
        EXPECT_EQ(fm.IsFunctionAvailable(f), f == 1 || f == 4 || f == 5 || f == 7 || f == 8 || f == 9) << f;
}

} // namespace
