#pragma once

#include <cstdint>

// The time since the system started, suspended time included (the boot-time clock).
class CSystemUpTime {
public:
    // Milliseconds, wrapping at 32 bits.
    static uint32_t GetFromTick();
    static int64_t GetFromTick64();
    // Seconds; 0 when the clock cannot be read.
    static int64_t GetFromPerf();
    static int64_t GetSeconds();
    static int64_t GetMilliseconds();
};
