#pragma once

#include <array>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/MenuItem.h"

class DetailLayer;
class RoleLayer;
class SkillLayer;

// The player info screen: the coins and the face of the character in play at the top, and
// three tabs on one panel: details (read only), skills (raised for coins) and characters
// (the one in play is chosen). It is pushed over the start screen and closes by popping.
class UserInfoLayer : public engine::LayerColor {
public:
    // The tabs, by their number.
    enum Tab { TabDetail = 0, TabSkill = 1, TabRole = 2 };

    // A new player info screen (the layer itself: the caller puts it into a scene of its own
    // and pushes that scene).
    static UserInfoLayer* scene();
    // A new autoreleased screen, or null if it cannot be built (it cannot be closed without its
    // close button); a missing picture of anything else leaves that part out.
    static UserInfoLayer* create();

    // Builds the screen.
    bool initDialog();
    // The tab handlers: details, skills and characters.
    void menuItemDetailCallback(engine::MenuItem* sender);
    void menuItemSkillCallback(engine::MenuItem* sender);
    void menuRoleSkillCallback(engine::MenuItem* sender);
    // Closes the screen, back to the start screen.
    void cancelMenuItemCallback(engine::MenuItem* sender);
    // A skill was raised: shows the coins held now.
    void onSkillListItemClick();
    // The character in play changed: shows its face.
    void onRoleListItemClick();

    // The current tab.
    [[nodiscard]] int getCurrentTab() const { return currentTab_; }
    // The tab layers, also while they are not shown.
    [[nodiscard]] DetailLayer* getDetailLayer() const { return detailLayer_.get(); }
    [[nodiscard]] SkillLayer* getSkillLayer() const { return skillLayer_.get(); }
    [[nodiscard]] RoleLayer* getRoleLayer() const { return roleLayer_.get(); }
    // The tab button of `tab`, or null when its picture was missing.
    [[nodiscard]] engine::MenuItem* getTabButton(Tab tab) const { return tabs_[tab]; }

private:
    UserInfoLayer() = default;
    // Shows `tab`'s button selected and, unless it is current already, its layer.
    void switchTab(Tab tab);
    [[nodiscard]] engine::Node* tabLayer(int tab) const;

    engine::RefPtr<SkillLayer> skillLayer_;
    engine::RefPtr<RoleLayer> roleLayer_;
    std::string coinText_;
    engine::RefPtr<engine::Label> coinLabel_;
    engine::RefPtr<DetailLayer> detailLayer_;
    std::array<engine::MenuItem*, 3> tabs_{};
    int currentTab_ = TabDetail;
    engine::RefPtr<engine::Sprite> face_;
};
