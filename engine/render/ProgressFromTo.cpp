/*
 * Interpolates a percentage linearly and hands it to the progress timer found when the action
 * starts; before that, or on another kind of node, updates do nothing.
 */
#include "engine/render/ProgressFromTo.h"

#include "engine/core/Log.h"
#include "engine/render/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo(duration, fromPercentage, toPercentage);
    action->autorelease();
    return action;
}

ProgressFromTo::ProgressFromTo(float duration, float from, float to)
    : FiniteTimeAction(duration), from_(from), to_(to) {}

void ProgressFromTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    timer_ = dynamic_cast<ProgressTimer*>(target);
    if (!timer_) Log::write("ProgressFromTo: the target is not a progress timer");
}

void ProgressFromTo::update(float progress) {
    // From 20 to 80, a progress of 0.25 gives 20 + 60 * 0.25 = 35.
    if (timer_) timer_->setPercentage(from_ + (to_ - from_) * progress);
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return create(getDuration(), to_, from_);
}

}  // namespace engine
