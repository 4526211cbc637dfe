#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vexa::zip {

// Where an archive being written goes: a file or a block of memory. Writes append; WriteAt patches
// bytes already written (header fields known only after an entry's data).
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool Write(const void* data, std::size_t size) = 0;
    virtual bool WriteAt(std::uint64_t offset, const void* data, std::size_t size) = 0;
    virtual std::uint64_t Position() const = 0;
    // Completes the output; false when anything could not be written.
    virtual bool Finish() = 0;
};

class FileSink : public ByteSink {
public:
    // Creates or truncates the file; null when it cannot be opened for writing.
    static std::unique_ptr<FileSink> Create(const std::string& path);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    bool Write(const void* data, std::size_t size) override;
    bool WriteAt(std::uint64_t offset, const void* data, std::size_t size) override;
    std::uint64_t Position() const override { return m_position; }
    bool Finish() override;

private:
    explicit FileSink(int fd);
    bool Flush();
    bool WriteAll(const void* data, std::size_t size, std::int64_t offset);

    int m_fd;
    std::uint64_t m_position = 0;
    std::vector<std::uint8_t> m_buffer;
};

class MemorySink : public ByteSink {
public:
    // Appends to target, which must outlive the sink.
    explicit MemorySink(std::vector<std::uint8_t>& target) : m_target(target), m_start(target.size()) {}

    bool Write(const void* data, std::size_t size) override;
    bool WriteAt(std::uint64_t offset, const void* data, std::size_t size) override;
    std::uint64_t Position() const override { return m_target.size() - m_start; }
    bool Finish() override { return true; }

private:
    std::vector<std::uint8_t>& m_target;
    std::size_t m_start;
};

} // namespace vexa::zip
