#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Allocator.h"

namespace engine {

// Buffers at least this large are mapped from the system rather than taken from the heap, as
// the C allocator does once `tuneAllocator` has run.
inline constexpr std::size_t kMappedPixelBytes = kMappedBlockBytes;

// Memory for `bytes` of pixels, zero-filled when mapped; throws std::bad_alloc when exhausted,
// as operator new does.
void* allocatePixelMemory(std::size_t bytes);
// Gives back memory from `allocatePixelMemory` of the same size.
void releasePixelMemory(void* memory, std::size_t bytes) noexcept;

// The allocator of decoded pictures. Pictures are large and come and go with the screens; in
// the heap, glibc keeps a freed one's pages (it raises its own mapping threshold after the
// first large free), so a game's resident memory would grow with every picture ever shown.
// Mapped directly, a dropped picture's memory goes back to the system at once.
template <typename T>
struct PixelAllocator {
    using value_type = T;

    PixelAllocator() = default;
    // Rebinding, as the standard containers need.
    template <typename U>
    explicit PixelAllocator(const PixelAllocator<U>& /*other*/) {}

    // Room for `count` values.
    [[nodiscard]] T* allocate(std::size_t count) {
        return static_cast<T*>(allocatePixelMemory(count * sizeof(T)));
    }
    // Gives back room for `count` values.
    void deallocate(T* memory, std::size_t count) noexcept {
        releasePixelMemory(memory, count * sizeof(T));
    }
    // Every instance can free what any other allocated.
    bool operator==(const PixelAllocator& /*other*/) const { return true; }
};

// RGBA bytes of a picture.
using PixelBytes = std::vector<uint8_t, PixelAllocator<uint8_t>>;

}  // namespace engine
