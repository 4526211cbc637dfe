#include "platform/os/whole_file.h"

#include "platform/os/hex_digits.h"
#include "platform/os/owned_paths.h"
#include "platform/os/system_info.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vexa::os {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A hidden name beside the target that no other writer picks: ".<name>.tmp-<random>". A name too long to
// take the marks around it is shortened (never inside a UTF-8 character), so any target can be replaced.
bool TempNameBeside(const std::string& path, std::string& temp) {
    unsigned char r[8];
    if (!RandomBytes(r, sizeof r))
        return false;
    constexpr std::size_t kMaxComponent = 255;
    constexpr std::size_t kMarks = 1 + 5 + 2 * sizeof r; // '.', ".tmp-" and the random digits
    std::string::size_type cut = path.rfind('/');
    temp = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    std::string name = path.substr(cut == std::string::npos ? 0 : cut + 1);
    if (name.size() > kMaxComponent - kMarks) {
        std::size_t keep = kMaxComponent - kMarks;
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
            --keep;
        name.resize(keep);
    }
    temp += '.';
    temp += name;
    temp += ".tmp-";
    for (unsigned char b : r)
        AppendHexByte(temp, b, false);
    return true;
}

// Claims are kept by absolute path: the working directory may change before the process ends.
std::string AbsolutePath(const std::string& path) {
    if (!path.empty() && path[0] == '/')
        return path;
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd))
        return path;
    return std::string(cwd) + "/" + path;
}

// fsync of the folder holding path; a file system that cannot sync folders is not a failure.
bool SyncFolderOf(const std::string& path) {
    const std::string::size_type cut = path.rfind('/');
    const std::string folder = cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool ok = ::fsync(fd) == 0 || (errno != EIO && errno != ENOSPC);
    ::close(fd);
    return ok;
}

} // namespace

ReplacingFile::ReplacingFile(const std::string& target) : m_target(target) {
    if (target.empty() || target.back() == '/')
        return;
    for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
        std::string temp;
        if (!TempNameBeside(target, temp))
            return;
        // 0666 so a new file gets the usual permissions, the umask applied by the kernel.
        m_fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            m_path = std::move(temp);
        else if (errno != EEXIST)
            return;
    }
    // A process killed before the rename leaves the file to the next start, which removes it.
    if (!m_path.empty()) {
        m_claim = AbsolutePath(m_path);
        ClaimFile(m_claim);
    }
}

ReplacingFile::~ReplacingFile() {
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_path.empty()) {
        ::unlink(m_path.c_str());
        ReleaseClaim(m_claim);
    }
}

bool ReplacingFile::Commit() {
    if (m_fd < 0)
        return false;
    struct stat old {};
    const bool keepMode = ::stat(m_target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    // The data reaches the disk before the rename, so a crash leaves the old file or the new one.
    bool ok = (!keepMode || ::fchmod(m_fd, old.st_mode & 07777) == 0) && ::fdatasync(m_fd) == 0;
    ok = ::close(m_fd) == 0 && ok;
    m_fd = -1;
    ok = ok && ::rename(m_path.c_str(), m_target.c_str()) == 0;
    if (!ok)
        ::unlink(m_path.c_str());
    ReleaseClaim(m_claim);
    m_path.clear();
    // The rename itself reaches the disk with its folder.
    return ok && SyncFolderOf(m_target);
}

bool WriteFileReplacing(const std::string& path, std::string_view bytes) {
    ReplacingFile file(path);
    return file.Fd() >= 0 && WriteAll(file.Fd(), bytes) && file.Commit();
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return false;
    }
    // Read straight into the result: a page file can be tens of megabytes, and a bounce buffer would
    // copy every byte once more. A file that grows while it is read is still read to its end.
    std::string out;
    std::size_t filled = 0;
    out.resize(static_cast<std::size_t>(st.st_size) + 1);
    for (;;) {
        if (filled == out.size())
            out.resize(out.size() + 65536);
        ssize_t n = ::read(fd, out.data() + filled, out.size() - filled);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            errno = error;
            return false;
        }
        if (n == 0)
            break;
        filled += static_cast<std::size_t>(n);
    }
    out.resize(filled);
    ::close(fd);
    bytes = std::move(out);
    return true;
}

} // namespace vexa::os
