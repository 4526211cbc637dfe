#include "platform/os/whole_file.h"

#include "platform/os/hex_digits.h"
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

// A hidden name beside the target that no other writer picks: ".<name>.tmp-<random>".
bool TempNameBeside(const std::string& path, std::string& temp) {
    unsigned char r[8];
    if (!RandomBytes(r, sizeof r))
        return false;
    std::string::size_type cut = path.rfind('/');
    temp = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    temp += '.';
    temp.append(path, cut == std::string::npos ? 0 : cut + 1, std::string::npos);
    temp += ".tmp-";
    for (unsigned char b : r)
        AppendHexByte(temp, b, false);
    return true;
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
}

ReplacingFile::~ReplacingFile() {
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_path.empty())
        ::unlink(m_path.c_str());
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
    m_path.clear();
    return ok;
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
