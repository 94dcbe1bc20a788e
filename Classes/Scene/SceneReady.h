#pragma once

#include <array>
#include <string>
#include <vector>

#include "ExitCCLayer.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"

class FindThis;
class GameReadyLayer;
class GameScene;
namespace engine {
class Scene;
}

// The screen of a single-player game: under a loading cover it builds the game for the mode and
// level already chosen, shows the first targets and the ready layer; after the countdown the
// game starts, on a first game after the help pages and the first task.
class SceneReady : public ExitCCLayer {
public:
    // Seconds the loading cover shows before the game is built.
    static constexpr float kBuildDelay = 1.4f;

    // A plain scene holding a new game start screen; logs the game it starts.
    static engine::Scene* scene();
    // A new autoreleased game start screen.
    static SceneReady* create();

    // Back to the layer's start each time it enters: window size, touch off; before the game
    // is built, asks for its pictures.
    void onEnter() override;
    // The delayed build.
    void initDelay(float dt);
    // Builds the game, the ready layer, the target panel and the digits.
    void initGame();
    // Shows the first targets (or the coin level's instruction) on the panel.
    void setThings(const std::vector<std::string>& things);
    // The countdown is over: the game starts, or the help pages come first.
    void startGame();
    // The help pages have closed: the tutorial's task is reported and paid.
    void tutorialFinish();
    // The tutorial's task pop-up has closed: the game starts and the tutorial is over.
    void taskFinish();

    [[nodiscard]] GameScene* getGame() const { return game.get(); }
    [[nodiscard]] GameReadyLayer* getReadyLayer() const { return readyLayer.get(); }
    [[nodiscard]] FindThis* getTargetPanel() const { return targetPanel.get(); }
    // The digits 1, 2 and 3 of the countdown.
    [[nodiscard]] engine::Sprite* getCountDownSprite(int digit) const;

private:
    SceneReady() = default;
    bool initReady();

    std::array<engine::RefPtr<engine::Sprite>, 3> countDown;
    engine::RefPtr<GameScene> game;
    engine::RefPtr<GameReadyLayer> readyLayer;
    engine::RefPtr<FindThis> targetPanel;
};
