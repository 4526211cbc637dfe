#pragma once
// Asking the memory early for a span of an object's fields.

// Asks the memory for every cache line that holds a byte of [first, end).
inline void PrefetchSpan(const void* first, const void* end) {
    const char* at = static_cast<const char*>(first);
    const char* last = static_cast<const char*>(end) - 1;
    for (; at < last; at += 64)
        __builtin_prefetch(at);
    __builtin_prefetch(last);
}
