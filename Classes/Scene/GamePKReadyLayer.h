#pragma once

#include <string>
#include <vector>

#include "Scene/GameReadyLayer.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

class FindThis;

// The start countdown over one half of a versus match: the half's first targets on a card,
// then 3, 2, 1 a second apart, and one second after the 1 has gone the start callback (only
// the left half's has one, so both halves start together).
class GamePKReadyLayer : public GameReadyLayer {
public:
    // A new autoreleased countdown; its touches are off.
    static GamePKReadyLayer* create();

    // Its own content in place of the single-player one: no portrait, no buttons, no touches.
    bool init() override;

    // Lays the countdown out over a half `w` wide and `h` high.
    void setSize(float w, float h);
    // Shows the half's first targets (the coin instruction in a coin level).
    void setThings(const std::vector<std::string>& things);
    // Starts the countdown: one step at once, then one every second.
    void start();
    // One step of the countdown.
    void beginCountDownAction(float dt) override;

    // The digit sprite of `digit` (1 to 3).
    [[nodiscard]] engine::Sprite* getDigit(int digit) const { return digits.at(digit - 1).get(); }
    [[nodiscard]] engine::Sprite* getBackground() const { return background.get(); }
    [[nodiscard]] engine::Sprite* getBoard() const { return board.get(); }
    [[nodiscard]] engine::Label* getHeading() const { return heading.get(); }
    [[nodiscard]] FindThis* getPanel() const { return panel.get(); }

private:
    GamePKReadyLayer() = default;
    void buildBoard();
    // Tilts a digit at random and grows it in over `seconds`.
    static void showDigit(engine::Sprite* digit, float seconds);

    float width = 0;
    float height = 0;
    engine::RefPtr<engine::Sprite> background;
    engine::RefPtr<engine::Sprite> board;
    engine::RefPtr<engine::Label> heading;
    engine::RefPtr<FindThis> panel;
};
