#pragma once

#include "platform/os/file_lock.h"

#include <string>

// The identifier file "guid.ini" shared by every process of an installation, and the lock that
// makes its read-increment-write atomic across them.
namespace vexa::base {

inline constexpr const char* kGuidSection = "GUID";

// The full path of "guid.ini" in the system data folder.
std::string GuidIniPath();

// Holds an exclusive advisory lock on "guid.lock" beside "guid.ini" for its lifetime. The lock
// lives in its own file because writing the INI file replaces it by a rename.
class GuidFileLock {
public:
    GuidFileLock();

    bool Held() const { return m_lock.Held(); }

private:
    vexa::os::FileLock m_lock;
};

// Reads a decimal number as a stream would; false when none can be read.
bool ParseStreamInt(const std::string& text, int base, long long& value);

} // namespace vexa::base
