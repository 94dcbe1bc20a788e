#pragma once

#include <SDL2/SDL.h>

namespace bench_support {

// An 800 x 480 SDL window with its GLES2 renderer, and nothing of the engine: what the
// platform alone costs. Closes what it opened when it goes.
class BareWindow {
public:
    // Starts SDL's video and opens the window; `error()` tells why when it could not.
    BareWindow() {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        // GL through EGL on an X server, as the game opens it.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = SDL_GetError();
            return;
        }
        videoStarted_ = true;
        window_ = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800,
                                   480, SDL_WINDOW_OPENGL);
        renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer_) error_ = SDL_GetError();
    }
    ~BareWindow() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    BareWindow(const BareWindow&) = delete;
    BareWindow& operator=(const BareWindow&) = delete;

    // Null when the window or its renderer could not be made.
    [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
    // Why the window could not be made; null when it was.
    [[nodiscard]] const char* error() const { return error_; }

private:
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    const char* error_ = nullptr;
};

}  // namespace bench_support
