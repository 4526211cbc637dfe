#include "update/launcher/launcher_mutex.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsPrivateFolder(const std::string& folder) {
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 077) == 0;
}

// The user's runtime folder as the viewer chooses it (the viewer hands it down in $XDG_RUNTIME_DIR): the
// session's, else the system's folder of the user when private, else the user's private "runtime-<uid>" in
// /tmp. Empty when none can be had.
std::string RuntimeFolder() {
    const char* session = std::getenv("XDG_RUNTIME_DIR");
    if (session && session[0] == '/')
        return session;
    const std::string uid = std::to_string(geteuid());
    if (IsPrivateFolder("/run/user/" + uid))
        return "/run/user/" + uid;
    const std::string own = "/tmp/runtime-" + uid;
    if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat st {};
    if (::lstat(own.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return {};
    return (st.st_mode & 077) == 0 || ::chmod(own.c_str(), 0700) == 0 ? own : std::string();
}

} // namespace

std::string CLauncherMutex::PathOf(const std::string& name) {
    const std::string folder = RuntimeFolder();
    if (folder.empty())
        return {};
    std::string file;
    // "Global\Orvant Tessel" becomes a plain file name.
    for (char c : name)
        file += (c == '\\' || c == '/' || c == ' ') ? '_' : c;
    return folder + "/" + file + ".lock";
}

bool CLauncherMutex::Create(const std::string& name) {
    Close();
    const std::string path = PathOf(name);
    if (path.empty())
        return false;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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
