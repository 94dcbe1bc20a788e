#pragma once

#include "menus/ListTabLayer.h"
#include "menus/SkillListView.h"

// The skills tab of the player info screen: the skill list.
class SkillLayer : public ListTabLayer<SkillListView> {
public:
    // A new autoreleased skills tab, or null if its list cannot be built.
    static SkillLayer* create();

private:
    SkillLayer() = default;
};
