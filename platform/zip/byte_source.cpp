/*
 * Serves exact-length reads at any offset, from a file through pread() or from memory through a
 * copy, after checking the range against a size fixed when the source is made.
 */
#include "platform/zip/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vexa::zip {

std::unique_ptr<FileSource> FileSource::Open(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    // Only a regular file has an st_size that can serve as the bound for reads, so a folder or a
    // pipe is turned away.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileSource>(new FileSource(fd, static_cast<std::uint64_t>(st.st_size)));
}

FileSource::~FileSource() {
    ::close(m_fd);
}

bool FileSource::ReadAt(std::uint64_t offset, void* data, std::size_t size) {
    // Subtracting avoids the wraparound of offset + size: with 100 bytes, offset 90 and size 20,
    // 20 > 10 fails.
    if (offset > m_size || size > m_size - offset)
        return false;
    auto* out = static_cast<char*>(data);
    while (size > 0) {
        ssize_t got = ::pread(m_fd, out, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the file ended before its recorded size.
        if (got <= 0)
            return false;
        out += got;
        offset += static_cast<std::uint64_t>(got);
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool MemorySource::ReadAt(std::uint64_t offset, void* data, std::size_t size) {
    if (offset > m_size || size > m_size - offset)
        return false;
    if (size > 0)
        std::memcpy(data, m_data + offset, size);
    return true;
}

} // namespace vexa::zip
