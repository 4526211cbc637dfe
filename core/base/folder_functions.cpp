/*
 * Deletes, empties, copies and inspects folders. DeleteFolder leaves the whole walk to
 * RemoveEntry; the other functions convert the path, list the direct entries and decide by each
 * entry's status. CopyFolder and IsFolderEmpty call themselves for sub-folders, and failures of
 * single steps are not reported.
 */
#include "core/base/folder_functions.h"

#include "core/base/call_back_base.h"
#include "core/base/file_tree.h"
#include "platform/os/dir_list.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

using vexa::base::ToFsPath;

namespace {

// A link to a folder gives false, so callers handle it like a file.
bool IsFolderNoFollow(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

void DeleteFolder(const char* path) {
    if (!path || !*path)
        return;
    vexa::base::RemoveEntry(path, true, false);
}

void DeleteFolderFile(const char* path) {
    // An empty path must stop here, because the entry paths built below would then start at the
    // root.
    if (!path || !*path)
        return;
    std::string folder = vexa::base::StripTrailingSeparators(ToFsPath(path));
    // Removing a file needs write and search permission on its folder, so an owned folder with
    // mode 0555 becomes 0755 first.
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & S_IWUSR) == 0)
        ::chmod(folder.c_str(), (st.st_mode & 07777) | S_IWUSR | S_IXUSR); // as clearing read-only
    std::vector<std::string> names;
    vexa::os::ListNames(folder, names);
    for (const std::string& name : names) {
        std::string entry = folder + "/" + name;
        if (!IsFolderNoFollow(entry))
            ::unlink(entry.c_str());
    }
}

int CopyFolder(const char* source, const char* target, const char* pattern, int failIfExists,
               const char* newExt, CCallBackBase* progress) {
    if (!source || !target)
        return 1;
    std::string from = vexa::base::StripTrailingSeparators(ToFsPath(source));
    std::string to = ToFsPath(target);
    if (vexa::base::LiesInsideFolder(to, from))
        return 1; // the copy would take in its own output without end
    std::vector<vexa::base::FolderEntry> entries;
    vexa::base::ListFolderEntries(from, entries);
    for (const vexa::base::FolderEntry& entry : entries) {
        const std::string& name = entry.name;
        // The pattern is tested on folder names too: with "*.txt" a sub-folder "docs" is skipped
        // whole.
        if (name == ".svn" || (pattern && !vexa::os::MatchWildcard(pattern, name)))
            continue;
        const std::string& src = entry.path;
        const struct stat& st = entry.status;
        if (S_ISDIR(st.st_mode)) {
            // Only sub-folders are created, so target itself has to exist already. If the
            // sub-folder exists, mkdir fails and the copy merges into it.
            std::string folder = to + "/" + name;
            ::mkdir(folder.c_str(), 0777);
            // Null for pattern and newExt means that everything further down is copied under its
            // own name, except ".svn".
            CopyFolder(src.c_str(), folder.c_str(), nullptr, failIfExists, nullptr, progress);
            continue;
        }
        std::string newName = name;
        // With newExt "bak", "a.tar.gz" becomes "a.bak", while "README" and ".profile" keep their
        // names.
        std::string::size_type dot = name.find('.');
        if (newExt && dot != std::string::npos && dot != 0)
            newName = name.substr(0, dot) + "." + newExt;
        std::string dst = to + "/" + newName;
        if (S_ISLNK(st.st_mode)) {
            if (!failIfExists || ::access(dst.c_str(), F_OK) != 0)
                vexa::base::CopyLink(src, dst);
        } else {
            vexa::base::CopyFileBytes(src, dst, failIfExists != 0);
        }
        if (progress)
            progress->OnFileCopied();
    }
    return 1;
}

int IsFolderEmpty(const char* path) {
    if (!path || !*path)
        return 0;
    std::string folder = vexa::base::StripTrailingSeparators(ToFsPath(path));
    std::vector<std::string> names;
    vexa::os::ListNames(folder, names);
    for (const std::string& name : names) {
        std::string entry = folder + "/" + name;
        // A tree of nothing but folders counts as empty; the first file or link at any depth ends
        // the search.
        if (!IsFolderNoFollow(entry) || !IsFolderEmpty(entry.c_str()))
            return 0;
    }
    return 1;
}

int GetFileNumberInFolder(const char* path) {
    if (!path || !*path)
        return 0;
    std::string folder = vexa::base::StripTrailingSeparators(ToFsPath(path));
    std::vector<std::string> names;
    vexa::os::ListNames(folder, names);
    int count = 0;
    for (const std::string& name : names) {
        struct stat st {};
        std::string entry = folder + "/" + name;
        // A link to a file counts and a link to a folder does not. If stat fails, lstat still
        // counts a link whose target is missing, but not an entry that has vanished.
        if (::stat(entry.c_str(), &st) == 0 ? !S_ISDIR(st.st_mode) : ::lstat(entry.c_str(), &st) == 0)
            ++count;
    }
    return count;
}
