/*
 * Starts xdg-open with a URL or file as its single argument. A URL passes unchanged, while other
 * text is resolved to a path that must pass the file checks first. The start does not wait, so
 * success means the opener was launched, not that it could show the target.
 */
#include "platform/os/shell_open.h"

#include "platform/os/path_resolve.h"
#include "platform/os/process.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

namespace vexa::os {

namespace {

bool EndsWithDesktop(const std::string& path) {
    const std::string ext = ".desktop";
    // The size test comes first because a shorter path would wrap the subtraction and make substr
    // throw.
    return path.size() >= ext.size() &&
           EqualNoCase(std::string_view(path).substr(path.size() - ext.size()), ext);
}

// 0 when the file may be opened, else the refusal.
int CheckFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return kShellOpenNotFound;
    if (!S_ISREG(st.st_mode) || (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0)
        return kShellOpenRefused;
    char real[PATH_MAX];
    // Both names are tested, since a link "a.txt" may lead to "b.desktop" and a link "a.desktop"
    // to "b.txt".
    if (EndsWithDesktop(path) || !::realpath(path.c_str(), real) || EndsWithDesktop(real))
        return kShellOpenRefused;
    return 0;
}

} // namespace

bool IsOpenableUrl(const std::string& text) {
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0 || text.rfind("mailto:", 0) == 0;
}

int ShellOpen(const std::string& target) {
    if (target.empty())
        return kShellOpenNotFound;
    std::string argument = target;
    if (!IsOpenableUrl(target)) {
        argument = ResolvePath(target);
        if (int refused = CheckFile(argument))
            return refused;
        // A relative path is never read as an option ("-x") or a link ("https:/x", "smb:x") by the opener.
        if (argument.front() != '/')
            argument = "./" + argument;
    }
    ProcessStart start;
    start.argv = {"xdg-open", argument};
    return StartProcess(start) ? kShellOpenDone : kShellOpenNoApplication;
}

} // namespace vexa::os
