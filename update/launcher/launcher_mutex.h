#pragma once

#include <string>

// A named mutex of the launcher: an exclusively locked file in the user's runtime folder ($XDG_RUNTIME_DIR,
// else the user's private runtime folder; never /tmp itself). The lock goes with the process, so a crash
// never leaves it held.
class CLauncherMutex {
public:
    CLauncherMutex() = default;
    ~CLauncherMutex() { Close(); }
    CLauncherMutex(const CLauncherMutex&) = delete;
    CLauncherMutex& operator=(const CLauncherMutex&) = delete;

    // False when another process holds it ("already exists") or the file cannot be made.
    bool Create(const std::string& name);
    bool IsHeld() const { return m_fd >= 0; }
    void Close();

    // The lock file's path; empty without a runtime folder.
    static std::string PathOf(const std::string& name);

private:
    int m_fd = -1;
};
