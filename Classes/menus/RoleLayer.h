#pragma once

#include "menus/CharacterListViewUserInfo.h"
#include "menus/ListTabLayer.h"

// The characters tab of the player info screen: the list of unlocked characters.
class RoleLayer : public ListTabLayer<CharacterListViewUserInfo> {
public:
    // A new autoreleased characters tab, or null if its list cannot be built.
    static RoleLayer* create();

private:
    RoleLayer() = default;
};
