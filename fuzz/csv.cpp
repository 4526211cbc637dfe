// Reads a CSV table from text and from a stream, then every field of it and the table written back.
#include "core/text/csv_parser.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CSVParser table(text);
    for (unsigned int row = 0; row < table.size(); ++row) {
        const CSVLineParser& line = table.GetAt(static_cast<int>(row));
        for (unsigned int col = 0; col < line.size(); ++col)
            (void)table.GetAt(static_cast<int>(row), static_cast<int>(col));
        // Each record written alone reads back as the same fields.
        const CSVLineParser copy(line.GetFullString());
        if (copy.size() != line.size())
            __builtin_trap();
    }
    const std::string written = table.GetFullString();

    std::istringstream in(text);
    CSVParser streamed;
    streamed.LoadFromStream(in);
    // A table written out reads back as the same table.
    CSVParser again(written);
    if (again.GetFullString() != written)
        __builtin_trap();
    return 0;
}
