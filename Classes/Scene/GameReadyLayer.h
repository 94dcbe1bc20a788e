#pragma once

#include <array>
#include <functional>

#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"

// The layer shown over a game before it starts: the level's task on an animated board, the
// player's character (and the boss in a boss level), back and continue. Continue, or a tap
// anywhere, runs the 3-2-1 countdown once; then the start callback starts the game.
class GameReadyLayer : public engine::Layer {
public:
    // A new autoreleased layer taking touches, without a start callback.
    static GameReadyLayer* create();

    bool init() override;
    // What runs when the countdown is over.
    void setStartCallback(std::function<void()> callback) { startCallback = std::move(callback); }
    // The digits, shown in the order 3, 2, 1.
    void setCountDownSprite(engine::Sprite* one, engine::Sprite* two, engine::Sprite* three);

    // Starts the countdown.
    void clickContinue(engine::MenuItem* sender);
    // Leaves for the start screen; nothing is saved.
    void clickReturn(engine::MenuItem* sender);
    // A tap anywhere starts the countdown too.
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    // One step of the countdown, run at once and then every second.
    virtual void beginCountDownAction(float dt);

    // Countdown state: 3, 2, 1, 0, then negative.
    [[nodiscard]] int getCount() const { return count; }
    [[nodiscard]] engine::Menu* getMenu() const { return menu.get(); }
    [[nodiscard]] engine::Sprite* getPortrait() const { return portrait.get(); }

protected:
    GameReadyLayer() = default;

    // The digits 1, 2 and 3, the countdown's state and the start callback, which the versus
    // countdown steps through in its own way.
    std::array<engine::RefPtr<engine::Sprite>, 3> digits;
    int count = 0;
    std::function<void()> startCallback;

private:
    // Shows `digit`: turned a little, fading in while it grows to half size in `seconds`.
    static void showDigit(engine::Sprite* digit, float seconds);
    void startCountDown();
    void buildBoard();

    engine::RefPtr<engine::Sprite> portrait;
    engine::RefPtr<engine::Menu> menu;
};
