#pragma once

#include <string>

// An opened map package: the package file (zip path) and its working folder (unzip path, ending
// in '/' when set by the package operations).
class CMapPath {
public:
    std::string GetZipPath() const { return m_zipPath; }
    void SetZipPath(const std::string& path) { m_zipPath = path; }
    std::string GetUnZipPath() const { return m_unzipPath; }
    void SetUnZipPath(const std::string& path) { m_unzipPath = path; }

    // Both paths name something on disk.
    bool IsValid() const;
    // The package's file name without extension; empty when verify is set and IsValid is false.
    std::string GetMapName(bool verify) const;

private:
    std::string m_zipPath;
    std::string m_unzipPath;
};
