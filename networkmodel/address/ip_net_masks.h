#pragma once
// A compact set of mask lengths: each added mask records the position of its lowest set bit. The
// iterator hands out the contiguous mask of every recorded length, longest first, then 0 once; the call
// after that 0 starts over. The null mask is never iterated; zeroMask tells whether one was added.

#include <cstdint>

class IpNetMasks {
public:
    IpNetMasks() = default;

    void add(uint32_t mask);
    bool zeroMask() const { return m_zero; }
    void resetIter() {
        m_cursor = m_lengths;
        m_current = 0;
    }
    uint32_t iter();

private:
    uint32_t m_lengths = 0; // bit k: a mask whose lowest set bit is bit k
    bool m_zero = false;
    uint32_t m_cursor = 0;  // lengths not yet iterated
    uint32_t m_current = 0; // the mask last returned, 0 when no iteration runs
};
