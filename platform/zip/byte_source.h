#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vexa::zip {

// Random-access bytes of an archive being read: a file or a block of memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Reads exactly size bytes at offset; false on a short read or an error.
    virtual bool ReadAt(std::uint64_t offset, void* data, std::size_t size) = 0;
};

class FileSource : public ByteSource {
public:
    // Null when the path is not a readable regular file.
    static std::unique_ptr<FileSource> Open(const std::string& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::uint64_t Size() const override { return m_size; }
    bool ReadAt(std::uint64_t offset, void* data, std::size_t size) override;

private:
    FileSource(int fd, std::uint64_t size) : m_fd(fd), m_size(size) {}
    int m_fd;
    std::uint64_t m_size;
};

class MemorySource : public ByteSource {
public:
    // Borrows the bytes: they must outlive the source.
    MemorySource(const void* data, std::size_t size)
        : m_data(static_cast<const std::uint8_t*>(data)), m_size(size) {}
    explicit MemorySource(std::vector<std::uint8_t> owned)
        : m_owned(std::move(owned)), m_data(m_owned.data()), m_size(m_owned.size()) {}

    std::uint64_t Size() const override { return m_size; }
    bool ReadAt(std::uint64_t offset, void* data, std::size_t size) override;

private:
    std::vector<std::uint8_t> m_owned;
    const std::uint8_t* m_data;
    std::size_t m_size;
};

} // namespace vexa::zip
