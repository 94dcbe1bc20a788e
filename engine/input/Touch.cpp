/*
 * Creates touches whose first reference belongs to the autorelease pool, and shifts their
 * locations on each move.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch* Touch::create(int id, Vec2 location) {
    auto* touch = new Touch(id, location);
    touch->autorelease();
    return touch;
}

void Touch::moveTo(Vec2 location) {
    // Saved before the overwrite: x going 10, 15, 18 leaves a delta of 3.
    previous_ = location_;
    location_ = location;
}

}  // namespace engine
