#pragma once

#include <cstdint>

// The older 32-bit identifier: host number × 2^24 + counter, drawn from the same "guid.ini" as
// OVGuid2.
class OVGuid {
public:
    static int32_t GetHostID();
    static void SetHostID(int32_t host);
    // -1 when the host number is negative (or the file is missing) or the counter cannot be advanced.
    static int32_t GetGuid();
};
