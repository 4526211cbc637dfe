#pragma once

#include <string>
#include <string_view>

// Reading and replacing whole files.
namespace vexa::os {

// Writes bytes to a new file in the target's folder and renames it into place, so a failed write
// never leaves a truncated file. An existing file keeps its permission bits; a new one gets the
// usual permissions (0666 less the umask). A link at path is replaced, not followed. False for an
// empty path, a missing folder or any failed step; the temporary file never stays behind.
bool WriteFileReplacing(const std::string& path, std::string_view bytes);

// The whole content of a regular file; false, bytes untouched, when it cannot be read. errno tells
// why (ENOENT for a missing file, EISDIR for anything but a regular file).
bool ReadWholeFile(const std::string& path, std::string& bytes);

} // namespace vexa::os
