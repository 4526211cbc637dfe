/*
 * Compares the paths of an opened map package, tests them against the disk and derives the
 * package's name from the package path.
 */
#include "core/base/map_internal_file_path.h"

#include "core/base/pathname.h"

bool CMapInternalFilePath::IsEqual(const CMapInternalFilePath& other) const {
    return m_strMapFilePath == other.m_strMapFilePath &&
           m_strInternalMapFilePath == other.m_strInternalMapFilePath;
}

bool CMapInternalFilePath::IsValid() const {
    Pathname page(m_strInternalMapFilePath);
    if (!Pathname(m_strMapFilePath).exists() || !page.exists())
        return false;
    std::string ext = page.fileExt();
    return ext == ".map" || ext == ".vexa" || ext == ".l2map";
}

std::string CMapInternalFilePath::GetMapName(bool check) const {
    // With check false the disk is not tested here, so a missing page file does not suppress the
    // name.
    if (check && !IsValid())
        return std::string();
    return GetMapNameForce();
}

std::string CMapInternalFilePath::GetMapNameForce() const {
    return Pathname(m_strMapFilePath).fileHead();
}
