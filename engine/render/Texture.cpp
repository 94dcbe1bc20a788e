#include "engine/render/Texture.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// Head of the list of live textures, walked when device copies must go.
Texture* firstLive = nullptr;
size_t liveTextures = 0;

}  // namespace

Texture* Texture::create(Image image, const std::string& name, PixelSource source) {
    if (image.empty()) {
        Log::write("texture: \"%s\" has no pixels", name.c_str());
        return nullptr;
    }
    auto* texture = new Texture(std::move(image), name, std::move(source));
    texture->autorelease();
    return texture;
}

Texture::Texture(Image image, std::string name, PixelSource source)
    : width_(image.width),
      height_(image.height),
      kept_(std::move(image)),
      source_(std::move(source)),
      name_(std::move(name)) {
    nextLive_ = firstLive;
    if (firstLive) firstLive->previousLive_ = this;
    firstLive = this;
    ++liveTextures;
}

Texture::~Texture() {
    if (previousLive_) previousLive_->nextLive_ = nextLive_;
    if (nextLive_) nextLive_->previousLive_ = previousLive_;
    if (firstLive == this) firstLive = nextLive_;
    --liveTextures;
}

Image Texture::remade() const {
    Image image = source_ ? source_() : Image{};
    if (image.width != width_ || image.height != height_) return {};
    return image;
}

Image Texture::pixels() const {
    return kept_.empty() ? remade() : kept_;
}

const Image& Texture::pixelsToUpload() {
    if (kept_.empty() && !sourceFailed_) {
        kept_ = remade();
        sourceFailed_ = kept_.empty();
        if (sourceFailed_) Log::write("texture: \"%s\" cannot be made again", name_.c_str());
    }
    return kept_;
}

DeviceTexture* Texture::deviceTexture(const void* owner) const {
    return deviceOwner_ == owner ? device_.get() : nullptr;
}

void Texture::setDeviceTexture(const void* owner, std::unique_ptr<DeviceTexture> device) {
    device_ = std::move(device);
    deviceOwner_ = device_ ? owner : nullptr;
    // The device holds the pixels now; a lost device copy is made again from the source.
    if (device_) kept_ = {};
}

void Texture::releaseDeviceTextures(const void* owner) {
    for (Texture* t = firstLive; t; t = t->nextLive_) {
        if (t->deviceOwner_ == owner) t->setDeviceTexture(nullptr, nullptr);
    }
}

void Texture::releaseAllDeviceTextures() {
    for (Texture* t = firstLive; t; t = t->nextLive_) t->setDeviceTexture(nullptr, nullptr);
}

size_t Texture::liveCount() {
    return liveTextures;
}

Texture* Texture::findLive(const std::string& name) {
    for (Texture* t = firstLive; t; t = t->nextLive_) {
        if (t->name_ == name) return t;
    }
    return nullptr;
}

size_t Texture::liveBytes() {
    size_t bytes = 0;
    for (const Texture* t = firstLive; t; t = t->nextLive_) {
        bytes += t->pixelBytes();
    }
    return bytes;
}

}  // namespace engine
