#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// Where frames go.
enum class BackendKind {
    Window,     // an SDL window on the desktop
    Offscreen,  // SDL's offscreen video driver: real GLES2 pixels without a display
    Null,       // nothing drawn, no display needed; sizes are still known
};

// What the host asks of the backend.
struct BackendOptions {
    BackendKind kind = BackendKind::Null;
    int windowWidth = 800;
    int windowHeight = 480;
    std::string title = "Lumivane";
    // Draws with SDL's own renderer, the fallback, instead of the engine's GLES2 batches.
    bool sdlRenderer = false;
};

// Sets up the chosen backend and returns its renderer; null with a log line when the window
// or its renderer cannot be made. The SDL kinds draw with the engine's GLES2 batch renderer, or
// with SDL's renderer (GLES2, render batching on) when no GLES2 context can be made.
// `windowOpened` is called once their window is open, before its GL context is made: the GL
// driver is loaded by then, and making the context (its threads and shaders on a software
// rasteriser) loads no library, so a thread the host starts then to load libraries overlaps it
// rather than waiting on the dynamic loader's lock with SDL.
[[nodiscard]] std::unique_ptr<Renderer> createBackend(
    const BackendOptions& options, const std::function<void()>& windowOpened = {});

}  // namespace engine
