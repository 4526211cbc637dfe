/*
 * Reads and writes whole files and checks their last-modified times, holding no state between
 * calls. The known time belongs to the caller: CheckFileTime compares it with the file's time and
 * moves it forward, and GetFile reads the contents only after that check returns 0, so an
 * unchanged file costs no read.
 */
#include "core/base/file_helper.h"

#include "core/base/file_tree.h"
#include "core/base/pathname.h"
#include "platform/os/dir_list.h"
#include "platform/os/whole_file.h"

#include <sys/stat.h>

using vexa::base::ToFsPath;

namespace {

// The status of the first entry a path finds; the file part may hold Windows wildcards.
bool FindFirst(const std::string& path, struct stat& st) {
    if (path.empty())
        return false;
    Pathname p(path);
    std::string name = p.file();
    if (name.find_first_of("*?") == std::string::npos)
        return ::stat(ToFsPath(path).c_str(), &st) == 0;
    // A bare pattern such as "*.txt" has no folder part, so the current folder is searched.
    std::string folder = p.dir().empty() ? std::string(".") : p.dir();
    // A match whose stat fails, such as a link with a missing target, is passed over and the next
    // one is tried.
    for (const vexa::os::DirEntry& entry : vexa::os::ListDirectory(folder, name))
        if (::stat(ToFsPath(Pathname(folder).appendFile(entry.name.c_str()).data()).c_str(), &st) == 0)
            return true;
    return false;
}

} // namespace

bool FileHelper::SetFile(const std::string& path, const std::string& text) {
    return !path.empty() && vexa::os::WriteFileReplacing(ToFsPath(path), text);
}

bool FileHelper::GetFileOnly(const std::string& path, std::string& text) {
    return !path.empty() && vexa::os::ReadWholeFile(ToFsPath(path), text);
}

bool FileHelper::GetFileByTxtOnly(const std::string& path, std::string& text) {
    std::string raw;
    if (!GetFileOnly(path, raw))
        return false;
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        // Only the pair is folded: "a\r\nb" becomes "a\nb", while a lone carriage return is kept,
        // even as the last character.
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')
            continue;
        out += raw[i];
    }
    // Until this swap text is untouched, so a failed read leaves the caller's value as it was.
    text.swap(out);
    return true;
}

double FileHelper::GetFileTime(const std::string& path) {
    struct stat st {};
    if (!FindFirst(path, st))
        return 0.0;
    return vexa::base::ToOleDate(st.st_mtime);
}

int FileHelper::CheckFileTime(const std::string& path, double* knownTime) {
    struct stat st {};
    if (!FindFirst(path, st))
        return 2;
    if (!knownTime)
        return 0;
    double fileTime = vexa::base::ToOleDate(st.st_mtime);
    // Equal times count as unchanged.
    if (*knownTime >= fileTime)
        return 1;
    *knownTime = fileTime;
    return 0;
}

int FileHelper::GetFile(const std::string& path, std::string& text, double* knownTime) {
    int check = CheckFileTime(path, knownTime);
    if (check != 0)
        return check;
    return GetFileOnly(path, text) ? 0 : 2;
}

// Takes the path literally, without wildcards; time may be null when only existence matters.
bool FileHelper::GetFileModifyTime(const std::string& path, double* time) {
    if (path.empty())
        return false;
    std::string probe = ToFsPath(path);
    // "logs/" is probed as "logs/.", which succeeds only for a folder.
    if (probe.back() == '/')
        probe += '.';
    struct stat st {};
    if (::stat(probe.c_str(), &st) != 0)
        return false;
    if (time)
        *time = vexa::base::ToOleDate(st.st_mtime);
    return true;
}
