/*
 * Builds the symbol image folders' paths as strings and creates missing folders on the way. The
 * device folder belongs to the baseline in a shared workspace and to the installation otherwise,
 * and each type's folder is derived from it. An empty string stands for "no such folder" and is
 * handed on unchanged, so callers must test for it before appending a name.
 */
#include "graphics/symbol/symbol_file_system.h"

#include "core/settings/ov_environment.h"
#include "core/storage/ov_file_system.h"
#include "platform/os/path_resolve.h"

#include <sys/stat.h>

namespace symbol_fs {

std::string Resolve(const std::string& path) {
    return vexa::os::ResolvePath(path);
}

bool Exists(const std::string& path) {
    return !path.empty() && vexa::os::PathExists(path);
}

void MakeFolder(const std::string& path) {
    if (path.empty() || Exists(path))
        return;
    ::mkdir(Resolve(path).c_str(), 0755);
}

std::string ImageFolder(const std::string& root, const std::string& name) {
    if (root.empty())
        return {};
    std::string folder = root + name + "/";
    MakeFolder(folder);
    return folder;
}

} // namespace symbol_fs

std::string SymbolFileSystem::GetDeviceFolder() {
    if (OVEnvironment::Instance()->IsShareWorkspace()) {
        // The current baseline's folder; without one (the only case in this program) there is none.
        std::string baseline = OVFileSystem::GetCurrentBaselineFolder();
        if (baseline.empty())
            return {};
        // mkdir makes a single level, so the parent has to be created before Vectorgraph; the
        // other order would leave a new baseline without either usable folder.
        symbol_fs::MakeFolder(baseline + "SymbolImage/");
        symbol_fs::MakeFolder(baseline + "SymbolImage/Vectorgraph/");
        return baseline + "SymbolImage/Vectorgraph/";
    }
    return OVFileSystem::GetSystemResourceFolder() + "SymbolImage/Vectorgraph/";
}

std::string SymbolFileSystem::GetUnDeviceFolder() {
    return OVFileSystem::GetSystemResourceFolder() + "SymbolImage/UnDevicegraph/";
}

std::string SymbolFileSystem::GetDeviceImageFolder(const std::string& name) {
    return symbol_fs::ImageFolder(GetDeviceFolder(), name);
}

std::string SymbolFileSystem::GetUndDeviceImageFolder(const std::string& name) {
    return GetDeviceImageFolder(name);
}
