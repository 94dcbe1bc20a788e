#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

class PicInfo;

// The animation frames of each catalogue picture, built on first request and kept for the life
// of the process, keyed by the picture's key.
class PicFramesCache {
public:
    // The frames of one picture, in animation order.
    using Frames = std::vector<engine::RefPtr<engine::SpriteFrame>>;

    // The process-wide cache, created on first use.
    static PicFramesCache* getInstance();

    // The frames of a picture, cut from its atlas image on first use; none (and nothing kept)
    // when the atlas image cannot be loaded, which is logged for the first picture of it. Frames
    // that would start at or past the atlas's right edge, or repeat the first because the width is
    // not positive, are not made.
    const Frames* getFrames(const PicInfo* picInfo);
    // The cached frames of a key, or none.
    [[nodiscard]] const Frames* getFrames(const std::string& key) const;
    // Stores frames under a key, replacing what was there.
    void setFrames(const std::string& key, Frames frames);

private:
    PicFramesCache() = default;
    std::unordered_map<std::string, Frames> cache;
    std::set<std::string> atlasesNotLoaded;
};
