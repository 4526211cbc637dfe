/*
 * Runs a subclass's work on one thread: ThreadProc calls Run between the start and quit hooks,
 * then raises m_done, which Stop waits for before it joins.
 */
#include "update/engine/thread.h"

#include <chrono>

CThread::~CThread() {
    if (m_thread.joinable()) {
        m_exitHandle.Set();
        m_thread.join();
    }
}

bool CThread::Start() {
    if (m_thread.joinable())
        return false;
    try {
        m_thread = std::thread([this] { ThreadProc(); });
    } catch (...) {
        return false;
    }
    return true;
}

void CThread::ThreadProc() {
    OnThreadStart();
    try {
        Run();
    } catch (...) {
    }
    OnQuit();
    std::lock_guard<std::mutex> lock(m_doneMutex);
    m_done = true;
    m_doneCv.notify_all();
}

int CThread::Stop() {
    m_exitHandle.Set();
    OnStop();
    if (!m_thread.joinable())
        return 0;
    bool inTime;
    {
        std::unique_lock<std::mutex> lock(m_doneMutex);
        // The predicate also covers a thread that finished before this wait; a timeout changes
        // only the return value, since the join follows.
        inTime = m_doneCv.wait_for(lock, std::chrono::milliseconds(5000), [this] { return m_done; });
    }
    m_thread.join();
    return inTime ? 1 : 0;
}
