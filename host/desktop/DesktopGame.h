#pragma once

#include <memory>

#include "DesktopOptions.h"

namespace engine {
class Renderer;
class SdlEvents;
}  // namespace engine

namespace desktop {

class FrameTimeLog;
class ScriptRunner;
class ScriptedAnswers;

// The desktop program: sets up the engine's backends and the host services as the options ask,
// starts the game and steps it at a fixed 1/60 s until the game ends, the window closes or the
// script is done.
class DesktopGame {
public:
    explicit DesktopGame(DesktopOptions options);
    ~DesktopGame();

    // Runs until the end; returns the process exit code.
    int run();

private:
    bool setUp();
    void loop();
    void enterForeground(bool foreground);

    DesktopOptions options_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::SdlEvents> events_;
    std::unique_ptr<ScriptRunner> script_;
    std::unique_ptr<FrameTimeLog> frameTimes_;
    ScriptedAnswers* scriptedAnswers_ = nullptr;
    bool foreground_ = true;
    bool quit_ = false;
};

}  // namespace desktop
