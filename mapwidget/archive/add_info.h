#pragma once

#include <cstdint>
#include <string>

// One file or folder collected for packing.
struct CAddInfo {
    CAddInfo() = default;
    CAddInfo(const std::string& path, uint32_t size, bool isFolder)
        : path(path), isFolder(isFolder), size(size) {}

    std::string path; // full path
    bool isFolder = false;
    uint32_t size = 0; // low 32 bits of the file's size; 0 for folders
};
