#pragma once
// Asking the memory early for a span of an object's fields.

#include <algorithm>
#include <cstddef>
#include <string>

// Asks the memory for every cache line from first to last (both included).
inline void PrefetchSpan(const void* first, const void* last) {
    const char* at = static_cast<const char*>(first);
    const char* end = static_cast<const char*>(last);
    for (; at < end; at += 64)
        __builtin_prefetch(at);
    __builtin_prefetch(end);
}

// The last byte that comparing a short string kept in an object may read. Its characters lie in the last
// 16 bytes of the string, and a vectorised compare loads a whole 32-byte block from the first of them: past
// the string's end, into the fields after it.
inline const char* LastByteComparedOf(const std::string& s) {
    constexpr std::size_t kShortChars = 16, kCompareBlock = 32;
    return reinterpret_cast<const char*>(&s) + sizeof(std::string) - kShortChars + kCompareBlock - 1;
}
