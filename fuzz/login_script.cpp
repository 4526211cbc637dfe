// Reads a login script in both text formats and a driver parameter record; what loads saves to a
// text that loads back to the same text.
#include "core/storage/driver_cli_param.h"
#include "core/storage/login_script.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

std::string SavedScript(const ModeLoginScript& script) {
    std::ostringstream out;
    script.save(out);
    return out.str();
}

std::string SavedParam(const CDriverCliParam& param) {
    std::ostringstream out;
    param.save(out);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    ModeLoginScript script;
    std::istringstream in(text);
    if (script.load(in)) {
        const std::string saved = SavedScript(script);
        ModeLoginScript again;
        std::istringstream back(saved);
        if (!again.load(back) || SavedScript(again) != saved)
            __builtin_trap();
    }

    ModeLoginScript older;
    std::istringstream oldIn(text);
    (void)older.loadDeviceMode(oldIn);

    CDriverCliParam param;
    std::istringstream paramIn(text);
    if (param.load(paramIn)) {
        const std::string saved = SavedParam(param);
        CDriverCliParam again;
        std::istringstream back(saved);
        if (!again.load(back) || SavedParam(again) != saved)
            __builtin_trap();
    }
    return 0;
}
