// Writes the input as an INI file, then reads every section and key of it back through the engine.
#include "platform/os/ini_file.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

const std::string& ScratchPath() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp && *tmp ? tmp : "/tmp") + "/vexa-fuzz-ini-" + std::to_string(::getpid()) + ".ini";
    }();
    return path;
}

// Sections and keys read per input: each read goes to the file again.
constexpr std::size_t kMaxNames = 32;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace ini = vexa::os::ini;
    const std::string& path = ScratchPath();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    const auto sections = ini::SectionNames(path);
    for (std::size_t s = 0; s < sections.size() && s < kMaxNames; ++s) {
        for (const auto& [key, value] : ini::SectionLines(path, sections[s])) {
            (void)ini::ParseInt(value);
            (void)ini::ParseDouble(value);
        }
        const auto keys = ini::KeyNames(path, sections[s]);
        for (std::size_t k = 0; k < keys.size() && k < kMaxNames; ++k) {
            // A name the engine listed is found again.
            if (!ini::GetValue(path, sections[s], keys[k]))
                __builtin_trap();
        }
    }
    (void)ini::GetValue(path, "", "");
    std::remove(path.c_str());
    return 0;
}
