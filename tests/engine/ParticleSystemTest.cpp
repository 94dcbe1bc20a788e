/*
 * Runs particle systems frame by frame in a scene and checks their particle counts, lifetime and
 * drawn quads. starBurst() gives an explosion that ends by itself, createSnow() an emission
 * without end. Each test adds its emitter to the fixture's scene, advances time with step() and
 * then looks at the emitter or at drawn().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/ParticleSystem.h"
#include "tests/engine/RenderTestSupport.h"

namespace engine {
namespace {

using namespace testing_support;

using ParticleSystemTest = SceneTest;

// The explosion as the results screen sets it up: 200 stars in a 0.02 s burst.
ParticleSystem* starBurst() {
    ParticleSystem* burst = ParticleSystem::createExplosion(200);
    burst->setTexture(TextureCache::getInstance().addImage("dot.png"));
    burst->setDuration(0.02f);
    burst->setGravity({0, -160});
    burst->setSpeed(200);
    burst->setSpeedVar(50);
    burst->setStartColor({255, 250, 250, 250});
    burst->setAutoRemoveOnFinish(true);
    return burst;
}

TEST_F(ParticleSystemTest, ExplosionEmitsItsWholeBurstThenRemovesItselfWhenTheLastDies) {
    // The burst takes itself out of the scene, and the loop still asks it for its parent and count
    // afterwards, so the test holds a reference.
    RefPtr<ParticleSystem> burst = starBurst();
    burst->setPosition(400, 240);
    scene->addChild(burst, 10);
    int most = 0;
    int frames = 0;
    // The limit of 1200 frames, 20 seconds, turns a burst that does not end into a failed check
    // instead of a hang.
    while (burst->getParent() && frames < 60 * 20) {
        step();
        ++frames;
        most = std::max(most, burst->getParticleCount());
        // The 0.02 s burst outlasts the first frame of 1/60 s and is over within the second.
        if (frames == 2) {
            EXPECT_FALSE(burst->isActive());
        }
        if (frames == 1) {
            EXPECT_EQ(drawn().batches().size(), 1u) << "every particle in one draw call";
            // Components above 1 count as full colour.
            EXPECT_EQ(drawn().quads().at(0).topLeft.color.r, 255);
        }
    }
    EXPECT_EQ(most, 200);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_GT(frames, 60) << "particles live on after emission stops";
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    ParticleSystem* burst = starBurst();
    // Without a starting speed only gravity moves the stars, and a life of 10 s keeps them from
    // dying during the 61 frames.
    burst->settings().speed = 0;
    burst->settings().speedVariance = 0;
    burst->settings().life = 10;
    burst->settings().lifeVariance = 0;
    scene->addChild(burst);
    step(61);
    ASSERT_FALSE(drawn().quads().empty());
    for (const Quad& q : drawn().quads()) {
        const float centreY = (q.bottomLeft.position.y + q.topLeft.position.y) / 2;
        // After about one second the fall is 160 / 2 = 80 below the emitter at y 0; the tolerance
        // allows for motion computed frame by frame.
        EXPECT_NEAR(centreY, -80, 3);
    }
}

TEST_F(ParticleSystemTest, SnowFallsForEverAndStaysInTheTree) {
    ParticleSystem* snow = ParticleSystem::createSnow();
    snow->setTexture(TextureCache::getInstance().addImage("dot.png"));
    snow->setSpeed(100);
    snow->setPosition(400, 460);
    snow->setAutoRemoveOnFinish(true);
    scene->addChild(snow, 101);
    step(60 * 10);
    EXPECT_TRUE(snow->isActive());
    EXPECT_GT(snow->getParticleCount(), 50);
    EXPECT_EQ(snow->getParent(), scene.get());
    bool belowEmitter = true;
    bool white = true;
    for (const Quad& q : drawn().quads()) {
        // The emitter sits at 460; the 20 above it leave room for the size of a flake, as the top
        // corner is tested.
        belowEmitter = belowEmitter && q.topLeft.position.y < 480;
        const Color4B c = q.topLeft.color;
        white = white && c.r == 255 && c.g == 255 && c.b == 255;
    }
    EXPECT_TRUE(belowEmitter);
    EXPECT_TRUE(white) << "the flakes are not tinted";
}

TEST_F(ParticleSystemTest, ParticlesLeaveTheGamesRandomStreamAlone) {
    // The same seed gives the same first number, so even one lrand48() call by the particles would
    // shift the sequence and change the value compared below.
    srand48(7);
    const long expected = lrand48();
    srand48(7);
    scene->addChild(starBurst());
    step(10);
    EXPECT_EQ(lrand48(), expected);
}

TEST_F(ParticleSystemTest, PausedDirectorFreezesParticles) {
    ParticleSystem* snow = ParticleSystem::createSnow();
    scene->addChild(snow);
    step(60);
    const int count = snow->getParticleCount();
    Director::getInstance().pause();
    step(60);
    // The Director is shared, so the pause is lifted before the test ends.
    Director::getInstance().resume();
    EXPECT_EQ(snow->getParticleCount(), count);
}

}  // namespace
}  // namespace engine
