#pragma once

#include <cstdint>
#include <string>

// A point in time as the data set records keep it: 100-nanosecond intervals since 1 January 1601
// UTC, split into two 32-bit halves, the low half first.
struct FILETIME {
    uint32_t dwLowDateTime = 0;
    uint32_t dwHighDateTime = 0;
};

namespace FileTimes {

// The time in 100-nanosecond intervals since 1601.
int64_t ToTicks(const FILETIME& time);
FILETIME FromUnix(int64_t seconds, int64_t nanoseconds);
// Whole seconds since 1970 (rounded down).
int64_t ToUnixSeconds(const FILETIME& time);
FILETIME Now();

// Creation and last write time of a file or folder (found through the path resolver). Creation is
// the birth time where the file system records one, else the last write time. False, both
// untouched, when the path cannot be looked up.
bool Query(const std::string& path, FILETIME& created, FILETIME& modified);

// Whether a is later than b when both are read as local calendar times to the second.
bool LaterLocalSecond(const FILETIME& a, const FILETIME& b);

} // namespace FileTimes
