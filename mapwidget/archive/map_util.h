#pragma once

#include <string>

class CMapInternalFilePath;

// Questions about a single map page file.
class MapUtil {
public:
    MapUtil() = default;
    ~MapUtil() = default;

    // A bare map page (XML or line text) with a positive map version; false for a package.
    static bool IsPureMap(const char* path);
    // The configuration folder of the page ("Config/", made when missing); empty unless the page is an
    // existing file with a map extension.
    static std::string GetMapConfigPath(const CMapInternalFilePath& paths);
    static std::string GetMapConfigPath(const std::string& mapFile);
    // The device's ".config" file in that folder when it exists; else empty.
    static std::string GetMapConfigPathOfDevice(const CMapInternalFilePath& paths, const std::string& device);
    static std::string GetMapConfigPathOfDevice(const std::string& mapFile, const std::string& device);
};
