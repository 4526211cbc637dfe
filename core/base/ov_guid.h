#pragma once

#include "core/runtime/ov_thread.h"

#include <cstdint>

// The older 32-bit identifier: host number × 2^24 + counter, drawn from the same "guid.ini" as
// OVGuid2.
class OVGuid {
public:
    static int32_t GetHostID();
    static void SetHostID(int32_t host);
    // Creates the host number on first use as OVGuid2::GenerateGuid does; -1 when the host number is
    // negative or the counter cannot be advanced.
    static int32_t GetGuid();

    // Independent of OVGuid2::mutex; GuidFileLock keeps the shared "BasicID" consistent.
    static OV_Thread::Mutex mutex;
};
