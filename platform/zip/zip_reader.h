#pragma once

#include "platform/zip/byte_source.h"
#include "platform/zip/zip_entry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::zip {

// Reads a zip archive from a file or from memory. Local and central file headers may carry the
// standard or the "OV" signatures, header by header. Entries are stored, deflated or bzip2; traditional
// encryption is undone with the password set. Data streams through fixed 64 KiB buffers. Archives that
// need the 64-bit extensions, span volumes or use strong encryption are refused.
class ZipReader {
public:
    ZipReader();
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    bool Open(const std::string& path);
    // Borrows the bytes: they must outlive the reader.
    bool OpenMemory(const void* data, std::size_t size);
    bool OpenMemory(std::vector<std::uint8_t> data);
    void Close();
    bool IsOpen() const { return m_source != nullptr; }

    std::size_t GetCount() const { return m_entries.size(); }
    const EntryInfo& GetEntry(std::size_t index) const { return m_entries.at(index); }
    // Index of the entry stored under exactly this name; -1 when there is none.
    int FindEntry(std::string_view name) const;

    void SetPassword(std::string password) { m_password = std::move(password); }
    void SetProgress(ProgressFn progress) { m_progress = std::move(progress); }

    // Writes the entry below folder (which must exist) under its stored path, creating the folders on
    // the way. Refuses names that reach outside folder, link entries and paths through links. A file
    // left half-written by a failure is removed.
    bool ExtractTo(std::size_t index, const std::string& folder);
    // Appends the entry's data to out.
    bool ExtractToMemory(std::size_t index, std::vector<std::uint8_t>& out);

    // What went wrong last, for logs (no password in it).
    const std::string& GetError() const { return m_error; }

private:
    using ChunkFn = std::function<bool(const std::uint8_t*, std::size_t)>;

    bool Attach(std::unique_ptr<ByteSource> source);
    bool ReadDirectory();
    bool ReadData(std::size_t index, const ChunkFn& out);
    bool Fail(std::string what);

    std::unique_ptr<ByteSource> m_source;
    std::vector<EntryInfo> m_entries;
    std::uint64_t m_shift = 0; // bytes in front of the archive (an offset of 0 is at m_shift)
    std::string m_password;
    ProgressFn m_progress;
    std::string m_error;
    std::vector<std::uint8_t> m_in;
    std::vector<std::uint8_t> m_out;
};

} // namespace vexa::zip
