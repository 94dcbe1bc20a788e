#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Allocator.h"

namespace engine {
namespace {

// Many small blocks freed at once, as when a screen of nodes is torn down: none is kept back in
// a fast bin, to be merged later all at once by a large free.
TEST(Allocator, SmallBlocksFreedInBulkAreNotKeptInFastBins) {
    tuneAllocator();
    std::vector<void*> blocks;
    for (int i = 0; i < 4000; ++i) blocks.push_back(std::malloc(32 + 16 * (i % 4)));
    // Every other block, so that no freed block can merge with a freed neighbour.
    for (std::size_t i = 0; i < blocks.size(); i += 2) std::free(blocks[i]);
    EXPECT_EQ(mallinfo2().fsmblks, 0u);
    EXPECT_EQ(mallinfo2().smblks, 0u);
    for (std::size_t i = 1; i < blocks.size(); i += 2) std::free(blocks[i]);
}

}  // namespace
}  // namespace engine
