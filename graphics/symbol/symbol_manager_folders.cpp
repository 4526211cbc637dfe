// Symbol folder maintenance of the catalogue: copying a folder of symbol folders in, renaming a type's
// folder after the type was renamed, and the catalogue's chain of image change requests.

#include "adaptor/locator/gui_map_center.h"
#include "core/base/folder_functions.h"
#include "core/settings/ov_environment.h"
#include "core/storage/ov_file_system.h"
#include "graphics/symbol/image_operation.h"
#include "graphics/symbol/symbol_file_system.h"
#include "graphics/symbol/symbol_folders.h"
#include "graphics/symbol/symbol_manager.h"
#include "graphics/tables/constant_tables.h"
#include "platform/os/dir_list.h"

#include <log4cpp/Category.hh>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

std::string WithSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Separators unified, trailing ones dropped, one '/' appended.
std::string FolderKey(const std::string& path) {
    // Gives one spelling for comparing folders: "D:\Img\" and "D:/Img" both become "D:/Img/". An
    // empty path becomes "/". Case is left alone.
    std::string key = WithSlashes(path);
    while (!key.empty() && key.back() == '/')
        key.pop_back();
    return key + "/";
}

std::string LeafName(const std::string& path) {
    std::string p = WithSlashes(path);
    // Trailing separators go first, otherwise "a/12/" would yield an empty name instead of "12".
    while (!p.empty() && p.back() == '/')
        p.pop_back();
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// The type name of the catalogue symbol whose id a folder's name begins with, read as atoi reads it; a
// number beyond an int names no symbol rather than the id it would wrap to.
std::string TypeNameOfIdFolder(const std::string& leaf) {
    errno = 0;
    // "12_old" reads as 12, and a name without a leading number reads as 0. With a 64-bit long,
    // 3000000000 is caught by the range test; with a 32-bit long only ERANGE shows it.
    const long id = std::strtol(leaf.c_str(), nullptr, 10);
    if (errno == ERANGE || id < INT_MIN || id > INT_MAX)
        return {};
    return CSymbolManager::Instance()->GetTypeNameBySymbolID(int(id));
}

} // namespace

int ListSubFolders(std::vector<std::string>& out, const std::string& folder) {
    std::string dir = WithSlashes(folder);
    // Entry names are appended directly to dir, so it has to end in a separator.
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    for (const vexa::os::DirEntry& entry : vexa::os::ListDirectory(dir, "*", vexa::os::ListFilter::Folders))
        out.push_back(dir + entry.name);
    return int(out.size());
}

bool RenamePathByShell(const std::string& from, const std::string& to) {
    std::error_code ec;
    // This overload reports failure through ec instead of throwing, so callers only have to test
    // the result.
    std::filesystem::rename(symbol_fs::Resolve(from), symbol_fs::Resolve(to), ec);
    if (!ec)
        return true;
    log4cpp::Category::getInstance("ChangeIcon")
        .info("Error:%s, %d, %d", from.c_str(), ec.value(), errno);
    return false;
}

void CopySymbolFolders(const std::string& source, const std::string& target, bool byId) {
    if (source == target)
        return;
    std::vector<std::string> folders;
    ListSubFolders(folders, source);
    for (const std::string& folder : folders) {
        std::string leaf = LeafName(folder);
        std::string name = byId ? TypeNameOfIdFolder(leaf) : leaf;
        // Reached with an empty name when an id folder matches no catalogue symbol; such a folder
        // is not copied.
        if (name.empty())
            continue;
        // The name is appended as is, so target must end in '/', as the result of GetDeviceFolder
        // does.
        std::string dest = target + name;
        symbol_fs::MakeFolder(dest);
        CopyFolder(symbol_fs::Resolve(folder).c_str(), symbol_fs::Resolve(dest).c_str(), nullptr, 0, nullptr,
                   nullptr);
    }
}

int CollectImageFiles(const std::string& folder, std::map<std::string, std::map<int, std::string>>& out) {
    OVEnvironment* env = OVEnvironment::Instance();
    if (!env->IsShareWorkspace() || env->IsOffline())
        return int(out.size());
    std::vector<std::string> suffixes;
    // The empty suffix marks the plain image and cannot help to strip a name down to its base, so
    // it is not passed on. The loop over the table below still includes it and so picks up
    // "name.emf" under its flag.
    for (const StateImageSuffix& row : gStateImageSuffix)
        if (*row.suffix)
            suffixes.push_back(row.suffix);
    std::vector<std::string> names;
    GetBaseImageNames(folder, suffixes, names);
    for (const std::string& name : names) {
        std::map<int, std::string> files;
        for (const StateImageSuffix& row : gStateImageSuffix) {
            std::string path = folder + "/" + name + row.suffix + ".emf";
            if (symbol_fs::Exists(path))
                files[row.flag] = path;
        }
        // emplace keeps an entry out already has, so files collected earlier under the same name
        // are not replaced.
        out.emplace(name, std::move(files));
    }
    return int(out.size());
}

bool CSymbolManager::Refresh(const std::string& source) {
    std::string target = SymbolFileSystem::GetDeviceFolder();
    std::string own = OVFileSystem::GetSystemResourceFolder() + "SymbolImage/Vectorgraph/";
    // Sub-folders of the installation's own folder carry type names; those of any other source are
    // taken as symbol ids and translated. Both sides go through FolderKey so that a different
    // separator or a missing final slash does not switch the mode.
    bool byId = FolderKey(source) != FolderKey(own);
    CleanupData();
    // The translation from id to type name uses the symbols of the previous load, which
    // CleanupData leaves in place.
    CopySymbolFolders(source, target, byId);
    return Load() != 0;
}

// Moves the type's folder, renames the images named after the type, then tells the server. No
// CSymbol is renamed here; Load sets those names from the catalog.
bool CSymbolManager::ChangedTypeName(const std::string& oldName, const std::string& newName) {
    if (oldName.empty() || newName.empty())
        return false;
    std::string dev = SymbolFileSystem::GetDeviceFolder();
    std::string oldDir = dev + oldName;
    if (!symbol_fs::Exists(oldDir))
        return false;
    CleanupData();
    // The server hears of the move only once the folder has moved.
    std::map<std::string, std::map<int, std::string>> oldFiles;
    // Must run before the rename, while the old folder can still be listed. Afterwards only the
    // image names in oldFiles are of use, since its paths no longer exist.
    CollectImageFiles(oldDir, oldFiles);
    std::string newDir = dev + newName;
    if (!RenamePathByShell(oldDir, newDir))
        return false;
    for (const StateImageSuffix& row : gStateImageSuffix) {
        std::string src = newDir + "/" + oldName + row.suffix + ".emf";
        std::string dst = newDir + "/" + newName + row.suffix + ".emf";
        // Only images bearing the old type name are renamed, one state suffix at a time; others
        // keep their names. A file already present under the new name is left untouched.
        if (symbol_fs::Exists(src) && !symbol_fs::Exists(dst))
            RenamePathByShell(src, dst);
    }
    // Stays empty outside a shared online workspace, so no server operation is made there.
    if (!oldFiles.empty()) {
        ImageOperation server(GuiMapCenter::Instance()->CreateServerImageOpertaion(), nullptr);
        for (const auto& entry : oldFiles) {
            ImageTransmitInfo info;
            server.DeleteImage(oldName, entry.first, info);
        }
    }
    std::map<std::string, std::map<int, std::string>> newFiles;
    // Collected again after the file renames, so the server receives the new image names and
    // paths.
    if (CollectImageFiles(newDir, newFiles) > 0) {
        ImageOperation server(GuiMapCenter::Instance()->CreateServerImageOpertaion(), nullptr);
        for (auto& entry : newFiles) {
            ImageTransmitInfo info;
            server.AddImage(newName, entry.first, entry.second, info);
        }
    }
    return true;
}

ImageOperation* CSymbolManager::GetImageOperation() {
    if (!m_imageOperation) {
        GuiMapCenter* centre = GuiMapCenter::Instance();
        ImageOperation* server = nullptr;
        // The workspace kind is read only when the chain is first built. After a change of
        // workspace, CleanImageOperation has to run before the next call can choose again.
        if (OVEnvironment::Instance()->IsShareWorkspace())
            server = new ImageOperation(centre->CreateServerImageOpertaion(), nullptr);
        m_imageOperation = std::make_unique<ImageOperation>(centre->CreateLocalImageOpertaion(), server);
    }
    return m_imageOperation.get();
}

// Pointers from GetImageOperation become invalid here; the next call builds a new chain.
void CSymbolManager::CleanImageOperation() {
    m_imageOperation.reset();
}
