#pragma once

#include "platform/zip/byte_sink.h"
#include "platform/zip/zip_entry.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vexa::zip {

// Writes a zip archive to a file or to memory, header signatures in the form chosen for the archive.
// Files are deflated, those under 5 bytes stored. With a password every file with content is encrypted
// with the traditional cipher (and followed by a data descriptor); folders and empty files are not.
// Sizes, offsets and the entry count are limited to the classic format: anything beyond is refused
// rather than written corrupt. Data streams through fixed 64 KiB buffers.
class ZipWriter {
public:
    ZipWriter();
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Creates (or truncates) the archive file.
    bool Create(const std::string& path, HeaderForm form = HeaderForm::Standard);
    // Appends the archive to target, which must outlive the writer.
    bool CreateInMemory(std::vector<std::uint8_t>& target, HeaderForm form = HeaderForm::Standard);
    bool IsOpen() const { return m_sink != nullptr; }

    void SetPassword(std::string password) { m_password = std::move(password); }
    // zlib level 0..9, or -1 for the default (6).
    void SetLevel(int level) { m_level = level; }
    void SetProgress(ProgressFn progress) { m_progress = std::move(progress); }

    // Entry names are relative paths with '/' between components; a '\' is stored as '/'.
    bool AddFile(const std::string& diskPath, const std::string& entryName);
    bool AddData(const std::string& entryName, const void* data, std::size_t size, std::time_t mtime = 0);
    bool AddDirectory(const std::string& entryName, std::time_t mtime = 0);

    // Writes the central directory and completes the output.
    bool Close();
    // Gives up after a failure: nothing more is written (a file is left without a central directory).
    void Abandon();

    std::size_t GetCount() const { return m_entries.size(); }
    const std::string& GetError() const { return m_error; }

private:
    using ReadFn = std::function<long long(std::uint8_t*, std::size_t)>; // bytes read, 0 at end, -1 on error

    bool Begin(std::unique_ptr<ByteSink> sink, HeaderForm form);
    bool AddEntry(const std::string& entryName, bool isDir, std::uint64_t size, std::time_t mtime,
                  std::uint32_t unixMode, const ReadFn& read);
    bool Fail(std::string what);

    std::unique_ptr<ByteSink> m_sink;
    HeaderForm m_form = HeaderForm::Standard;
    std::string m_password;
    int m_level = -1;
    ProgressFn m_progress;
    std::vector<EntryInfo> m_entries;
    bool m_broken = false; // a partial entry was written: the archive cannot be completed
    std::string m_error;
    std::vector<std::uint8_t> m_in;
    std::vector<std::uint8_t> m_out;
};

} // namespace vexa::zip
