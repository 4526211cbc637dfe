/*
 * Checks how the path of a map file leads to the folders and sibling files that belong to it,
 * using real files in the scratch folder. An object takes the path and a flag that turns
 * verification on; its folder getters build names below net_Folders/ for net.vexa, and their bool
 * argument decides whether a missing folder is made or answered with an empty string. The last
 * tests cover listing map files by kind and making temporary directories.
 */
#include "core/storage/vexa_file_system.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using vexa::test::Touch;

TEST(StorageVexaFileSystem, FolderChainIsMadeTopDownOnlyWhenAsked) {
    const std::string m = vexa::test::TempDir() + "/m/";
    CVexaFileSystem fsys(Touch(m + "net.vexa"), true);
    EXPECT_EQ(fsys.GetMapFolder(false), "");
    EXPECT_EQ(fsys.GetSub_ConfigFolder(false), "");
    EXPECT_FALSE(fs::exists(m + "net_Folders"));

    // Asking for the deepest folder makes its parents too, so the map folder is then found without
    // a request to create it. Notes is on another branch and is still missing.
    EXPECT_EQ(fsys.GetSub_ConfigFolder(true), m + "net_Folders/Workspace/Config/");
    EXPECT_TRUE(fs::is_directory(m + "net_Folders/Workspace/Config"));
    EXPECT_EQ(fsys.GetMapFolder(false), m + "net_Folders/");
    EXPECT_EQ(fsys.GetMapFolder_Name(false), "net_Folders");
    EXPECT_EQ(fsys.GetSub_NoteFolder(false), "");
    EXPECT_EQ(fsys.GetSub_NoteFolder(true), m + "net_Folders/Notes/");

    // Pairs a getter with the path it must give below net_Folders/. The spellings, "Dosc/"
    // included, are the names expected on disk.
    struct Case {
        std::string (CVexaFileSystem::*getter)(bool) const;
        const char* rel;
    };
    const Case cases[] = {
        {&CVexaFileSystem::GetMapDataFolder, "DataFolders/"},
        {&CVexaFileSystem::GetSub_DevicePropertyFolder, "Workspace/DeviceProperty/"},
        {&CVexaFileSystem::GetSub_InterfacePropertyFolder, "Workspace/InterfaceProperty/"},
        {&CVexaFileSystem::GetSub_ZoremFolder, "Workspace/Zorem/"},
        {&CVexaFileSystem::GetSub_DesignFolter, "Workspace/Design Filter/"},
        {&CVexaFileSystem::GetSub_DeviceInfoFolder, "Workspace/DevInfo/"},
        {&CVexaFileSystem::GetSub_SorrelPlusFolder, "Workspace/SorrelPlus/"},
        {&CVexaFileSystem::GetSub_VexaFolder, "Vexas/"},
        {&CVexaFileSystem::GetSub_ExtDocFolder, "Dosc/"},
        {&CVexaFileSystem::GetSub_DesignFiltersFolder, "Filters/"},
        {&CVexaFileSystem::GetSub_ShowCmdFolder, "Cmd Templates/"},
        {&CVexaFileSystem::GetSub_ImageFolder, "Image/"},
    };
    for (const auto& c : cases) {
        // The call with false has to come first, because it gives an empty string just until the
        // call with true has made the folder.
        EXPECT_EQ((fsys.*c.getter)(false), "") << c.rel;
        EXPECT_EQ((fsys.*c.getter)(true), m + "net_Folders/" + c.rel);
        EXPECT_TRUE(fs::is_directory(m + "net_Folders/" + c.rel)) << c.rel;
    }
}

TEST(StorageVexaFileSystem, VerificationWantsAnExistingFileWithAMapExtension) {
    const std::string m = vexa::test::TempDir() + "/m/";
    // Verification is strict about case: net.VEXA is refused, and even a request to create makes
    // nothing.
    CVexaFileSystem upper(Touch(m + "net.VEXA"), true);
    EXPECT_EQ(upper.GetMapFolder(true), "");
    EXPECT_EQ(upper.GetMapName(), "");
    // Has to be checked before the unverified object below makes this same folder.
    EXPECT_FALSE(fs::exists(m + "net_Folders"));
    EXPECT_EQ(CVexaFileSystem(m + "net.VEXA", false).GetMapFolder(true), m + "net_Folders/");
    EXPECT_EQ(CVexaFileSystem(m + "missing.vexa", true).GetSub_ConfigFolder(true), "");
    // This getter gives the name even when verification is on and the map file is missing.
    EXPECT_EQ(CVexaFileSystem(m + "missing.vexa", true).GetVirtualSub_VexaFolder(),
              m + "missing_Folders/Vexas/");

    CVexaFileSystem dotted(Touch(m + "a.b.map"), true);
    // Just the last extension is cut off, so a.b.map leads to a.b_Folders/.
    EXPECT_EQ(dotted.GetMapFolder(true), m + "a.b_Folders/");
    EXPECT_EQ(dotted.GetMapName(), "a.b.map");
    EXPECT_EQ(dotted.GetCurrentMapFolder(), m);
    EXPECT_EQ(dotted.GetCurrentMapFolder2(), m.substr(0, m.size() - 1));

    EXPECT_EQ(CVexaFileSystem("net.vexa", false).GetMapFolder(false).empty(), true);
}

TEST(StorageVexaFileSystem, MapPathNames) {
    const std::string m = vexa::test::TempDir() + "/m/";
    CVexaFileSystem x(Touch(m + "x.xmap"), true);
    EXPECT_EQ(x.GetL3MapPathName(), "");
    EXPECT_EQ(x.GetXMapPathName(), m + "x.xmap");
    EXPECT_EQ(x.GetMapPathName(), "");
    Touch(m + "x.l2map");
    // The object was built before this file existed, so the lookup happens at the call and not in
    // the constructor.
    EXPECT_EQ(x.GetMapPathName(), m + "x.l2map");
    CVexaFileSystem v(Touch(m + "y.vexa"), true);
    EXPECT_EQ(v.GetL3MapPathName(), m + "y.vexa");
    EXPECT_EQ(v.GetMapPathName(), m + "y.vexa");
    // y.l2map was never made: this getter derives the name without needing the file.
    EXPECT_EQ(v.GetL2MapPathName(), m + "y.l2map");
}

TEST(StorageVexaFileSystem, ListsMapFilesByKind) {
    const std::string m = vexa::test::TempDir() + "/m/";
    // An upper-case extension is accepted here, unlike in verification. The .xmap and .txt files
    // and the directory f.map appear in no expected list.
    for (const char* name : {"A.MAP", "b.vexa", "c.l2map", "d.xmap", "e.txt"})
        Touch(m + name);
    fs::create_directories(m + "f.map");
    struct Case {
        int kind;
        std::vector<std::string> names;
    };
    for (const auto& c :
         {Case{0, {"A.MAP", "b.vexa", "c.l2map"}}, Case{1, {"A.MAP", "b.vexa"}}, Case{2, {"c.l2map"}}}) {
        std::vector<std::string> out = {"kept"};
        CVexaFileSystem::GetAllVexaMaps(m.c_str(), out, c.kind);
        std::vector<std::string> expected = {"kept"};
        for (const auto& n : c.names)
            expected.push_back(m + n);
        EXPECT_EQ(out, expected) << c.kind;
    }

    CVexaFileSystem page(Touch(m + "net.vexa"), true);
    std::vector<std::string> subs;
    page.GetAllSubMaps(subs, 0);
    EXPECT_TRUE(subs.empty());
    Touch(m + "net_Folders/Vexas/inner.vexa");
    page.GetAllSubMaps(subs, 0);
    EXPECT_EQ(subs, std::vector<std::string>{m + "net_Folders/Vexas/inner.vexa"});
}

TEST(StorageVexaFileSystem, TempMapDirectoriesAreNewPrivateAndDistinct) {
    setenv("TMPDIR", vexa::test::TempDir().c_str(), 1);
    std::string a = CVexaFileSystem::GetTempMapDirectory();
    std::string b = CVexaFileSystem::GetTempMapDirectory();
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(a.rfind(vexa::test::TempDir() + "/{", 0), 0u);
    // One character for the slash and 38 for the folder's own name, which opens with a brace.
    EXPECT_EQ(a.size(), vexa::test::TempDir().size() + 1 + 38);
    EXPECT_NE(a.back(), '/');
    for (const auto& d : {a, b}) {
        EXPECT_TRUE(fs::is_directory(d));
        EXPECT_TRUE(fs::is_empty(d));
        struct stat st {};
        ASSERT_EQ(::stat(d.c_str(), &st), 0);
        // Full access for the owner and none for group or others; the mask drops the file type
        // bits.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    // No shared fallback when nothing can be made.
    setenv("TMPDIR", (vexa::test::TempDir() + "/no/such/folder").c_str(), 1);
    EXPECT_EQ(CVexaFileSystem::GetTempMapDirectory(), "");
    unsetenv("TMPDIR");
}

} // namespace
