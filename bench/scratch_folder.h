#pragma once
// A private folder for a benchmark's generated files: made under the temporary folder when
// constructed, removed with everything in it when destroyed (keep one in a function-local static).

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace vexa::bench {

struct ScratchFolder {
    std::string base;

    explicit ScratchFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        base = mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(base, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

} // namespace vexa::bench
