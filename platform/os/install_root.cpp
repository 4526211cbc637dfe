/*
 * Works out where the program is installed and where it may write. Environment variables are read
 * again on every call, while the module's own folder is found once and kept. User data and
 * settings stay under the installation root while the folder concerned is writable; otherwise they
 * move to the user's XDG folders, or keep the root's path when no home is known.
 */
#include "platform/os/install_root.h"

#include "platform/os/path_resolve.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace vexa::os {

namespace {

std::atomic<WritableFolderCheck> g_writableCheck{nullptr};

std::string WithSlash(std::string s) {
    if (s.empty() || s.back() != '/')
        s += '/';
    return s;
}

std::string FolderOf(const std::string& file) {
    auto cut = file.find_last_of('/');
    return cut == std::string::npos ? std::string("./") : file.substr(0, cut + 1);
}

// "$<xdgVariable>/orvant/" or "$HOME/<homeDefault>orvant/"; empty when neither is usable. Relative XDG
// values are ignored, as the XDG base directory rules say.
std::string XdgFolder(const char* xdgVariable, const char* homeDefault) {
    if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg == '/')
        return WithSlash(xdg) + "orvant/";
    if (const char* home = std::getenv("HOME"); home && *home)
        return WithSlash(home) + homeDefault + "orvant/";
    return {};
}

} // namespace

std::string ModuleFolder() {
    static const std::string folder = [] {
        Dl_info info{};
        // Looking up this function's own address finds the module that holds it, even when another
        // program loaded that module.
        if (dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) && info.dli_fname)
            return FolderOf(info.dli_fname);
        return std::string("./");
    }();
    return folder;
}

std::string InstallRoot() {
    if (const char* env = std::getenv("VEXA_ROOT"); env && *env)
        return WithSlash(env);
    // Without its closing slash the path is cut one level higher: "/opt/app/bin/" becomes
    // "/opt/app/bin", then "/opt/app/".
    std::string bin = ModuleFolder();
    bin.pop_back();
    return FolderOf(bin);
}

bool IsWritableFolder(const std::string& folder) {
    // Loaded once, so the pointer tested is the one called even if another thread swaps it.
    if (WritableFolderCheck check = g_writableCheck.load())
        return check(folder);
    return access(folder.c_str(), W_OK) == 0;
}

void SetWritableFolderCheck(WritableFolderCheck check) {
    g_writableCheck.store(check);
}

std::string UserDataRoot() {
    const std::string root = InstallRoot();
    if (IsWritableFolder(root))
        return root + "UserData/";
    const std::string home = XdgFolder("XDG_DATA_HOME", ".local/share/");
    return home.empty() ? root + "UserData/" : home + "UserData/";
}

std::string WritableSettingsFile() {
    // Resolving first lets an existing folder spelled "Conf" serve as well.
    const std::string conf = ResolvePath(InstallRoot() + "conf");
    if (IsWritableFolder(conf))
        return conf + "/Graphics.ini";
    const std::string home = XdgFolder("XDG_CONFIG_HOME", ".config/");
    return home.empty() ? conf + "/Graphics.ini" : home + "Graphics.ini";
}

} // namespace vexa::os
