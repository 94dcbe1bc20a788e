/*
 * Drives a node's opacity and visibility from a progress value. Each start records the node's
 * state, and updates compute from that record, so an action must be started before it is updated.
 * The full fades share the general fade's arithmetic and replace only the opacity it starts from.
 */
#include "engine/actions/FadeActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    // From 200 to 100, progress 0.25 gives 175; rounding keeps 174.9999 from being cut to 174.
    const float value = start_ + (static_cast<float>(end_) - start_) * progress;
    getTarget()->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration));
}

void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    // Must follow the base call, which stores the node's current opacity in the same field.
    start_ = 0;
}

FiniteTimeAction* FadeIn::reverse() const {
    return FadeOut::create(getDuration());
}

FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration));
}

void FadeOut::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    start_ = 255;
}

FiniteTimeAction* FadeOut::reverse() const {
    return FadeIn::create(getDuration());
}

Blink* Blink::create(float duration, int times) {
    return autoreleased(new Blink(duration, times));
}

void Blink::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    wasVisible_ = target->isVisible();
}

void Blink::update(float progress) {
    // Without this branch the phase at the end would be 0 and the node would stay hidden.
    if (progress >= 1) {
        getTarget()->setVisible(wasVisible_);
        return;
    }
    // Each blink is hidden for its first half and shown for its second half.
    const float phase = std::fmod(progress * static_cast<float>(times_), 1.0f);
    // With two blinks, progress 0.3 gives phase 0.6, shown; progress 0.6 gives phase 0.2, hidden.
    getTarget()->setVisible(phase >= 0.5f);
}

Blink* Blink::reverse() const {
    return create(getDuration(), times_);
}

}  // namespace engine
