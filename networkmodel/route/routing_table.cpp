// The route table's model: adding, deleting and copying entries, the prefix groups, the major
// networks and the default route.
#include "networkmodel/route/routing_table.h"

#include "networkmodel/route/routing_cost.h"

#include <algorithm>
#include <limits>

IOVTableParsor* RoutingTable::m_gpParser = nullptr;

namespace {

// Gives 0 for an entry with no cost or one of another protocol, since the cast of a null pointer
// is null as well.
uint32_t PathKeyOf(const RoutingTableEntry& entry) {
    const auto* bgp = dynamic_cast<const RoutingCostBgp*>(entry.cost);
    return bgp ? bgp->pathKey : 0;
}

} // namespace

RoutingTable::RoutingTable(const char* name) {
    if (name)
        deviceName = name;
}

// The given entries stay the caller's: AddRoute stores copies, numbered from 1 in list order.
RoutingTable::RoutingTable(const std::string& name, const EntryList& entries) : deviceName(name) {
    for (const RoutingTableEntry* e : entries)
        AddRoute(e);
    GenerateNetworkMap();
}

RoutingTable::RoutingTable(const RoutingTable& other) {
    *this = other;
}

RoutingTable& RoutingTable::operator=(const RoutingTable& other) {
    if (this == &other)
        return *this;
    ClearEntries();
    deviceName = other.deviceName;
    description = other.description;
    lastResortGateway = other.lastResortGateway;
    lastResortNetwork = other.lastResortNetwork;
    CopyRTEntryList(other.entryIndexMap, entryIndexMap);
    GenerateNetworkMap();
    // The other table's pointer refers to its own entry, so the default is found again by index
    // among the copies, which kept their indices.
    defRoute = other.defRoute ? GetRTEntryByIndex(other.defRoute->index) : nullptr;
    return *this;
}

RoutingTable::~RoutingTable() {
    CleanUp();
}

// entryIndexMap owns the entries, while the prefix groups and defRoute only point at them. All
// three must be emptied together or dangling pointers remain.
void RoutingTable::ClearEntries() {
    DeleteRTEntryList(entryIndexMap);
    entryNetworkMap.clear();
    defRoute = nullptr;
    MarkPrefixesChanged();
}

void RoutingTable::CleanUp() {
    ClearEntries();
    majorNetworkMap.clear();
    description.clear();
}

// Takes ownership in either case: when the index is already in use, the stored entry stays and the
// new one is deleted.
bool RoutingTable::KeepEntry(RoutingTableEntry* entry) {
    // Files list their entries by ascending index, so the end is the usual place.
    const std::size_t before = entryIndexMap.size();
    // The hinted insert returns no success flag, so the change in size tells whether the index was
    // new.
    entryIndexMap.emplace_hint(entryIndexMap.end(), entry->index, entry);
    if (entryIndexMap.size() != before)
        return true;
    delete entry;
    return false;
}

// Shared last step of AddRoute and AppendRoute. After a failed KeepEntry the entry is already
// deleted and must not be touched.
void RoutingTable::StoreEntry(RoutingTableEntry* entry) {
    if (!KeepEntry(entry))
        return;
    entryNetworkMap[IpLocation(entry->destIp, entry->destMask)].push_back(entry);
    MarkPrefixesChanged();
    AddToMajorNetwork(*entry);

    // Only a candidate that is neither connected nor a static route of kind 1 can become the
    // default.
    if (!entry->candidateDefault || entry->alg == OV_RA_CONNECTED)
        return;
    if (entry->alg == OV_RA_STATIC) {
        const auto* kind = dynamic_cast<const RoutingCostStatic*>(entry->cost);
        if (kind && kind->staticKind == 1)
            return;
    }
    // The current default gives way only when the new entry compares as better, so on a tie the
    // earlier one stays.
    if (!defRoute || entry->compareDefRoute(defRoute) == 1)
        defRoute = entry;
}

// Ignores the entry's own index and stores the copy after the largest one, so the same route can
// be added twice.
void RoutingTable::AddRoute(const RoutingTableEntry* entry) {
    if (!entry)
        return;
    auto* copy = new RoutingTableEntry(*entry);
    copy->index = NextIndex();
    StoreEntry(copy);
}

// Keeps a nonzero index, so a route whose index is already taken is dropped; index 0 asks for a
// new one.
void RoutingTable::AppendRoute(const RoutingTableEntry* entry) {
    if (!entry)
        return;
    auto* copy = new RoutingTableEntry(*entry);
    copy->index = entry->index != 0 ? entry->index : NextIndex();
    StoreEntry(copy);
}

// Removes the first route of the prefix with the same next hop and interface, and for BGP the same
// path key. The result says that the prefix was present, not that a route matched.
bool RoutingTable::DeleteRoute(RoutingTableEntry* pattern) {
    if (!pattern)
        return false;
    auto group = entryNetworkMap.find(IpLocation(pattern->destIp, pattern->destMask));
    if (group == entryNetworkMap.end())
        return false;
    EntryList& list = group->second;
    const bool bgp = pattern->alg == OV_RA_BGP;
    auto it = std::find_if(list.begin(), list.end(), [&](const RoutingTableEntry* e) {
        return e->nextHop == pattern->nextHop && e->outIf == pattern->outIf &&
               (!bgp || (e->alg == OV_RA_BGP && PathKeyOf(*e) == PathKeyOf(*pattern)));
    });
    if (it != list.end()) {
        MarkPrefixesChanged();
        RoutingTableEntry* victim = *it;
        list.erase(it);
        // The index is read from the victim, so this must come before its deletion.
        entryIndexMap.erase(victim->index);
        // The default becomes empty; no other candidate is chosen here.
        if (defRoute == victim)
            defRoute = nullptr;
        delete victim;
    }
    // Dropping an emptied group keeps a prefix without routes from being found.
    if (list.empty()) {
        entryNetworkMap.erase(group);
        MarkPrefixesChanged();
    }
    return true;
}

// Deletes the whole group. Its pointers are dead after the loop, so the group is erased before
// anything else can read it.
bool RoutingTable::DeleteRoutes(IpLocation& prefix) {
    auto group = entryNetworkMap.find(prefix);
    if (group == entryNetworkMap.end())
        return false;
    for (RoutingTableEntry* e : group->second) {
        entryIndexMap.erase(e->index);
        if (defRoute == e)
            defRoute = nullptr;
        delete e;
    }
    entryNetworkMap.erase(group);
    MarkPrefixesChanged();
    return true;
}

// Overwrites the stored entry in place, so pointers from the groups and defRoute stay valid. The
// entry also stays in its present group until GenerateNetworkMap runs.
bool RoutingTable::ModifyRTEntry(RoutingTableEntry* entry) {
    RoutingTableEntry* stored = entry ? GetRTEntryByIndex(entry->index) : nullptr;
    if (!stored)
        return false;
    *stored = *entry;
    MarkPrefixesChanged(); // the classful rule reads the first route of a group
    return true;
}

void RoutingTable::SetRTEntryList(const EntryList& entries) {
    // Clearing comes before copying, so the list must not hold this table's own entries, which are
    // deleted here.
    ClearEntries();
    for (const RoutingTableEntry* e : entries)
        AddRoute(e);
    GenerateNetworkMap();
}

// The pointers still belong to the table. Null asks for every entry in ascending index order;
// otherwise indices the table lacks are skipped.
RoutingTable::EntryList RoutingTable::GetRTEntryList(const IndexSet* indices) {
    EntryList list;
    if (!indices) {
        list.reserve(entryIndexMap.size());
        for (const auto& [index, e] : entryIndexMap)
            list.push_back(e);
        return list;
    }
    for (uint32_t index : *indices)
        if (RoutingTableEntry* e = GetRTEntryByIndex(index))
            list.push_back(e);
    return list;
}

RoutingTableEntry* RoutingTable::GetRTEntryByIndex(uint32_t index) const {
    auto it = entryIndexMap.find(index);
    return it == entryIndexMap.end() ? nullptr : it->second;
}

uint32_t RoutingTable::GetMaxIndex() const {
    return entryIndexMap.empty() ? 0 : entryIndexMap.rbegin()->first;
}

// The index after the largest; once a file holds the largest there is, the lowest free one from 1, so
// no added route wraps to 0 and meets another there.
uint32_t RoutingTable::NextIndex() const {
    const uint32_t max = GetMaxIndex();
    if (max != std::numeric_limits<uint32_t>::max())
        return max + 1;
    uint32_t index = 1;
    // With 1, 2, 4 and the largest index in use, the walk stops at 3. Starting from key 1 passes
    // over an entry stored under 0.
    for (auto it = entryIndexMap.lower_bound(1); it != entryIndexMap.end() && it->first == index; ++it)
        ++index;
    return index;
}

RoutingTable::NetworkMap& RoutingTable::getEntryNetworkMap() {
    // The caller can change the map through the reference, so the prefixes count as changed on
    // every call.
    MarkPrefixesChanged();
    return entryNetworkMap;
}

bool RoutingTable::IsSubnetted(IpAddress& network) const {
    auto it = majorNetworkMap.find(network);
    return it != majorNetworkMap.end() && it->second;
}

void RoutingTable::AddToMajorNetwork(const RoutingTableEntry& entry) {
    const IpLocation prefix(entry.destIp, entry.destMask);
    if (prefix.isSupernet() || entry.destIp == 0)
        return;
    const IpAddress address(entry.destIp);
    const bool subnetted = entry.destMask > address.classMaskBits();
    auto [it, added] = majorNetworkMap.emplace(address.network(), subnetted);
    // An existing element keeps its flag on emplace, so it is raised here; a later route with the
    // plain class mask never lowers it.
    if (!added && subnetted)
        it->second = true;
    MarkPrefixesChanged();
}

// Sorting first and inserting in key order keeps rebuilding a large table linear but for the sort.
void RoutingTable::GenerateNetworkMap() {
    entryNetworkMap.clear();
    MarkPrefixesChanged();
    // Sorted by prefix on keys held in one array (the entries lie all over the heap), index order kept
    // within a prefix.
    EntryList entries;
    entries.reserve(entryIndexMap.size());
    std::vector<std::pair<uint64_t, uint32_t>> keys;
    keys.reserve(entryIndexMap.size());
    for (const auto& [index, e] : entryIndexMap) {
        if (!e)
            continue;
        keys.emplace_back(uint64_t{e->destIp} << 32 | e->destMask, static_cast<uint32_t>(entries.size()));
        entries.push_back(e);
    }
    std::sort(keys.begin(), keys.end());
    // Each pass handles one run of equal keys and moves i to the end of the run.
    for (std::size_t i = 0; i < keys.size();) {
        std::size_t end = i + 1;
        while (end < keys.size() && keys[end].first == keys[i].first)
            ++end;
        EntryList group;
        group.reserve(end - i);
        for (std::size_t k = i; k < end; ++k)
            group.push_back(entries[keys[k].second]);
        const IpLocation prefix(static_cast<uint32_t>(keys[i].first >> 32),
                                static_cast<uint32_t>(keys[i].first));
        entryNetworkMap.emplace_hint(entryNetworkMap.end(), prefix, std::move(group));
        i = end;
    }

    // The same rule as AddToMajorNetwork, entry by entry, in key order.
    std::vector<std::pair<uint32_t, bool>> majors;
    majors.reserve(entries.size());
    for (const RoutingTableEntry* e : entries) {
        if (IpLocation(e->destIp, e->destMask).isSupernet() || e->destIp == 0)
            continue;
        const IpAddress address(e->destIp);
        majors.emplace_back(address.networkForm(), e->destMask > address.classMaskBits());
    }
    // Brings equal networks together in map order, so the element after the last one is a good
    // hint for the next.
    std::sort(majors.begin(), majors.end());
    auto hint = majorNetworkMap.begin();
    for (const auto& [network, subnetted] : majors) {
        auto it = majorNetworkMap.emplace_hint(hint, IpAddress(network), subnetted);
        if (subnetted)
            it->second = true;
        hint = std::next(it);
    }
}

// ---- list helpers

void RoutingTable::SortRTEntryList(EntryList& list) {
    std::sort(list.begin(), list.end(),
              [](const RoutingTableEntry* a, const RoutingTableEntry* b) { return *a < *b; });
}

void RoutingTable::SortRTEntryList(EntryList& list, const std::vector<CompareItem>& items) {
    std::sort(list.begin(), list.end(), [&](const RoutingTableEntry* a, const RoutingTableEntry* b) {
        return a->compare(*b, items) < 0;
    });
}

void RoutingTable::SortRTByAdMetric(EntryList& list) {
    std::sort(list.begin(), list.end(),
              [](const RoutingTableEntry* a, const RoutingTableEntry* b) { return a->lessADMetric(*b); });
}

// Makes deep copies that the caller must delete. Pointers already in the target are dropped
// without being deleted, so it must not own entries on entry.
void RoutingTable::CopyRTEntryList(const EntryList& from, EntryList& to) {
    to.clear();
    to.reserve(from.size());
    for (const RoutingTableEntry* e : from) {
        auto* copy = new RoutingTableEntry(*e);
        copy->index = e->index;
        to.push_back(copy);
    }
}

// The target must own nothing here either, which is why the assignment calls ClearEntries first.
// Null entries are skipped, and keys arrive in ascending order, so the end is the right hint.
void RoutingTable::CopyRTEntryList(const IndexMap& from, IndexMap& to) {
    to.clear();
    for (const auto& [index, e] : from) {
        if (!e)
            continue;
        auto* copy = new RoutingTableEntry(*e);
        copy->index = e->index;
        to.emplace_hint(to.end(), index, copy);
    }
}

// Only for lists that own their entries, such as those filled by CopyRTEntryList; a list from
// GetRTEntryList points at entries the table still holds.
void RoutingTable::DeleteRTEntryList(EntryList& list) {
    for (RoutingTableEntry* e : list)
        delete e;
    list.clear();
}

void RoutingTable::DeleteRTEntryList(IndexMap& map) {
    for (auto& [index, e] : map)
        delete e;
    map.clear();
}
