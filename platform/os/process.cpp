#include "platform/os/process.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

extern char** environ;

namespace vexa::os {

namespace {

std::mutex& StarterMutex() {
    static std::mutex mutex;
    return mutex;
}

ProcessStarter& Starter() {
    static ProcessStarter starter;
    return starter;
}

bool SpawnProcess(const ProcessStart& start) {
    if (start.argv.empty() || start.argv.front().empty())
        return false;
    std::vector<char*> argv;
    for (const std::string& arg : start.argv)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    if (start.exitCode)
        *start.exitCode = -1;

    // The input goes through a socket pair rather than a pipe: a child that ends unread then fails our
    // send (MSG_NOSIGNAL) instead of raising SIGPIPE in this process. Both ends close on exec; the
    // child's copy becomes its descriptor 0 without that flag.
    int channel[2] = {-1, -1};
    if (start.input && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0)
        return false;
    auto closeChannel = [&channel] {
        for (int& fd : channel)
            if (fd >= 0)
                ::close(fd), fd = -1;
    };

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        closeChannel();
        return false;
    }
    bool ready = !start.input || posix_spawn_file_actions_adddup2(&actions, channel[1], 0) == 0;
    // The folder changes in the child only: changing ours would race every other thread.
    if (ready && !start.workingFolder.empty())
        ready = posix_spawn_file_actions_addchdir_np(&actions, start.workingFolder.c_str()) == 0;
    pid_t pid = 0;
    const int rc = ready ? posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) : -1;
    posix_spawn_file_actions_destroy(&actions);
    if (channel[1] >= 0)
        ::close(channel[1]), channel[1] = -1;
    if (rc != 0) {
        closeChannel();
        return false;
    }

    // A reaper thread hands over the input, then collects the end, so an unwaited child leaves no
    // zombie and a child that reads slowly never blocks the caller.
    auto ended = std::make_shared<std::promise<int>>();
    std::future<int> done = ended->get_future();
    std::thread([pid, ended, fd = channel[0], input = start.input.value_or(std::string())] {
        if (fd >= 0) {
            std::size_t sent = 0;
            while (sent < input.size()) {
                const ssize_t n = ::send(fd, input.data() + sent, input.size() - sent, MSG_NOSIGNAL);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(fd);
        }
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        ended->set_value(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }).detach();

    if (start.wait && start.timeoutMs != 0) {
        const bool finished =
            start.timeoutMs == kWaitForever
                ? (done.wait(), true)
                : done.wait_for(std::chrono::milliseconds(start.timeoutMs)) == std::future_status::ready;
        if (finished && start.exitCode)
            *start.exitCode = done.get();
    }
    return true;
}

} // namespace

bool StartProcess(const ProcessStart& start) {
    ProcessStarter starter;
    {
        std::lock_guard<std::mutex> lock(StarterMutex());
        starter = Starter();
    }
    return starter ? starter(start) : SpawnProcess(start);
}

ProcessStarter SetProcessStarter(ProcessStarter starter) {
    std::lock_guard<std::mutex> lock(StarterMutex());
    ProcessStarter previous = std::move(Starter());
    Starter() = std::move(starter);
    return previous;
}

std::vector<std::string> SplitArguments(std::string_view text) {
    std::vector<std::string> args;
    std::string current;
    bool inArg = false;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inArg = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inArg)
                args.push_back(current);
            current.clear();
            inArg = false;
        } else {
            current += c;
            inArg = true;
        }
    }
    if (inArg)
        args.push_back(current);
    return args;
}

} // namespace vexa::os
