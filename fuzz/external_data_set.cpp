// Splits a data set register into its entry lines and fields, as the data set catalogue reads it.
#include "core/storage/external_data_set_file.h"
#include "core/text/stl_helper.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string rewritten;
    for (const std::string& line : ExternalDataSetFile::EntryLines(bytes)) {
        // Entry lines are never empty, never comments and never hold a line feed.
        if (line.empty() || line.front() == '!' || line.find('\n') != std::string::npos)
            __builtin_trap();
        std::vector<std::string> fields;
        StlHelper::splitStringAllowedEmpty(line, "|", fields);
        if (fields.empty())
            __builtin_trap();
        // A line that still ends in CR loses it on the next read, as any CR line end does.
        if (line.back() != '\r') {
            rewritten += line;
            rewritten += '\n';
        }
    }
    // A rewritten register reads back as the same entries.
    std::string again;
    for (const std::string& line : ExternalDataSetFile::EntryLines(rewritten))
        again += line + "\n";
    if (again != rewritten)
        __builtin_trap();
    return 0;
}
