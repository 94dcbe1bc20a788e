/*
 * Builds menu buttons from a pair of pictures and marks the current button in a row of tabs.
 */
#include "menus/MenuButtons.h"

#include "engine/render/Sprite.h"

engine::MenuItemSprite* scaledButton(const std::string& normal, const std::string& selected,
                                     float scale, engine::MenuItem::Callback callback) {
    engine::Sprite* normalLook = engine::Sprite::create(normal);
    engine::Sprite* selectedLook = engine::Sprite::create(selected);
    if (!normalLook || !selectedLook) return nullptr;
    normalLook->setScale(scale);
    selectedLook->setScale(scale);
    return engine::MenuItemSprite::create(normalLook, selectedLook, std::move(callback));
}

// Sets the look of every tab again, so the former one need not be remembered. Null entries are
// skipped, and a null `pressed` leaves all tabs in their normal look.
void selectTab(const std::vector<engine::MenuItem*>& tabs, const engine::MenuItem* pressed) {
    for (engine::MenuItem* tab : tabs) {
        if (!tab) continue;
        if (tab == pressed) {
            tab->selected();
        } else {
            tab->unselected();
        }
    }
}
