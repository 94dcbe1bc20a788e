/*
 * Plays animations over four known frames and reads back which one the sprite shows. The fixture
 * cuts the frames from one strip and puts a sprite in the scene; the tests run actions on it, step
 * a number of frames of a sixtieth of a second, and compare the index found.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/render/Animate.h"
#include "engine/render/Sprite.h"
#include "tests/engine/RenderTestSupport.h"

namespace engine {
namespace {

using namespace testing_support;

// Four 32 x 32 frames side by side in strip.png, as an atlas gives them.
class SpriteAnimationTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        for (int i = 0; i < 4; ++i) {
            frames.emplace_back(SpriteFrame::create("strip.png", {32.0f * i, 0, 32, 32}));
        }
        sprite = Sprite::createWithSpriteFrame(frames[0]);
        scene->addChild(sprite);
    }
    // Index of the frame the sprite shows, or -1.
    int shown() const {
        for (size_t i = 0; i < frames.size(); ++i) {
            if (sprite->isFrameDisplayed(frames[i])) return static_cast<int>(i);
        }
        return -1;
    }
    // Each call makes a separate Animation, so a setting such as restoring the original frame
    // affects one test step alone.
    Animation* animation(float delay) {
        return Animation::create({frames[0], frames[1], frames[2], frames[3]}, delay);
    }

    // Holds the frames for the whole test, whichever of them the sprite is using.
    std::vector<RefPtr<SpriteFrame>> frames;
    Sprite* sprite = nullptr;
};

TEST_F(SpriteAnimationTest, EachFrameShowsForTheDelayAndTheLastStays) {
    Animate* animate = Animate::create(animation(0.2f));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    sprite->runAction(animate);
    std::vector<int> seen;
    for (int frame = 0; frame < 60; ++frame) {
        step();
        // Notes a frame when it differs from the last one noted, so 60 steps shrink to the
        // sequence of changes.
        if (seen.empty() || seen.back() != shown()) seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shown(), 3);
}

TEST_F(SpriteAnimationTest, FrameChangesFallOnTheDelayBoundaries) {
    sprite->runAction(Animate::create(animation(0.4f)));
    // The change is due at 0.4 s, exactly step 24. The checks sit one step to either side, where
    // rounding of the summed times cannot tip the result.
    step(23);  // 0.383 s
    EXPECT_EQ(shown(), 0);
    step(2);  // 0.417 s
    EXPECT_EQ(shown(), 1);
}

TEST_F(SpriteAnimationTest, RepeatedForEverItCyclesAndRestoresOnRequest) {
    Animation* cycling = animation(0.1f);
    sprite->runAction(RepeatForever::create(Animate::create(cycling)));
    step(30);  // 0.5 s: a whole play and one frame more
    EXPECT_EQ(shown(), 1);
    sprite->stopAllActions();

    Animation* restoring = animation(0.1f);
    restoring->setRestoreOriginalFrame(true);
    // Frame 2 is neither the one left by the cycling nor the last of the animation, so seeing it
    // at the end proves the restore; without it frame 3 would stay.
    sprite->setSpriteFrame(frames[2]);
    sprite->runAction(Animate::create(restoring));
    step(60);
    EXPECT_EQ(shown(), 2);
}

TEST_F(SpriteAnimationTest, ReversePlaysBackwardsAndBadInputIsHarmless) {
    RefPtr<Animate> forward = Animate::create(animation(0.1f));
    sprite->runAction(forward->reverse());
    step(2);
    EXPECT_EQ(shown(), 3);
    step(60);
    EXPECT_EQ(shown(), 0);

    Animation* gappy = Animation::create({frames[0], nullptr, frames[1]}, 0.1f);
    // The null entry is left out, not kept as an empty frame.
    EXPECT_EQ(gappy->getFrames().size(), 2u);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    Node* plain = Node::create();
    scene->addChild(plain);
    // A plain node has no frame to swap: the action logs this and the steps go on.
    plain->runAction(Animate::create(gappy));
    step(20);
    EXPECT_TRUE(Log::contains("Animate: the target is not a sprite"));
}

}  // namespace
}  // namespace engine
