#pragma once

#include <string>

namespace vexa::os {

// The installation root, ending in '/': VEXA_ROOT when set, else the parent of the folder that
// holds the module containing this code (libcoreutil.so in an installed tree).
std::string InstallRoot();

// The UserData tree, ending in '/': "UserData/" under the installation root while the root is
// writable, else "$XDG_DATA_HOME/orvant/UserData/" (~/.local/share when XDG_DATA_HOME is unset).
std::string UserDataRoot();

// The folder of the module containing this code, ending in '/'.
std::string ModuleFolder();

} // namespace vexa::os
