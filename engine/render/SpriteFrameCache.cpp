/*
 * Maps names to frames, holding a reference to each so that it stays alive until removed or
 * replaced; null frames are never stored.
 */
#include "engine/render/SpriteFrameCache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // The map's own reference is one, so a count of 1 means no one else holds the frame.
    std::erase_if(frames_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
}

}  // namespace engine
