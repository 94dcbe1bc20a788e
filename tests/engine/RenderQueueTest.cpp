#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The texture numbered `n`, one pixel, made once.
Texture* fakeTexture(int n) {
    static std::map<int, RefPtr<Texture>> made;
    RefPtr<Texture>& texture = made[n];
    if (!texture) texture = Texture::create({1, 1, PixelBytes(4, 255)}, std::to_string(n), {});
    return texture.get();
}

// A square of `side` units with its bottom left corner at (x, y).
Quad quadAt(float x, float y, float side = 10) {
    Quad q;
    q.bottomLeft.position = {x, y};
    q.bottomRight.position = {x + side, y};
    q.topLeft.position = {x, y + side};
    q.topRight.position = {x + side, y + side};
    return q;
}

TEST(RenderQueue, ConsecutiveQuadsOfOneTextureShareABatch) {
    // Quads over one another keep their order, so only neighbours of one texture merge.
    RenderQueue queue(1);
    Quad quad = quadAt(0, 0);
    queue.add(fakeTexture(1), quad);
    queue.add(fakeTexture(1), quad);
    queue.add(fakeTexture(2), quad);
    queue.add(fakeTexture(1), quad);
    ASSERT_EQ(queue.batches().size(), 3u);
    EXPECT_EQ(queue.batches()[0].quadCount, 2u);
    EXPECT_EQ(queue.batches()[2].firstQuad, 3u);
}

// The 10 x 10 square at (x, y) turned an eighth of a turn about its centre: a diamond whose box
// is 14 units wide. Its corners' u tells it apart in the drawing order.
Quad diamondAt(float x, float y) {
    const float reach = 5 * std::sqrt(2.0f);
    const Vec2 centre{x + 5, y + 5};
    Quad q;
    q.bottomLeft.position = {centre.x, centre.y - reach};
    q.bottomRight.position = {centre.x + reach, centre.y};
    q.topLeft.position = {centre.x - reach, centre.y};
    q.topRight.position = {centre.x, centre.y + reach};
    return q;
}

// One quad of a drawing case: its texture, where its 10 x 10 square sits, the clip it is drawn
// in (none when empty), and whether it is turned into a diamond.
struct Step {
    int texture;
    float x, y;
    Rect clip = {};
    bool turned = false;
};

struct ReorderCase {
    const char* name;
    std::vector<Step> steps;
    // The batches expected, each as the squares' x positions in drawing order, and its texture.
    std::vector<std::pair<int, std::vector<float>>> batches;
};

// Adds the quads of `steps` to `queue`, each square's x kept in its corners' u.
void addSteps(RenderQueue& queue, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        const bool clipped = step.clip.size.width > 0;
        if (clipped) queue.pushClip(step.clip);
        Quad quad = step.turned ? diamondAt(step.x, step.y) : quadAt(step.x, step.y);
        quad.bottomLeft.u = step.x;
        queue.add(fakeTexture(step.texture), quad);
        if (clipped) queue.popClip();
    }
}

// The look-back alone, in batches of one texture each.
class RenderQueueReorder : public ::testing::TestWithParam<ReorderCase> {};

TEST_P(RenderQueueReorder, MovesOnlyQuadsThatOverlapNothingTheyPass) {
    const ReorderCase& c = GetParam();
    RenderQueue queue(1);
    addSteps(queue, c.steps);
    std::vector<std::pair<int, std::vector<float>>> drawn;
    for (const RenderQueue::Batch& batch : queue.batches()) {
        ASSERT_EQ(batch.textureCount, 1u);
        std::vector<float> xs;
        for (uint32_t i = 0; i < batch.quadCount; ++i)
            xs.push_back(queue.quads()[batch.firstQuad + i].bottomLeft.u);
        drawn.emplace_back(std::stoi(batch.textures[0]->name()), xs);
    }
    EXPECT_EQ(drawn, c.batches);
    size_t total = 0;
    for (const auto& batch : drawn) total += batch.second.size();
    EXPECT_EQ(queue.quads().size(), total);
}

const Rect kLeftClip{0, 0, 100, 100};
const Rect kRightClip{100, 0, 100, 100};

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderQueueReorder,
    ::testing::Values(
        ReorderCase{"ApartMerge",
                    {{1, 0, 0}, {2, 20, 0}, {1, 40, 0}, {2, 60, 0}},
                    {{1, {0, 40}}, {2, {20, 60}}}},
        ReorderCase{"OverlapKeepsOrder",
                    {{1, 0, 0}, {2, 20, 0}, {1, 25, 5}},
                    {{1, {0}}, {2, {20}}, {1, {25}}}},
        ReorderCase{"OverlapWithAnyQuadPassedKeepsOrder",
                    {{1, 0, 0}, {2, 50, 0}, {3, 80, 0}, {1, 85, 5}},
                    {{1, {0}}, {2, {50}}, {3, {80}}, {1, {85}}}},
        ReorderCase{"PassesSeveralBatchesItMissesAll",
                    {{1, 0, 0}, {2, 20, 0}, {3, 40, 0}, {1, 60, 0}},
                    {{1, {0, 60}}, {2, {20}}, {3, {40}}}},
        ReorderCase{"StopsAtTheNearestBatchOfItsTexture",
                    {{1, 0, 0}, {2, 20, 0}, {1, 40, 0}, {3, 60, 0}, {1, 62, 2}, {2, 80, 0}},
                    {{1, {0, 40}}, {2, {20, 80}}, {3, {60}}, {1, {62}}}},
        ReorderCase{"TouchingEdgesDoNotOverlap",
                    {{1, 0, 0}, {2, 10, 0}, {1, 20, 0}},
                    {{1, {0, 20}}, {2, {10}}}},
        ReorderCase{"NeverCrossesIntoAnotherClip",
                    {{1, 0, 0, kLeftClip}, {2, 120, 0, kRightClip}, {1, 140, 0, kRightClip}},
                    {{1, {0}}, {2, {120}}, {1, {140}}}},
        ReorderCase{"NeverLeavesItsClipForAnUnclippedBatch",
                    {{1, 0, 0}, {2, 20, 0, kLeftClip}, {1, 40, 0}},
                    {{1, {0}}, {2, {20}}, {1, {40}}}},
        // Diagonal neighbours: their boxes overlap, the diamonds themselves do not.
        ReorderCase{"TurnedQuadsWhoseBoxesOnlyOverlapMerge",
                    {{1, 0, 0, {}, true}, {2, 10, 10, {}, true}, {1, 20, 20, {}, true}},
                    {{1, {0, 20}}, {2, {10}}}},
        ReorderCase{"TurnedQuadsThatCrossKeepOrder",
                    {{1, 0, 0, {}, true}, {2, 6, 6, {}, true}, {1, 12, 12, {}, true}},
                    {{1, {0}}, {2, {6}}, {1, {12}}}},
        ReorderCase{"TurnedQuadOverASquareKeepsOrder",
                    {{1, 0, 0}, {2, 11, 0, {}, true}, {1, 22, 0}},
                    {{1, {0}}, {2, {11}}, {1, {22}}}},
        ReorderCase{"MergesWithinOneClip",
                    {{1, 0, 0, kLeftClip}, {2, 20, 0, kLeftClip}, {1, 40, 0, kLeftClip}},
                    {{1, {0, 40}}, {2, {20}}}}),
    [](const ::testing::TestParamInfo<ReorderCase>& info) { return info.param.name; });

// A quad in a batch of several textures: the texture its slot picks, and its square's x.
using SlotQuad = std::pair<int, float>;

struct SharedCase {
    const char* name;
    std::vector<Step> steps;
    // The batches expected, each as its quads in drawing order.
    std::vector<std::vector<SlotQuad>> batches;
};

class RenderQueueSharing : public ::testing::TestWithParam<SharedCase> {};

TEST_P(RenderQueueSharing, QuadsOfAnotherTextureTakeAFreeSlotOfTheLastBatch) {
    const SharedCase& c = GetParam();
    RenderQueue queue;
    addSteps(queue, c.steps);
    ASSERT_EQ(queue.slots().size(), queue.quads().size());
    std::vector<std::vector<SlotQuad>> drawn;
    for (const RenderQueue::Batch& batch : queue.batches()) {
        ASSERT_LE(batch.textureCount, RenderQueue::kMostTexturesPerBatch);
        std::vector<SlotQuad> quads;
        for (uint32_t i = batch.firstQuad; i < batch.firstQuad + batch.quadCount; ++i) {
            ASSERT_LT(queue.slots()[i], batch.textureCount);
            const Texture* texture = batch.textures[queue.slots()[i]];
            quads.emplace_back(std::stoi(texture->name()), queue.quads()[i].bottomLeft.u);
        }
        drawn.push_back(quads);
    }
    EXPECT_EQ(drawn, c.batches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderQueueSharing,
    ::testing::Values(
        SharedCase{"TwoTexturesOverlappingInTurnKeepTheirOrder",
                   {{1, 0, 0}, {2, 5, 0}, {1, 10, 0}, {2, 15, 0}},
                   {{{1, 0}, {2, 5}, {1, 10}, {2, 15}}}},
        SharedCase{"AThirdTextureStartsABatch",
                   {{1, 0, 0}, {2, 5, 0}, {3, 10, 0}, {1, 15, 0}},
                   {{{1, 0}, {2, 5}}, {{3, 10}, {1, 15}}}},
        SharedCase{"LooksBackPastAFullBatch",
                   {{1, 0, 0}, {2, 5, 0}, {3, 40, 0}, {1, 20, 0}},
                   {{{1, 0}, {2, 5}, {1, 20}}, {{3, 40}}}},
        // Joining the earlier batch of its texture keeps the last batch's slot for another.
        SharedCase{"AnEarlierBatchOfItsTextureGoesBeforeAFreeSlot",
                   {{1, 0, 0}, {2, 5, 0}, {3, 40, 0}, {2, 60, 0}, {4, 45, 0}},
                   {{{1, 0}, {2, 5}, {2, 60}}, {{3, 40}, {4, 45}}}},
        SharedCase{"NoSlotAcrossAClip",
                   {{1, 0, 0, kLeftClip}, {2, 5, 0}, {1, 10, 0, kLeftClip}},
                   {{{1, 0}}, {{2, 5}}, {{1, 10}}}}),
    [](const ::testing::TestParamInfo<SharedCase>& info) { return info.param.name; });

TEST(RenderQueue, AQuadOverMuchOfTheShownAreaStaysInBatchesOfOneTexture) {
    RenderQueue queue;
    queue.setShownArea({0, 0, 100, 100});
    queue.add(fakeTexture(1), quadAt(0, 0, 100));
    queue.add(fakeTexture(2), quadAt(0, 0));
    // Large, but out of sight: it covers nothing.
    queue.add(fakeTexture(3), quadAt(500, 500, 60));
    queue.add(fakeTexture(2), quadAt(0, 0, 60));
    queue.add(fakeTexture(3), quadAt(0, 0));
    std::vector<std::pair<uint32_t, uint32_t>> texturesAndQuads;
    for (const RenderQueue::Batch& batch : queue.batches())
        texturesAndQuads.emplace_back(batch.textureCount, batch.quadCount);
    EXPECT_EQ(texturesAndQuads,
              (std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {2, 2}, {1, 1}, {1, 1}}));
}

TEST(RenderQueue, OnlyWhatShowsCountsAsOverlapping) {
    // Only 0..100 shows: squares over one another beyond it, or beyond their clip, cover
    // nothing of each other that is seen; one that reaches into the shown area still does.
    RenderQueue queue(1);
    queue.setShownArea({0, 0, 100, 100});
    queue.add(fakeTexture(1), quadAt(0, 0));
    queue.add(fakeTexture(2), quadAt(150, 0));
    queue.add(fakeTexture(1), quadAt(150, 0));
    EXPECT_EQ(queue.batches().size(), 2u);
    queue.add(fakeTexture(3), quadAt(95, 0));
    queue.add(fakeTexture(1), quadAt(95, 0));
    EXPECT_EQ(queue.batches().size(), 4u);
    queue.clear();
    queue.pushClip({0, 0, 50, 50});
    queue.add(fakeTexture(1), quadAt(0, 0));
    queue.add(fakeTexture(2), quadAt(45, 45));
    queue.add(fakeTexture(1), quadAt(50, 50));
    queue.popClip();
    EXPECT_EQ(queue.batches().size(), 2u);
}

TEST(RenderQueue, LooksBackOnlyABoundedWay) {
    // Twenty lone pictures, all apart, then one more of the first one's texture: too far back
    // to be looked for, so it starts a batch of its own rather than searching every batch.
    RenderQueue queue(1);
    for (int i = 0; i < 20; ++i) queue.add(fakeTexture(i + 1), quadAt(i * 20.0f, 0));
    queue.add(fakeTexture(1), quadAt(500, 0));
    EXPECT_EQ(queue.batches().size(), 21u);
    queue.add(fakeTexture(20), quadAt(520, 0));
    EXPECT_EQ(queue.batches().size(), 21u);
    EXPECT_EQ(queue.batches()[19].quadCount, 2u);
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
