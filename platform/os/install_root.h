#pragma once

#include <string>

namespace vexa::os {

// The installation root, ending in '/': VEXA_ROOT when set, else the parent of the folder that
// holds the module containing this code (libcoreutil.so in an installed tree).
std::string InstallRoot();

// The UserData tree, ending in '/': "UserData/" under the installation root while the root is
// writable, else "$XDG_DATA_HOME/orvant/UserData/" (~/.local/share when XDG_DATA_HOME is unset).
std::string UserDataRoot();

// The installation-wide settings file the user changes: "conf/Graphics.ini" under the installation
// root while that conf/ folder is writable, else "$XDG_CONFIG_HOME/orvant/Graphics.ini" (~/.config
// when XDG_CONFIG_HOME is unset). The root's own copy is then the shipped file that reads fall back
// to until the writable one exists.
std::string WritableSettingsFile();

// Whether this process may create and replace files in a folder: access(2) with W_OK, or the check
// a test installed. Both relocations above decide through it.
bool IsWritableFolder(const std::string& folder);

// Replaces that check; null restores access(2). Permission bits do not stop root, so a test that
// needs a read-only installation while running as root declares it through this hook.
using WritableFolderCheck = bool (*)(const std::string& folder);
void SetWritableFolderCheck(WritableFolderCheck check);

// The folder of the module containing this code, ending in '/'.
std::string ModuleFolder();

} // namespace vexa::os
