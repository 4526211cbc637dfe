#include "core/base/guid_file.h"

#include "core/storage/ov_file_system.h"
#include "platform/os/path_resolve.h"

#include <ios>
#include <locale>
#include <sstream>

namespace vexa::base {

std::string GuidIniPath() {
    return OVFileSystem::GetSystemDataFolder() + "guid.ini";
}

// Found the way CConf finds "guid.ini", so both sit in the same folder whatever its spelling.
GuidFileLock::GuidFileLock()
    : m_lock(vexa::os::ResolvePath(OVFileSystem::GetSystemDataFolder() + "guid.lock"),
             vexa::os::FileLock::Kind::CreateFile) {}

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
