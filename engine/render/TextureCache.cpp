/*
 * Keeps textures keyed by normalised file path, and loads missing ones at once or through the
 * loader. Both ways meet in insert, which records the texture and offers it to a shared page.
 * Asynchronous requests wait in pending_ and finish in the order asked: deliver marks one decoded,
 * and completeReadyRequests works from the front until it meets one still decoding. Failures are
 * remembered in unloadable_. None of these containers has a lock, so calls belong on one thread.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Allocator.h"
#include "engine/core/Log.h"
#include "engine/render/TextureLoader.h"
#include "engine/render/TexturePage.h"
#include "engine/services/FileUtils.h"
#include "engine/services/MainThreadQueue.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    // Never destroyed: the loader thread may still deliver while the process ends.
    static TextureCache* cache = new TextureCache();
    return *cache;
}

TextureCache::TextureCache()
    : loader_(std::make_unique<TextureLoader>(
          [this](uint64_t ticket, Image image) { deliver(ticket, std::move(image)); })) {
    tuneAllocator();
}

TextureCache::~TextureCache() = default;

std::string TextureCache::keyFor(const std::string& name) {
    const std::string found =
        name.empty() ? std::string() : FileUtils::getInstance().fullPathForFilename(name);
    if (found.empty()) return found;
    // Absolute, so that a relative search folder is not applied a second time when reading.
    std::error_code error;
    const auto absolute = std::filesystem::absolute(std::filesystem::u8path(found), error);
    // Normalising lets two spellings such as a/../b.png and b.png share one entry; if no absolute
    // path can be made, the found one serves.
    return error ? found : absolute.lexically_normal().string();
}

Texture* TextureCache::insert(const std::string& key, Image image) {
    // After a lost drawing surface the picture is decoded again from its file.
    Texture* texture =
        Texture::create(std::move(image), key, [key] { return TextureLoader::decodeFile(key); });
    if (texture) textures_[key] = {texture, ++askCount_};
    TexturePage::place(texture);
    return texture;
}

Texture* TextureCache::unloadable(const std::string& picture, const char* what) {
    // A damaged atlas is asked for by every picture cut from it; one line tells it.
    if (unloadable_.insert(picture).second)
        Log::write("TextureCache: %s \"%s\"", what, picture.c_str());
    return nullptr;
}

Texture* TextureCache::cachedOrAlive(const std::string& key) {
    if (auto found = textures_.find(key); found != textures_.end()) {
        found->second.lastAsked = ++askCount_;
        return found->second.texture.get();
    }
    // A texture removed from the map may still be held by a sprite; taking it back avoids decoding
    // a second copy.
    Texture* alive = Texture::findLive(key);
    if (alive) textures_[key] = {alive, ++askCount_};
    return alive;
}

Texture* TextureCache::addImage(const std::string& name) {
    const std::string key = keyFor(name);
    if (key.empty()) return unloadable(name, "no picture");
    if (Texture* cached = cachedOrAlive(key)) return cached;
    // A picture that failed is not decoded again until removeAllTextures clears the record.
    if (unloadable_.count(key)) return nullptr;
    Texture* texture = insert(key, takeAskedFor(key));
    return texture ? texture : unloadable(key, "cannot load");
}

Image TextureCache::takeAskedFor(const std::string& key) {
    auto asked = std::find_if(pending_.begin(), pending_.end(),
                              [&](const Request& r) { return r.key == key && !r.decoded; });
    if (asked == pending_.end()) {
        return TextureLoader::decodeFile(key);
    }
    // The request completes in its turn with the texture made now.
    asked->decoded = true;
    // Posted rather than run here, because addImage has not inserted the texture yet; the request
    // looks it up by key in its turn.
    MainThreadQueue::instance().post([this] { completeReadyRequests(); });
    return loader_->take(asked->ticket);
}

void TextureCache::addImageAsync(const std::string& name, LoadCallback callback) {
    Request request;
    request.ticket = nextTicket_++;
    request.key = keyFor(name);
    request.callback = std::move(callback);
    // A repeat needs no decoding of its own: the first request stands ahead of it, so the repeat
    // looks for that one's texture when its turn comes.
    const bool alreadyAsked = std::any_of(pending_.begin(), pending_.end(),
                                          [&](const Request& r) { return r.key == request.key; });
    // Cached, missing or already asked-for pictures need no decoding; they still wait their turn.
    request.decoded = request.key.empty() || alreadyAsked || unloadable_.count(request.key) ||
                      cachedOrAlive(request.key);
    if (request.key.empty()) unloadable(name, "no picture");
    pending_.push_back(std::move(request));
    const Request& queued = pending_.back();
    // Decoded here means nothing is left to wait for, not that a texture exists. With A still
    // decoding and B cached, the posted call stops at A, and B's callback follows A's.
    if (queued.decoded) {
        MainThreadQueue::instance().post([this] { completeReadyRequests(); });
    } else {
        loader_->request(queued.ticket, queued.key);
    }
}

void TextureCache::waitForLoader() {
    loader_->waitUntilIdle();
}

void TextureCache::deliver(uint64_t ticket, Image image) {
    for (Request& request : pending_) {
        if (request.ticket != ticket) continue;
        request.decoded = true;
        request.image = std::move(image);
        break;
    }
    completeReadyRequests();
}

void TextureCache::completeReadyRequests() {
    while (!pending_.empty() && pending_.front().decoded) {
        // Taken off the queue before the callback runs, as the callback may ask for more pictures
        // and so change pending_.
        Request request = std::move(pending_.front());
        pending_.pop_front();
        Texture* texture = nullptr;
        if (!request.key.empty()) {
            // addImage or an earlier request may have made the texture meanwhile; then this
            // request's image is dropped.
            texture = cachedOrAlive(request.key);
            if (!texture && !request.image.empty())
                texture = insert(request.key, std::move(request.image));
            if (!texture) unloadable(request.key, "cannot load");
        }
        if (request.callback) request.callback(texture);
    }
}

// Looks without loading, and leaves lastAsked as it was, so a lookup does not delay a texture's
// purge.
Texture* TextureCache::textureForKey(const std::string& name) const {
    auto found = textures_.find(name);
    if (found == textures_.end() && !name.empty() && name.front() != '/' &&
        FileUtils::getInstance().isFileExist(name)) {
        found = textures_.find(FileUtils::getInstance().fullPathForFilename(name));
    }
    return found == textures_.end() ? nullptr : found->second.texture.get();
}

size_t TextureCache::textureBytes() const {
    size_t bytes = 0;
    for (const auto& [key, entry] : textures_) bytes += entry.texture->pixelBytes();
    return bytes;
}

void TextureCache::removeAllTextures() {
    // Textures held elsewhere live on and can be taken back by cachedOrAlive; failed pictures get
    // another try.
    textures_.clear();
    unloadable_.clear();
}

void TextureCache::removeUnusedTextures(size_t keepBytes) {
    std::vector<std::map<std::string, Entry>::iterator> unused;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.texture->referenceCount() == 1) unused.push_back(it);
    }
    std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) {
        return a->second.lastAsked > b->second.lastAsked;
    });
    size_t kept = 0;
    for (const auto& it : unused) {
        const size_t bytes = it->second.texture->pixelBytes();
        // Taken newest first, each is kept if it still fits. With 100 bytes to keep and sizes 60,
        // 50 and 30, the 50 goes and the other two stay. Erasing from a std::map leaves the other
        // iterators valid.
        if (kept + bytes <= keepBytes) {
            kept += bytes;
        } else {
            textures_.erase(it);
        }
    }
}

void TextureCache::removeUnusedTexturesNextFrame(size_t keepBytes) {
    if (purgeQueued_) {
        // Calls made before the purge runs merge into one, and the smallest limit wins.
        queuedKeepBytes_ = std::min(queuedKeepBytes_, keepBytes);
        return;
    }
    purgeQueued_ = true;
    queuedKeepBytes_ = keepBytes;
    MainThreadQueue::instance().post([this] {
        purgeQueued_ = false;
        removeUnusedTextures(queuedKeepBytes_);
    });
}

void TextureCache::removeTexture(Texture* texture) {
    std::erase_if(textures_,
                  [texture](const auto& entry) { return entry.second.texture.get() == texture; });
}

void TextureCache::reloadAllTextures() {
    // Reaches textures outside the cache too; the Texture objects stay, so sprites keep their
    // pointers.
    Texture::releaseAllDeviceTextures();
}

}  // namespace engine
