// Device-type catalog inputs from outside: a packed type folder handed to UnZipFromMem, or the
// main.xml and modified.xml of a type folder read by a register and saved back.
// The first byte picks the path: even unpacks the rest; odd writes the rest as main.xml up to the
// first NUL and modified.xml after it, then loads, saves and reloads the folder.
#include "core/catalog/device_type_register.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A private folder for this process, below TMPDIR (the fuzz script points it at its work folder).
const std::string& WorkFolder() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/catalog-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    return folder;
}

void WriteBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Unpacking may write only below its target folder.
void Unpack(const std::uint8_t* data, std::size_t size) {
    const std::string parent = WorkFolder() + "/unpack";
    const std::string target = parent + "/out";
    std::error_code ec;
    fs::create_directories(parent, ec);
    std::vector<unsigned char> bytes(data, data + size);
    int typeId = 0;
    OVDeviceTypeRegister::UnZipFromMem(bytes.empty() ? nullptr : bytes.data(), static_cast<int>(bytes.size()),
                                       target, typeId);
    for (const fs::directory_entry& e : fs::directory_iterator(parent, ec))
        if (e.path().filename() != "out")
            __builtin_trap();
    fs::remove_all(target, ec);
}

std::set<int> Supported(const std::map<int, bool>& actions) {
    std::set<int> ids;
    for (const auto& [id, on] : actions)
        if (on)
            ids.insert(id);
    return ids;
}

void LoadAndSave(const std::uint8_t* data, std::size_t size) {
    const std::string folder = WorkFolder() + "/type/";
    std::error_code ec;
    fs::create_directories(folder, ec);
    const auto* nul = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    const std::size_t mainSize = nul ? static_cast<std::size_t>(nul - data) : size;
    WriteBytes(folder + "main.xml", data, mainSize);
    if (nul)
        WriteBytes(folder + "modified.xml", nul + 1, size - mainSize - 1);
    else
        fs::remove(folder + "modified.xml", ec);

    OVDeviceTypeRegister reg;
    if (reg.Load(folder)) {
        // What was loaded saves and reads back alike. An action left out of a file reads as unsupported,
        // and a saved file lists every action, so supported actions are compared, not the maps.
        reg.SetDefaultIcon(reg.GetIconFile() + "x");
        if (!reg.Save(folder, true))
            return;
        OVDeviceTypeRegister back;
        if (!back.Load(folder) ||
            Supported(back.GetSupportedActions()) != Supported(reg.GetSupportedActions()) ||
            back.IsVisible() != reg.IsVisible())
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    if (data[0] % 2 == 0)
        Unpack(data + 1, size - 1);
    else
        LoadAndSave(data + 1, size - 1);
    return 0;
}
