#pragma once

#include <map>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Sprite frames kept under names, so screens can share the frames they cut from atlases.
class SpriteFrameCache {
public:
    // The process-wide cache.
    static SpriteFrameCache& getInstance();

    // Keeps `frame` under `name`, replacing what was there.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame kept under `name`, or null.
    [[nodiscard]] SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Forgets the frame kept under `name`; harmless when there is none.
    void removeSpriteFrameByName(const std::string& name);
    // Forgets the frames that nobody but the cache holds.
    void removeUnusedSpriteFrames();
    // Forgets every frame.
    void removeSpriteFrames();
    // Number of frames kept.
    [[nodiscard]] size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace engine
