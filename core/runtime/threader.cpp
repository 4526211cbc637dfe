#include "core/runtime/threader.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>

struct Threader::State {
    std::mutex lock;
    std::condition_variable changed;
    bool stop = false;       // the stop event (manual reset)
    bool finished = true;    // the current thread has ended
    bool hookRan = false;    // the current thread has entered OnStop
    unsigned generation = 0; // raised when Stop gives a thread up, so it stays silent afterwards
};

namespace {

// The worker's own run: a thread given up by Stop keeps seeing the stop request, though the object's
// event is reset for its next run.
thread_local const void* t_runState = nullptr;
thread_local unsigned t_runGeneration = 0;

template <class Pred>
bool WaitFor(std::unique_lock<std::mutex>& lk, std::condition_variable& cv, int ms, Pred pred) {
    if (ms < 0) {
        cv.wait(lk, pred);
        return true;
    }
    return cv.wait_for(lk, std::chrono::milliseconds(ms), pred);
}

} // namespace

Threader::Threader() : m_state(std::make_shared<State>()) {}

Threader::~Threader() {
    Shutdown();
}

void Threader::Shutdown() {
    Stop(50000);
    if (m_hThread.joinable())
        m_hThread.join();
    for (std::thread& thread : m_givenUp)
        thread.join();
    m_givenUp.clear();
}

bool Threader::Run() {
    if (IsRuning())
        return false;
    if (m_hThread.joinable())
        m_hThread.join(); // an earlier thread that has ended
    {
        std::lock_guard lk(m_state->lock);
        m_state->stop = false;
    }
    if (!OnRun())
        return false;
    unsigned generation;
    {
        std::lock_guard lk(m_state->lock);
        m_state->finished = false;
        m_state->hookRan = false;
        generation = m_state->generation;
    }
    try {
        m_hThread = std::thread(&Threader::RunPoc, this, m_state, generation);
    } catch (const std::system_error&) {
        std::lock_guard lk(m_state->lock);
        m_state->finished = true;
        return false;
    }
    return true;
}

void Threader::RunPoc(std::shared_ptr<State> state, unsigned generation) {
    t_runState = state.get();
    t_runGeneration = generation;
    try {
        OnRunProc();
    } catch (...) {
        // A worker's failure must not take the process down.
    }
    {
        std::lock_guard lk(state->lock);
        if (state->generation != generation)
            return; // given up by Stop, which ran OnStop itself
        state->stop = false;
        state->hookRan = true;
    }
    OnStop();
    std::lock_guard lk(state->lock);
    if (state->generation == generation)
        state->finished = true;
    state->changed.notify_all();
}

bool Threader::Stop(int timeout) {
    if (!IsRuning())
        return true;
    {
        std::lock_guard lk(m_state->lock);
        m_state->stop = true;
        m_state->changed.notify_all();
    }
    OnRequestStop();
    std::unique_lock lk(m_state->lock);
    if (WaitFor(lk, m_state->changed, timeout, [&] { return m_state->finished; })) {
        lk.unlock();
        m_hThread.join();
        return true;
    }
    bool hookRan = m_state->hookRan;
    ++m_state->generation;
    m_state->finished = true;
    m_state->stop = false;
    m_state->changed.notify_all(); // a given-up worker waiting in IsRequestStop
    lk.unlock();
    m_givenUp.push_back(std::move(m_hThread));
    if (!hookRan)
        OnStop();
    return true;
}

bool Threader::IsRuning() const {
    std::lock_guard lk(m_state->lock);
    return m_hThread.joinable() && !m_state->finished;
}

bool Threader::IsRequestStop(int wait) const {
    const bool worker = t_runState == m_state.get();
    std::unique_lock lk(m_state->lock);
    return WaitFor(lk, m_state->changed, wait,
                   [&] { return m_state->stop || (worker && m_state->generation != t_runGeneration); });
}
