#pragma once

#include <array>
#include <string>

#include "ExitCCLayer.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/ui/MenuItem.h"

namespace engine {
class Scene;
}
class QXLFreeCoinList;

// The shop: the coins and the five tool counts at the top, a column of tabs at the right and
// the current tab's list at the left (tools first; characters; free coins behind a hidden
// tab). It is pushed over the screen that opened it and closes by popping back to it.
class SceneShopLayer : public ExitCCLayer {
public:
    // The tabs, each with its own list.
    enum class Tab { Characters, Tools, FreeCoins };

    // A plain scene holding a new shop, for the caller to push.
    static engine::Scene* scene();
    // A new autoreleased shop, or null if it cannot be built.
    static SceneShopLayer* create();
    // The shop on the running scene, or null when the running screen is not the shop.
    static SceneShopLayer* running();

    // Builds the screen.
    bool initShop();
    // Shows the coins and the tool counts held now.
    void updateStoreInfo();

    // The tab handlers: characters, tools and free coins.
    void onChaClick(engine::MenuItem* sender);
    void onItemClick(engine::MenuItem* sender);
    void onFreeCoinClick(engine::MenuItem* sender);
    // Closes the shop, back to the screen that opened it.
    void onGoBack(engine::MenuItem* sender);

    // The current tab.
    [[nodiscard]] Tab getCurrentTab() const { return currentTab_; }
    // The free-coin list when it is shown, else null.
    [[nodiscard]] QXLFreeCoinList* getFreeCoinList() const;
    // The tab buttons, in the column's order.
    [[nodiscard]] engine::MenuItem* getTabButton(Tab tab) const;

private:
    SceneShopLayer() = default;
    // Shows `tab`'s button selected and, unless it is current already, a new list of it.
    void switchTab(Tab tab);
    // A new list of `tab`, or null.
    static engine::Node* createList(Tab tab);

    // Counters in the order coins, eye, clean, time, bomb, revive.
    std::array<std::string, 6> counts_;
    std::array<engine::RefPtr<engine::Label>, 6> labels_;
    Tab currentTab_ = Tab::Tools;
    std::array<engine::MenuItem*, 3> tabs_{};
    engine::RefPtr<engine::Node> list_;
};
