/*
 * Runs OVDataFolder against real files: listing tables, configurations and show commands by their
 * file names, storing and loading table texts, saves that fail, and imports between folders. The
 * listing tests mostly place files by hand, so that name decoding and case rules are seen on their
 * own, while the table tests mostly write through a setter and read through the matching getter. A
 * listing that finds nothing leaves the caller's vector as it was, which is why one vector is
 * reused across calls. The CDP parser pointer, the file-size limit and the SIGXFSZ handler belong
 * to the whole process and are put back by the test that changes them.
 */
#include "networkmodel/datafolder/ov_data_folder.h"
#include "networkmodel/tables/arp_table.h"
#include "networkmodel/tables/cdp_table.h"
#include "networkmodel/tables/mac_table.h"
#include "networkmodel/tables/stp_table.h"
#include "networkmodel/tests/tables_test_support.h"

#include "core/runtime/ov_time.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

namespace {

using vexa::test::TableFixture;
using vexa::test::TempPath;
using vexa::test::Touch;

// Flattens each item to device|qualifier|name|kind, so a whole listing is compared, order
// included, in one expectation. The kind is 1 for route tables, 4 for ARP, 64 for STP and 0 for
// configurations and show commands.
std::vector<std::string> Listed(const std::vector<CTableItem>& items) {
    std::vector<std::string> out;
    for (const CTableItem& i : items)
        out.push_back(i.m_strDevice + "|" + i.m_strQualifier + "|" + i.m_strName + "|" +
                      std::to_string(i.m_nKind));
    return out;
}

TEST(DataFolderListing, TablesOfOneHostAndOfAll) {
    OVDataFolder folder(TempPath("DF"));
    // With a single "$" the part behind it is the table name and the qualifier is empty; with two,
    // the middle part is the qualifier.
    Touch(TempPath("DF/LiveRouteTable/R1$abc.ort"));
    Touch(TempPath("DF/LiveRouteTable/R1$red$main.ort"));
    Touch(TempPath("DF/LiveRouteTable/R1.ort"));        // no "$": not a table file
    Touch(TempPath("DF/LiveRouteTable/R10$$x.ort"));    // another host
    Touch(TempPath("DF/LiveRouteTable/r1$$Upper.ORT")); // another case
    Touch(TempPath("DF/LiveRouteTable/R1$$raw.txt"));

    // Three blank items that a successful listing must replace, not add to.
    std::vector<CTableItem> items(3);
    // The order is that of the file names, not of the table names: "$" sorts before letters, so
    // "R1$$Upper" comes ahead of "R1$abc".
    ASSERT_TRUE(folder.GetRoutingTableNames("R1", items));
    // In name order without regard to case, whatever order the file system keeps.
    EXPECT_EQ(Listed(items), std::vector<std::string>({"R1||Upper|1", "R1||abc|1", "R1|red|main|1"}));
    // The item holds the address of the folder that listed it, so that folder has to outlive its
    // items.
    EXPECT_EQ(items[0].m_pFolder, &folder);
    EXPECT_GT(items[0].m_dTime, 40000.0);

    // Nothing found: false and the caller's vector is kept.
    EXPECT_FALSE(folder.GetRoutingTableNames("R2", items));
    EXPECT_EQ(items.size(), 3u);
    // An empty host finds names beginning with "$"; their empty host is skipped.
    EXPECT_FALSE(folder.GetRoutingTableNames("", items));
    Touch(TempPath("DF/LiveRouteTable/$$x.ort"));
    // True says that a file matched, not that an item came of it. Check for an empty vector before
    // using the first item.
    ASSERT_TRUE(folder.GetRoutingTableNames("", items));
    EXPECT_TRUE(items.empty());

    // Without a host to ask for, the device is read from the file name, so "r1" keeps its own case
    // here although the listing of one host reported it as "R1". The name with an empty host is
    // skipped again.
    ASSERT_TRUE(folder.GetAllRouteTables(items, ""));
    EXPECT_EQ(Listed(items),
              std::vector<std::string>({"r1||Upper|1", "R1||abc|1", "R1|red|main|1", "R10||x|1"}));
    // The filter need only occur somewhere in the name: "10" keeps R10 and drops the R1 tables.
    ASSERT_TRUE(folder.GetAllRouteTables(items, "10"));
    EXPECT_EQ(Listed(items), std::vector<std::string>({"R10||x|1"}));

    Touch(TempPath("DF/LiveMacTable/SW1$$default-live.omt"));
    Touch(TempPath("DF/LiveArpTable/SW1$vrf$default-live.oat"));
    Touch(TempPath("DF/LiveCdpTable/SW1$$default-live.cdp"));
    Touch(TempPath("DF/LiveStpTable/SW1$$default-live.stp"));
    // The four listings have the same signature, so one loop calls them through member pointers.
    // STP must stay last, because the kind checked after the loop is that of the last listing.
    for (auto list : {&OVDataFolder::GetMacTableNames, &OVDataFolder::GetArpTableNames,
                      &OVDataFolder::GetCdpTableNames, &OVDataFolder::GetStpTableNames}) {
        ASSERT_TRUE((folder.*list)("sw1", items));
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].m_strDevice, "sw1"); // the host as asked
        EXPECT_EQ(items[0].m_strName, "default-live");
    }
    EXPECT_EQ(items[0].m_nKind, 64);
    // Each kind is looked up in its own folder, so the live tables of SW1 do not count as
    // simulated ones.
    EXPECT_FALSE(folder.GetSimulatedRTNames("SW1", items));

    // A file added by someone else shows in the next listing.
    Touch(TempPath("DF/LiveMacTable/SW1$$second.omt"));
    ASSERT_TRUE(folder.GetMacTableNames("SW1", items));
    EXPECT_EQ(items.size(), 2u);
}

TEST(DataFolderListing, ConfigurationsAndShowCommands) {
    OVDataFolder folder(TempPath("DF"));
    Touch(TempPath("DF/LiveConfig/RXAXX.config"));
    Touch(TempPath("DF/LiveConfig/core1.config"));
    Touch(TempPath("DF/LiveConfig/.config"));
    std::vector<CTableItem> items;
    // ".config" has an empty host and is left out, and "RXAXX" is decoded to "R/X". Ignoring case
    // puts core1 first; plain byte order would put the capital R first.
    ASSERT_TRUE(folder.GetAllConfigFiles(items, ""));
    EXPECT_EQ(Listed(items), std::vector<std::string>({"core1|||0", "R/X|||0"}));
    ASSERT_TRUE(folder.GetAllConfigFiles(items, "core"));
    EXPECT_EQ(items.size(), 1u);

    // A show command file is named host, command and qualifier with "$$$" between them, and a
    // colon is coded as "Xc". This one has an empty qualifier, and "R1-notes.txt" has no
    // separators, so it is not listed.
    const std::string bare = Touch(TempPath("DF/ShowCommand/R1$$$show version$$$.txt"));
    Touch(TempPath("DF/ShowCommand/R1$$$show ip route$$$2026-12-01 10Xc00Xc00.txt"));
    Touch(TempPath("DF/ShowCommand/R2$$$show version$$$.txt"));
    Touch(TempPath("DF/ShowCommand/R1-notes.txt"));
    // The first entry is the access time, which UTIME_OMIT leaves alone; the second is the
    // modification time, which the listing must show as the qualifier.
    struct timespec times[2] = {{0, UTIME_OMIT}, {0, 0}};
    times[1].tv_sec = CTime(2026, 12, 13, 18, 30, 5).GetTime();
    ASSERT_EQ(::utimensat(AT_FDCWD, bare.c_str(), times, 0), 0);

    ASSERT_TRUE(folder.GetShowCommandOfDevice("r1", items));
    EXPECT_EQ(Listed(items), std::vector<std::string>({"r1|2026-12-01 10:00:00|show ip route|0",
                                                       "r1|2026-12-13 18:30:05|show version|0"}));
    // The file time stands in for the missing qualifier; the path is found without it.
    EXPECT_EQ(folder.GetShowCommandFilePath(items[1], true), bare);
    EXPECT_EQ(folder.GetShowCommandFilePath(items[0], true),
              TempPath("DF/ShowCommand/R1$$$show ip route$$$2026-12-01 10Xc00Xc00.txt"));
    // The qualifier still holds the file time of another command, so this shows that the lookup
    // without a qualifier also compares the command.
    CTableItem missing = items[1];
    missing.m_strName = "show clock";
    EXPECT_EQ(folder.GetShowCommandFilePath(missing, true), "");

    ASSERT_TRUE(folder.GetAllShowCommand(items, ""));
    EXPECT_EQ(items.size(), 3u);
    ASSERT_TRUE(folder.GetAllShowCommand(items, "R2"));
    // The qualifier is the time at which the file was made, which the test cannot know, so it is
    // taken from the result. Only the device, the command and the kind are really checked here.
    EXPECT_EQ(Listed(items), std::vector<std::string>({"R2|" + items[0].m_strQualifier + "|show version|0"}));

    CTableItem fresh;
    fresh.m_strDevice = "R3";
    fresh.m_strName = "show run";
    // A qualifier need not be a time; any text comes back as it was stored.
    fresh.m_strQualifier = "now";
    ASSERT_TRUE(folder.SetShowCommand_Orgl(fresh, "text"));
    ASSERT_TRUE(folder.GetShowCommandOfDevice("R3", items));
    EXPECT_EQ(Listed(items), std::vector<std::string>({"R3|now|show run|0"}));
}

TEST(DataFolderListing, ShowCommandsEndingInADollarSign) {
    // Line-end anchors of filters and regular expressions are common at the end of a command.
    OVDataFolder folder(TempPath("DF"));
    // A closing "$" would run into the "$$$" separator. Split at the first three,
    // "hostname$$$$2026" would lose the sign from the command and leave it at the front of the
    // qualifier, so both must come back whole.
    const char* const commands[] = {"show ip bgp regexp ^$", "show run | include hostname$"};
    for (const char* command : commands) {
        CTableItem item;
        item.m_strDevice = "R1";
        item.m_strName = command;
        item.m_strQualifier = "2026-12-01 10:00:00";
        ASSERT_TRUE(folder.SetShowCommand_Orgl(item, "text"));
    }
    std::vector<CTableItem> items;
    ASSERT_TRUE(folder.GetShowCommandOfDevice("R1", items));
    EXPECT_EQ(Listed(items),
              std::vector<std::string>({"R1|2026-12-01 10:00:00|show ip bgp regexp ^$|0",
                                        "R1|2026-12-01 10:00:00|show run | include hostname$|0"}));
}

TEST(DataFolderListing, HostsWhoseFileNamesBeginWithADot) {
    // Names come from packages: ".core" or "../x" (its file name "..XAx") are kept as any other host's.
    OVDataFolder folder(TempPath("DF"));
    struct Case {
        const char* host;
        const char* routeFile;
        const char* arpFile;
        const char* showFile;
    };
    const Case cases[] = {
        {".core", "DF/LiveRouteTable/.core$vrf1$main.ort", "DF/LiveArpTable/.core$$main.oat",
         "DF/ShowCommand/.core$$$show version$$$t1.txt"},
        {"../x", "DF/LiveRouteTable/..XAx$vrf1$main.ort", "DF/LiveArpTable/..XAx$$main.oat",
         "DF/ShowCommand/..XAx$$$show version$$$t1.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        Touch(TempPath(c.routeFile));
        Touch(TempPath(c.arpFile));
        Touch(TempPath(c.showFile));
        // Each listing starts from the bare host and must find the file placed by hand, so the
        // coding of the host for the search and for the file name have to agree.
        std::vector<CTableItem> items;
        ASSERT_TRUE(folder.GetRoutingTableNames(c.host, items));
        EXPECT_EQ(Listed(items), std::vector<std::string>({std::string(c.host) + "|vrf1|main|1"}));
        ASSERT_TRUE(folder.GetArpTableNames(c.host, items));
        EXPECT_EQ(Listed(items), std::vector<std::string>({std::string(c.host) + "||main|4"}));
        ASSERT_TRUE(folder.GetShowCommandOfDevice(c.host, items));
        ASSERT_EQ(Listed(items), std::vector<std::string>({std::string(c.host) + "|t1|show version|0"}));
        EXPECT_EQ(folder.GetShowCommandFilePath(items[0], true), TempPath(c.showFile));
    }
    // Nothing is found outside the folder.
    EXPECT_EQ(folder.GetConfigFilePath("../x", false), TempPath("DF/LiveConfig/..XAx.config"));
}

TEST(DataFolderTables, StoreAndLoadEachKind) {
    OVDataFolder folder(TempPath("DF"));
    const std::string mac = vexa::test::ReadFile(TableFixture("mac_table.omt"));
    // The last argument asks for the raw text to be kept as well, in a file without the table
    // name. The ARP call below passes false and must leave no such file.
    ASSERT_TRUE(folder.SetMacTable_Orgl("SW1", 0, "default-live", mac, true));
    EXPECT_EQ(vexa::test::ReadFile(TempPath("DF/LiveMacTable/SW1.txt")), mac);
    MacTable macTable;
    ASSERT_TRUE(folder.GetMacTable_Self("sw1", "DEFAULT-LIVE", macTable));
    EXPECT_EQ(macTable.GetRecordCount(), 3u);
    // Loading does not fill in the host, even though the caller named one.
    EXPECT_EQ(macTable.GetHostname(), "");
    std::string raw;
    ASSERT_TRUE(folder.GetMacTable_Orgl("SW1", "default-live", raw));
    // Raw text reads in text mode: the stored CR LF line ends come back as line feeds.
    std::string lines = mac;
    for (std::size_t cr; (cr = lines.find('\r')) != std::string::npos;)
        lines.erase(cr, 1);
    EXPECT_EQ(raw, lines);

    ASSERT_TRUE(folder.SetArpTable_Orgl("R1", "", 0, "default-live",
                                        vexa::test::ReadFile(TableFixture("arp_table.oat")), false));
    EXPECT_FALSE(vexa::test::Exists(TempPath("DF/LiveArpTable/R1.txt")));
    ArpTable arp;
    ASSERT_TRUE(folder.GetArpTable_Self("R1", "", "default-live", arp));
    EXPECT_EQ(arp.GetCount(), 2u);
    EXPECT_EQ(arp.GetHostname(), "");

    ASSERT_TRUE(folder.SetCdpTable_Orgl("R1", 0, "default-live",
                                        vexa::test::ReadFile(TableFixture("cdp_table.cdp")), false));
    CDPTable cdp;
    ASSERT_TRUE(folder.GetCdpTable_Self("R1", "default-live", cdp));
    EXPECT_EQ(cdp.GetCdpEntryList().size(), 3u);

    const std::string stp = vexa::test::ReadFile(TableFixture("stp_table.stp"));
    ASSERT_TRUE(folder.SetStpTable_Orgl("SW1", 0, "default-live", stp, true));
    STPTable stpTable;
    ASSERT_TRUE(folder.GetStpTable_Self("SW1", "default-live", stpTable));
    // The STP object keeps the stored text, so it can be compared with the fixture byte for byte.
    EXPECT_EQ(stpTable.GetText(), stp);
    ASSERT_TRUE(folder.GetStpTable_Orgl("SW1", "default-live", raw));
    EXPECT_EQ(raw, stp);

    // Raw command text without an outside parser: kept as raw text, no table written.
    ASSERT_FALSE(folder.SetMacTable_Orgl("SW2", 0, "default-live", "SW2#show mac address-table\n", true));
    EXPECT_TRUE(vexa::test::Exists(TempPath("DF/LiveMacTable/SW2.txt")));
    EXPECT_EQ(folder.GetMacTableFilePath("SW2", "default-live", true, false), "");
    // A missing table empties the object and fails.
    EXPECT_FALSE(folder.GetMacTable_Self("SW2", "default-live", macTable));
    EXPECT_EQ(macTable.GetRecordCount(), 0u);
    EXPECT_FALSE(folder.GetStpTable_Self("SW2", "default-live", stpTable));
    EXPECT_TRUE(stpTable.GetText().empty());
}

TEST(DataFolderTables, CdpTranslationIsWrittenBack) {
    OVDataFolder folder(TempPath("DF"));
    // The file does not exist yet, so the path is asked for without check; with check it would be
    // empty.
    const std::string path = folder.GetCdpTableFilePath("R1", "default-live", false, false);
    // Written directly, not through the setter, so that the first load meets a table whose names
    // are still untranslated.
    vexa::test::WriteFile(path, vexa::test::ReadFile(TableFixture("cdp_untranslated.cdp")));
    vexa::test::FakeTableParser parser;
    parser.interfaces = {{"Gi0/0", "GigabitEthernet0/0"},
                         {"Gi0/1", "GigabitEthernet0/1"},
                         {"Gi1/0/24", "GigabitEthernet1/0/24"},
                         {"Gi1/0/23", "GigabitEthernet1/0/23"}};
    parser.devices = {{"10.0.0.2", "SW1"}, {"192.0.2.9", "SW2"}};
    // The parser is shared by the CDP tables through a pointer to this local object, so it is
    // cleared again before the object goes away.
    CDPTable::SetParser(&parser);
    CDPTable cdp;
    ASSERT_TRUE(folder.GetCdpTable_Self("R1", "default-live", cdp));
    EXPECT_TRUE(cdp.IsTranslated());
    // Taken after the first load, so that any lookup made by the second one shows as a difference.
    const int calls = parser.calls;
    CDPTable again;
    ASSERT_TRUE(folder.GetCdpTable_Self("R1", "default-live", again));
    CDPTable::SetParser(nullptr);
    EXPECT_EQ(parser.calls, calls); // stored translated: the second read asks nothing
    EXPECT_EQ(again.GetCdpEntryList()[0].interfaceName, "GigabitEthernet1/0/24");
    // The header line is 35 characters and its line feed makes 36. Reading the file itself proves
    // that the translation was saved and not just held in memory.
    EXPECT_EQ(vexa::test::ReadFile(path).substr(0, 36), "version:100,name:R1,translated:true\n");
}

TEST(DataFolderTables, FailedSaveKeepsTheOldFile) {
    OVDataFolder folder(TempPath("DF"));
    const std::string stp = vexa::test::ReadFile(TableFixture("stp_table.stp"));
    ASSERT_TRUE(folder.SetStpTable_Orgl("SW1", 0, "default-live", stp, false));
    ASSERT_TRUE(folder.SetConfigFile("SW1", "old"));
    // A complete table text of its own, so that the failure comes from writing and not from the
    // content.
    const std::string changed = "version:100,name:default-live\nID,Blockedport,VLAN\n1,Gi9/9,VLAN0099\n";

    // Permission bits do not hold back a user with id 0, so this part would fail for such a user
    // and is left out.
    if (::geteuid() != 0) {
        // A folder that cannot be written.
        ASSERT_EQ(::chmod(TempPath("DF/LiveStpTable").c_str(), 0555), 0);
        // Both folders get their write permission back before the next part, or its saves would
        // fail for this reason instead of the size limit.
        ASSERT_EQ(::chmod(TempPath("DF/LiveConfig").c_str(), 0555), 0);
        EXPECT_FALSE(folder.SetStpTable_Orgl("SW1", 0, "default-live", changed, false));
        EXPECT_FALSE(folder.SetConfigFile("SW1", "new"));
        ::chmod(TempPath("DF/LiveStpTable").c_str(), 0755);
        ::chmod(TempPath("DF/LiveConfig").c_str(), 0755);
    }
    // Writing stops short: a file-size limit even a privileged user is bound by.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process. Ignored, the write past the limit returns an
    // error that the save can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = saved;
    // Both texts are longer than 8 bytes; "a new configuration" has 19. Only the soft limit is
    // lowered, so it can be raised again without privileges.
    tight.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    // The results are kept and checked after the limit is restored, because the limit holds for
    // any file the process writes, test output included.
    const bool stpSaved = folder.SetStpTable_Orgl("SW1", 0, "default-live", changed, false);
    const bool configSaved = folder.SetConfigFile("SW1", "a new configuration");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(stpSaved);
    EXPECT_FALSE(configSaved);

    EXPECT_EQ(vexa::test::ReadFile(folder.GetStpTableFilePath("SW1", "default-live", true, false)), stp);
    std::string config;
    ASSERT_TRUE(folder.GetConfigfile("SW1", config));
    EXPECT_EQ(config, "old");
    // The old table alone remains: a partly written new file must not stay behind to be found by a
    // later listing.
    EXPECT_EQ(vexa::test::FolderNames(TempPath("DF/LiveStpTable")),
              std::vector<std::string>({"SW1$$default-live.stp"}));
}

TEST(DataFolderImport, HostsOrWholeFolder) {
    OVDataFolder source(TempPath("Source"));
    ASSERT_TRUE(source.SetConfigFile("R1", "conf R1"));
    ASSERT_TRUE(source.SetConfigFile("R2", "conf R2"));
    ASSERT_TRUE(source.SetArpTable_Orgl("R1", "vrf", 0, "default-live",
                                        vexa::test::ReadFile(TableFixture("arp_table.oat")), true));
    ASSERT_TRUE(source.SetMacTable_Orgl("R1", 0, "default-live",
                                        vexa::test::ReadFile(TableFixture("mac_table.omt")), false));
    Touch(TempPath("Source/LiveInterface/R1.inte"));
    Touch(TempPath("Source/LiveRouteTable/R1$$default-live.ort"));
    Touch(TempPath("Source/ShowCommand/R1$$$show version$$$.txt"), "version");

    OVDataFolder remote(TempPath("Remote"));
    remote.SetFolderType(3);
    // The target is not a local folder, so the import is refused before it creates anything.
    EXPECT_FALSE(remote.ImportFromDataFolder(&source, {"R1"}, false));
    EXPECT_FALSE(vexa::test::Exists(TempPath("Remote/LiveConfig")));

    OVDataFolder target(TempPath("Target"));
    source.SetFolderType(3); // a source that is not local is copied host by host
    ASSERT_TRUE(target.ImportFromDataFolder(&source, {"R1"}, true));
    std::string text;
    ASSERT_TRUE(target.GetConfigfile("R1", text));
    EXPECT_EQ(text, "conf R1");
    // Only the hosts asked for are copied, so R2 is not here yet.
    EXPECT_FALSE(target.GetConfigfile("R2", text));
    std::vector<CTableItem> items;
    EXPECT_TRUE(target.GetArpTableNames("R1", items));
    // The raw text comes along with the parsed table, because the source stored both.
    EXPECT_TRUE(target.GetArpTable_Orgl("R1", "vrf", "default-live", text));
    EXPECT_TRUE(target.GetMacTableNames("R1", items));
    EXPECT_TRUE(target.GetRoutingTableNames("R1", items));
    EXPECT_NE(target.GetInterfaceInfoFilePath("R1", true, false), "");
    ASSERT_TRUE(target.GetShowCommandOfDevice("R1", items));
    EXPECT_EQ(vexa::test::ReadFile(target.GetShowCommandFilePath(items[0], true)), "version");

    OVDataFolder whole(TempPath("Whole"));
    ASSERT_TRUE(whole.SetConfigFile("R1", "mine"));
    source.SetFolderType(0);
    // With a local source and an empty host list the whole folder is copied, so R2 arrives without
    // being named.
    ASSERT_TRUE(whole.ImportFromDataFolder(&source, {}, true));
    ASSERT_TRUE(whole.GetConfigfile("R1", text));
    EXPECT_EQ(text, "mine"); // files already here stay
    ASSERT_TRUE(whole.GetConfigfile("R2", text));
    EXPECT_EQ(text, "conf R2");
}

} // namespace
