#pragma once

#include "pic/PicWorldEffect.h"

// A dirt spot on the field: grows in 0.3 s and fades out over the slow-down's length.
class ShitEffect : public PicWorldEffect {
public:
    // A new autoreleased, empty spot.
    static ShitEffect* create();

    // Shows the spot for `duration` seconds, then removes it.
    void play(float duration) override;

private:
    ShitEffect() = default;
};
