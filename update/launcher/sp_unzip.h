#pragma once
// Unpacking of a service-pack archive into a folder. Needs only libzip and POSIX, so the fuzz build
// compiles it on its own.

#include <cstddef>
#include <string>
#include <vector>

namespace vexa::update {

// Whether a stored entry name may be unpacked below a folder: relative, no ".." component, no drive
// prefix. Backslashes count as separators. On success relative holds the name with '/' separators,
// without "." or empty components (a trailing '/' kept for folders).
bool SafeEntryName(const std::string& stored, std::string& relative);

// Unpacks every entry of the archive below target (a folder), keeping stored paths. An entry with an
// unsafe name, a link or a special file refuses the whole archive before anything is written; an
// existing link or non-folder on an entry's way fails the unpack. On a failure the files and folders
// made so far are removed again and error says why.
bool UnzipFile(const std::string& archive, const std::string& target, std::string& error);
// The same, also refusing the whole archive when an entry's first component is one of reserved (files
// of target the archive may not replace).
bool UnzipFile(const std::string& archive, const std::string& target,
               const std::vector<std::string>& reserved, std::string& error);
bool UnzipBuffer(const void* data, std::size_t size, const std::string& target, std::string& error);

} // namespace vexa::update
