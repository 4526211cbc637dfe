#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::os {

// One program to start: argv[0] is the program (looked up in PATH when it holds no '/'); the
// arguments go to it as they are, never through a shell.
struct ProcessStart {
    std::vector<std::string> argv;
    // The child's current folder; empty keeps this process's. The parent's folder never changes.
    std::string workingFolder;
    bool wait = false;
    // With wait: how long to wait for the end; kWaitForever waits without limit, 0 not at all.
    unsigned int timeoutMs = 0;
    // Given, the child reads it from its standard input (a pipe closed after it), so secrets never
    // show in its arguments; else it inherits ours.
    std::optional<std::string> input;
    // When set: the child's exit status once it ended within the wait, else -1 (also when it was
    // killed by a signal).
    int* exitCode = nullptr;
};

inline constexpr unsigned int kWaitForever = 0xFFFFFFFFu;

// Starts the program; true when it started. A program still running when the wait ends runs on;
// its end is collected in the background so it leaves no zombie.
bool StartProcess(const ProcessStart& start);

// Replaces StartProcess for the whole process (tests record starts through it); an empty function
// restores the real start. Returns the replacement that was set before.
using ProcessStarter = std::function<bool(const ProcessStart&)>;
ProcessStarter SetProcessStarter(ProcessStarter starter);

// A command line's arguments: split at blanks and tabs, a double-quoted run kept together (the
// quotes dropped), so "a \"b c\" d" gives a, b c and d.
std::vector<std::string> SplitArguments(std::string_view text);

} // namespace vexa::os
