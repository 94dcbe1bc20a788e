/*
 * Keeps the lifetime and the clock of an action: starting binds a target, each step turns elapsed
 * seconds into a progress for `update`, and stopping clears the target.
 */
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
}

// A null target is what marks an action as stopped; the manager and the composite actions test it.
void Action::stop() {
    target_ = nullptr;
}

std::nullptr_t Action::noReverse() {
    Log::write("action: an absolute action has no reverse");
    return nullptr;
}

Action* Action::reverse() const {
    return noReverse();
}

FiniteTimeAction::FiniteTimeAction(float duration) : duration_(std::max(0.0f, duration)) {}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    finished_ = false;
}

void FiniteTimeAction::step(float dt) {
    elapsed_ += dt;
    float progress = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    // Rounding of summed frame times must not leave an action one frame short of its end.
    if (elapsed_ + 1e-4f >= duration_) progress = 1.0f;
    // Set before `update`, so that a callback restarting this action there leaves the flag
    // cleared.
    finished_ = progress >= 1.0f;
    update(progress);
}

bool FiniteTimeAction::isDone() const {
    return finished_;
}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    return noReverse();
}

}  // namespace engine
