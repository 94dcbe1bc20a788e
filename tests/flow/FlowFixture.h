#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../menus/MenuTestKit.h"
#include "../scene/GameFixture.h"
#include "Scene/FinishShow.h"
#include "Scene/GameFinish.h"
#include "Scene/GameReadyLayer.h"
#include "Scene/PauseLayer.h"
#include "Scene/SceneReady.h"
#include "Scene/TaskInfo.h"
#include "player/TaskManager.h"
#include "player/TaskVo.h"
#include "storage/SqlTool.h"

// A game played the way a player comes to it: a fresh save loaded as the start screen loads it,
// the game start screen, its countdown, the game, and the results with their pop-ups.
class FlowTest : public GameTest {
protected:
    FlowTest() { loadFreshSave(); }
    explicit FlowTest(harness::Harness::Options options) : GameTest(options) { loadFreshSave(); }

    static void loadFreshSave() {
        SqlTool* save = SqlTool::getInstance();
        if (!save->checkTableIsExist()) save->init();
        save->getLoginData();
        TaskManager::getInstance()->initTaskInfo();
        UserData::getInstance()->setTuturialStep(3);
    }

    // The game start screen for `setup`, built and waiting on its ready layer.
    SceneReady* openReady(GameSetup setup = {}) {
        chooseGame(setup);
        h.run(SceneReady::scene());
        h.seconds(SceneReady::kBuildDelay + 0.1);
        return h.find<SceneReady>();
    }
    // The same, with the countdown run to its end by the continue button: the game plays.
    GameScene* playFromReady(GameSetup setup = {}) {
        SceneReady* ready = openReady(setup);
        h.tap(centreOf(ready->getReadyLayer()->getMenu()->getChildren().back().get()));
        h.seconds(3.1);
        return ready->getGame();
    }

    // The results screen once a game has ended, with its panel popped in.
    GameFinish* results() {
        h.frames(2);
        return h.find<GameFinish>();
    }
    // Presses the OK button of the pop-up card on the screen, then lets it leave.
    void pressOk(PopUpCard* card) {
        h.seconds(0.4);
        h.tap(centreOf(card->getOkButton()));
        h.seconds(0.4);
    }
    // A task in progress that is already complete.
    static TaskVo* finishedTask(int id, int rewardType) {
        TaskVo* task = TaskManager::getInstance()->getTotalTask()[id - 1].get();
        task->setRewardType(rewardType);
        task->setRewardValue(10 * rewardType + 10);
        if (!task->getTaskRange().empty()) task->setTaskTarget(task->getTaskRange().front());
        TaskManager::getInstance()->addANewTask(task);
        task->setTaskComplete(true);
        return task;
    }

    // A game with two tasks in progress, paused: its pause dialog.
    PauseLayer* pauseWithTwoTasks() {
        TaskManager* tasks = TaskManager::getInstance();
        tasks->addANewTask(tasks->getRandomTask());
        tasks->addANewTask(tasks->getRandomTask());
        GameScene* game = playFromReady();
        game->doPause(game->getPauseItem());
        h.frames(2);
        return h.find<PauseLayer>();
    }

    [[nodiscard]] std::map<std::string, std::string> saved() const {
        return menutest::saveRows(h.writableFolder());
    }
};
