#include "core/base/file_helper.h"

#include "core/base/file_tree.h"
#include "core/base/pathname.h"
#include "platform/os/dir_list.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

using vexa::base::ToFsPath;

namespace {

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

// The status of the first entry a path finds; the file part may hold Windows wildcards.
bool FindFirst(const std::string& path, struct stat& st) {
    if (path.empty())
        return false;
    Pathname p(path);
    std::string name = p.file();
    if (name.find_first_of("*?") == std::string::npos)
        return ::stat(ToFsPath(path).c_str(), &st) == 0;
    std::string folder = p.dir().empty() ? std::string(".") : p.dir();
    for (const vexa::os::DirEntry& entry : vexa::os::ListDirectory(folder, name))
        if (::stat(ToFsPath(Pathname(folder).appendFile(entry.name.c_str()).data()).c_str(), &st) == 0)
            return true;
    return false;
}

} // namespace

bool FileHelper::SetFile(const std::string& path, const std::string& text) {
    if (path.empty())
        return false;
    std::string target = ToFsPath(path);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        unsigned int r = 0;
        if (getrandom(&r, sizeof r, 0) != sizeof r)
            r = static_cast<unsigned int>(::getpid()) * 2654435761u + static_cast<unsigned int>(attempt);
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x~", r);
        temp = target + suffix;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);
    bool ok = WriteAll(fd, text);
    if (::close(fd) != 0)
        ok = false;
    if (ok && ::rename(temp.c_str(), target.c_str()) == 0)
        return true;
    ::unlink(temp.c_str());
    return false;
}

bool FileHelper::GetFileOnly(const std::string& path, std::string& text) {
    struct stat st {};
    if (path.empty() || ::stat(ToFsPath(path).c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    std::ifstream in(ToFsPath(path), std::ios::binary);
    if (!in)
        return false;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    text.swap(data);
    return true;
}

bool FileHelper::GetFileByTxtOnly(const std::string& path, std::string& text) {
    std::string raw;
    if (!GetFileOnly(path, raw))
        return false;
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')
            continue;
        out += raw[i];
    }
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

bool FileHelper::GetFileModifyTime(const std::string& path, double* time) {
    if (path.empty())
        return false;
    std::string probe = ToFsPath(path);
    if (probe.back() == '/')
        probe += '.';
    struct stat st {};
    if (::stat(probe.c_str(), &st) != 0)
        return false;
    if (time)
        *time = vexa::base::ToOleDate(st.st_mtime);
    return true;
}
