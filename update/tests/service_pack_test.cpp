/*
 * Checks what happens to service packs that are already unpacked in the Updates folder: installing
 * them over the root, undoing that from the uninstall list, discarding them, and finding out
 * whether the user may write to the installation. No server is involved; each test writes the pack
 * folders and update_local.ini by hand. The UNZIP_DIRS section ties the steps together, since its
 * count and folder names tell the facade which packs are waiting.
 */
#include "update/launcher/chk_upd_facade.h"

#include "update/apply/update_apply.h"

#include "testing/file_helpers.h"

#include <gtest/gtest.h>

using namespace vexa::test;

namespace {

class ServicePackTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = TempPath("install/");
        updates = root + "Updates/";
        WriteFile(root + "bin/old.txt", "old");
        facade.SetFolders(root + "bin/", root, updates);
        facade.SetQuick(true);
    }
    std::string root, updates;
    OVChkUpdFacade facade;
};

TEST_F(ServicePackTest, InstalledPacksAreRecordedAndUninstalledAgain) {
    WriteFile(updates + "sp1/bin/old.txt", "replaced");
    WriteFile(updates + "sp1/bin/new.txt", "new");
    WriteFile(updates + "sp1/plugins/deep/p.txt", "plugin");
    WriteFile(updates + "update_local.ini", "[UNZIP_DIRS]\r\nCount=1\r\nSpDir0=sp1\r\n");
    ASSERT_TRUE(facade.InstallSps());
    EXPECT_EQ(ReadFile(root + "bin/old.txt"), "replaced");
    EXPECT_EQ(ReadFile(root + "plugins/deep/p.txt"), "plugin");
    EXPECT_FALSE(Exists(updates + "sp1")) << "a moved pack leaves nothing behind";
    EXPECT_EQ(vexa::update::ini::GetInt(updates + "update_local.ini", "UNZIP_DIRS", "Count", -1), 0);
    // Only what did not exist before is listed, a folder's contents before the folder.
    EXPECT_EQ(ReadFile(updates + "uninstall_list.txt"),
              "1," + root + "bin/new.txt\r\n1," + root + "plugins/deep/p.txt\r\n0," + root + "plugins/deep/\r\n0," +
                  root + "plugins/\r\n");

    ASSERT_TRUE(facade.Uninstall());
    EXPECT_FALSE(Exists(root + "bin/new.txt"));
    EXPECT_FALSE(Exists(root + "plugins"));
    EXPECT_EQ(ReadFile(root + "bin/old.txt"), "replaced") << "a replaced file is not listed";
    EXPECT_FALSE(facade.Uninstall()) << "without a list";
}

// A pack is laid over the root like a program package: it may not name the files the update machinery
// keeps its books in (the administrator's settings, the apply's journal, the service-pack records).
TEST_F(ServicePackTest, APackNamingBookkeepingFilesChangesNoneOfThem) {
    struct Case {
        const char* path;   // below the root
        const char* before; // nullptr: absent
    };
    const Case cases[] = {
        {"conf/updateParams.ini", "[URL]\r\nAllowHttp=0\r\n"},
        {"Conf/UpdateParams.ini", nullptr},
        {".update/journal", nullptr},
        {"Updates/uninstall_list.txt", "1,/kept\r\n"},
        {"bin/tempNewProgram/newprogram/bin/viewer", nullptr},
    };
    // Clears the whole root so that no file from the previous case can decide this one.
    for (const Case& c : cases) {
        vexa::update::RemoveTree(root);
        WriteFile(root + "bin/old.txt", "old");
        if (c.before)
            WriteFile(root + c.path, c.before);
        WriteFile(updates + "sp1/bin/old.txt", "replaced");
        // The content would allow plain HTTP if it reached the settings, which the AllowsHttp
        // check below would show.
        WriteFile(updates + std::string("sp1/") + c.path, "[URL]\r\nAllowHttp=1\r\n");
        WriteFile(updates + "update_local.ini", "[UNZIP_DIRS]\r\nCount=1\r\nSpDir0=sp1\r\n");
        facade.InstallSps();
        if (c.before) {
            EXPECT_EQ(ReadFile(root + c.path), c.before) << c.path;
        } else {
            EXPECT_FALSE(Exists(root + c.path)) << c.path;
        }
        // The pack counts as used up even though one of its files was refused, so it does not stay
        // waiting.
        EXPECT_EQ(vexa::update::ini::GetInt(updates + "update_local.ini", "UNZIP_DIRS", "Count", -1), 0)
            << c.path;
        EXPECT_FALSE(facade.AllowsHttp()) << c.path;
    }
}

TEST_F(ServicePackTest, DiscardStepsTheIndexBack) {
    WriteFile(updates + "sp3/a.txt", "a");
    WriteFile(updates + "sp4/b.txt", "b");
    WriteFile(updates + "update_local.ini",
              "[LOCAL]\r\nLastSpIndex=4\r\n[UNZIP_DIRS]\r\nCount=2\r\nSpDir0=sp3\r\nSpDir1=sp4\r\n");
    ASSERT_TRUE(facade.DiscardSps());
    EXPECT_FALSE(Exists(updates + "sp3"));
    EXPECT_FALSE(Exists(updates + "sp4"));
    // The index goes back by the number of discarded packs, 4 - 2 = 2, so packs 3 and 4 fall into
    // the next range again.
    EXPECT_EQ(vexa::update::ini::GetInt(updates + "update_local.ini", "LOCAL", "LastSpIndex", -9), 2);
    EXPECT_EQ(vexa::update::ini::GetInt(updates + "update_local.ini", "UNZIP_DIRS", "Count", -1), 0);
}

TEST_F(ServicePackTest, PrivilegeIsTheWriteTestAndTheUserId) {
    // 1 means the folder is writable and the user is root, 2 writable without being root, and 0
    // not writable.
    EXPECT_EQ(facade.VerifyPrivilege(), ::geteuid() == 0 ? 1 : 2);
    EXPECT_FALSE(Exists(root + "OrvantMk"));
    // A plain file under the probe's name makes creating the folder fail even for root, whom
    // permission bits would not stop.
    WriteFile(root + "OrvantMk", "a file where the probe folder goes");
    EXPECT_EQ(facade.VerifyPrivilege(), 0);
    EXPECT_EQ(facade.CheckUserAnAdmin(), ::geteuid() == 0);
}

} // namespace
