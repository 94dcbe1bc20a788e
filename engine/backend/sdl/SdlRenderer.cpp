/*
 * Draws a queue of quads through SDL's 2D renderer. Each frame converts all quads to SDL vertices
 * once, then walks the batches, setting the clip where it changes and drawing runs of quads that
 * share a texture. Textures are uploaded on first use and stored in the engine texture under this
 * renderer's address as key, so they must be released before the SDL renderer goes. Functions that
 * can be called after a failed resetDevice check for a null `renderer_` first.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/backend/sdl/DeviceResetWatch.h"
#include "engine/backend/sdl/ScreenshotFile.h"
#include "engine/core/Log.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"
#include "engine/render/TexturePage.h"

namespace engine {
namespace {

// The SDL texture made from one engine texture.
class SdlDeviceTexture : public DeviceTexture {
public:
    explicit SdlDeviceTexture(SDL_Texture* texture) : texture_(texture) {}
    // Must run while the SDL renderer still exists, since destroying that frees its textures too;
    // destroyRenderer keeps this order.
    ~SdlDeviceTexture() override { SDL_DestroyTexture(texture_); }
    [[nodiscard]] SDL_Texture* texture() const { return texture_; }

private:
    SDL_Texture* texture_;
};

// Flips y, as the engine counts from the bottom and SDL from the top: at design height 640, y 100
// becomes 540. Texture coordinates pass unchanged.
SDL_Vertex toSdl(const Vertex& v, float designHeight) {
    return {{v.position.x, designHeight - v.position.y},
            {v.color.r, v.color.g, v.color.b, v.color.a},
            {v.u, v.v}};
}

}  // namespace

// Vertex and index storage kept between frames so steady frames do not allocate.
struct SdlRenderer::Buffers {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Window* window, bool waitForDrawing) {
    if (!window) return nullptr;
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer(window, waitForDrawing));
    // On failure the destructor of `renderer` runs and destroys the window as well, so the caller
    // must not use it after a null result. A null window is turned away earlier.
    if (!renderer->makeRenderer()) return nullptr;
    return renderer;
}

SdlRenderer::SdlRenderer(SDL_Window* window, bool waitForDrawing)
    : window_(window), waitForDrawing_(waitForDrawing), buffers_(std::make_unique<Buffers>()) {}

SdlRenderer::~SdlRenderer() {
    destroyRenderer();
    SDL_DestroyWindow(window_);
}

bool SdlRenderer::makeRenderer() {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
        Log::write("renderer: SDL cannot make a renderer: %s", SDL_GetError());
        return false;
    }
    // This mode applies to geometry drawn without a texture; textured geometry uses the mode set
    // on its texture in `uploaded`.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    resetWatch_.emplace(this);
    // Looked up once the renderer's context exists; drivers may hand out per-context entries.
    finishDrawing_ =
        waitForDrawing_ ? reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish")) : nullptr;
    // A new SDL renderer has no logical size yet, so forgetting the old one makes the next render
    // set it.
    logicalSize_ = {};
    return true;
}

// The order matters: the watch stops first, then the device copies are destroyed, and only then
// the renderer they belong to. It also works when no renderer was made.
void SdlRenderer::destroyRenderer() {
    resetWatch_.reset();
    Texture::releaseDeviceTextures(this);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

bool SdlRenderer::resetDevice() {
    destroyRenderer();
    return makeRenderer();
}

std::string SdlRenderer::driverName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return {};
    return info.name;
}

// Gives the SDL texture to draw with, uploading it if needed. Null means either no texture was
// asked for or the upload failed; drawRun tells the two apart.
SDL_Texture* SdlRenderer::deviceTextureFor(Texture* texture) {
    if (!texture) return nullptr;
    // A picture packed into a page is uploaded with the page.
    if (Texture* page = texture->pagePlace().pageTexture) texture = page;
    SDL_Texture* device = nullptr;
    if (auto* made = static_cast<SdlDeviceTexture*>(texture->deviceTexture(this))) {
        device = made->texture();
    } else {
        device = uploaded(texture);
        if (!device) return nullptr;
    }
    // Runs for existing copies too, since a page may have gained pictures after its upload. The
    // callback's result tells whether the picture was written; rows are tightly packed at 4 bytes
    // a pixel.
    TexturePage::writeNewPictures(texture, this, [device](const Image& pixels, int x, int y) {
        const SDL_Rect area{x, y, pixels.width, pixels.height};
        return SDL_UpdateTexture(device, &area, pixels.rgba.data(), pixels.width * 4) == 0;
    });
    return device;
}

SDL_Texture* SdlRenderer::uploaded(Texture* texture) {
    // A page starts empty: every picture is written into its place, border included.
    const Image* image = texture->isPage() ? nullptr : &texture->pixelsToUpload();
    if (image && image->empty()) return nullptr;
    SDL_Texture* made =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                          texture->pixelsWide(), texture->pixelsHigh());
    if (!made) {
        Log::write("renderer: cannot upload \"%s\": %s", texture->name().c_str(), SDL_GetError());
        return nullptr;
    }
    if (image) SDL_UpdateTexture(made, nullptr, image->rgba.data(), image->width * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    // The engine texture takes ownership here; the pointer returned is borrowed and lasts until
    // the device copy is released.
    texture->setDeviceTexture(this, std::make_unique<SdlDeviceTexture>(made));
    return made;
}

bool SdlRenderer::upload(Texture* texture) {
    // True means that this call made an upload, so a texture that already has its copy gives
    // false.
    if (!renderer_ || !texture || texture->deviceTexture(this)) return false;
    return deviceTextureFor(texture) != nullptr;
}

void SdlRenderer::applyClip(bool clipped, const Rect& clip, Size designSize) {
    if (!clipped) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL wants the top edge counted from above: at design height 640, a clip from y 100 to 300
    // starts at 340 and is 200 high.
    SDL_Rect area{static_cast<int>(std::floor(clip.minX())),
                  static_cast<int>(std::floor(designSize.height - clip.maxY())),
                  static_cast<int>(std::ceil(clip.size.width)),
                  static_cast<int>(std::ceil(clip.size.height))};
    SDL_RenderSetClipRect(renderer_, &area);
}

void SdlRenderer::convertVertices(const RenderQueue& queue, float designHeight) {
    const auto& quads = queue.quads();
    buffers_->vertices.resize(quads.size() * 4);
    SDL_Vertex* out = buffers_->vertices.data();
    for (const Quad& q : quads) {
        *out++ = toSdl(q.bottomLeft, designHeight);
        *out++ = toSdl(q.bottomRight, designHeight);
        *out++ = toSdl(q.topLeft, designHeight);
        *out++ = toSdl(q.topRight, designHeight);
    }
    // Indices restart at zero for every batch, so one prefix serves all batches.
    const size_t quadsWithIndices = buffers_->indices.size() / 6;
    // The list only grows, and only by the missing quads; a smaller frame uses the front part.
    // Quad 1 adds 4, 5, 6, 6, 5, 7: two triangles sharing the edge from bottom right to top left.
    for (size_t i = quadsWithIndices; i < quads.size(); ++i) {
        const int base = static_cast<int>(i * 4);
        buffers_->indices.insert(buffers_->indices.end(),
                                 {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    }
}

void SdlRenderer::drawRun(Texture* texture, uint32_t firstQuad, uint32_t count) {
    SDL_Texture* device = deviceTextureFor(texture);
    // Without a texture the quads are drawn in their vertex colours; with one that could not be
    // uploaded they are skipped.
    if (texture && !device) return;
    const int quads = static_cast<int>(count);
    // The vertex pointer is moved to the run while indices start at zero: 3 quads from quad 10 use
    // 12 vertices from vertex 40 and the first 18 indices.
    if (SDL_RenderGeometry(renderer_, device, buffers_->vertices.data() + firstQuad * 4, quads * 4,
                           buffers_->indices.data(), quads * 6) == 0) {
        ++lastDrawCalls_;
    }
}

void SdlRenderer::render(const RenderQueue& queue, Size designSize) {
    lastDrawCalls_ = 0;
    if (!renderer_) return;
    // Set only on a change, which includes the first frame after makeRenderer or saveScreenshot
    // cleared the stored size.
    if (!(designSize == logicalSize_)) {
        SDL_RenderSetLogicalSize(renderer_, static_cast<int>(designSize.width),
                                 static_cast<int>(designSize.height));
        logicalSize_ = designSize;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    convertVertices(queue, designSize.height);
    ClipChanges clips;
    const std::vector<uint8_t>& slots = queue.slots();
    for (const RenderQueue::Batch& batch : queue.batches()) {
        if (clips.changedAt(batch)) applyClip(batch.clipped, batch.clip, designSize);
        // A batch of several textures goes in runs of one texture each, in its order.
        const uint32_t end = batch.firstQuad + batch.quadCount;
        for (uint32_t first = batch.firstQuad; first < end;) {
            // A single-texture batch is one run at once. Otherwise the run grows while the slot
            // stays the same: slots 0, 0, 1, 0 give runs of 2, 1 and 1 quads, keeping the drawing
            // order.
            uint32_t last = batch.textureCount == 1 ? end : first + 1;
            while (last < end && slots[last] == slots[first]) ++last;
            drawRun(batch.textures[slots[first]], first, last - first);
            first = last;
        }
    }
    // The next frame's clear must reach the whole window.
    if (clips.clipped()) applyClip(false, {}, designSize);
    SDL_RenderPresent(renderer_);
    if (finishDrawing_) finishDrawing_();
}

bool SdlRenderer::saveScreenshot(const std::string& pngPath) {
    int width = 0;
    int height = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
        Log::write("screenshot: no renderer for \"%s\"", pngPath.c_str());
        return false;
    }
    // The letterbox viewport is lifted for the read so the whole window comes back.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetViewport(renderer_, nullptr);
    // The logical size was just switched off, so the stored one is cleared to make the next render
    // set it again.
    logicalSize_ = {};
    return writeScreenshot(pngPath, width, height, [this](void* pixels, int pitch) {
        return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels, pitch) ==
               0;
    });
}

}  // namespace engine
