#pragma once
// Longest-prefix match in one binary search: the prefixes, nested or disjoint as prefixes are, are
// flattened into sorted disjoint address ranges, each naming the longest prefix that covers it (or
// none). Built in O(n log n) from the prefixes; answers in O(log n) without allocating.
//
// The index only borrows the payloads; the owner rebuilds it whenever they may have moved.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

template <typename Payload> class RoutePrefixIndex {
public:
    struct Prefix {
        uint32_t address; // no host bits set
        int length;       // 0..32
        const Payload* payload;
    };

    // Replaces the index; prefixes must be distinct.
    void Build(std::vector<Prefix> prefixes) {
        std::sort(prefixes.begin(), prefixes.end(), [](const Prefix& a, const Prefix& b) {
            return a.address != b.address ? a.address < b.address : a.length < b.length;
        });
        m_starts.clear();
        m_values.clear();
        m_starts.reserve(2 * prefixes.size() + 1);
        m_values.reserve(2 * prefixes.size() + 1);
        // Open ranges, innermost last: their last address and payload.
        std::vector<std::pair<uint64_t, const Payload*>> open;
        Mark(0, nullptr);
        auto closeUpTo = [&](uint64_t before) {
            while (!open.empty() && open.back().first < before) {
                const uint64_t next = open.back().first + 1;
                open.pop_back();
                Mark(next, open.empty() ? nullptr : open.back().second);
            }
        };
        for (const Prefix& p : prefixes) {
            const uint64_t first = p.address;
            const uint64_t last = first + (p.length >= 32 ? 0 : (uint64_t{1} << (32 - p.length)) - 1);
            closeUpTo(first);
            Mark(first, p.payload);
            open.emplace_back(last, p.payload);
        }
        closeUpTo(uint64_t{1} << 32);
    }

    // The payload of the longest prefix containing address; null when none does.
    const Payload* Find(uint32_t address) const {
        if (m_starts.empty())
            return nullptr;
        auto it = std::upper_bound(m_starts.begin(), m_starts.end(), address);
        return m_values[static_cast<std::size_t>(it - m_starts.begin()) - 1];
    }

    std::size_t RangeCount() const { return m_starts.size(); }

private:
    // From at on, the ranges name payload.
    void Mark(uint64_t at, const Payload* payload) {
        if (at > 0xFFFFFFFFu)
            return;
        if (!m_starts.empty() && m_starts.back() == at) {
            m_values.back() = payload;
            return;
        }
        if (!m_values.empty() && m_values.back() == payload)
            return;
        m_starts.push_back(static_cast<uint32_t>(at));
        m_values.push_back(payload);
    }

    std::vector<uint32_t> m_starts;
    std::vector<const Payload*> m_values;
};
