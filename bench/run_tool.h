#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// Starting a system tool from a benchmark: an argument vector, never a shell.
namespace vexa::bench {

// Runs argv[0], found on PATH, in cwd when one is given, with its standard output thrown away when
// quiet (so only the tool's own work is timed). Its exit code, or -1 when it did not end normally.
inline int RunTool(std::vector<std::string> argv, const std::string& cwd = "", bool quiet = false) {
    std::vector<char*> args;
    for (auto& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(127);
        if (quiet) {
            int null = open("/dev/null", O_WRONLY);
            if (null < 0 || dup2(null, STDOUT_FILENO) < 0)
                _exit(127);
        }
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace vexa::bench
