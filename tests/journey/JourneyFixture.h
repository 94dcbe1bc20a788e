#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "../menus/MenuTestKit.h"
#include "../scene/GameFixture.h"
#include "Scene/GameFinish.h"
#include "Scene/GamePKLayer.h"
#include "Scene/GameReadyLayer.h"
#include "Scene/ScenePK.h"
#include "Scene/SceneReady.h"
#include "Scene/TaskInfo.h"
#include "engine/core/Log.h"
#include "level/SmallLevel.h"
#include "menus/HelpLayer.h"
#include "player/SkillManager.h"
#include "player/SkillVo.h"
#include "player/TaskManager.h"
#include "storage/SqlTool.h"

// The folder holding the save a journey carries from one application run to the next.
inline std::filesystem::path journeyFolder() {
    const char* folder = std::getenv("LUMIVANE_JOURNEY_DIR");
    return folder ? folder : "";
}

// A bot that plays games from the level map through the game start to the results as a
// player would.
class PlayerBot : public GameTest {
protected:
    // Seconds between two targets found by the faster (left) and the slower (right) player of
    // a versus match.
    static constexpr double kLeftPace = 2.0;
    static constexpr double kRightPace = 5.0;
    // Seconds from a versus match's creation until both halves take taps: its build, then the
    // countdown.
    static constexpr double kVersusStartSeconds = 5.1;
    // The bomb's tool id.
    static constexpr int kBombTool = 4;

    PlayerBot() = default;
    explicit PlayerBot(harness::Harness::Options options) : GameTest(options) {}

    // Loads the save as the start screen does.
    static void loadSave() {
        SqlTool* save = SqlTool::getInstance();
        if (!save->checkTableIsExist()) save->init();
        save->getLoginData();
        TaskManager::getInstance()->initTaskInfo();
    }
    // The current level's map: the character's walk, the task offer accepted, the game start.
    SceneReady* walkToCurrentLevel() {
        h.run(SmallLevel::scene());
        h.seconds(SmallLevel::kWalkSeconds + 0.5);
        if (TaskInfo* offer = h.find<TaskInfo>()) {
            h.seconds(0.4);
            h.tap(centreOf(offer->getOkButton()));
            h.seconds(1);
        }
        return h.find<SceneReady>();
    }
    // From the game start on the screen: the countdown skipped by its button, the game played
    // by tapping pictures of listed targets (at most `maxTaps`) until it ends, and its results.
    GameFinish* playFromReady(SceneReady* ready, int maxTaps = 400) {
        if (!ready) return nullptr;
        h.seconds(SceneReady::kBuildDelay + 0.1);
        h.tap(centreOf(ready->getReadyLayer()->getMenu()->getChildren().back().get()));
        h.seconds(3.1);
        passFirstGameHelp();
        engine::RefPtr<GameScene> game(ready->getGame());
        // A coin level lists no targets: its coins are what a player taps.
        const bool coins = StageConfig::getInstance()->gameMode == ModeCoinBonus;
        for (int taps = 0; game && !game->isGameEnded() && taps < maxTaps; ++taps) {
            GameScene* g = game.get();
            const auto wanted = [g, coins](PicBox* b) {
                return coins ? isSpecial(b) && b->getInfo()->name == "coin" : matchesTarget(g, b);
            };
            if (!tapPicture(g, wanted)) h.seconds(1);
        }
        // A game with no end but its clock (endless, ranked) ends when the bot stops.
        for (int second = 0; game && !game->isGameEnded() && second < 900; ++second) h.seconds(1);
        h.frames(2);
        return h.find<GameFinish>();
    }
    // Before the first game: the help pages paged through by their forward button, and the
    // first task's card accepted.
    void passFirstGameHelp() {
        HelpLayer* help = h.find<HelpLayer>();
        if (!help) return;
        for (int page = 1; page <= HelpLayer::kPageCount; ++page) {
            h.tap(centreOf(h.findByTag(HelpLayer::kForwardTag, help)));
            h.frames(1);
        }
        if (TaskInfo* card = h.find<TaskInfo>()) {
            h.seconds(0.4);
            h.tap(centreOf(card->getOkButton()));
            h.seconds(0.4);
        }
    }
    // A versus match from its versus start: each player finds the targets on their own half
    // and taps them, the left one a target every `leftPace` seconds, the right one every
    // `rightPace`, the right one opening with a bomb on the left half when it holds one, until
    // one half's game ends; the match once finished, or null.
    ScenePK* playVersus(double leftPace = kLeftPace, double rightPace = kRightPace) {
        h.run(ScenePK::scene());
        h.seconds(kVersusStartSeconds);
        ScenePK* match = h.find<ScenePK>();
        if (!match || !match->getLeftLayer() || !match->getRightLayer()) return nullptr;
        struct Player {
            GamePKLayer* half;
            double pace;
            double due;
            bool bombFirst;
        };
        const double start = clock();
        Player players[] = {{match->getLeftLayer(), leftPace, start + leftPace, false},
                            {match->getRightLayer(), rightPace, start + rightPace, true}};
        while (!match->isFinished() && clock() - start < 900) {
            Player& next = players[0].due <= players[1].due ? players[0] : players[1];
            if (next.due > clock()) h.seconds(next.due - clock());
            if (match->isFinished()) break;
            GamePKLayer* half = next.half;
            const GameControl* hud = half->getControl();
            if (next.bombFirst && hud->getToolCount(kBombTool) > 0) {
                h.tap(centreOf(hud->getToolItem(kBombTool)));
            }
            next.bombFirst = false;
            tapPicture(half, [half](PicBox* b) { return matchesTarget(half, b); });
            next.due += next.pace;
        }
        return match->isFinished() ? match : nullptr;
    }
    // Seconds of the running engine, counted in frames.
    static double clock() {
        const engine::Director& director = engine::Director::getInstance();
        return static_cast<double>(director.getTotalFrames()) * director.getFrameInterval();
    }
    // A game of `mode` from its game start, as the start screen opens it.
    GameFinish* playMode(GameMode mode, int maxTaps) {
        StageConfig::getInstance()->gameMode = mode;
        StageConfig::getInstance()->setIsBoss(false);
        h.run(SceneReady::scene());
        return playFromReady(h.find<SceneReady>(), maxTaps);
    }
};

// One application run of a journey: the bot on the journey's save, every log line checked.
class JourneyStage : public PlayerBot {
protected:
    JourneyStage() : PlayerBot(harness::Harness::Options{.writable = journeyFolder()}) {}

    void SetUp() override { ASSERT_FALSE(journeyFolder().empty()) << "run by the journey test"; }
    // No line of the run tells of a missing file, a failed assertion or an unknown key.
    void TearDown() override {
        for (const std::string& line : engine::Log::lines()) {
            for (const char* bad : {"not found", "assertion failed", "unknown key", "no picture",
                                    "cannot load", "cannot show", "cannot open"}) {
                EXPECT_EQ(line.find(bad), std::string::npos) << line;
            }
        }
    }

    // Plays a versus match to its end and checks its outcome (JourneyTest.cpp).
    void playVersusToItsEnd();

    // The values of the profile, the purse, the tools and the skills in memory.
    static std::map<std::string, std::string> profile() {
        const UserData* user = UserData::getInstance();
        const ItemManager* items = ItemManager::getInstance();
        std::string skills;
        for (const auto& skill : SkillManager::getInstance()->getAllSkills()) {
            skills += std::to_string(skill->getSkillLevel()) + " ";
        }
        std::string unlocked;
        for (int flag : SkillManager::getInstance()->getUnlockPlayerArray()) {
            unlocked += std::to_string(flag);
        }
        const std::string tools =
            std::to_string(items->getEyeItem()) + " " + std::to_string(items->getTimeItem()) + " " +
            std::to_string(items->getCleanItem()) + " " + std::to_string(items->getBombItem()) +
            " " + std::to_string(items->getReviveItem());
        return {{"skills", skills},
                {"unlocked", unlocked},
                {"tools", tools},
                {"name", user->getUserName()},
                {"level", std::to_string(user->getUserLevel())},
                {"exp", std::to_string(user->getUserExp())},
                {"levelLock", std::to_string(user->getUserLevelLock())},
                {"bigLevel", std::to_string(user->getBigLevel())},
                {"smallLevel", std::to_string(user->getSmallLevel())},
                {"role", std::to_string(user->getCurrentRole())},
                {"unlockRole", user->getUnlockRole()},
                {"maxRecord", std::to_string(user->getMaxRecord())},
                {"tuturial", std::to_string(user->getTuturialStep())},
                {"coin", std::to_string(ItemManager::getInstance()->getCoin())}};
    }
};
