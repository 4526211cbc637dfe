/*
 * Checks how OVDataFolder turns hosts, qualifiers and table names into file paths, how it matches
 * existing files of another case, and which names and paths it accepts. Files are placed on disk
 * directly, so lookups are tested apart from most of the folder's own writers. The last test also
 * goes through the process-wide current baseline, which decides where configurations live for a
 * folder of the live baseline type.
 */
#include "networkmodel/datafolder/ov_data_folder.h"

#include "core/db/curr_baseline_info.h"
#include "core/storage/ov_file_system.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vexa::test::TempPath;

// The part of a path below the data folder.
std::string Below(OVDataFolder& folder, const std::string& path) {
    // The root ends in a slash, so "DF/LiveConfig/R1.config" below "DF/" gives
    // "LiveConfig/R1.config". A path elsewhere comes back marked "outside:" and so cannot equal an
    // expected name by accident.
    const std::string& root = folder.GetDataFolderPath();
    return path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : "outside:" + path;
}

TEST(DataFolderPaths, FileNamesByKind) {
    OVDataFolder folder(TempPath("DF"));
    ASSERT_EQ(folder.GetDataFolderPath(), TempPath("DF/"));
    CTableItem show;
    show.m_strDevice = "R1";
    show.m_strName = "show version";
    struct Case {
        const char* expected;
        // Kept as a call so that the path is built inside the loop, under the trace that names the
        // case.
        std::function<std::string()> path;
    };
    // "$" separates host, qualifier and table name, and an empty qualifier leaves "$$". Characters
    // that would clash are coded with an X: "/" becomes "XA", "$" becomes "XJ" and X itself is
    // doubled, so "R/X" gives "RXAXX" and can be read back. The raw text file leaves out the table
    // name.
    const Case cases[] = {
        {"LiveMacTable/R1$$default-live.omt",
         [&] { return folder.GetMacTableFilePath("R1", "default-live", false, false); }},
        {"LiveMacTable/R1.txt",
         [&] { return folder.GetMacTableFilePath("R1", "default-live", false, true); }},
        {"LiveRouteTable/R1$red$.ort",
         [&] { return folder.GetRouteTableFilePath("R1", "red", "", false, false); }},
        {"LiveRouteTable/R1$red.txt",
         [&] { return folder.GetRouteTableFilePath("R1", "red", "", false, true); }},
        {"LiveConfig/RXAXX.config", [&] { return folder.GetConfigFilePath("R/X", false); }},
        {"LiveInterface/R1.inte", [&] { return folder.GetInterfaceInfoFilePath("R1", false, false); }},
        {"LiveInterface/R1.txt", [&] { return folder.GetInterfaceInfoFilePath("R1", false, true); }},
        {"SimulatedRouteTable/R1$$sim.ort",
         [&] { return folder.GetSimulatedRTFilePath("R1", "", "sim", false); }},
        {"LiveArpTable/R1$vrfXJ1$default-live.oat",
         [&] { return folder.GetArpTableFilePath("R1", "vrf$1", "default-live", false, false); }},
        {"LiveArpTable/R1$vrfXJ1.txt",
         [&] { return folder.GetArpTableFilePath("R1", "vrf$1", "x", false, true); }},
        {"LiveCdpTable/R1$$default-live.cdp",
         [&] { return folder.GetCdpTableFilePath("R1", "default-live", false, false); }},
        {"LiveStpTable/R1$$default-live.stp",
         [&] { return folder.GetStpTableFilePath("R1", "default-live", false, false); }},
        {"NetFlow/R1$$t.nf", [&] { return folder.GetNetFlowFilePath("R1", "t", false, false); }},
        {"TopTalker/R1$$t.tt", [&] { return folder.GetTopTalkerFilePath("R1", "t", false, false); }},
        {"TopTalker/R1.txt", [&] { return folder.GetTopTalkerFilePath("R1", "t", false, true); }},
        {"LiveBGPAdRouteTable/R1$q$t.ort",
         [&] { return folder.GetBgpNbrTableFilePath("R1", "q", "t", false, false); }},
        {"ShowCommand/R1$$$show version$$$.txt", [&] { return folder.GetShowCommandFilePath(show, false); }},
        {"ShowCommand/", [&] { return folder.GetShowCommandFolder(); }},
        {"SimulatedRouteTable/", [&] { return folder.GetSimulatedRTFolder(); }},
        // With check a missing file has no path.
        {"", [&] { return folder.GetMacTableFilePath("R1", "default-live", true, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::string path = c.path();
        // An empty path is compared as it is, since Below would mark it as outside.
        EXPECT_EQ(path.empty() ? "" : Below(folder, path), c.expected);
    }
    // No file was written above, so the folder is there because asking for a path without check
    // made it.
    EXPECT_TRUE(vexa::test::Exists(TempPath("DF/LiveMacTable")));
}

TEST(DataFolderPaths, FilesAreFoundWithoutCase) {
    OVDataFolder folder(TempPath("DF"));
    vexa::test::Touch(TempPath("DF/livemactable/r1$$DEFAULT-LIVE.omt"));
    vexa::test::Touch(TempPath("DF/LiveConfig/r1.CONFIG"), "hostname R1\r\n!\r\n");
    // The answer carries the spelling found on disk, for the folder as well as for the file.
    EXPECT_EQ(Below(folder, folder.GetMacTableFilePath("R1", "default-live", true, false)),
              "livemactable/r1$$DEFAULT-LIVE.omt");
    // Without check an existing file of another case is still the one meant, so writes replace it.
    EXPECT_EQ(Below(folder, folder.GetConfigFilePath("R1", false)), "LiveConfig/r1.CONFIG");
    std::string text;
    ASSERT_TRUE(folder.GetConfigfile("R1", text));
    // Reading turns the stored CR LF line ends into line feeds.
    EXPECT_EQ(text, "hostname R1\n!\n");
    ASSERT_TRUE(folder.SetConfigFile("r1", "new"));
    // One name proves that "r1" wrote into the existing file and that no temporary file stayed
    // behind.
    EXPECT_EQ(vexa::test::FolderNames(TempPath("DF/LiveConfig")), std::vector<std::string>({"r1.CONFIG"}));
    EXPECT_EQ(vexa::test::ReadFile(TempPath("DF/LiveConfig/r1.CONFIG")), "new");
}

TEST(DataFolderIdentity, NamesAndContainment) {
    struct NameCase {
        const char* name;
        const char* message; // "" when valid
    };
    const NameCase names[] = {
        {"", "A DataFolder name cannot be empty."},
        {".hidden", "A DataFolder name cannot begin with a dot."},
        {"name.", "A DataFolder name cannot end with a dot."},
        {"a\tb", "A DataFolder name can only contain letters, numbers, underscores, hyphens, colons, dots, "
                 "white-spaces."},
        {"a/b", "A DataFolder name can only contain letters, numbers, underscores, hyphens, colons, dots, "
                "white-spaces."},
        {"My folder: 1", ""},
        {"core_2026-12.13", ""},
    };
    for (const NameCase& c : names) {
        SCOPED_TRACE(c.name);
        // A valid name must leave the message alone, so it starts with a text no rule produces.
        std::string message = "untouched";
        EXPECT_EQ(OVDataFolder::CheckIsValidName(c.name, message), *c.message == '\0');
        EXPECT_EQ(message, *c.message ? c.message : "untouched");
    }

    vexa::test::Touch(TempPath("Data/keep"));
    OVDataFolder folder(TempPath("Data/Run1"));
    struct PathCase {
        std::string path;
        bool inside;
    };
    // The folder itself counts as inside and case is ignored. "Run1x" shares the leading
    // characters but goes on without a separator, and a root found in the middle of a path does
    // not count.
    const PathCase paths[] = {
        {TempPath("Data/Run1"), true},
        {TempPath("data/RUN1/LiveConfig/x.config"), true},
        {TempPath("Data/Run1x"), false},
        {"/other" + TempPath("Data/Run1"), false},
        {"", false},
    };
    for (const PathCase& c : paths) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(folder.IsInDataFolder(c.path), c.inside);
    }
    folder.SetName("Run 1");
    OVDataFolder copy(folder);
    EXPECT_EQ(copy.GetName(), "Run 1");
    EXPECT_EQ(copy.GetDisplayName(), "Run 1");
    EXPECT_FALSE(copy.IsUsingInThread());
    EXPECT_GT(copy.GetModifyTime(), 40000.0);
}

TEST(DataFolderIdentity, EmptyPathFindsAndCreatesNothing) {
    OVDataFolder folder("");
    // One blank item serves as a marker: a listing that fails must leave the vector at size one.
    std::vector<CTableItem> items(1);
    std::string text;
    EXPECT_EQ(folder.GetDataFolderPath(), "");
    EXPECT_EQ(folder.GetShowCommandFolder(), "");
    EXPECT_EQ(folder.GetConfigFilePath("R1", false), "");
    EXPECT_EQ(folder.GetMacTableFilePath("R1", "default-live", false, false), "");
    EXPECT_FALSE(folder.GetMacTableNames("R1", items));
    EXPECT_FALSE(folder.GetAllConfigFiles(items, ""));
    EXPECT_EQ(items.size(), 1u);
    EXPECT_FALSE(folder.SetConfigFile("R1", "x"));
    // An empty root is a prefix of any path, so containment must not rest on a prefix comparison
    // alone.
    EXPECT_FALSE(folder.IsInDataFolder("/"));
    EXPECT_EQ(folder.GetModifyTime(), 0.0);
    // With an empty root a folder made by mistake would appear in the working directory.
    EXPECT_FALSE(vexa::test::Exists("LiveMacTable"));
}

TEST(DataFolderIdentity, BaselineLiveConfiguration) {
    OVDataFolder folder(TempPath("DF"));
    folder.SetFolderType(OVDataFolder::kBaselineLiveConfig);
    EXPECT_FALSE(folder.IsLocalType());
    // No current baseline: no configuration paths, and only the folder's own path is inside.
    ASSERT_EQ(GetCurrBaselineFileSystem(), nullptr);
    EXPECT_EQ(folder.GetConfigFilePath("R1", false), "");
    EXPECT_FALSE(folder.SetConfigFile("R1", "x"));
    EXPECT_FALSE(folder.IsInDataFolder("relative/R1.config"));
    EXPECT_TRUE(folder.IsInDataFolder(TempPath("DF/x")));

    OVFileSystem baseline;
    baseline.SetRootFolder(TempPath("Baseline").c_str());
    vexa::test::Touch(TempPath("Baseline/x"));
    // The baseline record holds the address of a local object. It must be set back to null before
    // the test ends, so keep the checks in between non-fatal: an ASSERT that fails would return
    // before the reset.
    GetCurrBaselineInfo()->m_pFileSystem = &baseline;
    EXPECT_EQ(folder.GetConfigFilePath("R1", false), TempPath("Baseline/ConfigFile/R1.config"));
    EXPECT_TRUE(folder.IsInDataFolder(TempPath("Baseline/ConfigFile/R1.config")));
    // Only the ConfigFile folder of the baseline belongs to the data folder, not the whole
    // baseline root.
    EXPECT_FALSE(folder.IsInDataFolder(TempPath("Baseline/Other/R1.config")));
    GetCurrBaselineInfo()->m_pFileSystem = nullptr;
}

} // namespace
