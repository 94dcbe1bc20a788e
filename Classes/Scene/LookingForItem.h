#pragma once

#include <string>
#include <utility>

#include "engine/core/Ref.h"

// One asked target of a game: the kind to find, how many pictures of it are still missing and
// its order number (1 for the first kind asked in the game, 2 for the second, ...).
class LookingForItem : public engine::Ref {
public:
    // A new autoreleased target of `count` pictures of `kindName`, order number 0.
    static LookingForItem* create(const std::string& kindName, int count);

    // The kind name asked.
    [[nodiscard]] const std::string& getKindName() const { return kindName; }
    // Pictures of the kind still to find.
    [[nodiscard]] int getCount() const { return count; }
    void setCount(int value) { count = value; }
    // The number of kinds asked in the game when this one was drawn; unique within a game.
    [[nodiscard]] int getOrderNumber() const { return orderNumber; }
    void setOrderNumber(int value) { orderNumber = value; }

private:
    LookingForItem(std::string name, int pictures) : kindName(std::move(name)), count(pictures) {}

    std::string kindName;
    int count = 0;
    int orderNumber = 0;
};
