#include <gtest/gtest.h>

#include "engine/render/RenderQueue.h"

namespace engine {
namespace {

Texture* fakeTexture(int n) {
    return reinterpret_cast<Texture*>(static_cast<intptr_t>(n * 16));
}

TEST(RenderQueue, ConsecutiveQuadsOfOneTextureShareABatch) {
    RenderQueue queue;
    Quad quad;
    queue.add(fakeTexture(1), quad);
    queue.add(fakeTexture(1), quad);
    queue.add(fakeTexture(2), quad);
    queue.add(fakeTexture(1), quad);
    ASSERT_EQ(queue.batches().size(), 3u);
    EXPECT_EQ(queue.batches()[0].quadCount, 2u);
    EXPECT_EQ(queue.batches()[2].firstQuad, 3u);
}

TEST(RenderQueue, ClipSplitsBatchesAndNests) {
    RenderQueue queue;
    Quad quad;
    queue.add(fakeTexture(1), quad);
    queue.pushClip({0, 0, 100, 100});
    queue.add(fakeTexture(1), quad);
    queue.pushClip({50, 50, 100, 100});
    queue.add(fakeTexture(1), quad);
    queue.popClip();
    queue.popClip();
    queue.add(fakeTexture(1), quad);
    ASSERT_EQ(queue.batches().size(), 4u);
    EXPECT_FALSE(queue.batches()[0].clipped);
    EXPECT_EQ(queue.batches()[1].clip, Rect(0, 0, 100, 100));
    EXPECT_EQ(queue.batches()[2].clip, Rect(50, 50, 50, 50));
    EXPECT_FALSE(queue.batches()[3].clipped);
}

TEST(RenderQueue, ClearKeepsNothingAndExtraPopIsHarmless) {
    RenderQueue queue;
    queue.add(nullptr, Quad{});
    queue.popClip();
    queue.clear();
    EXPECT_TRUE(queue.quads().empty());
    EXPECT_TRUE(queue.batches().empty());
}

}  // namespace
}  // namespace engine
