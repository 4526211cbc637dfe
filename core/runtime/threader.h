#pragma once

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

// A restartable worker thread with a stop event. A derived class supplies OnRunProc and must call
// Shutdown first in its own destructor: the base destructor runs after the derived part is gone.
class Threader {
public:
    Threader();
    virtual ~Threader();
    Threader(const Threader&) = delete;
    Threader& operator=(const Threader&) = delete;

    // Starts the thread; false when it is running already, OnRun refuses or no thread can be made.
    bool Run();
    // Sets the stop event and waits up to timeout ms (negative: no limit) for the thread to end.
    // A thread that does not end in time cannot be killed safely on this platform: it is given up,
    // left to finish its OnRunProc on its own (its IsRequestStop answers true from then on, and it calls
    // no hook afterwards), and OnStop runs here on the stopping thread instead; the object may run again at
    // once. Never fails.
    bool Stop(int timeout);
    bool IsRuning() const;
    // Waits up to wait ms (negative: no limit) for the stop event; true when it is set.
    bool IsRequestStop(int wait) const;

    // The thread's work; its result is not used.
    virtual uint32_t OnRunProc() = 0;

protected:
    // Stop(50000), then waits for every thread this object started, those given up on included, to
    // leave OnRunProc, so no worker outlives the members it uses. Waits without limit for a worker
    // that never returns: a running thread cannot be ended safely from outside.
    void Shutdown();

    // Called on the starting thread before the thread is made; false cancels the start.
    virtual bool OnRun() { return true; }
    // Called when the thread has ended (on the worker, or on the stopping thread after a timeout).
    virtual void OnStop() {}
    // Called on the stopping thread right after the stop event is set.
    virtual void OnRequestStop() {}

private:
    struct State;
    void RunPoc(std::shared_ptr<State> state, unsigned generation);

    std::thread m_hThread;
    // Threads Stop gave up on; joined by Shutdown.
    std::vector<std::thread> m_givenUp;
    // Shared with the thread, which keeps it after a restart has replaced its generation.
    std::shared_ptr<State> m_state;
};
