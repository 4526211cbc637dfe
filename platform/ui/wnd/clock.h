#pragma once
// The time source of window timers. Production uses the monotonic clock; tests install a fake one and move
// it forward, so timers fire without waiting.

#include <cstdint>

namespace vexa::ui {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on a monotonic scale.
    virtual int64_t NowMs() const = 0;
    // True when time only moves when told to (no real timer is armed then).
    virtual bool IsManual() const { return false; }
};

class SteadyClock : public Clock {
public:
    int64_t NowMs() const override;
    static SteadyClock& Instance();
};

} // namespace vexa::ui
