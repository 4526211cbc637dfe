/*
 * Packs mask lengths into one word and walks them by shifting cursor and mask in step, so bit 0 of
 * the cursor always stands for the current mask.
 */
#include "networkmodel/address/ip_net_masks.h"

#include <bit>

void IpNetMasks::add(uint32_t mask) {
    if (mask == 0)
        m_zero = true;
    else
        m_lengths |= 1u << std::countr_zero(mask);
}

uint32_t IpNetMasks::iter() {
    if (m_current == 0) {
        m_current = 0xFFFFFFFFu;
        m_cursor = m_lengths;
    } else {
        m_cursor >>= 1;
        m_current <<= 1;
    }
    while (m_cursor != 0 && (m_cursor & 1u) == 0) {
        m_cursor >>= 1;
        m_current <<= 1;
    }
    if (m_cursor == 0)
        m_current = 0;
    return m_current;
}
