#pragma once

#include <vector>

namespace engine {

class Touch;

// Well-known touch priorities; a lower number is asked first.
namespace TouchPriority {
// Layers and multi-touch handlers that name no priority.
inline constexpr int Default = 0;
// Every menu.
inline constexpr int Menu = -128;
// Modal cards and dialogs that must see touches before any menu.
inline constexpr int Modal = -129;
}  // namespace TouchPriority

// Receives one touch at a time. A touch is claimed by returning true from `onTouchBegan`; only
// the claiming handler hears its moves, end and cancel.
class TargetedTouchHandler {
public:
    virtual ~TargetedTouchHandler() = default;

    // A finger went down; return true to claim the touch.
    virtual bool onTouchBegan(Touch* touch) = 0;
    // A claimed touch moved.
    virtual void onTouchMoved(Touch* /*touch*/) {}
    // A claimed touch lifted.
    virtual void onTouchEnded(Touch* /*touch*/) {}
    // A claimed touch was taken away (the application went to the background, for example).
    virtual void onTouchCancelled(Touch* /*touch*/) {}
};

// Receives every touch of an event that no swallowing targeted handler took (multi-touch).
class StandardTouchHandler {
public:
    virtual ~StandardTouchHandler() = default;

    // Fingers went down.
    virtual void onTouchesBegan(const std::vector<Touch*>& /*touches*/) {}
    // Fingers moved.
    virtual void onTouchesMoved(const std::vector<Touch*>& /*touches*/) {}
    // Fingers lifted.
    virtual void onTouchesEnded(const std::vector<Touch*>& /*touches*/) {}
    // Touches were taken away.
    virtual void onTouchesCancelled(const std::vector<Touch*>& /*touches*/) {}
};

}  // namespace engine
