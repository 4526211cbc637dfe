#pragma once
// Longest-prefix match in one binary search: the prefixes, nested or disjoint as prefixes are, are
// flattened into sorted disjoint address ranges, each naming the slot of the longest prefix that
// covers it (or none). Built in O(n log n) from the prefixes; answers in O(log n) without allocating.
// A range keeps its slot beside its first address, so the search ends holding the answer.
//
// Overlay prefixes name no slot of their own: they set kInsideOverlay in the slots of every address
// they contain, so one search also tells whether the address lies in one of them.

#include <cstdint>
#include <vector>

class RoutePrefixIndex {
public:
    static constexpr uint32_t kInsideOverlay = 0x80000000u;
    // No prefix contains the address (kInsideOverlay may still be set).
    static constexpr uint32_t kNone = 0x7FFFFFFFu;

    struct Prefix {
        uint32_t address; // no host bits set
        int length;       // 0..32
        uint32_t slot;    // what Find answers for addresses inside; below kInsideOverlay
        bool overlay;
    };

    // Replaces the index; prefixes must be distinct, overlays disjoint.
    void Build(std::vector<Prefix> prefixes);
    // The slot of the longest prefix containing address, or kNone; with kInsideOverlay set when an
    // overlay contains it.
    uint32_t Find(uint32_t address) const;
    void Clear() { m_ranges.clear(); }

private:
    struct Range {
        uint32_t first;
        uint32_t slot;
    };
    // From at on, the ranges name slot.
    void Mark(uint64_t at, uint32_t slot);

    std::vector<Range> m_ranges;
};
