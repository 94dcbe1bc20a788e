#pragma once

#include <optional>

#include "engine/app/Application.h"

// The game's application object: configures the engine at launch and shows the logo screen,
// and handles the trips to the background and back. Destroying it shuts the audio down.
class AppDelegate : public engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    // Seeds the game's random stream with `seed` at launch instead of the time in seconds, so a
    // host can replay a game exactly.
    static void setLaunchSeed(std::optional<long> seed);

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The host renderer's initialisation with the surface size in pixels. The first call makes
// the application object and launches the game; later calls (the drawing surface was made
// anew) bring the textures back and post "event_come_to_foreground", keeping the scene.
void nativeInit(int surfaceWidth, int surfaceHeight);

// The host's native callback that ends the engine's main loop, which closes the game.
void exitApp();

// The exit status of a game stopped because another copy of it is using the save.
inline constexpr int kExitSaveInUse = 4;
// The exit status of a game that met missing or broken content (BrokenContent).
inline constexpr int kExitContentMissing = 5;
// Ends the engine's main loop because the game cannot go on; the host's program exits with
// `status`, so that a script can tell why.
void stopApp(int status);
// The status the game was stopped with; 0 while it has not been stopped.
int appExitStatus();
