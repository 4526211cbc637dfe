#pragma once

#include "update/engine/update_waits.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// A worker thread with an exit event. Stop sets the event, lets the subclass cancel what is running
// (OnStop), and joins: the thread is never terminated.
class CThread {
public:
    explicit CThread(CUpdateWaits& waits) : m_exitHandle(waits, true) {}
    virtual ~CThread();
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    // 1 when the thread ended within 5000 ms (it is joined in any case).
    virtual int Stop();
    // False when a thread already exists or cannot start.
    virtual bool Start();
    virtual void Run() = 0;
    virtual void OnThreadStart() { m_runState = 1; }
    virtual void OnQuit() { m_runState = 2; }

    int GetRunState() const { return m_runState; }

protected:
    // Called by Stop after the exit event is set: cancel blocking work.
    virtual void OnStop() {}

    CUpdateEvent m_exitHandle;

private:
    void ThreadProc();

    std::thread m_thread;
    std::atomic<int> m_runState{0};
    std::mutex m_doneMutex;
    std::condition_variable m_doneCv;
    bool m_done = false;
};
