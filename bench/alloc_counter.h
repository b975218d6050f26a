#pragma once

// Counts the bytes the program holds on the heap, and the peak since the last reset, by
// replacing the global allocation functions. Include in exactly one translation unit.

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace orvane::bench {
inline std::atomic<long long> g_heapBytes{0};
inline std::atomic<long long> g_heapPeak{0};
inline void ResetHeapPeak() { g_heapPeak = g_heapBytes.load(); }
}  // namespace orvane::bench

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    const long long now = orvane::bench::g_heapBytes += malloc_usable_size(p);
    long long peak = orvane::bench::g_heapPeak.load();
    while (now > peak && !orvane::bench::g_heapPeak.compare_exchange_weak(peak, now)) {
    }
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    orvane::bench::g_heapBytes -= malloc_usable_size(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
// The library's temporary buffers (stable sorting) come from the nothrow forms.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
