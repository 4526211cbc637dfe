#include "reader/shell/shell_registration.h"

namespace vexa::reader {

bool RegisterShellTypes(const std::string&) {
    return false;
}

} // namespace vexa::reader
