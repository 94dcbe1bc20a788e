#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

// Something a menu can press: it has a selected look while a finger is on it, can be disabled,
// and calls its callback when activated. Anchored at its centre.
class MenuItem : public Node {
public:
    // What an item calls when activated; it gets the item itself.
    using Callback = std::function<void(MenuItem* sender)>;

    // A new autoreleased item with no look of its own.
    static MenuItem* create(Callback callback = {});

    // Replaces the callback.
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Runs the callback when the item is enabled; a disabled item does nothing.
    virtual void activate();
    // Shows the pressed look.
    virtual void selected();
    // Shows the normal look again.
    virtual void unselected();
    // Whether the pressed look is shown.
    [[nodiscard]] bool isSelected() const { return selected_; }
    // A disabled item shows its disabled look, is not pressed by menus and ignores `activate`.
    virtual void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return enabled_; }

    // Shrinks (or grows) the touch area about its centre, as a fraction of the content size.
    void setHitAreaScale(float scale) { hitAreaScale_ = scale; }
    [[nodiscard]] float getHitAreaScale() const { return hitAreaScale_; }
    // The touch area in the item's own units.
    [[nodiscard]] Rect getHitRect() const;
    // Whether the world (design) point falls on the touch area, the item's transform included.
    [[nodiscard]] bool hitTest(Vec2 worldPoint) const;

protected:
    MenuItem();

private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
    float hitAreaScale_ = 1;
};

}  // namespace engine
