#pragma once

#include <functional>

#include "Scene/GameScene.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"

// One player's half of a versus match: a whole game of its own whose end decides the match,
// whose pause stops this half alone, and whose bomb tool attacks the other half. The tag says
// the side: 1 left, 2 right.
class GamePKLayer : public GameScene {
public:
    // Tags of the two sides.
    static constexpr int kLeftTag = 1;
    static constexpr int kRightTag = 2;

    // What the match is told when this half's game ends: the side's tag and whether it passed.
    using FinishCallback = std::function<void(int tag, bool won)>;
    // What the match is told when this half's player throws a bomb.
    using ThrowCallback = std::function<void()>;

    // A new autoreleased half.
    static GamePKLayer* create();

    // Binds the end of this half's game to a member operation of `target`.
    template <typename Target>
    void setGameFinishCallback(Target* target, void (Target::*operation)(int, bool)) {
        finishCallback = [target, operation](int tag, bool won) { (target->*operation)(tag, won); };
    }
    // Binds this half's bomb tool to a member operation of `target`.
    template <typename Target>
    void setThrowBombCallback(Target* target, void (Target::*operation)()) {
        throwCallback = [target, operation] { (target->*operation)(); };
    }
    // The character of the player who attacks this half.
    void setOpponentId(int id) { opponentId = id; }
    [[nodiscard]] int getOpponentId() const { return opponentId; }

    // Pauses this half alone and covers it with its pause dialog.
    void doPause(engine::MenuItem* sender) override;
    // Continues this half after its pause dialog where it stood: its clock goes on, and the
    // start bonus, given once at the start of its game, is not given again.
    void doContiune();
    // Takes this half's pause dialog away without continuing (the match was decided meanwhile).
    void closePause();
    // The bomb tool: the match attacks the other half.
    void throwBomb() override;
    // An attack on this half: the opponent's character slides in and throws.
    void playBossEffect(float dt) override;
    // The attack's picture lands beside the middle of this half's field and takes effect.
    void bossDirtyExplor(PicBox* box) override;
    // Every target found: this player wins the match.
    void gamePass() override;
    // Time up: this player loses the match.
    void gameOver() override;

    // The opponent's character once it has attacked.
    [[nodiscard]] engine::Sprite* getAttackerSprite() const { return attacker.get(); }

private:
    GamePKLayer() = default;
    // Reports the end of this half's game to the match.
    void finish(bool won);

    int opponentId = 0;
    FinishCallback finishCallback;
    ThrowCallback throwCallback;
    engine::RefPtr<engine::Sprite> attacker;
};
