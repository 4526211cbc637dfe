/*
 * Tells folders and links apart from plain files by the stored name, the DOS attribute bit and the
 * Unix mode.
 */
#include "platform/zip/zip_entry.h"

#include "platform/zip/zip_format.h"

namespace vexa::zip {

namespace {
constexpr std::uint32_t kUnixHost = 3;
constexpr std::uint32_t kUnixTypeMask = 0170000;
constexpr std::uint32_t kUnixDirectory = 0040000;
constexpr std::uint32_t kUnixSymlink = 0120000;
} // namespace

bool EntryInfo::IsDirectory() const {
    if (!name.empty() && (name.back() == '/' || name.back() == '\\'))
        return true;
    if (externalAttributes & format::kDosDirectory)
        return true;
    // The mode sits in the upper 16 bits: attributes 0x41ED0010 give 040755, which the mask
    // reduces to 040000, a folder.
    return (versionMadeBy >> 8) == kUnixHost &&
           ((externalAttributes >> 16) & kUnixTypeMask) == kUnixDirectory;
}

bool EntryInfo::IsSymlink() const {
    return (versionMadeBy >> 8) == kUnixHost && ((externalAttributes >> 16) & kUnixTypeMask) == kUnixSymlink;
}

} // namespace vexa::zip
