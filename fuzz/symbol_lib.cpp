// The symbol library header ("SymbolLib.txt") and the hyperlink icon profile read from arbitrary bytes.
#include "graphics/symbol/icon_profile.h"
#include "graphics/symbol/symbol_lib_header.h"
#include "platform/markup/markup.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string& ScratchFile() {
    static const std::string path = [] {
        char pattern[] = "/tmp/fuzz-symbol-lib-XXXXXX";
        int fd = mkstemp(pattern);
        if (fd < 0)
            std::abort();
        close(fd);
        return std::string(pattern);
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (std::FILE* f = std::fopen(ScratchFile().c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        long count = 0;
        // A count that fits reads back from its own decimal form.
        if (ReadSymbolLibCount(ScratchFile(), count) && count != kSymbolLibCountOverflow &&
            SymbolLibCountOfLine("  " + std::to_string(count)) != count)
            std::abort();
    }

    CMarkup xml;
    std::vector<IconProfileEntry> entries;
    if (xml.SetDoc(text) && ParseIconProfile(xml, entries)) {
        for (const IconProfileEntry& entry : entries)
            if (entry.iconName.empty() || entry.stencilName.empty())
                std::abort(); // empty names take the defaults
    }
    return 0;
}
