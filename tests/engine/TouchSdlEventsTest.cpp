/*
 * Feeds hand-made SDL events to SdlEvents and checks what reaches the touch, key and text
 * handlers. The fixture wires it to real dispatchers with logging handlers, and to callbacks that
 * record foreground changes and quits. Touches come out in design units of 800 x 480, with y
 * counted up from the bottom. The last test pushes its events through SDL's queue with a renderer
 * present, so that SDL's own scaling takes part; the others call handle directly.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlEvents.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TextInput.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {
namespace {

// Writes "<event> <id> <x> <y>" for every touch it hears.
class TouchLog : public StandardTouchHandler {
public:
    void onTouchesBegan(const std::vector<Touch*>& t) override { note("began", t); }
    void onTouchesMoved(const std::vector<Touch*>& t) override { note("moved", t); }
    void onTouchesEnded(const std::vector<Touch*>& t) override { note("ended", t); }
    void onTouchesCancelled(const std::vector<Touch*>& t) override { note("cancelled", t); }
    std::vector<std::string> lines;

private:
    // Coordinates are cut to whole numbers, which keeps decimals out of the expected lines.
    void note(const char* event, const std::vector<Touch*>& touches) {
        for (Touch* touch : touches) {
            lines.push_back(std::string(event) + " " + std::to_string(touch->getId()) + " " +
                            std::to_string(int(touch->getLocation().x)) + " " +
                            std::to_string(int(touch->getLocation().y)));
        }
    }
};

class Keys : public KeypadHandler {
public:
    void onBackKey() override { lines.push_back("back"); }
    void onMenuKey() override { lines.push_back("menu"); }
    std::vector<std::string> lines;
};

class Field : public TextInputReceiver {
public:
    void insertText(const std::string& typed) override { text += typed; }
    // Removes one byte, a whole character only for ASCII, and needs text that is not empty. The
    // test deletes a plain "b".
    void deleteBackward() override { text.pop_back(); }
    std::string text;
};

// SDL_Event is a union, so the values go into the member that matches the type. `which` names the
// mouse; SDL_TOUCH_MOUSEID there marks a mouse event SDL made from a touch.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.which = which;
    } else {
        event.button.x = x;
        event.button.y = y;
        event.button.button = button;
        event.button.which = which;
    }
    return event;
}

// `x` and `y` are fractions of the window from 0 to 1, with y growing downwards, as SDL reports
// fingers.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.touchId = device;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event key(SDL_Keycode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    return event;
}

SDL_Event window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

class SdlEventsTest : public ::testing::Test {
protected:
    SdlEventsTest() {
        touches.addStandardHandler(&log);
        keyDispatcher.addHandler(&keys);
    }
    void TearDown() override { AutoreleasePool::instance().drain(); }

    TouchDispatcher touches;
    KeyDispatcher keyDispatcher;
    TextInput text;
    TouchLog log;
    Keys keys;
    std::vector<bool> foreground;
    int quits = 0;
    // Declared last because members are built in order of declaration, and this one takes the
    // addresses of the dispatchers and the text input above.
    SdlEvents events{{&touches, &keyDispatcher, &text,
                      [this](bool shown) { foreground.push_back(shown); }, [this] { ++quits; }},
                     {800, 480}};
};

TEST_F(SdlEventsTest, LeftMouseButtonIsATouchWithTheOriginAtTheBottomLeft) {
    // No button is down yet, so this motion leaves no line in the log.
    events.handle(mouse(SDL_MOUSEMOTION, 5, 5));
    events.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 80));
    events.handle(mouse(SDL_MOUSEMOTION, 120, 100));
    events.handle(mouse(SDL_MOUSEBUTTONUP, 130, 100));
    events.handle(mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT));
    // Made by SDL from a finger; taking it as well would count that finger twice.
    events.handle(mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    // Only y is turned over: 480 - 80 = 400 and 480 - 100 = 380.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"began 0 100 400", "moved 0 120 380", "ended 0 130 380"}));
}

TEST_F(SdlEventsTest, FingersAreSeparateTouchesInDesignUnits) {
    events.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    events.handle(finger(SDL_FINGERDOWN, 91, 0.25f, 0.5f));
    events.handle(finger(SDL_FINGERMOTION, 77, 0.75f, 0.25f));
    events.handle(finger(SDL_FINGERUP, 91, 0.25f, 0.5f));
    events.handle(finger(SDL_FINGERUP, 77, 0.75f, 0.25f));
    // Finger 77 has already lifted, so its motion is dropped.
    events.handle(finger(SDL_FINGERMOTION, 77, 0.1f, 0.1f));
    events.handle(finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));
    // SDL's finger ids 77 and 91 become 1 and 2, apart from the mouse's 0. Finger 77 lands at 0.5
    // * 800 = 400 and 480 - 0.25 * 480 = 360.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"began 1 400 360", "began 2 200 240", "moved 1 600 360",
                                        "ended 2 200 240", "ended 1 600 360"}));
    EXPECT_EQ(touches.activeTouchCount(), 0u);
}

TEST_F(SdlEventsTest, EscapeAndAndroidBackAreTheBackKeyF1TheMenuKeyAndRepeatsAreDropped) {
    events.handle(key(SDLK_ESCAPE));
    events.handle(key(SDLK_AC_BACK));
    events.handle(key(SDLK_MENU));
    events.handle(key(SDLK_F1));
    SDL_Event repeat = key(SDLK_ESCAPE);
    // A held key sends further key-down events with this flag set; they must not count as new
    // presses.
    repeat.key.repeat = 1;
    events.handle(repeat);
    EXPECT_EQ(keys.lines, (std::vector<std::string>{"back", "back", "menu", "menu"}));
}

TEST_F(SdlEventsTest, TypedTextBackspaceAndEnterGoToTheAttachedField) {
    Field field;
    text.attach(&field);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // Nine bytes in UTF-8 with the terminator, three for each Chinese character, which fits SDL's
    // 32-byte buffer.
    std::strcpy(typed.text.text, "名字ab");
    events.handle(typed);
    events.handle(key(SDLK_BACKSPACE));
    events.handle(key(SDLK_RETURN));
    // Backspace took the "b", and Enter arrived as a newline through insertText.
    EXPECT_EQ(field.text, "名字a\n");
}

TEST_F(SdlEventsTest, MinimisingCancelsTouchesAndReportsBothWays) {
    events.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 470));
    events.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    // Already in the background, so this second report must not add another `false`.
    events.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    // The touch was cancelled by minimising, so lifting the button must not end it a second time.
    events.handle(mouse(SDL_MOUSEBUTTONUP, 10, 470));
    events.handle(window(SDL_WINDOWEVENT_RESTORED));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    events.handle(quit);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"began 0 10 10", "cancelled 0 10 10"}));
    EXPECT_EQ(foreground, (std::vector<bool>{false, true}));
    EXPECT_EQ(quits, 1);
}

TEST_F(SdlEventsTest, EventsFromALetterboxedWindowArriveInDesignUnits) {
    // The dummy driver lets the test run without a display.
    ASSERT_EQ(SDL_setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Twice the design size across, with bars of 120 pixels above and below.
    SDL_Window* window = SDL_CreateWindow("events", 0, 0, 1600, 1200, 0);
    // The dummy driver and the software renderer load no GL driver; events are scaled the same.
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    // Must come before the events, because the renderer converts them to logical units as they are
    // pushed.
    SDL_RenderSetLogicalSize(renderer, 800, 480);
    // The window shows the design at twice its size below a 120-pixel bar: x is 200 / 2 = 100, and
    // y is (1000 - 120) / 2 = 440 from the top, so 40 from the bottom.
    SDL_Event press = mouse(SDL_MOUSEBUTTONDOWN, 200, 1000);
    // Ties the event to the window whose renderer does the scaling.
    press.button.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&press);
    SDL_Event lift = finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    // Each bar takes 120 / 1200 = 0.1 of the height, leaving 0.8 for the picture. This y is a
    // quarter of the way down it, so 360 from the bottom.
    SDL_Event down = finger(SDL_FINGERDOWN, 3, 0.75f, 0.1f + 0.8f * 0.25f);
    down.tfinger.windowID = lift.tfinger.windowID = SDL_GetWindowID(window);
    // The queue keeps the order of pushing, so the finger must go in as down before it lifts.
    SDL_PushEvent(&down);
    SDL_PushEvent(&lift);
    events.pollAll();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"began 0 100 40", "began 1 600 360", "ended 1 400 240"}));
}

}  // namespace
}  // namespace engine
