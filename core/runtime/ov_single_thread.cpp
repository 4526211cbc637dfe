#include "core/runtime/ov_single_thread.h"

#include <atomic>
#include <system_error>

// The flags are plain words that the worker also reads; atomic access keeps our side well-defined.
namespace {
template <class T> T Load(T& v) {
    return std::atomic_ref<T>(v).load();
}
template <class T> void Store(T& v, T value) {
    std::atomic_ref<T>(v).store(value);
}
} // namespace

OVSingleThread::~OVSingleThread() {
    CloseThreadHandle();
}

int OVSingleThread::Start(OVThreadProc proc, void* param) {
    Store(m_bStop, false);
    Store(m_bStopping, 0);
    Store(m_bDone, 0);
    CloseThreadHandle();
    try {
        m_hThread = std::thread(proc, param);
    } catch (const std::system_error&) {
        Store(m_bStop, true);
        Store(m_bDone, 1);
        Store(m_bStopping, 0);
        return 0;
    }
    return 1;
}

void OVSingleThread::Stop() {
    Store(m_bStop, true);
    Store(m_bStopping, 1);
}

bool OVSingleThread::IsRunning(int* stopping) {
    if (stopping)
        *stopping = Load(m_bStopping);
    return Load(m_bDone) == 0;
}

int OVSingleThread::IsStop() {
    return Load(m_bStop) ? 1 : 0;
}
int OVSingleThread::IsDone() {
    return Load(m_bDone);
}
void OVSingleThread::SetStop(int stop) {
    Store(m_bStop, stop != 0);
}
void OVSingleThread::SetStopping(int stopping) {
    Store(m_bStopping, stopping);
}
void OVSingleThread::SetDone(int done) {
    Store(m_bDone, done);
}

void OVSingleThread::CloseThreadHandle() {
    // Letting go of the thread neither stops it nor waits for it.
    if (m_hThread.joinable())
        m_hThread.detach();
}
