// Counts the program's heap allocations, so that a benchmark can report
// allocations per item (the allocation test of the renderer uses it too).
// Include it in exactly one file of a program: it replaces the global
// allocation functions.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench
{
inline std::atomic<long> gAllocations{0};

inline long Allocations()
{
    return gAllocations.load(std::memory_order_relaxed);
}
} // namespace bench

// The replacements pair malloc with free, which the compiler cannot see
// through when it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
