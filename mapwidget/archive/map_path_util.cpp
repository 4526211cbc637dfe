/*
 * Locates pages and companion folders below "VexaMaps/" and converts the older layout into that
 * one. The Get methods build on each other: the maps folder, one folder inside it, then a file or
 * folder within that. TransformMap makes the target folder and starts TransformOne, which links
 * the page across, unpacks embedded packages, calls itself on each, then copies the companion
 * folder. One target folder and one list pass through the whole recursion; the list limits the
 * unpacking and tells TransformMap what to delete.
 */
#include "mapwidget/archive/map_path_util.h"

#include "core/base/folder_functions.h"
#include "core/base/pathname.h"
#include "core/storage/vexa_file_system.h"
#include "mapwidget/archive/save_as_xmap.h"
#include "platform/os/dir_list.h"
#include "platform/os/path_resolve.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

std::string WithoutSlash(std::string path) {
    // The length test keeps a lone slash: "a/b//" becomes "a/b", while "/" stays "/".
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

// folder when it exists; else made (one level) with create, or empty.
std::string ExistingOrMade(const std::string& folder, bool create) {
    if (Pathname(folder).exists())
        return folder;
    if (!create)
        return {};
    ::mkdir(folder.c_str(), 0777);
    return folder;
}

// Looser than IsPageFileName, which compares case: "A.MAP" passes here and fails there.
bool IsMapExtensionNoCase(const std::string& ext) {
    return vexa::os::EqualNoCase(ext, ".map") || vexa::os::EqualNoCase(ext, ".vexa") ||
           vexa::os::EqualNoCase(ext, ".l2map");
}

} // namespace

std::string CMapPathUtil::GetVexaMapsFolder(bool create) const {
    return ExistingOrMade(WithoutSlash(m_root) + "/VexaMaps/", create);
}

std::string CMapPathUtil::GetVexaOneFolder(const std::string& name, bool create) const {
    const std::string maps = GetVexaMapsFolder(create);
    return maps.empty() ? std::string() : ExistingOrMade(maps + name + "/", create);
}

std::string CMapPathUtil::GetVexaFile(const std::string& name, std::string fileName, bool create) const {
    const std::string folder = GetVexaOneFolder(name, create);
    // With create, a folder name comes back even when mkdir failed, hence this second look at the
    // disk.
    if (folder.empty() || !Pathname(folder).exists())
        return {};
    // The first file listed wins whatever its name; fileName serves only when the folder holds no
    // file.
    for (const auto& e : vexa::os::ListDirectory(folder, "*", vexa::os::ListFilter::Files))
        return folder + e.name;
    return folder + fileName;
}

std::string CMapPathUtil::GetVexaDataFolder(const std::string& name, std::string fileName,
                                            bool create) const {
    const std::string folder = GetVexaOneFolder(name, create);
    if (folder.empty() || !Pathname(folder).exists())
        return {};
    for (const auto& e : vexa::os::ListDirectory(folder, "*", vexa::os::ListFilter::Folders))
        return folder + e.name;
    return create ? ExistingOrMade(folder + fileName + "_Folders/", true) : std::string();
}

void CMapPathUtil::GetAllMapFiles(std::vector<std::string>& out) const {
    // An empty root would otherwise turn into "/VexaMaps/" at the top of the file system.
    if (m_root.empty() || !Pathname(m_root).exists())
        return;
    const std::string maps = GetVexaMapsFolder(false);
    if (maps.empty())
        return;
    for (const auto& e : vexa::os::ListDirectory(maps, "*", vexa::os::ListFilter::Files))
        if (IsPageFileName(e.name))
            out.push_back(maps + e.name);
}

bool CMapPathUtil::IsPageFileName(const std::string& name) {
    const std::string ext = Pathname(name).fileExt();
    return ext == ".vexa" || ext == ".l2map" || ext == ".map";
}

void CMapPathUtil::TransformOne(const CMapPath& paths, const std::string& mapsFolder,
                                std::vector<CMapPath>& embedded, int depth) {
    const std::string root = WithoutSlash(paths.GetUnZipPath());
    if (root.empty())
        return;
    // The last file and the last companion folder in name order.
    std::string mapFile, companion;
    for (const auto& e : vexa::os::ListDirectory(root, "*")) {
        if (!e.isDirectory)
            mapFile = root + "/" + e.name;
        else if (e.name.find("_Folders") != std::string::npos)
            companion = root + "/" + e.name;
    }
    if (mapFile.empty() || !Pathname(mapFile).exists())
        return;
    const std::string copied = mapsFolder + Pathname(mapFile).file();
    // Both names lie in the same private working folder, so a second link spares copying a page of tens
    // of megabytes; pages are saved by writing a new file and renaming it, which parts the two names
    // again. An existing target is left alone, as a copy would leave it.
    if (::link(mapFile.c_str(), copied.c_str()) != 0 && errno != EEXIST) {
        std::error_code ec;
        std::filesystem::copy_file(mapFile, copied, std::filesystem::copy_options::skip_existing, ec);
    }
    if (companion.empty() || !Pathname(companion).exists())
        return;

    const std::string vexas = companion + "/Vexas/";
    // The outer package has depth 0, so levels 0 to 7 unpack what they embed; a package at depth 8
    // still has its page and companion folder brought over, but nothing inside it is opened.
    if (depth < kMaxEmbeddedDepth && Pathname(vexas).exists()) {
        for (const auto& e : vexa::os::ListDirectory(vexas, "*", vexa::os::ListFilter::Files)) {
            if (!IsMapExtensionNoCase(Pathname(e.name).fileExt()))
                continue;
            // The list is shared by all levels, so the limit holds for the whole conversion and
            // not per folder.
            if (embedded.size() >= kMaxEmbeddedPackages)
                break;
            CMapPath inner;
            CSaveAsXMap::ExtractVexa((vexas + e.name).c_str(), inner, true, true, nullptr, true);
            // The list gets a copy and the recursion a reference to the local, which stays valid
            // when deeper levels make the list grow.
            embedded.push_back(inner);
            TransformOne(inner, mapsFolder, embedded, depth + 1);
        }
    }

    // A copied file without a map extension has no companion folder to fill.
    const std::string target = CVexaFileSystem(copied, true).GetMapFolder(true);
    if (!target.empty())
        CopyFolder(companion.c_str(), target.c_str(), nullptr, 1, nullptr, nullptr);
}

void CMapPathUtil::TransformMap(CMapPath& paths) {
    const std::string root = WithoutSlash(paths.GetUnZipPath());
    if (root.empty())
        return;
    const std::string maps = CMapPathUtil(root).GetVexaMapsFolder(true);
    std::vector<CMapPath> embedded;
    TransformOne(paths, maps, embedded, 0);
    // Working folders go only after the recursion has finished reading from them. The outer
    // package is not in the list, so its folder stays.
    for (const CMapPath& inner : embedded) {
        const std::string folder = inner.GetUnZipPath();
        if (!folder.empty())
            DeleteFolder(WithoutSlash(folder).c_str());
    }
}
