/*
 * Turns the outcome of a finished single-player game into saved progress, then swaps in the
 * results screen. Both gamePass and gameOver report the opened boxes, create the GameFinish
 * screen, apply what their game mode calls for and end in showResults. That screen reads the
 * record and experience while it is being set up, so both are updated before it. UserData holds
 * the values in memory and SqlTool stores them, so a setter is paired with a save.
 */
#include "Scene/GameEnd.h"

#include <algorithm>

#include "HostBridge.h"
#include "Scene/GameControl.h"
#include "Scene/GameFinish.h"
#include "Scene/GameScene.h"
#include "engine/scene/Director.h"
#include "level/StageConfig.h"
#include "player/CountRange.h"
#include "player/ItemManager.h"
#include "player/TaskManager.h"
#include "player/UserData.h"
#include "storage/SqlTool.h"

namespace {
constexpr int kGameExp = 102;
constexpr int kLastChapter = 7;

// Shows the results and writes the coins and tools gained or used in the game.
void showResults(GameFinish* finish, bool passed, int value) {
    // The level-up flag must be set before this call, because setState starts the pop-up chain
    // from it. Coins and tools are written last, as they stand after the screen's own task
    // reports.
    finish->setState(passed, value);
    engine::Director::getInstance().replaceScene(finish);
    SqlTool::getInstance()->saveCoin(ItemManager::getInstance()->getCoin());
    SqlTool::getInstance()->updateItemInfo();
}

// The level counts as played: the next one is current, saved.
void advanceLevel() {
    UserData* user = UserData::getInstance();
    const int level = user->getSmallLevel() + 1;
    user->setSmallLevel(level);
    SqlTool::getInstance()->saveLevelInfo(user->getBigLevel(), level);
}

// After a boss: the next chapter (7 wraps to 1) from level 1, and one more open chapter.
void advanceChapter() {
    UserData* user = UserData::getInstance();
    SqlTool* save = SqlTool::getInstance();
    TaskManager::getInstance()->checkTaskFinish(14, 1);
    // Chapter 3 leads to 4, and 7 leads to 1. Runs after advanceLevel, whose level number is
    // replaced by 1 below.
    const int chapter = user->getBigLevel() >= kLastChapter ? 1 : user->getBigLevel() + 1;
    user->setBigLevel(chapter);
    user->setSmallLevel(1);
    save->saveLevelInfo(chapter, 1);
    user->setUserLevelLock(user->getUserLevelLock() + 1);
    save->saveUserLevelLock(user->getUserLevelLock());
}
}  // namespace

int GameEnd::cacluateStarLevel(int wrongTaps, float timeLeft) {
    int stars = 1;
    if (wrongTaps == 0) {
        stars = 3;
    } else if (wrongTaps <= 3) {
        stars = 2;
    }
    // Two wrong taps with 15 seconds left give 2 - 1 = 1 star; exactly 20 seconds costs nothing.
    if (timeLeft < 20.0f) stars = std::max(1, stars - 1);
    return stars;
}

bool GameEnd::addExp(int score) {
    const GameMode mode = StageConfig::getInstance()->gameMode;
    const int gain =
        mode == ModeEndless || mode == ModeRanked ? std::min((score + 1) * 10, kGameExp) : kGameExp;
    UserData* user = UserData::getInstance();
    int exp = addClamped(user->getUserExp(), gain);
    int level = user->getUserLevel();
    const int need = user->getNeedExp(level);
    // Experience equal to the need does not raise the level. With a need of 500, 450 + 102 = 552
    // does and leaves 52; a rest still above the next need is left to GameFinish::TaskFinish.
    const bool rose = need < exp;
    if (rose) {
        ++level;
        user->setUserLevel(level);
        exp -= need;
    }
    user->setUserExp(exp);
    SqlTool::getInstance()->saveUserExpAndLevel(exp, level);
    return rose;
}

void GameEnd::sumbitMMScore(int record) {
    HostBridge::getInstance()->SumbitRankScore(record);
}

int GameEnd::gamePass(const GameScene& game) {
    // The level, experience, coins and tools a game leaves are one save.
    const SqlTool::SaveGroup end;
    TaskManager* tasks = TaskManager::getInstance();
    const StageConfig* stage = StageConfig::getInstance();
    const GameControl* control = game.getControl();
    tasks->checkTaskFinish(10, game.getOpenedBoxes());
    // Comes before the screen is created, so the level counts even if that fails.
    advanceLevel();
    GameFinish* finish = GameFinish::create();
    if (!finish) return game.getScore();
    int score = game.getScore();
    if (stage->gameMode == ModeNormal) {
        score = cacluateStarLevel(game.getWrongTaps(), control ? control->getTimeLeft() : 0);
        finish->setLevelUpPending(addExp(score));
        tasks->checkTaskFinish(3, control ? control->getSecondsPlayed() : 0);
        tasks->checkTaskFinish(7, game.getWrongTaps() == 0 ? 1 : 0);
        if (stage->getIsBoss()) advanceChapter();
    }
    showResults(finish, true, score);
    return score;
}

void GameEnd::gameOver(const GameScene& game) {
    const SqlTool::SaveGroup end;
    TaskManager* tasks = TaskManager::getInstance();
    const GameControl* control = game.getControl();
    tasks->checkTaskFinish(10, game.getOpenedBoxes());
    GameFinish* finish = GameFinish::create();
    if (!finish) return;
    const int record = control ? control->getRecord() : 0;
    switch (StageConfig::getInstance()->gameMode) {
        case ModeEndless:
            // Stored before showResults, because the results text reads the record back from
            // UserData. Equalling the best shown writes nothing.
            if (control && control->getBestRecordShown() < record) {
                UserData::getInstance()->setMaxRecord(record);
                SqlTool::getInstance()->saveMaxRecord(record);
            }
            finish->setLevelUpPending(addExp(game.getScore()));
            tasks->checkTaskFinish(11, 1);
            break;
        case ModeCoinBonus:
            advanceLevel();
            finish->setLevelUpPending(addExp(game.getScore()));
            break;
        case ModeRanked:
            sumbitMMScore(record);
            break;
        // A lost normal level keeps its number here; click_menu on the results screen sets it back
        // to 1.
        default:
            break;
    }
    // Despite the false, setState counts endless, coin bonus and ranked games as passed.
    showResults(finish, false, game.getScore());
}
