/*
 * Every reading comes from GetFromTick64, so the methods share one clock and give 0 when it cannot
 * be read.
 */
#include "core/net/system_up_time.h"

#include <ctime>

int64_t CSystemUpTime::GetFromTick64() {
    timespec now{};
    if (::clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return 0;
    // 5 s and 250000000 ns give 5250.
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

uint32_t CSystemUpTime::GetFromTick() {
    // Restarts at 0 after 4294967296 ms, about 49.7 days.
    return static_cast<uint32_t>(GetFromTick64());
}

int64_t CSystemUpTime::GetFromPerf() {
    return GetFromTick64() / 1000;
}

int64_t CSystemUpTime::GetSeconds() {
    return GetFromTick64() / 1000;
}

int64_t CSystemUpTime::GetMilliseconds() {
    return GetFromTick64();
}
