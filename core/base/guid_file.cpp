#include "core/base/guid_file.h"

#include "core/settings/conf.h"
#include "core/storage/ov_file_system.h"
#include "platform/os/ini_file.h"
#include "platform/os/path_resolve.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <ios>
#include <locale>
#include <sstream>
#include <system_error>

namespace vexa::base {

namespace {

bool RandomBytes(void* data, size_t size) {
    if (::getrandom(data, size, 0) == static_cast<ssize_t>(size))
        return true;
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::read(fd, data, size) == static_cast<ssize_t>(size);
    ::close(fd);
    return ok;
}

// A host number in 1…32767. Identifiers are host × 2^48 + counter in a signed 64-bit number, so a
// host from 32768 up would make every identifier negative, which reads as invalid; 0 is no host.
long long RandomHostId() {
    for (;;) {
        uint16_t value = 0;
        if (!RandomBytes(&value, sizeof value))
            return -1;
        value &= 0x7FFF;
        if (value != 0)
            return value;
    }
}

} // namespace

std::string GuidIniPath() {
    return OVFileSystem::GetSystemDataFolder() + "guid.ini";
}

// Found the way CConf finds "guid.ini", so both sit in the same folder whatever its spelling.
GuidFileLock::GuidFileLock()
    : m_lock(
          [] {
              const std::string folder = vexa::os::ResolvePath(OVFileSystem::GetSystemDataFolder());
              std::error_code ec;
              std::filesystem::create_directories(folder, ec);
              return folder + "/guid.lock";
          }(),
          vexa::os::FileLock::Kind::CreateFile) {}

bool EnsureHostId() {
    CConf conf(GuidIniPath().c_str());
    char text[128];
    conf.GetStringValue(kGuidSection, "HostID", text, sizeof text, "");
    long long host = 0;
    if (text[0] != '\0' && !(ParseStreamInt(text, 10, host) && host == -1))
        return true;
    host = RandomHostId();
    if (host < 0)
        return false;
    const std::string written = std::to_string(host);
    conf.SetValue(kGuidSection, "HostID", written.c_str());
    if (!vexa::os::ini::GetValue(vexa::os::ResolvePath(GuidIniPath()), kGuidSection, "BasicID"))
        conf.SetValue(kGuidSection, "BasicID", "2");
    return conf.GetIniKeyValue(kGuidSection, "HostID") == written;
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
