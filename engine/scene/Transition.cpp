/*
 * Plays a scene change as two halves of an overlay fade, moved on by `advance`. `begin` stores the
 * outgoing scene, and the flags `swapped_` and `finished_` see to it that the swap and the
 * hand-over to the director happen once each. `visit` draws whichever scene the swap has made
 * current, then the overlay above it.
 */
#include "engine/scene/Transition.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/QuadBuilder.h"
#include "engine/scene/Director.h"

namespace engine {

TransitionFade::TransitionFade(float duration, Scene* scene, Color3B color)
    : in_(scene), color_(color), duration_(std::max(0.0f, duration)) {}

TransitionFade* TransitionFade::create(float duration, Scene* scene, Color3B color) {
    if (!scene) {
        Log::write("transition: fade without a scene to show");
        return nullptr;
    }
    return autoreleased(new TransitionFade(duration, scene, color));
}

void TransitionFade::begin(Scene* out, bool cleanupOut) {
    out_ = out;
    cleanupOut_ = cleanupOut;
    elapsed_ = 0;
}

void TransitionFade::advance(float dt) {
    elapsed_ += dt;
    // A step longer than the whole duration passes both tests, so swap and finish then happen in
    // one call.
    if (!swapped_ && elapsed_ * 2 >= duration_) swapScenes();
    if (elapsed_ + 1e-4f >= duration_) finishNow();
}

void TransitionFade::swapScenes() {
    swapped_ = true;
    if (out_) {
        out_->onExit();
        if (cleanupOut_) out_->cleanup();
        out_ = nullptr;
    }
    in_->onEnter();
}

void TransitionFade::finishNow() {
    if (finished_) return;
    // Set first, so that a call coming back in during the steps below returns at once.
    finished_ = true;
    if (!swapped_) swapScenes();
    Director::getInstance().finishTransition(this);
}

uint8_t TransitionFade::overlayOpacity() const {
    // Also keeps `half` from being a zero divisor below.
    if (duration_ <= 0) return 0;
    const float half = duration_ / 2;
    // For a duration of 1 s, 0.25 s gives 0.25 / 0.5 = 0.5 (opacity 127), and 0.75 s, after the
    // swap, gives 1 - 0.25 / 0.5 = 0.5 again.
    const float strength = swapped_ ? 1 - (elapsed_ - half) / half : elapsed_ / half;
    return static_cast<uint8_t>(std::clamp(strength, 0.0f, 1.0f) * 255);
}

void TransitionFade::visit(RenderQueue& queue, const AffineTransform& parentToWorld,
                           uint8_t parentOpacity) {
    Scene* shown = swapped_ ? in_.get() : out_.get();
    if (shown) shown->visit(queue, parentToWorld, parentOpacity);
    const Rect cover({0, 0}, getContentSize());
    const Quad quad = makeQuad(parentToWorld, cover, {}, tint(color_, overlayOpacity()));
    queue.add(nullptr, quad);
    // Anything added to the transition itself (a cover over the change) is drawn on top.
    Scene::visit(queue, parentToWorld, parentOpacity);
}

}  // namespace engine
