// Service-pack archives from the update server: unpacked into a scratch folder. Whatever the bytes,
// nothing may be written outside that folder, and a refused archive leaves the folder empty.
#include "update/launcher/sp_unzip.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The folder holds "target" (the unpack folder) and nothing else; an escape would land beside it.
const std::string& WorkFolder() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/sp-unzip-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path work = WorkFolder();
    const fs::path target = work / "target";
    std::error_code ec;
    fs::remove_all(target, ec);
    fs::create_directory(target, ec);
    std::string error;
    const bool ok = vexa::update::UnzipBuffer(data, size, target.string() + "/", error);
    if (!ok && !fs::is_empty(target))
        std::abort();
    for (const auto& entry : fs::directory_iterator(work))
        if (entry.path().filename() != "target")
            std::abort();
    for (const auto& entry : fs::recursive_directory_iterator(target, ec))
        if (entry.is_symlink())
            std::abort();
    fs::remove_all(target, ec);
    return 0;
}
