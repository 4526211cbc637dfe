/*
 * Checks adapter listing and filtering against a directory tree that stands in for the system's,
 * and the enter and exit lines that FuncInfo logs. SetNetAdapterRoot chooses the tree, and the
 * choice lasts across calls, so the fixture sets it before each adapter test and sets it again
 * afterwards. Permanent addresses are still asked of the kernel, whichever tree is used.
 */
#include "core/runtime/func_info.h"
#include "core/runtime/net_adapter.h"
#include "testing/log_capture.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>
#include <log4cpp/Category.hh>
#include <log4cpp/Priority.hh>

#include <list>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class NetAdapter : public ::testing::Test {
protected:
    void SetUp() override { SetNetAdapterRoot(std::string(VEXA_TEST_DATA_DIR) + "/netif"); }
    void TearDown() override { SetNetAdapterRoot(""); }
};

TEST_F(NetAdapter, NamesByType) {
    struct Case {
        int type;
        std::list<std::string> names;
    };
    for (const Case& c :
         {Case{-1, {"enpfix0", "lo", "ppp0", "veth1", "wlan0"}}, Case{6, {"enpfix0", "veth1"}},
          Case{71, {"wlan0"}}, Case{24, {"lo"}}, Case{23, {"ppp0"}}, Case{131, {}}}) {
        SCOPED_TRACE(c.type);
        // The earlier entry shows that names are appended: had the list been cleared, pop_front
        // would not remove "kept".
        std::list<std::string> out = {"kept"};
        EXPECT_TRUE(GetNetAdapterNames(out, c.type, 12345));
        out.pop_front();
        EXPECT_EQ(out, c.names);
    }
    SetNetAdapterRoot(vexa::test::TempPath("no-such-tree"));
    std::list<std::string> out;
    // A missing tree is a failure, whereas a type that matches nothing, such as 131 above,
    // succeeds with no names.
    EXPECT_FALSE(GetNetAdapterNames(out, -1, 0));
}

TEST_F(NetAdapter, PhysicalMeansBackedByADevice) {
    EXPECT_TRUE(IsPhysicalNetAdapter("enpfix0"));
    EXPECT_TRUE(IsPhysicalNetAdapter("wlan0"));
    EXPECT_FALSE(IsPhysicalNetAdapter("veth1"));
    EXPECT_FALSE(IsPhysicalNetAdapter("lo"));
    // This path leads back to enpfix0 inside the tree, yet it is refused because it is not a plain
    // name.
    EXPECT_FALSE(IsPhysicalNetAdapter("../netif/enpfix0"));
    EXPECT_FALSE(IsPhysicalNetAdapter(nullptr));
}

TEST_F(NetAdapter, PermanentAddressRefusesBadNames) {
    EXPECT_EQ(DriverGetMACadress(""), "");
    EXPECT_EQ(DriverGetMACadress(nullptr), "");
    EXPECT_EQ(DriverGetMACadress("no-such-adapter0"), "");
    // Linux interface names hold at most 15 characters; this one has 34.
    EXPECT_EQ(DriverGetMACadress("a-name-far-too-long-for-the-kernel"), "");
}

TEST_F(NetAdapter, OnlyPhysicalEthernetAdaptersAreAsked) {
    // enpfix0 exists only in the fixture, so the kernel's answer fails and adds "" once.
    EXPECT_EQ(DriverGetMACadresses(), (std::set<std::string>{""}));
    // Only wireless and virtual adapters: nothing.
    const std::string root = vexa::test::TempPath("net");
    // Each adapter misses one condition: wlan0 has a device but is wireless, veth0 is not wireless
    // but has no device.
    vexa::test::WriteFile(root + "/wlan0/type", "1\n");
    vexa::test::WriteFile(root + "/wlan0/wireless/x", "");
    vexa::test::WriteFile(root + "/wlan0/device/uevent", "");
    vexa::test::WriteFile(root + "/veth0/type", "1\n");
    SetNetAdapterRoot(root);
    EXPECT_TRUE(DriverGetMACadresses().empty());
}

TEST(FuncInfo, LogsEnterAndExitAlsoThroughAnException) {
    log4cpp::Category::getInstance("funinfo").setPriority(log4cpp::Priority::INFO);
    vexa::test::LogCapture capture("funinfo");
    { FuncInfo trace("Load", "file.ini"); }
    try {
        FuncInfo trace("Save", "");
        // Unwinding destroys trace before the handler is entered, which writes the exit line.
        throw std::runtime_error("x");
    } catch (const std::exception&) {
    }
    const std::string info = std::to_string(log4cpp::Priority::INFO) + " ";
    EXPECT_EQ(capture.lines, (std::vector<std::string>{info + "Enter Load : file.ini", info + "Exit  Load",
                                                       info + "Enter Save : ", info + "Exit  Save"}));
}

} // namespace
