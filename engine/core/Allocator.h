#pragma once

#include <cstddef>

namespace engine {

// Blocks at least this large are mapped from the system on their own rather than taken from
// the heap.
inline constexpr std::size_t kMappedBlockBytes = 128 * 1024;

// Sets the C allocator's policy for a game's memory; harmless to call again.
// - Every block of at least `kMappedBlockBytes` is mapped on its own from now on, as pictures'
//   memory is (the decoder's surfaces, the GL driver's texture copies). Left to itself, glibc
//   raises its mapping threshold to the largest block freed so far and keeps freed blocks below
//   it in the heap, so every picture dropped after the first big one would stay resident.
// - Small blocks are merged with their free neighbours as they are freed, not kept apart in
//   glibc's fast bins. Otherwise, freeing one large block after many small ones merges every
//   kept small block at once: tearing down a screen of thousands of animated nodes then took
//   from 8 to 25 ms from run to run, and over half of it was that merge.
void tuneAllocator();

}  // namespace engine
