/*
 * Hands out the tab only once its init has succeeded.
 */
#include "menus/SkillLayer.h"

SkillLayer* SkillLayer::create() {
    auto* layer = new SkillLayer();
    layer->autorelease();
    return layer->init() ? layer : nullptr;
}
