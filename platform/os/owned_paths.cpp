#include "platform/os/owned_paths.h"

#include "platform/os/hex_digits.h"
#include "platform/os/system_info.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace vexa::os {

namespace {

constexpr char kRecordSuffix[] = ".rec";
constexpr char kNewSuffix[] = ".new";
constexpr char kTempMark[] = ".tmp-";

// One line per change: "D <path>" a claimed folder, "F <path>" a claimed file, "R <path>" a release.
struct Claim {
    char kind;
    std::string path;
};

bool EndsWith(const std::string& text, const char* suffix) {
    const std::string_view s(suffix);
    return text.size() >= s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0;
}

// The folder exists, is a real folder of this user and is closed to others (tightened when it was not).
bool EnsurePrivateFolder(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    return (st.st_mode & 077) == 0 || ::chmod(folder.c_str(), 0700) == 0;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string ReadAll(int fd) {
    std::string out;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return out;
        out.append(buf, static_cast<std::size_t>(n));
    }
}

// The claims a record still holds, in claim order.
std::vector<Claim> OpenClaims(const std::string& text) {
    std::vector<Claim> claims;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            break; // a line cut short by a kill is not a claim
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.size() < 3 || line[1] != ' ' || line[2] != '/')
            continue;
        std::string path = line.substr(2);
        if (line[0] == 'R')
            std::erase_if(claims, [&](const Claim& c) { return c.path == path; });
        else if (line[0] == 'D' || line[0] == 'F')
            claims.push_back({line[0], std::move(path)});
    }
    return claims;
}

// Removes a claimed path when it still is what was claimed; a path with ".." is never trusted.
void RemoveClaimed(const Claim& claim) {
    if (claim.path.find("/../") != std::string::npos || EndsWith(claim.path, "/.."))
        return;
    struct stat st {};
    if (::lstat(claim.path.c_str(), &st) != 0 || st.st_uid != ::geteuid())
        return;
    if (claim.kind == 'D' && S_ISDIR(st.st_mode)) {
        // remove_all takes links away without following them. Another thread may still be writing into
        // the folder when a signal ends the process: what it added while the walk ran goes on the next.
        for (int pass = 0; pass < 8; ++pass) {
            std::error_code ec;
            std::filesystem::remove_all(claim.path, ec);
            if (!ec)
                break;
        }
    } else if (claim.kind == 'F' && S_ISREG(st.st_mode)) {
        const std::string name = claim.path.substr(claim.path.rfind('/') + 1);
        if (name.find(kTempMark) != std::string::npos)
            ::unlink(claim.path.c_str());
    }
}

class Registry {
public:
    void Add(char kind, const std::string& path) {
        if (path.empty() || path[0] != '/' || path.find('\n') != std::string::npos)
            return;
        std::lock_guard lock(m_mutex);
        Adopt();
        m_claims.push_back({kind, path});
        Append(kind, path);
    }

    void Release(const std::string& path) {
        std::lock_guard lock(m_mutex);
        Adopt();
        const auto before = m_claims.size();
        std::erase_if(m_claims, [&](const Claim& c) { return c.path == path; });
        if (m_claims.size() != before)
            Append('R', path);
    }

    void RemoveOwned() {
        std::lock_guard lock(m_mutex);
        if (m_pid != ::getpid())
            return;
        for (auto it = m_claims.rbegin(); it != m_claims.rend(); ++it)
            RemoveClaimed(*it);
        m_claims.clear();
        if (m_fd >= 0) {
            ::unlink(m_record.c_str());
            ::close(m_fd);
            m_fd = -1;
        }
        m_record.clear();
    }

    // The record of this process, so a sweep leaves it alone.
    std::string Record() {
        std::lock_guard lock(m_mutex);
        return m_pid == ::getpid() ? m_record : std::string();
    }

private:
    // A forked child owns nothing of its parent's: it starts a state and a record of its own.
    void Adopt() {
        if (m_pid == ::getpid())
            return;
        if (m_fd >= 0)
            ::close(m_fd); // the parent keeps its lock through its own descriptor
        m_fd = -1;
        m_record.clear();
        m_claims.clear();
        m_pid = ::getpid();
    }

    void Append(char kind, const std::string& path) {
        if (m_fd < 0 && !OpenRecord())
            return;
        WriteAll(m_fd, std::string(1, kind) + ' ' + path + '\n');
    }

    // The record is locked under a name no sweep reads, then renamed to where sweeps look.
    bool OpenRecord() {
        const std::string folder = OwnedPathRecordFolder();
        const std::string parent = folder.substr(0, folder.rfind('/'));
        if (!EnsurePrivateFolder(parent) || !EnsurePrivateFolder(folder))
            return false;
        for (int attempt = 0; attempt < 4; ++attempt) {
            unsigned char r[8];
            if (!RandomBytes(r, sizeof r))
                return false;
            std::string base = folder + "/" + std::to_string(::getpid()) + "-";
            for (unsigned char b : r)
                AppendHexByte(base, b, false);
            const std::string fresh = base + kNewSuffix;
            const int fd =
                ::open(fresh.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0)
                continue;
            const std::string record = base + kRecordSuffix;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::rename(fresh.c_str(), record.c_str()) == 0) {
                m_fd = fd;
                m_record = record;
                for (const Claim& c : m_claims)
                    WriteAll(m_fd, std::string(1, c.kind) + ' ' + c.path + '\n');
                return true;
            }
            ::unlink(fresh.c_str());
            ::close(fd);
        }
        return false;
    }

    std::mutex m_mutex;
    pid_t m_pid = ::getpid();
    int m_fd = -1;
    std::string m_record;
    std::vector<Claim> m_claims;
};

// Never destroyed, so a claim made while the process ends still finds it; a normal exit removes what is
// still claimed.
Registry& TheRegistry() {
    static Registry* registry = [] {
        auto* r = new Registry;
        std::atexit([] { TheRegistry().RemoveOwned(); });
        return r;
    }();
    return *registry;
}

// ---- termination signals

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};
volatile sig_atomic_t g_signalPipe = -1;

extern "C" void OnTerminationSignal(int signo) {
    const int saved = errno;
    const unsigned char b = static_cast<unsigned char>(signo);
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe, &b, 1);
    errno = saved;
}

[[noreturn]] void EndBySignal(int signo) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(signo, &dfl, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signo);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signo);
    ::_exit(128 + signo);
}

void WatchSignals(int readFd) {
    for (;;) {
        unsigned char b = 0;
        const ssize_t n = ::read(readFd, &b, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n != 1)
            return;
        RemoveOwnedPaths();
        EndBySignal(b);
    }
}

} // namespace

std::string OwnedPathRecordFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return std::string(runtime) + "/orvant/owned";
    return "/tmp/orvant-" + std::to_string(::geteuid()) + "/owned";
}

void ClaimFolder(const std::string& path) {
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    TheRegistry().Add('D', folder);
}

void ClaimFile(const std::string& path) {
    TheRegistry().Add('F', path);
}

void ReleaseClaim(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    TheRegistry().Release(p);
}

void RemoveOwnedPaths() {
    TheRegistry().RemoveOwned();
}

void RemoveStaleClaims() {
    const std::string folder = OwnedPathRecordFolder();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> names;
    while (dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (EndsWith(name, kRecordSuffix))
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    const std::string own = TheRegistry().Record();
    for (const std::string& name : names) {
        const std::string record = folder + "/" + name;
        if (record == own)
            continue;
        const int fd = ::open(record.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        // A record that cannot be locked is held by a running process.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            const std::vector<Claim> claims = OpenClaims(ReadAll(fd));
            for (auto it = claims.rbegin(); it != claims.rend(); ++it)
                RemoveClaimed(*it);
            ::unlink(record.c_str());
        }
        ::close(fd);
    }
}

void InstallTerminationCleanup() {
    static std::mutex mutex;
    static pid_t installedIn = 0;
    std::lock_guard lock(mutex);
    // A forked child inherits the handlers but not the thread that acts on them: it installs its own.
    if (installedIn == ::getpid())
        return;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return;
    // A handler never blocks: a full pipe already carries a signal to act on.
    ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    std::thread(WatchSignals, fds[0]).detach();
    g_signalPipe = fds[1];
    installedIn = ::getpid();
    for (int signo : kTerminationSignals) {
        struct sigaction old {};
        ::sigaction(signo, nullptr, &old);
        if (old.sa_handler == SIG_IGN)
            continue; // a signal the caller chose to ignore (nohup) stays ignored
        struct sigaction sa {};
        sa.sa_handler = OnTerminationSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        ::sigaction(signo, &sa, nullptr);
    }
}

} // namespace vexa::os
