/*
 * Ends games by taps, by the clock, or by calling gamePass and gameOver directly, then checks what
 * the end leaves in three places: the managers' values in memory, the rows of the save, and the
 * results screen. saved() reads the rows back, so setting it beside the values in memory shows
 * whether a change was also written. The results are fetched once a game has ended, and the
 * panel's coin count is read after more time has been run. Two GameEnd functions are also called
 * alone, where their limits can be hit exactly.
 */
#include <memory>
#include <vector>

#include "FlowFixture.h"
#include "HostBridge.h"
#include "RefusedSaveRow.h"
#include "Scene/GameEnd.h"
#include "Scene/LevelUp.h"
#include "level/NoteLayer.h"
#include "menus/QXLGameStartScene.h"

namespace {

using GameEndTest = FlowTest;

// The cases sit on the edges: 20 s left still earns three stars and 19.9 s does not, and three
// wrong taps keep two stars where a fourth leaves one. The two limits add up, since two wrong taps
// with 5 s left give one star.
TEST_F(GameEndTest, StarsFollowWrongTapsAndTimeLeft) {
    struct Case {
        int wrongTaps;
        float timeLeft;
        int stars;
    };
    for (const Case& c : std::vector<Case>{
             {0, 20.0f, 3}, {0, 19.9f, 2}, {3, 100, 2}, {4, 100, 1}, {2, 5, 1}, {5, 5, 1}}) {
        EXPECT_EQ(GameEnd::cacluateStarLevel(c.wrongTaps, c.timeLeft), c.stars)
            << c.wrongTaps << " wrong taps, " << c.timeLeft << " s";
    }
}

// A call in normal mode adds 102, even for a score of 0. Level 1 needs 220, so the calls give 102,
// 204, then 306, which exceeds it: the level becomes 2 and 306 - 220 = 86 stays as experience.
TEST_F(GameEndTest, ExperienceRisesOneLevelOnlyWhenItExceedsTheNeed) {
    UserData* user = UserData::getInstance();
    StageConfig::getInstance()->gameMode = ModeNormal;
    EXPECT_FALSE(GameEnd::addExp(0));
    EXPECT_FALSE(GameEnd::addExp(0));
    EXPECT_EQ(user->getUserExp(), 204);
    EXPECT_TRUE(GameEnd::addExp(0));
    EXPECT_EQ(user->getUserLevel(), 2);
    EXPECT_EQ(user->getUserExp(), 86);
    EXPECT_EQ(saved()["exp"], "86");
    EXPECT_EQ(saved()["level"], "2");

    // Level 2 needs 480, and 378 + 102 meets it exactly without raising the level: the need has to
    // be exceeded.
    user->setUserExp(480 - 102);
    EXPECT_FALSE(GameEnd::addExp(0)) << "exactly the need of level 2";
    EXPECT_EQ(user->getUserExp(), 480);

    StageConfig::getInstance()->gameMode = ModeEndless;
    for (auto [score, gain] : std::vector<std::pair<int, int>>{{10, 102}, {9, 100}, {3, 40}}) {
        // Starting over from level 1 and zero lets the gain be read straight from the balance; the
        // largest, 102, is under the 220 that would raise the level and be taken off.
        user->setUserLevel(1);
        user->setUserExp(0);
        GameEnd::addExp(score);
        EXPECT_EQ(user->getUserExp(), gain) << "endless score " << score;
    }
}

TEST_F(GameEndTest, PassingANormalLevelByTappingEveryTargetGivesThreeStarsAndSaves) {
    ItemManager::getInstance()->setCoin(1000);
    // The reference keeps the game alive past its end, when its taps, time and score are read.
    engine::RefPtr<GameScene> game(playFromReady({.chapter = 1, .level = 1}));
    ASSERT_NE(game, nullptr);
    int taps = 0;
    // The predicate is asked again for each tap, so it follows the targets the game has at that
    // moment. The limit of 80 turns a game that does not end into a failed assertion instead of an
    // endless loop.
    while (!game->isGameEnded() && taps < 80) {
        ASSERT_NE(tapPicture(game.get(), [&](PicBox* b) { return matchesTarget(game.get(), b); }),
                  nullptr);
        ++taps;
    }
    ASSERT_TRUE(game->isGameEnded());
    // No wrong taps and at least 20 s left are what three stars take, so these checks tell a bad
    // run of taps from a wrong star count.
    EXPECT_EQ(game->getWrongTaps(), 0);
    EXPECT_GE(game->getControl()->getTimeLeft(), 20);
    EXPECT_EQ(game->getScore(), 3);

    GameFinish* finish = results();
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->isPassed());
    UserData* user = UserData::getInstance();
    EXPECT_EQ(user->getUserExp(), 102);
    EXPECT_EQ(user->getSmallLevel(), 2);
    // The taps bring coins as well as the stars, so the total is read here, and the save and the
    // label are both held to it.
    const int coins = ItemManager::getInstance()->getCoin();
    auto rows = saved();
    EXPECT_EQ(rows["exp"], "102");
    EXPECT_EQ(rows["smallLevel"], "2");
    EXPECT_EQ(rows["coin"], std::to_string(coins)) << "the coins of the game and the reward";

    // The label counts up over time, so the panel is read 2.5 s later. The phase ends one above
    // the number of stars.
    h.seconds(2.5);
    FinishShow* panel = finish->getPanel();
    EXPECT_EQ(panel->getLitStars(), 3);
    EXPECT_EQ(panel->getCoinLabel()->getString(), std::to_string(coins)) << "counted up";
    EXPECT_EQ(panel->getCoinPhase(), 4) << "one phase of 5 coins per star";
}

TEST_F(GameEndTest, AGameFromASaveNearTheLargestCountsEndsThereWithoutWrapping) {
    SqlTool* save = SqlTool::getInstance();
    // The largest int is 47 above these values, so the 102 experience and the later 200 coins
    // would both overflow it. getLoginData then brings the saved values into memory before the
    // game starts.
    save->saveCoin(2147483600);
    save->saveUserExpAndLevel(2147483600, 1);
    save->getLoginData();
    engine::RefPtr<GameScene> game(playFromReady({.chapter = 1, .level = 1}));
    ASSERT_NE(game, nullptr);
    for (int taps = 0; !game->isGameEnded() && taps < 80; ++taps) {
        ASSERT_NE(tapPicture(game.get(), [&](PicBox* b) { return matchesTarget(game.get(), b); }),
                  nullptr);
    }
    ASSERT_TRUE(game->isGameEnded());
    GameFinish* finish = results();
    ASSERT_NE(finish, nullptr);
    const int top = 2147483647;
    const int coins = ItemManager::getInstance()->getCoin();
    EXPECT_GT(coins, 2147483600) << "the taps' and the stars' coins, added";
    EXPECT_EQ(UserData::getInstance()->getUserLevel(), 2);
    // The sum is held at the top before the need of 220 is taken off, which gives 2147483427.
    // Taking 220 off the full sum would give 2147483482.
    EXPECT_EQ(UserData::getInstance()->getUserExp(), top - 220) << "102 more, held at the top";
    auto rows = saved();
    EXPECT_EQ(rows["coin"], std::to_string(coins));
    EXPECT_EQ(rows["exp"], std::to_string(top - 220));

    h.seconds(2.5);
    EXPECT_EQ(finish->getPanel()->getCoinLabel()->getString(), std::to_string(coins));
    // The level rose, so a level-up card is open; its coins are granted when OK is pressed, not
    // when it appears.
    auto* levelUp = h.find<LevelUp>(finish);
    ASSERT_NE(levelUp, nullptr);
    pressOk(levelUp);
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), top) << "the level's 200 coins, held";
    EXPECT_EQ(saved()["coin"], std::to_string(top));
}

TEST_F(GameEndTest, WhatAGameLeavesIsKeptWholeOrNotAtAll) {
    for (const bool passed : {true, false}) {
        SCOPED_TRACE(passed ? "passed" : "coin level ended");
        GameScene* game = startGame({.mode = passed ? ModeNormal : ModeCoinBonus, .level = 2});
        // Taken after the game has started and before the refusal, so that any row the start
        // writes is already in it.
        const auto before = saved();
        harness::refuseWritesOfRow(SqlTool::getInstance()->getDatabasePath(), "itemInfo");
        if (passed) {
            game->gamePass();
        } else {
            game->gameOver();
        }
        ASSERT_NE(results(), nullptr);
        // Without this check, an end that advanced nothing would also leave the save unchanged and
        // pass.
        ASSERT_EQ(UserData::getInstance()->getSmallLevel(), 3) << "advanced in memory";
        EXPECT_EQ(saved(), before);
        // Lifted inside the loop so that the second game starts on a save that takes writes again.
        harness::allowWritesOfEveryRow(SqlTool::getInstance()->getDatabasePath());
    }
}

TEST_F(GameEndTest, FailingByTimeThenTheMenuPutsTheChapterBackToLevelOne) {
    engine::RefPtr<GameScene> game(playFromReady({.chapter = 2, .level = 4}));
    // Sixty seconds without a tap run the clock out. The level stays at 4 while the results offer
    // a revive, and falls to 1 once the menu button is pressed; the chapter stays 2.
    h.seconds(60);
    ASSERT_TRUE(game->isGameEnded());
    GameFinish* finish = results();
    ASSERT_NE(finish, nullptr);
    EXPECT_FALSE(finish->isPassed());
    EXPECT_NE(finish->getReviveMenu(), nullptr);
    EXPECT_EQ(UserData::getInstance()->getUserExp(), 0) << "no experience for a failure";
    EXPECT_EQ(UserData::getInstance()->getSmallLevel(), 4);

    h.seconds(1);
    h.tap(centreOf(finish->getMenuButton()));
    h.frames(2);
    EXPECT_NE(h.find<QXLGameStartScene>(), nullptr);
    EXPECT_EQ(UserData::getInstance()->getSmallLevel(), 1);
    EXPECT_EQ(saved()["smallLevel"], "1");
    EXPECT_EQ(saved()["bigLevel"], "2");
}

TEST_F(GameEndTest, ABombPictureEndsACoinLevelAsAPlayedLevel) {
    engine::RefPtr<GameScene> game(playFromReady({.mode = ModeCoinBonus, .level = 3}));
    PicBox* bomb = tapPicture(
        game.get(), [](PicBox* b) { return b->getInfo() && b->getInfo()->name == "bombExplode"; });
    ASSERT_NE(bomb, nullptr);
    ASSERT_TRUE(game->isGameEnded());
    GameFinish* finish = results();
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->isPassed()) << "a coin level's results are a success";
    EXPECT_EQ(finish->getPanel()->getStar(1), nullptr) << "no stars outside normal levels";
    EXPECT_EQ(UserData::getInstance()->getSmallLevel(), 4);
    EXPECT_EQ(UserData::getInstance()->getUserExp(), 102);
    EXPECT_EQ(saved()["smallLevel"], "4");
}

TEST_F(GameEndTest, ABossLevelPassedOpensTheNextChapterAndShowsTheNote) {
    // After chapter 7 the play goes back to chapter 1, yet the lock still rises, to 8. The lock is
    // first set to the chapter played, so the rise by one comes from this pass.
    for (auto [chapter, next] : std::vector<std::pair<int, int>>{{3, 4}, {7, 1}}) {
        UserData::getInstance()->setUserLevelLock(chapter);
        GameScene* game = startGame({.chapter = chapter, .level = 9, .boss = true});
        game->gamePass();
        GameFinish* finish = results();
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ(UserData::getInstance()->getBigLevel(), next);
        EXPECT_EQ(UserData::getInstance()->getSmallLevel(), 1);
        EXPECT_EQ(UserData::getInstance()->getUserLevelLock(), chapter + 1);
        auto rows = saved();
        EXPECT_EQ(rows["bigLevel"], std::to_string(next));
        EXPECT_EQ(rows["smallLevel"], "1");
        EXPECT_EQ(rows["userlevellock"], std::to_string(chapter + 1));
        EXPECT_NE(h.find<NoteLayer>(finish), nullptr) << "chapter " << chapter;
    }
}

TEST_F(GameEndTest, AFailedBossLevelShowsNoNote) {
    GameScene* game = startGame({.chapter = 3, .level = 9, .boss = true});
    game->gameOver();
    GameFinish* finish = results();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(h.find<NoteLayer>(finish), nullptr);
    EXPECT_EQ(UserData::getInstance()->getBigLevel(), 3);
}

TEST_F(GameEndTest, AnEndlessRecordIsKeptWhenNewAndLeftAloneWhenEqual) {
    UserData::getInstance()->setMaxRecord(2);
    engine::RefPtr<GameScene> first(startGame({.mode = ModeEndless}));
    // Gives the game its score without taps: 3 beats the record of 2, while the same 3 in the
    // second game only equals it.
    first->getControl()->updateRecoreInfo(3);
    first->gameOver();
    ASSERT_NE(results(), nullptr);
    EXPECT_EQ(UserData::getInstance()->getMaxRecord(), 3);
    EXPECT_EQ(saved()["maxRecord"], "3");

    // A marker in the save shows whether the equal record is written again.
    SqlTool::getInstance()->saveMaxRecord(99);
    engine::RefPtr<GameScene> second(startGame({.mode = ModeEndless}));
    second->getControl()->updateRecoreInfo(3);
    second->gameOver();
    ASSERT_NE(results(), nullptr);
    // The marker went into the save alone, so memory still has 3. Writing the equal record would
    // turn the saved 99 into 3.
    EXPECT_EQ(UserData::getInstance()->getMaxRecord(), 3);
    EXPECT_EQ(saved()["maxRecord"], "99");
}

// A host that offers every method and keeps the calls made to it.
class RecordingHost : public HostBridge {
public:
    explicit RecordingHost(std::vector<HostCall>* calls) : calls_(calls) {}

protected:
    // Says yes to any method, so a bridge that asks before it calls is not held back.
    bool hasMethod(const std::string& /*method*/, const std::string& /*signature*/) override {
        return true;
    }
    void invoke(const HostCall& call) override { calls_->push_back(call); }

private:
    // Borrowed from the test that installs the host; the list has to outlive the calls made to it.
    std::vector<HostCall>* calls_;
};

TEST_F(GameEndTest, ARankedGameSendsItsScoreToTheHostAndAdvancesNothing) {
    std::vector<HostBridge::HostCall> calls;
    HostBridge::install(std::make_unique<RecordingHost>(&calls));
    UserData::getInstance()->setSmallLevel(5);
    engine::RefPtr<GameScene> game(startGame({.mode = ModeRanked, .level = 5}));
    game->getControl()->updateRecoreInfo(7);
    game->gameOver();
    ASSERT_NE(results(), nullptr);
    // Asserted so that calls[0] exists. The signature is the JNI form for one int and no result,
    // and that int is the score of 7.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "SumbitRankScore");
    EXPECT_EQ(calls[0].signature, "(I)V");
    EXPECT_EQ(calls[0].numbers, std::vector<int>{7});
    EXPECT_TRUE(engine::Log::contains("the showMessage method is exits"));
    EXPECT_EQ(UserData::getInstance()->getSmallLevel(), 5);
    EXPECT_EQ(UserData::getInstance()->getUserExp(), 0);
}

TEST_F(GameEndTest, AGameEndsOnlyOnce) {
    engine::RefPtr<GameScene> game(startGame());
    game->gamePass();
    // The first end counts and the later calls change nothing: a second pass would leave level 3
    // and 204 experience.
    game->gameOver();
    game->gamePass();
    h.frames(2);
    EXPECT_EQ(UserData::getInstance()->getSmallLevel(), 2);
    EXPECT_EQ(UserData::getInstance()->getUserExp(), 102);
}

}  // namespace
