#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/gles2/GlesFunctions.h"
#include "engine/backend/gles2/GlesProgram.h"
#include "engine/backend/sdl/DeviceResetWatch.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"

struct SDL_Window;

namespace engine {

class Texture;

// The engine's own batch renderer on a GLES2 context that SDL makes for a window (on screen, or
// through EGL on the offscreen video driver). One vertex buffer, filled once a frame straight
// from the queue's quads, and one index buffer made once; a draw call per batch of the queue
// (its textures bound to units 0 and up, one clip), the clip as a scissor, the show-all letterbox
// as the viewport. A batch of one texture is drawn with the program of one texture; one of
// several with the program that picks each quad's texture by its slot, given to the vertices
// from a buffer of their own. A batch of opaque textures, all of its quads tinted opaque, is drawn
// without blending: the same pixels, without reading what is under them.
class GlesRenderer : public Renderer {
public:
    // Asks SDL for a GLES2 context on the windows made after it; the window must be made with
    // these attributes for its visual to suit the context.
    static void requestContextAttributes();
    // A renderer for `window`, which it takes over on success; null with a log line, the
    // window left to the caller, when no GLES2 context can be made on it. With
    // `waitForDrawing` every present waits until the device has finished the frame.
    [[nodiscard]] static std::unique_ptr<GlesRenderer> create(SDL_Window* window,
                                                              bool waitForDrawing = false);
    ~GlesRenderer() override;

    void render(const RenderQueue& queue, Size designSize) override;
    // Reads the window's pixels back (after the last frame) and writes them as a PNG.
    [[nodiscard]] bool saveScreenshot(const std::string& pngPath) override;
    [[nodiscard]] int lastDrawCalls() const override { return lastDrawCalls_; }
    bool upload(Texture* texture) override;

    // Makes the context anew, as after a lost context; textures are uploaded again from their
    // pixels when next drawn. False (and a log line) on failure.
    [[nodiscard]] bool resetDevice();
    // The GL driver's own name for itself ("llvmpipe ..." on the software rasteriser).
    [[nodiscard]] std::string driverName() const;

private:
    struct Viewport {
        int x = 0, y = 0, width = 0, height = 0;
    };

    GlesRenderer(SDL_Window* window, bool waitForDrawing);
    [[nodiscard]] bool makeContext();
    void destroyContext();
    // A batch's GL texture (0 when it cannot be uploaded) and whether all its pixels are opaque.
    struct DeviceTextureInfo {
        GLuint name = 0;
        bool opaque = false;
    };
    [[nodiscard]] DeviceTextureInfo deviceTextureFor(Texture* texture);
    void setBlending(bool blend);
    void applyClip(bool clipped, const Rect& clip, Size designSize);
    // Fills the slot buffer with each corner's slot, when some batch draws from several textures.
    void fillSlots(const RenderQueue& queue);
    // Binds the textures of `batch` and makes the program for their number current; false
    // when a batch of one texture has none to draw with. Blends unless all is opaque.
    [[nodiscard]] bool prepareBatch(const RenderQueue::Batch& batch, const Quad* quads,
                                    Size designSize);
    void drawQuads(uint32_t firstQuad, uint32_t count);
    // Draws an unseen quad with the program of several textures, before the frame's clear.
    void drawSlotProgramUnseen(Size designSize);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool waitForDrawing_ = false;
    GlesFunctions gl_;
    GlesProgram program_;
    GlesProgram slotProgram_;
    // The program current in this frame (null before its first batch).
    const GlesProgram* current_ = nullptr;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    // A byte a corner, its quad's slot, read only by batches of several textures.
    GLuint slotBuffer_ = 0;
    std::vector<GLubyte> cornerSlots_;
    // Drawn for quads without a texture, so plain colours share the textured program.
    GLuint whiteTexture_ = 0;
    // Drawn in a batch of several textures for one that cannot be uploaded: its quads leave
    // no mark, as they would if the batch were drawn one texture at a time.
    GLuint clearTexture_ = 0;
    std::optional<DeviceResetWatch> resetWatch_;
    // Where the design area is drawn in the drawable, and the drawable's height, of the frame.
    Viewport viewport_;
    int drawableHeight_ = 0;
    bool blending_ = true;
    // Whether long batches are drawn in flushed parts (on the software rasteriser).
    bool flushLongBatches_ = false;
    int lastDrawCalls_ = 0;
    // Frames rendered with this context.
    int framesRendered_ = 0;
};

}  // namespace engine
