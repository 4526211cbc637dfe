// Scratch folders of the fuzz targets that write to disk, and the check that nothing written is a link.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz_support {

// A private folder under TMPDIR made once per process; TMPDIR then points inside it, so whatever the code
// under test leaves in the temporary folder stays in the scratch tree too.
inline std::filesystem::path MakeScratchFolder(const std::string& name) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + "-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        std::abort();
    std::filesystem::create_directory(std::filesystem::path(pattern) / "tmp");
    ::setenv("TMPDIR", (pattern + "/tmp").c_str(), 1);
    return std::filesystem::path(pattern);
}

// True when FOLDER holds only plain files and folders.
inline bool OnlyRealFilesAndFolders(const std::filesystem::path& folder) {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::end(it); it.increment(ec)) {
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
            return false;
    }
    return !ec;
}

} // namespace fuzz_support
