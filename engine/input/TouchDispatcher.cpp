/*
 * Turns host points into Touch objects and runs each event through one pipeline. dispatch()
 * collects the touches concerned, offers them to targeted handlers, gives what is left to standard
 * handlers, and finally forgets touches that ended. The active list lasts across events, while
 * eventTouches_ and remaining_ serve a single event and must be empty before the next. Targeted
 * claims are kept by finger id in each handler's list entry.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void TouchDispatcher::addStandardHandler(StandardTouchHandler* handler, int priority) {
    if (!standard_.add(handler, priority)) Log::write("touch handler is already registered");
}

void TouchDispatcher::addTargetedHandler(TargetedTouchHandler* handler, int priority,
                                         bool swallowsTouches) {
    if (!targeted_.add(handler, priority, TargetedState{swallowsTouches, {}})) {
        Log::write("touch handler is already registered");
    }
}

void TouchDispatcher::removeStandardHandler(const StandardTouchHandler* handler) {
    standard_.remove(handler);
}

void TouchDispatcher::removeTargetedHandler(const TargetedTouchHandler* handler) {
    targeted_.remove(handler);
}

void TouchDispatcher::removeAllHandlers() {
    standard_.clear();
    targeted_.clear();
}

bool TouchDispatcher::hasStandardHandler(const StandardTouchHandler* handler) const {
    return standard_.contains(handler);
}

bool TouchDispatcher::hasTargetedHandler(const TargetedTouchHandler* handler) const {
    return targeted_.contains(handler);
}

void TouchDispatcher::touchesBegan(std::span<const TouchPoint> points) {
    dispatch(Phase::Began, points);
}

void TouchDispatcher::touchesMoved(std::span<const TouchPoint> points) {
    dispatch(Phase::Moved, points);
}

void TouchDispatcher::touchesEnded(std::span<const TouchPoint> points) {
    dispatch(Phase::Ended, points);
}

void TouchDispatcher::touchesCancelled(std::span<const TouchPoint> points) {
    dispatch(Phase::Cancelled, points);
}

void TouchDispatcher::cancelAllTouches() {
    // The points are copied out first because dispatching the cancel removes touches from active_.
    std::vector<TouchPoint> points;
    for (const RefPtr<Touch>& touch : active_) {
        points.push_back({touch->getId(), touch->getLocation()});
    }
    if (!points.empty()) dispatch(Phase::Cancelled, points);
}

void TouchDispatcher::dispatch(Phase phase, std::span<const TouchPoint> points) {
    if (!enabled_) return;
    // A non-empty eventTouches_ marks a dispatch in progress. An event sent from inside a callback
    // would overwrite the scratch lists being walked, so it is dropped.
    if (!eventTouches_.empty()) {
        Log::write("touch event during touch dispatch dropped");
        return;
    }
    collectTouches(phase, points);
    if (!remaining_.empty()) {
        dispatchTargeted(phase);
        if (!remaining_.empty()) dispatchStandard(phase);
    }
    // Runs after the handlers, so during their end and cancel callbacks the touch still counts as
    // down.
    if (phase == Phase::Ended || phase == Phase::Cancelled) forgetEndedTouches();
    eventTouches_.clear();
    remaining_.clear();
}

void TouchDispatcher::collectTouches(Phase phase, std::span<const TouchPoint> points) {
    for (const TouchPoint& point : points) {
        Touch* touch = activeTouch(point.id);
        if (phase == Phase::Began) {
            // A held finger never enters active_, so its later moves and lift find no touch and
            // are skipped, even if the hold has ended by then.
            if (holdingNew_) continue;
            if (touch) {
                Log::write("touch %d began while already down; ignored", point.id);
                continue;
            }
            touch = Touch::create(point.id, point.location);
            active_.emplace_back(touch);
        } else if (!touch) {
            continue;
        } else {
            touch->moveTo(point.location);
        }
        // This list owns a reference, which keeps the raw pointers in remaining_ valid until the
        // event is over, whatever the handlers do.
        eventTouches_.emplace_back(touch);
        remaining_.push_back(touch);
    }
}

void TouchDispatcher::dispatchTargeted(Phase phase) {
    targeted_.forEach([&](auto& entry) {
        // The reference stays valid through the callbacks because the handler list defers
        // insertions and erasures until the outermost walk ends.
        std::vector<int>& claimed = entry.extra.claimed;
        // Stops as soon as the handler unregisters itself, leaving the touches it has not yet seen
        // to later handlers.
        for (std::size_t i = 0; i < remaining_.size() && !entry.removed;) {
            Touch* touch = remaining_[i];
            auto claim = std::find(claimed.begin(), claimed.end(), touch->getId());
            bool owned = claim != claimed.end();
            if (phase == Phase::Began) {
                // For a new touch the handler's answer alone decides ownership. If it unregistered
                // while answering, no claim is recorded, but a true answer still swallows the
                // touch below.
                owned = entry.handler->onTouchBegan(touch);
                if (owned && !entry.removed) claimed.push_back(touch->getId());
            } else if (owned) {
                if (phase == Phase::Moved) {
                    entry.handler->onTouchMoved(touch);
                } else {
                    // The claim goes before the callback and must not outlive the touch: if id 0
                    // were reused, a stale claim would send the new finger's moves to a handler
                    // that had refused it.
                    claimed.erase(claim);
                    if (phase == Phase::Ended) {
                        entry.handler->onTouchEnded(touch);
                    } else {
                        entry.handler->onTouchCancelled(touch);
                    }
                }
            }
            if (owned && entry.extra.swallows) {
                // The next touch slides into slot i, so i stays put: with touches 1, 2, 3,
                // swallowing 1 leaves 2, 3 and index 0 now means 2. An owned touch that is not
                // swallowed remains for the handlers after this one.
                remaining_.erase(remaining_.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    });
}

// Every standard handler gets the same remaining list, with no claims involved. Each visit makes a
// single callback, so `removed` needs no second check here.
void TouchDispatcher::dispatchStandard(Phase phase) {
    standard_.forEach([&](auto& entry) {
        switch (phase) {
            case Phase::Began:
                entry.handler->onTouchesBegan(remaining_);
                break;
            case Phase::Moved:
                entry.handler->onTouchesMoved(remaining_);
                break;
            case Phase::Ended:
                entry.handler->onTouchesEnded(remaining_);
                break;
            case Phase::Cancelled:
                entry.handler->onTouchesCancelled(remaining_);
                break;
        }
    });
}

Touch* TouchDispatcher::activeTouch(int id) const {
    for (const RefPtr<Touch>& touch : active_) {
        if (touch->getId() == id) return touch.get();
    }
    return nullptr;
}

void TouchDispatcher::forgetEndedTouches() {
    // Marked before removal, so code that retained the touch sees isDown() turn false.
    for (const RefPtr<Touch>& ended : eventTouches_) ended->lift();
    // Matches by object and drops only this event's touches: with fingers 1 and 2 down, lifting 1
    // keeps 2 active.
    std::erase_if(active_, [&](const RefPtr<Touch>& touch) {
        return std::any_of(eventTouches_.begin(), eventTouches_.end(),
                           [&](const RefPtr<Touch>& ended) { return ended.get() == touch.get(); });
    });
}

}  // namespace engine
