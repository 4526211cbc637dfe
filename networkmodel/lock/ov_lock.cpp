#include "networkmodel/lock/ov_lock.h"

#include "networkmodel/lock/lock_mgr.h"

#include <atomic>

namespace {

// A 64-bit address does not fit the registry's 32-bit ids, so ids come from a counter; 0 is skipped.
int NextLockId() {
    static std::atomic<unsigned> counter{0};
    unsigned id = counter.fetch_add(1, std::memory_order_relaxed) + 1;
    while (id == 0)
        id = counter.fetch_add(1, std::memory_order_relaxed) + 1;
    return static_cast<int>(id);
}

} // namespace

namespace OV_Lock {

Mutex::Mutex() : m_id(NextLockId()) {}

void Mutex::Lock(const char* file, int line) {
    m_cs.lock();
    CLockMgr::Instance()->AddLock(m_id, file, line);
}

void Mutex::Unlock() {
    CLockMgr::Instance()->DelLock(m_id);
    m_cs.unlock();
}

} // namespace OV_Lock
