#pragma once

#include <functional>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"

namespace engine {
class Texture;
}

// What one half of a versus match shows once the match is decided: the win or lose banner,
// both players' portraits, names and running score (its own player's first), and the buttons
// to play again or to leave the mode.
class GamePKFinish : public engine::Layer {
public:
    // What play again calls.
    using Callback = std::function<void()>;

    // A new autoreleased screen in the winner's looks when `won`, else the loser's.
    static GamePKFinish* create(bool won);

    // Lays the screen out over a half `w` wide and `h` high.
    void setSize(float w, float h);
    // Shows each portrait (the whole picture) and name, this half's player first.
    void setPlayInfo(engine::Texture* own, const std::string& ownName, engine::Texture* other,
                     const std::string& otherName);
    // Shows the running score, this half's player first.
    void setScore(int own, int other);
    // Binds play again to a member operation of `target`.
    template <typename Target>
    void setPlayAgainCallback(Target* target, void (Target::*operation)()) {
        playAgainCallback = [target, operation] { (target->*operation)(); };
    }

    // The play-again button: a fresh match with the running score.
    void playAgain();
    // The exit button: score and portraits reset, back to the versus start screen.
    void quit();

    [[nodiscard]] bool isWon() const { return won; }
    [[nodiscard]] engine::Sprite* getBanner() const { return banner.get(); }
    [[nodiscard]] engine::Menu* getMenu() const { return menu.get(); }
    [[nodiscard]] engine::Label* getOwnScoreLabel() const { return ownScore.get(); }
    [[nodiscard]] engine::Label* getOtherScoreLabel() const { return otherScore.get(); }
    [[nodiscard]] engine::Sprite* getOwnPortrait() const { return ownPortrait.get(); }
    [[nodiscard]] engine::Sprite* getOtherPortrait() const { return otherPortrait.get(); }
    [[nodiscard]] engine::Label* getOwnNameLabel() const { return ownName.get(); }
    [[nodiscard]] engine::Label* getOtherNameLabel() const { return otherName.get(); }

private:
    explicit GamePKFinish(bool isWon) : won(isWon) {}
    bool initFinish();
    bool buildMenu();

    bool won;
    float width = 0;
    float height = 0;
    engine::RefPtr<engine::Sprite> banner;
    engine::RefPtr<engine::Menu> menu;
    engine::RefPtr<engine::Label> ownScore;
    engine::RefPtr<engine::Label> otherScore;
    engine::RefPtr<engine::Sprite> ownPortrait;
    engine::RefPtr<engine::Sprite> otherPortrait;
    engine::RefPtr<engine::Label> ownName;
    engine::RefPtr<engine::Label> otherName;
    Callback playAgainCallback;
};
