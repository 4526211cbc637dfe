#pragma once

#include <cstdint>
#include <thread>

// The entry of a worker started by OVSingleThread or OVMultiThread.
typedef uint32_t (*OVThreadProc)(void* param);

// Holds one worker thread and the flags it shares with its controller. The worker polls IsStop (or
// the flag behind GetStopPtr) and calls SetDone(1) as its last act. Nothing here waits for the
// worker: the owner keeps the object alive until IsDone.
class OVSingleThread {
public:
    OVSingleThread() = default;
    ~OVSingleThread();
    OVSingleThread(const OVSingleThread&) = delete;
    OVSingleThread& operator=(const OVSingleThread&) = delete;

    // 1 when the thread was started; 0 (and back to idle) when it could not be.
    int Start(OVThreadProc proc, void* param);
    // Asks the worker to stop; does not wait.
    void Stop();
    // True while the worker has not set done; writes the stopping flag when asked.
    bool IsRunning(int* stopping);
    bool* GetStopPtr() { return &m_bStop; }
    int IsStop();
    int IsDone();
    void SetStop(int stop);
    void SetStopping(int stopping);
    void SetDone(int done);

protected:
    void CloseThreadHandle();

private:
    std::thread m_hThread;
    bool m_bStop = true;
    int m_bStopping = 0;
    int m_bDone = 1;
};
