#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "FrameTimeLog.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

// Resident memory of this process in bytes.
long residentBytes() {
    return host::FrameTimeLog::residentKilobytes() * 1024;
}

TEST(PixelMemory, ADroppedPictureGivesItsMemoryBackToTheSystem) {
    // A large block freed first: glibc then keeps blocks up to its size in the heap, as it does
    // once a game has dropped its first big picture.
    void* block = std::malloc(16 << 20);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, 16 << 20);
    std::free(block);

    constexpr size_t kPictureBytes = 8 << 20;
    const long before = residentBytes();
    {
        Image picture{1024, 2048, PixelBytes(kPictureBytes, 7)};
        EXPECT_GT(residentBytes() - before, static_cast<long>(kPictureBytes) * 3 / 4);
    }
    EXPECT_LT(residentBytes() - before, 1 << 20);
}

TEST(PixelMemory, SmallAndLargeBuffersKeepTheirBytesThroughGrowth) {
    PixelBytes bytes(16, 3);
    bytes.resize(kMappedPixelBytes * 2, 9);
    EXPECT_EQ(bytes[15], 3);
    EXPECT_EQ(bytes[16], 9);
    EXPECT_EQ(bytes.back(), 9);
}

}  // namespace
}  // namespace engine
