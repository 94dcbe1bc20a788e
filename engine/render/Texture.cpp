/*
 * Holds a picture's pixels in memory until a backend has its device copy, and makes them again
 * from source_ when that copy is lost. pixelsToUpload and setDeviceTexture form that cycle. Each
 * texture is linked into one list from constructor to destructor, which the static methods walk to
 * drop device copies, find names and add up bytes. The list has no lock, so textures must be made
 * and destroyed on one thread.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/TexturePage.h"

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
    // Read before the call, since the image may be moved from before the other arguments are
    // evaluated.
    const int width = image.width;
    const int height = image.height;
    auto* texture = new Texture(width, height, std::move(image), name, std::move(source));
    texture->autorelease();
    return texture;
}

Texture* Texture::createPage(int width, int height, const std::string& name) {
    auto* page = new Texture(width, height, Image{}, name, {});
    page->isPage_ = true;
    page->autorelease();
    return page;
}

Texture::Texture(int width, int height, Image image, std::string name, PixelSource source)
    : width_(width),
      height_(height),
      kept_(std::move(image)),
      source_(std::move(source)),
      name_(std::move(name)) {
    nextLive_ = firstLive;
    if (firstLive) firstLive->previousLive_ = this;
    firstLive = this;
    ++liveTextures;
}

Texture::~Texture() {
    // The page is left first: if its release destroys another texture, that one relinks around
    // this one before the neighbours are read below.
    if (place_.page) {
        place_.page->remove(this);
        place_.page->release();
    }
    if (previousLive_) previousLive_->nextLive_ = nextLive_;
    if (nextLive_) nextLive_->previousLive_ = previousLive_;
    if (firstLive == this) firstLive = nextLive_;
    --liveTextures;
}

void Texture::placeInPage(TexturePage* page, int x, int y) {
    page->retain();
    // Both axes divide by the page's width, so the page must be square. A 256 x 128 picture at
    // (512, 0) in a 1024 page gets left 0.5, uScale 0.25 and vScale 0.125.
    const auto size = static_cast<float>(page->texture()->pixelsWide());
    place_ = {page,
              page->texture(),
              x,
              y,
              static_cast<float>(x) / size,
              static_cast<float>(y) / size,
              static_cast<float>(width_) / size,
              static_cast<float>(height_) / size};
}

Image Texture::remade() const {
    Image image = source_ ? source_() : Image{};
    // Another size would no longer match the page place and the rectangles worked out from the
    // first one.
    if (image.width != width_ || image.height != height_) return {};
    return image;
}

Image Texture::pixels() const {
    return kept_.empty() ? remade() : kept_;
}

const Image& Texture::pixelsToUpload() {
    // The flag stops a failing source from being run and logged again at each upload attempt.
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
    // Dropping the device copy clears the owner too, and leaves any kept pixels alone.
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
        if (!t->isPage_) bytes += t->pixelBytes();
    }
    return bytes;
}

}  // namespace engine
