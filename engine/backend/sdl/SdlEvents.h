#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Geometry.h"

union SDL_Event;

namespace engine {

class KeyDispatcher;
class TextInput;
class TouchDispatcher;

// Where translated SDL events go. Any target may be left empty.
struct SdlEventTargets {
    TouchDispatcher* touches = nullptr;
    KeyDispatcher* keys = nullptr;
    TextInput* text = nullptr;
    // Called with false when the window is minimised and true when it is restored.
    std::function<void(bool foreground)> onForegroundChanged;
    // Called when the window is closed.
    std::function<void()> onQuit;
};

// Turns SDL's events into the engine's: the left mouse button and every finger become touches
// in design units (origin at the bottom left), Escape and the Android back key become the back
// key, the menu key (or F1) the menu key, typed text, Backspace and Enter go to the attached text
// field, and minimise and restore are reported. Going to the background cancels every touch.
class SdlEvents {
public:
    // `logicalSize` is the size SDL reports event positions in: the renderer's logical size,
    // which the SDL backend sets to the design size.
    SdlEvents(SdlEventTargets targets, Size logicalSize);

    // Translates one event.
    void handle(const SDL_Event& event);
    // Translates every event waiting in SDL's queue.
    void pollAll();
    // Starts or stops SDL's text input; the host installs it as the keyboard listener.
    static void showKeyboard(bool shown);

private:
    void handleMouse(const SDL_Event& event);
    void handleWheel(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    void handleWindow(const SDL_Event& event);
    void enterForeground(bool foreground);
    int touchIdFor(int64_t finger, bool create);
    void forgetFinger(int64_t finger);

    SdlEventTargets targets_;
    Size logicalSize_;
    bool mouseDown_ = false;
    // Where the mouse pointer was last seen, in design units.
    Vec2 pointer_;
    bool foreground_ = true;
    // Fingers that are down, by SDL finger id; each gets the engine touch id beside it.
    std::vector<std::pair<int64_t, int>> fingers_;
    int nextTouchId_ = 1;
};

}  // namespace engine
