// Route entries where the paths and the data folders meet them.
#include "networkmodel/datafolder/ov_data_folder.h"
#include "networkmodel/path/path_log_progress_entries.h"
#include "networkmodel/path/path_node_log_entry_factory.h"
#include "networkmodel/path/routing_hop.h"
#include "networkmodel/route/routing_table.h"
#include "networkmodel/tests/route_test_support.h"
#include "networkmodel/tests/tables_test_support.h"

#include "testing/file_helpers.h"

#include <gtest/gtest.h>

namespace {

using vexa::test::Ip;
using vexa::test::ReadFile;
using vexa::test::Route;
using vexa::test::TempPath;

TEST(RouteLinks, HopFromARouteEntry) {
    RoutingTableEntry e = Route("10.2.0.0/16", "10.1.1.2", "Ethernet0", OV_RA_OSPF_IA);
    e.nextDevice = "R2";
    const RoutingHop hop("R1", e);
    EXPECT_EQ(hop.curDevice, "R1");
    // The hop holds the shortened interface name, so the expected value goes through ShortIf as
    // well.
    EXPECT_EQ(hop.outIntf, vexa::test::ShortIf("Ethernet0"));
    EXPECT_EQ(hop.destination, IpLocation(std::string("10.2.0.0/16")));
    EXPECT_EQ(hop.nextHopIp, IpAddress(Ip("10.1.1.2")));
    EXPECT_EQ(hop.nextDevice, "R2");
    EXPECT_EQ(hop.alg, OV_RA_OSPF_IA);
    EXPECT_EQ(hop.type, RoutingHop::kUnknownDeviceType);
}

TEST(RouteLinks, RouteEntryLogKeepsCommandLines) {
    RoutingTableEntry a = Route("10.2.0.0/16", "10.1.1.2", "Serial0", OV_RA_OSPF, 110, 20);
    // 3725 seconds is one hour, two minutes and five seconds, printed below as 01:02:05.
    a.timeStamp = 3725;
    // Without a next hop, the line has neither the bracketed distance and metric nor a "via" part.
    RoutingTableEntry b = Route("10.3.0.0/24", "", "Ethernet1", OV_RA_CONNECTED);
    auto entry = PathNodeLogEntryFactory::CreateRouteEntryLog({a, b}, "R2", RoutingHop::RHT_FIXUP);
    // The cast pointer is borrowed from entry, which must stay alive while rte is used.
    auto* rte = dynamic_cast<PathNodeLogEntryRTE*>(entry.get());
    ASSERT_NE(rte, nullptr);
    EXPECT_EQ(rte->type, PATH_LOG_ROUTE_ENTRY);
    EXPECT_EQ(rte->getRouteTexts(),
              (std::vector<std::string>{"O    10.2.0.0/16 [110/20]  via 10.1.1.2, 01:02:05, Serial0",
                                        "C    10.3.0.0/24 is directly connected, Ethernet1"}));
    EXPECT_EQ(rte->getNextDevice(), "R2");
    EXPECT_TRUE(rte->IsFixupRTE());
    // Setting an empty list has to clear the earlier texts, not add to them.
    rte->SetRoutingTableEntries({}, "", 0);
    EXPECT_TRUE(rte->getRouteTexts().empty());
}

// The steps share one folder on disk and later ones reuse files and tables from earlier ones, so
// their order matters.
TEST(RouteLinks, DataFolderReadsAndStoresRouteTables) {
    OVDataFolder folder(TempPath("DF"));
    RoutingTable table;
    // This leftover route shows that a failed read empties the table instead of leaving old data
    // in it.
    RoutingTableEntry stale = Route("172.16.0.0/16");
    table.AddRoute(&stale);
    EXPECT_FALSE(folder.GetRoutingTable_Self("R1", "red", "", table));
    EXPECT_EQ(table.GetSize(), 0u);

    // Collected command output is kept raw on request; its import needs the outside parser.
    const std::string output = vexa::test::kRouterOutput;
    // The call answers false because no parser is installed, yet the raw text must still have been
    // written.
    EXPECT_FALSE(folder.SetRoutingTable_Orgl("R1", 4, "red", "", output, true));
    const std::string raw = folder.GetRouteTableFilePath("R1", "red", "", true, true);
    ASSERT_FALSE(raw.empty());
    EXPECT_EQ(ReadFile(raw), output);
    // With the last flag false the same lookup gives an empty path, as nothing has been imported
    // yet.
    EXPECT_TRUE(folder.GetRouteTableFilePath("R1", "red", "", true, false).empty());

    vexa::test::FakeTableParser parser;
    parser.convert = true;
    parser.csv = "0310,ignored,d,,\n"
                 "Index,DestIp,DestMask,NextHop,TimeStamp,Metric,Distance,Alg,OutIf,NextDevice,OriginalAlg\n"
                 "1,10.1.0.0,255.255.0.0,,,,,O   ,Se0,,\n";
    RoutingTable::SetParser(&parser);
    const bool stored = folder.SetRoutingTable_Orgl("R1", 4, "red", "", output, false);
    // The reset comes before the assertion because a failing ASSERT leaves the test at once, and
    // the static pointer would then refer to a destroyed parser.
    RoutingTable::SetParser(nullptr);
    ASSERT_TRUE(stored);
    EXPECT_EQ(parser.lastHint, 4);
    ASSERT_TRUE(folder.GetRoutingTable_Self("R1", "red", "", table));
    EXPECT_EQ(table.GetSize(), 1u);

    // A route table written as command output reads through the parser and is rewritten.
    const std::string path = folder.GetRouteTableFilePath("R1", "blue", "", false, false);
    vexa::test::WriteFile(path, output);
    ASSERT_TRUE(folder.GetRoutingTable_Self("R1", "blue", "", table));
    EXPECT_EQ(table.GetSize(), 7u);
    // The rewritten text matters further down, where this file is copied as stored CSV for the
    // simulated and BGP neighbor tables.
    EXPECT_TRUE(ReadFile(path).starts_with("0310,"));

    // The device given to the folder wins over the table's own name, so "other" comes back as R9.
    table.SetDeviceName("other");
    ASSERT_TRUE(folder.SetRoutingTable_Self("R9", "", "main", table));
    RoutingTable back;
    ASSERT_TRUE(folder.GetRoutingTable_Self("R9", "", "main", back));
    EXPECT_EQ(back.GetDeviceName(), "R9");
    EXPECT_EQ(back.GetSize(), 7u);

    std::vector<CTableItem> items;
    ASSERT_TRUE(folder.GetRoutingTableNames("R9", items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].m_strName, "main");

    vexa::test::WriteFile(folder.GetSimulatedRTFilePath("R1", "", "sim", false), ReadFile(path));
    EXPECT_TRUE(folder.GetRoutingTable_Sim("R1", "", "sim", back));
    EXPECT_EQ(back.GetSize(), 7u);
    // The table still holds seven routes at this point, so the zero size shows that a missing file
    // clears it.
    EXPECT_FALSE(folder.GetBgpNbrTable_Self("R1", "", "bgp", back));
    EXPECT_EQ(back.GetSize(), 0u);
    vexa::test::WriteFile(folder.GetBgpNbrTableFilePath("R1", "", "bgp", false, false), ReadFile(path));
    // Calling through the interface checks that the folder's implementation is reached from a base
    // reference.
    IDataFolder& asInterface = folder;
    EXPECT_TRUE(asInterface.GetBgpNbrTable_Self("R1", "", "bgp", back));
    EXPECT_EQ(back.GetSize(), 7u);
}

} // namespace
