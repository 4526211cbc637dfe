// The route table's model: adding, deleting and copying entries, the prefix groups, the major
// networks and the default route.
#include "networkmodel/route/routing_table.h"

#include "networkmodel/route/routing_cost.h"

#include <algorithm>

IOVTableParsor* RoutingTable::m_gpParser = nullptr;

namespace {

uint32_t PathKeyOf(const RoutingTableEntry& entry) {
    const auto* bgp = dynamic_cast<const RoutingCostBgp*>(entry.cost);
    return bgp ? bgp->pathKey : 0;
}

} // namespace

RoutingTable::RoutingTable(const char* name) {
    if (name)
        deviceName = name;
}

RoutingTable::RoutingTable(const std::string& name, const EntryList& entries) : deviceName(name) {
    for (const RoutingTableEntry* e : entries)
        AddRoute(e);
    GenerateNetworkMap();
}

RoutingTable::RoutingTable(const RoutingTable& other) { *this = other; }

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
    defRoute = other.defRoute ? GetRTEntryByIndex(other.defRoute->index) : nullptr;
    return *this;
}

RoutingTable::~RoutingTable() { CleanUp(); }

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

void RoutingTable::StoreEntry(RoutingTableEntry* entry) {
    if (!entryIndexMap.emplace(entry->index, entry).second) {
        delete entry;
        return;
    }
    auto group = entryNetworkMap.find(IpLocation(entry->destIp, entry->destMask));
    if (group == entryNetworkMap.end()) {
        group = entryNetworkMap.emplace(IpLocation(entry->destIp, entry->destMask), EntryList()).first;
        MarkPrefixesChanged();
    }
    group->second.push_back(entry);
    AddToMajorNetwork(*entry);

    if (!entry->candidateDefault || entry->alg == OV_RA_CONNECTED)
        return;
    if (entry->alg == OV_RA_STATIC) {
        const auto* kind = dynamic_cast<const RoutingCostStatic*>(entry->cost);
        if (kind && kind->staticKind == 1)
            return;
    }
    if (!defRoute || entry->compareDefRoute(defRoute) == 1)
        defRoute = entry;
}

void RoutingTable::AddRoute(const RoutingTableEntry* entry) {
    if (!entry)
        return;
    auto* copy = new RoutingTableEntry(*entry);
    copy->index = GetMaxIndex() + 1;
    StoreEntry(copy);
}

void RoutingTable::AppendRoute(const RoutingTableEntry* entry) {
    if (!entry)
        return;
    auto* copy = new RoutingTableEntry(*entry);
    copy->index = entry->index != 0 ? entry->index : GetMaxIndex() + 1;
    StoreEntry(copy);
}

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
        RoutingTableEntry* victim = *it;
        list.erase(it);
        entryIndexMap.erase(victim->index);
        if (defRoute == victim)
            defRoute = nullptr;
        delete victim;
    }
    if (list.empty()) {
        entryNetworkMap.erase(group);
        MarkPrefixesChanged();
    }
    return true;
}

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

bool RoutingTable::ModifyRTEntry(RoutingTableEntry* entry) {
    RoutingTableEntry* stored = entry ? GetRTEntryByIndex(entry->index) : nullptr;
    if (!stored)
        return false;
    *stored = *entry;
    return true;
}

void RoutingTable::SetRTEntryList(const EntryList& entries) {
    ClearEntries();
    for (const RoutingTableEntry* e : entries)
        AddRoute(e);
    GenerateNetworkMap();
}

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

uint32_t RoutingTable::GetMaxIndex() const { return entryIndexMap.empty() ? 0 : entryIndexMap.rbegin()->first; }

RoutingTable::NetworkMap& RoutingTable::getEntryNetworkMap() {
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
    if (!added && subnetted)
        it->second = true;
}

void RoutingTable::GenerateNetworkMap() {
    entryNetworkMap.clear();
    MarkPrefixesChanged();
    for (const auto& [index, e] : entryIndexMap) {
        if (!e)
            continue;
        entryNetworkMap[IpLocation(e->destIp, e->destMask)].push_back(e);
        AddToMajorNetwork(*e);
    }
}

// ---- list helpers

void RoutingTable::SortRTEntryList(EntryList& list) {
    std::sort(list.begin(), list.end(), [](const RoutingTableEntry* a, const RoutingTableEntry* b) { return *a < *b; });
}

void RoutingTable::SortRTEntryList(EntryList& list, const std::vector<CompareItem>& items) {
    std::sort(list.begin(), list.end(),
              [&](const RoutingTableEntry* a, const RoutingTableEntry* b) { return a->compare(*b, items) < 0; });
}

void RoutingTable::SortRTByAdMetric(EntryList& list) {
    std::sort(list.begin(), list.end(),
              [](const RoutingTableEntry* a, const RoutingTableEntry* b) { return a->lessADMetric(*b); });
}

void RoutingTable::CopyRTEntryList(const EntryList& from, EntryList& to) {
    to.clear();
    to.reserve(from.size());
    for (const RoutingTableEntry* e : from) {
        auto* copy = new RoutingTableEntry(*e);
        copy->index = e->index;
        to.push_back(copy);
    }
}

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
