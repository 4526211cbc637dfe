/*
 * Wraps system calls for random data, temporary and private folders, host and processor facts, and
 * file system sizes. The functions share no state and report failure by false or an empty string,
 * except TempFolder, which falls back to /tmp. The size functions set their output only on
 * success, whereas CpuIdentity may have set the vendor before it fails.
 */
#include "platform/os/system_info.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace vexa::os {

namespace {

// Takes over dirFd and closes it on every path, through closedir once fdopendir has succeeded. It
// adds to size as it goes and recurses with one open descriptor per level; a file with several
// hard links counts once for each name found.
bool AddFolderSize(int dirFd, int64_t& size) {
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return false;
    }
    bool ok = true;
    while (dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        struct stat st;
        if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // vanished meanwhile
        if (S_ISDIR(st.st_mode)) {
            // Opening relative to the parent with O_NOFOLLOW keeps the walk inside the tree even
            // if the entry became a link after fstatat.
            int sub = ::openat(::dirfd(dir), e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // The call stands left of && so that an earlier failure does not skip this subfolder.
            if (sub >= 0)
                ok = AddFolderSize(sub, size) && ok;
        } else if (S_ISREG(st.st_mode)) {
            size += static_cast<int64_t>(st.st_size);
        }
    }
    ::closedir(dir);
    return ok;
}

} // namespace

bool RandomBytes(void* buf, std::size_t size) {
    auto* p = static_cast<unsigned char*>(buf);
    while (size > 0) {
        // The kernel may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // goes on with the rest.
        ssize_t n = ::getrandom(p, size, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string TempFolder() {
    std::string dir;
    if (const char* env = std::getenv("TMPDIR")) {
        struct stat st;
        if (*env && ::stat(env, &st) == 0 && S_ISDIR(st.st_mode))
            dir = env;
    }
    if (dir.empty())
        dir = "/tmp";
    if (dir.back() != '/')
        dir += '/';
    return dir;
}

std::string CreateUniqueFile(const std::string& folder, const std::string& prefix,
                             const std::string& extension) {
    if (prefix.find('/') != std::string::npos || extension.find('/') != std::string::npos)
        return std::string();
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += prefix + "XXXXXX" + extension;
    // The suffix length tells mkostemps where the six X end, and it overwrites them in path
    // itself: "/tmp/aXXXXXX.txt" needs 4. The file stays after the close, which keeps the name
    // taken.
    int fd = ::mkostemps(path.data(), static_cast<int>(extension.size()), O_CLOEXEC);
    if (fd < 0)
        return std::string();
    ::close(fd);
    return path;
}

bool MakePrivateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    struct stat st;
    // lstat sees a link as a link, so one to a suitable folder is turned down. Mode 0750 fails
    // too, as 0750 & 077 leaves 050.
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

std::string HostName() {
    char buf[256] = {};
    // The last byte is held back and stays zero, so a cut-off name still ends properly.
    if (::gethostname(buf, sizeof buf - 1) != 0)
        return std::string();
    return buf;
}

bool CpuIdentity(std::string& vendor, uint32_t& features) {
#if defined(__x86_64__) || defined(__i386__)
    unsigned int a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(0, &a, &b, &c, &d))
        return false;
    char text[13] = {};
    // CPUID leaf 0 spreads the twelve characters over EBX, EDX and ECX in that order; the
    // thirteenth byte stays zero.
    std::memcpy(text, &b, 4);
    std::memcpy(text + 4, &d, 4);
    std::memcpy(text + 8, &c, 4);
    vendor = text;
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return false;
    features = d;
    return true;
#else
    (void)vendor;
    (void)features;
    return false;
#endif
}

bool FolderSize(const std::string& path, int64_t& size) {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int64_t total = 0;
    if (!AddFolderSize(fd, total))
        return false;
    size = total;
    return true;
}

bool DriveTotalSize(const std::string& path, int64_t& size) {
    struct statvfs st;
    if (::statvfs(path.c_str(), &st) != 0)
        return false;
    // f_blocks counts in units of f_frsize, not f_bsize; 1000 blocks of 4096 give 4096000 bytes.
    size = static_cast<int64_t>(st.f_blocks) * static_cast<int64_t>(st.f_frsize);
    return true;
}

bool DriveAvailableSpace(const std::string& path, int64_t& size) {
    struct statvfs st;
    if (::statvfs(path.c_str(), &st) != 0)
        return false;
    // f_bavail leaves out the blocks reserved for privileged users, which f_bfree would include.
    size = static_cast<int64_t>(st.f_bavail) * static_cast<int64_t>(st.f_frsize);
    return true;
}

std::string ErrorText(int code) {
    char buf[1024] = {};
    // The GNU form returns a pointer that may or may not be buf.
    const char* text = ::strerror_r(code, buf, sizeof buf);
    std::string out = text ? text : "";
    if (out.rfind("Unknown error", 0) == 0)
        return std::string();
    return out;
}

} // namespace vexa::os
