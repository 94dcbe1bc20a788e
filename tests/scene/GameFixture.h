#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Harness.h"
#include "Scene/GameControl.h"
#include "Scene/GameScene.h"
#include "Scene/LookingForItem.h"
#include "TapPlanner.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "level/StageConfig.h"
#include "pic/PicBox.h"
#include "pic/PicData.h"
#include "pic/PicWorld.h"
#include "pic/TrickPictures.h"
#include "player/ItemManager.h"
#include "player/UserData.h"

// What kind of game a test plays.
struct GameSetup {
    GameMode mode = ModeNormal;
    int chapter = 1;
    int level = 1;
    bool boss = false;
    int role = 1;
};

// Builds a real GameScene headless from the real content, as the game start does, and plays
// it with taps through the engine's touch dispatch.
class GameTest : public ::testing::Test {
protected:
    GameTest() = default;
    explicit GameTest(harness::Harness::Options options) : h(options) {}

    // Sets the mode, boss flag, chapter, level and character of `setup`, as the screen that
    // starts a game does.
    static void chooseGame(const GameSetup& setup) {
        StageConfig::getInstance()->gameMode = setup.mode;
        StageConfig::getInstance()->setIsBoss(setup.boss);
        UserData* user = UserData::getInstance();
        user->setBigLevel(setup.chapter);
        user->setSmallLevel(setup.level);
        user->setCurrentRole(setup.role);
    }
    // A game of `setup` on the design screen, running in a scene; not yet started.
    GameScene* buildGame(GameSetup setup = {}) {
        chooseGame(setup);
        GameScene* game = GameScene::create();
        game->setSize(800, 480);
        game->setLevel(setup.chapter, setup.level);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(game);
        h.run(scene);
        return game;
    }
    // The same, started.
    GameScene* startGame(GameSetup setup = {}) {
        GameScene* game = buildGame(setup);
        game->play();
        return game;
    }

    // The design point at the centre of a node, a button say.
    static engine::Vec2 centreOf(const engine::Node* node) {
        return node->convertToWorldSpace(
            {node->getContentSize().width / 2, node->getContentSize().height / 2});
    }
    // The field helpers of the script recorder's planner.
    static engine::Vec2 screenPointOf(const PicBox* box) {
        return recorder::TapPlanner::screenPointOf(box);
    }
    static PicBox* firstBoxAt(const PicWorld* world, engine::Vec2 point) {
        return recorder::TapPlanner::firstBoxAt(world, point);
    }
    static bool reachesField(const GameScene* game, engine::Vec2 at) {
        return recorder::TapPlanner::reachesField(game, at);
    }
    // Taps a picture that `wanted` accepts, dragging the field towards the nearest one until it
    // is in view where a tap would press it; the picture tapped, or none.
    PicBox* tapPicture(GameScene* game, const std::function<bool(PicBox*)>& wanted) {
        const recorder::TapPlanner planner([this](const std::string& line) { perform(line); });
        return planner.tapPicture(game, wanted);
    }
    // Plays one line of the desktop input-script format and, while recording, keeps it.
    void perform(const std::string& line) {
        h.play(line);
        if (recording) *recording += line + "\n";
    }
    // Whether a picture's kind accepts a listed target; whether it is a special picture.
    static bool matchesTarget(const GameScene* game, const PicBox* box) {
        return recorder::TapPlanner::matchesTarget(game, box);
    }
    static bool isSpecial(const PicBox* box) { return recorder::TapPlanner::isSpecial(box); }
    // A picture on the field that no listed target accepts and that is not special.
    static bool matchesNothing(const GameScene* game, const PicBox* box) {
        return box->getInfo() && !isSpecial(box) && !matchesTarget(game, box);
    }
    // The first picture of the field that is not special.
    static PicBox* ordinaryBox(const GameScene* game) {
        for (PicBox* box : game->getWorld()->getBoxes()) {
            if (!isSpecial(box)) return box;
        }
        return nullptr;
    }
    // Turns a picture of the field into the special picture `name`.
    static void makeSpecial(PicBox* box, const std::string& name) {
        box->setInfo(PicData::getInstance()->getSpecial(name));
        box->setKind(nullptr);
    }

    harness::Harness h;
    // Where the lines played are kept, or none.
    std::string* recording = nullptr;
};
