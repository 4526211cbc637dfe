#pragma once
// A re-entrant lock that reports each acquisition and release to the lock registry (CLockMgr), so the
// registry can log which locks are held where. It reports only while held: after taking the lock and
// before giving it back. Each mutex takes a unique non-zero id when built; the registry's lines show it.

#include <mutex>

namespace OV_Lock {

class Mutex {
public:
    Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    // file and line name the code that takes the lock; the registry copies the text.
    void Lock(const char* file, int line);
    void Unlock();
    int GetId() const { return m_id; }

private:
    std::recursive_mutex m_cs;
    int m_id;
};

// Holds a mutex for its scope.
class Guard {
public:
    Guard(Mutex& mutex, const char* file, int line) : m_pMutex(&mutex) { m_pMutex->Lock(file, line); }
    ~Guard() {
        if (m_pMutex)
            m_pMutex->Unlock();
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    Mutex* m_pMutex;
};

} // namespace OV_Lock
