/*
 * Checks which paths the baseline file system hands out, which of those folders it creates while
 * doing so, and how settings change them. Static getters depend on the process-wide baseline and
 * project records, so the fixture points these at its own objects. Two objects are used: one
 * rooted in a folder named after id 1a2b, and one without a root, which shows what comes back when
 * there is nothing to build a path on. Folder creation is checked on the disk after the call, so
 * the order of calls within a test matters.
 */
#include "core/base/pathname.h"
#include "core/catalog/document_type.h"
#include "core/db/curr_baseline_info.h"
#include "core/settings/conf.h"
#include "core/storage/ov_file_system.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using vexa::test::TempPath;

namespace {

// False for a missing path as well as for a plain file, so a path getter that returns a file name
// also counts as "no folder".
bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Nothing is sorted here, yet callers compare with sorted lists, so this relies on the order in
// which the snapshot gives its names.
std::vector<std::string> TreeOf(const std::string& root) {
    std::vector<std::string> names;
    for (const auto& [name, content] : vexa::test::Snapshot(root))
        names.push_back(name);
    return names;
}

// The settings object is a temporary that ends with the statement, so the value has to be stored
// where the code under test finds it through an object of its own.
void SetFixGraphics(const char* section, const char* key, const char* value) {
    CConf("fix_Graphics.ini").SetValue(section, key, value);
}

// Points the current baseline and project at the test's objects and restores the records after.
class StorageLayout : public ::testing::Test {
protected:
    void SetUp() override {
        // Copies of the whole records, taken before a test changes them, so that TearDown can put
        // back each field.
        m_baseline = *GetCurrBaselineInfo();
        m_project = *GetCurrProjectInfo();
        ::mkdir(TempPath("B").c_str(), 0777);
        ::mkdir(F.c_str(), 0777);
        // The id comes from the last folder name, read as hex, so this object gets 0x1a2b.
        fs.SetRootFolder(F.c_str());
    }
    // Runs after a failed assertion too. Without it the global record would keep a pointer to a
    // file system object that dies with the fixture.
    void TearDown() override {
        *GetCurrBaselineInfo() = m_baseline;
        *GetCurrProjectInfo() = m_project;
    }
    // The record only borrows the pointer, so the object must live until TearDown. A project id of
    // 0 stands for no current project.
    void MakeCurrent(OVGuid2 baseline, OVFileSystem* system, OVGuid2 project) {
        GetCurrBaselineInfo()->m_guid = baseline;
        GetCurrBaselineInfo()->m_pFileSystem = system;
        GetCurrProjectInfo()->m_guid = project;
    }

    const std::string root = vexa::test::RootDir() + "/";
    // The last folder must stay the hex form of the id that tests pass as 0x1a2b, since paths
    // built from the id and paths built from the root are expected to be the same.
    const std::string F = TempPath("B/1a2b/");
    OVFileSystem fs;
    // Never given a root folder.
    OVFileSystem plain;

private:
    _CurrBaselineInfo m_baseline;
    _CurrProjectInfo m_project;
};

} // namespace

TEST(StorageDocumentType, FolderNames) {
    EXPECT_EQ(DocumentType::GetDocumentFolderName(1), "DeviceList");
    EXPECT_EQ(DocumentType::GetDocumentFolderName(7), "Tulvar");
    EXPECT_EQ(DocumentType::GetDocumentFolderName(9), "ProtectedConfigSet");
    EXPECT_EQ(DocumentType::GetDocumentFolderName(11), "ImplementConsole");
    EXPECT_EQ(DocumentType::GetDocumentFolderName(13), "Maskel");
    EXPECT_EQ(DocumentType::GetDocumentFolderName(17), "LinkGroup");
    // 12 is a gap inside the used range, while 0 and 18 lie just outside it. Numbers without a
    // folder give an empty name.
    for (int none : {0, 12, 18, -1})
        EXPECT_EQ(DocumentType::GetDocumentFolderName(none), "") << none;
}

TEST_F(StorageLayout, PathsAndWhatTheyCreate) {
    // The folder "one" is not made here, so the first data set case also needs the data set folder
    // to be made before the subfolder in it.
    const std::string sets = TempPath("sets/one");
    ::mkdir(TempPath("sets").c_str(), 0777); // creation makes one level only
    MakeCurrent(0x1a2b, &fs, 0);
    struct Case {
        const char* what;
        // Held as a function so that the call runs in the loop, right before its folder is looked
        // for, and not while the table is built.
        std::function<std::string()> get;
        std::string expected;
        bool created; // whether the folder exists afterwards
    };
    // Rows share one disk and run in order, so a row that creates a folder can change what a later
    // one finds. Ids are written as unsigned hex, which turns -1 into sixteen f. Where a row
    // passes a root, the id is added below it: B gives B/1a2b/User/orvant/, while F, which already
    // ends in 1a2b, gives a second 1a2b level.
    const std::vector<Case> cases = {
        {"baseline folder, root without separator",
         [] { return OVFileSystem::GetBaselineFolder(0x1a2b, "D:/data"); }, "D:/data/1a2b/", false},
        {"baseline folder, root with separator",
         [] { return OVFileSystem::GetBaselineFolder(0x1a2b, "D:/data/"); }, "D:/data/1a2b/", false},
        {"default baseline folder", [] { return OVFileSystem::GetBaselineFolder(0x1a2b, nullptr); },
         root + "UserData/Baseline/1a2b/", false},
        {"default baseline root", [] { return OVFileSystem::GetBaselineRootFolder(); },
         root + "UserData/Baseline/", true},
        {"invalid id", [] { return OVFileSystem::GetBaselineFolder(-1, "r/"); }, "r/ffffffffffffffff/",
         false},
        {"project root of a given user",
         [&] { return OVFileSystem::GetProjectRootFolder(0x1a2b, "orvant", TempPath("B").c_str()); },
         F + "User/orvant/", false}, // its parent "User" does not exist yet
        {"project folder",
         [&] { return OVFileSystem::GetProjectFolder(0x3c4d, 0x1a2b, "orvant", F.c_str()); },
         F + "1a2b/User/orvant/Proj_3c4d/", false},
        {"sys device list", [&] { return fs.GetSysDeviceListFolder(); }, F + "DeviceList/SysDeviceList/",
         true},
        {"ip cluster is not created", [&] { return fs.GetDeviceListIPCludeserFolder(); },
         F + "DeviceList/IpCluster/", false},
        {"mpls cloud under the config files", [&] { return fs.GetConfigFolderMplsCloudSub(); },
         F + "ConfigFile/MplsCloud/", true},
        {"L2 table of kind 1", [&] { return fs.GetL2TopologyFile(1); }, F + "L2Topo/OneIPTable.csv", false},
        {"L2 kind 5 is the folder", [&] { return fs.GetL2TopologyFile(5); }, F + "L2Topo/", true},
        {"data set recent", [&] { return fs.GetDataSetRecent(); }, F + "DataSets/Local default/", true},
        {"device type, inner", [&] { return fs.GetDeviceTypeFolder(true); }, F + "DeviceType/", true},
        {"device type of the installation", [&] { return plain.GetDeviceTypeFolder(false); },
         root + "Resource/DeviceType/", true},
        {"document type 1 is inner", [&] { return fs.GetDocumentFolder(1); }, F + "DeviceList/", true},
        {"arp table of a data set", [&] { return OVFileSystem::GetLiveArpTableFolder(sets.c_str()); },
         sets + "/LiveArpTable/", true},
        {"simulated routes", [&] { return OVFileSystem::GetRoutingTableFolder((sets + "/").c_str(), true); },
         sets + "/SimulatedRouteTable/", true},
        {"empty data set", [] { return OVFileSystem::GetLiveArpTableFolder(""); }, "", false},
        {"null data set", [] { return OVFileSystem::GetMergedConfigFolder(nullptr); }, "", false},
        {"plain object's inner folder", [&] { return plain.GetTopologyFolder(); }, "", false},
        {"plain object's live access log", [&] { return plain.GetLiveAccessLogFolder(); }, "", false},
        {"current baseline", [] { return OVFileSystem::GetCurrentBaselineFolder(); }, F, true},
        {"cli session", [] { return OVFileSystem::GetCliSessionFolder(); }, F + "CliSession/", true},
        {"ip sla", [] { return OVFileSystem::GetCurrentIpSlaFolder(); }, F + "IP SLA/", true},
        {"no current project", [] { return OVFileSystem::GetCurrentProjectFolder(); }, "", false},
        {"routing tables without a current project",
         [] { return OVFileSystem::GetSelectedProjectRoutingTalbleFolder(0x77); }, "", false},
        {"upgrade file", [&] { return fs.GetUpgradeFilePath(); }, F + "UpgradeTags.ini", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.get(), c.expected) << c.what;
        // The rfind call from position 0 tests for a "D:" prefix. Those paths lie outside the
        // test's folders and empty ones name nothing, so the created flag of such rows is not
        // checked.
        if (!c.expected.empty() && c.expected.rfind("D:", 0) != 0) {
            EXPECT_EQ(IsFolder(c.expected), c.created) << c.what;
        }
    }
    // Compared with the getter's own answer instead of a fixed path, because the folder of type 7
    // can be moved by a setting.
    EXPECT_EQ(fs.GetProcedureIndexFolder(), fs.GetDocumentFolder(7) + "Catalog/");
    EXPECT_TRUE(IsFolder(fs.GetDocumentFolder(7) + "Catalog/"));
}

TEST_F(StorageLayout, CurrentProjectFolders) {
    MakeCurrent(0x1a2b, &fs, 0x3c4d);
    const std::string user = OVFileSystem::GetCurrentUser();
    // Built from the baseline id under the default root, not from the root of the current file
    // system object. The levels down to User are made by hand because the getter adds just one,
    // the user's folder.
    const std::string projects = root + "UserData/Baseline/1a2b/User/" + user + "/";
    ::mkdir((root + "UserData/Baseline").c_str(), 0777);
    ::mkdir((root + "UserData/Baseline/1a2b").c_str(), 0777);
    ::mkdir((root + "UserData/Baseline/1a2b/User").c_str(), 0777);
    EXPECT_EQ(OVFileSystem::GetCurrentProjectFolder(), projects + "Proj_3c4d/");
    EXPECT_TRUE(IsFolder(projects)) << "the project root's last level is created";
    // The getter names the project folder but leaves making it to CreateProjectFolders.
    EXPECT_FALSE(IsFolder(projects + "Proj_3c4d"));
    // The current project must exist, but the folder is the one of the id given.
    EXPECT_EQ(OVFileSystem::GetSelectedProjectRoutingTalbleFolder(0x77),
              projects + "Proj_77/External Route/");
    // An id of -1 falls back to the current baseline, 1a2b. The slash in the user name is
    // converted, or it would split the name into two folders.
    EXPECT_EQ(OVFileSystem::GetProjectRootFolder(-1, "a/b", TempPath("B").c_str()),
              F + "User/" + Pathname::transToFileName("a/b") + "/");
}

TEST_F(StorageLayout, CreatesExactlyTheBaselineAndProjectFolders) {
    // Source of the new baseline's database file. It has to exist before the folders are created,
    // since it is copied in that step.
    vexa::test::WriteFile(root + "Resource/ov.mdb", "template");
    const std::string b = TempPath("fresh");
    ::mkdir(b.c_str(), 0777);
    EXPECT_EQ(OVFileSystem::CreateBaselineFolders(0x1a2b, b.c_str()), b + "/1a2b/");
    // The comparison is exact, so a folder added to or dropped from the creation code must be
    // changed here too. Entries must stay in byte order, with capitals before small letters.
    const std::vector<std::string> baseline = {"1a2b/",
                                               "1a2b/Config/",
                                               "1a2b/DB/",
                                               "1a2b/DB/ov.mdb",
                                               "1a2b/DevInfo/",
                                               "1a2b/ParseReport/",
                                               "1a2b/ProtectedConfigSet/",
                                               "1a2b/Python/",
                                               "1a2b/Python/orvant/",
                                               "1a2b/Python/orvant/workspace/",
                                               "1a2b/Python/orvant/workspace/lib/",
                                               "1a2b/Python/orvant/workspace/procedure/",
                                               "1a2b/ShareMap/",
                                               "1a2b/ShareMap/DeviceList/",
                                               "1a2b/ShareMap/Drivers/",
                                               "1a2b/ShareMap/LinkGroup/",
                                               "1a2b/ShareMap/Site/",
                                               "1a2b/ShareMap/SysDeviceList/",
                                               "1a2b/SorrelPlus/",
                                               "1a2b/Stitch/",
                                               "1a2b/Topo/",
                                               "1a2b/User/"};
    EXPECT_EQ(TreeOf(b), baseline);
    EXPECT_EQ(vexa::test::ReadFile(b + "/1a2b/DB/ov.mdb"), "template");

    EXPECT_EQ(OVFileSystem::CreateProjectFolders(0x1a2b, 0x3c4d, "orvant", b.c_str()),
              b + "/1a2b/User/orvant/Proj_3c4d/");
    // Starts from the baseline list to show that creating a project leaves the rest of the
    // baseline as it was. Unlike the path getters, this call makes both the user and the project
    // level.
    std::vector<std::string> expected = baseline;
    expected.push_back("1a2b/User/orvant/");
    expected.push_back("1a2b/User/orvant/Proj_3c4d/");
    for (const char* sub :
         {"Vexa", "Zorem", "Velt", "Kalo", "Maskel", "Pindle", "AnalysisTask", "Documents", "Config_Delta"})
        expected.push_back(std::string("1a2b/User/orvant/Proj_3c4d/") + sub + "/");
    // The project's folders were appended in no particular order, while the tree is listed in
    // sorted order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(TreeOf(b), expected);
}

TEST_F(StorageLayout, BaselineRootOverride) {
    const std::string alt = TempPath("alt");
    ::mkdir(alt.c_str(), 0777);
    SetFixGraphics("Folder", "BaselineRoot", alt.c_str());
    EXPECT_EQ(OVFileSystem::GetBaselineRootFolder(), alt + "/");
    // A configured folder that does not exist is not created. The default root is used instead.
    SetFixGraphics("Folder", "BaselineRoot", (alt + "/missing").c_str());
    EXPECT_EQ(OVFileSystem::GetBaselineRootFolder(), root + "UserData/Baseline/") << "a missing folder";
    // This folder does exist, so it is the length alone that rules it out.
    SetFixGraphics("Folder", "BaselineRoot", "/");
    EXPECT_EQ(OVFileSystem::GetBaselineRootFolder(), root + "UserData/Baseline/") << "too short";

    // A setting in another form names the folder it was found as, not a new one beside it.
    ::mkdir((alt + "/inner").c_str(), 0777);
    // Backslash and capitals differ from the folder on disk. Taken literally on a POSIX system,
    // this would name an entry "alt\INNER" beside alt, because a backslash is an ordinary
    // character in a file name there.
    const std::string written = alt + "\\INNER";
    SetFixGraphics("Folder", "BaselineRoot", written.c_str());
    EXPECT_EQ(OVFileSystem::GetBaselineRootFolder(), alt + "/inner/") << "another form";
    // A null root means the configured one, so creation must resolve the setting just as the
    // getter does.
    EXPECT_EQ(OVFileSystem::CreateBaselineFolders(0x1a2b, nullptr), alt + "/inner/1a2b/");
    EXPECT_TRUE(vexa::test::Exists(alt + "/inner/1a2b/DB"));
    // Catches creation that uses the raw text of the setting.
    EXPECT_FALSE(vexa::test::Exists(written));
}

TEST_F(StorageLayout, RootFolderSetsTheId) {
    // The order of the rows matters. Proj_99 is not an id and keeps the 0x1a2b set by the row
    // before it, whereas zz, which is not hex, resets the id to -1.
    const struct {
        std::string folder;
        long long id;
    } cases[] = {
        {TempPath("Baseline/1a2b/"), 0x1a2b}, {TempPath("Baseline/1a2b"), 0x1a2b},
        {TempPath("x/Proj_99/"), 0x1a2b}, // unchanged
        {TempPath("Baseline/zz/"), -1},       {"c0ffee/", 0xc0ffee},
    };
    // One object serves all rows, as "unchanged" can only be seen on an object that already has an
    // id.
    OVFileSystem object;
    for (const auto& c : cases) {
        object.SetRootFolder(c.folder.c_str());
        EXPECT_EQ(static_cast<long long>(object.GetId()), c.id) << c.folder;
        EXPECT_EQ(object.GetRootFolder().back(), '/') << c.folder;
        // Applies to the one row without a closing separator, and shows that the separator is the
        // only thing added.
        if (c.id == 0x1a2b && c.folder.back() != '/') {
            EXPECT_EQ(object.GetRootFolder(), c.folder + "/");
        }
        if (c.folder == TempPath("Baseline/zz/"))
            object.SetRootFolder(TempPath("Baseline/1a2b/").c_str()); // for the case that follows
    }
}

TEST_F(StorageLayout, ConnectionStringExpansion) {
    // %P and %p become the database folder: the path passed in, or the object's own DB folder when
    // it is null. %% gives a single percent sign, while an unknown code such as %x and a percent
    // sign at the end stay as they are. Empty parts are dropped, a part without "=" gets one, and
    // each remaining part ends in a semicolon, so ";;A=%p;;B=%x%" with "/db/" gives
    // "A=/db/;B=%x%;".
    const struct {
        const char* value;
        const char* dbPath;
        std::string expected;
    } cases[] = {
        {"Provider=X;Data Source=%Pov.mdb", nullptr, "Provider=X;Data Source=" + F + "DB/ov.mdb;"},
        {"A=1%%2", nullptr, "A=1%2;"},
        {";;A=%p;;B=%x%", "/db/", "A=/db/;B=%x%;"},
        {"Name", "/db/", "Name=;"},
        {"", nullptr, ""},
    };
    for (const auto& c : cases) {
        SetFixGraphics("DB", "CONNStr", c.value);
        EXPECT_EQ(fs.GetDBConnectString(c.dbPath), c.expected) << c.value;
    }
    // Read before the test writes DBType, so 4 is the value used without that setting.
    EXPECT_EQ(OVFileSystem::GetDBType(), 4);
    SetFixGraphics("DB", "DBType", "7");
    EXPECT_EQ(OVFileSystem::GetDBType(), 7);
    // Still null after all the strings above were built, so building one does not attach a
    // database.
    EXPECT_EQ(fs.GetDB(), nullptr);
}

TEST_F(StorageLayout, DocumentFoldersOfTheSettings) {
    // Type 3 lies under the installation's user data and not under the object's root, unlike type
    // 4 at the end of this test.
    EXPECT_EQ(fs.GetDocumentFolder(3), root + "UserData/Vexa/");
    EXPECT_TRUE(IsFolder(root + "UserData/Vexa"));
    // Reads the settings through a separate object, to show that the getter above wrote its
    // default folder back and did not just return it.
    CConf graphics;
    graphics.BindWritableSettings();
    EXPECT_EQ(graphics.GetIniKeyValue("Folder", "Vexa", ""), root + "UserData/Vexa/") << "stored";

    const std::string other = TempPath("other/");
    // The plural and singular calls keep separate values: setting the plural one leaves
    // GetDocumentFolder(3) where it was.
    OVFileSystem::SetDocumentFolders(3, other.c_str());
    EXPECT_EQ(fs.GetDocumentFolders(3), other);
    EXPECT_EQ(fs.GetDocumentFolder(3), root + "UserData/Vexa/");
    OVFileSystem::SetDocumentFolder(7, TempPath("proc/").c_str());
    // Asked of the object without a root, since this folder belongs to the settings and not to an
    // object.
    EXPECT_EQ(plain.GetDocumentFolder(7), TempPath("proc/"));
    // A folder path of more than 260 bytes reads back whole.
    const std::string deep =
        TempPath(std::string(120, 'd') + "/" + std::string(120, 'e') + "/" + std::string(60, 'f') + "/");
    // The three parts are 120 + 120 + 60 letters, 303 bytes with their separators, even before the
    // temp folder is put in front. They are split because a single file name is limited to 255
    // bytes on common file systems.
    OVFileSystem::SetDocumentFolder(3, deep.c_str());
    EXPECT_EQ(fs.GetDocumentFolder(3), deep);
    // For type 4 the setter has no effect, and the folder stays below the object's root.
    OVFileSystem::SetDocumentFolder(4, "/elsewhere/");
    EXPECT_EQ(graphics.GetIniKeyValue("Folder", "Zorem", ""), "") << "other types write nothing";
    EXPECT_EQ(fs.GetDocumentFolder(4), F + "Zorem/");
}

TEST_F(StorageLayout, ConfigurationDeltas) {
    const std::string delta = fs.GetConfigDeltaFolder();
    ASSERT_EQ(delta, F + "Config_Delta/");
    // r1 has both a temporary and a saved delta, r2 just a temporary one, so saving has to cover
    // replacing a file as well as making a new one.
    vexa::test::Touch(delta + "r1.tmpdelta", "new");
    vexa::test::Touch(delta + "r1.delta", "old");
    vexa::test::Touch(delta + "r2.tmpdelta", "two");
    EXPECT_EQ(fs.GetConfigDeltaFilePath("r1"), delta + "r1.tmpdelta") << "the temporary delta wins";
    EXPECT_EQ(fs.GetConfigDeltaFilePath("none"), "");
    // With true the path is returned although no such file exists. With false a missing file gives
    // an empty path.
    EXPECT_EQ(fs.GetOriginalConfigDeltaFilePath("none", true), delta + "none.delta");
    EXPECT_EQ(fs.GetOriginalConfigDeltaFilePath("none", false), "");
    EXPECT_EQ(fs.GetOriginalConfigGernerateTempPath("r", true, true), F + "Imp_Delta_temp/r.deltatmp");
    EXPECT_EQ(fs.GetLiveAccessLogPath("r", true), F + "LiveAccessLog/r.log");

    // Each temporary delta is copied to its .delta name, replacing "old" by "new" for r1, and the
    // temporary files stay in place.
    EXPECT_TRUE(fs.SaveConfigDelta());
    EXPECT_EQ(vexa::test::ReadFile(delta + "r1.delta"), "new");
    EXPECT_EQ(vexa::test::ReadFile(delta + "r2.delta"), "two");
    // Removes the two temporary files and returns their count. It has to follow the save, because
    // unsaved changes exist in those files alone.
    EXPECT_EQ(fs.CleanConfigDelta(), 2);
    // With the temporary file gone, the lookup falls back to the saved delta.
    EXPECT_EQ(fs.GetConfigDeltaFilePath("r1"), delta + "r1.delta");
    EXPECT_EQ(vexa::test::FolderNames(delta), (std::vector<std::string>{"r1.delta", "r2.delta"}));

    // Without a root there is no delta folder, so saving reports failure and cleaning counts
    // nothing.
    EXPECT_FALSE(plain.SaveConfigDelta());
    EXPECT_EQ(plain.CleanConfigDelta(), 0);
}

TEST_F(StorageLayout, PlainObjectUsesTheCurrentFolderForThreeFolders) {
    // The working folder belongs to the whole process, so it is kept here and set again below for
    // the tests that run later.
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    // With no root these three folders come out as relative paths and are created in the working
    // folder. Use only EXPECT checks until the folder is set back, as a failing ASSERT would leave
    // the test early and skip that step.
    ASSERT_EQ(::chdir(vexa::test::TempDir().c_str()), 0);
    EXPECT_EQ(plain.GetDataSetsFolder(), "DataSets/");
    EXPECT_EQ(plain.GetDeviceInfoFolderName(), "DevInfo/");
    EXPECT_EQ(plain.GetUploadBaselineFailedFolder(), "UploadBaselineFailed/");
    // The file path stays empty until the file exists, even though the folder was named above.
    EXPECT_EQ(plain.GetDeviceInfoFilePath("dev.ini"), "");
    vexa::test::Touch("DevInfo/dev.ini");
    EXPECT_EQ(plain.GetDeviceInfoFilePath("dev.ini"), "DevInfo/dev.ini");
    ASSERT_EQ(::chdir(previous), 0);
    // Checked through TempPath after going back, which shows that the relative names were created
    // in the temp folder.
    EXPECT_TRUE(IsFolder(TempPath("DataSets")));
    EXPECT_TRUE(IsFolder(TempPath("UploadBaselineFailed")));
}
