#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <limits>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// How far back a quad looks for an earlier batch of its texture: batches passed over, and
// quads of theirs tested for overlap.
constexpr uint32_t kBatchesLookedBack = 16;
constexpr int kOverlapTests = 64;
constexpr float kNowhere = std::numeric_limits<float>::infinity();
// A quad that shows over more than this share of the shown area (a backdrop) is kept out of
// batches of several textures: a fill-limited device would sample every texture over all of it,
// which costs more than the draw call saved.
constexpr float kLargeShare = 0.25f;

Rect intersection(const Rect& a, const Rect& b) {
    float minX = std::max(a.minX(), b.minX());
    float minY = std::max(a.minY(), b.minY());
    float maxX = std::min(a.maxX(), b.maxX());
    float maxY = std::min(a.maxY(), b.maxY());
    return {minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)};
}

// Whether some edge of the convex quad `a` has all of `b` on its outer side (or on the edge's
// line): then the two share no pixel. Turned pictures have boxes much larger than themselves.
bool edgeOfFirstSeparates(const Quad& a, const Quad& b) {
    const Vertex* ca = &a.bottomLeft;
    const Vertex* cb = &b.bottomLeft;
    // The corners in their order round the quad: bottom left, bottom right, top right, top left.
    static constexpr int kRound[4] = {0, 1, 3, 2};
    for (int edge = 0; edge < 4; ++edge) {
        const Vec2 from = ca[kRound[edge]].position;
        const Vec2 to = ca[kRound[(edge + 1) % 4]].position;
        const Vec2 normal{from.y - to.y, to.x - from.x};
        float minA = kNowhere, maxA = -kNowhere, minB = kNowhere, maxB = -kNowhere;
        for (int corner = 0; corner < 4; ++corner) {
            const float onA = normal.x * ca[corner].position.x + normal.y * ca[corner].position.y;
            const float onB = normal.x * cb[corner].position.x + normal.y * cb[corner].position.y;
            minA = std::min(minA, onA);
            maxA = std::max(maxA, onA);
            minB = std::min(minB, onB);
            maxB = std::max(maxB, onB);
        }
        if (maxA <= minB || maxB <= minA) return true;
    }
    return false;
}

bool quadsOverlap(const Quad& a, const Quad& b) {
    return !edgeOfFirstSeparates(a, b) && !edgeOfFirstSeparates(b, a);
}

bool sameClip(const RenderQueue::Batch& batch, bool clipped, const Rect& clip) {
    return batch.clipped == clipped && (!clipped || batch.clip == clip);
}

// The slot of `texture` in `batch`, or the batch's count of textures when it draws not from it.
uint32_t slotOf(const RenderQueue::Batch& batch, const Texture* texture) {
    uint32_t slot = 0;
    while (slot < batch.textureCount && batch.textures[slot] != texture) ++slot;
    return slot;
}

}  // namespace

RenderQueue::RenderQueue(uint32_t texturesPerBatch)
    : texturesPerBatch_(std::clamp<uint32_t>(texturesPerBatch, 1, kMostTexturesPerBatch)) {}

void RenderQueue::clear() {
    added_.clear();
    boxes_.clear();
    slotOf_.clear();
    batchOf_.clear();
    previousInBatch_.clear();
    batchBoxes_.clear();
    lastOfBatch_.clear();
    holdsLarge_.clear();
    batches_.clear();
    clips_.clear();
    reordered_ = false;
    arranged_ = true;
}

void RenderQueue::add(Texture* texture, const Quad& quad) {
    const Texture::PagePlace* place = texture ? &texture->pagePlace() : nullptr;
    if (!place || !place->pageTexture) {
        addDrawnFrom(texture, quad);
        return;
    }
    // Drawn from its shared page: the quad samples the picture's rectangle there.
    Quad inPage = quad;
    for (Vertex* corner = &inPage.bottomLeft; corner != &inPage.bottomLeft + 4; ++corner) {
        corner->u = place->left + corner->u * place->uScale;
        corner->v = place->top + corner->v * place->vScale;
    }
    addDrawnFrom(place->pageTexture, inPage);
}

void RenderQueue::addDrawnFrom(Texture* texture, const Quad& quad) {
    const Clip clip = clips_.empty() ? Clip{} : clips_.back();
    const Box box = shownBox(quad, clip.active ? intersection(shown_, clip.rect) : shown_);
    // A quad that does not show at all has an empty box, and covers nothing.
    const bool large =
        box.minX < box.maxX && (box.maxX - box.minX) * (box.maxY - box.minY) > largeArea_;
    auto [into, slot] = placeFor(texture, clip, quad, box, large);
    if (into == kNone) {
        startBatch(clip, box);
        into = static_cast<uint32_t>(batches_.size() - 1);
    } else {
        Box& around = batchBoxes_[into];
        around = {std::min(around.minX, box.minX), std::min(around.minY, box.minY),
                  std::max(around.maxX, box.maxX), std::max(around.maxY, box.maxY)};
        reordered_ = reordered_ || into + 1 != batches_.size();
    }
    const auto index = static_cast<uint32_t>(added_.size());
    added_.push_back(quad);
    boxes_.push_back(box);
    Batch& joined = batches_[into];
    if (slot == joined.textureCount) joined.textures[joined.textureCount++] = texture;
    if (large) holdsLarge_[into] = true;
    slotOf_.push_back(static_cast<uint8_t>(slot));
    batchOf_.push_back(into);
    previousInBatch_.push_back(lastOfBatch_[into]);
    lastOfBatch_[into] = index;
    ++joined.quadCount;
    arranged_ = false;
}

RenderQueue::Box RenderQueue::shownBox(const Quad& quad, const Rect& visible) {
    const Vertex* corners = &quad.bottomLeft;
    float minX = corners[0].position.x, maxX = minX;
    float minY = corners[0].position.y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].position.x);
        minY = std::min(minY, corners[i].position.y);
        maxX = std::max(maxX, corners[i].position.x);
        maxY = std::max(maxY, corners[i].position.y);
    }
    minX = std::max(minX, visible.minX());
    minY = std::max(minY, visible.minY());
    maxX = std::min(maxX, visible.maxX());
    maxY = std::min(maxY, visible.maxY());
    if (minX >= maxX || minY >= maxY) return {kNowhere, kNowhere, -kNowhere, -kNowhere};
    return {minX, minY, maxX, maxY};
}

RenderQueue::Place RenderQueue::placeFor(Texture* texture, const Clip& clip, const Quad& quad,
                                         const Box& box, bool large) const {
    int testsLeft = kOverlapTests;
    const auto count = static_cast<uint32_t>(batches_.size());
    for (uint32_t back = 0; back < std::min(count, kBatchesLookedBack); ++back) {
        const uint32_t batch = count - 1 - back;
        const Batch& candidate = batches_[batch];
        if (!sameClip(candidate, clip.active, clip.rect)) break;
        if (const uint32_t slot = slotOf(candidate, texture); slot < candidate.textureCount) {
            if (large && candidate.textureCount > 1) break;
            return {batch, slot};
        }
        // Joining an earlier batch draws the quad before this one's.
        if (overlapsQuadsOf(batch, quad, box, testsLeft)) break;
    }
    // Drawn last in the last batch, from a texture slot of its own, the quad stays on top.
    if (count > 0 && sameClip(batches_[count - 1], clip.active, clip.rect) &&
        batches_[count - 1].textureCount < texturesPerBatch_ && !large && !holdsLarge_[count - 1])
        return {count - 1, batches_[count - 1].textureCount};
    return {};
}

bool RenderQueue::overlapsQuadsOf(uint32_t batch, const Quad& quad, const Box& box,
                                  int& testsLeft) const {
    // Boxes that only touch share no pixel: the rasteriser gives an edge's pixels to one side.
    auto overlap = [&box](const Box& other) {
        return box.minX < other.maxX && other.minX < box.maxX && box.minY < other.maxY &&
               other.minY < box.maxY;
    };
    if (!overlap(batchBoxes_[batch])) return false;
    for (uint32_t other = lastOfBatch_[batch]; other != kNone; other = previousInBatch_[other]) {
        // Out of tests counts as overlapping: the quad stays where it was added.
        if (--testsLeft < 0) return true;
        // Both must hold: the boxes are cut to what shows, the quads are whole.
        if (overlap(boxes_[other]) && quadsOverlap(added_[other], quad)) return true;
    }
    return false;
}

void RenderQueue::startBatch(const Clip& clip, const Box& box) {
    Batch batch;
    batch.clipped = clip.active;
    if (clip.active) batch.clip = clip.rect;
    batches_.push_back(batch);
    batchBoxes_.push_back(box);
    lastOfBatch_.push_back(kNone);
    holdsLarge_.push_back(false);
}

void RenderQueue::setShownArea(const Rect& designArea) {
    shown_ = designArea;
    largeArea_ = kLargeShare * designArea.size.width * designArea.size.height;
}

void RenderQueue::pushClip(const Rect& worldRect) {
    Clip clip{true, worldRect};
    if (!clips_.empty() && clips_.back().active)
        clip.rect = intersection(clips_.back().rect, worldRect);
    clips_.push_back(clip);
}

void RenderQueue::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

const std::vector<Quad>& RenderQueue::quads() const {
    arrange();
    return reordered_ ? arrangedQuads_ : added_;
}

const std::vector<uint8_t>& RenderQueue::slots() const {
    arrange();
    return reordered_ ? arrangedSlots_ : slotOf_;
}

const std::vector<RenderQueue::Batch>& RenderQueue::batches() const {
    arrange();
    return batches_;
}

void RenderQueue::arrange() const {
    if (arranged_) return;
    arranged_ = true;
    uint32_t first = 0;
    for (Batch& batch : batches_) {
        batch.firstQuad = first;
        first += batch.quadCount;
    }
    if (!reordered_) return;
    // Each quad goes to its batch's next free place; within a batch the added order holds.
    arrangedQuads_.resize(added_.size());
    arrangedSlots_.resize(added_.size());
    std::vector<uint32_t>& next = nextPlace_;
    next.resize(batches_.size());
    for (size_t b = 0; b < batches_.size(); ++b) next[b] = batches_[b].firstQuad;
    for (size_t i = 0; i < added_.size(); ++i) {
        const uint32_t place = next[batchOf_[i]]++;
        arrangedQuads_[place] = added_[i];
        arrangedSlots_[place] = slotOf_[i];
    }
}

bool ClipChanges::changedAt(const RenderQueue::Batch& batch) {
    if (sameClip(batch, clipped_, clip_)) return false;
    clipped_ = batch.clipped;
    clip_ = batch.clip;
    return true;
}

}  // namespace engine
