#pragma once

#include <string>

// The three paths of an opened map package: the package file, the page file inside the unpacked
// working folder, and that working folder.
class CMapInternalFilePath {
public:
    std::string GetMapFilePath() const { return m_strMapFilePath; }
    std::string GetInternalMapFilePath() const { return m_strInternalMapFilePath; }
    std::string GetInternalMapFolderPath() const { return m_strInternalMapFolderPath; }
    void SetMapFilePath(const std::string& path) { m_strMapFilePath = path; }
    void SetInternalMapFilePath(const std::string& path) { m_strInternalMapFilePath = path; }
    void SetInternalMapFolderPath(const std::string& path) { m_strInternalMapFolderPath = path; }

    // The working folder takes no part.
    bool IsEqual(const CMapInternalFilePath& other) const;
    // Both files exist and the page file ends in ".map", ".vexa" or ".l2map" (case matters).
    bool IsValid() const;
    // The package's name without extension; "" when check is set and the paths are not valid.
    std::string GetMapName(bool check) const;
    std::string GetMapNameForce() const;

private:
    std::string m_strMapFilePath;
    std::string m_strInternalMapFilePath;
    std::string m_strInternalMapFolderPath;
};
