#pragma once
// Compares two route tables, a source and a destination, into records saying which routes are on one
// side only, which matched routes differ and in what, and which load-balanced groups do not match one
// to one. Routes are matched by destination and mask, or by a list of key fields; a comparison may be
// limited to some entries of each side and to the routes serving a subnet list. The records can be
// saved to a small binary file and read back.
//
// The sides and their tables are borrowed; the object owns only its records.

#include "networkmodel/route/routing_table.h"

#include <cstdint>
#include <set>
#include <vector>

class SubnetListData;

// One side of a comparison; a null entrySet means every entry.
struct RTCmpElement {
    RoutingTable* table = nullptr;
    std::set<uint32_t>* entrySet = nullptr;
};

// One record: difference flags and the two entries' indices (0 for none). Ordered by result alone.
struct RTCmpEntry {
    uint32_t result = 0;
    uint32_t srcIndex = 0;
    uint32_t dstIndex = 0;
    bool operator<(const RTCmpEntry& other) const { return result < other.result; }
};

class RoutingTableCmp {
public:
    enum ResultFlag : uint32_t {
        RCF_DEST = 0x20000, // key comparison only
        RCF_MASK = 0x10000, // key comparison only
        RCF_SRC_ONLY = 0x8000,
        RCF_DST_ONLY = 0x4000,
        RCF_NEXT_HOP = 0x2000,
        RCF_OUT_IF = 0x1000,
        RCF_ALG = 0x0800,
        RCF_DISTANCE = 0x0400,
        RCF_METRIC = 0x0200,
        RCF_GROUP = 0x0100,   // a same-prefix group that did not match one to one
        RCF_COVERED = 0x0008, // with RCF_SRC_ONLY: dstIndex names a covering route
    };
    // flag value that makes the destination-and-mask comparison ignore metrics.
    static constexpr uint32_t kIgnoreMetric = 1;

    explicit RoutingTableCmp(RTCmpElement* source = nullptr, RTCmpElement* destination = nullptr)
        : srcRT(source), dstRT(destination) {}

    void SetSrcRT(RTCmpElement* side) { srcRT = side; }
    void SetDstRT(RTCmpElement* side) { dstRT = side; }
    void setFlag(uint32_t bits) { flag |= bits; }
    const std::vector<RTCmpEntry>& GetCmpEntryList() const { return cmpEntryList; }
    uint32_t GetEqualCount() const { return equalCount; }
    bool GetKeepEqual() const { return keepEqual; }

    // Matches by destination and mask; false with no records when a side or table is missing.
    bool CompareRT(bool keep, SubnetListData* subnets);
    // Matches by the key fields.
    bool CompareRTEx(bool keep, SubnetListData* subnets, const std::vector<CompareItem>& items);

    bool SaveRTCmpData(const char* path);
    // Refuses a file whose first or third byte lacks its mark; a record cut short ends the list.
    bool ReadRTCmpData(const char* path);

protected:
    bool CmpDestIpMask(const RoutingTableEntry* a, const RoutingTableEntry* b) const;
    uint32_t CompareEntry(const RoutingTableEntry* a, const RoutingTableEntry* b) const;
    uint32_t CompareEntryEx(const RoutingTableEntry* a, const RoutingTableEntry* b,
                            const std::vector<CompareItem>& items) const;
    bool EntryIsEqual(const RoutingTableEntry* a, const RoutingTableEntry* b,
                      const std::vector<CompareItem>& items) const;
    void CmpLBEntryList(RoutingTable::EntryList& source, RoutingTable::EntryList& destination);
    void CmpOther(RoutingTable::EntryList& source, RoutingTable::EntryList& destination,
                  const std::vector<CompareItem>& items);
    void ForEntryComparable(RoutingTable::EntryList& destination, RoutingTableEntry* source);

private:
    RoutingTable::EntryList SideList(RTCmpElement& side, SubnetListData* subnets);
    // The walk shared by both comparisons; items null for destination and mask.
    bool Compare(bool keep, SubnetListData* subnets, const std::vector<CompareItem>* items);
    void CompareGroups(RoutingTable::EntryList& source, RoutingTable::EntryList& destination,
                       const std::vector<CompareItem>* items);
    void Add(uint32_t result, const RoutingTableEntry* a, const RoutingTableEntry* b);

    std::vector<RTCmpEntry> cmpEntryList;
    bool keepEqual = true;
    uint32_t equalCount = 0;
    RTCmpElement* srcRT = nullptr;
    RTCmpElement* dstRT = nullptr;
    uint32_t flag = 0;
};
