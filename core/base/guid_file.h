#pragma once

#include "platform/os/file_lock.h"

#include <string>

// The identifier file "guid.ini" shared by every process of an installation, and the lock that
// makes its read-increment-write atomic across them. It lives in the system data folder, which
// moves with UserData when the installation root is read-only.
namespace vexa::base {

inline constexpr const char* kGuidSection = "GUID";

// The full path of "guid.ini" in the system data folder.
std::string GuidIniPath();

// Holds an exclusive advisory lock on "guid.lock" beside "guid.ini" for its lifetime, creating the
// system data folder first when it is missing. The lock lives in its own file because writing the
// INI file replaces it by a rename.
class GuidFileLock {
public:
    GuidFileLock();
    bool Held() const { return m_lock.Held(); }

private:
    vexa::os::FileLock m_lock;
};

// Gives the installation its host number on first use. When "guid.ini" is missing, or its "HostID"
// is missing, empty or -1, writes a random host number from the system's random source, in 1…32767
// (the hosts whose identifiers are positive), and "BasicID" 2 when that key is missing too. Any
// other file is left exactly as it is. Called under GuidFileLock, so processes racing on a fresh
// installation agree on one number. False when the number cannot be drawn or stored.
bool EnsureHostId();

// Reads a decimal number as a stream would; false when none can be read.
bool ParseStreamInt(const std::string& text, int base, long long& value);

} // namespace vexa::base
