#pragma once
// A clock that moves only when told to. Installed for the window timers while it lives, so a test advances
// time and the due timers fire at once, in order, without sleeping.

#include "platform/ui/wnd/clock.h"

#include <cstdint>

namespace vexa::ui::testing {

class FakeClock : public Clock {
public:
    // Installs itself as the timers' clock; the destructor restores the steady clock.
    FakeClock();
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    int64_t NowMs() const override { return m_now; }
    bool IsManual() const override { return true; }

    // Moves time forward by ms, stopping at each timer's due time to fire it. Returns the timers fired.
    int Advance(int64_t ms);

private:
    int64_t m_now = 1'000'000;
};

} // namespace vexa::ui::testing
