#pragma once
// Registers the program for its file types with the desktop.

#include <string>

namespace vexa::reader {

// False on failure; never throws.
bool RegisterShellTypes(const std::string& installRoot);

} // namespace vexa::reader
