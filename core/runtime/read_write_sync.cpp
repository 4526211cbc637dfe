#include "core/runtime/read_write_sync.h"

#include <condition_variable>
#include <cstdio>
#include <mutex>

// The reader semaphore, the writer gate and the no-readers event, each taken together with the
// others under one mutex so a wait for two of them at once is atomic.
struct CReadWriteSync::State {
    std::mutex lock;
    std::condition_variable changed;
    int readerUnits = MAX_READERS; // free units of the reader semaphore
    bool writerGate = true;
    bool noReaders = true;
};

CReadWriteSync::CReadWriteSync() : m_state(std::make_shared<State>()) {}

int CReadWriteSync::LockRead() {
    {
        std::unique_lock lk(m_state->lock);
        m_state->changed.wait(lk, [&] { return m_state->writerGate && m_state->readerUnits > 0; });
        --m_state->readerUnits;
        m_state->noReaders = false;
        // The gate is taken and given back at once: readers only pass through it.
    }
    std::fputs("LockRead.\n", stdout);
    return 1;
}

int CReadWriteSync::UnlockRead() {
    std::fputs("Unlock Read.\n", stdout);
    int count;
    {
        std::lock_guard lk(m_state->lock);
        if (m_state->readerUnits >= MAX_READERS) {
            std::fputs("UnlockRead ERROR.\n", stdout);
            return 0;
        }
        count = ++m_state->readerUnits;
        // Traced before the no-readers event is set, so the line comes before a waiting writer's.
        std::printf("ReadSemaphore Count %d.\n", count);
        if (count == MAX_READERS)
            m_state->noReaders = true;
    }
    m_state->changed.notify_all();
    return 1;
}

int CReadWriteSync::LockWrite() {
    {
        std::unique_lock lk(m_state->lock);
        m_state->changed.wait(lk, [&] { return m_state->writerGate && m_state->noReaders; });
        m_state->writerGate = false; // both are auto-reset: taking them clears them
        m_state->noReaders = false;
    }
    std::fputs("LockWrite.\n", stdout);
    return 1;
}

int CReadWriteSync::UnloadWrite() {
    std::fputs("Unlock Write.\n", stdout);
    {
        std::lock_guard lk(m_state->lock);
        m_state->noReaders = true;
        m_state->writerGate = true;
    }
    m_state->changed.notify_all();
    return 1;
}
