/*
 * Checks how the install root, the user data folder and the settings file follow from environment
 * variables and from whether folders can be written. The variables and the folder check hook
 * belong to the whole process, so each expectation depends on the calls made just before it.
 */
#include "platform/os/install_root.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(InstallRoot, FollowsTheEnvironmentOverride) {
    // The expected slash is added to a root that may lack one, while "/opt/vexa/" below must not
    // gain a second.
    EXPECT_EQ(vexa::os::InstallRoot(), vexa::test::RootDir() + "/");
    setenv("VEXA_ROOT", "/opt/vexa/", 1);
    EXPECT_EQ(vexa::os::InstallRoot(), "/opt/vexa/");
}

TEST(InstallRoot, WithoutOverrideIsTheParentOfTheModuleFolder) {
    unsetenv("VEXA_ROOT");
    std::string module = vexa::os::ModuleFolder();
    std::string root = vexa::os::InstallRoot();
    ASSERT_EQ(root.back(), '/');
    EXPECT_EQ(module.rfind(root, 0), 0u);
    // The next slash after the root must be the module path's last character, so the module lies
    // exactly one level down: with root "/a/" and module "/a/bin/", the search from 3 finds 6,
    // which is 7 - 1.
    EXPECT_EQ(module.find('/', root.size()), module.size() - 1);
}

} // namespace

namespace {

TEST(InstallRoot, UserDataMovesToTheDataHomeWhenTheRootIsReadOnly) {
    const std::string root = vexa::test::RootDir() + "/";
    EXPECT_EQ(vexa::os::UserDataRoot(), root + "UserData/");

    // A root that cannot be written (here: one that does not exist, which holds for every user).
    setenv("VEXA_ROOT", (vexa::test::TempDir() + "/missing").c_str(), 1);
    setenv("XDG_DATA_HOME", (vexa::test::TempDir() + "/data").c_str(), 1);
    EXPECT_EQ(vexa::os::UserDataRoot(), vexa::test::TempDir() + "/data/orvant/UserData/");
    // Without XDG_DATA_HOME the choice falls to .local/share below HOME.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(vexa::os::UserDataRoot(), "/home/someone/.local/share/orvant/UserData/");
}

} // namespace

namespace {

// Stands in for the real folder check, so even an existing, writable conf counts as read-only.
bool NothingWritable(const std::string&) {
    return false;
}

TEST(InstallRoot, SettingsAreWrittenInTheConfigurationHomeWhenConfIsReadOnly) {
    const std::string root = vexa::test::RootDir() + "/";
    EXPECT_EQ(vexa::os::WritableSettingsFile(), root + "conf/Graphics.ini");

    // Root passes any permission check, so the decision is made read-only through the hook.
    vexa::os::SetWritableFolderCheck(&NothingWritable);
    EXPECT_FALSE(vexa::os::IsWritableFolder(root + "conf"));
    setenv("XDG_CONFIG_HOME", (vexa::test::TempDir() + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (vexa::test::TempDir() + "/data").c_str(), 1);
    EXPECT_EQ(vexa::os::WritableSettingsFile(), vexa::test::TempDir() + "/config/orvant/Graphics.ini");
    EXPECT_EQ(vexa::os::UserDataRoot(), vexa::test::TempDir() + "/data/orvant/UserData/");
    setenv("XDG_CONFIG_HOME", "relative/config", 1); // ignored, as the base directory rules say
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(vexa::os::WritableSettingsFile(), "/home/someone/.config/orvant/Graphics.ini");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    // A null hook brings the real check back, which the next line proves; left in place, the
    // replacement would also decide for later tests in this process.
    vexa::os::SetWritableFolderCheck(nullptr);
    EXPECT_TRUE(vexa::os::IsWritableFolder(root + "conf"));
}

} // namespace
