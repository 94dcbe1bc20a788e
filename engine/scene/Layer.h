#pragma once

#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchHandler.h"
#include "engine/scene/Node.h"

namespace engine {

// How a layer takes touches: all touches of an event together, or one at a time with claiming.
enum class TouchMode { Standard, Targeted };

// A node as large as the window, positioned by its bottom-left corner, that can take touches and
// the back and menu keys. It registers with the director's dispatchers while it is in the
// running scene and touch (or keys) are enabled, and unregisters when it leaves.
class Layer : public Node,
              public TargetedTouchHandler,
              public StandardTouchHandler,
              public KeypadHandler {
public:
    // A new autoreleased layer.
    static Layer* create();

    // Back to the layer's start: content size of the window and touch off. Subclasses that
    // build their content here call the base first.
    virtual bool init();

    // Turns touch handling on or off (off at first).
    void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    // Standard (multi-touch, the default) or targeted (one touch at a time).
    void setTouchMode(TouchMode mode);
    [[nodiscard]] TouchMode getTouchMode() const { return touchMode_; }
    // The dispatch priority; lower is asked first (`TouchPriority::Default` at first).
    void setTouchPriority(int priority);
    [[nodiscard]] int getTouchPriority() const { return touchPriority_; }
    // In targeted mode, whether claimed touches go no further (false at first).
    void setSwallowsTouches(bool swallows);
    [[nodiscard]] bool isSwallowsTouches() const { return swallowsTouches_; }
    // Turns the back and menu keys on or off (off at first).
    void setKeypadEnabled(bool enabled);
    [[nodiscard]] bool isKeypadEnabled() const { return keypadEnabled_; }

    // Targeted mode: claims nothing unless a subclass says otherwise.
    bool onTouchBegan(Touch* touch) override;

    // Registers with the dispatchers for what is enabled.
    void onEnter() override;
    // Unregisters from the dispatchers.
    void onExit() override;

protected:
    Layer();

private:
    void registerTouch();
    void unregisterTouch();
    // Changes one registration setting, registering again with it when registered.
    template <typename Setting>
    void changeRegistration(Setting& setting, Setting value);

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::Standard;
    int touchPriority_ = TouchPriority::Default;
    bool swallowsTouches_ = false;
    bool keypadEnabled_ = false;
};

}  // namespace engine
