/*
 * Serves as the window timers' time source and steps from one due time to the next.
 */
#include "platform/ui/testing/fake_clock.h"

#include "platform/ui/wnd/timer_manager.h"

namespace vexa::ui::testing {

FakeClock::FakeClock() {
    TimerManager::Instance().SetClock(this);
}

FakeClock::~FakeClock() {
    // A different clock installed since then stays in place.
    if (&TimerManager::Instance().GetClock() == this)
        TimerManager::Instance().SetClock(nullptr);
}

int FakeClock::Advance(int64_t ms) {
    TimerManager& timers = TimerManager::Instance();
    const int64_t target = m_now + ms;
    int fired = 0;
    for (int64_t due = timers.NextDueTime(); due >= 0 && due <= target; due = timers.NextDueTime()) {
        // An overdue timer fires without time running backwards.
        if (due > m_now)
            m_now = due;
        fired += timers.FireDue();
    }
    m_now = target;
    return fired;
}

} // namespace vexa::ui::testing
