#pragma once

namespace engine {

// The game's application object, made once by the host's first initialisation and driven by
// it: launch, the frames, and the trips to the background and back.
class Application {
public:
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // The one application, or null before the host made it.
    static Application* getInstance();

    // Launch finished: sets the engine up and shows the first scene; false stops the start.
    virtual bool applicationDidFinishLaunching() = 0;
    // The application went to the background.
    virtual void applicationDidEnterBackground() = 0;
    // The application is coming back to the foreground.
    virtual void applicationWillEnterForeground() = 0;

    // Starts the application: runs the launch operation once.
    bool run();
    // Steps the director one frame (nothing while its frame loop is stopped); false once the
    // director has ended.
    bool stepFrame();

protected:
    Application();
};

}  // namespace engine
