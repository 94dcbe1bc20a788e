#pragma once

#include <vector>

#include "player/ItemManager.h"

// The five tool counts in id order: eye, time, clean, bomb, revive.
inline std::vector<int> toolCounts() {
    const ItemManager* items = ItemManager::getInstance();
    return {items->getEyeItem(), items->getTimeItem(), items->getCleanItem(), items->getBombItem(),
            items->getReviveItem()};
}

// Sets the five tool counts in id order.
inline void setToolCounts(int eye, int time, int clean, int bomb, int revive) {
    ItemManager* items = ItemManager::getInstance();
    items->setEyeItem(eye);
    items->setTimeItem(time);
    items->setCleanItem(clean);
    items->setBombItem(bomb);
    items->setReviveItem(revive);
}
