#include "platform/os/process.h"

#include <spawn.h>
#include <sys/wait.h>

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

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return false;
    // The folder changes in the child only: changing ours would race every other thread.
    if (!start.workingFolder.empty() &&
        posix_spawn_file_actions_addchdir_np(&actions, start.workingFolder.c_str()) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return false;
    }
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return false;

    // A reaper thread collects the end, so an unwaited child leaves no zombie.
    auto ended = std::make_shared<std::promise<void>>();
    std::future<void> done = ended->get_future();
    std::thread([pid, ended] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        ended->set_value();
    }).detach();

    if (start.wait && start.timeoutMs != 0) {
        if (start.timeoutMs == kWaitForever)
            done.wait();
        else
            done.wait_for(std::chrono::milliseconds(start.timeoutMs));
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
