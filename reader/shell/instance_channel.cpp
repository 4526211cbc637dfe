/*
 * Carries one command from a second process of the same user to the running one over a local
 * stream socket. Listen binds the socket and hands it to a Listener, whose worker thread takes one
 * peer at a time, reads until the peer ends its half, queues the command on the application's
 * event loop and answers. Queued deliveries reach the handler only through the shared Target,
 * which Close empties. SendToRunning is the other half: connect, write, end the writing half, then
 * read the one answer byte.
 */
#include "reader/shell/instance_channel.h"

#include "reader/shell/runtime_folder.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace vexa::reader {

namespace {

// How long one side waits for the other before giving the connection up.
constexpr int kPeerTimeoutMs = 3000;

// Empty without a runtime folder: then there is no channel.
std::string SocketFolder() {
    const std::string runtime = RuntimeFolder();
    return runtime.empty() ? std::string() : runtime + "/orvant";
}

bool MakeAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // A path that leaves no room for the closing NUL is refused instead of cut: where sun_path has
    // 108 bytes, 107 characters fit and 108 do not.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Waits until fd is readable or the wake pipe says stop; false on stop, timeout or error.
bool WaitReadable(int fd, int wakeFd, int timeoutMs) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    // With wakeFd -1 only the first entry is polled; timeoutMs -1 waits without limit. A hang-up
    // or error on fd also counts as readable, so the caller's next call on it reports it.
    const int n = ::poll(fds, wakeFd >= 0 ? 2 : 1, timeoutMs);
    return n > 0 && fds[0].revents != 0 && (wakeFd < 0 || fds[1].revents == 0);
}

bool SameUser(int fd) {
    ucred cred{};
    socklen_t size = sizeof cred;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) == 0 && cred.uid == geteuid();
}

} // namespace

// ---- the listening side

class CInstanceChannel::Listener {
public:
    // What the queued deliveries share with the channel: they find the handler gone after Close.
    struct Target {
        std::mutex lock;
        Handler handler;
    };

    // Takes ownership of fd. The bound file's device and inode are kept so that the destructor can
    // tell this socket file from a later one under the same path.
    Listener(int fd, std::string path, Handler handler) : m_fd(fd), m_path(std::move(path)) {
        m_target->handler = std::move(handler);
        struct stat st {};
        if (::stat(m_path.c_str(), &st) == 0) {
            m_dev = st.st_dev;
            m_ino = st.st_ino;
        }
    }

    bool Start() {
        if (::pipe2(m_wake, O_CLOEXEC) != 0)
            return false;
        m_thread = std::thread([this] { Serve(); });
        return true;
    }

    ~Listener() {
        {
            // Emptied first: a delivery still in the event queue holds its own reference to the
            // Target and then finds no handler.
            std::lock_guard<std::mutex> hold(m_target->lock);
            m_target->handler = nullptr;
        }
        if (m_thread.joinable()) {
            const char stop = 's';
            // The byte is never read, so the pipe stays readable and ends both a wait inside Take
            // and the next one in Serve. The worker polls these descriptors, so they are closed
            // only after the join.
            [[maybe_unused]] const ssize_t written = ::write(m_wake[1], &stop, 1);
            m_thread.join();
        }
        for (int fd : m_wake)
            if (fd >= 0)
                ::close(fd);
        ::close(m_fd);
        // Only our own socket file: a later viewer may have put its own in place.
        struct stat st {};
        if (::lstat(m_path.c_str(), &st) == 0 && st.st_dev == m_dev && st.st_ino == m_ino)
            ::unlink(m_path.c_str());
    }

private:
    void Serve() {
        while (WaitReadable(m_fd, m_wake[0], -1)) {
            const int peer = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (peer < 0)
                continue;
            Take(peer);
            ::close(peer);
        }
    }

    // Reads one command from the peer, queues it for the main thread when it is acceptable, and answers.
    void Take(int peer) {
        std::string command;
        bool complete = false;
        if (SameUser(peer)) {
            // One deadline covers the whole command, so a peer that sends a byte now and then
            // cannot hold the worker beyond it.
            const auto deadline =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(kPeerTimeoutMs);
            char buffer[256];
            // 519 bytes may arrive as 256 + 256 + 7; the next recv returns 0, which sets complete.
            // 520 bytes end the loop first, so complete stays false and the answer is '0'.
            while (command.size() < kMaxCommand) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                if (left.count() <= 0 || !WaitReadable(peer, m_wake[0], static_cast<int>(left.count())))
                    break;
                const ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    complete = n == 0;
                    break;
                }
                command.append(buffer, static_cast<size_t>(n));
            }
        }
        const bool taken = complete && command.size() < kMaxCommand && Post(command);
        const char answer = taken ? '1' : '0';
        [[maybe_unused]] const ssize_t sent = ::send(peer, &answer, 1, MSG_NOSIGNAL);
    }

    bool Post(const std::string& command) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return false;
        return QMetaObject::invokeMethod(
            app,
            [target = m_target, command] {
                // Copied under the lock and called outside it: the handler may then call Close,
                // which takes the same lock, without a deadlock.
                Handler handler;
                {
                    std::lock_guard<std::mutex> hold(target->lock);
                    handler = target->handler;
                }
                if (handler)
                    handler(command);
            },
            Qt::QueuedConnection);
    }

    int m_fd;
    std::string m_path;
    dev_t m_dev = 0;
    ino_t m_ino = 0;
    int m_wake[2] = {-1, -1};
    std::shared_ptr<Target> m_target = std::make_shared<Target>();
    std::thread m_thread;
};

// ---- the channel

CInstanceChannel::CInstanceChannel() = default;

CInstanceChannel::~CInstanceChannel() {
    Close();
}

std::string CInstanceChannel::SocketPath() {
    const std::string folder = SocketFolder();
    return folder.empty() ? std::string() : folder + "/vexareader-" + std::to_string(geteuid()) + ".sock";
}

bool CInstanceChannel::Listen(Handler onCommand) {
    if (m_listener || !onCommand || !QCoreApplication::instance())
        return false;
    const std::string path = SocketPath();
    sockaddr_un address;
    if (path.empty() || !EnsurePrivateFolder(SocketFolder()) || !MakeAddress(path, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    auto* at = reinterpret_cast<const sockaddr*>(&address);
    bool bound = ::bind(fd, at, sizeof address) == 0;
    if (!bound && errno == EADDRINUSE) {
        // A socket nobody answers on is what a viewer that crashed leaves behind.
        const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool answered = probe >= 0 && ::connect(probe, at, sizeof address) == 0;
        // errno is read before close can change it. ECONNREFUSED alone marks the file as stale;
        // after any other failure, such as no descriptor for the probe, it stays.
        const bool stale = !answered && errno == ECONNREFUSED;
        if (probe >= 0)
            ::close(probe);
        // Connecting to a plain file is refused too, so the type test keeps anything but a socket
        // from being deleted.
        struct stat st {};
        if (stale && ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && ::unlink(path.c_str()) == 0)
            bound = ::bind(fd, at, sizeof address) == 0;
    }
    if (!bound || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    // The Listener owns fd from here, so when Start fails its destructor closes the socket and
    // removes the file.
    auto listener = std::make_unique<Listener>(fd, path, std::move(onCommand));
    if (!listener->Start())
        return false;
    m_listener = std::move(listener);
    return true;
}

void CInstanceChannel::Close() {
    m_listener.reset();
}

// ---- the sending side

bool CInstanceChannel::SendToRunning(const std::string& command) {
    sockaddr_un address;
    const std::string path = SocketPath();
    if (path.empty() || !MakeAddress(path, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool taken = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && SameUser(fd)) {
        const timeval timeout{kPeerTimeoutMs / 1000, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        size_t done = 0;
        while (done < command.size()) {
            const ssize_t n = ::send(fd, command.data() + done, command.size() - done, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break; // the listener may have refused already; its answer says so
            done += static_cast<size_t>(n);
        }
        ::shutdown(fd, SHUT_WR);
        // The shutdown above is what ends the command for Take; without it the listener would wait
        // out its deadline and answer '0'.
        char answer = 0;
        taken = WaitReadable(fd, -1, kPeerTimeoutMs) && ::recv(fd, &answer, 1, 0) == 1 && answer == '1';
    }
    ::close(fd);
    return taken;
}

} // namespace vexa::reader
