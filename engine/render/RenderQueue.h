#pragma once

#include <array>
#include <cstdint>
#include <limits>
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

// The quads of one frame, in design units, grouped into batches that share a clip rectangle and
// draw from a few textures; a backend submits each batch as one draw call. A quad joins an
// earlier batch of its texture when it overlaps none of the quads drawn between, so what is on
// top stays on top; it never moves across a change of clip, and the search back is bounded, so
// adding stays linear. Only what can show counts as overlapping: the parts of quads inside the
// shown area and clip, and of those only quads that truly cross, not merely their boxes (turned
// pictures). Failing that, a quad of another texture joins the last batch while it has a free
// texture slot: pictures of two atlases that overlap in turn are still drawn in one call. A quad
// that covers much of the shown area (a backdrop) stays in batches of one texture.
class RenderQueue {
public:
    // The most textures one batch draws from.
    static constexpr uint32_t kMostTexturesPerBatch = 2;

    // A run of quads inside one clip rectangle, drawn from up to `kMostTexturesPerBatch`
    // textures (null: untextured colour); each quad's slot (`slots()`) says which it samples.
    struct Batch {
        std::array<Texture*, kMostTexturesPerBatch> textures{};
        uint32_t textureCount = 0;
        bool clipped = false;
        Rect clip;
        uint32_t firstQuad = 0;
        uint32_t quadCount = 0;
    };

    // A queue whose batches draw from up to `texturesPerBatch` textures (1 to
    // `kMostTexturesPerBatch`).
    explicit RenderQueue(uint32_t texturesPerBatch = kMostTexturesPerBatch);

    // Forgets the previous frame, keeping the storage so steady frames do not allocate.
    void clear();
    // Only `designArea` reaches the screen (everything, until it is set); kept across `clear`.
    void setShownArea(const Rect& designArea);
    // Appends one quad; `texture` may be null for a plain colour. A texture packed into a shared
    // page is drawn from the page, so that pictures of one page batch together.
    void add(Texture* texture, const Quad& quad);
    // Limits what follows to `worldRect` (design units), intersected with the current clip.
    void pushClip(const Rect& worldRect);
    // Ends the innermost clip.
    void popClip();

    // The quads in drawing order, each batch's together.
    [[nodiscard]] const std::vector<Quad>& quads() const;
    // Per quad, in the order of `quads()`: which of its batch's textures it samples.
    [[nodiscard]] const std::vector<uint8_t>& slots() const;
    // The batches in drawing order.
    [[nodiscard]] const std::vector<Batch>& batches() const;

private:
    struct Clip {
        bool active = false;
        Rect rect;
    };
    // An axis-aligned box around what shows of a quad or of a batch's quads.
    struct Box {
        float minX, minY, maxX, maxY;
    };
    static constexpr uint32_t kNone = UINT32_MAX;

    // What shows of `quad` inside `visible`; a quad that does not show at all gets a box that
    // overlaps nothing (and widens no batch's box).
    void addDrawnFrom(Texture* texture, const Quad& quad);
    [[nodiscard]] static Box shownBox(const Quad& quad, const Rect& visible);
    // Where a quad goes: the batch it joins (kNone: a new one) and its texture's slot there
    // (the batch's count of textures when it takes a new one).
    struct Place {
        uint32_t batch = kNone;
        uint32_t slot = 0;
    };
    [[nodiscard]] Place placeFor(Texture* texture, const Clip& clip, const Quad& quad,
                                 const Box& box, bool large) const;
    [[nodiscard]] bool overlapsQuadsOf(uint32_t batch, const Quad& quad, const Box& box,
                                       int& testsLeft) const;
    void startBatch(const Clip& clip, const Box& box);
    void arrange() const;

    uint32_t texturesPerBatch_;
    // The quads as they were added, with the box, the slot, the batch and the previous quad of
    // that batch of each.
    std::vector<Quad> added_;
    std::vector<Box> boxes_;
    std::vector<uint8_t> slotOf_;
    std::vector<uint32_t> batchOf_;
    std::vector<uint32_t> previousInBatch_;
    // Per batch: the box around its quads, its last quad, and whether it holds a quad that
    // shows over a large share of the shown area.
    std::vector<Box> batchBoxes_;
    std::vector<uint32_t> lastOfBatch_;
    std::vector<bool> holdsLarge_;
    std::vector<Clip> clips_;
    Rect shown_{-1e30f, -1e30f, 2e30f, 2e30f};
    // Quads showing over more than this many square units stay in batches of one texture (none
    // until the shown area is set).
    float largeArea_ = std::numeric_limits<float>::infinity();
    // Whether a quad joined a batch before the last one, so the added order is not the drawing
    // order and `arrange` must sort.
    bool reordered_ = false;
    mutable bool arranged_ = true;
    mutable std::vector<Batch> batches_;
    mutable std::vector<Quad> arrangedQuads_;
    mutable std::vector<uint8_t> arrangedSlots_;
    mutable std::vector<uint32_t> nextPlace_;
};

// Follows the clip from batch to batch in drawing order, telling a backend when to set it anew.
class ClipChanges {
public:
    // Whether `batch` is drawn in another clip than the batch before it (or, first, than none).
    [[nodiscard]] bool changedAt(const RenderQueue::Batch& batch);
    // Whether the last batch seen is clipped.
    [[nodiscard]] bool clipped() const { return clipped_; }

private:
    bool clipped_ = false;
    Rect clip_;
};

}  // namespace engine
