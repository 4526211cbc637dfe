#pragma once

// Record layouts of the zip format shared by the reader and the writer: little-endian fields and
// signatures.

#include <cstddef>
#include <cstdint>

namespace vexa::zip::format {

inline constexpr std::uint32_t kLocalHeaderSig = 0x04034b50;     // "PK" 3 4
inline constexpr std::uint32_t kCentralHeaderSig = 0x02014b50;   // "PK" 1 2
inline constexpr std::uint32_t kLocalHeaderSigOV = 0x0403564f;   // "OV" 3 4
inline constexpr std::uint32_t kCentralHeaderSigOV = 0x0201564f; // "OV" 1 2
inline constexpr std::uint32_t kEndOfCentralDirSig = 0x06054b50;
inline constexpr std::uint32_t kZip64LocatorSig = 0x07064b50;
inline constexpr std::uint32_t kDataDescriptorSig = 0x08074b50;

inline constexpr std::size_t kLocalHeaderSize = 30;
inline constexpr std::size_t kCentralHeaderSize = 46;
inline constexpr std::size_t kEndOfCentralDirSize = 22;
inline constexpr std::size_t kZip64LocatorSize = 20;
inline constexpr std::size_t kMaxComment = 65535;
// The external attribute bit a DOS host sets on a folder.
inline constexpr std::uint32_t kDosDirectory = 0x10;

inline std::uint16_t Get16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t Get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void Put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Put32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

} // namespace vexa::zip::format
