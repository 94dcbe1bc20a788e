#pragma once

#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

namespace engine {

// What a drawing backend made of a texture on its device (an SDL texture, for instance).
class DeviceTexture {
public:
    virtual ~DeviceTexture() = default;
};

// A picture that sprites and labels draw from. It keeps its decoded pixels, so its size is
// known headless and its device copy can be made again after the drawing surface was lost.
// NOTE: keeping the pixels costs memory twice on a GPU; it buys reload without file access.
class Texture : public Ref {
public:
    // A texture of `image` (autoreleased); nullptr with a log line when the image is empty.
    [[nodiscard]] static Texture* create(Image image, const std::string& name);

    // Width in pixels.
    [[nodiscard]] int pixelsWide() const { return image_.width; }
    // Height in pixels.
    [[nodiscard]] int pixelsHigh() const { return image_.height; }
    // Bytes of its pixels, four a pixel.
    [[nodiscard]] size_t pixelBytes() const {
        return static_cast<size_t>(image_.width) * image_.height * 4;
    }
    // Size in design units (one pixel is one unit).
    [[nodiscard]] Size contentSize() const {
        return {static_cast<float>(image_.width), static_cast<float>(image_.height)};
    }
    // The pixels, top row first.
    [[nodiscard]] const Image& image() const { return image_; }
    // Where the texture came from: a file path or a label's description.
    [[nodiscard]] const std::string& name() const { return name_; }

    // The device copy made by the backend `owner`, or null when it has none (yet).
    [[nodiscard]] DeviceTexture* deviceTexture(const void* owner) const;
    // Stores the device copy made by the backend `owner`.
    void setDeviceTexture(const void* owner, std::unique_ptr<DeviceTexture> device);
    // Drops every device copy made by `owner`; a backend calls it before it goes away.
    static void releaseDeviceTextures(const void* owner);
    // Drops every device copy; they are made again from the kept pixels when next drawn.
    static void releaseAllDeviceTextures();
    // Number of textures alive.
    [[nodiscard]] static size_t liveCount();
    // A texture alive under `name` (held by anyone), or null.
    [[nodiscard]] static Texture* findLive(const std::string& name);
    // Bytes of the pixels of every texture alive (cached or not, labels included), four a pixel.
    [[nodiscard]] static size_t liveBytes();

private:
    Texture(Image image, std::string name);
    ~Texture() override;

    Image image_;
    std::string name_;
    const void* deviceOwner_ = nullptr;
    std::unique_ptr<DeviceTexture> device_;
    Texture* previousLive_ = nullptr;
    Texture* nextLive_ = nullptr;
};

}  // namespace engine
