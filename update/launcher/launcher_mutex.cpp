#include "update/launcher/launcher_mutex.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

std::string CLauncherMutex::PathOf(const std::string& name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = runtime && *runtime ? runtime : "/tmp";
    std::string file;
    // "Global\Orvant Tessel" becomes a plain file name.
    for (char c : name)
        file += (c == '\\' || c == '/' || c == ' ') ? '_' : c;
    return folder + "/" + file + ".lock";
}

bool CLauncherMutex::Create(const std::string& name) {
    Close();
    int fd = ::open(PathOf(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void CLauncherMutex::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}
