#pragma once

#include "engine/input/HandlerList.h"

namespace engine {

// Hears the device's back and menu keys.
class KeypadHandler {
public:
    virtual ~KeypadHandler() = default;

    // The back key (Escape on the desktop) was pressed.
    virtual void onBackKey() {}
    // The menu key was pressed.
    virtual void onMenuKey() {}
};

// Hands the back and menu keys to every registered handler, the latest registered first.
// Handlers may register or unregister from inside their callbacks.
class KeyDispatcher {
public:
    // Registers a handler; registering twice is harmless.
    void addHandler(KeypadHandler* handler) { handlers_.add(handler, 0); }
    // Unregisters a handler; harmless when not registered.
    void removeHandler(const KeypadHandler* handler) { handlers_.remove(handler); }
    // Whether the handler is registered.
    [[nodiscard]] bool hasHandler(const KeypadHandler* handler) const {
        return handlers_.contains(handler);
    }

    // Delivers the back key to every handler.
    void backKeyPressed();
    // Delivers the menu key to every handler.
    void menuKeyPressed();

private:
    struct Nothing {};
    HandlerList<KeypadHandler, Nothing> handlers_;
};

}  // namespace engine
