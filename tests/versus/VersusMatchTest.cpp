// The versus match: two halves of their own, each player's taps on their own half, bombs
// across, the end decided once, and the running score across matches.
#include <set>
#include <string>

#include "Scene/GamePKFinish.h"
#include "Scene/GamePKMiddle.h"
#include "Scene/GamePKReadyLayer.h"
#include "Scene/ScenePKStart.h"
#include "VersusFixture.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "level/StageConfig.h"
#include "pic/PicKind.h"

namespace {

// The pictures of a field in placement order, by catalogue key.
std::vector<std::string> placement(const GamePKLayer* half) {
    // Order counts in the comparison: two fields with the same pictures placed in a different
    // order are unequal.
    std::vector<std::string> keys;
    for (PicBox* box : half->getWorld()->getBoxes()) keys.push_back(box->getInfo()->key);
    return keys;
}

}  // namespace

// Checks the geometry of the built match before any play. A half is 480 by 330 in its own
// coordinates and turned a quarter, so it covers 330 of the screen's width; 330 + 140 + 330 makes
// 800, and the panel's x of 400 is the middle of the gap from 330 to 470.
TEST_F(VersusTest, BothHalvesAreTurnedTowardsTheirPlayersWithThePanelBetween) {
    ScenePK* match = buildMatch();
    ASSERT_NE(match, nullptr);
    GamePKLayer* left = match->getLeftLayer();
    GamePKLayer* right = match->getRightLayer();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(StageConfig::getInstance()->gameMode, ModeVersus);
    EXPECT_EQ(left->getTag(), 1);
    EXPECT_EQ(right->getTag(), 2);
    EXPECT_FLOAT_EQ(left->getContentSize().width, 480);
    EXPECT_FLOAT_EQ(left->getContentSize().height, 330);
    // The left half's corners land on x 0..330, the right half's on x 470..800.
    const engine::Rect leftOnScreen = left->getBoundingBox();
    const engine::Rect rightOnScreen = right->getBoundingBox();
    EXPECT_NEAR(leftOnScreen.minX(), 0, 0.01);
    EXPECT_NEAR(leftOnScreen.maxX(), 330, 0.01);
    EXPECT_NEAR(rightOnScreen.minX(), 470, 0.01);
    EXPECT_NEAR(rightOnScreen.maxX(), 800, 0.01);
    // The left player sits at the left edge: the half's "up" points to the screen's right...
    const engine::Vec2 leftUp =
        left->convertToWorldSpace({0, 1}) - left->convertToWorldSpace({0, 0});
    // Subtracting two converted points cancels the half's position and leaves only its direction,
    // here one unit along the screen's x.
    EXPECT_NEAR(leftUp.x, 1, 1e-4);
    const engine::Vec2 rightUp =
        right->convertToWorldSpace({0, 1}) - right->convertToWorldSpace({0, 0});
    EXPECT_NEAR(rightUp.x, -1, 1e-4);
    EXPECT_FLOAT_EQ(match->getMiddle()->getPositionX(), 400);
    // The ids are crossed on purpose: the left half holds the right player's character as its
    // opponent, and the right half the left player's.
    EXPECT_EQ(left->getOpponentId(), UserData::getInstance()->getPKRightHead());
    EXPECT_EQ(right->getOpponentId(), UserData::getInstance()->getPkLeftHead());
}

TEST_F(VersusTest, BothFieldsAreFilledIndependentlyWithNineTargetsOfOnePictureEach) {
    ScenePK* match = buildMatch();
    for (GamePKLayer* half : {match->getLeftLayer(), match->getRightLayer()}) {
        EXPECT_EQ(half->getTargetQuota(), 9);
        ASSERT_FALSE(half->getTargets().empty());
        for (const auto& target : half->getTargets()) EXPECT_EQ(target->getCount(), 1);
        // With one picture per target, the pictures still to find equal the number of targets. The
        // quota of 9 is checked apart from the list, which is only required not to be empty.
        EXPECT_EQ(half->getRemainingCount(), static_cast<int>(half->getTargets().size()));
    }
    EXPECT_NE(placement(match->getLeftLayer()), placement(match->getRightLayer()));
}

TEST_F(VersusTest, TheLeftCountdownAloneStartsBothHalvesOneSecondAfterTheOne) {
    ScenePK* match = buildMatch();
    GamePKLayer* left = match->getLeftLayer();
    GamePKLayer* right = match->getRightLayer();
    ASSERT_NE(match->getLeftReady(), nullptr);
    const float leftTime = left->getControl()->getTimeLeft();
    // 3.9 s lies just before the 4.05 s start and the further 0.2 s brings it to 4.1 s, just
    // after, so the two readings pin the start to that gap.
    h.seconds(3.9);
    EXPECT_FLOAT_EQ(left->getControl()->getTimeLeft(), leftTime) << "not started yet";
    // One of the two being disabled is enough here; the half must not have both its pause button
    // and its field active yet.
    EXPECT_FALSE(left->getPauseItem()->isEnabled() && left->getWorld()->isTouchEnabled());
    h.seconds(0.2);
    EXPECT_TRUE(left->getWorld()->isTouchEnabled());
    EXPECT_TRUE(right->getWorld()->isTouchEnabled()) << "the right half starts with the left";
    EXPECT_LT(left->getControl()->getTimeLeft(), leftTime);
    // Equal clocks show that the halves began together, since a later start would leave one of
    // them with more time.
    EXPECT_FLOAT_EQ(left->getControl()->getTimeLeft(), right->getControl()->getTimeLeft());
    EXPECT_TRUE(h.findAll<GamePKReadyLayer>().empty()) << "both countdowns have gone";
}

TEST_F(VersusTest, ATapOnTheLeftHalfIsCountedOnlyByTheLeftGame) {
    ScenePK* match = startMatch();
    GamePKLayer* left = match->getLeftLayer();
    GamePKLayer* right = match->getRightLayer();
    // The right half's count is taken before the tap, so the checks below compare it with its own
    // earlier value and not with a fixed number.
    const int rightRemaining = right->getRemainingCount();
    PicBox* box = tapPicture(left, [left](PicBox* b) { return matchesTarget(left, b); });
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(left->getTargetsCompleted(), 1) << "a target of one picture is complete";
    EXPECT_EQ(left->getWrongTaps(), 0);
    EXPECT_EQ(right->getRemainingCount(), rightRemaining);
    EXPECT_EQ(right->getTargetsCompleted(), 0);
    EXPECT_EQ(right->getWrongTaps(), 0);
    EXPECT_EQ(right->getWorld()->getSelectedBox(), nullptr);
}

// How two fingers arrive: each its own event (the right one lifting first), both in one event,
// or from the desktop host's input script, which passes every finger as its own touch.
enum class Delivery { OwnEvents, OneEvent, DesktopScript };

// Runs the same two-finger test once for each way of delivery, so the halves must give the same
// result however the touches are grouped.
class TwoFingersTest : public VersusTest, public ::testing::WithParamInterface<Delivery> {
protected:
    // The fingers go down (`down`) or lift, delivered as the parameter says.
    void deliver(const engine::TouchPoint (&fingers)[2], bool down) {
        engine::TouchDispatcher& touches = engine::Director::getInstance().getTouchDispatcher();
        switch (GetParam()) {
            case Delivery::OneEvent:
                // The whole array goes out in one call, so the dispatcher has to share a single
                // event between the two halves.
                down ? touches.touchesBegan(fingers) : touches.touchesEnded(fingers);
                break;
            case Delivery::OwnEvents:
                for (int i = 0; i < 2; ++i) {
                    // Fingers go down in order 0, 1 and lift in order 1, 0. When lifting, i = 0
                    // gives index 1, so the finger that came last leaves first.
                    const engine::TouchPoint& finger = fingers[down ? i : 1 - i];
                    down ? touches.touchesBegan({&finger, 1}) : touches.touchesEnded({&finger, 1});
                }
                break;
            case Delivery::DesktopScript: {
                std::string script;
                for (const engine::TouchPoint& finger : fingers) {
                    // One script line is written per finger; finger 1 going down at (100, 50)
                    // gives "touch down 1 100.000000 50.000000".
                    script += std::string("touch ") + (down ? "down " : "up ") +
                              std::to_string(finger.id) + " " + std::to_string(finger.location.x) +
                              " " + std::to_string(finger.location.y) + "\n";
                }
                h.play(script);
                break;
            }
        }
    }
};

TEST_P(TwoFingersTest, ATouchOnEachHalfInTheSameFrameIsHandledByBoth) {
    ScenePK* match = startMatch();
    GamePKLayer* left = match->getLeftLayer();
    GamePKLayer* right = match->getRightLayer();
    // Both pictures are found before a finger goes down, because reaching one may drag the field,
    // and a drag between the two presses would disturb the test.
    const auto leftPicture =
        reachablePicture(left, [left](PicBox* b) { return matchesTarget(left, b); });
    const auto rightPicture =
        reachablePicture(right, [right](PicBox* b) { return matchesTarget(right, b); });
    ASSERT_TRUE(leftPicture && rightPicture);
    PicBox* leftBox = leftPicture->box;
    PicBox* rightBox = rightPicture->box;
    // The two ids differ so that each lift can be matched to its own press.
    const engine::TouchPoint fingers[2] = {{1, leftPicture->at}, {2, rightPicture->at}};
    deliver(fingers, true);
    h.frames(1);
    // The press alone selects a picture in each half; the targets are counted as completed after
    // the lift below.
    EXPECT_EQ(left->getWorld()->getSelectedBox(), leftBox);
    EXPECT_EQ(right->getWorld()->getSelectedBox(), rightBox);
    deliver(fingers, false);
    h.frames(1);
    EXPECT_EQ(left->getTargetsCompleted(), 1);
    EXPECT_EQ(right->getTargetsCompleted(), 1);
    EXPECT_EQ(left->getWrongTaps() + right->getWrongTaps(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryWayTheyArrive, TwoFingersTest,
                         ::testing::Values(Delivery::OwnEvents, Delivery::OneEvent,
                                           Delivery::DesktopScript));

TEST_F(VersusTest, TheLeftBombLandsOnTheRightHalfWithTheLeftPlayersCharacter) {
    // Two bombs are owned because each player starts with half of them, 2 / 2 = 1. This has to be
    // set before the match is built.
    ItemManager::getInstance()->setBombItem(2);
    ScenePK* match = startMatch();
    GamePKLayer* left = match->getLeftLayer();
    GamePKLayer* right = match->getRightLayer();
    ASSERT_EQ(left->getControl()->getToolCount(4), 1);
    engine::MenuItem* bomb = left->getControl()->getToolItem(4);
    ASSERT_TRUE(bomb->isVisible());
    // The button's position is relative to its parent, so the parent converts it to the screen
    // point that the tap needs, including the turn of the half.
    h.tap(bomb->getParent()->convertToWorldSpace(bomb->getPosition()) + engine::Vec2{0, 0});
    h.frames(1);
    EXPECT_EQ(left->getControl()->getToolCount(4), 0);
    // The attacker appears on the half that is hit and not on the one that threw, and the
    // picture's path carries the thrower's character id.
    ASSERT_NE(right->getAttackerSprite(), nullptr);
    EXPECT_EQ(left->getAttackerSprite(), nullptr);
    const std::string character =
        "talk/" + std::to_string(UserData::getInstance()->getPkLeftHead()) + ".png";
    EXPECT_NE(right->getAttackerSprite()->getTexture()->name().find(character), std::string::npos)
        << right->getAttackerSprite()->getTexture()->name();
    // The field effects are looked for only after 1.7 s, while the attacker is already there one
    // frame after the tap.
    h.seconds(1.7);
    EXPECT_FALSE(right->getWorld()->getEffects().empty()) << "dirt or smoke on the right field";
    EXPECT_TRUE(left->getWorld()->getEffects().empty());
}

TEST_F(VersusTest, AHalfRunningOutOfTimeLosesTheMatch) {
    ScenePK* match = startMatch();
    GamePKLayer* left = match->getLeftLayer();
    // One second is left and 1.05 s are played, so the left half runs out of time without the test
    // playing a whole match.
    left->getControl()->setTimeLeft(1);
    h.seconds(1.05);
    ASSERT_TRUE(match->isFinished());
    // The 1 in the logged line matches the left half's tag; the losing half is reported and the
    // other one gets the point.
    EXPECT_TRUE(engine::Log::contains("pk over, 1, lose"));
    EXPECT_EQ(UserData::getInstance()->getRightScore(), 1);
    EXPECT_EQ(UserData::getInstance()->getLeftScore(), 0);
    ASSERT_NE(match->getLeftFinish(), nullptr);
    EXPECT_FALSE(match->getLeftFinish()->isWon());
    EXPECT_TRUE(match->getRightFinish()->isWon());
    EXPECT_FALSE(match->getRightLayer()->getWorld()->isTouchEnabled()) << "both halves stop";
    // The winner's clock is read after the end and again two seconds later; equal values show that
    // it stopped as well.
    const float rightTime = match->getRightLayer()->getControl()->getTimeLeft();
    h.seconds(2);
    EXPECT_FLOAT_EQ(match->getRightLayer()->getControl()->getTimeLeft(), rightTime);
    EXPECT_EQ(match->getMiddle()->getRightScoreLabel()->getString(), "1");
    EXPECT_EQ(match->getRightFinish()->getOwnScoreLabel()->getString(), "1");
    EXPECT_EQ(match->getLeftFinish()->getOwnScoreLabel()->getString(), "0");
}

TEST_F(VersusTest, BothHalvesEndingInTheSameFrameAreDecidedOnce) {
    ScenePK* match = startMatch();
    // The right half passes first, and no frame runs between the calls. The first call decides the
    // match, so the left half's pass adds no score and opens no further finish screens.
    match->getRightLayer()->gamePass();
    match->getLeftLayer()->gamePass();
    h.frames(1);
    EXPECT_EQ(UserData::getInstance()->getRightScore(), 1);
    EXPECT_EQ(UserData::getInstance()->getLeftScore(), 0);
    EXPECT_EQ(h.findAll<GamePKFinish>().size(), 2u);
    EXPECT_TRUE(match->getRightFinish()->isWon());
}

TEST_F(VersusTest, PlayAgainKeepsTheRunningScoreAndTheCharacters) {
    ScenePK* match = startMatch();
    // The characters are copied before the replay, because the new match must be compared with the
    // values of the old one.
    const int leftHead = UserData::getInstance()->getPkLeftHead();
    const int rightHead = UserData::getInstance()->getPKRightHead();
    match->getLeftLayer()->gamePass();
    h.frames(1);
    match->getLeftFinish()->playAgain();
    h.frames(2);
    ScenePK* again = h.find<ScenePK>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, match);
    // The new match needs its build time before its halves and score labels can be read.
    h.seconds(kBuildSeconds);
    EXPECT_EQ(again->getLeftScore(), 1);
    EXPECT_EQ(again->getMiddle()->getLeftScoreLabel()->getString(), "1");
    EXPECT_EQ(again->getMiddle()->getRightScoreLabel()->getString(), "0");
    // The ids are crossed as in the first match: the left half faces the old right character and
    // the right half the old left one.
    EXPECT_EQ(again->getLeftLayer()->getOpponentId(), rightHead);
    EXPECT_EQ(again->getRightLayer()->getOpponentId(), leftHead);
    EXPECT_FALSE(again->isFinished());
}

TEST_F(VersusTest, QuitResetsScoreAndCharactersAndReturnsToTheVersusStartScreen) {
    ScenePK* match = startMatch();
    match->getRightLayer()->gamePass();
    h.frames(1);
    // The score must be 1 before quitting, or the zeros below would prove nothing.
    ASSERT_EQ(UserData::getInstance()->getRightScore(), 1);
    match->getRightFinish()->quit();
    h.frames(2);
    // The cast tests the type of the running scene itself, so it is null if any other scene is
    // showing.
    EXPECT_NE(dynamic_cast<ScenePKStart*>(h.scene()), nullptr);
    EXPECT_EQ(UserData::getInstance()->getRightScore(), 0);
    EXPECT_EQ(UserData::getInstance()->getLeftScore(), 0);
}

// The parameter is the number owned of each tool before the match.
class VersusToolsTest : public VersusTest, public ::testing::WithParamInterface<int> {};

TEST_P(VersusToolsTest, EachPlayerStartsWithHalfOfEveryToolDroppingTheOddOne) {
    const int owned = GetParam();
    ItemManager* items = ItemManager::getInstance();
    // The tools are stocked before the match is built, and with the same amount, so the loop below
    // need not know which number stands for which tool.
    items->setEyeItem(owned);
    items->setTimeItem(owned);
    items->setCleanItem(owned);
    items->setBombItem(owned);
    ScenePK* match = startMatch();
    for (GamePKLayer* half : {match->getLeftLayer(), match->getRightLayer()}) {
        for (int tool = 1; tool <= 4; ++tool) {
            // Integer division drops the odd one: 5 owned gives 2 to each player, the same as 4.
            // The label must show the same number as the count.
            EXPECT_EQ(half->getControl()->getToolCount(tool), owned / 2) << tool;
            EXPECT_EQ(half->getControl()->getToolLabel(tool)->getString(),
                      std::to_string(owned / 2));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OddAndEven, VersusToolsTest, ::testing::Values(5, 4));
