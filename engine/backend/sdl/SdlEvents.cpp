/*
 * Drains SDL's queue and sends each event through one switch to a handler, which converts it and
 * calls the matching target if there is one. Mouse and fingers share one path into the touch
 * dispatcher, told apart by touch id, with y turned to point upwards. The button state and the
 * finger list decide whether a move or release belongs to a touch that has begun. Going to the
 * background clears both, so late releases of cancelled touches are ignored.
 */
#include "engine/backend/sdl/SdlEvents.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/KeyDispatcher.h"
#include "engine/input/TextInput.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {
// The mouse is one more finger, with an id no finger gets.
constexpr int kMouseTouchId = 0;
}  // namespace

SdlEvents::SdlEvents(SdlEventTargets targets, Size logicalSize)
    : targets_(std::move(targets)), logicalSize_(logicalSize) {}

void SdlEvents::pollAll() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void SdlEvents::showKeyboard(bool shown) {
    if (shown) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void SdlEvents::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            handleMouse(event);
            break;
        case SDL_MOUSEWHEEL:
            handleWheel(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            handleFinger(event);
            break;
        case SDL_KEYDOWN:
            handleKey(event);
            break;
        case SDL_TEXTINPUT:
            if (targets_.text) targets_.text->insertText(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterForeground(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground(true);
            break;
        case SDL_QUIT:
            if (targets_.onQuit) targets_.onQuit();
            break;
        default:
            break;
    }
}

// Motion and button events keep `which` at the same place in the SDL_Event union, so one test
// serves both.
void SdlEvents::handleMouse(const SDL_Event& event) {
    // SDL also reports fingers as a mouse; those arrive as finger events already.
    if (!targets_.touches || event.button.which == SDL_TOUCH_MOUSEID) return;
    if (event.type == SDL_MOUSEMOTION) {
        // SDL counts y from the top: with a logical height of 640, an event at y 100 becomes 540.
        // The position is stored even with no button down, because handleWheel looks for its view
        // there.
        pointer_ = {float(event.motion.x), logicalSize_.height - event.motion.y};
        if (!mouseDown_) return;
        TouchPoint point{kMouseTouchId, pointer_};
        targets_.touches->touchesMoved({&point, 1});
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    pointer_ = {float(event.button.x), logicalSize_.height - event.button.y};
    TouchPoint point{kMouseTouchId, pointer_};
    // `mouseDown_` pairs the calls: a second press without a release begins nothing, and a release
    // whose press was cancelled by enterForeground ends nothing.
    if (event.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
        mouseDown_ = true;
        targets_.touches->touchesBegan({&point, 1});
    } else if (event.type == SDL_MOUSEBUTTONUP && mouseDown_) {
        mouseDown_ = false;
        targets_.touches->touchesEnded({&point, 1});
    }
}

void SdlEvents::handleWheel(const SDL_Event& event) {
    if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
    // With flipped ("natural") scrolling SDL reports the opposite signs, so they are turned back
    // before the view sees them.
    const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    // Wheel events are aimed at the last stored pointer position; with no scroll view there, the
    // event is dropped.
    if (ScrollView* view = ScrollView::findAt(pointer_)) {
        view->scrollByWheel(Vec2(event.wheel.preciseX, event.wheel.preciseY) * flip);
    }
}

void SdlEvents::handleFinger(const SDL_Event& event) {
    // SDL also reports the mouse as a finger; those arrive as mouse events already.
    if (!targets_.touches || event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
    const int64_t finger = event.tfinger.fingerId;
    // Only a finger going down may get a new id. A move or release of an unknown finger, such as
    // one forgotten on entering the background, yields -1 and is dropped.
    const int id = touchIdFor(finger, event.type == SDL_FINGERDOWN);
    if (id < 0) return;
    // Finger positions are fractions of the window from 0 to 1, y downwards: at a logical size of
    // 960 x 640, (0.25, 0.25) becomes (240, 480).
    TouchPoint point{
        id, {event.tfinger.x * logicalSize_.width, (1.0f - event.tfinger.y) * logicalSize_.height}};
    if (event.type == SDL_FINGERDOWN) {
        targets_.touches->touchesBegan({&point, 1});
    } else if (event.type == SDL_FINGERMOTION) {
        targets_.touches->touchesMoved({&point, 1});
    } else {
        // The entry goes before the dispatcher is told, so the list is already up to date if the
        // handler causes more events to be processed; `point` keeps the id.
        forgetFinger(finger);
        targets_.touches->touchesEnded({&point, 1});
    }
}

void SdlEvents::handleKey(const SDL_Event& event) {
    // A held key sends repeated key-down events; only the first counts, so holding Escape is one
    // back press.
    if (event.key.repeat) return;
    switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            if (targets_.keys) targets_.keys->backKeyPressed();
            break;
        case SDLK_MENU:
        case SDLK_APPLICATION:
        case SDLK_F1:  // desktop keyboards seldom have a menu key
            if (targets_.keys) targets_.keys->menuKeyPressed();
            break;
        case SDLK_BACKSPACE:
            if (targets_.text) targets_.text->deleteBackward();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // SDL types no line break; the field hears Enter as one.
            if (targets_.text) targets_.text->insertText("\n");
            break;
        default:
            break;
    }
}

void SdlEvents::handleWindow(const SDL_Event& event) {
    if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        enterForeground(false);
    } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
        enterForeground(true);
    }
}

void SdlEvents::enterForeground(bool foreground) {
    // Window events and app events can both report the same change; comparing with the stored
    // state lets the targets hear of it once.
    if (foreground == foreground_) return;
    foreground_ = foreground;
    if (!foreground) {
        // Own state is cleared before the dispatcher cancels, so that a release arriving later
        // finds no touch to end. Coming back restores nothing: touches must begin anew.
        mouseDown_ = false;
        fingers_.clear();
        if (targets_.touches) targets_.touches->cancelAllTouches();
    }
    if (targets_.onForegroundChanged) targets_.onForegroundChanged(foreground);
}

// Maps SDL's 64-bit finger id to a small engine id. A finger already listed keeps its id, even on
// another down event.
int SdlEvents::touchIdFor(int64_t finger, bool create) {
    auto known = std::find_if(fingers_.begin(), fingers_.end(),
                              [&](const auto& entry) { return entry.first == finger; });
    if (known != fingers_.end()) return known->second;
    if (!create) return -1;
    fingers_.emplace_back(finger, nextTouchId_);
    // Returns the id just stored, then advances: the first finger gets 1, the next 2, which leaves
    // 0 to the mouse. Ids are not reused after a finger lifts.
    return nextTouchId_++;
}

void SdlEvents::forgetFinger(int64_t finger) {
    std::erase_if(fingers_, [&](const auto& entry) { return entry.first == finger; });
}

}  // namespace engine
