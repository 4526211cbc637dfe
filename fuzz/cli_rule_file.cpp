// Reads a CLI result rule file from arbitrary bytes and parses the same bytes as command output in
// both modes; a copy of the loaded parser must give the same results.
#include "networkmodel/cli/cli_result_parser_rule.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// A private scratch file: the parser reads from a path.
const std::string& ScratchFile() {
    static const std::string path = [] {
        char name[] = "/tmp/cli-rule-file-XXXXXX";
        int fd = ::mkstemp(name);
        if (fd >= 0)
            ::close(fd);
        return std::string(name);
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream file(ScratchFile(), std::ios::binary | std::ios::trunc);
        file << text;
    }
    CCliResultParserRule rule;
    if (!rule.LoadFile(ScratchFile()))
        return 0;
    std::string ret;
    (void)rule.IsResultError(text, ret);
    CCliResultParserRule copy(rule);
    for (bool lineMode : {false, true}) {
        CCliResultParserRule::ParseResult a, b;
        rule.ParseCliResult(text, a, lineMode);
        copy.ParseCliResult(text, b, lineMode);
        if (a != b)
            std::abort();
    }
    return 0;
}
