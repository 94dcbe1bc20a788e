/*
 * Shows one sprite that grows and fades at the same time; the removal is scheduled even when the
 * picture gives no sprite.
 */
#include "pic/ShitEffect.h"

#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

ShitEffect* ShitEffect::create() {
    return engine::autoreleased(new ShitEffect());
}

void ShitEffect::play(float duration) {
    using namespace engine;
    if (Sprite* spot = Sprite::create("effect/shit1.png")) {
        spot->setScale(0);
        addChild(spot);
        spot->runAction(Spawn::create(ScaleTo::create(0.3f, 1.0f), FadeOut::create(duration)));
    }
    removeAfter(duration);
}
