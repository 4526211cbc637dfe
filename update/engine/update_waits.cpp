/*
 * One mutex and one condition variable serve the clock and the events bound to it, so a waiter
 * woken by either rechecks its own events and the time.
 */
#include "update/engine/update_waits.h"

#include <chrono>
#include <thread>

namespace {

uint64_t SteadyMs() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

} // namespace

CUpdateWaits::CUpdateWaits(bool fake) : m_fake(fake) {}

uint32_t CUpdateWaits::GetTickCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The cast drops the high bits, which gives the wrap at 2^32.
    return static_cast<uint32_t>(m_fake ? m_fakeNow : SteadyMs());
}

void CUpdateWaits::Sleep(uint32_t ms) {
    if (!m_fake)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void CUpdateWaits::Advance(uint32_t ms) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_fakeNow += ms;
    uint64_t epoch = ++m_epoch;
    m_cv.notify_all();
    // WaitForEvents copies m_epoch to m_waitedEpoch just before it blocks, so reaching this epoch
    // means a waiter has checked the new time.
    m_cv.wait_for(lock, std::chrono::seconds(5), [&] { return m_waitedEpoch >= epoch; });
}

void CUpdateEvent::Set() {
    std::lock_guard<std::mutex> lock(m_waits.m_mutex);
    m_set = true;
    m_waits.m_cv.notify_all();
}

void CUpdateEvent::Reset() {
    std::lock_guard<std::mutex> lock(m_waits.m_mutex);
    m_set = false;
}

bool CUpdateEvent::IsSet() {
    std::lock_guard<std::mutex> lock(m_waits.m_mutex);
    return m_set;
}

int WaitForEvents(std::initializer_list<CUpdateEvent*> events, uint32_t ms) {
    CUpdateWaits& waits = (*events.begin())->m_waits;
    std::unique_lock<std::mutex> lock(waits.m_mutex);
    bool infinite = ms == CUpdateWaits::kInfinite;
    uint64_t start = waits.m_fake ? waits.m_fakeNow : SteadyMs();
    for (;;) {
        // Argument order is priority: with several events set, the lowest index wins and the
        // others stay set.
        int index = 0;
        for (CUpdateEvent* e : events) {
            if (e->m_set) {
                if (!e->m_manual)
                    e->m_set = false;
                return index;
            }
            ++index;
        }
        uint64_t now = waits.m_fake ? waits.m_fakeNow : SteadyMs();
        // Checked after the events, so a set event beats an expired timeout and ms = 0 is a plain
        // poll.
        if (!infinite && now - start >= ms)
            return -1;
        waits.m_waitedEpoch = waits.m_epoch;
        waits.m_cv.notify_all();
        // On a fake clock real time must not end the wait; Advance or Set wakes it.
        if (waits.m_fake || infinite)
            waits.m_cv.wait(lock);
        else
            waits.m_cv.wait_for(lock, std::chrono::milliseconds(start + ms - now));
    }
}
