/*
 * Checks the shared records of the current baseline and project, and the property bar device name.
 * The getters and the pointers reach the same storage, so a write through a pointer shows up in
 * the next getter call. The two tests that write put blank values back at their end, because the
 * zero-start test holds in any order only if they do.
 */
#include "core/db/curr_baseline_info.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DbCurrentRecords, StartZeroFilled) {
    EXPECT_EQ(static_cast<long long>(GetCurrentBaselineGUID()), 0);
    EXPECT_EQ(static_cast<long long>(GetCurrentProjectGUID()), 0);
    EXPECT_FALSE(GetCurrentBaselineGUID().IsValid());
    EXPECT_EQ(GetValidAdoDB(nullptr), nullptr);
    EXPECT_EQ(GetCurrBaselineFileSystem(), nullptr);
    EXPECT_EQ(GetCurrProjectFileSystem(), nullptr);
    EXPECT_STREQ(GetPropertybarDeviceName(), "");
    EXPECT_EQ(GetCurrBaselineInfo(), GetCurrBaselineInfo());
    EXPECT_NE(GetCurrProjectInfo(), nullptr);
}

TEST(DbCurrentRecords, ClientsWriteThroughThePointers) {
    // Made-up addresses serve as two distinct identities. They may only be stored, compared and
    // handed back, since reading through one would crash.
    auto* db = reinterpret_cast<CAdoSqlEx*>(0x1000);
    auto* other = reinterpret_cast<CAdoSqlEx*>(0x2000);
    EXPECT_EQ(GetValidAdoDB(other), other);
    GetCurrBaselineInfo()->m_pAdoDB = db;
    GetCurrBaselineInfo()->m_guid = OVGuid2(5);
    GetCurrProjectInfo()->m_guid = OVGuid2(6);
    // A null argument falls back to the stored connection, while a non-null one wins over it.
    EXPECT_EQ(GetValidAdoDB(nullptr), db);
    EXPECT_EQ(GetValidAdoDB(other), other);
    EXPECT_EQ(static_cast<long long>(GetCurrentBaselineGUID()), 5);
    EXPECT_EQ(static_cast<long long>(GetCurrentProjectGUID()), 6);
    *GetCurrBaselineInfo() = _CurrBaselineInfo();
    *GetCurrProjectInfo() = _CurrProjectInfo();
}

TEST(DbCurrentRecords, PropertyBarNameIsCutAndComparedExactly) {
    const std::string longName(300, 'd');
    SetPropertybarDeviceName(longName.c_str());
    EXPECT_EQ(std::string(GetPropertybarDeviceName()), longName.substr(0, 259));
    // Only the stored side is cut, to 259 bytes, so the full 300-character name no longer equals
    // it.
    EXPECT_FALSE(IsPropertybarDeviceName(longName.c_str()));
    EXPECT_TRUE(IsPropertybarDeviceName(longName.substr(0, 259).c_str()));

    SetPropertybarDeviceName("Router-1");
    EXPECT_TRUE(IsPropertybarDeviceName("Router-1"));
    EXPECT_FALSE(IsPropertybarDeviceName("router-1"));
    EXPECT_FALSE(IsPropertybarDeviceName(nullptr));
    // Null leaves the stored name alone; an empty string is what clears it.
    SetPropertybarDeviceName(nullptr);
    EXPECT_STREQ(GetPropertybarDeviceName(), "Router-1");

    // A cut never splits a UTF-8 character: 258 bytes and a two-byte letter leave 258 bytes.
    const std::string utf8 = std::string(258, 'x') + "\xC3\xA9" + "tail";
    SetPropertybarDeviceName(utf8.c_str());
    EXPECT_EQ(std::string(GetPropertybarDeviceName()), std::string(258, 'x'));
    SetPropertybarDeviceName("");
}

} // namespace
