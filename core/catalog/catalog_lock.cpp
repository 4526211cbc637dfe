#include "core/catalog/catalog_lock.h"

OV_Thread::Mutex& CatalogLock() {
    // Never destroyed: registers and the factory may outlive static destruction order.
    static OV_Thread::Mutex* const lock = new OV_Thread::Mutex;
    return *lock;
}
