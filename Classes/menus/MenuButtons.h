#pragma once

#include <string>
#include <vector>

#include "engine/ui/MenuItemSprite.h"

// A menu item whose normal and selected looks are the pictures `normal` and `selected`, each
// scaled by `scale`; null when a picture cannot be loaded.
engine::MenuItemSprite* scaledButton(const std::string& normal, const std::string& selected,
                                     float scale, engine::MenuItem::Callback callback);

// Shows `pressed` in its selected look and every other tab button in its normal look, so the
// current tab stands out.
void selectTab(const std::vector<engine::MenuItem*>& tabs, const engine::MenuItem* pressed);
