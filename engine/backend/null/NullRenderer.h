#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// The headless backend: draws nothing and needs no display. Textures and labels still know
// their sizes, because pixels are decoded and text measured without a device.
class NullRenderer : public Renderer {
public:
    // Counts the frame and the draw calls a device backend would have made.
    void render(const RenderQueue& queue, Size designSize) override;
    // There are no pixels to write: logs and returns false.
    [[nodiscard]] bool saveScreenshot(const std::string& pngPath) override;
    // Batches of the last frame, one draw call each on a device backend.
    [[nodiscard]] int lastDrawCalls() const override { return lastDrawCalls_; }
    // Quads handed over in the last frame.
    [[nodiscard]] int lastQuadCount() const { return lastQuads_; }
    // Frames rendered so far.
    [[nodiscard]] int framesRendered() const { return frames_; }

private:
    int lastDrawCalls_ = 0;
    int lastQuads_ = 0;
    int frames_ = 0;
};

}  // namespace engine
