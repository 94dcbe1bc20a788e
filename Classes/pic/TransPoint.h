#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

// One point handed to a delayed call.
class TransPoint : public engine::Ref {
public:
    // A new autoreleased point.
    static TransPoint* create(float x, float y);

    // The point as a vector.
    [[nodiscard]] engine::Vec2 getPoint() const { return {x, y}; }

    // The point's coordinates.
    float x = 0;
    float y = 0;

private:
    TransPoint(float px, float py) : x(px), y(py) {}
};
