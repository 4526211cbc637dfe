#pragma once

#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

// File-system primitives shared by the path and folder utilities. Paths may arrive with either
// separator; they are converted here, where they reach the file system.
namespace vexa::base {

// The path as the file system takes it: every '\\' becomes '/'.
std::string ToFsPath(const std::string& path);

// The path without trailing separators; a path made only of separators stays "/".
std::string StripTrailingSeparators(const std::string& path);

// Removes the entry at path. A link is removed itself, never what it points to. A folder is
// removed only when empty unless recursive, in which case everything below it goes first without
// ever following a link out of the tree. With stopOnFailure the first failure ends the walk;
// otherwise failures are passed over. True when everything went.
bool RemoveEntry(const std::string& path, bool recursive, bool stopOnFailure);

// One entry directly in a folder, with its own status: a link is described, never followed.
struct FolderEntry {
    std::string name;
    std::string path; // folder + "/" + name
    struct stat status {};
};

// The entries of a folder in ListNames order, each with its lstat status (entries that vanish in
// between are left out). The walk every whole-folder operation builds on, so none leaves the tree
// through a link. False when the folder cannot be read, entries then empty.
bool ListFolderEntries(const std::string& folder, std::vector<FolderEntry>& entries);

// Copies one file's bytes (following a link given as the source), keeping the source's permission
// bits. An existing target is replaced unless failIfExists; a target that is the source itself is
// refused and left as it is.
bool CopyFileBytes(const std::string& from, const std::string& to, bool failIfExists);

// Whether path lies inside folder, below it rather than at it: links and ".." are resolved as far
// as path exists, and a part of path still to be created counts as where it would be made. A copy
// of folder to such a path would copy its own output again and again.
bool LiesInsideFolder(const std::string& path, const std::string& folder);

// Recreates the link at from as a link at to (replacing an existing non-folder entry).
bool CopyLink(const std::string& from, const std::string& to);

// A time as an automation date in local time, to the second: days since 30 December 1899.
double ToOleDate(std::time_t t);

} // namespace vexa::base
