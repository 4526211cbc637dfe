/*
 * Checks which paths the folder getters of OVFileSystem return and whether the folders then exist
 * on disk. Expected paths start at the test root, or at a data home when the root is read-only.
 * The tests also change process-wide state: the settings user, the run model, the share folders
 * and the working directory. The run model and the working directory are put back at the end of
 * the tests that change them, because the current user's folder and relative paths depend on them.
 */
#include "core/settings/conf.h"
#include "core/settings/global_set.h"
#include "core/settings/ov_environment.h"
#include "core/storage/ov_file_system.h"
#include "core/storage/sorrel_process_error.h"
#include "core/tests/read_only_root.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string Root() {
    return vexa::test::RootDir() + "/";
}

TEST(SettingsUserFolders, InstallationFolders) {
    // The getters run while this table is filled, before the first check, so created describes the
    // disk after the last of them. UserData/User/ is false because none of these calls makes it.
    const struct {
        std::string got;
        std::string expected;
        bool created;
    } cases[] = {
        {OVFileSystem::GetSystemResourceDemoFolder(), Root() + "Resource/demo/", false},
        {OVFileSystem::GetUserDataFolder(), Root() + "UserData/", true},
        {OVFileSystem::GetUserRootFolder(), Root() + "UserData/User/", false},
        {OVFileSystem::GetUAPRootFolder(), Root() + "UserData/UAP/", true},
        {OVFileSystem::GetFailedFileFolder(), Root() + "log/FailedFiles/", true},
        {OVFileSystem::GetLogFolder(), Root() + "log/", true},
        {OVFileSystem::GetScriptFilePath("x"), Root() + "Resource/OV_Perl/x.pl", false},
        {OVFileSystem::GetPythonExepath(), OVFileSystem::GetSystemBinFolder() + "python", false},
        {OVFileSystem::GetPerlExepath(), OVFileSystem::GetSystemBinFolder() + "perl", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.expected);
        EXPECT_EQ(fs::is_directory(c.expected), c.created) << c.expected;
    }
}

// A read-only installation: the log folder and the failed-file copies move with UserData into the data
// home, and nothing is made under the root.
TEST(SettingsUserFolders, LogFoldersMoveWithUserDataFromAReadOnlyRoot) {
    // The guard needs a name: an unnamed temporary would be destroyed at the end of this line,
    // before the checks.
    vexa::test::ReadOnlyRoot readOnly;
    const std::string home = vexa::test::ReadOnlyRoot::DataHome();
    ASSERT_EQ(OVFileSystem::GetUserDataFolder(), home + "UserData/");
    EXPECT_EQ(OVFileSystem::GetLogFolder(), home + "log/");
    EXPECT_TRUE(fs::is_directory(home + "log"));
    const std::string failed = OVFileSystem::GetFailedFileFolder();
    EXPECT_EQ(failed, home + "log/FailedFiles/");
    EXPECT_TRUE(fs::is_directory(failed));

    vexa::test::WriteFile(vexa::test::TempPath("in/bad.cfg"), "config");
    // The file arrives under its bare name, so in/bad.cfg becomes log/FailedFiles/bad.cfg.
    MvParseFailedFile(vexa::test::TempPath("in/bad.cfg"));
    EXPECT_EQ(vexa::test::ReadFile(failed + "bad.cfg"), "config");
    EXPECT_FALSE(fs::exists(Root() + "log"));
}

TEST(SettingsUserFolders, TheViewerUsesTheFixedUserWhateverTheSettingsHold) {
    // Run model 7 is one of the models with a fixed user; with 0, 4, 5 or 6 the name alice would
    // be used instead.
    ASSERT_EQ(OVEnvironment::Instance()->GetCurrentVersion().GetRunModel(), 7);
    CGlobalSet::Instance()->SetCurUser("alice");
    EXPECT_EQ(OVFileSystem::GetCurrentUser(), "orvant");
    const std::string user = Root() + "UserData/User/orvant/";
    EXPECT_EQ(OVFileSystem::GetCurrentUserFolder(), user);
    EXPECT_EQ(OVFileSystem::GetMessageFolder(), user + "Message/");
    EXPECT_EQ(OVFileSystem::GetTempFolderOfCurrentUser(), user + "Temp/");
    EXPECT_EQ(OVFileSystem::GetRecvFilePath(), user + "Received Files/");
    // The getters above only build text; none of them has made the user folder.
    EXPECT_FALSE(fs::exists(user));

    // The parent is missing: the path comes back anyway.
    EXPECT_EQ(OVFileSystem::GetCliSessionSchemaFolder(), user + "CliSchema/");
    EXPECT_FALSE(fs::exists(user + "CliSchema"));

    fs::create_directories(Root() + "UserData/User");
    OVFileSystem::CreateUserFolder();
    for (const char* sub : {"", "Temp", "Message", "resource", "resource/Startpage"})
        EXPECT_TRUE(fs::is_directory(user + sub)) << sub;
    EXPECT_EQ(OVFileSystem::GetTempUnknownFolderOfCurrentUser(), user + "TempUnknown/");
    EXPECT_EQ(OVFileSystem::GetTempOVImplogFolderOfCurrentUser(), user + "OVImplog/");
    EXPECT_TRUE(fs::is_directory(user + "TempUnknown"));
    EXPECT_TRUE(fs::is_directory(user + "OVImplog"));
}

TEST(SettingsUserFolders, OtherRunModelsUseTheSettingsUserMadeFileSafe) {
    // This is a reference into the shared instance, so each SetRunModel below changes what the
    // whole process sees until the saved value returns.
    CVersion& version = OVEnvironment::Instance()->GetCurrentVersion();
    const enumOVVersionType saved = version.GetRunModel();
    CGlobalSet::Instance()->SetCurUser("a/b");
    for (int model : {0, 4, 5, 6}) {
        version.SetRunModel(enumOVVersionType(model));
        // The slash becomes %a, so a/b gives a%ab; left alone it would split the user folder into
        // two levels.
        EXPECT_EQ(OVFileSystem::GetCurrentUser(), "a%ab") << model;
        EXPECT_EQ(OVFileSystem::GetCurrentUserFolder(), Root() + "UserData/User/a%ab/");
    }
    for (int model : {1, 2, 3, 7}) {
        version.SetRunModel(enumOVVersionType(model));
        EXPECT_EQ(OVFileSystem::GetCurrentUser(), "orvant") << model;
    }
    version.SetRunModel(saved);
}

TEST(SettingsUserFolders, ShareAndExternalDocumentFolders) {
    EXPECT_EQ(OVFileSystem::GetShareFolder(), "");
    OVFileSystem::SetShareFolder("/srv/share");
    // A slash is added only when the text does not already end in a separator, and the backslash
    // at the end of the next value counts as one.
    EXPECT_EQ(OVFileSystem::GetShareFolder(), "/srv/share/");
    OVFileSystem::SetShareFolder("D:\\share\\");
    EXPECT_EQ(OVFileSystem::GetShareFolder(), "D:\\share\\");
    OVFileSystem::SetGlobalShareFolder("/g");
    EXPECT_EQ(OVFileSystem::GetGlobalShareFolder(), "/g/");
    EXPECT_EQ(CConf("graphics.ini").GetIniKeyValue("ObjectsExchange", "ShareFolder"), "D:\\share\\");

    const std::string doc = Root() + "UserData/ExternalDoc/";
    // With nothing stored, the getter returns the default, and afterwards the folder exists and
    // Graphics.ini holds the path.
    EXPECT_EQ(OVFileSystem::GetExternalDocFolder(), doc);
    EXPECT_TRUE(fs::is_directory(doc));
    EXPECT_EQ(CConf("Graphics.ini").GetIniKeyValue("Folder", "ExternalDoc"), doc);
    OVFileSystem::SetExternalDocFolder("/docs");
    EXPECT_EQ(OVFileSystem::GetExternalDocFolder(), "/docs"); // a stored value is kept as it is
}

TEST(SettingsUserFolders, WorkingDirectory) {
    const fs::path before = fs::current_path();
    OVFileSystem::SetWorkingDirectory(vexa::test::TempDir().c_str());
    EXPECT_EQ(fs::current_path(), fs::path(vexa::test::TempDir()));
    OVFileSystem::SetWorkingDirectory((vexa::test::TempDir() + "/missing").c_str());
    // A folder that does not exist leaves the working directory where it was.
    EXPECT_EQ(fs::current_path(), fs::path(vexa::test::TempDir()));
    OVFileSystem::SetWorkingDirectory(nullptr);
    // Null selects the bin folder. The comparison is between the folders themselves, so a trailing
    // slash or a symbolic link in the path makes no difference.
    EXPECT_TRUE(fs::equivalent(fs::current_path(), OVFileSystem::GetSystemBinFolder()));
    fs::current_path(before);
}

} // namespace
