// Longest-prefix lookups, recursive next-hop resolution, covering entries of a sorted list and the
// entry filters.
#include "networkmodel/route/routing_table.h"

#include "networkmodel/tables/subnet_list_data.h"

#include <bit>

namespace {

// Bounds the next-hop chain, so two routes that resolve through each other end in null and not in
// an endless loop.
constexpr int kMaxResolveSteps = 12;
// Slot bit of a group whose first route is a supernet or default route.
constexpr uint32_t kSupernetFirst = 0x40000000u;

IpLocation PrefixOf(const RoutingTableEntry& e) {
    return IpLocation(e.destIp, e.destMask);
}

} // namespace

// The supernet walk only ever meets prefixes whose destination has no host bits, whose mask is
// contiguous and, but for 0.0.0.0/0, whose destination is not 0; the index holds just those, so one
// search answers what the walk would.
RoutingTableEntry* const* RoutingTable::LongestPrefixGroup(uint32_t address, uint32_t& slot) {
    // The index is rebuilt on the first lookup after it goes stale. Code that changes
    // entryNetworkMap or majorNetworkMap must set this flag, or lookups keep answering from the
    // old groups. A returned group pointer points into m_indexedGroups and is good only until the
    // next rebuild.
    if (m_prefixIndexStale) {
        std::vector<RoutePrefixIndex::Prefix> prefixes;
        prefixes.reserve(entryNetworkMap.size());
        m_indexedGroups.clear();
        m_indexedGroups.reserve(entryIndexMap.size() + entryNetworkMap.size());
        for (const auto& [prefix, group] : entryNetworkMap) {
            const uint32_t dest = prefix.unmaskedAddress().bitForm();
            const uint32_t mask = prefix.subnetMask().bitForm();
            // A destination ending in .5 under a /24 mask has host bits, so masking changes it and
            // the prefix stays out of the index.
            if (!prefix.subnetMask().isValidNetMask() || (dest & mask) != dest || (dest == 0 && mask != 0))
                continue;
            // The slot is the offset of the group's first entry in the flat list, not a group
            // number. With groups of two and one entries the first starts at 0 and the second at
            // 3, after the closing null. Bit 30 carries the supernet flag, so offsets must stay
            // below it.
            uint32_t slot = static_cast<uint32_t>(m_indexedGroups.size());
            if (!group.empty() && (PrefixOf(*group.front()).isSupernet() || group.front()->destIp == 0))
                slot |= kSupernetFirst;
            prefixes.push_back({dest, std::popcount(mask), slot, false});
            m_indexedGroups.insert(m_indexedGroups.end(), group.begin(), group.end());
            // The null closes the group; LookUp finds the group's end by it.
            m_indexedGroups.push_back(nullptr);
        }
        // Major networks go in as overlays without a group of their own. They let Find report that
        // an address lies inside a known major network.
        for (const auto& [network, subnetted] : majorNetworkMap)
            prefixes.push_back({network.bitForm(), std::popcount(network.classMaskBits()), 0, true});
        m_prefixIndex.Build(std::move(prefixes));
        m_prefixIndexStale = false;
    }
    slot = m_prefixIndex.Find(address);
    // The overlay flag must go before the comparison with kNone, and the supernet flag before the
    // offset is used. The caller's slot keeps both flags, which LookUp tests.
    const uint32_t named = slot & ~RoutePrefixIndex::kInsideOverlay;
    return named == RoutePrefixIndex::kNone ? nullptr : m_indexedGroups.data() + (named & ~kSupernetFirst);
}

RoutingTable::EntryList RoutingTable::GetPossibleEntry(IpLocation& location) {
    // The first candidate with a group wins, so the answer depends on the order in which the
    // candidates are listed.
    for (const IpLocation& candidate : location.getAllPossibleSupnets()) {
        auto it = entryNetworkMap.find(candidate);
        if (it != entryNetworkMap.end())
            return it->second;
    }
    return {};
}

RoutingTable::EntryList RoutingTable::LookUp(const IpAddress& address, bool classless) {
    uint32_t slot = 0;
    RoutingTableEntry* const* group = LongestPrefixGroup(address.bitForm(), slot);
    // With no matching prefix the chosen default route, if there is one, is the whole answer,
    // whatever the classless flag says.
    if (!group) {
        if (defRoute)
            return {defRoute};
        return {};
    }
    // A supernet or default route does not serve an unknown subnet of a known major network.
    constexpr uint32_t kBlocked = RoutePrefixIndex::kInsideOverlay | kSupernetFirst;
    // Both bits must be set to block. If an address lies in a known major network and its best
    // match is just the default route, a classful lookup returns nothing, while a classless one
    // returns that route.
    if (!classless && (slot & kBlocked) == kBlocked)
        return {};
    RoutingTableEntry* const* end = group;
    while (*end)
        ++end;
    return EntryList(group, end);
}

RoutingTableEntry* RoutingTable::IpRTLookUpFirst(IpAddress address, bool classless) {
    const EntryList v = LookUp(address, classless);
    if (v.empty())
        return nullptr;
    // An entry that names its interface needs no resolving, so the first such entry in the group
    // is returned at once.
    for (RoutingTableEntry* e : v)
        if (!e->outIf.empty())
            return e;
    const RoutingTableEntry* route = v.front();
    const RoutingTableEntry* current = route;
    for (int step = 0; step < kMaxResolveSteps && current && current->outIf.empty(); ++step) {
        // Next hops are resolved classfully, whatever the caller chose for the address itself.
        const EntryList w = LookUp(IpAddress(current->nextHop), false);
        if (w.empty())
            return nullptr;
        for (RoutingTableEntry* e : w) {
            if (e->destIp == route->destIp && e->destMask == route->destMask)
                return nullptr; // the next hop is reached only through the route itself
            // Passes over entries that cannot settle the path: a next hop inside the entry's own
            // prefix, such as a /16 reached through one of its own hosts, leads back to the same
            // entry, and one without an interface needs another step.
            if (PrefixOf(*e).inSameNet(e->nextHop) || e->nextHop == e->destIp || e->outIf.empty())
                continue;
            // The result is the entry that supplied the interface, not the route that matched the
            // address.
            return e;
        }
        // Nothing usable was found at this level, so the search goes on from the first entry's
        // next hop. If that equals its own destination, another lookup would lead back to it, so
        // the search ends.
        current = w.front();
        if (current->nextHop == current->destIp)
            return nullptr;
    }
    return nullptr;
}

// The list must be sorted by destination and then mask, as operator< does. The binary search needs
// the first key, and the walk over equal destinations needs the second.
RoutingTable::EntryList RoutingTable::GetPossibleEntry(EntryList& sorted, IpLocation& location) {
    const int n = static_cast<int>(sorted.size());
    for (const IpAddress& candidate : location.unmaskedAddress().getAllPossibleSubnets()) {
        const uint32_t want = candidate.bitForm();
        int low = 0, high = n - 1;
        // Ends with low at the first entry whose destination is not below the wanted one: for
        // destinations 1, 3, 3, 5 and wanted 3, low becomes 1. It can also end at n, hence the
        // bounds check after the loop.
        while (low <= high) {
            const int mid = (low + high) / 2;
            if (sorted[mid]->destIp >= want)
                high = mid - 1;
            else
                low = mid + 1;
        }
        if (low >= n || sorted[low]->destIp != want)
            continue;
        int k = low;
        int found = -1;
        if (PrefixOf(*sorted[k]).isSupernet(location)) {
            // Masks grow along equal destinations, so this moves to the longest one that still
            // covers the location. With /8, /16 and /24 entries and a /20 location it stops at
            // /16.
            while (k + 1 < n && sorted[k + 1]->destIp == want &&
                   PrefixOf(*sorted[k + 1]).isSupernet(location))
                ++k;
            found = k;
        } else if (location.isSupernet(PrefixOf(*sorted[k]))) {
            while (k >= 0 && sorted[k]->destIp == want && !PrefixOf(*sorted[k]).isSupernet(location))
                --k;
            if (k >= 0 && sorted[k]->destIp == want)
                found = k;
        }
        if (found < 0)
            continue;
        EntryList result;
        const RoutingTableEntry* b = sorted[found];
        // Gathers the entries sharing the found prefix by walking backwards, so they come out in
        // reverse list order.
        for (int i = found; i >= 0 && sorted[i]->destIp == b->destIp && sorted[i]->destMask == b->destMask;
             --i)
            result.push_back(sorted[i]);
        return result;
    }
    return {};
}

RoutingTable::EntryList RoutingTable::GetRouteEntry(IpLocation& prefix) {
    auto it = entryNetworkMap.find(prefix);
    if (it == entryNetworkMap.end())
        return {};
    // Sorts a copy, which leaves the order of the stored group unchanged.
    EntryList list = it->second;
    SortRTByAdMetric(list);
    return list;
}

RoutingTableEntry* RoutingTable::GetAllZeroDefRoute() {
    auto it = entryNetworkMap.find(IpLocation());
    return it == entryNetworkMap.end() || it->second.empty() ? nullptr : it->second.front();
}

// ---- filters

namespace {

// A null candidate set means the whole table, while an empty set selects nothing. Passing one
// filter's result to the next therefore narrows it step by step. Candidate indexes without an
// entry drop out.
template <typename Pass>
RoutingTable::IndexSet Select(RoutingTable& table, RoutingTable::IndexSet* candidates, Pass pass) {
    RoutingTable::IndexSet result;
    if (!candidates) {
        for (const auto& [index, e] : table.getEntryIndexMap())
            if (e && pass(*e))
                result.insert(result.end(), index);
        return result;
    }
    for (uint32_t index : *candidates)
        if (RoutingTableEntry* e = table.GetRTEntryByIndex(index); e && pass(*e))
            result.insert(result.end(), index);
    return result;
}

} // namespace

RoutingTable::IndexSet RoutingTable::FilterSubnet(SubnetEntry& subnet, IndexSet* candidates) {
    return Select(*this, candidates, [&](const RoutingTableEntry& e) {
        return SubnetListData::FilterEntry(subnet, PrefixOf(e));
    });
}

RoutingTable::IndexSet RoutingTable::FilterSubnetList(SubnetListData& list, IndexSet* candidates) {
    IndexSet result;
    // Asks which routes would carry each subnet's address, not which entries lie inside the
    // subnet. The lookup is classless and may return the default route, which then counts as a
    // match. Entries found for several subnets appear once in the set.
    for (const SubnetEntry& subnet : list.GetSubnetList())
        for (const RoutingTableEntry* e : LookUp(IpAddress(subnet.address), true))
            if (!candidates || candidates->count(e->index))
                result.insert(e->index);
    return result;
}

RoutingTable::IndexSet RoutingTable::FilterNextRouter(uint32_t nextHop, IndexSet* candidates) {
    return Select(*this, candidates, [&](const RoutingTableEntry& e) { return e.nextHop == nextHop; });
}

RoutingTable::IndexSet RoutingTable::FilterOutIfName(std::string& name, IndexSet* candidates) {
    return Select(*this, candidates, [&](const RoutingTableEntry& e) { return e.outIf == name; });
}

RoutingTable::IndexSet RoutingTable::FilterAlg(OV_RoutingAlgorithm code, IndexSet* candidates) {
    return Select(*this, candidates, [&](const RoutingTableEntry& e) { return e.alg == code; });
}

RoutingTable::IndexSet RoutingTable::FilterTimeStamp(uint32_t value, CompareType type, IndexSet* candidates) {
    return Select(*this, candidates, [&](const RoutingTableEntry& e) {
        // Unknown age is all ones and would otherwise count as greater than nearly every value.
        if (e.timeStamp == RoutingTableEntry::kUnknownAge)
            return false;
        switch (type) {
        case CT_EQUAL:
            return e.timeStamp == value;
        case CT_GREATER:
            return e.timeStamp > value;
        case CT_LESS:
            return e.timeStamp < value;
        default:
            return false;
        }
    });
}

RoutingTable::IndexSet RoutingTable::FilterCombination(RTFilterStruct& filter, IndexSet* candidates) {
    return Select(*this, candidates, [&](RoutingTableEntry& e) { return FilterRTStruct(filter, e); });
}

// Both conditions must hold, and a null one sets no limit. An empty next-hop set differs from a
// null one: it lets no entry through.
bool RoutingTable::FilterRTStruct(RTFilterStruct& filter, RoutingTableEntry& entry) {
    if (filter.subnetList && !SubnetListData::FilterEntryList(*filter.subnetList, PrefixOf(entry)))
        return false;
    return !filter.nextHops || filter.nextHops->count(entry.nextHop) != 0;
}
