#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"

class FinishShow;

// The results screen after a single-player game: the results panel, then the pop-ups the game
// earned (a level-up, each finished task, after a boss level the chapter-cleared note), and the
// buttons to the start screen, to the level map or the next game, and after a failure the
// revive.
class GameFinish : public engine::Scene {
public:
    // A new autoreleased results scene with its background; nothing pending.
    static GameFinish* create();

    // Builds the screen for the outcome and starts the pop-up chain.
    void setState(bool passed, int value);
    // Set by the end of the game before `setState` when the player level rose.
    void setLevelUpPending(bool pending) { levelUpPending = pending; }
    [[nodiscard]] bool isLevelUpPending() const { return levelUpPending; }
    [[nodiscard]] bool isTaskPending() const { return taskPending; }
    [[nodiscard]] bool isPassed() const { return passed; }

    // Shows the level-up pop-up.
    void showLevelUp();
    // The level-up pop-up has closed: on with the chain.
    void LevelupFinish();
    // The next step of the chain: a level-up earned by task rewards, the next finished task,
    // or the chapter note after a boss level.
    void TaskFinish();

    // While a pop-up card is open the three buttons do nothing.
    // The start screen (after a failure the chapter starts again from level 1).
    void click_menu(engine::MenuItem* sender);
    // The level map, or another endless or ranked game.
    void click_continue(engine::MenuItem* sender);
    // Spends a revive to play the level again, or opens the shop without one.
    void click_heart(engine::MenuItem* sender);

    // The results panel.
    [[nodiscard]] FinishShow* getPanel() const { return panel.get(); }
    // The revive button's menu (after a failure) and the continue button (after a success).
    [[nodiscard]] engine::Menu* getReviveMenu() const { return reviveMenu.get(); }
    [[nodiscard]] engine::MenuItem* getContinueButton() const { return continueButton; }
    [[nodiscard]] engine::MenuItem* getMenuButton() const { return menuButton; }

private:
    GameFinish() = default;
    bool initFinish();
    void buildWin(int value);
    void buildFail();
    [[nodiscard]] bool popUpOpen() const { return levelUpPending || taskPending; }

    bool levelUpPending = false;
    bool taskPending = false;
    bool passed = false;
    engine::RefPtr<FinishShow> panel;
    engine::RefPtr<engine::Menu> reviveMenu;
    engine::MenuItem* continueButton = nullptr;
    engine::MenuItem* menuButton = nullptr;
};
