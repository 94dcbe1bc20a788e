/*
 * Builds actions out of other actions: one after another, side by side, or repeated. The finite
 * composites turn their own progress back into seconds and hand each child its share as a progress
 * from 0 to 1, while the endless one passes frame time straight to its child. Children are started
 * on the composite's target and stopped as each ends. Since a child's update may run a callback
 * that stops the whole composite, the target is tested after each one before going on.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The non-null actions of `actions`, retained.
std::vector<RefPtr<FiniteTimeAction>> collect(const std::vector<FiniteTimeAction*>& actions,
                                              const char* owner) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    kept.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        if (action) {
            kept.emplace_back(action);
        } else {
            Log::write("action: %s with a missing action; skipped", owner);
        }
    }
    return kept;
}

// The reverses of `actions`, in the same order; empty when one has none.
std::vector<FiniteTimeAction*> reversed(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<FiniteTimeAction*> result;
    for (const auto& action : actions) {
        FiniteTimeAction* back = action->reverse();
        // One child without a reverse voids the whole result; callers notice because the sizes
        // then differ.
        if (!back) return {};
        result.push_back(back);
    }
    return result;
}

// Where `action` is at `seconds` into it (1 once it is over).
float localProgress(const FiniteTimeAction& action, float seconds) {
    const float duration = action.getDuration();
    // A child of no length counts as finished, which also avoids dividing by zero.
    return duration > 0 ? std::clamp(seconds / duration, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}

void DelayTime::update(float) {}

DelayTime* DelayTime::reverse() const {
    return create(getDuration());
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : FiniteTimeAction(duration), actions_(std::move(actions)) {}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto kept = collect(actions, "sequence");
    float duration = 0;
    for (const auto& action : kept) duration += action->getDuration();
    return autoreleased(new Sequence(std::move(kept), duration));
}

// Only the position is reset here; each child is started by `update` when its turn comes, so it
// begins from the state its predecessor left.
void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    currentStart_ = 0;
}

void Sequence::update(float progress) {
    const float now = progress * getDuration();
    while (current_ < actions_.size()) {
        FiniteTimeAction& action = *actions_[current_];
        if (!currentStarted_) {
            action.startWithTarget(getTarget());
            currentStarted_ = true;
        }
        const float end = currentStart_ + action.getDuration();
        // At progress 1 every remaining child is run to its end, whatever rounding did to the
        // summed lengths.
        const bool over = progress >= 1 || now >= end;
        action.update(over ? 1.0f : localProgress(action, now - currentStart_));
        // A callback may have stopped this sequence; then nothing more may run.
        if (!getTarget() || !over) return;
        action.stop();
        ++current_;
        currentStarted_ = false;
        currentStart_ = end;
    }
}

void Sequence::stop() {
    // A child is stopped only if it was started and still has its target.
    if (currentStarted_ && current_ < actions_.size() && actions_[current_]->getTarget()) {
        actions_[current_]->stop();
    }
    currentStarted_ = false;
    FiniteTimeAction::stop();
}

Sequence* Sequence::reverse() const {
    auto backs = reversed(actions_);
    // Comparing sizes rather than testing for empty lets a sequence without actions be reversed
    // too.
    if (backs.size() != actions_.size()) return noReverse();
    std::reverse(backs.begin(), backs.end());
    return create(backs);
}

// `finished_` takes its size from the member, as the parameter has been moved from; this needs
// `actions_` to be declared first in the class.
Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : FiniteTimeAction(duration), actions_(std::move(actions)), finished_(actions_.size()) {}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto kept = collect(actions, "spawn");
    float duration = 0;
    for (const auto& action : kept) duration = std::max(duration, action->getDuration());
    return autoreleased(new Spawn(std::move(kept), duration));
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        actions_[i]->startWithTarget(target);
        finished_[i] = false;
    }
}

void Spawn::update(float progress) {
    const float now = progress * getDuration();
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction& action = *actions_[i];
        // Each child runs on its own length. With 1 and 2 seconds, progress 0.75 is 1.5 seconds:
        // the first is finished and stopped, the second gets 0.75.
        const bool over = progress >= 1 || now >= action.getDuration();
        action.update(over ? 1.0f : localProgress(action, now));
        if (!getTarget()) return;
        if (over) {
            action.stop();
            finished_[i] = true;
        }
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i] && actions_[i]->getTarget()) actions_[i]->stop();
        // Marking every child finished keeps later updates away from them until the next start.
        finished_[i] = true;
    }
    FiniteTimeAction::stop();
}

Spawn* Spawn::reverse() const {
    auto backs = reversed(actions_);
    if (backs.size() != actions_.size()) return noReverse();
    return create(backs);
}

// The action is dereferenced for its length, so it must not be null; `create` turns null away.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : FiniteTimeAction(action->getDuration() * static_cast<float>(times)),
      inner_(action),
      times_(times) {}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        Log::write("action: repeat without an action");
        return nullptr;
    }
    return autoreleased(new Repeat(action, times));
}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    completed_ = 0;
    // With zero repeats the inner action is never started, and the loop in `update` does nothing.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::update(float progress) {
    const float length = inner_->getDuration();
    const float now = progress * getDuration();
    while (completed_ < times_) {
        // An inner action of 2 seconds repeated 3 times lasts 6. At progress 0.5, 3 seconds in,
        // round 0 gets 1 and is stopped, then round 1 starts and gets (3 - 2) / 2 = 0.5.
        const float loopStart = length * static_cast<float>(completed_);
        // Without the length test, an instant inner action would rely on time comparisons; with
        // it, all its rounds run in a single update.
        const bool over = progress >= 1 || length <= 0 || now >= loopStart + length;
        inner_->update(over ? 1.0f : localProgress(*inner_, now - loopStart));
        if (!getTarget() || !over) return;
        inner_->stop();
        if (++completed_ < times_) inner_->startWithTarget(getTarget());
    }
}

void Repeat::stop() {
    if (inner_->getTarget()) inner_->stop();
    FiniteTimeAction::stop();
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back ? create(back, times_) : nullptr;
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        Log::write("action: repeat forever without an action");
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (!getTarget() || !inner_->isDone()) return;
    // The time past the end of one round counts towards the next.
    const float overshoot = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(getTarget());
    // An inner action of no length is not stepped again, so it runs once a frame.
    if (overshoot > 0 && inner_->getDuration() > 0) inner_->step(overshoot);
}

void RepeatForever::stop() {
    if (inner_->getTarget()) inner_->stop();
    Action::stop();
}

RepeatForever* RepeatForever::reverse() const {
    // The inner reverse has to exist; without it there is nothing to repeat and null is passed on.
    FiniteTimeAction* back = inner_->reverse();
    return back ? create(back) : nullptr;
}

}  // namespace engine
