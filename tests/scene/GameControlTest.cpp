// The HUD: the countdown's tick order and warning blink, the starting times of the modes, the
// tool buttons with their counts and cool-downs, the record line and the versus halving.
#include <filesystem>
#include <fstream>

#include "../engine/ScopedSearchPaths.h"
#include "Config/Lang.h"
#include "GameFixture.h"
#include "engine/render/ProgressTimer.h"
#include "pic/PicWorldEffect.h"
#include "player/TaskManager.h"

namespace {

// Checks the HUD by calling its methods or tapping its buttons, and then reading the labels, the
// time left and the tool counts. The rule behind many of the numbers is that a tick writes the
// time to the label first and takes off a second afterwards, so the label runs one second ahead of
// getTimeLeft(). Tests that need exact times use buildGame(), where the countdown has not been
// started, while those about play use startGame(). Item counts and the record are set before the
// game is built, because the HUD takes them over then.
class GameControlTest : public GameTest {};

struct FormatCase {
    float seconds;
    const char* text;
};

}  // namespace

TEST_F(GameControlTest, CountdownTextIsMinutesAndSecondsOfTwoDigits) {
    // Fractions are cut off and not rounded, so 59.9 gives "00:59" and 0.5 gives "00:00", and a
    // negative time shows as zero. 65.5 is one minute and 5 s.
    const FormatCase cases[] = {{65.5f, "01:05"}, {9, "00:09"},  {0, "00:00"},
                                {-3, "00:00"},    {60, "01:00"}, {59.9f, "00:59"},
                                {0.5f, "00:00"},  {600, "10:00"}};
    for (const FormatCase& c : cases) {
        EXPECT_EQ(GameControl::formatCountDownTime(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(GameControlTest, PlayShowsTheTimeBeforeTheTickAndAddTimeCostsOneTick) {
    GameControl* control = buildGame()->getControl();
    ASSERT_EQ(control->getTimeLeft(), 60);
    // Starting the countdown makes a tick at once: it shows 60 and leaves 59.
    control->play();
    EXPECT_EQ(control->getCountdownLabel()->getString(), "01:00");
    EXPECT_EQ(control->getTimeLeft(), 59);
    h.seconds(1);
    EXPECT_EQ(control->getCountdownLabel()->getString(), "00:59");
    EXPECT_EQ(control->getTimeLeft(), 58);

    control->setTimeLeft(20);
    // The 5 s are added first and a tick follows: 20 + 5 = 25 is shown and 24 is left.
    control->addTime(5);
    EXPECT_EQ(control->getCountdownLabel()->getString(), "00:25");
    EXPECT_EQ(control->getTimeLeft(), 24);
    // The three ticks are the one in play(), the one after a second and the one in addTime().
    // Setting the time does not count.
    EXPECT_EQ(control->getSecondsPlayed(), 3) << "every tick of a normal level counts";
    control->pause();
    h.seconds(3);
    EXPECT_EQ(control->getTimeLeft(), 24);
}

TEST_F(GameControlTest, WarningBarsBlinkInTheLastTenSeconds) {
    GameScene* game = buildGame();
    GameControl* control = game->getControl();
    struct Case {
        float before;
        const char* shown;
        float after;
        bool blinking;
    };
    // The time after the tick decides: 11 goes to 10 and blinks, 12 goes to 11 and does not. The
    // cases share one game, so the last one also checks that a running blink is stopped when time
    // is gained.
    const Case cases[] = {{12, "00:12", 11, false},
                          {11, "00:11", 10, true},
                          {10.5f, "00:10", 9.5f, true},
                          {13, "00:13", 12, false}};
    for (const Case& c : cases) {
        control->setTimeLeft(c.before);
        // The tick is called by hand on a countdown that was never started, so no other tick falls
        // in between and the times can be compared exactly.
        control->countdownFunction(1);
        EXPECT_EQ(control->getCountdownLabel()->getString(), c.shown);
        EXPECT_EQ(control->getTimeLeft(), c.after);
        for (engine::Sprite* bar : {game->getTopWarningBar(), game->getBottomWarningBar()}) {
            EXPECT_EQ(bar->getNumberOfRunningActions() > 0, c.blinking) << c.before;
            // Visibility is checked just for bars at rest, since a blinking bar is hidden part of
            // the time.
            if (!c.blinking) {
                EXPECT_FALSE(bar->isVisible()) << c.before;
            }
        }
    }
    EXPECT_FALSE(game->isGameEnded());
}

TEST_F(GameControlTest, APenaltyToOneSecondOrLessEndsTheGameInThatTick) {
    // 8 - 7 = 1 is shown as "00:01" and the tick then takes it to 0. 5 - 7 is below zero, so
    // "00:00" is shown and the time left stays at 0, not -2.
    const std::pair<float, const char*> cases[] = {{8, "00:01"}, {5, "00:00"}};
    for (const auto& [left, shown] : cases) {
        GameScene* game = startGame();
        game->getControl()->setTimeLeft(left);
        game->getControl()->addTime(-7);
        EXPECT_EQ(game->getControl()->getTimeLeft(), 0);
        EXPECT_EQ(game->getControl()->getCountdownLabel()->getString(), shown);
        EXPECT_TRUE(game->isGameEnded()) << left;
        EXPECT_TRUE(engine::Log::contains("game over")) << left;
        EXPECT_FALSE(game->getTopWarningBar()->getNumberOfRunningActions());
        // Without this the "game over" line of the first case would satisfy the check in the
        // second.
        engine::Log::clear();
    }
}

TEST_F(GameControlTest, StartingTimeByModeAndCharacter) {
    struct Case {
        GameMode mode;
        int role;
        float seconds;
    };
    // Character 5 gets 15 * 1.5 = 22.5 in a coin level, character 9 gets 60 + 10 in a normal one
    // and character 14 gets 90 + 100 in an endless one. The last two rows show that character 14
    // gains nothing in the other modes.
    const Case cases[] = {{ModeCoinBonus, 1, 15}, {ModeCoinBonus, 5, 22.5f}, {ModeNormal, 1, 60},
                          {ModeNormal, 9, 70},    {ModeVersus, 1, 150},      {ModeEndless, 1, 90},
                          {ModeEndless, 14, 190}, {ModeRanked, 14, 90},      {ModeNormal, 14, 60}};
    for (const Case& c : cases) {
        GameControl* control = buildGame({.mode = c.mode, .role = c.role})->getControl();
        EXPECT_EQ(control->getTimeLeft(), c.seconds) << c.mode << " " << c.role;
        // The fourth tool and its count belong to versus games and are hidden in the others.
        EXPECT_EQ(control->getToolItem(4)->isVisible(), c.mode == ModeVersus);
        EXPECT_EQ(control->getToolLabel(4)->isVisible(), c.mode == ModeVersus);
    }
}

TEST_F(GameControlTest, EndlessAndRankedGamesShowTheirRecordLine) {
    // Set before the game is built, since the first text of the record line already holds it.
    UserData::getInstance()->setMaxRecord(42);
    GameControl* endless = buildGame({.mode = ModeEndless})->getControl();
    Lang* lang = Lang::getInstance();
    ASSERT_NE(endless->getRecordLabel(), nullptr);
    // The score so far, the text, then the record: "0", the words and "42" at the start. A ranked
    // game instead puts its words first and the number of finds after them.
    EXPECT_EQ(endless->getRecordLabel()->getString(),
              "0" + lang->getValueByKey("record_nolimit") + "42");
    endless->updateRecoreInfo(3);
    EXPECT_EQ(endless->getRecordLabel()->getString(),
              "3" + lang->getValueByKey("record_nolimit") + "42");
    EXPECT_EQ(endless->getRecordLabel()->getPosition(), engine::Vec2(410, -4));

    GameControl* ranked = buildGame({.mode = ModeRanked})->getControl();
    ranked->updateRecoreInfo(2);
    EXPECT_EQ(ranked->getRecordLabel()->getString(), lang->getValueByKey("find_target") + "2");
    EXPECT_EQ(buildGame()->getControl()->getRecordLabel(), nullptr);
}

TEST_F(GameControlTest, AToolWithCountZeroOnlyCoolsDown) {
    // Set before the game starts, so that the HUD begins with no eye to use.
    ItemManager::getInstance()->setEyeItem(0);
    GameScene* game = startGame();
    GameControl* control = game->getControl();
    const float left = control->getTimeLeft();
    control->eyeItemClick(nullptr);
    EXPECT_FALSE(control->getToolItem(1)->isEnabled());
    EXPECT_EQ(control->getToolCount(1), 0);
    EXPECT_EQ(ItemManager::getInstance()->getEyeItem(), 0);
    // Compared exactly, because a press of the eye makes no tick and adds no time.
    EXPECT_EQ(control->getTimeLeft(), left);
    // The cool-down is drawn by a progress timer on the button, so one timer means one tool
    // cooling down, and none after 15 s means it was taken away.
    EXPECT_EQ(h.findAll<engine::ProgressTimer>().size(), 1u);
    h.seconds(15);
    EXPECT_TRUE(control->getToolItem(1)->isEnabled()) << "skill 6 at level 0: 15 s";
    EXPECT_TRUE(h.findAll<engine::ProgressTimer>().empty());
}

TEST_F(GameControlTest, AToolPressTakesOneAndCoolsDownBeforeTheNextPress) {
    ItemManager::getInstance()->setTimeItem(4);
    GameControl* control = startGame()->getControl();
    const float left = control->getTimeLeft();
    const engine::Vec2 button = control->getToolItem(2)->convertToWorldSpace(
        {control->getToolItem(2)->getContentSize().width / 2,
         control->getToolItem(2)->getContentSize().height / 2});
    h.tap(button);
    EXPECT_EQ(control->getToolCount(2), 3);
    EXPECT_EQ(ItemManager::getInstance()->getTimeItem(), 3);
    EXPECT_EQ(control->getToolLabel(2)->getString(), "3");
    EXPECT_NEAR(control->getTimeLeft(), left + 30, 0.5f) << "the time tool adds 30 s, no tick";
    // One second into the 15 s a tap must change nothing. The 14 s that follow complete the
    // cool-down, so the last tap takes the count from 3 to 2.
    h.seconds(1);
    h.tap(button);
    EXPECT_EQ(control->getToolCount(2), 3) << "the button is off during the cool-down";
    h.seconds(14);
    h.tap(button);
    EXPECT_EQ(control->getToolCount(2), 2);
}

TEST_F(GameControlTest, WithoutItsCoolDownPictureAToolCoolsDownNotAtAllInsteadOfForever) {
    // An unreadable cool-down picture ahead of the real one is as good as a missing one.
    const std::filesystem::path broken = h.writableFolder() / "broken";
    std::filesystem::create_directories(broken / "UI");
    // Opening and closing the stream leaves an empty file, which exists but cannot be decoded as a
    // picture.
    std::ofstream(broken / "UI/coolDownFrame.png").close();
    // The folder with the empty file comes first and hides the real picture, while the other
    // resources are still found in the second folder. The object must live until the end of the
    // test to keep this order.
    const engine::testing::ScopedSearchPaths paths(
        {broken.string() + "/", harness::resourcesFolder()});
    ItemManager::getInstance()->setEyeItem(5);
    GameControl* control = startGame()->getControl();
    const engine::Vec2 eye = centreOf(control->getToolItem(1));
    h.tap(eye);
    EXPECT_TRUE(engine::Log::contains("coolDownFrame.png"));
    EXPECT_TRUE(h.findAll<engine::ProgressTimer>().empty());
    EXPECT_TRUE(control->getToolItem(1)->isEnabled());
    h.seconds(1);
    h.tap(eye);
    // Two taps a second apart both counted, 5 to 3, which a cool-down of 15 s would have
    // prevented.
    EXPECT_EQ(control->getToolCount(1), 3) << "the eye is still there for the rest of the game";
}

TEST_F(GameControlTest, InACoinLevelNoToolWorksButTheBombStillReportsItsTask) {
    TaskManager* tasks = TaskManager::getInstance();
    // The list of tasks has to be filled before entry 8 can be taken from it.
    tasks->initTaskInfo();
    TaskVo* bombTask = tasks->getTotalTask()[8].get();
    tasks->addANewTask(bombTask);
    GameControl* control = startGame({.mode = ModeCoinBonus})->getControl();
    control->eyeItemClick(nullptr);
    control->timeItemClick(nullptr);
    control->cleanItemClick(nullptr);
    // The bomb is used up no more than the others here, but its press is what completes the task
    // checked at the end.
    control->bombItemClick(nullptr);
    for (int tool = 1; tool <= 4; ++tool) EXPECT_TRUE(control->getToolItem(tool)->isEnabled());
    EXPECT_EQ(control->getToolCount(1), ItemManager::getInstance()->getEyeItem());
    EXPECT_TRUE(h.findAll<engine::ProgressTimer>().empty());
    EXPECT_TRUE(bombTask->getTaskComplete());
}

TEST_F(GameControlTest, VersusHalvesTheToolsAndUsesTheSmallLayout) {
    ItemManager::getInstance()->setEyeItem(5);
    ItemManager::getInstance()->setBombItem(4);
    GameControl* control = buildGame({.mode = ModeVersus})->getControl();
    // Whole-number halves: 5 eyes give 2 with the odd one dropped, and 4 bombs give 2.
    EXPECT_EQ(control->getToolCount(1), 2);
    EXPECT_EQ(control->getToolCount(4), 2);
    EXPECT_EQ(control->getToolLabel(1)->getString(), "2");
    EXPECT_EQ(control->getToolLabel(1)->getPosition(), engine::Vec2(48, 5));
    EXPECT_FLOAT_EQ(control->getSlotBlockItem(0)->getScale(), 0.4f);
    EXPECT_FLOAT_EQ(control->getToolItem(1)->getScale(), 0.5f);
    EXPECT_EQ(control->getTimeBackground()->getPosition(), engine::Vec2(700, 7));
    // The four counts go to tools 1 to 4 in order, so the third label must read "3".
    control->pkUpdateItemData(1, 2, 3, 4);
    EXPECT_EQ(control->getToolLabel(3)->getString(), "3");
}

TEST_F(GameControlTest, ACoinOrTimePulseDoesNotRestartWhileItRuns) {
    GameControl* control = startGame()->getControl();
    control->flashAnimation("coin");
    EXPECT_EQ(control->getCoinIcon()->getNumberOfRunningActions(), 1u);
    // The coin and the time pulse hold each other off: while the coin icon pulses, the time
    // background gets no action. After 0.7 s the pulse is over and the same call starts one.
    control->flashAnimation("time");
    EXPECT_EQ(control->getTimeBackground()->getNumberOfRunningActions(), 0u);
    h.seconds(0.7);
    control->flashAnimation("time");
    EXPECT_EQ(control->getTimeBackground()->getNumberOfRunningActions(), 1u);
}

TEST_F(GameControlTest, TheEyeShowsATargetPictureAndTheBrushCleansTheField) {
    GameScene* game = startGame({.chapter = 3, .level = 24});
    PicWorld* world = game->getWorld();
    game->getControl()->eyeItemClick(nullptr);
    PicBox* shown = nullptr;
    for (PicBox* box : world->getBoxes()) {
        // Both conditions are needed: a listed target that does not move was not picked by the
        // eye, and another picture may move for reasons of its own.
        if (matchesTarget(game, box) && box->getView()->getNumberOfRunningActions() > 0) {
            shown = box;
        }
    }
    ASSERT_NE(shown, nullptr) << "a picture of a listed target swings";
    // The picture also has to be on the 800 wide screen, or the player would not see the hint.
    const float x = screenPointOf(shown).x;
    EXPECT_TRUE(x > 0 && x < 800) << x;

    // Slows the field and puts a dirt and a bomb effect on it without delay, so that the brush has
    // something of each kind to undo. The two frames after that let the effects appear.
    world->moveSlow();
    world->showShitEffectDelay({300, 200}, 0);
    world->showBombEffectDelay({500, 200}, 0);
    h.frames(2);
    ASSERT_EQ(world->getEffects().size(), 2u);
    game->getControl()->cleanItemClick(nullptr);
    EXPECT_FLOAT_EQ(world->getMoveSpeed(), 1.0f);
    for (const auto& effect : world->getEffects()) EXPECT_FALSE(effect->isVisible());
    EXPECT_EQ(game->getControl()->getToolCount(3), 1);
}

TEST_F(GameControlTest, TheEyeDuringASpringBackStopsItAndTheFieldStaysWhereTheEyeMovedIt) {
    GameScene* game = startGame({.chapter = 3, .level = 24});
    PicWorld* world = game->getWorld();
    // A quick pull of 200 to the right at the start of the field drags it past its edge, which
    // sets off the spring back.
    h.drag({300, 240}, {500, 240}, 0.1);
    ASSERT_TRUE(world->getIsBouncing()) << "the field springs back from past its start";
    h.tap(centreOf(game->getControl()->getToolItem(1)));
    EXPECT_FALSE(world->getIsBouncing());
    // Read right after the tap, when the eye has moved the field. A spring still running would
    // shift it within the next second.
    const float shown = world->getPicsLayer()->getPositionX();
    h.seconds(1);
    EXPECT_FLOAT_EQ(world->getPicsLayer()->getPositionX(), shown);
    // The effects lie on a layer of their own, and the scroll offset is a third record of the same
    // position. If one of the three missed a move or took it twice, effects and pictures would
    // drift apart.
    EXPECT_FLOAT_EQ(world->getEffectLayer()->getPositionX(), shown);
    EXPECT_FLOAT_EQ(world->getScrollOffset(), shown) << "every move counted once";
}
