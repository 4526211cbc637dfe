/*
 * Checks the paths OVDataSet builds for a device's live data and the listings that find those
 * files again. A table file name holds the device, a qualifier and a fixed ending, parted by
 * dollar signs, and its extension tells the kind of table. Path getters and listings have to agree
 * on how a device name is escaped, or a table written under one would be lost to the other. Tests
 * pass the data set folder with the call, or select it first with SetDataSet for the calls that
 * take none.
 */
#include "core/storage/ov_data_set.h"
#include "core/storage/ov_file_system.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using vexa::test::Exists;
using vexa::test::TempPath;
using vexa::test::Touch;

namespace {

// Gives each test its own layout rooted in the scratch folder. D is a data set folder outside that
// layout and is not made here, so a test starts without live data unless it writes some.
class StorageDataSetLive : public ::testing::Test {
protected:
    void SetUp() override {
        ::mkdir(TempPath("base").c_str(), 0777);
        fs.SetRootFolder(TempPath("base/").c_str());
    }
    // The layout owns the data set, so this reference is valid as long as the fixture's fs.
    OVDataSet& dataSet() { return *fs.GetDataSet(); }

    const std::string D = TempPath("ds");
    OVFileSystem fs;
};

TEST_F(StorageDataSetLive, DevicePaths) {
    OVDataSet& ds = dataSet();
    // These three files exist before the table runs, because several cases ask for a path only if
    // its file is there.
    Touch(D + "/LiveConfig/present.config");
    Touch(D + "/LiveStatus/up.status");
    Touch(D + "/LiveRouteTable/r1$$default-live.ort");
    // The call is kept as a function and made in the checking loop, so a result is computed right
    // where it is compared and labelled.
    struct Case {
        const char* what;
        std::function<std::string()> path;
        std::string expected; // below D, "" for the empty text
    };
    // With no VRF the middle field is empty, which gives r1$$default-live.ort; the VRF v/1 becomes
    // vXA1, since a slash is written as XA. The last argument of the table getters, when true,
    // gives the empty text for a missing file. The flag of the other getters works the other way
    // round: 0 asks for an existing file, and 1 gives the path regardless. Table and configuration
    // names with a separator are escaped, while status and ping names with one are refused.
    const std::vector<Case> cases = {
        {"route table", [&] { return ds.GetLiveRoutingTablePath(D, "r1", "", false); },
         "/LiveRouteTable/r1$$default-live.ort"},
        {"route table of a VRF", [&] { return ds.GetLiveRoutingTablePath(D, "r1", "v/1", false); },
         "/LiveRouteTable/r1$vXA1$default-live.ort"},
        {"route table, existing only", [&] { return ds.GetLiveRoutingTablePath(D, "r1", "", true); },
         "/LiveRouteTable/r1$$default-live.ort"},
        {"missing route table, existing only", [&] { return ds.GetLiveRoutingTablePath(D, "r2", "", true); },
         ""},
        {"ARP table", [&] { return ds.GetLiveArpTablePath(D, "r1", "", false); },
         "/LiveArpTable/r1$$default-live.oat"},
        {"MAC table", [&] { return ds.GetLiveMacTablePath(D, "r1", "", false); },
         "/LiveMacTable/r1$$default-live.omt"},
        {"simulated table", [&] { return ds.GetVirtualRoutingTablePath(D, "r1", "", false); },
         "/SimulatedRouteTable/r1$$default-simulation.ort"},
        {"file-safe table name", [&] { return ds.GetLiveRoutingTablePath(D, "../x", "", false); },
         "/LiveRouteTable/..XAx$$default-live.ort"},
        {"file-safe configuration", [&] { return ds.GetLiveConfigFilePath(D, "a/b", 1); },
         "/LiveConfig/aXAb.config"},
        {"missing configuration, flag 0", [&] { return ds.GetLiveConfigFilePath(D, "absent", 0); }, ""},
        {"existing configuration, flag 0", [&] { return ds.GetLiveConfigFilePath(D, "present", 0); },
         "/LiveConfig/present.config"},
        {"status", [&] { return ds.GetLiveStatusFilePath(D, "up", 0); }, "/LiveStatus/up.status"},
        {"missing status, flag 0", [&] { return ds.GetLiveStatusFilePath(D, "down", 0); }, ""},
        {"interface", [&] { return ds.GetLiveInterfaceFilePath(D, "r1", 1); }, "/LiveInterface/r1.inte"},
        {"performance", [&] { return ds.GetPerformanceDataFilePath(D, "r1", 1); },
         "/PerformanceData/r1.perf"},
        {"ping", [&] { return ds.GetPingDataFilePath(D, "r1", 1); }, "/LivePing/r1.ping"},
        {"traceroute", [&] { return ds.GetTracerouteDataFilePath(D, "r1", 1); }, "/LiveTraceroute/r1.trace"},
        {"status name with a separator", [&] { return ds.GetLiveStatusFilePath(D, "../up", 1); }, ""},
        {"ping name with a backslash", [&] { return ds.GetPingDataFilePath(D, "a\\b", 1); }, ""},
    };
    // D is put in front only of a non-empty expectation; otherwise a refused name would be
    // expected to give D itself.
    for (const Case& c : cases)
        EXPECT_EQ(c.path(), c.expected.empty() ? "" : D + c.expected) << c.what;

    // The names of the data set in use and of the current data set field.
    ds.SetDataSet(D.c_str());
    EXPECT_EQ(ds.GetLiveConfigFilePath("present"), D + "/LiveConfig/present.config");
    EXPECT_EQ(ds.GetLiveConfigFilePath2("absent", 1), D + "/LiveConfig/absent.config");
    EXPECT_EQ(ds.GetLiveRoutingTablePathByHost("r1", "", true), D + "/LiveRouteTable/r1$$default-live.ort");
    ds.SetCurrentDataSet(D);
    // The data set in use and the current data set are both D at this point, so this check does
    // not tell which of them the getter reads.
    EXPECT_EQ(ds.GetCurDatasetLiveArpTablePath("r1", "", false), D + "/LiveArpTable/r1$$default-live.oat");
    EXPECT_TRUE(Exists(fs.GetDataSetsFolder() + "Local default"));
}

TEST_F(StorageDataSetLive, RefusedAndEmptyDataSetsCreateNothing) {
    OVDataSet& ds = dataSet();
    // This folder is never made by the test. A refused name has to be turned down before any
    // folder is created, or the check for fresh below would fail.
    const std::string fresh = TempPath("fresh");
    EXPECT_EQ(ds.GetLiveStatusFilePath(fresh, "a/b", 1), "");
    EXPECT_EQ(ds.GetTracerouteDataFilePath(fresh, "x\\..\\y", 1), "");
    EXPECT_FALSE(Exists(fresh));

    // An empty data set has to give an empty path; joining the parts anyway would give
    // /LiveStatus/up.status at the root of the file system.
    EXPECT_EQ(ds.GetLiveStatusFilePath("", "up", 1), "");
    EXPECT_EQ(ds.GetLiveConfigFilePath("", "r1", 1), "");
    EXPECT_EQ(ds.GetLiveRoutingTablePath("", "r1", "", false), "");
    EXPECT_EQ(ds.GetLiveConfigFilePath2("r1", 1), ""); // no data set in use
    EXPECT_FALSE(ds.HasRoutingTable());
    EXPECT_EQ(ds.GetBaselineRoutingTableFolder(), "");
    // The listings add to the vector they are given, so one vector is enough to show that neither
    // an empty nor a null folder yields an entry.
    std::vector<std::string> found;
    ds.GetAllShowPathOfDevice("", "r1", 0, found);
    ds.GetAllRtPathOfDevice(nullptr, "r1", 0, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(StorageDataSetLive, ListingsFindOnlyTheDevicesFiles) {
    OVDataSet& ds = dataSet();
    const std::string rt = D + "/LiveRouteTable/";
    // For device D only the first two names should match: D2 is another device, D$x.txt has the
    // wrong extension and the last name belongs to device a. The folder made below has a fitting
    // name but is not a file.
    for (const char* name : {"D$$default-live.ort", "d$v$default-live.ort", "D2$$default-live.ort", "D$x.txt",
                             "a$b$$default-live.ort"})
        Touch(rt + name);
    ::mkdir((rt + "D$dir$x.ort").c_str(), 0777);
    Touch(D + "/LiveArpTable/D$$default-live.oat");
    Touch(D + "/LiveMacTable/D$$default-live.omt");
    Touch(D + "/ShowCommand/D$show version.txt");

    std::vector<std::string> found;
    ds.GetAllRtPathOfDevice(rt.c_str(), "D", 0, found);
    // Letter case is ignored in the device name, so d$v$default-live.ort counts as a table of D.
    EXPECT_EQ(found, (std::vector<std::string>{rt + "D$$default-live.ort", rt + "d$v$default-live.ort"}));
    // The name must parse back to the device: "a$b" is device "a" with qualifier "b".
    found.clear();
    // The file a$b$$default-live.ort begins with exactly this text, so comparing prefixes alone
    // would wrongly report it.
    ds.GetAllRtPathOfDevice(rt.c_str(), "a$b", 0, found);
    EXPECT_TRUE(found.empty());

    found.clear();
    // The folder may come with or without its final slash; the paths found have one separator
    // either way.
    ds.GetAllArpPathOfDevice((D + "/LiveArpTable").c_str(), "D", 0, found);
    ds.GetAllMacPathOfDevice((D + "/LiveMacTable/").c_str(), "D", 0, found);
    // This looks for CDP tables in the ARP folder and must add nothing, because the extension of
    // the file there does not fit.
    ds.GetAllCdpPathOfDevice((D + "/LiveArpTable/").c_str(), "D", 0, found);
    EXPECT_EQ(found, (std::vector<std::string>{D + "/LiveArpTable/D$$default-live.oat",
                                               D + "/LiveMacTable/D$$default-live.omt"}));

    found.clear();
    ds.GetAllShowPathOfDevice((D + "/ShowCommand/").c_str(), "D", 0, found);
    EXPECT_EQ(found, (std::vector<std::string>{D + "/ShowCommand/D$show version.txt"}));
}

// The listings look for a device's tables under the name its table paths give them, which escapes
// the characters a file name cannot hold and the escape letter X itself.
TEST_F(StorageDataSetLive, ListingsFindTheTablesWrittenUnderTheDevicesPaths) {
    OVDataSet& ds = dataSet();
    ds.SetDataSet(D.c_str());
    // Each name holds a troublesome character: the escape letter X, a slash, a colon, and the
    // dollar sign that separates the fields of a file name.
    for (const char* device : {"NEXUS-1", "core/1", "sw:2", "fw$3"}) {
        SCOPED_TRACE(device);
        const std::string route = Touch(ds.GetLiveRoutingTablePath(D, device, "", false));
        const std::string arp = Touch(ds.GetLiveArpTablePath(D, device, "v1", false));
        const std::string mac = Touch(ds.GetLiveMacTablePath(D, device, "", false));

        std::vector<std::string> found;
        ds.GetAllRtPathOfDevice((D + "/LiveRouteTable/").c_str(), device, 0, found);
        // Files of the devices before this one are still in the folder, so an exact match also
        // shows that the names do not catch each other's tables.
        EXPECT_EQ(found, std::vector<std::string>{route});
        found.clear();
        ds.GetAllArpPathOfDevice((D + "/LiveArpTable/").c_str(), device, 0, found);
        EXPECT_EQ(found, std::vector<std::string>{arp});
        found.clear();
        ds.GetAllMacPathOfDevice((D + "/LiveMacTable/").c_str(), device, 0, found);
        EXPECT_EQ(found, std::vector<std::string>{mac});

        std::set<std::string> devices{device};
        std::map<int, std::vector<std::string>> files;
        // Takes the data set chosen with SetDataSet above. In the result, kind 1 holds route
        // tables, 3 ARP tables and 4 MAC tables.
        ds.GetLiveFilesofDevice(&fs, devices, files);
        EXPECT_EQ(files[1], std::vector<std::string>{route});
        EXPECT_EQ(files[3], std::vector<std::string>{arp});
        EXPECT_EQ(files[4], std::vector<std::string>{mac});
    }
}

TEST_F(StorageDataSetLive, FilesOfDevicesPerKind) {
    OVDataSet& ds = dataSet();
    ds.SetDataSet(D.c_str());
    Touch(D + "/LiveConfig/D.config");
    Touch(D + "/LiveRouteTable/D$$default-live.ort");
    Touch(D + "/LiveRouteTable/D.txt");
    Touch(D + "/LiveRouteTable/D2$$default-live.ort");
    Touch(D + "/LiveInterface/D.inte");
    Touch(D + "/LiveInterface/D.txt");
    Touch(D + "/ShowCommand/D$ver.txt");

    // A device without files adds nothing and does not stop the other one from being listed.
    std::set<std::string> devices{"D", "absent"};
    // The kinds 0 to 6 are filled anew, so stale must disappear, while 9 is not one of them and
    // must be left alone.
    std::map<int, std::vector<std::string>> files{{1, {"stale"}}, {9, {"other"}}};
    ds.GetLiveFilesofDevice(&fs, devices, files);
    // Kinds without files still get an empty list, which the map comparison requires. Route tables
    // and interface files are also found as a plain D.txt.
    const std::map<int, std::vector<std::string>> expected = {
        {0, {D + "/LiveConfig/D.config"}},
        {1, {D + "/LiveRouteTable/D$$default-live.ort", D + "/LiveRouteTable/D.txt"}},
        {2, {}},
        {3, {}},
        {4, {}},
        {5, {D + "/LiveInterface/D.inte", D + "/LiveInterface/D.txt"}},
        {6, {D + "/ShowCommand/D$ver.txt"}},
        {9, {"other"}},
    };
    EXPECT_EQ(files, expected);

    // With no devices the seven kinds are still emptied, so the result of an earlier call cannot
    // remain.
    std::set<std::string> none;
    ds.GetLiveFilesofDevice(&fs, none, files);
    for (int kind = 0; kind <= 6; ++kind)
        EXPECT_TRUE(files[kind].empty()) << kind;
    EXPECT_EQ(files[9], std::vector<std::string>{"other"});
}

TEST_F(StorageDataSetLive, FoldersAndKinds) {
    OVDataSet& ds = dataSet();
    EXPECT_STREQ(OVDataSet::GetNamebyType(0), "Configuration File(s)");
    EXPECT_STREQ(OVDataSet::GetNamebyType(6), "Show Command(s)");
    // A number past the last kind gives an empty text, not null, which this check would reject.
    EXPECT_STREQ(OVDataSet::GetNamebyType(7), "");
    EXPECT_EQ(ds.GetSubLiveFolder(&fs, D.c_str(), 2), D + "/LiveCdpTable/");
    EXPECT_EQ(ds.GetSubLiveFolder(&fs, D.c_str(), 7), "");
    EXPECT_EQ(ds.GetSubLiveFolder(&fs, nullptr, 0), "");
    EXPECT_EQ(ds.GetLiveShowCommandFolder(D), D + "/ShowCommand/");
    // This test writes no route table file, so the answer is not proof that D holds one.
    EXPECT_TRUE(ds.HasRoutingTable(D));

    // No current data set has been chosen, so the getters fall back to the layout's default one.
    const std::string current = fs.GetDataSetsFolder() + "Local default/";
    EXPECT_EQ(ds.GetCurrentPortMapperFolder(), current + "PortMapper/");
    EXPECT_EQ(ds.GetCurrentVirtualRoutingTableFolder(), current + "SimulatedRouteTable/");
    EXPECT_TRUE(Exists(current + "PortMapper"));
    ds.SetBaselineDataSet(D);
    EXPECT_EQ(ds.GetBaselineRoutingTableFolder(), D + "/LiveRouteTable/");

    OVDataSet lone; // no owner: no default data set
    EXPECT_EQ(lone.GetCurrentLiveConfigFolder(), "");
}

} // namespace
