#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexa::os {

struct DirEntry {
    std::string name;
    bool isDirectory = false;
};

enum class ListFilter { All, Files, Folders };

// Windows wildcard match, without regard to ASCII case: '*' any run, '?' one character (or none at
// the end of the name or before a '.'),
// "*.*" every name (with or without a dot), a trailing ".*" also matches the bare stem,
// a trailing '.' matches only names without a dot.
bool MatchWildcard(std::string_view pattern, std::string_view name);

// The entries of a folder (found through ResolvePath) whose names match the pattern, sorted by name
// without regard to case (ties by bytes), so results never depend on the file system's order.
// "." and ".." are left out; a link counts as what it points at. Empty when the folder is missing.
std::vector<DirEntry> ListDirectory(std::string_view folder, std::string_view pattern = "*",
                                    ListFilter filter = ListFilter::All);

// The names in an open folder, "." and ".." left out, sorted as ListDirectory sorts. The folder is
// read through a duplicate, so the descriptor stays open and unmoved; a walk that opens each
// sub-folder with openat and O_NOFOLLOW never leaves the tree through a link. False when the
// folder cannot be read, names then empty.
bool ListNames(int folderFd, std::vector<std::string>& names);

// ListNames of a folder path taken as given (either separator, no case-insensitive lookup).
bool ListNames(std::string_view folder, std::vector<std::string>& names);

} // namespace vexa::os
