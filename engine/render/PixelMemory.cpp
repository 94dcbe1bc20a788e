/*
 * Takes large pixel buffers from anonymous mappings and smaller ones from the heap; release
 * repeats the size comparison to pick the matching call, so it needs the size that was allocated.
 */
#include "engine/render/PixelMemory.h"

#include <sys/mman.h>

#include <new>

namespace engine {

void* allocatePixelMemory(std::size_t bytes) {
    if (bytes < kMappedPixelBytes) return ::operator new(bytes);
    void* memory =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    return memory;
}

void releasePixelMemory(void* memory, std::size_t bytes) noexcept {
    if (!memory) return;
    if (bytes < kMappedPixelBytes) {
        ::operator delete(memory);
    } else {
        ::munmap(memory, bytes);
    }
}

}  // namespace engine
