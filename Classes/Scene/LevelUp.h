#pragma once

#include "Scene/PopUpCard.h"

// The card that announces a new player level with its title and its reward (one tool and some
// coins), granted and saved when OK is pressed.
class LevelUp : public PopUpCard {
public:
    // A new autoreleased card for the player's level now (already the new one), sliding in.
    static LevelUp* create();

    // Nothing plays after the slide in.
    void playSunAnimation() {}

    // The reward: a tool id (0 for none) and coins.
    [[nodiscard]] int getRewardTool() const { return rewardTool; }
    [[nodiscard]] int getRewardCoins() const { return rewardCoins; }

protected:
    void grant() override;
    void arrived() override { playSunAnimation(); }

private:
    LevelUp() = default;
    bool initLevelUp();

    int rewardTool = 0;
    int rewardCoins = 0;
};
