/*
 * Tests how a routing path turns its unordered store of hops into a main path, redundant branches
 * and one flat hop list. The walk starts at the start device and goes from each hop's next device
 * to the hops stored for that device, preferring a master hop. It ends at the destination, at an
 * internet cloud or where no hop leads on. getHopList puts the main path first and then the stored
 * hops not yet listed, while traverse returns the branches separately. With no such hops at all,
 * the layer-two hops are used.
 */
#include "networkmodel/path/path_log_progress_entries.h"
#include "networkmodel/path/path_node_log_entry_factory.h"
#include "networkmodel/path/routing_path.h"
#include "path_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pathtest::Hop;
using pathtest::HopText;
using Texts = std::vector<std::string>;

constexpr const char* kDestination = "10.9.9.9";

// The values are separate bits, so a row can combine them, and 0 means a plain hop that is not the
// master.
enum HopFlag : int {
    kMaster = 1,
    kToDestination = 2, // next-hop address is the destination's
    kToInternet = 4,    // next device is an internet cloud (1037)
    kToLan = 8,         // next device is a LAN segment (1007)
};

struct HopRow {
    const char* cur;
    const char* next;
    int flags;
};

// Reaching the destination is marked by the next-hop address and not by a device name, which is
// why a row may have an empty next device and still complete the path.
RoutingHop MakeHop(const HopRow& row) {
    RoutingHop hop = Hop(row.cur, row.next, (row.flags & kMaster) != 0);
    if (row.flags & kToDestination)
        hop.nextHopIp = IpAddress(kDestination);
    if (row.flags & kToInternet)
        hop.nextHopType = 1037;
    if (row.flags & kToLan)
        hop.nextHopType = 1007;
    return hop;
}

Texts TextsOf(const RoutingHopList& hops) {
    Texts texts;
    for (const RoutingHop& hop : hops)
        texts.push_back(HopText(hop));
    return texts;
}

// One scenario with its expected results. Hops are written as current>next, and an end hop, which
// has no next device, looks like D>.
struct OrderCase {
    const char* name;
    const char* start;
    bool complete;
    std::vector<HopRow> hops;
    // A route entry in the first device's log naming the second as next device.
    std::pair<const char*, const char*> routeLog;
    Texts hopList;
    // traverse with ends extended: the main path, then each redundant path.
    Texts mainPath;
    std::vector<Texts> redundant;
};

// Builds the path directly from the rows. Several hops may share one current device, and without a
// master the order of the rows decides which of them is walked first.
RoutingPath MakePath(const OrderCase& c) {
    RoutingPath path(7);
    path.setDestIp(kDestination);
    path.startDevice = c.start;
    path.isPathComplete = c.complete;
    for (const HopRow& row : c.hops)
        path.hops.emplace(row.cur, MakeHop(row));
    // A scenario that gives {} here has null pointers in the pair and so gets no route entry.
    if (c.routeLog.first) {
        auto entry = PathNodeLogEntryFactory::CreateEntryByType(PATH_LOG_ROUTE_ENTRY);
        static_cast<PathNodeLogEntryRTE&>(*entry).SetRouteTexts({"S    10.9.9.0/24 via x"}, c.routeLog.second,
                                                                0);
        path.addPathNodeLogEntry(std::move(entry), c.routeLog.first);
    }
    return path;
}

// The main path crosses LAN L twice, using both of its hops; S's other hop, B, leads into L as well.
const std::vector<HopRow> kThroughLan = {
    {"S", "A", kMaster}, {"S", "B", 0}, {"A", "L", kToLan}, {"B", "L", kToLan},
    {"L", "X", kMaster}, {"L", "Y", 0}, {"X", "L", kToLan}, {"Y", "", kToDestination}};

TEST(PathRoutingPathOrder, HopScenarios) {
    const OrderCase cases[] = {
        {"the master hop wins over an earlier one; the other starts a redundant path",
         "A",
         false,
         {{"A", "B", 0}, {"A", "C", kMaster}, {"B", "D", 0}, {"C", "D", 0}, {"D", "", kToDestination}},
         {},
         {"A>C", "C>D", "D>", "A>B", "B>D"},
         {"A>C", "C>D", "D>"},
         {{"A>B", "B>D", "D>"}}},
        {"without a master the first hop is taken",
         "A",
         false,
         {{"A", "B", 0}, {"A", "C", 0}, {"B", "", kToDestination}},
         {},
         {"A>B", "B>", "A>C"},
         {"A>B", "B>"},
         {{"A>C", "C>"}}},
        {"the walk stops at an internet cloud; the end hop names it",
         "A",
         false,
         {{"A", "B", 0}, {"B", "I", kToInternet}, {"I", "J", 0}},
         {},
         {"A>B", "B>I", "I>", "I>J"},
         {"A>B", "B>I", "I>"},
         {}},
        {"a dead end of an incomplete search is the main path",
         "A",
         false,
         {{"A", "B", kMaster}, {"A", "C", 0}, {"C", "D", kToDestination}},
         {},
         {"A>B", "B>", "A>C", "C>D"},
         {"A>B", "B>"},
         {{"A>C", "C>D", "D>"}}},
        {"a complete search backtracks to the alternative; the replaced hop becomes redundant",
         "A",
         true,
         {{"A", "B", kMaster}, {"A", "C", 0}, {"C", "D", kToDestination}},
         {},
         {"A>C", "C>D", "D>", "A>B"},
         {"A>C", "C>D", "D>"},
         {{"A>B", "B>"}}},
        {"when backtracking fails too the first walk stands",
         "A",
         true,
         {{"A", "B", kMaster}, {"A", "C", 0}},
         {},
         {"A>B", "B>", "A>C"},
         {"A>B", "B>"},
         {{"A>C", "C>"}}},
        {"nothing leaves the start device: only the stored hops, in set order",
         "Z",
         false,
         {{"B", "C", 0}, {"A", "B", 0}},
         {},
         {"A>B", "B>C"},
         {},
         {}},
        {"no end hop for a hop back to its own device",
         "A",
         false,
         {{"A", "B", 0}, {"B", "B", kToDestination}},
         {},
         {"A>B", "B>B"},
         {"A>B", "B>B"},
         {}},
        {"a branch into a used LAN goes on by the hop the previous device's route names",
         "S",
         false,
         kThroughLan,
         {"B", "Y"},
         {"S>A", "A>L", "L>X", "X>L", "L>Y", "Y>", "B>L", "S>B"},
         {"S>A", "A>L", "L>X", "X>L", "L>Y", "Y>"},
         {{"S>B", "B>L", "L>Y", "Y>"}}},
        {"without a route the branch takes the LAN's first hop not back to it",
         "S",
         false,
         kThroughLan,
         {},
         {"S>A", "A>L", "L>X", "X>L", "L>Y", "Y>", "B>L", "S>B"},
         {"S>A", "A>L", "L>X", "X>L", "L>Y", "Y>"},
         {{"S>B", "B>L", "L>X", "X>"}}},
    };
    // In the last two scenarios the branch S>B, B>L enters a LAN the main path has already used.
    // If the log of B names Y, the branch goes on with L>Y; without it, L>X is taken as the first
    // hop that does not lead back to B. X would lead into L again, so that branch ends with X>.
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RoutingPath path = MakePath(c);
        EXPECT_EQ(TextsOf(path.getHopList()), c.hopList);

        std::vector<RoutingHopList> redundant;
        // With true, paths are carried on to an end: the branch A>B, B>D of the first scenario
        // also gets D>, which already belongs to the main path.
        EXPECT_EQ(TextsOf(path.traverse(redundant, true)), c.mainPath);
        std::vector<Texts> redundantTexts;
        for (const RoutingHopList& branch : redundant)
            redundantTexts.push_back(TextsOf(branch));
        EXPECT_EQ(redundantTexts, c.redundant);
    }
}

// Compares the overloads of traverse. One collects the hops it did not walk in a set; the other
// returns them as branches and adds end hops only when asked to.
TEST(PathRoutingPathOrder, EndHopAndUnextendedTraverse) {
    RoutingPath path(7);
    path.setDestIp(kDestination);
    path.startDevice = "A";
    RoutingHop toCloud = MakeHop({"A", "I", kToInternet});
    path.addHop(MakeHop({"A", "B", 0}));
    path.addHop(toCloud);

    RoutingHopSet unreached;
    const RoutingHopList main = path.traverse(unreached);
    ASSERT_EQ(TextsOf(main), (Texts{"A>B", "B>"}));
    EXPECT_EQ(main.back().type, 1036);
    EXPECT_EQ(TextsOf(RoutingHopList(unreached.begin(), unreached.end())), (Texts{"A>I"}));

    // With false the same path stops at A>B and the branch at A>I, both without end hops.
    std::vector<RoutingHopList> redundant;
    EXPECT_EQ(TextsOf(path.traverse(redundant, false)), (Texts{"A>B"}));
    ASSERT_EQ(redundant.size(), 1u);
    EXPECT_EQ(TextsOf(redundant[0]), (Texts{"A>I"}));

    // Only the cloud hop is left, which makes it the main path. The end hop I> then has type 1037,
    // where the one for B had 1036.
    path.hops.clear();
    path.hops.emplace("A", toCloud);
    const RoutingHopList toInternet = path.getHopList();
    ASSERT_EQ(TextsOf(toInternet), (Texts{"A>I", "I>"}));
    EXPECT_EQ(toInternet.back().type, 1037) << "the end hop's type is the last hop's next-hop type";
}

// Two stored hops that the set order cannot tell apart are listed once.
TEST(PathRoutingPathOrder, HopsDifferingOnlyInAddressListedOnce) {
    RoutingPath path(7);
    path.setDestIp(kDestination);
    path.startDevice = "A";
    RoutingHop other = MakeHop({"A", "B", 0});
    // Only the address differs. That makes the hops unequal, so both are stored, but the set order
    // compares just the devices and the out interface, so the list shows one of them.
    other.nextHopIp = IpAddress("10.0.0.5");
    path.addHop(MakeHop({"A", "B", 0}));
    path.addHop(other);
    path.addHop(MakeHop({"B", "", kToDestination}));
    EXPECT_EQ(path.hops.size(), 3u);
    EXPECT_EQ(TextsOf(path.getHopList()), (Texts{"A>B", "B>"}));
}

// Layer-two hops are kept apart from the routed ones: isEmpty stays true after adding them, and
// getHopList falls back to them only because there is nothing else.
TEST(PathRoutingPathOrder, LayerTwoHopsWhenNoHops) {
    RoutingPath path(7);
    RoutingHop first = Hop("SW1", "SW2");
    first.outIntf = "Gi0/1";
    path.AddL2Hop(first);
    RoutingHop sameDevice = Hop("SW1", "");
    // The same device and the same out interface as the first hop are what lead to the merge. The
    // next device SW2 survives although this hop has none.
    sameDevice.outIntf = "Gi0/1";
    sameDevice.inIntf = "Gi0/2";
    path.AddL2Hop(sameDevice); // merged: fills the missing in interface
    path.AddL2Hop(Hop("SW2", ""));
    EXPECT_TRUE(path.isEmpty());
    const RoutingHopList list = path.getHopList();
    // Three hops were added and two are listed. The last one has no next device, so no further end
    // hop follows it.
    ASSERT_EQ(TextsOf(list), (Texts{"SW1>SW2", "SW2>"}));
    EXPECT_EQ(list.front().inIntf, "Gi0/2");
}

} // namespace
