#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace vexa::zip {

// Streaming buffer size for reading, writing, compressing and extracting.
inline constexpr std::size_t kBufferSize = 65536;
// The classic format counts entries in 16 bits and sizes and offsets in 32 bits; a size or offset of
// kMaxSize itself stands for the 64-bit extensions, so classic values stay below it.
inline constexpr std::size_t kMaxEntries = 65535;
inline constexpr std::uint64_t kMaxSize = 0xFFFFFFFFu;

// Which signatures the local and central-directory file headers carry: "PK" 3,4 / 1,2 or "OV" 3,4 / 1,2.
// Every other record keeps the standard signature.
enum class HeaderForm { Standard, OV };

enum Method : std::uint16_t { kStored = 0, kDeflated = 8, kBzip2 = 12 };

enum Flag : std::uint16_t {
    kFlagEncrypted = 0x0001,
    kFlagDataDescriptor = 0x0008,
    kFlagStrongEncryption = 0x0040,
    kFlagUtf8 = 0x0800,
};

// One entry as the central directory describes it.
struct EntryInfo {
    std::string name; // as stored: either separator may appear, directories end with one
    std::uint16_t versionMadeBy = 0;
    std::uint16_t flags = 0;
    std::uint16_t method = kStored;
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
    std::uint32_t crc32 = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::uint32_t externalAttributes = 0;
    std::uint32_t localHeaderOffset = 0;

    bool IsEncrypted() const { return (flags & kFlagEncrypted) != 0; }
    bool IsDirectory() const;
    // A Unix symbolic link (only a Unix host records the file type in the attributes).
    bool IsSymlink() const;
};

// Told, while one entry's data streams through, how many uncompressed bytes of it are done;
// returning false cancels the operation.
using ProgressFn = std::function<bool(std::uint64_t entryBytesDone)>;

} // namespace vexa::zip
