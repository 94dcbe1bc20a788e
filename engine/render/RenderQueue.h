#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

class Texture;

// One corner of a quad: position in design units, texture coordinates in 0..1, tint with opacity.
struct Vertex {
    Vec2 position;
    float u = 0;
    float v = 0;
    Color4B color;
};

// Four corners of a textured rectangle after its node's transform.
struct Quad {
    Vertex bottomLeft, bottomRight, topLeft, topRight;
};

// The quads of one frame in drawing order, in design units. Consecutive quads that share a
// texture and a clip rectangle form one batch, which a backend submits as one draw call.
class RenderQueue {
public:
    // A run of quads drawn with one texture (none: untextured colour) inside one clip rectangle.
    struct Batch {
        Texture* texture = nullptr;
        bool clipped = false;
        Rect clip;
        uint32_t firstQuad = 0;
        uint32_t quadCount = 0;
    };

    // Forgets the previous frame, keeping the storage so steady frames do not allocate.
    void clear();
    // Appends one quad; `texture` may be null for a plain colour.
    void add(Texture* texture, const Quad& quad);
    // Limits what follows to `worldRect` (design units), intersected with the current clip.
    void pushClip(const Rect& worldRect);
    // Ends the innermost clip.
    void popClip();

    [[nodiscard]] const std::vector<Quad>& quads() const { return quads_; }
    [[nodiscard]] const std::vector<Batch>& batches() const { return batches_; }

private:
    struct Clip {
        bool active = false;
        Rect rect;
    };
    void startBatch(Texture* texture);

    std::vector<Quad> quads_;
    std::vector<Batch> batches_;
    std::vector<Clip> clips_;
};

}  // namespace engine
