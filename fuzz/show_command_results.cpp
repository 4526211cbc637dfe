// Parses a result file name as found in a folder, then writes the parts back as a name and as
// search patterns.
#include "core/storage/show_command_result.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fileName(reinterpret_cast<const char*>(data), size);
    CShowCommandResultFileName name;
    if (!name.FromStr(fileName))
        return 0;
    const std::string written = name.ToStr();
    (void)name.ToDeviceFilterStr();
    (void)name.ToDeviceAndCommandFilterStr();
    CShowCommandResultFileName again;
    (void)again.FromStr(written);
    return 0;
}
