#pragma once
// Two fixed tables of named colours (0xAARRGGBB, alpha 0xFF) and lookups that hand distinct colours to keys.
// The values are the CSS ones (Green is 0x008000, Gray 0x808080). Random picks come from a private
// generator seeded once per process, so they never disturb anyone else's rand() sequence.

#include <cstdint>
#include <map>

class CommonColors {
public:
    static uint32_t TotalSize();     // 138
    static uint32_t DarkTotolSize(); // 93
    // The entry at index modulo the table size.
    static uint32_t GetCommonColor(uint32_t index);
    static uint32_t GetDarkCommonColor(uint32_t index);
    // A random dark colour; without keepAlpha the top byte is cleared.
    static uint32_t GetRandDarkCommonColor(bool keepAlpha);
    // A known key gets its stored colour; a new one the lowest index no key holds, stored in assigned. When
    // every index is taken, a random colour is answered and the key is not stored. Black handed out here
    // reads 0x00FFFFFF, so a caller that treats 0 as "none" still sees a value.
    static uint32_t GetCommonColor(uint32_t key, std::map<uint32_t, int>& assigned);
};
