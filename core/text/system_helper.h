#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A new GUID in registry form: braces, upper-case hexadecimal, 8-4-4-4-12; empty on failure.
std::string OVCreateGuid();
// Processor vendor, "-", decimal feature flags; empty where the processor gives no identification.
std::string OVGetCpuID();
// The host name, "unknown" when the system has none.
std::string OVGetComputerName();

// A name for a temporary file: the temporary folder, up to three characters of the prefix, a unique
// part and ".tmp", then the suffix. The file that reserved the name is deleted again, so the caller
// creates it at once.
std::string GetTempFileOfTempPath(const std::string& prefix, const std::string& suffix);
// A new folder in the temporary folder named by a fresh GUID, private to the user, ending in "/".
std::string GetGuidTempPath();

// False when the folder or file system cannot be read.
bool GetFolderSize(const std::string& path, int64_t& size);
bool GetDriverTolSize(const std::string& path, int64_t& size);
bool GetDriverAvailableSpace(const std::string& path, int64_t& size);

// Now in UTC as an automation date (days since 30 December 1899), to the second.
double GetCurrentSystemTime();
// The automation date of a time given in seconds since 1970 (UTC).
double VariantTimeFromUnixSeconds(int64_t seconds);

// The system's text for an error number, at most 1,023 bytes; "Unknown error!" when it has none.
// The module argument is kept for callers and not used.
std::string FormatMessageA(uint32_t code, const void* module);

// Mounts a network share ("\\server\share", "//server/share" or a location such as "smb://server/share")
// with "gio mount", which gets user (a "DOMAIN\user" names the domain), domain and password on its
// standard input, never on its command line. Waits for the mount; 1 when it succeeded, else 0 with the
// reason in error (never holding the password).
int OpenShareFolder(const char* share, const char* user, const char* password, std::string& error);

// Writes the cells as quoted CSV, columns cells to a line; a last incomplete line keeps its trailing
// comma and has no line feed. False for a column count below 1 or a file that cannot be written.
bool SaveCSVFile(int columns, const std::vector<std::string>& cells, const std::string& path);
bool SaveCSVFile(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows,
                 const std::string& path);
