/*
 * The worker loop sleeps on the stop event for one interval, then runs the action under the lock
 * that the setters also take.
 */
#include "core/runtime/timer_thread.h"

TimerThread::TimerThread() : m_pLock(std::make_unique<OV_Thread::Mutex>()) {}

TimerThread::~TimerThread() {
    Shutdown(); // before the lock goes, so a running tick never uses a freed lock
}

void TimerThread::SetInterval(int ms) {
    OV_Thread::Guard guard(m_pLock.get());
    m_nInterval = ms > 5 ? ms : 5;
}

void TimerThread::SetITimerThreadAction(ITimerThreadAction* action) {
    OV_Thread::Guard guard(m_pLock.get());
    m_pAction = action;
}

uint32_t TimerThread::OnRunProc() {
    for (;;) {
        int interval;
        {
            OV_Thread::Guard guard(m_pLock.get());
            interval = m_nInterval;
        }
        // The wait runs after the inner guard is gone, so a setter never blocks for a whole
        // interval.
        if (IsRequestStop(interval))
            return 0;
        OV_Thread::Guard guard(m_pLock.get());
        if (m_pAction && !m_pAction->OnTimer())
            return 0;
    }
}
