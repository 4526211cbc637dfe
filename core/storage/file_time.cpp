/*
 * Converts between Unix time and 100-nanosecond ticks since 1601, reads file times and compares
 * times by the local clock. FromUnix adds the distance between the two epochs and ToUnixSeconds
 * takes it off again. Now and Query build their results with FromUnix, and LaterLocalSecond goes
 * back through ToUnixSeconds.
 */
#include "core/storage/file_time.h"

#include "platform/os/path_resolve.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <tuple>

namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kEpochDelta = 11644473600LL;
constexpr int64_t kTicksPerSecond = 10000000LL;

auto LocalFields(const FILETIME& time) {
    const time_t seconds = static_cast<time_t>(FileTimes::ToUnixSeconds(time));
    struct tm local {};
    localtime_r(&seconds, &local);
    // Ordered from year down to second, so comparing two tuples compares the times field by field.
    return std::make_tuple(local.tm_year, local.tm_mon, local.tm_mday, local.tm_hour, local.tm_min,
                           local.tm_sec);
}

} // namespace

int64_t FileTimes::ToTicks(const FILETIME& time) {
    // The high half is widened first, since shifting a 32-bit value by 32 is undefined.
    return static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

FILETIME FileTimes::FromUnix(int64_t seconds, int64_t nanoseconds) {
    // Second 1 with 250 nanoseconds gives 116444736010000002: the remainder below 100 nanoseconds
    // is dropped.
    const uint64_t ticks =
        static_cast<uint64_t>((seconds + kEpochDelta) * kTicksPerSecond + nanoseconds / 100);
    FILETIME time;
    time.dwLowDateTime = static_cast<uint32_t>(ticks & 0xFFFFFFFFu);
    time.dwHighDateTime = static_cast<uint32_t>(ticks >> 32);
    return time;
}

int64_t FileTimes::ToUnixSeconds(const FILETIME& time) {
    const int64_t ticks = ToTicks(time);
    int64_t seconds = ticks / kTicksPerSecond;
    // Division rounds towards zero, so a negative count with a remainder needs one less: -1 tick
    // becomes second -1, not 0.
    if (ticks % kTicksPerSecond < 0)
        --seconds;
    return seconds - kEpochDelta;
}

FILETIME FileTimes::Now() {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return FromUnix(now.tv_sec, now.tv_nsec);
}

bool FileTimes::Query(const std::string& path, FILETIME& created, FILETIME& modified) {
    if (path.empty())
        return false;
    const std::string native = vexa::os::ResolvePath(path);
    struct statx st {};
    if (::statx(AT_FDCWD, native.c_str(), 0, STATX_MTIME | STATX_BTIME, &st) != 0)
        return false;
    modified = FromUnix(st.stx_mtime.tv_sec, st.stx_mtime.tv_nsec);
    // The mask tells whether the file system supplied a birth time.
    created = (st.stx_mask & STATX_BTIME) ? FromUnix(st.stx_btime.tv_sec, st.stx_btime.tv_nsec) : modified;
    return true;
}

bool FileTimes::LaterLocalSecond(const FILETIME& a, const FILETIME& b) {
    return LocalFields(a) > LocalFields(b);
}
