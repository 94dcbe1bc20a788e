#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureLoader;

// The shared cache of picture textures, keyed by resolved file path. Loads synchronously or on
// a loader thread; asynchronous requests complete on the main thread (at the director's drain
// of MainThreadQueue) strictly in the order they were made, cached pictures included.
class TextureCache {
public:
    // Called on the main thread when an asynchronous request is done; null when it failed.
    using LoadCallback = std::function<void(Texture* texture)>;

    // The process-wide cache.
    static TextureCache& getInstance();

    // The texture of the picture `name` (found through the resource search paths), loaded now
    // if it is not cached; null with a log line when it is missing or cannot be decoded.
    Texture* addImage(const std::string& name);
    // Loads `name` on the loader thread and then calls `callback` (which may be empty).
    void addImageAsync(const std::string& name, LoadCallback callback = {});
    // The cached texture of `name`, or null.
    [[nodiscard]] Texture* textureForKey(const std::string& name) const;

    // Drops every cached texture; textures still shown live on through their users.
    void removeAllTextures();
    // Drops the cached textures that nobody but the cache holds.
    void removeUnusedTextures();
    // Drops, at the start of the next frame, the cached textures that nobody else holds then.
    // For a screen being left: its nodes hold their pictures until the screen itself is gone.
    void removeUnusedTexturesNextFrame();
    // Drops one cached texture.
    void removeTexture(Texture* texture);
    // Makes every texture's device copy again after the drawing surface was lost: device
    // copies are dropped and made anew from the kept pixels when next drawn.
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

private:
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
    // The cached texture of `key`; else one dropped from the cache but still alive elsewhere,
    // taken back in, so that a picture held on screen is never loaded a second time.
    Texture* cachedOrAlive(const std::string& key);
    Texture* insert(const std::string& key, Image image);
    void deliver(uint64_t ticket, Image image);
    void completeReadyRequests();

    std::map<std::string, RefPtr<Texture>> textures_;
    std::deque<Request> pending_;
    uint64_t nextTicket_ = 1;
    bool purgeQueued_ = false;
    std::unique_ptr<TextureLoader> loader_;
};

}  // namespace engine
