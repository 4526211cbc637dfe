#pragma once

#include "core/runtime/ov_single_thread.h"

#include <mutex>
#include <thread>

// Up to 128 workers that share an item cursor. Each worker takes items with GetCurrentItem until it
// answers -1 or IsStop is set, then calls ReleaseActiveThreadRef; the one that brings the count to
// 0 is the last.
class OVMultiThread {
public:
    enum { MAX_THREADS = 128 };

    OVMultiThread() = default;
    // Waits for workers whose handles are still held (they end by the protocol above), so none is
    // still inside this object's lock when it goes; then closes the handles.
    virtual ~OVMultiThread();
    OVMultiThread(const OVMultiThread&) = delete;
    OVMultiThread& operator=(const OVMultiThread&) = delete;

    // Item count n, cursor 0, no active threads; called before Start.
    virtual void ResetThreadInfo(int itemCount);

    // Starts count threads (at most 128); non-zero when at least one was made. Workers wait at the
    // lock until all are started.
    int Start(int count, OVThreadProc proc, void* param);
    void Stop();
    int IsStop();
    int IsDone();
    void SetStop(int stop);
    void SetDone(int done);
    void Lock();
    void Unlock();
    int NoActiveThread();
    void AddActiveThreadRef();
    int ReleaseActiveThreadRef();
    int IsEOF();
    // The next item, or -1 when all are handed out; the cursor rises either way.
    int GetCurrentItem();
    void NextCurrentItem();
    void CloseAllThreadHandle();

private:
    int m_bStop = 1;
    int m_bDone = 1;
    std::recursive_mutex m_lock;
    int m_nItemCount = 0;
    int m_nCurrentItem = 0;
    int m_nActiveThreads = 0;
    std::thread m_hThreads[MAX_THREADS];
};
