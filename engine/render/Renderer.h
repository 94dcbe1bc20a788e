#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace engine {

class RenderQueue;
class Texture;

// A drawing backend: the SDL renderer in a window or offscreen, or the null renderer of
// headless runs. The director hands it one queue per frame.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Draws one frame: clears, draws `queue` scaled from `designSize` into the window with the
    // show-all letterbox, and presents.
    virtual void render(const RenderQueue& queue, Size designSize) = 0;
    // Writes the last presented frame as a PNG; false (and a log line) when it cannot.
    [[nodiscard]] virtual bool saveScreenshot(const std::string& pngPath) = 0;
    // Draw calls issued by the last `render`.
    [[nodiscard]] virtual int lastDrawCalls() const = 0;
    // Makes the device copy of `texture` now, so that the frame that first draws it does not
    // pay for it. False when there was nothing to do: a backend without device copies, or a
    // copy made already.
    virtual bool upload(Texture* /*texture*/) { return false; }
};

}  // namespace engine
