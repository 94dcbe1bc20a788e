#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/DeviceResetWatch.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Texture;

// Draws the frame's quads with SDL_RenderGeometry into an SDL window (on screen or on the
// offscreen video driver), one call per batch (per run of one texture in a batch of several),
// under the show-all letterbox of SDL's logical size. Owns the window and its SDL renderer.
class SdlRenderer : public Renderer {
public:
    // A renderer for `window` (taken over); null with a log line when SDL cannot make one.
    // With `waitForDrawing` every present waits until the device has finished the frame: a
    // window's swap paces the device, an offscreen surface does not, and a software rasteriser
    // would otherwise queue frames without bound (their time uncounted, their memory growing).
    [[nodiscard]] static std::unique_ptr<SdlRenderer> create(SDL_Window* window,
                                                             bool waitForDrawing = false);
    ~SdlRenderer() override;

    void render(const RenderQueue& queue, Size designSize) override;
    // Reads the window's pixels back (after the last frame) and writes them with IMG_SavePNG.
    [[nodiscard]] bool saveScreenshot(const std::string& pngPath) override;
    [[nodiscard]] int lastDrawCalls() const override { return lastDrawCalls_; }
    bool upload(Texture* texture) override;

    // Makes the SDL renderer anew, as after a lost drawing surface; textures make their pixels
    // again and are uploaded when next drawn. False (and a log line) on failure.
    [[nodiscard]] bool resetDevice();
    // The name of the SDL render driver in use ("opengles2" where it is available).
    [[nodiscard]] std::string driverName() const;
    // The window drawn into.
    [[nodiscard]] SDL_Window* window() const { return window_; }

private:
    SdlRenderer(SDL_Window* window, bool waitForDrawing);
    [[nodiscard]] bool makeRenderer();
    void destroyRenderer();
    SDL_Texture* deviceTextureFor(Texture* texture);
    // A new SDL texture of `texture`'s pixels, kept as its device copy; null when it cannot be.
    SDL_Texture* uploaded(Texture* texture);
    void applyClip(bool clipped, const Rect& clip, Size designSize);
    void convertVertices(const RenderQueue& queue, float designHeight);
    // One SDL_RenderGeometry of `count` quads from `firstQuad`, all sampling `texture`.
    void drawRun(Texture* texture, uint32_t firstQuad, uint32_t count);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::optional<DeviceResetWatch> resetWatch_;
    // The device's glFinish, when every present waits for the drawing.
    void (*finishDrawing_)() = nullptr;
    bool waitForDrawing_ = false;
    Size logicalSize_;
    struct Buffers;
    std::unique_ptr<Buffers> buffers_;
    int lastDrawCalls_ = 0;
};

}  // namespace engine
