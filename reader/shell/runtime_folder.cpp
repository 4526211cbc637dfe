/*
 * Finds the folder for the user's runtime files by trying places in a fixed order: an absolute
 * XDG_RUNTIME_DIR, taken unchecked, then the system's folder, then one under the temporary root.
 * UseRuntimeFolder stores the result in the environment, after which later RuntimeFolder calls
 * return that value at once.
 */
#include "reader/shell/runtime_folder.h"

#include <cerrno>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace vexa::reader {

namespace {

// An existing real folder of this user that nobody else may enter.
bool IsPrivateFolder(const std::string& folder) {
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 077) == 0;
}

} // namespace

bool EnsurePrivateFolder(const std::string& folder) {
    if (folder.empty() || (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST))
        return false;
    struct stat st {};
    // lstat does not follow a link, so a link under this name fails the S_ISDIR test before chmod
    // could reach its target.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return false;
    // An existing folder with mode 0755 gives 055 here and is set to 0700.
    return (st.st_mode & 077) == 0 || ::chmod(folder.c_str(), 0700) == 0;
}

std::string RuntimeFolder(const std::string& systemRoot, const std::string& tmpRoot) {
    const char* session = std::getenv("XDG_RUNTIME_DIR");
    if (session && session[0] == '/')
        return session;
    const std::string uid = std::to_string(geteuid());
    // Made by the system at log-in; used only as it is, never made or changed here.
    const std::string system = systemRoot + "/" + uid;
    if (IsPrivateFolder(system))
        return system;
    const std::string own = tmpRoot + "/runtime-" + uid;
    return EnsurePrivateFolder(own) ? own : std::string();
}

bool UseRuntimeFolder(const std::string& systemRoot, const std::string& tmpRoot) {
    const char* session = std::getenv("XDG_RUNTIME_DIR");
    if (session && session[0] == '/')
        return true;
    const std::string folder = RuntimeFolder(systemRoot, tmpRoot);
    return !folder.empty() && ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1) == 0;
}

} // namespace vexa::reader
