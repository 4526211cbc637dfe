#pragma once

#include "mapwidget/archive/map_path.h"

#include <cstddef>
#include <string>
#include <vector>

// The layout of an unpacked package: page files in "VexaMaps/", each with its companion folder beside
// it. Converts the older layout (page and companion folder at the top, embedded packages in "Vexas/").
// Listings go in name order, so results never depend on the file system.
class CMapPathUtil {
public:
    explicit CMapPathUtil(const std::string& root) : m_root(root) {}

    // root + "/VexaMaps/" when it exists (made, one level, with create); else empty.
    std::string GetVexaMapsFolder(bool create) const;
    std::string GetVexaOneFolder(const std::string& name, bool create) const;
    std::string GetVexaFile(const std::string& name, std::string fileName, bool create) const;
    std::string GetVexaDataFolder(const std::string& name, std::string fileName, bool create) const;
    // Appends the page files of "VexaMaps/": those whose name IsPageFileName.
    void GetAllMapFiles(std::vector<std::string>& out) const;
    // Whether a file of "VexaMaps/" with that name is a page: it ends in ".vexa", ".l2map" or ".map", in
    // small letters.
    static bool IsPageFileName(const std::string& name);

    // Moves every page of an older-layout working folder, embedded packages included (depth first),
    // into "VexaMaps/" with its companion folder; the embedded packages' own working folders are removed.
    // Packages nested deeper than kMaxEmbeddedDepth, and any beyond the first kMaxEmbeddedPackages, are
    // not unpacked: a package may hold itself, or many copies of itself, at every level.
    static void TransformMap(CMapPath& paths);

    static constexpr int kMaxEmbeddedDepth = 8;
    static constexpr std::size_t kMaxEmbeddedPackages = 64;

private:
    static void TransformOne(const CMapPath& paths, const std::string& mapsFolder,
                             std::vector<CMapPath>& embedded, int depth);

    std::string m_root;
};
