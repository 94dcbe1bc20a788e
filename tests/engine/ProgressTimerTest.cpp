/*
 * Checks which part of its sprite a progress timer shows, how that part becomes a textured quad,
 * and how ProgressFromTo changes the percentage over time. The first test needs no frames, as
 * shownRect() follows directly from midpoint, rate and percentage; the others put the timer into
 * the scene and advance it with step().
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/render/ProgressFromTo.h"
#include "engine/render/ProgressTimer.h"
#include "tests/engine/RenderTestSupport.h"

namespace engine {
namespace {

using namespace testing_support;

using ProgressTimerTest = SceneTest;

TEST_F(ProgressTimerTest, BarShowsThePartGivenByMidpointRateAndPercentage) {
    // An axis with rate 1 shrinks with the percentage, one with rate 0 stays full. The midpoint
    // says where the hidden part is cut off: with midpoint x 1 at 25 %, the width is 32 and starts
    // at 1 * (128 - 32) = 96. A percentage of 150 counts as 100.
    struct Case {
        Vec2 midpoint, rate;
        float percentage;
        Rect shown;
    };
    // Over a 128 x 32 sprite.
    const Case cases[] = {
        {{0, 0}, {0, 1}, 100, {0, 0, 128, 32}},      {{0, 0}, {0, 1}, 50, {0, 0, 128, 16}},
        {{0, 0}, {0, 1}, 0, {0, 0, 128, 0}},         {{0, 0}, {1, 0}, 25, {0, 0, 32, 32}},
        {{1, 0}, {1, 0}, 25, {96, 0, 32, 32}},       {{0, 1}, {0, 1}, 50, {0, 16, 128, 16}},
        {{0.5f, 0.5f}, {1, 1}, 50, {32, 8, 64, 16}}, {{0, 0}, {0, 1}, 150, {0, 0, 128, 32}},
    };
    for (const Case& c : cases) {
        ProgressTimer* timer = ProgressTimer::create(Sprite::create("strip.png"));
        ASSERT_NE(timer, nullptr);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        EXPECT_EQ(timer->shownRect(), c.shown)
            << "midpoint (" << c.midpoint.x << ", " << c.midpoint.y << ") rate (" << c.rate.x
            << ", " << c.rate.y << ") at " << c.percentage;
    }
}

TEST_F(ProgressTimerTest, ShrinkingBarCutsThePictureFromTheTop) {
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("strip.png"));
    timer->setMidpoint({0, 0});
    timer->setBarChangeRate({0, 1});
    timer->setAnchorPoint({0, 0});
    timer->setPercentage(50);
    // The size stays that of the whole sprite, so a shrinking bar does not shift its layout.
    EXPECT_EQ(timer->getContentSize(), Size(128, 32));
    scene->addChild(timer);
    step();
    ASSERT_EQ(drawn().quads().size(), 1u);
    const Quad& q = drawn().quads()[0];
    // The bottom half of the picture stays: texture rows 16 to 32 of 32.
    EXPECT_FLOAT_EQ(q.topLeft.position.y, 16);
    const Texture& texture = *timer->getSprite()->getTexture();
    // Picture coordinates count from the top while y on screen points up, so the part kept runs
    // from 0.5 to 1.
    EXPECT_FLOAT_EQ(coordsInPicture(q.topLeft, texture).y, 0.5f);
    EXPECT_FLOAT_EQ(coordsInPicture(q.bottomLeft, texture).y, 1.0f);
    // An empty bar adds no quad at all, not one without height.
    timer->setPercentage(0);
    step();
    EXPECT_TRUE(drawn().quads().empty());
}

TEST_F(ProgressTimerTest, ProgressFromToRunsOverItsDurationThenTheSequenceGoesOn) {
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("dot.png"));
    scene->addChild(timer);
    bool called = false;
    timer->runAction(
        Sequence::create(ProgressFromTo::create(1.0f, 100, 0), CallFunc::create([&](Node* node) {
                             called = true;
                             // The timer leaves the scene from inside its own running sequence,
                             // which has to survive that. Later lines use only `called` and the
                             // scene, since the timer may be freed.
                             node->removeFromParent(true);
                         })));
    step(30);
    // One frame is worth 100 / 60 = 1.67 percent, so the tolerance of 2 allows for being one frame
    // off.
    EXPECT_NEAR(timer->getPercentage(), 50, 2);
    EXPECT_FALSE(called);
    // Frame 61 is one past the full second, which leaves room for rounding in the summed frame
    // times.
    step(31);
    EXPECT_TRUE(called);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ProgressTimerTest, ReverseRunsBackAndOtherTargetsAreLeftAlone) {
    RefPtr<ProgressFromTo> forward = ProgressFromTo::create(0.5f, 20, 80);
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("dot.png"));
    scene->addChild(timer);
    timer->runAction(forward->reverse());
    step(31);
    // Reversed, the action runs from 80 down to 20 and ends exactly on its last value.
    EXPECT_FLOAT_EQ(timer->getPercentage(), 20);

    Node* plain = Node::create();
    scene->addChild(plain);
    plain->runAction(ProgressFromTo::create(0.1f, 0, 100));
    step(10);
    EXPECT_TRUE(Log::contains("ProgressFromTo: the target is not a progress timer"));
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine
