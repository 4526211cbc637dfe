// Reads configuration hiding settings from arbitrary bytes and masks the same bytes as a
// configuration text under a few type numbers. With hiding off the text must come back unchanged.
#include "networkmodel/cli/conf_file_security.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CConfFileSecurity::ParseFileString(text);
    for (int type : {0, 1, 2, 7})
        (void)CConfFileSecurity::ModifyConfigFileSecurity(text, type);
    CConfFileSecurity::ParseFileString(
        "Option=0\n" + text.substr(text.find('\n') == std::string::npos ? text.size() : text.find('\n')));
    bool on = true;
    CConfFileSecurity::GetIsRemoveSecureity(on);
    if (!on && CConfFileSecurity::ModifyConfigFileSecurity(text, 0) != text)
        std::abort();
    return 0;
}
