/*
 * Opens the path and blocks in flock until the lock is granted; on failure the descriptor is
 * negative, which Held reports.
 */
#include "platform/os/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace vexa::os {

FileLock::FileLock(const std::string& path, Kind kind) {
    m_fd = kind == Kind::Folder ? ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                : ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0)
        return;
    while (::flock(m_fd, LOCK_EX) != 0) {
        // A signal can interrupt the wait, so EINTR tries again; other errors give up.
        if (errno != EINTR) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
    }
}

FileLock::~FileLock() {
    if (m_fd >= 0)
        ::close(m_fd); // closing releases the lock
}

} // namespace vexa::os
