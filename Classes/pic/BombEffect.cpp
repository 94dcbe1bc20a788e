/*
 * Bursts puffs from the node's origin, each with its own random size, speed, spin and end point,
 * and removes the whole effect when the fade is over. A repeated play first clears the old puffs,
 * so bursts do not pile up.
 */
#include "pic/BombEffect.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "pic/RandomSign.h"

namespace {
// One puff's drift: a random direction and distance on each axis.
engine::Vec2 randomDrift() {
    const float signX = randomSign();
    const float signY = randomSign();
    const float p = static_cast<float>(getRandomInt(-180, 180));
    const float q = static_cast<float>(getRandomInt(-180, 180));
    // The cosine stays within -1 to 1, so an axis ends at most 200 units from the start: 0.5 times
    // 120 gives 60.
    const float x = signX * std::cos(p) * static_cast<float>(getRandomInt(50, 200));
    const float y = signY * std::sin(q) * static_cast<float>(getRandomInt(50, 200));
    return {x, y};
}
}  // namespace

BombEffect* BombEffect::create() {
    return engine::autoreleased(new BombEffect());
}

void BombEffect::play(float duration) {
    using namespace engine;
    removeAllChildren(true);
    for (int i = 0; i < kCloudCount; ++i) {
        Sprite* cloud = Sprite::create("effect/bomb_cloud.png");
        if (!cloud) break;
        cloud->setScale(0);
        addChild(cloud);
        const float scale = static_cast<float>(getRandomInt(8, 15)) / 10;
        auto* grow = ScaleTo::create(getRandomFraction() + 0.3f, scale);
        const float degrees = static_cast<float>(getRandomInt(300, 540));
        auto* turn = RotateBy::create(getRandomFraction() * 0.3f + 1.5f, degrees);
        auto* drift = MoveTo::create(2.0f, randomDrift());
        cloud->runAction(Spawn::create(grow, turn, drift, FadeOut::create(duration)));
    }
    // Matches the fade time; with a duration of 1 the two-second drift is cut off halfway.
    removeAfter(duration);
}
