#pragma once
// Per-window timers by id, as SetTimer/KillTimer gave them: a timer of a window repeats every interval and
// delivers WM_TIMER with its id to the window on the main thread until killed or the window is destroyed.
// Setting an id that already runs restarts it with the new interval. Timers without a window (SetTimer with a
// null window and a callback) run a callback instead, on the same clock.

#include "platform/ui/wnd/clock.h"
#include "platform/ui/wnd/wnd_handle.h"

#include <cstdint>
#include <functional>
#include <map>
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

    // ---- timers without a window ----
    using TimerCallback = std::function<void(uint32_t id)>;
    // Starts a timer that calls back with its id every interval until killed, on the main thread. The
    // interval is kept as given (at least 1 ms), not raised like a window timer's: held buttons count on a
    // first repeat 1 ms after the press. The id is the manager's choice and never 0.
    uint32_t SetCallbackTimer(uint32_t elapseMs, TimerCallback callback);
    // False when the id does not run. A timer killed from inside its own callback is not called again.
    bool KillCallbackTimer(uint32_t id);
    bool IsCallbackRunning(uint32_t id) const { return m_callbacks.count(id) != 0; }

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
    // Callbacks of the timers without a window, whose entries carry kNullWnd.
    std::map<uint32_t, std::shared_ptr<TimerCallback>> m_callbacks;
    uint32_t m_lastCallbackId = 0;
    QTimer* m_qtimer = nullptr; // armed for the next due time with the steady clock
};

} // namespace vexa::ui
