#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Machine facts and small file-system services behind the core library's system helpers.
namespace vexa::os {

// Fills buf with bytes from the kernel's random source; false when none can be had.
bool RandomBytes(void* buf, std::size_t size);

// The folder for temporary files ($TMPDIR when it names a folder, else /tmp), ending in '/'.
std::string TempFolder();

// Creates a new empty file "<folder><prefix>XXXXXX<extension>" that did not exist before and
// returns its path; empty on failure. The prefix must not hold a separator.
std::string CreateUniqueFile(const std::string& folder, const std::string& prefix,
                             const std::string& extension);

// Creates a folder only the user can enter (mode 0700). An existing folder is accepted only when
// it is a real folder (no link) of this user that nobody else can enter.
bool MakePrivateFolder(const std::string& path);

// The host's name, "" when the system gives none.
std::string HostName();

// Processor vendor text and the feature flags (leaf 1, EDX); false on processors without CPUID.
bool CpuIdentity(std::string& vendor, uint32_t& features);

// Bytes in the files below a folder, links not followed; false when the folder cannot be read.
bool FolderSize(const std::string& path, int64_t& size);
// Total and user-available bytes of the file system holding path.
bool DriveTotalSize(const std::string& path, int64_t& size);
bool DriveAvailableSpace(const std::string& path, int64_t& size);

// The system's text for an error number, "" when it has none.
std::string ErrorText(int code);

} // namespace vexa::os
