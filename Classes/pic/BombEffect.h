#pragma once

#include "pic/PicWorldEffect.h"

// A cloud of smoke on the field: seven cloud puffs that grow, turn and drift apart while they
// fade out.
class BombEffect : public PicWorldEffect {
public:
    // Number of cloud puffs.
    static constexpr int kCloudCount = 7;

    // A new autoreleased, empty cloud.
    static BombEffect* create();

    // Shows the cloud for `duration` seconds, then removes it.
    void play(float duration) override;

private:
    BombEffect() = default;
};
