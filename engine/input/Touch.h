#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

// One finger (or the mouse) from the moment it goes down until it lifts or is cancelled.
// Locations are in design units with the origin at the bottom left.
class Touch : public Ref {
public:
    // A touch that has just begun at `location`; autoreleased.
    static Touch* create(int id, Vec2 location);

    // Identifies the finger among those down at the same time.
    [[nodiscard]] int getId() const { return id_; }
    // Where the finger is now.
    [[nodiscard]] Vec2 getLocation() const { return location_; }
    // Where the finger was before the last move.
    [[nodiscard]] Vec2 getPreviousLocation() const { return previous_; }
    // Where the finger went down.
    [[nodiscard]] Vec2 getStartLocation() const { return start_; }
    // The last move: location minus previous location.
    [[nodiscard]] Vec2 getDelta() const { return location_ - previous_; }
    // Whether the finger is still down (false once it lifted or was cancelled).
    [[nodiscard]] bool isDown() const { return down_; }

    // Records a new location; the old one becomes the previous location.
    void moveTo(Vec2 location);
    // Records that the finger lifted or was cancelled.
    void lift() { down_ = false; }

private:
    Touch(int id, Vec2 location)
        : id_(id), location_(location), previous_(location), start_(location) {}

    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
    bool down_ = true;
};

}  // namespace engine
