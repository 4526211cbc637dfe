#include "networkmodel/route/route_prefix_index.h"

#include <algorithm>
#include <utility>

void RoutePrefixIndex::Build(std::vector<Prefix> prefixes) {
    // Outer prefixes before the ones nested in them; an overlay before a prefix of the same range.
    std::sort(prefixes.begin(), prefixes.end(), [](const Prefix& a, const Prefix& b) {
        if (a.address != b.address)
            return a.address < b.address;
        return a.length != b.length ? a.length < b.length : a.overlay > b.overlay;
    });
    m_ranges.clear();
    m_ranges.reserve(2 * prefixes.size() + 1);
    // Open prefixes, innermost last: their last address and slot.
    std::vector<std::pair<uint64_t, uint32_t>> open;
    auto closeBefore = [&](uint64_t address) {
        while (!open.empty() && open.back().first < address) {
            const uint64_t next = open.back().first + 1;
            open.pop_back();
            Mark(next, open.empty() ? kNone : open.back().second);
        }
    };
    Mark(0, kNone);
    for (const Prefix& p : prefixes) {
        const uint64_t first = p.address;
        // 64 bits let /0 shift by 32 and end at 0xFFFFFFFF; a /24 adds 255.
        const uint64_t last = first + (p.length >= 32 ? 0 : (uint64_t{1} << (32 - p.length)) - 1);
        closeBefore(first);
        const uint32_t around = open.empty() ? kNone : open.back().second;
        // An overlay keeps the slot around it and adds the flag; a normal prefix brings its own
        // slot and inherits the flag.
        const uint32_t slot = p.overlay ? (around | kInsideOverlay) : (p.slot | (around & kInsideOverlay));
        Mark(first, slot);
        open.emplace_back(last, slot);
    }
    // One past the last address closes every open prefix; Mark drops positions beyond 32 bits.
    closeBefore(uint64_t{1} << 32);
}

uint32_t RoutePrefixIndex::Find(uint32_t address) const {
    auto it = std::upper_bound(m_ranges.begin(), m_ranges.end(), address,
                               [](uint32_t a, const Range& r) { return a < r.first; });
    return it == m_ranges.begin() ? kNone : (it - 1)->slot;
}

void RoutePrefixIndex::Mark(uint64_t at, uint32_t slot) {
    if (at > 0xFFFFFFFFu)
        return;
    // A nested prefix starting at the same address replaces the outer one's mark.
    if (!m_ranges.empty() && m_ranges.back().first == at) {
        m_ranges.back().slot = slot;
        return;
    }
    if (!m_ranges.empty() && m_ranges.back().slot == slot)
        return;
    m_ranges.push_back({static_cast<uint32_t>(at), slot});
}
