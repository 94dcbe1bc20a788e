#include "engine/backend/gles2/GlesRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/backend/gles2/GlesTexture.h"
#include "engine/backend/sdl/ScreenshotFile.h"
#include "engine/core/Log.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/TexturePage.h"
#include "engine/scene/DesignView.h"

namespace engine {
namespace {

// The queue's quads go to the vertex buffer as they are: four corners a quad, each a position,
// texture coordinates and a colour.
static_assert(sizeof(Quad) == 4 * sizeof(Vertex));
static_assert(sizeof(Vertex) == 20 && offsetof(Vertex, u) == 8 && offsetof(Vertex, color) == 16);

// 16-bit indices (all that GLES2 is sure to offer) reach 65,536 vertices: longer batches are
// drawn in parts, each with the vertex pointers moved to its first quad.
constexpr uint32_t kQuadsPerDraw = 65536 / 4;
// The software rasteriser starts drawing at a flush and meanwhile only collects: long batches go
// to it in parts this long with a flush after each, so it draws one part while it takes the next.
constexpr uint32_t kQuadsPerFlushedPart = 4096;

// Whether every corner of `count` quads from `first` is tinted fully opaque.
bool tintedOpaque(const Quad* first, uint32_t count) {
    for (const Quad* q = first; q != first + count; ++q) {
        if ((q->bottomLeft.color.a & q->bottomRight.color.a & q->topLeft.color.a &
             q->topRight.color.a) != 255)
            return false;
    }
    return true;
}

std::vector<GLushort> quadIndices() {
    std::vector<GLushort> indices;
    indices.reserve(kQuadsPerDraw * 6);
    for (uint32_t quad = 0; quad < kQuadsPerDraw; ++quad) {
        const auto base = static_cast<GLushort>(quad * 4);
        // Corners come bottom left, bottom right, top left, top right.
        for (GLushort corner : {0, 1, 2, 2, 1, 3}) indices.push_back(base + corner);
    }
    return indices;
}

}  // namespace

void GlesRenderer::requestContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::unique_ptr<GlesRenderer> GlesRenderer::create(SDL_Window* window, bool waitForDrawing) {
    if (!window) return nullptr;
    std::unique_ptr<GlesRenderer> renderer(new GlesRenderer(window, waitForDrawing));
    if (!renderer->makeContext()) {
        renderer->window_ = nullptr;
        return nullptr;
    }
    return renderer;
}

GlesRenderer::GlesRenderer(SDL_Window* window, bool waitForDrawing)
    : window_(window), waitForDrawing_(waitForDrawing) {}

GlesRenderer::~GlesRenderer() {
    destroyContext();
    if (window_) SDL_DestroyWindow(window_);
}

bool GlesRenderer::makeContext() {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::write("renderer: SDL cannot make a GLES2 context: %s", SDL_GetError());
        return false;
    }
    if (!gl_.load() || !program_.build(gl_, 1) ||
        !slotProgram_.build(gl_, RenderQueue::kMostTexturesPerBatch)) {
        destroyContext();
        return false;
    }
    // A window's swap is not paced by the display: the host keeps the frame rate itself.
    SDL_GL_SetSwapInterval(0);
    // Not on a GPU that draws in tiles: a flush within the frame costs it a pass over the frame.
    flushLongBatches_ = driverName().starts_with("llvmpipe");
    gl_.glGenBuffers(1, &vertexBuffer_);
    gl_.glGenBuffers(1, &indexBuffer_);
    gl_.glGenBuffers(1, &slotBuffer_);
    gl_.glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl_.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const std::vector<GLushort> indices = quadIndices();
    gl_.glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                     GL_STATIC_DRAW);
    const Image white{1, 1, PixelBytes{255, 255, 255, 255}};
    whiteTexture_ = uploadTexture(gl_, white, "white");
    clearTexture_ = uploadTexture(gl_, Image{1, 1, PixelBytes(4, 0)}, "clear");
    for (GLuint attribute : {GlesProgram::Position, GlesProgram::TexCoord, GlesProgram::Color})
        gl_.glEnableVertexAttribArray(attribute);
    gl_.glEnable(GL_BLEND);
    blending_ = true;
    // Straight alpha, and the window's own alpha kept as SDL's blend mode keeps it.
    gl_.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.glActiveTexture(GL_TEXTURE0);
    gl_.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    resetWatch_.emplace(this);
    framesRendered_ = 0;
    return true;
}

void GlesRenderer::destroyContext() {
    if (!context_) return;
    resetWatch_.reset();
    SDL_GL_MakeCurrent(window_, context_);
    Texture::releaseDeviceTextures(this);
    if (gl_.glDeleteBuffers) {
        gl_.glDeleteBuffers(1, &vertexBuffer_);
        gl_.glDeleteBuffers(1, &indexBuffer_);
        gl_.glDeleteBuffers(1, &slotBuffer_);
        gl_.glDeleteTextures(1, &whiteTexture_);
        gl_.glDeleteTextures(1, &clearTexture_);
        program_.destroy(gl_);
        slotProgram_.destroy(gl_);
    }
    vertexBuffer_ = indexBuffer_ = slotBuffer_ = whiteTexture_ = clearTexture_ = 0;
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
}

bool GlesRenderer::resetDevice() {
    destroyContext();
    return makeContext();
}

std::string GlesRenderer::driverName() const {
    if (!context_) return {};
    const auto* name = reinterpret_cast<const char*>(gl_.glGetString(GL_RENDERER));
    return name ? name : "";
}

GlesRenderer::DeviceTextureInfo GlesRenderer::deviceTextureFor(Texture* texture) {
    if (!texture) return {whiteTexture_, true};
    // A picture packed into a page is uploaded with the page.
    if (Texture* page = texture->pagePlace().pageTexture) texture = page;
    DeviceTextureInfo info;
    if (auto* device = static_cast<GlesTexture*>(texture->deviceTexture(this))) {
        info = {device->name(), device->opaque()};
    } else {
        if (texture->isPage()) {
            // Every picture is written into its place, border included; the rest is never drawn.
            info.name = uploadTexture(gl_, texture->pixelsWide(), texture->pixelsHigh(), nullptr,
                                      texture->name());
        } else {
            const Image& image = texture->pixelsToUpload();
            if (image.empty()) return {};
            info.name = uploadTexture(gl_, image, texture->name());
            info.opaque = isOpaque(image);
        }
        if (!info.name) return {};
        texture->setDeviceTexture(this, std::make_unique<GlesTexture>(gl_, info.name, info.opaque));
    }
    TexturePage::writeNewPictures(texture, this, [&](const Image& pixels, int x, int y) {
        gl_.glBindTexture(GL_TEXTURE_2D, info.name);
        gl_.glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pixels.width, pixels.height, GL_RGBA,
                            GL_UNSIGNED_BYTE, pixels.rgba.data());
        return gl_.glGetError() == GL_NO_ERROR;
    });
    return info;
}

bool GlesRenderer::upload(Texture* texture) {
    if (!context_ || !texture || texture->deviceTexture(this)) return false;
    SDL_GL_MakeCurrent(window_, context_);
    return deviceTextureFor(texture).name != 0;
}

void GlesRenderer::setBlending(bool blend) {
    if (blend == blending_) return;
    blend ? gl_.glEnable(GL_BLEND) : gl_.glDisable(GL_BLEND);
    blending_ = blend;
}

void GlesRenderer::applyClip(bool clipped, const Rect& clip, Size designSize) {
    if (!clipped) {
        gl_.glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Whole design units first, as a clip rectangle is given, then the window's pixels.
    const float scale = static_cast<float>(viewport_.width) / designSize.width;
    const float left = std::floor(clip.minX());
    const float top = std::floor(designSize.height - clip.maxY());
    const int x = static_cast<int>(std::floor(left * scale));
    const int y = static_cast<int>(std::floor(top * scale));
    const int width = static_cast<int>(std::ceil(std::ceil(clip.size.width) * scale));
    const int height = static_cast<int>(std::ceil(std::ceil(clip.size.height) * scale));
    gl_.glEnable(GL_SCISSOR_TEST);
    gl_.glScissor(viewport_.x + x, drawableHeight_ - viewport_.y - y - height, width, height);
}

void GlesRenderer::fillSlots(const RenderQueue& queue) {
    const auto& batches = queue.batches();
    if (std::none_of(batches.begin(), batches.end(),
                     [](const RenderQueue::Batch& batch) { return batch.textureCount > 1; }))
        return;
    const auto& slots = queue.slots();
    cornerSlots_.resize(slots.size() * 4);
    for (size_t quad = 0; quad < slots.size(); ++quad)
        std::fill_n(cornerSlots_.begin() + static_cast<std::ptrdiff_t>(quad * 4), 4, slots[quad]);
    gl_.glBindBuffer(GL_ARRAY_BUFFER, slotBuffer_);
    gl_.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cornerSlots_.size()),
                     cornerSlots_.data(), GL_STREAM_DRAW);
    gl_.glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
}

bool GlesRenderer::prepareBatch(const RenderQueue::Batch& batch, const Quad* quads,
                                Size designSize) {
    std::array<GLuint, RenderQueue::kMostTexturesPerBatch> names{};
    bool opaque = true;
    for (uint32_t slot = 0; slot < batch.textureCount; ++slot) {
        const DeviceTextureInfo texture = deviceTextureFor(batch.textures[slot]);
        if (!texture.name && batch.textureCount == 1) return false;
        names[slot] = texture.name ? texture.name : clearTexture_;
        opaque = opaque && texture.name && texture.opaque;
    }
    setBlending(!opaque || !tintedOpaque(quads + batch.firstQuad, batch.quadCount));
    // From the last unit down, so that unit 0 stays the active one that uploads bind to.
    for (uint32_t slot = batch.textureCount; slot-- > 0;) {
        gl_.glActiveTexture(GL_TEXTURE0 + slot);
        gl_.glBindTexture(GL_TEXTURE_2D, names[slot]);
    }
    const bool bySlot = batch.textureCount > 1;
    const GlesProgram& program = bySlot ? slotProgram_ : program_;
    if (current_ != &program) {
        program.use(gl_, designSize.width, designSize.height);
        bySlot ? gl_.glEnableVertexAttribArray(GlesProgram::Slot)
               : gl_.glDisableVertexAttribArray(GlesProgram::Slot);
        current_ = &program;
    }
    return true;
}

void GlesRenderer::drawQuads(uint32_t firstQuad, uint32_t count) {
    const uint32_t partQuads = flushLongBatches_ ? kQuadsPerFlushedPart : kQuadsPerDraw;
    for (uint32_t done = 0; done < count; done += partQuads) {
        if (current_ == &slotProgram_) {
            gl_.glBindBuffer(GL_ARRAY_BUFFER, slotBuffer_);
            gl_.glVertexAttribPointer(
                GlesProgram::Slot, 1, GL_UNSIGNED_BYTE, GL_FALSE, 1,
                reinterpret_cast<const char*>(static_cast<size_t>(firstQuad + done) * 4));
            gl_.glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        }
        const auto* start =
            reinterpret_cast<const char*>(static_cast<size_t>(firstQuad + done) * sizeof(Quad));
        gl_.glVertexAttribPointer(GlesProgram::Position, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  start + offsetof(Vertex, position));
        gl_.glVertexAttribPointer(GlesProgram::TexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  start + offsetof(Vertex, u));
        gl_.glVertexAttribPointer(GlesProgram::Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                                  start + offsetof(Vertex, color));
        const uint32_t part = std::min(partQuads, count - done);
        gl_.glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part * 6), GL_UNSIGNED_SHORT,
                           nullptr);
        if (flushLongBatches_ && done + part < count) gl_.glFlush();
        ++lastDrawCalls_;
    }
}

void GlesRenderer::drawSlotProgramUnseen(Size designSize) {
    const Quad unseen{};
    gl_.glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl_.glBufferData(GL_ARRAY_BUFFER, sizeof unseen, &unseen, GL_STREAM_DRAW);
    cornerSlots_.assign(4, 1);
    gl_.glBindBuffer(GL_ARRAY_BUFFER, slotBuffer_);
    gl_.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cornerSlots_.size()),
                     cornerSlots_.data(), GL_STREAM_DRAW);
    RenderQueue::Batch batch;
    batch.textureCount = RenderQueue::kMostTexturesPerBatch;
    batch.quadCount = 1;
    current_ = nullptr;
    if (prepareBatch(batch, &unseen, designSize)) drawQuads(0, 1);
}

void GlesRenderer::render(const RenderQueue& queue, Size designSize) {
    lastDrawCalls_ = 0;
    if (!context_) return;
    SDL_GL_MakeCurrent(window_, context_);
    // The software rasteriser makes a program's code for its first draw, some 10 ms for the
    // program of several textures. The second frame draws it once, unseen: the first frame is
    // the start-up's, and a later one could be a game's first.
    if (++framesRendered_ == 2) {
        drawSlotProgramUnseen(designSize);
        lastDrawCalls_ = 0;
    }
    int width = 0;
    SDL_GL_GetDrawableSize(window_, &width, &drawableHeight_);
    // SDL's letterbox: whole pixels, centred, the odd pixel left over on the far side.
    DesignView view;
    view.setFrameSize({static_cast<float>(width), static_cast<float>(drawableHeight_)});
    view.setDesignResolution(designSize);
    const Size shown = designSize * view.getScale();
    viewport_.width = static_cast<int>(std::floor(shown.width));
    viewport_.height = static_cast<int>(std::floor(shown.height));
    viewport_.x = (width - viewport_.width) / 2;
    viewport_.y = (drawableHeight_ - viewport_.height) / 2;

    gl_.glDisable(GL_SCISSOR_TEST);
    gl_.glViewport(0, 0, width, drawableHeight_);
    gl_.glClearColor(0, 0, 0, 1);
    gl_.glClear(GL_COLOR_BUFFER_BIT);
    gl_.glViewport(viewport_.x, drawableHeight_ - viewport_.y - viewport_.height, viewport_.width,
                   viewport_.height);
    current_ = nullptr;

    const auto& quads = queue.quads();
    gl_.glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // A new store each frame, so the driver need not wait for the last frame's drawing.
    gl_.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(Quad)),
                     quads.data(), GL_STREAM_DRAW);
    fillSlots(queue);
    ClipChanges clips;
    for (const RenderQueue::Batch& batch : queue.batches()) {
        if (clips.changedAt(batch)) applyClip(batch.clipped, batch.clip, designSize);
        if (prepareBatch(batch, quads.data(), designSize))
            drawQuads(batch.firstQuad, batch.quadCount);
    }
    SDL_GL_SwapWindow(window_);
    if (waitForDrawing_) gl_.glFinish();
}

bool GlesRenderer::saveScreenshot(const std::string& pngPath) {
    int width = 0;
    int height = 0;
    if (context_) SDL_GL_GetDrawableSize(window_, &width, &height);
    if (!context_ || width <= 0 || height <= 0) {
        Log::write("screenshot: no renderer for \"%s\"", pngPath.c_str());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    return writeScreenshot(pngPath, width, height, [&](void* pixels, int pitch) {
        std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
        gl_.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        if (gl_.glGetError() != GL_NO_ERROR) return false;
        // GL counts rows from the bottom; a picture file from the top.
        const size_t rowBytes = static_cast<size_t>(width) * 4;
        for (int y = 0; y < height; ++y) {
            std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch,
                        rows.data() + (height - 1 - y) * rowBytes, rowBytes);
        }
        return true;
    });
}

}  // namespace engine
