#pragma once
// Per-window timers by id, as SetTimer/KillTimer gave them: a timer of a window repeats every interval and
// delivers WM_TIMER with its id to the window on the main thread until killed or the window is destroyed.
// Setting an id that already runs restarts it with the new interval.

#include "platform/ui/wnd/clock.h"
#include "platform/ui/wnd/wnd_handle.h"

#include <cstdint>
#include <memory>
#include <vector>

class QTimer;

namespace vexa::ui {

class TimerManager {
public:
    static TimerManager& Instance();

    // Installs the time source (null restores the steady clock). The clock is borrowed.
    void SetClock(Clock* clock);
    const Clock& GetClock() const { return *m_clock; }

    uint32_t SetTimer(WndHandle wnd, uint32_t id, uint32_t elapseMs);
    bool KillTimer(WndHandle wnd, uint32_t id);
    void KillAll(WndHandle wnd);
    bool IsRunning(WndHandle wnd, uint32_t id) const;

    // Fires every timer that is due at the clock's present time, each once, in due order, and rearms it.
    // Returns the number fired.
    int FireDue();

    // The earliest due time of all timers, or -1 when none runs. A manual clock steps through these.
    int64_t NextDueTime() const;

    // Re-reads the clock after it moved and rearms the real timer.
    void Rearm();

private:
    TimerManager();
    struct Entry {
        WndHandle wnd;
        uint32_t id;
        uint32_t elapse;
        int64_t due;
        uint64_t seq;
    };

    Clock* m_clock;
    std::vector<Entry> m_entries;
    uint64_t m_seq = 0;
    QTimer* m_qtimer = nullptr; // armed for the next due time with the steady clock
};

} // namespace vexa::ui
