#pragma once
// Current and peak heap bytes of a benchmark program: everything allocated through operator new (the aligned
// forms too, which memory resources use) and, once CountPugixml ran, through pugixml. Include it in exactly one source of a program: it replaces the global
// operator new and delete.

#include <malloc.h>
#include <pugixml.hpp>

#include <atomic>
#include <cstdlib>
#include <new>

namespace vexa::bench {

inline std::atomic<long long> g_heapCurrent{0};
inline std::atomic<long long> g_heapPeak{0};

// Counts a block malloc or aligned_alloc gave; null passes through.
inline void* HeapCount(void* p) {
    if (!p)
        return nullptr;
    const long long now = g_heapCurrent += static_cast<long long>(malloc_usable_size(p));
    long long peak = g_heapPeak.load();
    while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

inline void* HeapCounted(std::size_t size) {
    return HeapCount(std::malloc(size ? size : 1));
}

inline void* HeapCountedAligned(std::size_t size, std::align_val_t align) {
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc takes a size that is a multiple of the alignment.
    return HeapCount(std::aligned_alloc(a, ((size ? size : 1) + a - 1) / a * a));
}

inline void HeapUncounted(void* p) {
    if (!p)
        return;
    g_heapCurrent -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

// pugixml allocates through the counters from then on; call it before pugixml allocates anything.
inline bool CountPugixml() {
    static const bool done =
        (pugi::set_memory_management_functions([](size_t size) { return HeapCounted(size); }, &HeapUncounted),
         true);
    return done;
}

// Starts a measurement: the peak restarts at the current heap, which is returned.
inline long long HeapMark() {
    const long long now = g_heapCurrent.load();
    g_heapPeak = now;
    return now;
}

} // namespace vexa::bench

void* operator new(std::size_t size) {
    if (void* p = vexa::bench::HeapCounted(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    vexa::bench::HeapUncounted(p);
}
void operator delete[](void* p) noexcept {
    vexa::bench::HeapUncounted(p);
}
void operator delete(void* p, std::size_t) noexcept {
    vexa::bench::HeapUncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    vexa::bench::HeapUncounted(p);
}
// The nothrow forms too (std::stable_sort's buffer), so every block is freed by the side that made it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return vexa::bench::HeapCounted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return vexa::bench::HeapCounted(size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    vexa::bench::HeapUncounted(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    vexa::bench::HeapUncounted(p);
}
// The aligned forms.
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = vexa::bench::HeapCountedAligned(size, align))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return vexa::bench::HeapCountedAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return vexa::bench::HeapCountedAligned(size, align);
}
void operator delete(void* p, std::align_val_t) noexcept {
    vexa::bench::HeapUncounted(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    vexa::bench::HeapUncounted(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    vexa::bench::HeapUncounted(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    vexa::bench::HeapUncounted(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    vexa::bench::HeapUncounted(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    vexa::bench::HeapUncounted(p);
}
