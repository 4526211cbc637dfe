/*
 * Derives from one map file's path the paths of its sibling maps and of the folder tree that
 * belongs to it, and lists map files in a folder. Most path getters first ask IsMapFile and answer
 * with an empty string when it fails. The folder getters build on one another from the map folder
 * downwards, and an empty parent makes every folder below it empty as well. With create set,
 * missing levels are made on the way; otherwise a missing level ends the chain.
 */
#include "core/storage/vexa_file_system.h"

#include "core/base/ov128_guid.h"
#include "platform/os/dir_list.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

// Case matters here, unlike in GetAllVexaMaps: ".MAP" is not accepted.
bool IsMapExtension(const std::string& ext) {
    return ext == ".xmap" || ext == ".vexa" || ext == ".map" || ext == ".l2map";
}

bool EqualsNoCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    // The cast is needed because tolower is undefined for negative char values other than EOF.
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both texts must end together; otherwise ".map" would equal ".mapx".
    return i == a.size() && !b[i];
}

} // namespace

CVexaFileSystem::CVexaFileSystem(std::string mapFile, bool verify) : Pathname(mapFile), m_verify(verify) {
    if (m_verify)
        Verify();
}

// With verification off any path passes, even an empty one, and the getters then work on the text
// as given.
bool CVexaFileSystem::IsMapFile() const {
    return !m_verify || (!isNull() && isFile() && IsMapExtension(fileExt()));
}

std::string CVexaFileSystem::GetMapName() const {
    return IsMapFile() ? file() : std::string();
}

// Only builds the name, so "/maps/core.map" gives "/maps/core.l2map" whether or not that file
// exists.
std::string CVexaFileSystem::GetL2MapPathName() const {
    return IsMapFile() ? dir() + fileHead() + ".l2map" : std::string();
}

std::string CVexaFileSystem::GetXMapPathName() const {
    return IsMapFile() ? dir() + fileHead() + ".xmap" : std::string();
}

// Apart from ".xmap" the path keeps its own extension, so a ".l2map" file yields itself.
std::string CVexaFileSystem::GetL3MapPathName() const {
    if (!IsMapFile() || fileExt() == ".xmap")
        return {};
    return dir() + fileHead() + fileExt();
}

// The first candidate that exists wins. For "/maps/core.xmap" the L3 path is empty, so the answer
// is "/maps/core.l2map" or nothing.
std::string CVexaFileSystem::GetMapPathName() const {
    std::string l3 = GetL3MapPathName();
    if (!l3.empty() && Pathname(l3).exists())
        return l3;
    std::string l2 = GetL2MapPathName();
    if (!l2.empty() && Pathname(l2).exists())
        return l2;
    return {};
}

std::string CVexaFileSystem::GetCurrentMapFolder(bool) const {
    return IsMapFile() ? dir() : std::string();
}

std::string CVexaFileSystem::GetCurrentMapFolder2(bool) const {
    return IsMapFile() ? dirComp() : std::string();
}

// The same path as GetSub_VexaFolder, but without the map check and without looking at or changing
// the disk.
std::string CVexaFileSystem::GetVirtualSub_VexaFolder() const {
    return dir() + fileHead() + "_Folders/Vexas/";
}

// Makes one level only, as mkdir does not create parents; callers therefore pass a parent obtained
// with the same create flag. An empty result means no parent, or a missing folder that was not to
// be created.
std::string CVexaFileSystem::SubFolder(const std::string& parent, const char* name, bool create) {
    if (parent.empty())
        return {};
    std::string path = parent + name + "/";
    if (!Pathname(path).exists()) {
        if (!create)
            return {};
        ::mkdir(path.c_str(), 0777); // a failure shows when the caller uses the folder
    }
    return path;
}

std::string CVexaFileSystem::GetMapFolder(bool create) const {
    if (!IsMapFile())
        return {};
    std::string path = dir() + fileHead() + "_Folders/";
    if (!Pathname(path).exists()) {
        if (!create)
            return {};
        ::mkdir(path.c_str(), 0777);
    }
    return path;
}

// Goes through GetMapFolder, so asking for the name with create set also makes the folder. The
// name has no trailing slash.
std::string CVexaFileSystem::GetMapFolder_Name(bool create) const {
    return GetMapFolder(create).empty() ? std::string() : fileHead() + "_Folders";
}

// The literals in these getters are the names on disk; changing one would stop the code from
// finding folders made earlier.
std::string CVexaFileSystem::GetMapDataFolder(bool create) const {
    return SubFolder(GetMapFolder(create), "DataFolders", create);
}
std::string CVexaFileSystem::GetSubWorkspaceFolder(bool create) const {
    return SubFolder(GetMapFolder(create), "Workspace", create);
}
// For "/maps/core.map" with create set, this makes "/maps/core_Folders/", then "Workspace/" in it,
// then "Config/" in that.
std::string CVexaFileSystem::GetSub_ConfigFolder(bool create) const {
    return SubFolder(GetSubWorkspaceFolder(create), "Config", create);
}
std::string CVexaFileSystem::GetSub_DevicePropertyFolder(bool create) const {
    return SubFolder(GetSubWorkspaceFolder(create), "DeviceProperty", create);
}
std::string CVexaFileSystem::GetSub_InterfacePropertyFolder(bool create) const {
    return SubFolder(GetSubWorkspaceFolder(create), "InterfaceProperty", create);
}
std::string CVexaFileSystem::GetSub_ZoremFolder(bool create) const {
    return SubFolder(GetSubWorkspaceFolder(create), "Zorem", create);
}
std::string CVexaFileSystem::GetSub_DesignFolter(bool create) const {
    return SubFolder(GetSubWorkspaceFolder(create), "Design Filter", create);
}
std::string CVexaFileSystem::GetSub_DeviceInfoFolder(bool create) const {
    return SubFolder(GetSubWorkspaceFolder(create), "DevInfo", create);
}
std::string CVexaFileSystem::GetSub_SorrelPlusFolder(bool create) const {
    return SubFolder(GetSubWorkspaceFolder(create), "SorrelPlus", create);
}
std::string CVexaFileSystem::GetSub_VexaFolder(bool create) const {
    return SubFolder(GetMapFolder(create), "Vexas", create);
}
std::string CVexaFileSystem::GetSub_ExtDocFolder(bool create) const {
    return SubFolder(GetMapFolder(create), "Dosc", create);
}
// Distinct from the "Design Filter" folder, which lies one level deeper, under "Workspace".
std::string CVexaFileSystem::GetSub_DesignFiltersFolder(bool create) const {
    return SubFolder(GetMapFolder(create), "Filters", create);
}
std::string CVexaFileSystem::GetSub_NoteFolder(bool create) const {
    return SubFolder(GetMapFolder(create), "Notes", create);
}
std::string CVexaFileSystem::GetSub_ShowCmdFolder(bool create) const {
    return SubFolder(GetMapFolder(create), "Cmd Templates", create);
}
std::string CVexaFileSystem::GetSub_ImageFolder(bool create) const {
    return SubFolder(GetMapFolder(create), "Image", create);
}

void CVexaFileSystem::GetAllVexaMaps(const char* folder, std::vector<std::string>& out, int kind) {
    if (!folder)
        return;
    std::string base = folder;
    if (!base.empty() && base.back() != '/' && base.back() != '\\')
        base += '/';
    for (const auto& entry : vexa::os::ListDirectory(base, "*.*", vexa::os::ListFilter::Files)) {
        std::string ext = Pathname(entry.name).fileExt();
        // Kind 1 takes ".map" and ".vexa", kind 2 takes ".l2map", and any other value takes all
        // three. ".xmap" files are left out for every kind.
        bool take = kind == 1   ? EqualsNoCase(ext, ".map") || EqualsNoCase(ext, ".vexa")
                    : kind == 2 ? EqualsNoCase(ext, ".l2map")
                                : EqualsNoCase(ext, ".map") || EqualsNoCase(ext, ".vexa") ||
                                      EqualsNoCase(ext, ".l2map");
        if (take)
            out.push_back(base + entry.name);
    }
}

void CVexaFileSystem::GetAllSubMaps(std::vector<std::string>& out, int kind) const {
    // Asked without create, so that listing does not leave new folders behind; a map without the
    // folder adds nothing to out.
    std::string folder = GetSub_VexaFolder(false);
    if (!folder.empty())
        GetAllVexaMaps(folder.c_str(), out, kind);
}

// Returns a new, empty folder without a trailing slash, or an empty string on failure. Nothing
// here removes the folder later.
std::string CVexaFileSystem::GetTempMapDirectory() {
    std::error_code ec;
    std::string temp = std::filesystem::temp_directory_path(ec).string();
    if (ec || temp.empty())
        return {};
    if (temp.back() != '/')
        temp += '/';
    // mkdir fails on an existing name, so a folder we make is ours alone; a clash takes a new GUID.
    for (int attempt = 0; attempt < 8; ++attempt) {
        OV128Guid guid(true);
        if (!guid.IsValid())
            return {};
        std::string path = temp + guid.ToString();
        // Mode 0700 keeps other users out of the folder.
        if (::mkdir(path.c_str(), 0700) == 0)
            return path;
        // Only a name clash is worth another attempt; a cause such as a missing parent or denied
        // permission would not change with a new name.
        if (errno != EEXIST)
            return {};
    }
    return {};
}
