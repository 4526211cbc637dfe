// The layer-2 drawing parameters: MaxPorts read from and written to the one settings file the port-label
// settings use too, every other member left to its default.
#include "core/settings/conf.h"
#include "graphics/l2/l2_switch_param.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string SettingsFile() {
    return vexa::test::RootDir() + "/conf/Graphics.ini";
}

// A failed ASSERT_TRUE leaves only this helper, so the calling test goes on and fails again at its
// own checks. The CConf lives just for the call, and the Load or GetInt that follows opens the
// settings anew.
void SetInt(const char* section, const char* key, int value) {
    CConf conf;
    ASSERT_TRUE(conf.BindWritableSettings());
    conf.SetValue(section, key, value);
}

// A missing key reads as -1, a value no test here expects, so a lost "Show05" cannot pass for its
// stored 0.
int GetInt(const char* section, const char* key) {
    CConf conf;
    conf.BindWritableSettings();
    return conf.GetIntValue(section, key, -1);
}

// Every member but MaxPorts, which the settings decide.
void ExpectDrawingDefaults(const L2SwitchParam& p) {
    const int32_t got[] = {p.m_portWidthH,
                           p.m_portHeightH,
                           p.m_gapH,
                           p.m_bodyHeightH,
                           p.m_portWidthV,
                           p.m_portHeightV,
                           p.m_gapV,
                           p.m_bodyWidthV,
                           static_cast<int32_t>(p.m_accessLinkColor),
                           static_cast<int32_t>(p.m_trunkLinkColor),
                           static_cast<int32_t>(p.m_channelLinkColor),
                           p.m_accessLinkWidth,
                           p.m_trunkLinkWidth,
                           p.m_channelLinkWidth};
    // Paired with got by position, so a member added to one array must go into the other at the
    // same place. "member 2" in a failure is m_gapH, expected 11.
    const int32_t want[] = {10, 7, 11, 70, 10, 8, 12, 70, 0, 0x0000FF, 0xFF0000, 1, 2, 2};
    for (size_t i = 0; i < std::size(want); ++i)
        EXPECT_EQ(got[i], want[i]) << "member " << i;
}

} // namespace

TEST(L2SwitchParamSettings, MaxPortsLoadsWithItsDefaultAndFromTheSettings) {
    L2SwitchParam p;
    // 99 is neither the default nor a stored value, so Load has to overwrite the member even when
    // the key is absent.
    p.m_maxPorts = 99;
    p.Load();
    EXPECT_EQ(p.m_maxPorts, 12) << "no key";

    SetInt("L2Map", "MaxPorts", 30);
    p.Load();
    EXPECT_EQ(p.m_maxPorts, 30);
    ExpectDrawingDefaults(p);

    // The file is found whatever the case of its name.
    fs::remove(SettingsFile());
    vexa::test::WriteFile(vexa::test::RootDir() + "/conf/graphics.ini", "[L2Map]\nMaxPorts=20\n");
    p.Load();
    EXPECT_EQ(p.m_maxPorts, 20);
}

TEST(L2SwitchParamSettings, SaveWritesOnlyMaxPortsIntoTheSharedSettingsFile) {
    SetInt("PortLabel", "Show05", 0);
    L2SwitchParam p;
    p.m_maxPorts = 48;
    // The marker for the text search below: it finds "99" anywhere in the file, so no other key or
    // value there may contain these digits.
    p.m_gapH = 99;
    p.Save();

    EXPECT_EQ(GetInt("L2Map", "MaxPorts"), 48);
    EXPECT_EQ(GetInt("PortLabel", "Show05"), 0) << "the port-label settings stay";
    EXPECT_EQ(GetInt("CheckUpdate", "CheckOption"), 2) << "the shipped keys stay";
    const std::string text = vexa::test::ReadFile(SettingsFile());
    EXPECT_EQ(text.find("99"), std::string::npos) << "nothing but MaxPorts is written:\n" << text;

    // A fresh object, so 48 can only come from the file and the gap of 99 set on p cannot carry
    // over.
    L2SwitchParam back;
    back.Load();
    EXPECT_EQ(back.m_maxPorts, 48);
    ExpectDrawingDefaults(back);
}
