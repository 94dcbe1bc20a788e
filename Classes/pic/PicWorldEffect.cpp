/*
 * Takes an effect off the field when its time is up or on request, by one shared path.
 */
#include "pic/PicWorldEffect.h"

#include "engine/actions/Actions.h"
#include "pic/PicWorld.h"

void PicWorldEffect::removeEffect() {
    // Leaving the list and the layer may drop the last references; this one keeps the object alive
    // until the end.
    engine::RefPtr<PicWorldEffect> keep(this);
    if (world) world->forgetEffect(this);
    world = nullptr;
    removeFromParent(true);
}

void PicWorldEffect::removeAfter(float duration) {
    stopAllActions();
    runAction(engine::Sequence::create(engine::DelayTime::create(duration),
                                       engine::CallFunc::create([this] { removeEffect(); })));
}
