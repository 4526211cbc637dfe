#include "core/base/guid_file.h"

#include "core/storage/ov_file_system.h"
#include "platform/os/path_resolve.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ios>
#include <locale>
#include <sstream>

namespace vexa::base {

std::string GuidIniPath() {
    return OVFileSystem::GetSystemDataFolder() + "guid.ini";
}

GuidFileLock::GuidFileLock() {
    // Found the way CConf finds "guid.ini", so both sit in the same folder whatever its spelling.
    std::string path = vexa::os::ResolvePath(OVFileSystem::GetSystemDataFolder() + "guid.lock");
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0)
        return;
    while (::flock(m_fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
    }
}

GuidFileLock::~GuidFileLock() {
    if (m_fd >= 0)
        ::close(m_fd); // closing releases the lock
}

bool ParseStreamInt(const std::string& text, int base, long long& value) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> (base == 8 ? std::oct : base == 10 ? std::dec : std::hex);
    long long read = 0;
    if (!(in >> read))
        return false;
    value = read;
    return true;
}

} // namespace vexa::base
