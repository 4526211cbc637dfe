#pragma once
// Asking the memory early for a span of an object's fields.

// Asks the memory for every cache line from first to last (both included).
inline void PrefetchSpan(const void* first, const void* last) {
    const char* at = static_cast<const char*>(first);
    const char* end = static_cast<const char*>(last);
    for (; at < end; at += 64)
        __builtin_prefetch(at);
    __builtin_prefetch(end);
}
