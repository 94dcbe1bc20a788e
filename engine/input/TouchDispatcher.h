#pragma once

#include <span>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/input/HandlerList.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchHandler.h"

namespace engine {

// One finger position reported by the host, in design units.
struct TouchPoint {
    int id = 0;
    Vec2 location;
};

// Hands the host's touch events to handlers. Targeted handlers are asked first, in priority
// order, one touch at a time; a handler that claims a touch alone hears its moves, end and
// cancel, and when it swallows, nobody after it hears that touch at all. Standard handlers then
// get the touches that are left, all of one event together. Handlers may be added or removed
// from inside their callbacks. A handler that is a `Ref` is retained while registered; any other
// handler must unregister before it is destroyed.
class TouchDispatcher {
public:
    // Registers a multi-touch handler.
    void addStandardHandler(StandardTouchHandler* handler, int priority = TouchPriority::Default);
    // Registers a one-touch-at-a-time handler; with `swallowsTouches` the touches it claims go
    // no further.
    void addTargetedHandler(TargetedTouchHandler* handler, int priority, bool swallowsTouches);
    // Unregisters a multi-touch handler; harmless when it is not registered.
    void removeStandardHandler(const StandardTouchHandler* handler);
    // Unregisters a targeted handler and forgets its claims; harmless when not registered.
    void removeTargetedHandler(const TargetedTouchHandler* handler);
    // Unregisters every handler.
    void removeAllHandlers();
    // Whether the handler is registered.
    [[nodiscard]] bool hasStandardHandler(const StandardTouchHandler* handler) const;
    // Whether the handler is registered.
    [[nodiscard]] bool hasTargetedHandler(const TargetedTouchHandler* handler) const;

    // Fingers went down.
    void touchesBegan(std::span<const TouchPoint> points);
    // Fingers that are down moved; unknown ids are ignored.
    void touchesMoved(std::span<const TouchPoint> points);
    // Fingers lifted; unknown ids are ignored.
    void touchesEnded(std::span<const TouchPoint> points);
    // Touches were taken away by the system; unknown ids are ignored.
    void touchesCancelled(std::span<const TouchPoint> points);
    // Cancels every touch that is down (the application left the foreground).
    void cancelAllTouches();

    // While held, fingers that go down reach no handler, nor do their moves and lift; fingers
    // already down go on as before.
    void setHoldingNewTouches(bool hold) { holdingNew_ = hold; }
    // While disabled, events are dropped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Whether events are dispatched.
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    // Number of fingers currently down.
    [[nodiscard]] std::size_t activeTouchCount() const { return active_.size(); }
    // Whether the finger `id` is down.
    [[nodiscard]] bool isTouchDown(int id) const { return activeTouch(id) != nullptr; }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct TargetedState {
        bool swallows = false;
        std::vector<int> claimed;
    };
    struct Nothing {};

    void dispatch(Phase phase, std::span<const TouchPoint> points);
    void collectTouches(Phase phase, std::span<const TouchPoint> points);
    void dispatchTargeted(Phase phase);
    void dispatchStandard(Phase phase);
    Touch* activeTouch(int id) const;
    void forgetEndedTouches();

    HandlerList<TargetedTouchHandler, TargetedState> targeted_;
    HandlerList<StandardTouchHandler, Nothing> standard_;
    std::vector<RefPtr<Touch>> active_;
    // Scratch lists reused by every event so that steady dispatch does not allocate.
    std::vector<RefPtr<Touch>> eventTouches_;
    std::vector<Touch*> remaining_;
    bool enabled_ = true;
    bool holdingNew_ = false;
};

}  // namespace engine
