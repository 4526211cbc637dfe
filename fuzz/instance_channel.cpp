// The second-start channel as the running viewer serves it: the bytes sent over the real socket to a
// listening channel, the command delivered on the main thread, then read as a shell open command. A command
// is taken exactly when it is short enough, arrives unchanged, and an open command's path is what lies
// between its head and tail.
#include "reader/shell/instance_channel.h"
#include "reader/shell/open_command.h"

#include <QCoreApplication>

#include <pthread.h>
#include <signal.h>
#include <strings.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<std::string> g_delivered;

// The fuzzer's own timer signal is held off while the channel waits on its sockets: the channel does not
// resume a wait that a signal interrupts, and the timer is no part of the input.
class TimerSignalHeld {
public:
    TimerSignalHeld() {
        sigset_t alarm;
        sigemptyset(&alarm);
        sigaddset(&alarm, SIGALRM);
        pthread_sigmask(SIG_BLOCK, &alarm, &m_previous);
    }
    ~TimerSignalHeld() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    TimerSignalHeld(const TimerSignalHeld&) = delete;
    TimerSignalHeld& operator=(const TimerSignalHeld&) = delete;

private:
    sigset_t m_previous;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The socket's private folder goes under the run's scratch folder.
    const char* tmp = std::getenv("TMPDIR");
    std::string runtime = std::string(tmp && *tmp ? tmp : "/tmp") + "/instance-channel-fuzz-XXXXXX";
    if (!::mkdtemp(runtime.data()))
        std::abort();
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    static QCoreApplication app(*argc, *argv);
    static vexa::reader::CInstanceChannel channel;
    // The listening thread starts with the timer signal held, and keeps it so.
    TimerSignalHeld held;
    if (!channel.Listen([](const std::string& command) { g_delivered = command; }))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string command(reinterpret_cast<const char*>(data), size);
    g_delivered.reset();
    bool taken;
    {
        TimerSignalHeld held;
        taken = vexa::reader::CInstanceChannel::SendToRunning(command);
    }
    QCoreApplication::sendPostedEvents();
    if (taken != (size < vexa::reader::CInstanceChannel::kMaxCommand))
        std::abort();
    if (taken != g_delivered.has_value() || (taken && *g_delivered != command))
        std::abort();
    if (!taken)
        return 0;
    const std::string path = vexa::reader::OpenCommandPath(*g_delivered);
    if (!path.empty()) {
        const std::string rebuilt = "[open(\"" + path + "\")]";
        if (rebuilt.size() != command.size() || strncasecmp(rebuilt.c_str(), command.c_str(), 7) != 0 ||
            rebuilt.compare(7, std::string::npos, command, 7, std::string::npos) != 0)
            std::abort();
    }
    return 0;
}
