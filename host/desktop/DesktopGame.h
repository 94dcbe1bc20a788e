#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "HostOptions.h"

namespace engine {
class Renderer;
class SdlEvents;
}  // namespace engine

namespace host {
class HostSession;
}

namespace desktop {

class LibraryOpener;

// The desktop program: sets up the engine's backends and the host services as the options ask,
// starts the game and steps it at a fixed 1/60 s until the game ends, the window closes or the
// script is done.
class DesktopGame {
public:
    explicit DesktopGame(host::HostOptions options);
    ~DesktopGame();

    // Runs until the end; returns the process exit code: 0, 1 when it could not start, 3 when a
    // screenshot could not be written, or the status the game stopped with (appExitStatus);
    // kExitContentMissing also when it went on without pictures it could not load.
    int run();

    // Sets up the backends and the host services and starts the game, as `run` does first;
    // for a caller that drives the frames itself. False when that failed.
    bool start();
    // Plays lines of the input-script format through frames stepped exactly as `run` steps
    // them, until they are done or the game has ended; false when they do not parse.
    bool playScript(std::string_view script);

private:
    void loop();
    void enterForeground(bool foreground);

    // Joined last, after everything that may still be waiting for the libraries it opens.
    std::unique_ptr<LibraryOpener> libraries_;
    std::unique_ptr<host::HostSession> session_;
    const host::HostOptions& options_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::SdlEvents> events_;
    bool foreground_ = true;
    bool quit_ = false;
};

}  // namespace desktop
