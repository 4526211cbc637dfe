/*
 * Runs the Python test server as a child process tied to the life of an object. The constructor
 * makes two pipes, starts the script and waits for the port number on its standard output; Url
 * then builds addresses from that port. The other pipe is the server's standard input, held open
 * until the destructor closes it to ask for the exit. The certificate helper starts openssl
 * through the same spawn function.
 */
#include "testing/http_test_server.h"

#include "testing/test_env.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace vexa::test {
namespace {

// Starts a program found on PATH; stdin and stdout go to the given descriptors (-1: /dev/null).
pid_t SpawnTool(const std::vector<std::string>& args, int in, int out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 loses the close-on-exec flag, so a pipe end opened with O_CLOEXEC
    // reaches the child only as descriptor 0 or 1.
    if (in >= 0)
        posix_spawn_file_actions_adddup2(&actions, in, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (out >= 0)
        posix_spawn_file_actions_adddup2(&actions, out, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp returns an error number instead of setting errno; any failure becomes -1 for
    // the callers.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int WaitExit(pid_t pid) {
    int status = 0;
    // A signal can interrupt the wait, which is then simply repeated.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TestCertificate MakeTestCertificate(const std::string& folder) {
    TestCertificate made{folder + "/localhost.pem", folder + "/localhost.key"};
    pid_t pid = SpawnTool({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                           "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj", "/CN=localhost",
                           "-addext", "subjectAltName=DNS:localhost", "-keyout", made.key, "-out", made.cert},
                          -1, -1);
    // The exit is awaited only for a process that started; when this passes, openssl has finished
    // with both files.
    if (pid < 0 || WaitExit(pid) != 0)
        return {};
    return made;
}

HttpTestServer::HttpTestServer(const TestCertificate* certificate) : m_https(certificate != nullptr) {
    int in[2], out[2];
    // Close-on-exec keeps other children from inheriting the write end of the input pipe; a copy
    // there would hold the pipe open after the destructor closes it.
    if (::pipe2(in, O_CLOEXEC) != 0)
        return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        // The members keep their defaults here, so the port stays 0 and the destructor has nothing
        // to stop.
        return;
    }
    std::vector<std::string> args{"python3", "-S", SourcePath("testing/http_server.py")};
    if (certificate)
        args.insert(args.end(), {"--cert", certificate->cert, "--key", certificate->key});
    // The child holds its own copies of these two ends. The parent must close its own, or reading
    // would not see the end of the output when the child dies.
    m_pid = SpawnTool(args, in[0], out[1]);
    ::close(in[0]);
    ::close(out[1]);
    m_stdin = in[1];
    // The first line is the port; on a busy machine the interpreter may take a while to start.
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (m_pid > 0 && line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        // Waits in slices of 100 ms, so the deadline is checked even while the server prints
        // nothing.
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char buf[64];
        ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0)
            break;
        line.append(buf, static_cast<size_t>(n));
    }
    ::close(out[0]);
    // Only a complete line counts, since a read may deliver just the first digits of the port.
    if (line.find('\n') != std::string::npos)
        m_port = std::atoi(line.c_str());
}

HttpTestServer::~HttpTestServer() {
    if (m_stdin >= 0)
        ::close(m_stdin); // the server exits when its input closes
    if (m_pid <= 0)
        return;
    // Allows 50 rounds of 20 ms, about one second, for a normal exit before the kill.
    for (int i = 0; i < 50; ++i) {
        if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(m_pid, SIGKILL);
    // Collects the killed child, so no zombie process is left.
    WaitExit(m_pid);
}

std::string HttpTestServer::Url(const std::string& path, const std::string& host) const {
    return std::string(m_https ? "https://" : "http://") + host + ":" + std::to_string(m_port) + path;
}

} // namespace vexa::test
