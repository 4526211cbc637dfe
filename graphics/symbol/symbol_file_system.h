#pragma once
// Where the symbol images live: the device-symbol folder (one sub-folder per device type, named after the
// type) and the special-symbol folder (one sub-folder per special symbol, plus "Common Image" with the
// overlays all types share). Folder results end in '/'.

#include <string>

class SymbolFileSystem {
public:
    // In a shared workspace the current baseline's "SymbolImage/Vectorgraph/" (created; empty without a
    // baseline), else the installation's, which is not created.
    static std::string GetDeviceFolder();
    // The installation's "SymbolImage/UnDevicegraph/"; nothing is created.
    static std::string GetUnDeviceFolder();
    // Device-symbol folder + name + "/", created (one level) when missing; empty without a device folder.
    static std::string GetDeviceImageFolder(const std::string& name);
    // The same as GetDeviceImageFolder: special names too get a folder under the device-symbol folder.
    static std::string GetUndDeviceImageFolder(const std::string& name);
};

// Symbol-folder file helpers shared by the catalogue and the image controllers.
namespace symbol_fs {
// The path as the file system takes it: separators turned to '/', each component found without case.
std::string Resolve(const std::string& path);
bool Exists(const std::string& path);
// One level; a failure is not reported (a read-only installation simply keeps what it ships).
void MakeFolder(const std::string& path);
// root + name + "/", created (one level) when missing; empty for an empty root.
std::string ImageFolder(const std::string& root, const std::string& name);
} // namespace symbol_fs
