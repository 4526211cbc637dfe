#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vexa::tables {

// The rows of one read that were taken, by hash, for dropping repeated rows of large tables: one flat
// array probed in place, so the check costs the same per row however many rows came before. Equal
// hashes are confirmed by the caller's comparison with the row taken before.
class RowIndexSet {
public:
    explicit RowIndexSet(std::size_t expected) { Resize(expected * 2 + 16); }

    // True, and the row recorded, when no row recorded before is the same (same(index) compares the
    // new row with the row recorded under index).
    template <class Same> bool Insert(uint64_t hash, uint32_t index, Same same) {
        if (2 * (m_count + 1) > m_slots.size())
            Resize(m_slots.size() * 2);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& s = m_slots[i];
            if (s.index == kEmpty) {
                s = {hash, index};
                ++m_count;
                return true;
            }
            if (s.hash == hash && same(s.index))
                return false;
        }
    }

    // Spreads a combined value over all bits (the finaliser of splitmix64).
    static uint64_t Mix(uint64_t x) {
        x ^= x >> 30;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 27;
        x *= 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    }

private:
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    struct Slot {
        uint64_t hash = 0;
        uint32_t index = kEmpty;
    };

    void Resize(std::size_t wanted) {
        std::size_t size = 16;
        while (size < wanted)
            size *= 2;
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.assign(size, Slot());
        const std::size_t mask = size - 1;
        for (const Slot& s : old) {
            if (s.index == kEmpty)
                continue;
            std::size_t i = s.hash & mask;
            while (m_slots[i].index != kEmpty)
                i = (i + 1) & mask;
            m_slots[i] = s;
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

} // namespace vexa::tables
