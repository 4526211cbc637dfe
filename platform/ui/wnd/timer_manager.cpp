/*
 * Runs many repeating timers on one single-shot QTimer. Window timers and callback timers share
 * one list of entries, each with its next due time, and Rearm sets the QTimer for the earliest. On
 * its timeout FireDue delivers what is due, moves those entries on by their interval and calls
 * Rearm again. With a manual clock the QTimer stays stopped, so FireDue has to be called from
 * outside.
 */
#include "platform/ui/wnd/timer_manager.h"

#include "platform/ui/wnd/wnd.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <limits>

namespace vexa::ui {
namespace {
// SetTimer raises any shorter interval to this, 0 included, as Windows raises it to its 10 ms minimum: a
// zero-interval timer first fires 10 ms after it is set and repeats every 10 ms.
constexpr uint32_t kMinElapseMs = 10;
} // namespace

int64_t SteadyClock::NowMs() const {
    using namespace std::chrono;
    // The steady clock never runs backwards and ignores changes to the system time, so due times
    // stay valid.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

SteadyClock& SteadyClock::Instance() {
    static SteadyClock clock;
    return clock;
}

TimerManager::TimerManager() : m_clock(&SteadyClock::Instance()) {}

TimerManager& TimerManager::Instance() {
    static auto* manager = new TimerManager; // lives as long as the process; windows die at any time
    return *manager;
}

void TimerManager::SetClock(Clock* clock) {
    m_clock = clock ? clock : &SteadyClock::Instance();
    // Two clocks need not share a zero point, so old due times mean nothing on the new one. Each
    // timer starts a full interval again: one of 500 ms is due at now + 500.
    const int64_t now = m_clock->NowMs();
    for (Entry& e : m_entries)
        e.due = now + e.elapse;
    Rearm();
}

uint32_t TimerManager::SetTimer(WndHandle wnd, uint32_t id, uint32_t elapseMs) {
    const uint32_t elapse = std::max(elapseMs, kMinElapseMs);
    const int64_t due = m_clock->NowMs() + elapse;
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& e) { return e.wnd == wnd && e.id == id; });
    // A restart replaces the entry in place, keeping one per window and id. The new seq makes a
    // FireDue already under way skip the copy it took of the old one.
    if (it != m_entries.end())
        *it = Entry{wnd, id, elapse, due, ++m_seq};
    else
        m_entries.push_back(Entry{wnd, id, elapse, due, ++m_seq});
    Rearm();
    return id;
}

bool TimerManager::KillTimer(WndHandle wnd, uint32_t id) {
    const auto n = std::erase_if(m_entries, [&](const Entry& e) { return e.wnd == wnd && e.id == id; });
    Rearm();
    return n > 0;
}

void TimerManager::KillAll(WndHandle wnd) {
    std::erase_if(m_entries, [&](const Entry& e) { return e.wnd == wnd; });
    Rearm();
}

uint32_t TimerManager::SetCallbackTimer(uint32_t elapseMs, TimerCallback callback) {
    if (!callback)
        return 0;
    // Ids may wrap around, so 0, which reports failure, and ids still in use are passed over.
    do
        ++m_lastCallbackId;
    while (m_lastCallbackId == 0 || m_callbacks.count(m_lastCallbackId));
    const uint32_t id = m_lastCallbackId;
    const uint32_t elapse = std::max<uint32_t>(elapseMs, 1);
    m_callbacks[id] = std::make_shared<TimerCallback>(std::move(callback));
    m_entries.push_back(Entry{kNullWnd, id, elapse, m_clock->NowMs() + elapse, ++m_seq});
    Rearm();
    return id;
}

bool TimerManager::KillCallbackTimer(uint32_t id) {
    // Only ids with a callback get past this point. If the callback is running now, FireDue's
    // shared pointer keeps it alive.
    if (m_callbacks.erase(id) == 0)
        return false;
    return KillTimer(kNullWnd, id);
}

bool TimerManager::IsRunning(WndHandle wnd, uint32_t id) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.wnd == wnd && e.id == id; });
}

int64_t TimerManager::NextDueTime() const {
    int64_t best = -1;
    for (const Entry& e : m_entries)
        if (best < 0 || e.due < best)
            best = e.due;
    return best;
}

int TimerManager::FireDue() {
    const int64_t now = m_clock->NowMs();
    // Handlers may add or remove timers and so invalidate iterators into m_entries; the loop
    // therefore walks a copy. Timers due at the same time fire in the order they were set.
    std::vector<Entry> due;
    for (const Entry& e : m_entries)
        if (e.due <= now)
            due.push_back(e);
    std::sort(due.begin(), due.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    int fired = 0;
    for (const Entry& d : due) {
        // An earlier handler may have killed or restarted this timer, or fired it from a loop of its own
        // (which rearmed it for later).
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
            return e.wnd == d.wnd && e.id == d.id && e.seq == d.seq;
        });
        if (it == m_entries.end() || it->due > now)
            continue;
        // The entry is rearmed before its handler runs, so a nested FireDue does not fire it again
        // at once, and the iterator is not used afterwards. Missed intervals are not made up: a 50
        // ms timer due at 100 and reached at 270 fires once and is next due at 320.
        it->due = now + it->elapse;
        if (d.wnd == kNullWnd) {
            // The callback may kill its own timer, so it runs from a copy that outlives that.
            auto cb = m_callbacks.find(d.id);
            if (cb == m_callbacks.end()) {
                m_entries.erase(it);
                continue;
            }
            const std::shared_ptr<TimerCallback> callback = cb->second;
            ++fired;
            (*callback)(d.id);
            continue;
        }
        CWnd* wnd = CWnd::FromHandle(d.wnd);
        // A timer whose window is gone is dropped here and not counted as fired.
        if (!wnd || !wnd->IsWindow()) {
            m_entries.erase(it);
            continue;
        }
        ++fired;
        wnd->SendMessage(WM_TIMER, d.id, 0);
    }
    Rearm();
    return fired;
}

void TimerManager::Rearm() {
    if (m_clock->IsManual() || !QCoreApplication::instance()) {
        if (m_qtimer)
            m_qtimer->stop();
        return;
    }
    if (!m_qtimer) {
        m_qtimer = new QTimer(QCoreApplication::instance());
        m_qtimer->setSingleShot(true);
        m_qtimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_qtimer, &QTimer::timeout, [this] { FireDue(); });
        // The application owns the QTimer and deletes it, while the manager lives on; clearing the
        // pointer keeps Rearm from touching a deleted timer.
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [this] { m_qtimer = nullptr; });
    }
    const int64_t next = NextDueTime();
    if (next < 0) {
        m_qtimer->stop();
        return;
    }
    // An overdue timer gives a wait of 0. An interval beyond the int range, about 24.8 days, wakes
    // the QTimer early; FireDue then finds nothing due and rearms for the rest.
    const int64_t wait = std::max<int64_t>(0, next - m_clock->NowMs());
    m_qtimer->start(static_cast<int>(std::min<int64_t>(wait, std::numeric_limits<int>::max())));
}

} // namespace vexa::ui
