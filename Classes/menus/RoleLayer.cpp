/*
 * Autoreleases the tab before init, so a failed one needs no delete.
 */
#include "menus/RoleLayer.h"

RoleLayer* RoleLayer::create() {
    auto* layer = new RoleLayer();
    layer->autorelease();
    return layer->init() ? layer : nullptr;
}
