// Reads a device access settings file in any of its layouts; what loads writes a file that reads back
// to the same text.
#include "networkmodel/access/device_setting.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

bool Written(const DeviceSetting& setting, std::string& text) {
    std::ostringstream out;
    const bool ok = setting.generateString(out, false);
    text = out.str();
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    DeviceSetting setting;
    if (!setting.loadFromString(in, true))
        return 0;
    std::string first;
    if (!Written(setting, first))
        return 0;
    DeviceSetting again;
    std::istringstream back(first);
    std::string second;
    if (!again.loadFromString(back, false) || !Written(again, second) || second != first)
        __builtin_trap();
    return 0;
}
