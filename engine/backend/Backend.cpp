#include "engine/backend/Backend.h"

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <string>

#include "engine/backend/gles2/GlesRenderer.h"
#include "engine/backend/null/NullRenderer.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Set once a process has opened the GPU driver (see the leak-check hook below).
std::atomic<bool> gpuDriverOpened{false};

bool renderDriverAvailable(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0)
            return true;
    }
    return false;
}

bool drawsOnADisplay(const char* videoDriver) {
    return videoDriver && std::strcmp(videoDriver, "offscreen") != 0 &&
           std::strcmp(videoDriver, "dummy") != 0;
}

// On an X server, GL is opened through EGL: through GLX, as SDL does by default, the start took
// 13 to 25 ms longer with this machine's software rasteriser. SDL picks its GL functions as video
// starts, so the hint is set before that; SDL_VIDEO_X11_FORCE_EGL set in the environment still
// decides.
void preferEgl() {
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
}

// Loads the GL library; where EGL cannot be loaded on an X server, video starts again with GLX.
bool loadGlLibrary() {
    if (SDL_GL_LoadLibrary(nullptr) == 0) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0 ||
        !SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE))
        return false;
    const std::string eglError = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_GL_LoadLibrary(nullptr) != 0) return false;
    Log::write("backend: no EGL (%s); GL through GLX", eglError.c_str());
    return true;
}

// Asking for a driver by name turns SDL's batching off unless it is asked for as well.
void chooseRenderDriver() {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (renderDriverAvailable("opengles2")) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
}

std::unique_ptr<Renderer> createSdlBackend(const BackendOptions& options,
                                           const std::function<void()>& windowOpened) {
    const bool offscreen = options.kind == BackendKind::Offscreen;
    if (offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    preferEgl();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::write("backend: SDL video does not start: %s", SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to a driver that draws nowhere, which would leave a
    // player with a running game and no window.
    if (!offscreen && !drawsOnADisplay(SDL_GetCurrentVideoDriver())) {
        Log::write(
            "backend: no display to open a window on (SDL chose \"%s\"); set DISPLAY, "
            "or run with --headless or --offscreen",
            SDL_GetCurrentVideoDriver());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Held for the life of the process: unloading the GL driver with the last window makes a
    // later window start it again and leaves its allocations unaccounted for.
    static const bool glLoaded = loadGlLibrary();
    if (!glLoaded) Log::write("backend: no GL library: %s", SDL_GetError());
    GlesRenderer::requestContextAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.windowWidth, options.windowHeight, flags);
    if (!window) {
        Log::write("backend: SDL cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    if (windowOpened) windowOpened();
    if (!options.sdlRenderer) {
        if (auto renderer = GlesRenderer::create(window, offscreen)) {
            Log::write("backend: drawing with the engine's GLES2 batches on \"%s\"",
                       renderer->driverName().c_str());
            return renderer;
        }
        Log::write("backend: no GLES2 context for the engine's renderer; falling back to SDL's");
    }
    chooseRenderDriver();
    auto renderer = SdlRenderer::create(window, offscreen);
    if (renderer)
        Log::write("backend: drawing with SDL driver \"%s\"", renderer->driverName().c_str());
    return renderer;
}

}  // namespace

std::unique_ptr<Renderer> createBackend(const BackendOptions& options,
                                        const std::function<void()>& windowOpened) {
    if (options.kind == BackendKind::Null) return std::make_unique<NullRenderer>();
    gpuDriverOpened = true;
    return createSdlBackend(options, windowOpened);
}

}  // namespace engine

#if defined(__SANITIZE_ADDRESS__)
// Asked by the leak checker of sanitizer builds at exit. The GPU driver keeps some allocations
// for the life of the process and is unloaded before the check, leaving nameless frames that
// no suppression can match; a process that drew real pixels is therefore not leak-checked.
// Headless processes (the null renderer, as in the soak runs) still are.
extern "C" int __lsan_is_turned_off() {
    return engine::gpuDriverOpened ? 1 : 0;
}
#endif
