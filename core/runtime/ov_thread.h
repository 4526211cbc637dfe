#pragma once

#include <mutex>

namespace OV_Thread {

// The re-entrant lock of the core classes: the owning thread may take it again.
class Mutex {
public:
    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock() { m_cs.lock(); }
    void Unlock() { m_cs.unlock(); }

private:
    std::recursive_mutex m_cs;
};

// Holds a mutex for its scope.
class Guard {
public:
    explicit Guard(Mutex* mutex) : m_pMutex(mutex) {
        if (m_pMutex)
            m_pMutex->Lock();
    }
    ~Guard() {
        if (m_pMutex)
            m_pMutex->Unlock();
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    Mutex* m_pMutex;
};

} // namespace OV_Thread
