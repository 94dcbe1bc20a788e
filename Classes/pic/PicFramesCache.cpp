#include "pic/PicFramesCache.h"

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "pic/PicInfo.h"

namespace {

// Cuts the frames of a picture from its atlas, side by side in a row.
PicFramesCache::Frames cutFrames(engine::Texture* atlas, const PicInfo& info) {
    PicFramesCache::Frames frames;
    for (long long i = 0; i < info.animNum; ++i) {
        const long long x = info.xPos + i * info.width;
        // Guards a huge frame count: frames past the atlas would all be cut to nothing.
        if (i > 0 && (info.width <= 0 || x >= atlas->pixelsWide())) break;
        const engine::Rect rect(static_cast<float>(x), static_cast<float>(info.yPos),
                                static_cast<float>(info.width), static_cast<float>(info.height));
        frames.emplace_back(engine::SpriteFrame::create(atlas, rect));
    }
    return frames;
}

}  // namespace

PicFramesCache* PicFramesCache::getInstance() {
    static PicFramesCache* instance = new PicFramesCache();
    return instance;
}

const PicFramesCache::Frames* PicFramesCache::getFrames(const PicInfo* picInfo) {
    if (!picInfo) return nullptr;
    if (const Frames* cached = getFrames(picInfo->key)) return cached;
    engine::Texture* atlas = engine::TextureCache::getInstance().addImage(picInfo->imageFile);
    if (!atlas) {
        // Every picture of a damaged atlas comes here; one line tells them all.
        if (atlasesNotLoaded.insert(picInfo->imageFile).second) {
            engine::Log::write("no frames for %s: atlas \"%s\" not loaded", picInfo->key.c_str(),
                               picInfo->imageFile.c_str());
        }
        return nullptr;
    }
    return &(cache[picInfo->key] = cutFrames(atlas, *picInfo));
}

const PicFramesCache::Frames* PicFramesCache::getFrames(const std::string& key) const {
    auto found = cache.find(key);
    return found == cache.end() ? nullptr : &found->second;
}

void PicFramesCache::setFrames(const std::string& key, Frames frames) {
    cache[key] = std::move(frames);
}
