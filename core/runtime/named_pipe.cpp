#include "core/runtime/named_pipe.h"

#include "platform/os/system_info.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kReadSize = 1024;
// A peer that never ends its message must not grow the buffer without bound.
constexpr size_t kMaxPending = 1 << 20;

std::string RuntimeFolder() {
    if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir)
        return dir;
    const std::string folder = vexa::os::TempFolder() + "vexa-" + std::to_string(::getuid());
    return vexa::os::MakePrivateFolder(folder) ? folder : std::string();
}

// Makes the FIFO, or accepts one of ours left by an earlier server.
bool MakeFifo(const std::string& path) {
    if (::mkfifo(path.c_str(), 0600) == 0)
        return true;
    struct stat st {};
    return errno == EEXIST && ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode) &&
           st.st_uid == ::getuid();
}

// A read end that is also held open for writing never sees end-of-file: when the peer's writer closes, the
// listener simply waits for the next one instead of waking up for the hang-up again and again.
int OpenReadEnd(const std::string& path) {
    return ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
}

// Opens for writing only when a reader is there (ENXIO otherwise); writes then block as a pipe's do.
int OpenWriteEndOf(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Writes everything; a reader that went away fails the write without raising SIGPIPE in the process.
bool WriteAll(int fd, const char* data, size_t size) {
    sigset_t pipeSet, old;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
    bool ok = true;
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    if (!ok && errno == EPIPE) {
        const timespec none{0, 0};
        sigtimedwait(&pipeSet, nullptr, &none); // consume the pending signal
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return ok;
}

} // namespace

CNamedPipe::CNamedPipe() = default;

CNamedPipe::~CNamedPipe() {
    if (m_listener.joinable()) {
        const char stop = 1;
        [[maybe_unused]] ssize_t n = ::write(m_wake[1], &stop, 1);
        m_listener.join();
    }
    for (int fd : {m_writeFd, m_readFd, m_wake[0], m_wake[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
    if (m_madeFifos) {
        ::unlink(GetRealPipeName(true).c_str());
        ::unlink(GetRealPipeName(false).c_str());
    }
}

std::string CNamedPipe::GetPipeName() {
    if (m_pipePath.empty())
        m_pipePath = RuntimeFolder() + "/" + m_pipeName;
    return m_pipePath;
}

std::string CNamedPipe::GetRealPipeName(bool inbound) {
    return GetPipeName() + (inbound ? "_IN" : "_OUT");
}

bool CNamedPipe::Initialize(bool server, std::string stopText, void* userData, Callback callback) {
    m_server = server;
    if (!callback || m_listener.joinable())
        return false;
    const std::string in = GetRealPipeName(true);
    const std::string out = GetRealPipeName(false);
    if (server) {
        if (!MakeFifo(in) || !MakeFifo(out))
            return false;
        m_madeFifos = true;
        m_readFd = OpenReadEnd(in);
        // The write end opens at the first Send, once a client reads.
    } else {
        struct stat st {};
        if (::stat(out.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode))
            return false;
        m_readFd = OpenReadEnd(out);
        m_writeFd = OpenWriteEndOf(in); // fails when no server reads
        if (m_writeFd < 0)
            return false;
    }
    if (m_readFd < 0 || ::pipe2(m_wake, O_CLOEXEC) != 0)
        return false;

    auto* context =
        new ListenerContext{m_readFd, m_wake[0], std::move(stopText), callback, userData, &m_listening};
    m_listening = true;
    try {
        m_listener = std::thread(&CNamedPipe::ListnerProc, context);
    } catch (...) {
        m_listening = false;
        delete context;
        return false;
    }
    return true;
}

bool CNamedPipe::OpenWriteEnd() {
    if (m_writeFd < 0 && m_server)
        m_writeFd = OpenWriteEndOf(GetRealPipeName(false));
    return m_writeFd >= 0;
}

bool CNamedPipe::Send(std::string message) {
    std::lock_guard lock(m_sendLock);
    if (!OpenWriteEnd())
        return false;
    if (WriteAll(m_writeFd, message.c_str(), message.size() + 1))
        return true;
    if (m_server) {
        // The client went away: the next Send looks for a new one.
        ::close(m_writeFd);
        m_writeFd = -1;
    }
    return false;
}

int CNamedPipe::ListnerProc(ListenerContext* context) {
    if (!context)
        return 1;
    int code = 3;
    std::string pending;
    bool running = true;
    while (running) {
        pollfd fds[2] = {{context->readFd, POLLIN, 0}, {context->wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            code = 2;
            break;
        }
        if (fds[1].revents)
            break; // asked to stop
        if (!(fds[0].revents & POLLIN))
            continue;
        char buf[kReadSize];
        const ssize_t n = ::read(context->readFd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            code = 2;
            break;
        }
        pending.append(buf, static_cast<size_t>(n));
        size_t start = 0;
        for (size_t end; running && (end = pending.find('\0', start)) != std::string::npos; start = end + 1) {
            std::string message = pending.substr(start, end - start);
            const bool stop = message == context->stopText;
            context->callback(context->userData, std::move(message));
            if (stop) {
                code = 0;
                running = false;
            }
        }
        pending.erase(0, start);
        if (pending.size() > kMaxPending)
            pending.clear();
    }
    context->listening->store(false);
    delete context;
    return code;
}
