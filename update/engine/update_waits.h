#pragma once

#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <mutex>

// The engine's time source and waits, in one place so that tests can run the worker on a fake clock:
// every tick, wait and sleep of the engine goes through here. Events belong to one CUpdateWaits.
class CUpdateWaits {
public:
    static constexpr uint32_t kInfinite = 0xFFFFFFFFu;

    // fake: time stands still until Advance moves it, and sleeps return at once.
    explicit CUpdateWaits(bool fake = false);

    // Milliseconds of a monotonic counter that wraps at 2^32, like the system tick counter.
    uint32_t GetTickCount();
    // Sleeps for ms (at once on a fake clock, unless an event set wakes nothing: sleeps wait for nothing).
    void Sleep(uint32_t ms);

    // Fake clock only: moves time forward, then waits (at most a few real seconds) until a worker has
    // come back to a wait, so that it has seen the new time.
    void Advance(uint32_t ms);

private:
    friend class CUpdateEvent;
    friend int WaitForEvents(std::initializer_list<class CUpdateEvent*> events, uint32_t ms);

    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_fake;
    uint64_t m_fakeNow = 1000000;
    uint64_t m_epoch = 0;
    uint64_t m_waitedEpoch = 0;
};

// A Windows-style event: manual-reset (stays set) or auto-reset (one wait consumes it).
class CUpdateEvent {
public:
    CUpdateEvent(CUpdateWaits& waits, bool manualReset) : m_waits(waits), m_manual(manualReset) {}
    void Set();
    void Reset();
    // Tested without waiting and without consuming.
    bool IsSet();
    CUpdateWaits& Waits() { return m_waits; }

private:
    friend int WaitForEvents(std::initializer_list<CUpdateEvent*> events, uint32_t ms);
    CUpdateWaits& m_waits;
    bool m_manual;
    bool m_set = false;
};

// The index of the first set event among events (all of one CUpdateWaits), consuming an auto-reset
// one; -1 when ms passed first.
int WaitForEvents(std::initializer_list<CUpdateEvent*> events, uint32_t ms);
