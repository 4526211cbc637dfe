/*
 * Builds DeviceSetting records and checks what their setters store, when they raise the modified
 * flag and what the derived getters return. The flag ties the tests together: it should rise on a
 * real change of tracked data and stay down when the same value is set again. CopyData writes the
 * record into its argument and leaves the flag down there, so it also serves to reset a record
 * between steps. Later tests follow the credentials into the SNMP structure and the login scripts
 * through their text form and back.
 */
#include "networkmodel/access/device_setting.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(AccessDeviceSetting, NewRecordHasTheDefaults) {
    const DeviceSetting s;
    EXPECT_EQ(s.getAccessMethod(), 6144);
    EXPECT_EQ(s.getTelnetWay(), 1024);
    EXPECT_EQ(s.getTelnetPort(), 23);
    EXPECT_EQ(s.getSSHPort(), 22);
    EXPECT_EQ(s.getSNMPPort(), 161);
    EXPECT_EQ(s.getSnmpVersion(), 1);
    EXPECT_EQ(s.getLiveStatus(), -1);
    EXPECT_EQ(s.getType(), -1);
    EXPECT_EQ(s.getLoginPrompt(), "Username:");
    EXPECT_EQ(s.getPasswordPrompt(), "Password:");
    EXPECT_EQ(s.getEnPasswordPrompt(), "Password:");
    EXPECT_EQ(s.getPrivilegePrompt(), "#");
    EXPECT_EQ(s.getNonPrivilegePrompt(), ">");
    EXPECT_FALSE(s.isValid());
    EXPECT_FALSE(s.isModified());
    EXPECT_EQ(s.getCurVersion(), 410);
    EXPECT_EQ(s.getFileTime().dwLowDateTime, 0u);
    EXPECT_EQ(s.getFileTime().dwHighDateTime, 0u);
    EXPECT_FALSE(s.doesEnableLoginScript());
    EXPECT_FALSE(s.GetDriverId().IsValid()); // type -1 is in no catalog
}

TEST(AccessDeviceSetting, TelnetWayBits) {
    // The telnet way lives in two bits of the access method, 512 and 1024. Starting from 6144, way
    // 512 gives 6656; way 1024 then drops the 512 bit and gives 7168. An unknown way such as 7
    // changes nothing. The getter reports 512 when that bit is set, even if both are (1536), and
    // 1024 otherwise, including for method 0.
    struct Case {
        int32_t method;
        int32_t way;
        int32_t methodAfter;
        bool modified;
        int32_t wayAfter;
    };
    const Case cases[] = {
        {6144, 512, 6656, true, 512},    {6656, 512, 6656, false, 512}, {6656, 1024, 7168, true, 1024},
        {7168, 1024, 7168, false, 1024}, {0, 7, 0, false, 1024},        {1536, 1024, 1536, false, 512},
        {1536, 512, 1536, false, 512},
    };
    for (const Case& c : cases) {
        DeviceSetting s;
        s.setAccessMethod(c.method);
        // Without this reset, a flag raised by setAccessMethod would hide whether setTelnetWay
        // itself changed anything.
        s.CopyData(&s); // clears the modified flag
        s.setTelnetWay(c.way);
        EXPECT_EQ(s.getAccessMethod(), c.methodAfter) << c.method << " " << c.way;
        EXPECT_EQ(s.isModified(), c.modified) << c.method << " " << c.way;
        EXPECT_EQ(s.getTelnetWay(), c.wayAfter) << c.method << " " << c.way;
    }
}

TEST(AccessDeviceSetting, SettersMarkOnlyRealChanges) {
    DeviceSetting s;
    // These calls repeat the value a new record already holds, so the flag must stay down. The
    // file time does change here, but it is not counted as a modification.
    s.setTelnetPort(23);
    s.setHostName("");
    s.setSnmpRO("");
    s.setNeedSave(false);
    s.setFileTime(FILETIME{1, 2});
    s.setIsApplianceUsed(false);
    EXPECT_FALSE(s.isModified());
    EXPECT_TRUE(s.isApplianceUsed());

    // The two communities treat empty text differently: an empty read-only community is ignored
    // once one is set, while an empty read-write community replaces the stored one.
    s.setSnmpRO("public");
    s.setSnmpRO("");
    EXPECT_EQ(s.getSnmpRO(), "public");
    s.setSnmpRW("private");
    s.setSnmpRW("");
    EXPECT_EQ(s.getSnmpRW(), "");
    EXPECT_TRUE(s.isModified());
}

TEST(AccessDeviceSetting, ManagementAddressText) {
    const std::pair<const char*, const char*> cases[] = {
        {"10.1.2.3/24", "10.1.2.3"}, {"10.1.2.3", "10.1.2.3"}, {"10.1.2", "0.0.0.0"},
        {"300.1.1.1", "0.0.0.0"},    {"/24", "0.0.0.0"},       {"", "0.0.0.0"},
    };
    for (const auto& [text, stored] : cases) {
        DeviceSetting s;
        s.setManageIp(text);
        EXPECT_EQ(s.getManageIpAddr().textForm(), stored) << text;
    }
}

TEST(AccessDeviceSetting, LiveNamesAndCommunityFallbacks) {
    DeviceSetting s;
    // The live host name wins once it is set; until then the configured name stands in for it. The
    // read-only community falls back to the read-write one in the same way, but only while it is
    // empty.
    s.setHostName("r1");
    EXPECT_EQ(s.getRealHostName(), "r1");
    s.setLiveHostName("r1-live");
    EXPECT_EQ(s.getRealHostName(), "r1-live");
    s.setSnmpRW("rw");
    EXPECT_EQ(s.getSnmpROForLiveAccess(), "rw");
    s.setSnmpRO("ro");
    EXPECT_EQ(s.getSnmpROForLiveAccess(), "ro");
}

TEST(AccessDeviceSetting, SnmpInfoTakesTheVersionsCredentials) {
    DeviceSetting s;
    Sorrel_Snmpv3 v3;
    v3.nValue2 = 7;
    Sorrel_Snmpv3::SetText(v3.text1, "auth");
    s.SetSnmpV3(v3);
    s.setSNMPPort(1161);

    Sorrel_SnmpRoInfo info;
    // Filling the structure with a nonzero pattern shows that GetSnmpInfo writes the reserved
    // bytes and the unused credentials too, not just the fields that the version needs.
    std::memset(static_cast<void*>(&info), 0x55, sizeof info);
    s.setSnmpVersion(2);
    s.GetSnmpInfo(info);
    EXPECT_EQ(info.version, 2);
    EXPECT_EQ(info.port, 1161);
    EXPECT_STREQ(info.community, ""); // the read-only community even when empty
    EXPECT_EQ(info.v3, Sorrel_Snmpv3{});
    EXPECT_EQ(info.reserved[31], 0);
    EXPECT_EQ(info.reserved2[7], 0);

    s.setSnmpRW("rw");
    s.setSnmpRO(std::string(200, 'c'));
    s.GetSnmpInfo(info);
    EXPECT_EQ(std::string(info.community), std::string(127, 'c')); // cut, still terminated

    // The same structure is reused, so the empty community proves that the long text from the
    // version 2 call was cleared. Version 3 carries only the v3 block, and the unknown version 4
    // carries neither kind of credential.
    s.setSnmpVersion(3);
    s.GetSnmpInfo(info);
    EXPECT_STREQ(info.community, "");
    EXPECT_EQ(info.v3, v3);

    s.setSnmpVersion(4);
    s.GetSnmpInfo(info);
    EXPECT_STREQ(info.community, "");
    EXPECT_EQ(info.v3, Sorrel_Snmpv3{});
}

TEST(AccessDeviceSetting, SnmpV3ChangesCompareEveryMember) {
    DeviceSetting s;
    Sorrel_Snmpv3 v3;
    s.SetSnmpV3(v3);
    EXPECT_FALSE(s.isModified());
    // Only text3 differs from the stored block here, so a comparison that stopped at the earlier
    // members would miss the change.
    Sorrel_Snmpv3::SetText(v3.text3, "x");
    s.SetSnmpV3(v3);
    EXPECT_TRUE(s.isModified());
    EXPECT_EQ(Sorrel_Snmpv3::GetText(s.GetSnmpV3().text3), "x");
}

TEST(AccessDeviceSetting, DefaultLoginScript) {
    // A first command is inserted at index 2 of mode 0, after the password step, so that script
    // grows from three items to four. With empty text no blank step is added, and the hostname
    // prompt stays last either way.
    for (const std::string first : {"", "terminal length 0"}) {
        DeviceSetting s;
        s.defModeLoginScript(first);
        EXPECT_TRUE(s.isModified());
        EXPECT_TRUE(s.doesEnableLoginScript());
        const auto m0 = s.getLoginScript(0).GetExpectItems();
        const auto m1 = s.getLoginScript(1).GetExpectItems();
        // The sizes are asserted, not just expected, because the indexing below would run past the
        // end of a shorter list.
        ASSERT_EQ(m0.size(), first.empty() ? 3u : 4u);
        ASSERT_EQ(m1.size(), 3u);
        EXPECT_EQ(m0[0].strExpect, "username:");
        EXPECT_EQ(m0[0].strAnswer, "$(username)");
        EXPECT_EQ(m0[1].strAnswer, "$(password)");
        if (!first.empty()) {
            EXPECT_EQ(m0[2].strAnswer, first);
        }
        EXPECT_EQ(m0.back().strExpect, "$(hostname)>");
        EXPECT_EQ(m0.back().strAnswer, "");
        EXPECT_EQ(m1[0].strAnswer, "enable");
        EXPECT_EQ(m1[1].strAnswer, "$(privilege password)");
        EXPECT_EQ(m1[2].strExpect, "$(hostname)#");
        for (const auto& item : m1)
            EXPECT_EQ(item.nStepMode, 1);
        EXPECT_TRUE(s.getLoginScript(2).GetExpectItems().empty());
    }
}

TEST(AccessDeviceSetting, DeviceModesRoundTripAndOlderForm) {
    DeviceSetting a;
    a.defModeLoginScript("");
    DeviceSetting b;
    b.setDeviceModes(a.getDeviceModeString());
    EXPECT_EQ(b.getDeviceModeString(), a.getDeviceModeString());
    EXPECT_TRUE(b.isModified());

    // The same text again changes nothing.
    DeviceSetting c;
    c.setDeviceModes(c.getDeviceModeString());
    EXPECT_FALSE(c.isModified());

    // The older form: prompt placeholders of modes 0 and 1 are resolved, only the first kind found.
    DeviceSetting d;
    // A prompt other than the default "Username:" shows that the placeholder is filled from this
    // record. In the row below, $(login prompt) becomes "login:" while $(password prompt) in the
    // same field stays as text.
    d.setLoginPrompt("login:");
    d.setDeviceModes("device modes,1,1\n0,x,y,$(login prompt) $(password prompt),admin,1\n");
    const auto m0 = d.getLoginScript(0).GetExpectItems();
    ASSERT_EQ(m0.size(), 1u);
    EXPECT_EQ(m0[0].strExpect, "login: $(password prompt)");
    EXPECT_TRUE(m0[0].bFlag);
    EXPECT_TRUE(d.getLoginScript(1).GetExpectItems().empty());
    EXPECT_TRUE(d.doesEnableLoginScript());
}

TEST(AccessDeviceSetting, CopyDataKeepsTheTargetsFileTime) {
    DeviceSetting a;
    a.setHostName("r1");
    a.setFileTime(FILETIME{5, 6});
    DeviceSetting b;
    b.setFileTime(FILETIME{7, 8});
    // The host name travels to b but b keeps its own file time of 7 and 8, and a null target is
    // ignored. The copy constructor further down differs: it takes over the file time and the
    // raised flag as well.
    a.CopyData(&b);
    a.CopyData(nullptr);
    EXPECT_EQ(b.getHostName(), "r1");
    EXPECT_FALSE(b.isModified());
    EXPECT_EQ(b.getFileTime().dwLowDateTime, 7u);
    DeviceSetting c(a);
    EXPECT_TRUE(c.isModified());
    EXPECT_EQ(c.getFileTime().dwLowDateTime, 5u);
}

} // namespace
