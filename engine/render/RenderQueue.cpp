#include "engine/render/RenderQueue.h"

#include <algorithm>

namespace engine {
namespace {

Rect intersection(const Rect& a, const Rect& b) {
    float minX = std::max(a.minX(), b.minX());
    float minY = std::max(a.minY(), b.minY());
    float maxX = std::min(a.maxX(), b.maxX());
    float maxY = std::min(a.maxY(), b.maxY());
    return {minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)};
}

}  // namespace

void RenderQueue::clear() {
    quads_.clear();
    batches_.clear();
    clips_.clear();
}

void RenderQueue::add(Texture* texture, const Quad& quad) {
    const Clip current = clips_.empty() ? Clip{} : clips_.back();
    bool sameBatch = !batches_.empty() && batches_.back().texture == texture &&
                     batches_.back().clipped == current.active &&
                     (!current.active || batches_.back().clip == current.rect);
    if (!sameBatch) startBatch(texture);
    quads_.push_back(quad);
    ++batches_.back().quadCount;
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

void RenderQueue::startBatch(Texture* texture) {
    Batch batch;
    batch.texture = texture;
    if (!clips_.empty() && clips_.back().active) {
        batch.clipped = true;
        batch.clip = clips_.back().rect;
    }
    batch.firstQuad = static_cast<uint32_t>(quads_.size());
    batches_.push_back(batch);
}

}  // namespace engine
