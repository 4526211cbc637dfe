/*
 * Runs a group of threads over a shared item counter and tracks how many are still active.
 * ResetThreadInfo sets the counters, Start clears the flags and creates the threads, and workers
 * then draw items and sign off through the same object. One recursive mutex guards the counters;
 * the flags and the active count are also accessed atomically, so they can be polled without it.
 */
#include "core/runtime/ov_multi_thread.h"

#include <atomic>
#include <system_error>

namespace {
int Load(int& v) {
    return std::atomic_ref<int>(v).load();
}
void Store(int& v, int value) {
    std::atomic_ref<int>(v).store(value);
}
} // namespace

OVMultiThread::~OVMultiThread() {
    for (std::thread& t : m_hThreads)
        if (t.joinable())
            t.join();
    CloseAllThreadHandle();
}

void OVMultiThread::ResetThreadInfo(int itemCount) {
    std::lock_guard lk(m_lock);
    m_nItemCount = itemCount;
    m_nCurrentItem = 0;
    Store(m_nActiveThreads, 0);
}

int OVMultiThread::Start(int count, OVThreadProc proc, void* param) {
    Store(m_bDone, 0);
    Store(m_bStop, 0);
    if (count > MAX_THREADS)
        count = MAX_THREADS;
    // The lock is held while the threads are made: workers wait for it before their first item, so
    // none can bring the active count to 0 while others are still being started.
    std::lock_guard lk(m_lock);
    int created = 0;
    for (int i = 0; i < count; ++i) {
        // Assigning to a thread object that is still joinable would terminate the process.
        if (m_hThreads[i].joinable())
            m_hThreads[i].detach(); // a handle of an earlier run
        try {
            m_hThreads[i] = std::thread(proc, param);
        } catch (const std::system_error&) {
            // A thread that cannot be created is not counted, and the loop still tries the
            // remaining slots.
            continue;
        }
        ++created;
        // Locks the mutex this thread already holds, which works only because it is recursive.
        AddActiveThreadRef();
    }
    return created > 0 ? 1 : 0;
}

// Only raises the flag; it neither interrupts workers nor waits for them.
void OVMultiThread::Stop() {
    std::lock_guard lk(m_lock);
    Store(m_bStop, 1);
}

int OVMultiThread::IsStop() {
    return Load(m_bStop);
}
int OVMultiThread::IsDone() {
    return Load(m_bDone);
}
void OVMultiThread::SetStop(int stop) {
    Store(m_bStop, stop);
}
void OVMultiThread::SetDone(int done) {
    Store(m_bDone, done);
}
void OVMultiThread::Lock() {
    m_lock.lock();
}
void OVMultiThread::Unlock() {
    m_lock.unlock();
}

int OVMultiThread::NoActiveThread() {
    return Load(m_nActiveThreads) == 0 ? 1 : 0;
}

void OVMultiThread::AddActiveThreadRef() {
    std::lock_guard lk(m_lock);
    Store(m_nActiveThreads, m_nActiveThreads + 1);
}

// The new count is read under the same lock, so with three workers the answers are 2, 1 and 0, and
// just one of them sees 0.
int OVMultiThread::ReleaseActiveThreadRef() {
    std::lock_guard lk(m_lock);
    Store(m_nActiveThreads, m_nActiveThreads - 1);
    return m_nActiveThreads;
}

int OVMultiThread::IsEOF() {
    std::lock_guard lk(m_lock);
    return m_nCurrentItem >= m_nItemCount ? 1 : 0;
}

int OVMultiThread::GetCurrentItem() {
    std::lock_guard lk(m_lock);
    // With three items, successive calls give 0, 1, 2 and then -1.
    int item = m_nCurrentItem++;
    return item < m_nItemCount ? item : -1;
}

void OVMultiThread::NextCurrentItem() {
    std::lock_guard lk(m_lock);
    ++m_nCurrentItem;
}

// Detached workers keep running and the destructor no longer waits for them, so the object must
// outlive them.
void OVMultiThread::CloseAllThreadHandle() {
    for (std::thread& t : m_hThreads)
        if (t.joinable())
            t.detach();
}
