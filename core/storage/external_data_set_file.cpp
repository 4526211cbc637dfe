/*
 * Reads and edits a text register of one entry per line. Append and Rewrite each hand a change of
 * the raw bytes to EditRegister, which locks the folder, reads, edits and replaces the file.
 * ReadLines takes no lock. It shares EntryLines with Rewrite, so both agree on what counts as an
 * entry.
 */
#include "core/storage/external_data_set_file.h"

#include "platform/os/file_lock.h"
#include "platform/os/path_resolve.h"
#include "platform/os/whole_file.h"

#include <cerrno>

namespace {

std::string RegisterPath(const std::string& folder) {
    return vexa::os::ResolvePath(folder + ExternalDataSetFile::kFileName);
}

// The file's bytes; a missing file reads as empty.
bool ReadRegister(const std::string& path, std::string& bytes) {
    bytes.clear();
    if (vexa::os::ReadWholeFile(path, bytes))
        return true;
    // errno still has to be that of the failed read, so no other call may come between.
    return errno == ENOENT;
}

// Reads the register, has edit change its bytes and replaces it, all under the folder's lock.
bool EditRegister(const std::string& folder, const std::function<void(std::string& bytes)>& edit) {
    vexa::os::FileLock lock(vexa::os::ResolvePath(folder), vexa::os::FileLock::Kind::Folder);
    if (!lock.Held())
        return false;
    const std::string path = RegisterPath(folder);
    std::string bytes;
    if (!ReadRegister(path, bytes))
        return false;
    edit(bytes);
    return vexa::os::WriteFileReplacing(path, bytes);
}

} // namespace

std::vector<std::string> ExternalDataSetFile::EntryLines(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        // Without a further LF, end is npos and substr takes the rest, so an unfinished last line
        // still counts.
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        // The cast matters where char is signed: there the byte reads as -1 and would not equal
        // 0xFF.
        if (!line.empty() && static_cast<unsigned char>(line.front()) == 0xFF)
            break;
        // Done before the empty test, so that a line holding only a CR is skipped as empty.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '!')
            continue;
        lines.emplace_back(line);
    }
    return lines;
}

bool ExternalDataSetFile::ReadLines(const std::string& folder, std::vector<std::string>& lines) {
    std::string bytes;
    if (!ReadRegister(RegisterPath(folder), bytes))
        return false;
    lines = EntryLines(bytes);
    return true;
}

bool ExternalDataSetFile::Append(const std::string& folder, const std::string& line) {
    return EditRegister(folder, [&line](std::string& bytes) {
        // A last line without its line end would otherwise run into the new one.
        if (!bytes.empty() && bytes.back() != '\n')
            bytes += '\n';
        bytes += line;
        bytes += '\n';
    });
}

bool ExternalDataSetFile::Rewrite(const std::string& folder,
                                  const std::function<bool(const std::string& line)>& keep) {
    // keep is asked once per entry, in file order, while the folder's lock is held.
    return EditRegister(folder, [&keep](std::string& bytes) {
        std::string kept;
        for (const std::string& line : EntryLines(bytes)) {
            if (keep(line)) {
                kept += line;
                kept += '\n';
            }
        }
        bytes = std::move(kept);
    });
}
