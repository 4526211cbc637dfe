#pragma once

#include <string>

namespace vexa::os {

// The installation root, ending in '/': VEXA_ROOT when set, else the parent of the folder that
// holds the module containing this code (libcoreutil.so in an installed tree).
std::string InstallRoot();

// The folder of the module containing this code, ending in '/'.
std::string ModuleFolder();

} // namespace vexa::os
