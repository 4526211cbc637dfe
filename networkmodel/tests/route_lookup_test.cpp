/*
 * Checks address lookup, exact and nearest prefix searches, and filters of RoutingTable. Small
 * tables made by Table are queried and the results turned into strings by Texts, so expectations
 * can be read as prefix and next hop. For large generated tables, WalkLookUp works out the answer
 * the slow way and ExpectSameAsWalk compares it with the table's own LookUp. That comparison is
 * repeated after deletions, changes and additions, because a lookup made in between must not leave
 * stale answers behind.
 */
#include "networkmodel/route/routing_table.h"
#include "networkmodel/tables/subnet_list_data.h"
#include "networkmodel/tests/route_table_generator.h"
#include "networkmodel/tests/route_test_support.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using vexa::test::Ip;
using vexa::test::PrefixText;
using vexa::test::Route;

// Routes get indexes from 1 in list order, which the filter tests rely on for their expected sets.
RoutingTable Table(std::initializer_list<RoutingTableEntry> routes) {
    RoutingTable table("R1");
    for (const RoutingTableEntry& e : routes)
        table.AddRoute(&e);
    return table;
}

std::vector<std::string> Texts(const RoutingTable::EntryList& list) {
    std::vector<std::string> texts;
    // A zero next hop means there is none, so a connected route is shown as its prefix alone.
    for (const RoutingTableEntry* e : list)
        texts.push_back(PrefixText(*e) + (e->nextHop ? " " + IpAddress(e->nextHop).textForm() : ""));
    return texts;
}

std::vector<std::string> LookUp(RoutingTable& table, const char* address, bool classless) {
    return Texts(table.LookUp(IpAddress(std::string(address)), classless));
}

// The lookup as the supernet walk describes it, one map search per shorter mask.
RoutingTable::EntryList WalkLookUp(RoutingTable& table, uint32_t address, bool classless) {
    // The walk starts from the address as a host route with a full 32-bit mask.
    const IpLocation host{IpAddress(address), IpAddress(0xFFFFFFFFu)};
    // Going through as_const limits this access to const members, so the reference walk does not
    // modify the table it is checking.
    const RoutingTable::NetworkMap& groups = std::as_const(table).getEntryNetworkMap();
    // The candidates must run from the longest mask to the shortest, since the first group found
    // decides the result.
    for (const IpLocation& candidate : host.getAllPossibleSupnets()) {
        auto it = groups.find(candidate);
        if (it == groups.end())
            continue;
        if (!classless && !it->second.empty()) {
            const RoutingTableEntry& first = *it->second.front();
            IpAddress network = IpAddress(address).network();
            if ((IpLocation(first.destIp, first.destMask).isSupernet() || first.destIp == 0) &&
                table.HasMajorNetwork(network))
                return {};
        }
        return it->second;
    }
    // Reached when no group matched at all; the classful rule is not applied to this fallback.
    if (table.GetDefRoute())
        return {table.GetDefRoute()};
    return {};
}

void ExpectSameAsWalk(RoutingTable& table, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint32_t> addresses{0, 0xFFFFFFFFu, 1};
    for (const auto& [index, e] : table.getEntryIndexMap()) {
        addresses.push_back(e->destIp);
        addresses.push_back(e->destIp | ~e->destMask);
        addresses.push_back(e->destIp - 1);
    }
    for (int i = 0; i < 300; ++i)
        addresses.push_back(static_cast<uint32_t>(rng()));
    // The lists hold pointers, so equality demands the same entries in the same order, not just
    // equal routes. A failed ASSERT leaves this helper but not the calling test.
    for (uint32_t a : addresses)
        for (bool classless : {false, true})
            ASSERT_EQ(table.LookUp(IpAddress(a), classless), WalkLookUp(table, a, classless))
                << IpAddress(a).textForm() << (classless ? " classless" : " classful");
}

TEST(RouteLookup, LongestPrefixAndLoadBalancing) {
    RoutingTable table = Table({Route("10.0.0.0/8", "10.9.9.9"), Route("10.1.0.0/16", "10.0.0.1"),
                                Route("10.1.0.0/16", "10.0.0.2")});
    EXPECT_EQ(LookUp(table, "10.1.2.3", true),
              (std::vector<std::string>{"10.1.0.0/16 10.0.0.1", "10.1.0.0/16 10.0.0.2"}));
    EXPECT_EQ(LookUp(table, "10.2.0.1", false), (std::vector<std::string>{"10.0.0.0/8 10.9.9.9"}));
    EXPECT_EQ(LookUp(table, "11.0.0.1", true), std::vector<std::string>{});
}

TEST(RouteLookup, DefaultRouteAndClassfulRule) {
    RoutingTableEntry candidate = Route("172.20.0.0/16", "10.0.0.7");
    // The flag makes an ordinary prefix the fallback for addresses that match no group.
    candidate.candidateDefault = true;
    RoutingTable withCandidate = Table({Route("10.1.0.0/16", "10.0.0.1"), candidate});
    EXPECT_EQ(LookUp(withCandidate, "192.168.1.1", false),
              (std::vector<std::string>{"172.20.0.0/16 10.0.0.7"}));

    RoutingTable table = Table({Route("10.1.0.0/16", "10.0.0.1"), Route("0.0.0.0/0", "10.0.0.254")});
    EXPECT_EQ(LookUp(table, "10.2.0.1", false), std::vector<std::string>{});
    EXPECT_EQ(LookUp(table, "10.2.0.1", true), (std::vector<std::string>{"0.0.0.0/0 10.0.0.254"}));
    EXPECT_EQ(LookUp(table, "172.16.0.1", false), (std::vector<std::string>{"0.0.0.0/0 10.0.0.254"}));
    EXPECT_EQ(LookUp(table, "172.16.0.1", true), (std::vector<std::string>{"0.0.0.0/0 10.0.0.254"}));
    // A supernet route is kept from a known major network's unknown subnet too.
    RoutingTable supernet = Table({Route("10.1.0.0/16", "10.0.0.1"), Route("8.0.0.0/6", "10.0.0.2")});
    EXPECT_EQ(LookUp(supernet, "10.2.0.1", false), std::vector<std::string>{});
    EXPECT_EQ(LookUp(supernet, "9.0.0.1", false), (std::vector<std::string>{"8.0.0.0/6 10.0.0.2"}));
}

TEST(RouteLookup, QuirkyGroupsAreNeverFound) {
    RoutingTable table = Table({Route("10.1.0.0/16", "10.0.0.1")});
    RoutingTableEntry hostBits = Route("10.1.2.0/24", "10.0.0.2");
    hostBits.destIp |= 5;
    RoutingTableEntry holes = Route("10.1.3.0/24", "10.0.0.3");
    // A mask with a gap is not a prefix length, so no supernet of a host has it.
    holes.destMask = 0xFFFF00FFu;
    RoutingTableEntry zeroNet = Route("0.0.0.0/8", "10.0.0.4");
    table.AddRoute(&hostBits);
    table.AddRoute(&holes);
    table.AddRoute(&zeroNet);
    for (const char* address : {"10.1.2.5", "10.1.3.0", "0.1.2.3"}) {
        const auto found = LookUp(table, address, true);
        EXPECT_TRUE(found.empty() || found == std::vector<std::string>{"10.1.0.0/16 10.0.0.1"}) << address;
    }
    IpLocation exact(hostBits.destIp, hostBits.destMask);
    EXPECT_EQ(table.GetPossibleEntry(exact).size(), 1u); // the walk starts at the location itself
}

TEST(RouteLookup, SameAsTheSupernetWalkOnGeneratedTables) {
    const std::vector<RoutingTableEntry> routes = vexa::test::GenerateRoutes(1500, 7, true);
    RoutingTable table("gen");
    for (const RoutingTableEntry& e : routes)
        table.AddRoute(&e);
    ExpectSameAsWalk(table, 1);

    // Deletions, prefix deletions and modified entries, with lookups between them.
    std::mt19937 rng(3);
    for (int i = 0; i < 200; ++i) {
        RoutingTableEntry* e = table.GetRTEntryByIndex(1 + rng() % static_cast<uint32_t>(routes.size()));
        // An earlier round may have deleted this index, in which case the round is skipped.
        if (!e)
            continue;
        if (i % 3 == 0) {
            // The pattern is a copy, so it does not depend on the entry being deleted.
            RoutingTableEntry pattern = *e;
            table.DeleteRoute(&pattern);
        } else if (i % 3 == 1) {
            IpLocation prefix(e->destIp, e->destMask);
            table.DeleteRoutes(prefix);
        } else {
            RoutingTableEntry changed = *e;
            changed.index = e->index;
            changed.destMask = 0xFF000000u;
            changed.destIp &= 0xFF000000u;
            table.ModifyRTEntry(&changed);
        }
        if (i % 100 == 99)
            ExpectSameAsWalk(table, static_cast<uint32_t>(i));
    }
    for (const RoutingTableEntry& e : vexa::test::GenerateRoutes(300, 11, true))
        table.AddRoute(&e);
    ExpectSameAsWalk(table, 99);
}

TEST(RouteLookup, FirstUsableRoute) {
    RoutingTable table =
        Table({Route("10.9.0.0/16", "10.1.1.2"), Route("10.1.1.0/24", "", "Et0", OV_RA_CONNECTED)});
    RoutingTableEntry* found = table.IpRTLookUpFirst(IpAddress(std::string("10.9.1.1")), false);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(PrefixText(*found), "10.1.1.0/24");

    // The next hop lies inside the route's own prefix, so following it would go round forever; the
    // answer must be null.
    RoutingTable loop = Table({Route("10.9.0.0/16", "10.9.0.1")});
    EXPECT_EQ(loop.IpRTLookUpFirst(IpAddress(std::string("10.9.1.1")), false), nullptr);

    // Thirteen routes without interfaces, each leading to the next.
    RoutingTable chain("R1");
    for (int i = 0; i < 13; ++i) {
        const std::string prefix = "10." + std::to_string(i) + ".0.0/16";
        const std::string next = "10." + std::to_string(i + 1) + ".0.1";
        RoutingTableEntry e = Route(prefix.c_str(), next.c_str());
        chain.AddRoute(&e);
    }
    RoutingTableEntry last = Route("10.13.0.0/16", "", "Et0", OV_RA_CONNECTED);
    chain.AddRoute(&last);
    EXPECT_EQ(chain.IpRTLookUpFirst(IpAddress(std::string("10.0.0.9")), false), nullptr);
    EXPECT_NE(chain.IpRTLookUpFirst(IpAddress(std::string("10.11.0.9")), false), nullptr);

    RoutingTable onlyDefault =
        Table({Route("10.9.0.0/16", "192.168.1.1"), Route("0.0.0.0/0", "192.168.1.1", "Se0")});
    EXPECT_EQ(onlyDefault.IpRTLookUpFirst(IpAddress(std::string("10.9.1.1")), true), nullptr);
}

TEST(RouteLookup, ExactGroupsAndSortedLists) {
    RoutingTable table =
        Table({Route("10.1.0.0/16", "10.0.0.1", "", OV_RA_OSPF, 110, 1),
               Route("10.1.0.0/16", "10.0.0.2", "", OV_RA_EIGRP, 20, 9), Route("0.0.0.0/0", "10.0.0.3")});
    IpLocation prefix{std::string("10.1.0.0/16")};
    // The EIGRP route comes first through its lower distance, 20 against 110, despite being added
    // later and having the higher metric.
    EXPECT_EQ(Texts(table.GetRouteEntry(prefix)),
              (std::vector<std::string>{"10.1.0.0/16 10.0.0.2", "10.1.0.0/16 10.0.0.1"}));
    IpLocation absent{std::string("10.2.0.0/16")};
    EXPECT_TRUE(table.GetRouteEntry(absent).empty());
    ASSERT_NE(table.GetAllZeroDefRoute(), nullptr);
    EXPECT_EQ(table.GetAllZeroDefRoute()->nextHop, Ip("10.0.0.3"));

    RoutingTableEntry a = Route("10.0.0.0/8"), b = Route("10.1.0.0/16"), c = Route("10.1.1.0/24");
    RoutingTableEntry b2 = Route("10.1.0.0/16", "10.0.0.5");
    // The list runs from the shorter prefixes to the longer. Equal prefixes come back in reverse,
    // as b2 before b.
    RoutingTable::EntryList sorted{&a, &b, &b2, &c};
    IpLocation narrow{std::string("10.1.1.128/25")};
    EXPECT_EQ(RoutingTable::GetPossibleEntry(sorted, narrow), (RoutingTable::EntryList{&c}));
    IpLocation sibling{std::string("10.1.2.0/24")};
    EXPECT_EQ(RoutingTable::GetPossibleEntry(sorted, sibling), (RoutingTable::EntryList{&b2, &b}));
    IpLocation outside{std::string("11.0.0.0/8")};
    EXPECT_TRUE(RoutingTable::GetPossibleEntry(sorted, outside).empty());
}

TEST(RouteLookup, Filters) {
    RoutingTableEntry aged = Route("10.1.0.0/16", "10.0.0.1", "Se0");
    aged.timeStamp = 100;
    RoutingTableEntry unknownAge = Route("10.2.0.0/16", "10.0.0.2", "Se1", OV_RA_RIP);
    unknownAge.timeStamp = 0xFFFFFFFFu;
    RoutingTableEntry connected = Route("10.3.0.0/24", "", "Et0", OV_RA_CONNECTED);
    connected.timeStamp = 300;
    RoutingTable table = Table({aged, unknownAge, connected});
    using Set = RoutingTable::IndexSet;

    EXPECT_EQ(table.FilterAlg(OV_RA_CONNECTED, nullptr), (Set{3}));
    // A candidate set narrows the search, and the nonexistent index 99 is dropped without an
    // error. Passing null searches the whole table.
    Set candidates{2, 99};
    EXPECT_EQ(table.FilterAlg(OV_RA_RIP, &candidates), (Set{2}));
    EXPECT_EQ(table.GetSize(), 3u);
    EXPECT_EQ(table.FilterNextRouter(Ip("10.0.0.1"), nullptr), (Set{1}));
    std::string name = "Se1";
    EXPECT_EQ(table.FilterOutIfName(name, nullptr), (Set{2}));
    name = "se1";
    EXPECT_TRUE(table.FilterOutIfName(name, nullptr).empty());

    EXPECT_EQ(table.FilterTimeStamp(100, CT_EQUAL, nullptr), (Set{1}));
    // The entry with the unknown time stamp is left out, although 0xFFFFFFFF is numerically
    // greater than 100.
    EXPECT_EQ(table.FilterTimeStamp(100, CT_GREATER, nullptr), (Set{3}));
    EXPECT_EQ(table.FilterTimeStamp(300, CT_LESS, nullptr), (Set{1}));
    EXPECT_TRUE(table.FilterTimeStamp(100, CompareType(2), nullptr).empty());

    SubnetEntry inside;
    inside.address = Ip("10.0.0.0");
    inside.mask = Ip("255.0.0.0");
    inside.matchType = SubnetEntry::kInsideRoute;
    SubnetListData list("l");
    SubnetEntry subnet;
    subnet.address = Ip("10.2.5.0");
    subnet.mask = Ip("255.255.255.0");
    list.AddSubnetEntry(subnet);
    EXPECT_EQ(table.FilterSubnetList(list, nullptr), (Set{2}));
    Set none{1};
    EXPECT_TRUE(table.FilterSubnetList(list, &none).empty());

    std::set<uint32_t> hops{Ip("10.0.0.2"), Ip("10.0.0.1")};
    // A null member sets no condition, so just the next hops count here; with both members unset
    // every route passes.
    RTFilterStruct both{nullptr, &hops};
    EXPECT_EQ(table.FilterCombination(both, nullptr), (Set{1, 2}));
    RTFilterStruct nothing;
    EXPECT_EQ(table.FilterCombination(nothing, nullptr), (Set{1, 2, 3}));
    (void)inside;
}

} // namespace
