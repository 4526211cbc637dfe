#pragma once

#include <string>
#include <string_view>

// Reading and replacing whole files.
namespace vexa::os {

// A new, empty file beside a target, filled by the caller and then renamed over the target in one step, so
// the target is never seen half written. Removed unless committed; its name carries ".tmp-".
class ReplacingFile {
public:
    // Makes the file in the target's folder under a hidden unique name; none for an empty path, a path
    // ending in '/' or a folder that cannot be written.
    explicit ReplacingFile(const std::string& target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // The temporary file, "" when none was made.
    const std::string& Path() const { return m_path; }
    // Open for writing, -1 when no file was made. Writing through another descriptor of Path() works too.
    int Fd() const { return m_fd; }
    // Gives the file the permission bits of an existing regular target, flushes it to disk, renames it
    // over the target and flushes the folder, so the rename survives a crash too. False, the temporary
    // file removed, at any failed step. Until then the file is claimed (owned_paths.h): a process killed
    // while it writes leaves it to the next start to remove.
    bool Commit();

private:
    std::string m_target;
    std::string m_path;
    std::string m_claim; // m_path made absolute
    int m_fd = -1;
};

// Writes bytes to a new file in the target's folder and renames it into place, so a failed write
// never leaves a truncated file. An existing file keeps its permission bits; a new one gets the
// usual permissions (0666 less the umask). A link at path is replaced, not followed. False for an
// empty path, a missing folder or any failed step; the temporary file never stays behind.
bool WriteFileReplacing(const std::string& path, std::string_view bytes);

// The whole content of a regular file; false, bytes untouched, when it cannot be read. errno tells
// why (ENOENT for a missing file, EISDIR for anything but a regular file).
bool ReadWholeFile(const std::string& path, std::string& bytes);

} // namespace vexa::os
