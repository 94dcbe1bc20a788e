#pragma once

#include <memory>

#include "HostOptions.h"

namespace engine {
class Renderer;
class SdlEvents;
}  // namespace engine

namespace host {
class HostSession;
}

namespace web {

class SaveFolderWatch;

// The game in a web page: the canvas, the page's dialogs and storage as the host services, and
// the browser's frame loop stepping the game at a fixed 1/60 s as the time passes.
class WebGame {
public:
    explicit WebGame(host::HostOptions options);
    ~WebGame();

    // Sets up the canvas, the audio and the host services and starts the game; false when
    // that failed.
    bool start();
    // Called by the browser for every frame it shows: steps the frames that are due.
    void onAnimationFrame();
    // The browser's own back (its button or gesture), heard as the back key.
    void pressBack();

private:
    // Steps one frame of the game; false once the script is done.
    bool stepOneFrame();
    // Stops the frame loop and tells the page how the game ended.
    void finish();

    std::unique_ptr<host::HostSession> session_;
    const host::HostOptions& options_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::SdlEvents> events_;
    std::unique_ptr<SaveFolderWatch> saves_;
    // Where the game's clock stands against the page's, in milliseconds of the page's clock.
    double nextFrameAt_ = 0;
    bool finished_ = false;
};

}  // namespace web
