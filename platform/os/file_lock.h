#pragma once

#include <string>

namespace vexa::os {

// Holds an exclusive advisory lock (flock) on a file or folder for its lifetime. flock conflicts
// between separate opens, so the lock serialises threads of this process as well as other processes.
// Locking a folder, or a lock file of its own, suits files that are replaced by a rename.
class FileLock {
public:
    enum class Kind { Folder, CreateFile };

    // Waits for the lock; a folder must exist, a lock file is created when missing.
    FileLock(const std::string& path, Kind kind);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace vexa::os
