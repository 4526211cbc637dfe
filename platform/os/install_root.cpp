#include "platform/os/install_root.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

namespace vexa::os {

namespace {

std::string WithSlash(std::string s) {
    if (s.empty() || s.back() != '/')
        s += '/';
    return s;
}

std::string FolderOf(const std::string& file) {
    auto cut = file.find_last_of('/');
    return cut == std::string::npos ? std::string("./") : file.substr(0, cut + 1);
}

} // namespace

std::string ModuleFolder() {
    static const std::string folder = [] {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) && info.dli_fname)
            return FolderOf(info.dli_fname);
        return std::string("./");
    }();
    return folder;
}

std::string InstallRoot() {
    if (const char* env = std::getenv("VEXA_ROOT"); env && *env)
        return WithSlash(env);
    std::string bin = ModuleFolder();
    bin.pop_back();
    return FolderOf(bin);
}

std::string UserDataRoot() {
    const std::string root = InstallRoot();
    if (access(root.c_str(), W_OK) == 0)
        return root + "UserData/";
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        base = WithSlash(xdg);
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = WithSlash(home) + ".local/share/";
    else
        return root + "UserData/";
    return base + "orvant/UserData/";
}

} // namespace vexa::os
