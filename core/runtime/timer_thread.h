#pragma once

#include "core/runtime/ov_thread.h"
#include "core/runtime/threader.h"

#include <memory>

class ITimerThreadAction {
public:
    virtual ~ITimerThreadAction() = default;
    // One tick of work; false ends the timer thread.
    virtual bool OnTimer() = 0;
};

// Runs an action every interval, the first tick one interval after the start. The action runs under
// the timer's lock, so changes from other threads take effect from the next tick on. Waiting between
// ticks is a wait on the stop event, so Stop ends the thread at once.
class TimerThread : public Threader {
public:
    TimerThread();
    ~TimerThread() override;

    // Milliseconds, never below 5.
    void SetInterval(int ms);
    // Not owned.
    void SetITimerThreadAction(ITimerThreadAction* action);

    uint32_t OnRunProc() override;

protected:
    int m_nInterval = 60000;
    std::unique_ptr<OV_Thread::Mutex> m_pLock;
    ITimerThreadAction* m_pAction = nullptr;
};
