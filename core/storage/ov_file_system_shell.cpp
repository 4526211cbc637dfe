// Opening documents and links, starting programs and whole-folder operations of OVFileSystem.
#include "core/storage/ov_file_system.h"

#include "core/base/file_tree.h"
#include "platform/os/dir_list.h"
#include "platform/os/path_resolve.h"
#include "platform/os/process.h"
#include "platform/os/shell_open.h"

#include <log4cpp/Category.hh>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace {

std::string ShellFsFolder(const char* path) {
    return vexa::base::StripTrailingSeparators(vexa::base::ToFsPath(path));
}

// lstat does not follow links, so a link to a folder is not a folder here, and DeleteFolder and
// CopyFolder refuse one as their top folder.
bool ShellIsRealFolder(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether one folder is the other or lies inside it, after resolving links and "..".
bool ShellFoldersOverlap(const std::string& a, const std::string& b) {
    std::error_code error;
    // On an error weakly_canonical gives an empty path, which contains below takes as holding
    // everything. A path that cannot be resolved therefore counts as overlapping, and CopyFolder
    // refuses it.
    const std::filesystem::path pa = std::filesystem::weakly_canonical(a, error);
    const std::filesystem::path pb = std::filesystem::weakly_canonical(b, error);
    // Compares whole components, so /a/b does not hold /a/bc. A trailing separator shows up as an
    // empty last component: /a/ against /a/b meets it at b and still counts as holding it.
    auto contains = [](const std::filesystem::path& outer, const std::filesystem::path& inner) {
        auto o = outer.begin(), i = inner.begin();
        for (; o != outer.end() && i != inner.end(); ++o, ++i)
            if (*o != *i)
                return o->empty(); // a trailing separator of outer
        return o == outer.end() || o->empty();
    };
    return contains(pa, pb) || contains(pb, pa);
}

} // namespace

int OVFileSystem::ShellOpenResouce(const char* target, WindowHandle owner, int showCommand) {
    if (!target || !*target)
        return -1;
    // A URL goes to the desktop's opener as it is; another target is taken as relative to the
    // system resource folder.
    if (vexa::os::IsOpenableUrl(target))
        return vexa::os::ShellOpen(target);
    return ShellOpen((GetSystemResourceFolder() + target).c_str(), owner, showCommand);
}

// The owner window and show command have no meaning to the desktop's opener.
int OVFileSystem::ShellOpen(const char* file, WindowHandle, int) {
    return vexa::os::ShellOpen(file ? file : "");
}

void OVFileSystem::ExecuteCmd(const char* command, const char* arguments, bool, bool wait,
                              const char* workingFolder, unsigned int timeoutMs) {
    if (!command || !*command)
        return;
    vexa::os::ProcessStart start;
    start.argv.push_back(command);
    if (arguments)
        for (std::string& arg : vexa::os::SplitArguments(arguments))
            start.argv.push_back(std::move(arg));
    // A null working folder means the system bin folder; an empty string is passed on as given.
    start.workingFolder = vexa::os::NativePath(workingFolder ? workingFolder : GetSystemBinFolder());
    start.wait = wait;
    start.timeoutMs = timeoutMs;
    // A failed start is logged and not reported to the caller, as the method returns nothing.
    if (!vexa::os::StartProcess(start))
        log4cpp::Category::getInstance("storage").warn("cannot start %s in %s", command,
                                                       start.workingFolder.c_str());
}

bool OVFileSystem::DeleteFolder(const char* folder) {
    if (!folder || !*folder)
        return false;
    const std::string path = ShellFsFolder(folder);
    if (!ShellIsRealFolder(path))
        return false;
    std::vector<vexa::base::FolderEntry> entries;
    if (!vexa::base::ListFolderEntries(path, entries))
        return true;
    for (const vexa::base::FolderEntry& entry : entries) {
        // Names beginning with a dot are left in place, so a folder that holds one fails at rmdir
        // below and the result is false.
        if (entry.name.front() == '.')
            continue;
        const mode_t mode = entry.status.st_mode;
        if (S_ISDIR(mode)) {
            // The first failure ends the whole call; entries handled before it are already gone.
            if (!DeleteFolder(entry.path.c_str()))
                return false;
            continue;
        }
        // A read-only file is not forced: that is ForceDeleteFile's work.
        const bool readOnly = S_ISREG(mode) && (mode & S_IWUSR) == 0;
        if (readOnly || ::unlink(entry.path.c_str()) != 0)
            return false;
    }
    return ::rmdir(path.c_str()) == 0;
}

bool OVFileSystem::CopyFolder(const char* source, const char* destination, const char* pattern) {
    if (!source || !*source || !destination || !*destination)
        return false;
    const std::string from = ShellFsFolder(source);
    const std::string to = ShellFsFolder(destination);
    // The destination is deleted first, so it must not hold or be held by the source.
    if (!ShellIsRealFolder(from) || ShellFoldersOverlap(from, to))
        return false;
    // The result is not used, since a destination that does not exist gives false as well. A
    // folder that is still there makes the mkdir below fail, and that ends the copy.
    DeleteFolder(to.c_str());
    if (::mkdir(to.c_str(), 0777) != 0)
        return false;
    std::vector<vexa::base::FolderEntry> entries;
    if (!vexa::base::ListFolderEntries(from, entries))
        return false;
    const std::string match = pattern && *pattern ? pattern : "*";
    for (const vexa::base::FolderEntry& entry : entries) {
        // The pattern is passed down and applies to folder names too: with *.cfg a subfolder named
        // site is skipped with all it holds.
        if (entry.name.front() == '.' || !vexa::os::MatchWildcard(match, entry.name))
            continue;
        const std::string dst = to + "/" + entry.name;
        const mode_t mode = entry.status.st_mode;
        if (S_ISDIR(mode))
            CopyFolder(entry.path.c_str(), dst.c_str(), match.c_str());
        else if (S_ISLNK(mode))
            vexa::base::CopyLink(entry.path, dst);
        else if (S_ISREG(mode))
            vexa::base::CopyFileBytes(entry.path, dst, false);
    }
    return true;
}

bool OVFileSystem::ForceDeleteFile(const char* file) {
    if (!file || !*file)
        return false;
    const std::string path = vexa::base::ToFsPath(file);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    // The mode is changed just for a regular file without owner write permission, and cleared
    // remembers it so that the old mode can be put back if unlink fails. A link is left out
    // because chmod would act on its target.
    const bool cleared = S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0 &&
                         ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
    if (::unlink(path.c_str()) == 0)
        return true;
    if (cleared)
        ::chmod(path.c_str(), st.st_mode & 07777);
    return false;
}
