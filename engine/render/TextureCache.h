#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureLoader;

// The shared cache of picture textures, keyed by resolved file path. Loads synchronously or on
// a loader thread; asynchronous requests complete on the main thread (at the director's drain
// of MainThreadQueue) strictly in the order they were made, cached pictures included. A picture
// dropped from the cache but still held somewhere is taken back when asked for again, never
// loaded a second time beside it; one asked for asynchronously and then synchronously is decoded
// once.
class TextureCache {
public:
    // Called on the main thread when an asynchronous request is done; null when it failed.
    using LoadCallback = std::function<void(Texture* texture)>;

    // The process-wide cache.
    static TextureCache& getInstance();

    // The texture of the picture `name` (found through the resource search paths), loaded now
    // if it is not cached; null when it is missing or cannot be decoded, logged the first time.
    // A file that could not be decoded is not read again.
    Texture* addImage(const std::string& name);
    // Loads `name` on the loader thread and then calls `callback` (which may be empty).
    void addImageAsync(const std::string& name, LoadCallback callback = {});
    // The cached texture of `name`, or null.
    [[nodiscard]] Texture* textureForKey(const std::string& name) const;

    // Drops every cached texture, and forgets which pictures could not be loaded (they are tried,
    // and logged, again); textures still shown live on through their users (and come back into
    // the cache when next asked for).
    void removeAllTextures();
    // Drops the cached textures that nobody but the cache holds, except the most recently asked
    // for of them that fit together in `keepBytes` of pixels.
    void removeUnusedTextures(size_t keepBytes = 0);
    // The same at the start of the next frame, for a screen being left: its nodes hold their
    // pictures until the screen itself is gone. Several requests make one purge, the smallest.
    void removeUnusedTexturesNextFrame(size_t keepBytes = 0);
    // Drops one cached texture.
    void removeTexture(Texture* texture);
    // Makes every texture's device copy again after the drawing surface was lost: device
    // copies are dropped, and each picture is decoded again from its file when next drawn.
    void reloadAllTextures();

    // Blocks until the loader thread has decoded every queued request; their callbacks then
    // run at the next frame. For runs that step frames faster than real time.
    void waitForLoader();
    // Number of cached textures.
    [[nodiscard]] size_t textureCount() const { return textures_.size(); }
    // Bytes of the loaded textures' pixels, four a pixel (what a performance report counts).
    [[nodiscard]] size_t textureBytes() const;
    // Asynchronous requests whose callback has not run yet.
    [[nodiscard]] size_t pendingAsyncLoads() const { return pending_.size(); }
    // The pictures asked for that were missing (by name) or could not be decoded (by path).
    [[nodiscard]] const std::set<std::string>& unloadablePictures() const { return unloadable_; }

private:
    // A cached texture and when it was last asked for.
    struct Entry {
        RefPtr<Texture> texture;
        uint64_t lastAsked = 0;
    };
    // One asynchronous request waiting for its turn to complete.
    struct Request {
        uint64_t ticket = 0;
        std::string key;
        LoadCallback callback;
        bool decoded = false;
        Image image;
    };

    TextureCache();
    ~TextureCache();
    [[nodiscard]] static std::string keyFor(const std::string& name);
    // The cached texture of `key`, marked as just asked for; else one dropped from the cache but
    // still alive elsewhere, taken back in, so that a picture held on screen is never loaded a
    // second time.
    Texture* cachedOrAlive(const std::string& key);
    Texture* insert(const std::string& key, Image image);
    // Notes that `picture` could not be loaded, logging `what` the first time; returns null.
    Texture* unloadable(const std::string& picture, const char* what);
    // The decoded picture of `key` for a synchronous load: taken from its asynchronous request
    // when one is on its way (so it is decoded once), else decoded now.
    Image takeAskedFor(const std::string& key);
    void deliver(uint64_t ticket, Image image);
    void completeReadyRequests();

    std::map<std::string, Entry> textures_;
    uint64_t askCount_ = 0;
    std::deque<Request> pending_;
    std::set<std::string> unloadable_;
    uint64_t nextTicket_ = 1;
    bool purgeQueued_ = false;
    size_t queuedKeepBytes_ = 0;
    std::unique_ptr<TextureLoader> loader_;
};

}  // namespace engine
