#pragma once

#include <array>

#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Menu.h"

namespace engine {
class Scene;
}

// The pause dialog over a paused game: continue, a locked restart, the shop and save-and-quit,
// the player's tasks, the coins and tool counts, and quick purchases of an eye (200 coins) and a
// time tool (300 coins).
class PauseLayer : public engine::LayerColor {
public:
    // Tag of the quick purchases' menu.
    static constexpr int kFastBuyTag = 101;
    // Prices of the quick purchases.
    static constexpr int kEyePrice = 200;
    static constexpr int kTimePrice = 300;

    // A plain scene holding a new dialog that shows the player's own tool counts; what the
    // pause button pushes.
    static engine::Scene* scene();
    // A new autoreleased dialog; its counts are empty until `setItemsNumber`.
    static PauseLayer* create();

    // Shows the four counts; a negative one is read from the player's tools.
    virtual void setItemsNumber(int eye, int time, int clean, int bomb);
    // Continue: the engine and the sound go on and the dialog goes.
    virtual void cancelMenuItemCallback(engine::MenuItem* sender);
    // The locked restart button: nothing.
    void okMenuItemCallback(engine::MenuItem* /*sender*/) {}
    // Opens the shop over the dialog.
    void skillMenuItemCallback(engine::MenuItem* sender);
    // Leaves the game for the start screen, then the only scene, without saving the game.
    void clickSaveOut(engine::MenuItem* sender);
    // The quick purchases.
    void eyeItemClick(engine::MenuItem* sender);
    void timeItemClick(engine::MenuItem* sender);

    // Tools 1 eye, 2 time, 3 clean, 4 bomb: the count shown and its label.
    [[nodiscard]] int getItemCount(int tool) const;
    [[nodiscard]] engine::Label* getItemLabel(int tool) const;
    [[nodiscard]] engine::Label* getCoinLabel() const { return coinLabel.get(); }
    // The four buttons from the top (continue, restart, shop, save and quit).
    [[nodiscard]] engine::MenuItem* getButton(int index) const;
    // The quick purchases: 0 eye, 1 time.
    [[nodiscard]] engine::MenuItem* getFastBuyButton(int index) const;

protected:
    PauseLayer() = default;
    // Builds the dialog over the window; the versus dialog builds itself the same way.
    bool initDialog();

private:
    void buildButtons();
    void buildTasks();
    void buildCounts();
    void buildFastBuy();
    // Pays `price` and adds one of `tool`; false when the coins do not reach.
    bool buy(int tool, int price);
    void showCount(int tool);
    // The engine and the sound go on.
    static void resumeGame();

    engine::RefPtr<engine::Menu> menu;
    engine::RefPtr<engine::Menu> fastBuyMenu;
    std::array<int, 4> counts{};
    engine::RefPtr<engine::Label> coinLabel;
    std::array<engine::RefPtr<engine::Label>, 4> countLabels;
};
