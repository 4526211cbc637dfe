/*
 * Merges two sorted route lists into difference records and keeps those records in a fixed-size
 * byte layout. CompareRT and CompareRTEx both run Compare, which walks the lists in step: lone
 * matches are compared field by field, keys with several routes go through CompareGroups, and
 * routes without a partner wait until the walk is over. A null items pointer selects
 * destination-and-mask matching all the way down. Records carry entry indices instead of pointers,
 * so they can be read only beside the tables they came from.
 */
#include "networkmodel/route/routing_table_cmp.h"

#include "platform/os/whole_file.h"

#include <algorithm>

namespace {

constexpr uint8_t kFileMark = 0x80;
constexpr uint8_t kRecordsMark = 0x40;
// Mark, keep flag, second mark and a four-byte count: 3 + 4 = 7.
constexpr std::size_t kFileHeadSize = 7;
// A zero byte, then three four-byte values: 1 + 3 * 4 = 13.
constexpr std::size_t kRecordSize = 13;

// Low byte first whatever the host's byte order: 513 becomes 01 02 00 00.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The caller must have checked that four bytes exist at the offset. Where char is signed, a byte
// 0x80 without the cast would widen to 0xFFFFFF80 and set the higher bits of the result.
uint32_t GetU32(const std::string& in, std::size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
    return v;
}

} // namespace

bool RoutingTableCmp::CmpDestIpMask(const RoutingTableEntry* a, const RoutingTableEntry* b) const {
    return a && b && a->destIp == b->destIp && a->destMask == b->destMask;
}

// Expects two non-null entries already matched by prefix, so destination and mask are not looked
// at. A distance or metric unknown on either side counts as no difference.
uint32_t RoutingTableCmp::CompareEntry(const RoutingTableEntry* a, const RoutingTableEntry* b) const {
    uint32_t r = 0;
    if (a->nextHop != b->nextHop)
        r |= RCF_NEXT_HOP;
    if (a->outIf != b->outIf)
        r |= RCF_OUT_IF;
    if (a->alg != b->alg)
        r |= RCF_ALG;
    if (a->distance != RoutingTableEntry::kUnknownDistance &&
        b->distance != RoutingTableEntry::kUnknownDistance && a->distance != b->distance)
        r |= RCF_DISTANCE;
    if (a->metric != RoutingTableEntry::kUnknownMetric && b->metric != RoutingTableEntry::kUnknownMetric &&
        flag != kIgnoreMetric && a->metric != b->metric)
        r |= RCF_METRIC;
    return r;
}

// Key fields are skipped because the match already made them equal. Unlike CompareEntry, this
// takes unknown distances and metrics as ordinary values and does not consult flag, so an unknown
// metric against 5 gives RCF_METRIC.
uint32_t RoutingTableCmp::CompareEntryEx(const RoutingTableEntry* a, const RoutingTableEntry* b,
                                         const std::vector<CompareItem>& items) const {
    auto keyed = [&](CompareItem item) { return std::find(items.begin(), items.end(), item) != items.end(); };
    uint32_t r = 0;
    if (!keyed(CI_DEST_IP) && a->destIp != b->destIp)
        r |= RCF_DEST;
    if (!keyed(CI_DEST_MASK) && a->destMask != b->destMask)
        r |= RCF_MASK;
    if (!keyed(CI_NEXT_HOP) && a->nextHop != b->nextHop)
        r |= RCF_NEXT_HOP;
    if (!keyed(CI_OUT_IF) && a->outIf != b->outIf)
        r |= RCF_OUT_IF;
    if (!keyed(CI_ALG) && a->alg != b->alg)
        r |= RCF_ALG;
    if (!keyed(CI_DISTANCE) && a->distance != b->distance)
        r |= RCF_DISTANCE;
    if (!keyed(CI_METRIC) && a->metric != b->metric)
        r |= RCF_METRIC;
    return r;
}

bool RoutingTableCmp::EntryIsEqual(const RoutingTableEntry* a, const RoutingTableEntry* b,
                                   const std::vector<CompareItem>& items) const {
    return a && b && a->compare(*b, items) == 0;
}

void RoutingTableCmp::Add(uint32_t result, const RoutingTableEntry* a, const RoutingTableEntry* b) {
    cmpEntryList.push_back({result, a ? a->index : 0, b ? b->index : 0});
}

// Pairs each source route with the first equal destination route still free, and erases that one
// from the caller's list so it cannot serve twice. With source {A, B} and destination {B, C}, B
// pairs with B and the leftovers A and C share a second record.
void RoutingTableCmp::CompareGroups(RoutingTable::EntryList& source, RoutingTable::EntryList& destination,
                                    const std::vector<CompareItem>* items) {
    std::vector<std::pair<RoutingTableEntry*, RoutingTableEntry*>> pairs;
    RoutingTable::EntryList unmatched;
    for (RoutingTableEntry* a : source) {
        auto partner = std::find_if(destination.begin(), destination.end(), [&](const RoutingTableEntry* b) {
            return (items ? CompareEntryEx(a, b, *items) : CompareEntry(a, b)) == 0;
        });
        if (partner == destination.end()) {
            unmatched.push_back(a);
            continue;
        }
        // The pair must be stored first, since erase invalidates partner.
        pairs.emplace_back(a, *partner);
        destination.erase(partner);
    }
    // Only a complete one-to-one match counts as equal. Otherwise even the equal pairs are
    // recorded under RCF_GROUP, so the records show the whole group.
    if (unmatched.empty() && destination.empty()) {
        equalCount += static_cast<uint32_t>(pairs.size());
        if (keepEqual)
            for (const auto& [a, b] : pairs)
                Add(0, a, b);
        return;
    }
    for (const auto& [a, b] : pairs)
        Add(RCF_GROUP, a, b);
    // Leftovers are put together by position alone; sharing a record does not mean they resemble
    // each other.
    const std::size_t both = std::min(unmatched.size(), destination.size());
    for (std::size_t i = 0; i < both; ++i)
        Add(RCF_GROUP, unmatched[i], destination[i]);
    for (std::size_t i = both; i < unmatched.size(); ++i)
        Add(RCF_GROUP, unmatched[i], nullptr);
    for (std::size_t i = both; i < destination.size(); ++i)
        Add(RCF_GROUP, nullptr, destination[i]);
}

void RoutingTableCmp::CmpLBEntryList(RoutingTable::EntryList& source, RoutingTable::EntryList& destination) {
    CompareGroups(source, destination, nullptr);
}

void RoutingTableCmp::CmpOther(RoutingTable::EntryList& source, RoutingTable::EntryList& destination,
                               const std::vector<CompareItem>& items) {
    CompareGroups(source, destination, &items);
}

void RoutingTableCmp::ForEntryComparable(RoutingTable::EntryList& destination, RoutingTableEntry* source) {
    IpLocation prefix(source->destIp, source->destMask);
    for (const RoutingTableEntry* covering : RoutingTable::GetPossibleEntry(destination, prefix)) {
        const uint32_t r = CompareEntry(covering, source);
        if ((r & (RCF_NEXT_HOP | RCF_OUT_IF)) == 0) {
            Add(r | RCF_SRC_ONLY | RCF_COVERED, source, covering);
            return;
        }
    }
    Add(RCF_SRC_ONLY, source, nullptr);
}

// The returned list is new, but its pointers still belong to the side's table.
RoutingTable::EntryList RoutingTableCmp::SideList(RTCmpElement& side, SubnetListData* subnets) {
    if (!subnets)
        return side.table->GetRTEntryList(side.entrySet);
    const RoutingTable::IndexSet selected = side.table->FilterSubnetList(*subnets, side.entrySet);
    return side.table->GetRTEntryList(&selected);
}

bool RoutingTableCmp::CompareRT(bool keep, SubnetListData* subnets) {
    return Compare(keep, subnets, nullptr);
}

bool RoutingTableCmp::CompareRTEx(bool keep, SubnetListData* subnets, const std::vector<CompareItem>& items) {
    return Compare(keep, subnets, &items);
}

bool RoutingTableCmp::Compare(bool keep, SubnetListData* subnets, const std::vector<CompareItem>* items) {
    keepEqual = keep;
    cmpEntryList.clear();
    if (!srcRT || !dstRT || !srcRT->table || !dstRT->table)
        return false;
    RoutingTable::EntryList src = SideList(*srcRT, subnets);
    RoutingTable::EntryList dst = SideList(*dstRT, subnets);
    auto sortList = [&](RoutingTable::EntryList& list) {
        if (items)
            RoutingTable::SortRTEntryList(list, *items);
        else
            RoutingTable::SortRTEntryList(list);
    };
    sortList(src);
    sortList(dst);
    // Must agree with the order used by sortList, or the merge would step past routes that have a
    // partner.
    auto order = [&](const RoutingTableEntry* a, const RoutingTableEntry* b) {
        if (items)
            return a->compare(*b, *items);
        return *a < *b ? -1 : (*b < *a ? 1 : 0);
    };
    auto same = [&](const RoutingTableEntry* a, const RoutingTableEntry* b) {
        return items ? EntryIsEqual(a, b, *items) : CmpDestIpMask(a, b);
    };

    RoutingTable::EntryList srcOnly, dstOnly;
    std::size_t i = 0, j = 0;
    while (i < src.size() && j < dst.size()) {
        RoutingTableEntry* a = src[i];
        RoutingTableEntry* b = dst[j];
        const int c = order(a, b);
        if (c < 0) {
            srcOnly.push_back(a);
            ++i;
            continue;
        }
        if (c > 0) {
            dstOnly.push_back(b);
            ++j;
            continue;
        }
        ++i;
        ++j;
        // Both indices already point past a and b, so a further entry with the same key on either
        // side means a group. The members are copied because CompareGroups erases from its
        // destination list, while dst is needed whole for the covering search below.
        if ((i < src.size() && same(src[i], a)) || (j < dst.size() && same(dst[j], a))) {
            RoutingTable::EntryList groupA{a}, groupB{b};
            while (i < src.size() && same(src[i], a))
                groupA.push_back(src[i++]);
            while (j < dst.size() && same(dst[j], a))
                groupB.push_back(dst[j++]);
            CompareGroups(groupA, groupB, items);
            continue;
        }
        const uint32_t r = items ? CompareEntryEx(a, b, *items) : CompareEntry(a, b);
        if (r != 0) {
            Add(r, a, b);
            continue;
        }
        ++equalCount;
        if (keepEqual)
            Add(0, a, b);
    }
    for (; i < src.size(); ++i)
        srcOnly.push_back(src[i]);
    for (RoutingTableEntry* a : srcOnly)
        ForEntryComparable(dst, a);
    for (; j < dst.size(); ++j)
        dstOnly.push_back(dst[j]);
    for (RoutingTableEntry* b : dstOnly)
        Add(RCF_DST_ONLY, nullptr, b);
    // Ascending flag values put equal records (0) first; records with the same result come in no
    // particular order.
    std::sort(cmpEntryList.begin(), cmpEntryList.end());
    return true;
}

bool RoutingTableCmp::SaveRTCmpData(const char* path) {
    if (!path)
        return false;
    std::string bytes;
    bytes += static_cast<char>(kFileMark);
    bytes += static_cast<char>(keepEqual ? 1 : 0);
    bytes += static_cast<char>(kRecordsMark);
    // Stored apart from the records, so the count survives when equal routes were not kept.
    PutU32(bytes, equalCount);
    for (const RTCmpEntry& r : cmpEntryList) {
        bytes += '\0';
        PutU32(bytes, r.result);
        PutU32(bytes, r.srcIndex);
        PutU32(bytes, r.dstIndex);
    }
    return vexa::os::WriteFileReplacing(path, bytes);
}

bool RoutingTableCmp::ReadRTCmpData(const char* path) {
    std::string bytes;
    if (!path || !vexa::os::ReadWholeFile(path, bytes))
        return false;
    // An unreadable file leaves the current records alone, while one with a bad head leaves the
    // list empty.
    cmpEntryList.clear();
    if (bytes.size() < kFileHeadSize || !(static_cast<uint8_t>(bytes[0]) & kFileMark) ||
        !(static_cast<uint8_t>(bytes[2]) & kRecordsMark))
        return false;
    keepEqual = bytes[1] == 1;
    equalCount = GetU32(bytes, 3);
    // A file of 38 bytes yields the records at 7 and 20; the one at 33 would end at 46 and is left
    // out.
    for (std::size_t at = kFileHeadSize; at + kRecordSize <= bytes.size(); at += kRecordSize)
        cmpEntryList.push_back({GetU32(bytes, at + 1), GetU32(bytes, at + 5), GetU32(bytes, at + 9)});
    return true;
}
