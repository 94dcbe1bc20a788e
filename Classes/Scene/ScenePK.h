#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"

class GamePKFinish;
class GamePKLayer;
class GamePKMiddle;
class GamePKReadyLayer;

namespace engine {
class Scene;
}

// A versus match on one device: two halves, each a game of its own turned a quarter turn
// towards its player, the panel with portraits and score between them, a countdown on each
// half, bombs thrown across, and the first half whose game ends deciding the match.
class ScenePK : public engine::Layer {
public:
    // Tag of the scene's loading cover.
    static constexpr int kLoadingZOrder = 10012;
    // Width of the middle strip.
    static constexpr float kMiddleWidth = 140;

    // A new scene holding a new match.
    static engine::Scene* scene();
    // A new autoreleased match; it builds itself one second after it was made.
    static ScenePK* create();

    // Builds the match under the loading cover.
    void initGame();
    // The end of the left countdown: both halves start.
    void startGame();
    // The left player's bomb lands on the right half.
    void throwLeftBomb();
    // The right player's bomb lands on the left half.
    void throwRightBomb();
    // The end of one half's game; the first one decides the match.
    void gameFinish(int tag, bool won);
    // Play again: a fresh match with the running score and the same characters.
    void resetGame();

    [[nodiscard]] GamePKLayer* getLeftLayer() const { return leftLayer.get(); }
    [[nodiscard]] GamePKLayer* getRightLayer() const { return rightLayer.get(); }
    [[nodiscard]] GamePKMiddle* getMiddle() const { return middle.get(); }
    [[nodiscard]] GamePKReadyLayer* getLeftReady() const { return leftReady.get(); }
    [[nodiscard]] GamePKReadyLayer* getRightReady() const { return rightReady.get(); }
    [[nodiscard]] GamePKFinish* getLeftFinish() const { return leftFinish.get(); }
    [[nodiscard]] GamePKFinish* getRightFinish() const { return rightFinish.get(); }
    [[nodiscard]] bool isFinished() const { return finished; }
    [[nodiscard]] int getLeftScore() const { return leftScore; }
    [[nodiscard]] int getRightScore() const { return rightScore; }

private:
    ScenePK() = default;
    bool initMatch();
    // One half, sized, turned towards its player and placed on its side.
    GamePKLayer* makeHalf(int tag, int opponentId);
    GamePKReadyLayer* makeReady(const GamePKLayer* half);
    void makeFinishScreens(bool leftWon);
    // Copies the profile's running score and shows it on the panel and the finish screens.
    void showScores();

    int leftScore = 0;
    int rightScore = 0;
    engine::RefPtr<engine::Texture> leftPortrait;
    engine::RefPtr<engine::Texture> rightPortrait;
    std::string leftName;
    std::string rightName;
    engine::RefPtr<GamePKLayer> leftLayer;
    engine::RefPtr<GamePKLayer> rightLayer;
    engine::RefPtr<GamePKMiddle> middle;
    engine::RefPtr<GamePKReadyLayer> leftReady;
    engine::RefPtr<GamePKReadyLayer> rightReady;
    engine::RefPtr<GamePKFinish> leftFinish;
    engine::RefPtr<GamePKFinish> rightFinish;
    bool finished = false;
};
