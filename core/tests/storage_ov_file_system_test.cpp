/*
 * Compares the installation paths with the root folder of the test environment. The getters return
 * paths that end in a slash, whether or not the folder exists. The temp folder is the exception in
 * that asking for it also creates its last level.
 */
#include "core/storage/ov_file_system.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace {
// A failing stat counts as no folder, so a missing path gives false. stat follows links, so a link
// to a folder passes.
bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
} // namespace

TEST(StorageOvFileSystem, InstallationFolders) {
    const std::string root = vexa::test::RootDir() + "/";
    EXPECT_EQ(OVFileSystem::GetSystemRootFolder(), root);
    EXPECT_EQ(OVFileSystem::GetSystemConfFolder(), root + "conf/");
    EXPECT_EQ(OVFileSystem::GetSystemDataFolder(), root + "UserData/SystemData/");
    EXPECT_EQ(OVFileSystem::GetSystemResourceFolder(), root + "Resource/");
    EXPECT_FALSE(IsFolder(root + "UserData/SystemData"))
        << "getters other than the temp folder create nothing";

    std::string bin = OVFileSystem::GetSystemBinFolder();
    ASSERT_FALSE(bin.empty());
    EXPECT_EQ(bin.back(), '/');
    struct stat st {};
    EXPECT_EQ(::stat((bin + "libcoreutil.so").c_str(), &st), 0) << "the folder that holds the core library";
}

TEST(StorageOvFileSystem, TempFolderIsCreatedOneLevel) {
    const std::string root = vexa::test::RootDir() + "/";
    EXPECT_EQ(OVFileSystem::GetTempFolder(), root + "UserData/Temp/");
    EXPECT_TRUE(IsFolder(root + "UserData/Temp"));
    EXPECT_EQ(OVFileSystem::GetTempFolder(), root + "UserData/Temp/") << "an existing folder is fine";

    // Parents are never created: without UserData the path comes back without existing.
    ASSERT_EQ(::rmdir((root + "UserData/Temp").c_str()), 0);
    // rmdir removes empty folders only, so UserData must hold nothing besides Temp at this point.
    ASSERT_EQ(::rmdir((root + "UserData").c_str()), 0);
    EXPECT_EQ(OVFileSystem::GetTempFolder(), root + "UserData/Temp/");
    EXPECT_FALSE(IsFolder(root + "UserData"));
}
