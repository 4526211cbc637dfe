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

bool WriteFileReplacing(const std::string& path, std::string_view bytes) {
    if (path.empty() || path.back() == '/')
        return false;
    struct stat old {};
    const bool keepMode = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        if (!TempNameBeside(path, temp))
            return false;
        // 0666 so a new file gets the usual permissions, the umask applied by the kernel.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    // The data reaches the disk before the rename, so a crash leaves the old file or the new one.
    bool ok =
        WriteAll(fd, bytes) && (!keepMode || ::fchmod(fd, old.st_mode & 07777) == 0) && ::fdatasync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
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
    std::string out;
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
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
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    bytes = std::move(out);
    return true;
}

} // namespace vexa::os
