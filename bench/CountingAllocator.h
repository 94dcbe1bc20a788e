#pragma once
// A counting allocator for benchmarks that show a steady state without heap allocation: every
// operator new of the program passes here. Include it in exactly one file of a benchmark.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench_support {

// Heap allocations made by the program so far.
inline std::atomic<long> allocations{0};

}  // namespace bench_support

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    bench_support::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
