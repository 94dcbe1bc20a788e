#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Harness.h"
#include "Scene/GameControl.h"
#include "Scene/GameScene.h"
#include "Scene/LookingForItem.h"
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
    // The design point at the centre of a picture on the field.
    static engine::Vec2 screenPointOf(const PicBox* box) {
        return box->getParent()->convertToWorldSpace(box->getPosition());
    }
    // The picture a touch at a design point presses: the first in placement order.
    static PicBox* firstBoxAt(const PicWorld* world, engine::Vec2 point) {
        for (PicBox* box : world->getBoxes()) {
            if (box->hitTestPoint(point)) return box;
        }
        return nullptr;
    }
    // Whether a tap at a design point reaches the field: inside the game (a versus half covers
    // part of the screen only), inside its field's touchable band and on no button of the HUD.
    bool reachesField(const GameScene* game, engine::Vec2 at) const {
        const engine::Vec2 inGame = game->convertToNodeSpace(at);
        const engine::Size size = game->getContentSize();
        const PicWorld* world = game->getWorld();
        const engine::Vec2 inWorld = world->convertToNodeSpace(at);
        const auto bottom = static_cast<float>(world->getMargin());
        if (inGame.x < 5 || inGame.x > size.width - 5 || inGame.y < 5 ||
            inGame.y > size.height - 5 || inWorld.y < bottom + 5 ||
            inWorld.y > bottom + static_cast<float>(world->getWorldHeight()) - 5) {
            return false;
        }
        for (engine::MenuItem* item : h.findAll<engine::MenuItem>()) {
            if (item->isVisible() && item->isEnabled() && item->getParent()->isVisible() &&
                item->hitTest(at)) {
                return false;
            }
        }
        return true;
    }
    // Taps a picture that `wanted` accepts, dragging the field towards the nearest one until it
    // is in view where a tap would press it; the picture tapped, or none. Distances and drags
    // run along the game's own width, so a turned versus half is played the same way.
    PicBox* tapPicture(GameScene* game, const std::function<bool(PicBox*)>& wanted) {
        PicWorld* world = game->getWorld();
        const engine::Size size = game->getContentSize();
        const float centre = size.width / 2;
        const float reach = size.width * 0.75f;
        const float dragY = size.height * kDragHeight;
        const auto along = [game](const PicBox* box) {
            return game->convertToNodeSpace(screenPointOf(box)).x;
        };
        std::vector<PicBox*> skipped;
        for (int attempt = 0; attempt < 12; ++attempt) {
            PicBox* nearest = nullptr;
            for (PicBox* box : world->getBoxes()) {
                if (!wanted(box) ||
                    std::find(skipped.begin(), skipped.end(), box) != skipped.end()) {
                    continue;
                }
                if (!nearest || std::abs(along(box) - centre) < std::abs(along(nearest) - centre)) {
                    nearest = box;
                }
            }
            if (!nearest) return nullptr;
            if (const std::optional<engine::Vec2> at = pressPointOf(game, nearest)) {
                perform("tap " + coordinates(*at));
                return nearest;
            }
            const float shift = std::clamp(centre - along(nearest), -reach, reach);
            if (std::abs(shift) < 40) {
                skipped.push_back(nearest);  // in view but covered: try another picture
                continue;
            }
            perform("drag " + coordinates(game->convertToWorldSpace({centre - shift / 2, dragY})) +
                    " " + coordinates(game->convertToWorldSpace({centre + shift / 2, dragY})) +
                    " 0.2");
            perform("wait 0.6");
            if (std::abs(along(nearest) - centre) > std::abs(shift) - 1) {
                skipped.push_back(nearest);  // against the end of the field
            }
        }
        return nullptr;
    }
    // Where a tap presses a picture (its centre or a little off it), if it is in view.
    std::optional<engine::Vec2> pressPointOf(const GameScene* game, PicBox* box) const {
        const engine::Vec2 offsets[] = {{0, 0}, {8, 8}, {-8, -8}, {8, -8}, {-8, 8}};
        for (engine::Vec2 offset : offsets) {
            const engine::Vec2 at = screenPointOf(box) + offset;
            if (reachesField(game, at) && firstBoxAt(game->getWorld(), at) == box) return at;
        }
        return std::nullopt;
    }
    // Plays one line of the desktop input-script format and, while recording, keeps it.
    void perform(const std::string& line) {
        h.play(line);
        if (recording) *recording += line + "\n";
    }
    // "X Y" with the precision of a script.
    static std::string coordinates(engine::Vec2 at) {
        char text[64];
        std::snprintf(text, sizeof text, "%.1f %.1f", static_cast<double>(at.x),
                      static_cast<double>(at.y));
        return text;
    }
    // Whether a picture's kind accepts the kind name of a listed target.
    static bool matchesTarget(const GameScene* game, const PicBox* box) {
        if (!box->getKind() || !box->getInfo() || isSpecial(box)) return false;
        for (const auto& target : game->getTargets()) {
            if (box->getKind()->isMe(target->getKindName())) return true;
        }
        return false;
    }
    // Whether a picture is one of the five special pictures.
    static bool isSpecial(const PicBox* box) {
        return box->getInfo() && isSpecialName(box->getInfo()->name);
    }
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

    // Height of the drags that scroll a field, as a share of the game's height.
    static constexpr float kDragHeight = 250.0f / 480.0f;

    harness::Harness h;
    // Where the lines played are kept, or none.
    std::string* recording = nullptr;
};
