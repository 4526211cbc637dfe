#pragma once

#include "core/runtime/ov_thread.h"

// The one lock of the device-type catalog: it guards every type register and the device factory.
// Re-entrant, because factory operations hold it while they call register operations that take it
// again. Built on first use and kept for the whole process, so a register freed late still finds it.
OV_Thread::Mutex& CatalogLock();
