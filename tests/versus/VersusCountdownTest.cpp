// The start countdown of each half: its own looks scaled to the half, 3, 2, 1 a second apart,
// and only the left countdown starting the match.
#include "Scene/FindThis.h"
#include "Scene/GamePKReadyLayer.h"
#include "VersusFixture.h"

TEST_F(VersusTest, TheCountdownShowsThreeTwoOneASecondApartEachTiltedAtRandom) {
    ScenePK* match = buildMatch();
    GamePKReadyLayer* ready = match->getLeftReady();
    ASSERT_NE(ready, nullptr);
    engine::Sprite* three = ready->getDigit(3);
    engine::Sprite* two = ready->getDigit(2);
    engine::Sprite* one = ready->getDigit(1);
    // The checks fall at 0.25, 1.25, 1.45, 2.25, 2.45, 3.25 and 4.25 s after the build. A digit is
    // thus seen once at full size and once after it has gone, and the last reading lies just past
    // the 4.05 s start.
    h.seconds(0.25);
    EXPECT_FLOAT_EQ(three->getScale(), 0.3f);
    EXPECT_EQ(three->getOpacity(), 255);
    EXPECT_LE(std::abs(three->getRotation()), 30.0f);
    EXPECT_FLOAT_EQ(two->getScale(), 0);
    h.seconds(1);
    EXPECT_EQ(three->getParent(), nullptr);
    EXPECT_LT(two->getScale(), 0.3f) << "the 2 grows in 0.4 s";
    h.seconds(0.2);
    EXPECT_FLOAT_EQ(two->getScale(), 0.3f);
    // The 3 has already left its parent, yet its rotation is still read here, so the digits must
    // outlive their removal from the scene.
    EXPECT_NE(two->getRotation(), three->getRotation());
    h.seconds(0.8);
    EXPECT_EQ(two->getParent(), nullptr);
    h.seconds(0.2);
    EXPECT_FLOAT_EQ(one->getScale(), 0.3f);
    EXPECT_NE(ready->getPanel()->getParent(), nullptr) << "the targets stay until the 1 goes";
    h.seconds(0.8);
    EXPECT_EQ(one->getParent(), nullptr);
    EXPECT_FALSE(match->getLeftLayer()->getWorld()->isTouchEnabled())
        << "the game starts one second after the 1 has gone";
    h.seconds(1);
    EXPECT_TRUE(match->getLeftLayer()->getWorld()->isTouchEnabled());
    EXPECT_EQ(ready->getParent(), nullptr);
}

TEST_F(VersusTest, TheCountdownIsLaidOutForTheHalf) {
    ScenePK* match = buildMatch();
    GamePKReadyLayer* ready = match->getRightReady();
    // This comes to about 0.474. The 480 is the length of a half, and the x of 240 expected below
    // is the middle of it.
    const float scale = 480.0f / 810 * 0.8f;
    EXPECT_FLOAT_EQ(ready->getBoard()->getScale(), scale);
    EXPECT_FLOAT_EQ(ready->getHeading()->getScale(), scale);
    EXPECT_FLOAT_EQ(ready->getPanel()->getTargetScale(), scale);
    EXPECT_EQ(ready->getBoard()->getPosition(), engine::Vec2(240, 265));
    EXPECT_EQ(ready->getHeading()->getPosition(), engine::Vec2(240, 275));
    EXPECT_EQ(ready->getDigit(1)->getPosition(), engine::Vec2(240, 65));
    EXPECT_FLOAT_EQ(ready->getBackground()->getBoundingBox().size.width, 480);
    EXPECT_FLOAT_EQ(ready->getBackground()->getBoundingBox().size.height, 330);
    EXPECT_FALSE(ready->isTouchEnabled());
    EXPECT_FLOAT_EQ(ready->getRotation(), -90);
    EXPECT_EQ(ready->getPosition(), engine::Vec2(800, 0));
}

TEST_F(VersusTest, TheRightCountdownAloneStartsNothing) {
    ScenePK* match = buildMatch();
    match->getLeftReady()->removeFromParent(true);
    // The wait ends at 5.05 s, a full second after a normal start, so a match that is still
    // stopped is not merely early.
    h.seconds(kCountdownSeconds + 1);
    EXPECT_EQ(match->getRightReady()->getParent(), nullptr) << "the right countdown ran out";
    EXPECT_FALSE(match->getRightLayer()->getWorld()->isTouchEnabled());
    EXPECT_FALSE(match->getLeftLayer()->getWorld()->isTouchEnabled());
}
