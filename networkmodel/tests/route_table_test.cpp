/*
 * Pins down the behaviour of route entries, of the table that stores and indexes them, and of the
 * message that carries a single entry. Most table tests build an entry with Route, hand its
 * address to AddRoute or AppendRoute, and read the table back by index, by prefix group or as a
 * list. The table works on copies, so one local entry can be changed and added again. Expected
 * lists depend on the order of the calls, because indices are given out as routes arrive.
 */
#include "networkmodel/route/route_message.h"
#include "networkmodel/route/routing_cost.h"
#include "networkmodel/route/routing_table.h"
#include "networkmodel/tests/route_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vexa::test::Ip;
using vexa::test::PrefixText;
using vexa::test::Route;

std::vector<std::string> Prefixes(const RoutingTable::EntryList& list) {
    std::vector<std::string> texts;
    for (const RoutingTableEntry* e : list)
        texts.push_back(PrefixText(*e) + "@" + std::to_string(e->index));
    return texts;
}

TEST(RouteEntry, NewCopiedAndCompared) {
    RoutingTableEntry fresh;
    EXPECT_EQ(fresh.alg, OV_RA_UNKNOWN);
    EXPECT_EQ(fresh.distance, 0);
    EXPECT_EQ(fresh.metric, 0u);
    EXPECT_EQ(fresh.messageKind, 0);

    RoutingTableEntry e = Route("10.1.0.0/16", "10.0.0.1", "Se0");
    e.index = 9;
    e.nextDevice = "R2";
    e.SetCostInfo(new RoutingCostRip(3));
    e.SetCostInfo(nullptr); // ignored
    RoutingTableEntry copy(e);
    // A copy starts with index 0 instead of 9 and still equals its source, so equality leaves the
    // index out.
    EXPECT_EQ(copy.index, 0u);
    EXPECT_TRUE(copy == e);
    EXPECT_EQ(copy.nextDevice, "R2");
    ASSERT_NE(copy.cost, nullptr);
    // The copy has a cost object of its own with the same metric; with a shared one, a change made
    // through one entry would show in the other.
    EXPECT_NE(copy.cost, e.cost);
    EXPECT_EQ(copy.cost->metric, 3u);

    // Metric 99 against 20 makes the entries unequal although neither is less than the other. An
    // ordered container that relies on operator< would therefore take them for the same key.
    copy.metric = 99;
    EXPECT_FALSE(copy < e);
    EXPECT_FALSE(e < copy);
    EXPECT_FALSE(copy == e);

    // A result of 1 means that the entry called on is the better one. Distance comes before
    // metric: 1 with metric 500 beats 110 with metric 2.
    RoutingTableEntry near = Route("10.1.0.0/16", "", "", OV_RA_STATIC, 1, 500);
    RoutingTableEntry far = Route("10.1.0.0/16", "", "", OV_RA_OSPF, 110, 2);
    EXPECT_EQ(near.compare(far), 1);
    EXPECT_EQ(far.compare(near), -1);
    EXPECT_EQ(near.compare(near), 0);
    EXPECT_TRUE(near.lessADMetric(far));
}

TEST(RouteEntry, CostsDecideWithinOneProtocol) {
    RoutingTableEntry a = Route("10.1.0.0/16", "", "", OV_RA_OSPF, 110, 50);
    RoutingTableEntry b = Route("10.1.0.0/16", "", "", OV_RA_OSPF_E2, 110, 10);
    a.SetCostInfo(new RoutingCostOspf(1, 50, 0, OV_RA_OSPF, false));
    b.SetCostInfo(new RoutingCostOspf(1, 10, 0, OV_RA_OSPF_E2, false));
    EXPECT_EQ(a.compare(b), 1); // O beats O E2 although its metric is higher
    // Costs of different protocols fall back to distance, then protocol, then metric.
    RoutingTableEntry rip = Route("10.1.0.0/16", "", "", OV_RA_RIP, 110, 1);
    rip.SetCostInfo(new RoutingCostRip(1));
    // Both distances are 110, so the protocol decides for OSPF; the metrics alone, 50 against 1,
    // would favour RIP.
    EXPECT_EQ(a.compare(rip), 1);
}

TEST(RouteEntry, SortsByKeyItems) {
    RoutingTableEntry a = Route("10.2.0.0/16", "", "", OV_RA_OSPF, 110, 5);
    RoutingTableEntry b = Route("10.1.0.0/24", "", "", OV_RA_OSPF, 110, 5);
    RoutingTableEntry c = Route("10.1.0.0/16", "", "", OV_RA_RIP, 120, 1);
    RoutingTableEntry d = Route("10.1.0.0/16", "", "", OV_RA_STATIC, 1, 0);
    RoutingTable::EntryList list{&a, &b, &c, &d};
    RoutingTable::SortRTEntryList(list, {CI_DEST_MASK, CI_DEST_IP, CI_ALG});
    EXPECT_EQ(list, (RoutingTable::EntryList{&c, &d, &a, &b}));
    RoutingTable::SortRTEntryList(list, {CI_DEST_IP, CI_DEST_MASK, CI_DISTANCE});
    EXPECT_EQ(list, (RoutingTable::EntryList{&d, &c, &b, &a}));
    // An unknown sort item is passed over and the next one decides: d has the lowest metric, 0.
    RoutingTable::SortRTEntryList(list, {CompareItem(42), CI_METRIC, CI_DEST_IP});
    EXPECT_EQ(list.front(), &d);
    EXPECT_EQ(a.compare(b, {CompareItem(9)}), 0);
}

TEST(RouteTable, AddingPastTheHighestIndexKeepsEveryRoute) {
    // A table file may hold the highest index there is; routes added after it take the lowest free
    // indices instead of all wrapping to 0, where the second one was dropped as a repeat.
    RoutingTable table("R1");
    RoutingTableEntry top = Route("10.1.0.0/16", "10.0.0.1", "Se0");
    top.index = 0xFFFFFFFFu;
    table.AppendRoute(&top);
    RoutingTableEntry e = Route("10.2.0.0/16", "10.0.0.2", "Se0");
    table.AddRoute(&e);
    e = Route("10.3.0.0/16", "10.0.0.3", "Se0");
    table.AddRoute(&e);
    e = Route("10.4.0.0/16", "10.0.0.4", "Se0");
    table.AppendRoute(&e); // index 0: numbered as AddRoute numbers
    // The list comes in index order, not in order of arrival: the route stored first is last here.
    EXPECT_EQ(Prefixes(table.GetRTEntryList(nullptr)),
              (std::vector<std::string>{"10.2.0.0/16@1", "10.3.0.0/16@2", "10.4.0.0/16@3",
                                        "10.1.0.0/16@4294967295"}));
    EXPECT_EQ(table.GetMaxIndex(), 0xFFFFFFFFu);
}

TEST(RouteTable, IndicesGroupsAndDeletion) {
    RoutingTable table("R1");
    RoutingTableEntry e = Route("10.1.0.0/16", "10.0.0.1", "Se0");
    table.AddRoute(&e);
    EXPECT_EQ(table.GetMaxIndex(), 1u);
    e.index = 7;
    table.AppendRoute(&e);
    e.index = 3;
    e.nextHop = Ip("10.0.0.2");
    table.AppendRoute(&e);
    // AddRoute ignores the index 3 that the entry still carries and gives the highest index plus
    // one, 7 + 1 = 8.
    table.AddRoute(&e);
    EXPECT_EQ(table.GetMaxIndex(), 8u);
    // An index already held keeps its entry.
    RoutingTableEntry other = Route("10.9.0.0/16");
    other.index = 7;
    table.AppendRoute(&other);
    EXPECT_EQ(PrefixText(*table.GetRTEntryByIndex(7)), "10.1.0.0/16");
    table.AppendRoute(nullptr);
    table.AddRoute(nullptr);
    EXPECT_EQ(table.GetSize(), 4u);
    EXPECT_EQ(table.getEntryNetworkMap().size(), 1u);
    // Inside a group the entries stand in order of arrival, unlike the list of the whole table,
    // which is sorted by index.
    EXPECT_EQ(Prefixes(table.getEntryNetworkMap().begin()->second),
              (std::vector<std::string>{"10.1.0.0/16@1", "10.1.0.0/16@7", "10.1.0.0/16@3", "10.1.0.0/16@8"}));

    // Index 99 is not in the table and is left out of the result without an error.
    std::set<uint32_t> some{8, 99, 1};
    EXPECT_EQ(Prefixes(table.GetRTEntryList(&some)),
              (std::vector<std::string>{"10.1.0.0/16@1", "10.1.0.0/16@8"}));

    RoutingTableEntry pattern = Route("10.1.0.0/16", "10.0.0.9", "Se0");
    // True says only that the prefix has a group, not that a route was removed. Callers who need
    // to know must compare the sizes.
    EXPECT_TRUE(table.DeleteRoute(&pattern)); // the prefix is there, no next hop matches
    EXPECT_EQ(table.GetSize(), 4u);
    pattern.nextHop = Ip("10.0.0.2");
    // Indices 3 and 8 both have this next hop, but one call removes one route: the first match in
    // the group, index 3.
    EXPECT_TRUE(table.DeleteRoute(&pattern));
    EXPECT_EQ(table.GetSize(), 3u);
    EXPECT_EQ(table.GetRTEntryByIndex(3), nullptr);
    RoutingTableEntry absent = Route("10.2.0.0/16", "10.0.0.2", "Se0");
    EXPECT_FALSE(table.DeleteRoute(&absent));

    IpLocation prefix{std::string("10.1.0.0/16")};
    // Removes what is left of the group, indices 1, 7 and 8, and the group itself, so the second
    // call finds nothing.
    EXPECT_TRUE(table.DeleteRoutes(prefix));
    EXPECT_FALSE(table.DeleteRoutes(prefix));
    EXPECT_EQ(table.GetSize(), 0u);
    EXPECT_TRUE(table.getEntryNetworkMap().empty());
}

TEST(RouteTable, BgpRoutesAreDeletedByPathKey) {
    RoutingTable table;
    // The two routes agree in prefix, next hop and interface, so the path key is all that can tell
    // them apart when one is deleted.
    for (uint32_t key : {1u, 2u}) {
        RoutingTableEntry e = Route("10.1.0.0/16", "10.0.0.1", "Se0", OV_RA_BGP);
        auto* cost = new RoutingCostBgp;
        cost->pathKey = key;
        e.SetCostInfo(cost);
        table.AddRoute(&e);
    }
    RoutingTableEntry pattern = Route("10.1.0.0/16", "10.0.0.1", "Se0", OV_RA_BGP);
    auto* cost = new RoutingCostBgp;
    cost->pathKey = 2;
    pattern.SetCostInfo(cost);
    EXPECT_TRUE(table.DeleteRoute(&pattern));
    ASSERT_EQ(table.GetSize(), 1u);
    // Had the route with key 1 been removed instead, there would be no entry at index 1.
    EXPECT_EQ(table.GetRTEntryByIndex(1)->index, 1u);
}

TEST(RouteTable, DefaultRoute) {
    RoutingTable table;
    RoutingTableEntry connected = Route("10.0.0.0/8", "", "Et0", OV_RA_CONNECTED);
    connected.candidateDefault = true;
    table.AddRoute(&connected);
    // A candidate mark is not enough: this connected route without a next hop does not become the
    // default.
    EXPECT_EQ(table.GetDefRoute(), nullptr);

    RoutingTableEntry nullStatic = Route("0.0.0.0/0", "10.0.0.1", "", OV_RA_STATIC, 1, 0);
    nullStatic.candidateDefault = true;
    auto* kind = new RoutingCostStatic;
    // The static kind alone rules this route out, since the same route without a cost is accepted
    // below. It is still stored and takes index 2, so the accepted one gets index 3.
    kind->staticKind = 1;
    nullStatic.SetCostInfo(kind);
    table.AddRoute(&nullStatic);
    EXPECT_EQ(table.GetDefRoute(), nullptr);

    RoutingTableEntry first = Route("0.0.0.0/0", "10.0.0.1", "", OV_RA_STATIC, 1, 0);
    first.candidateDefault = true;
    table.AddRoute(&first);
    ASSERT_NE(table.GetDefRoute(), nullptr);
    EXPECT_EQ(table.GetDefRoute()->index, 3u);

    // A later candidate takes over only when compareDefRoute says 1.
    RoutingTableEntry worse = Route("172.16.0.0/16", "10.0.0.2", "", OV_RA_RIP, 120, 0);
    worse.candidateDefault = true;
    EXPECT_EQ(worse.compareDefRoute(table.GetDefRoute()), 1); // a non-zero destination against 0.0.0.0
    RoutingTableEntry loser = Route("0.0.0.0/0", "10.0.0.3", "", OV_RA_RIP, 120, 0);
    loser.candidateDefault = true;
    EXPECT_EQ(loser.compareDefRoute(table.GetDefRoute()), -1);
    // The losing candidate is stored as index 4 without becoming the default, hence index 5 for
    // the next one.
    table.AddRoute(&loser);
    EXPECT_EQ(table.GetDefRoute()->index, 3u);
    table.AddRoute(&worse);
    EXPECT_EQ(table.GetDefRoute()->index, 5u);

    RoutingTable copy(table);
    ASSERT_NE(copy.GetDefRoute(), nullptr);
    EXPECT_EQ(copy.GetDefRoute()->index, 5u);
    // The default must be the copy's own entry; a pointer taken over from the source would dangle
    // once the source is gone.
    EXPECT_NE(copy.GetDefRoute(), table.GetDefRoute());

    // The pattern carries Route's default protocol, OSPF, and still matches the stored RIP route.
    RoutingTableEntry pattern = Route("172.16.0.0/16", "10.0.0.2", "");
    EXPECT_TRUE(table.DeleteRoute(&pattern));
    // No other candidate moves up, although indices 3 and 4 are still in the table.
    EXPECT_EQ(table.GetDefRoute(), nullptr);
}

TEST(RouteTable, MajorNetworks) {
    const struct {
        std::vector<const char*> prefixes;
        const char* network;
        bool recorded;
        bool subnetted;
    } cases[] = {
        {{"10.1.0.0/16", "10.2.0.0/24"}, "10.0.0.0", true, true},
        {{"10.0.0.0/8"}, "10.0.0.0", true, false},
        {{"10.0.0.0/8", "10.1.0.0/16"}, "10.0.0.0", true, true},
        {{"192.168.0.0/16"}, "192.168.0.0", false, false},
        {{"0.0.0.0/0"}, "0.0.0.0", false, false},
        {{"172.16.5.0/24"}, "172.16.0.0", true, true},
    };
    for (const auto& c : cases) {
        RoutingTable table;
        for (const char* p : c.prefixes) {
            RoutingTableEntry e = Route(p);
            table.AddRoute(&e);
        }
        IpAddress network{std::string(c.network)};
        EXPECT_EQ(table.HasMajorNetwork(network), c.recorded) << c.prefixes.front();
        EXPECT_EQ(table.IsSubnetted(network), c.subnetted) << c.prefixes.front();
    }
}

TEST(RouteTable, ModifyKeepsTheOldGroupUntilRebuilt) {
    RoutingTable table;
    RoutingTableEntry e = Route("10.1.0.0/16", "10.0.0.1", "Se0");
    table.AddRoute(&e);
    RoutingTableEntry changed = Route("10.2.0.0/16", "10.0.0.1", "Se0");
    changed.index = 1;
    EXPECT_TRUE(table.ModifyRTEntry(&changed));
    changed.index = 5;
    EXPECT_FALSE(table.ModifyRTEntry(&changed));
    EXPECT_FALSE(table.ModifyRTEntry(nullptr));
    IpLocation old{std::string("10.1.0.0/16")};
    EXPECT_EQ(table.GetRouteEntry(old).size(), 1u);
    EXPECT_EQ(PrefixText(*table.GetRTEntryByIndex(1)), "10.2.0.0/16");
}

TEST(RouteTable, ListsCopiesAndAssignment) {
    RoutingTableEntry a = Route("10.1.0.0/16"), b = Route("10.2.0.0/16");
    RoutingTable table("R1", {&a, &b});
    table.SetDescription("core");
    table.SetLastResoltGateway(Ip("10.0.0.1"), 0);
    EXPECT_EQ(table.GetSize(), 2u);

    RoutingTable target("R9");
    RoutingTableEntry c = Route("172.16.1.0/24");
    target.AddRoute(&c);
    target = table;
    EXPECT_EQ(target.GetDeviceName(), "R1");
    EXPECT_EQ(target.GetDescription(), "core");
    EXPECT_EQ(target.GetLastResortGateway(), Ip("10.0.0.1"));
    EXPECT_EQ(Prefixes(target.GetRTEntryList(nullptr)),
              (std::vector<std::string>{"10.1.0.0/16@1", "10.2.0.0/16@2"}));
    IpAddress kept{std::string("172.16.0.0")};
    EXPECT_TRUE(target.HasMajorNetwork(kept)); // assignment keeps the major networks recorded before

    // Replaces the routes and numbers the new ones from 1 again.
    target.SetRTEntryList({&c});
    EXPECT_EQ(Prefixes(target.GetRTEntryList(nullptr)), (std::vector<std::string>{"172.16.1.0/24@1"}));

    RoutingTable::EntryList copies;
    // These copies keep their indices, unlike a plainly copied entry, and belong to the caller
    // until DeleteRTEntryList frees them and empties the list.
    RoutingTable::CopyRTEntryList(table.GetRTEntryList(nullptr), copies);
    EXPECT_EQ(Prefixes(copies), (std::vector<std::string>{"10.1.0.0/16@1", "10.2.0.0/16@2"}));
    RoutingTable::DeleteRTEntryList(copies);
    EXPECT_TRUE(copies.empty());

    table.CleanUp();
    EXPECT_EQ(table.GetSize(), 0u);
    EXPECT_EQ(table.GetDescription(), "");
    // The device name outlives CleanUp; routes and description do not.
    EXPECT_EQ(table.GetDeviceName(), "R1");
}

TEST(RouteMessage, OwnsOneEntryAndComparesFloodings) {
    auto entry = [](const char* nextHop) {
        auto* e = new RoutingTableEntry(Route("10.1.0.0/16", nextHop));
        return e;
    };
    RouteMessage a, b;
    // Without an entry a message matches nothing, not even itself.
    EXPECT_FALSE(a.isFloodingSameEntry(a));
    a.header[0] = b.header[0] = 1;
    a.header[3] = 4;
    a.setEntry(entry("10.0.0.1"));
    a.setEntry(entry("10.0.0.2")); // the first is deleted (the leak checker would tell)
    b.setEntry(entry("10.0.0.3"));
    // Neither the next hop nor header[3], set in one message only, counts for the comparison,
    // whereas a change of header[2] below breaks the match.
    EXPECT_TRUE(a.isFloodingSameEntry(b));
    b.header[2] = 9;
    EXPECT_FALSE(a.isFloodingSameEntry(b));

    RoutingTableEntry* source = a.getEntry();
    // Assignment copies the header but no entry: the target loses its own, and the source keeps
    // the one it had. The copy constructor does the same, so a message that is passed on needs its
    // entry set anew.
    b = a;
    EXPECT_EQ(b.getEntry(), nullptr);
    EXPECT_EQ(b.header[3], 4u);
    EXPECT_EQ(a.getEntry(), source);
    RouteMessage copy(a);
    EXPECT_EQ(copy.getEntry(), nullptr);
    a.setEntry(nullptr);
    EXPECT_EQ(a.getEntry(), nullptr);
}

} // namespace
