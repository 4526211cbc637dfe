/*
 * Builds and parses the names of stored command outputs and finds such files in a folder by device
 * and command. The escaping and the name layout are left to CFileName; the code here adds
 * wildcards to its filters. A search turns each device and command pair into one file pattern,
 * lists the folder with it, and keeps the names that parse back into their parts.
 */
#include "core/storage/show_command_result.h"

#include "core/base/file_name.h"
#include "platform/os/dir_list.h"

namespace {
const char kResultExt[] = "txt";
const char kAnyResult[] = "*.txt";
} // namespace

std::string CShowCommandResultFileName::ToStr() const {
    return CFileName::ToShowCommandResultFileName(m_strDevice, m_strCommand, m_strTime, kResultExt);
}

bool CShowCommandResultFileName::FromStr(const std::string& fileName) {
    return CFileName::FromShowCommandResultFileName2(fileName, m_strDevice, m_strCommand, m_strTime);
}

std::string CShowCommandResultFileName::ToDeviceFilterStr() const {
    return CFileName::ToShowCommandFilter(m_strDevice) + kAnyResult;
}

std::string CShowCommandResultFileName::ToDeviceAndCommandFilterStr() const {
    return CFileName::ToShowCommandResultFilter(m_strDevice, m_strCommand) + kAnyResult;
}

CShowCommandResultManager::CShowCommandResultManager(const std::string& folder) : m_strFolder(folder) {
    // Patterns are listed relative to this folder, so it is made to end in a separator; an empty
    // folder becomes "/".
    if (m_strFolder.empty() || (m_strFolder.back() != '/' && m_strFolder.back() != '\\'))
        m_strFolder += '/';
}

void CShowCommandResultManager::GetResults(std::vector<CShowCommandResultFileName>& results,
                                           std::vector<std::string>& fileNames,
                                           std::vector<std::string> devices,
                                           std::vector<std::string> commands) const {
    // Both lists are by-value copies, so adding the wildcard does not change the caller's vectors.
    if (devices.empty())
        devices.push_back("*");
    if (commands.empty())
        commands.push_back("*");
    for (const std::string& device : devices) {
        for (const std::string& command : commands) {
            std::string pattern;
            if (device == "*") {
                // Any device: the device part stays a bare wildcard, not escaped.
                pattern = command == "*"
                              ? std::string("*$$$") + kAnyResult
                              : "*" + CFileName::ToShowCommandResultFilter("", command) + kAnyResult;
            } else {
                CShowCommandResultFileName name(device, command, "");
                pattern = command == "*" ? name.ToDeviceFilterStr() : name.ToDeviceAndCommandFilterStr();
            }
            for (const vexa::os::DirEntry& entry :
                 vexa::os::ListDirectory(m_strFolder, pattern, vexa::os::ListFilter::Files)) {
                // A fresh object for each entry, since a failed parse may leave parts set. The
                // pattern alone is not enough: "a$$$b.txt" matches "*$$$*.txt" but lacks the
                // second separator and is dropped here.
                CShowCommandResultFileName parsed;
                if (!parsed.FromStr(entry.name))
                    continue;
                results.push_back(parsed);
                fileNames.push_back(entry.name);
            }
        }
    }
}
