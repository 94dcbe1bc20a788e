/*
 * Hands each new target out autoreleased, so whoever keeps it must retain it.
 */
#include "Scene/LookingForItem.h"

LookingForItem* LookingForItem::create(const std::string& kindName, int count) {
    return engine::autoreleased(new LookingForItem(kindName, count));
}
