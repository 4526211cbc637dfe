/*
 * Appends output to a file through a memory buffer, or straight to a caller's vector, and patches
 * bytes already written. In the file form, appended bytes wait in the buffer until the next write
 * would overfill it. A patch, an oversized write and the finish flush it first, so the file keeps
 * its order.
 */
#include "platform/zip/byte_sink.h"

#include "platform/zip/zip_entry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vexa::zip {

std::unique_ptr<FileSink> FileSink::Create(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<FileSink>(new FileSink(fd));
}

FileSink::FileSink(int fd) : m_fd(fd) {
    m_buffer.reserve(kBufferSize);
}

FileSink::~FileSink() {
    if (m_fd >= 0)
        ::close(m_fd);
}

// A negative offset selects write() at the descriptor's own position. Otherwise pwrite() is used,
// which leaves that position alone, so later appends still land at the end. Partial writes loop
// until nothing is left.
bool FileSink::WriteAll(const void* data, std::size_t size, std::int64_t offset) {
    auto* in = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t put = offset < 0 ? ::write(m_fd, in, size) : ::pwrite(m_fd, in, size, offset);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        in += put;
        size -= static_cast<std::size_t>(put);
        if (offset >= 0)
            offset += put;
    }
    return true;
}

bool FileSink::Flush() {
    if (m_buffer.empty())
        return true;
    bool ok = WriteAll(m_buffer.data(), m_buffer.size(), -1);
    m_buffer.clear();
    return ok;
}

bool FileSink::Write(const void* data, std::size_t size) {
    if (m_fd < 0)
        return false;
    // Bytes still in the buffer count too, so the position is the logical end of the output, not
    // the file's current length.
    m_position += size;
    if (m_buffer.size() + size <= kBufferSize) {
        auto* in = static_cast<const std::uint8_t*>(data);
        m_buffer.insert(m_buffer.end(), in, in + size);
        return true;
    }
    return Flush() && WriteAll(data, size, -1);
}

bool FileSink::WriteAt(std::uint64_t offset, const void* data, std::size_t size) {
    if (m_fd < 0 || offset + size > m_position)
        return false;
    // The range to patch may still sit in the buffer, so it has to reach the file before pwrite()
    // goes over it.
    return Flush() && WriteAll(data, size, static_cast<std::int64_t>(offset));
}

bool FileSink::Finish() {
    if (m_fd < 0)
        return false;
    bool ok = Flush();
    if (::close(m_fd) != 0)
        ok = false;
    m_fd = -1;
    return ok;
}

bool MemorySink::Write(const void* data, std::size_t size) {
    auto* in = static_cast<const std::uint8_t*>(data);
    m_target.insert(m_target.end(), in, in + size);
    return true;
}

bool MemorySink::WriteAt(std::uint64_t offset, const void* data, std::size_t size) {
    if (offset + size > Position())
        return false;
    std::memcpy(m_target.data() + m_start + offset, data, size);
    return true;
}

} // namespace vexa::zip
