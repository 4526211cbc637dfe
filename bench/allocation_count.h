#pragma once
// Counts every heap allocation of the benchmark program, so a benchmark can show what its timed loop
// allocates. Include it in exactly one source of a program: it replaces the global operator new.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace vexa::bench {

inline std::atomic<int64_t> g_allocations{0};

// Allocations made so far in the whole process.
inline int64_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

} // namespace vexa::bench

__attribute__((noinline)) void* operator new(std::size_t size) {
    vexa::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
