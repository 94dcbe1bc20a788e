#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

namespace engine {

class TexturePage;

// What a drawing backend made of a texture on its device (an SDL texture, for instance).
class DeviceTexture {
public:
    virtual ~DeviceTexture() = default;
};

// Makes a texture's pixels again once they were dropped: decodes its file anew, draws its text
// again. An empty image when it cannot.
using PixelSource = std::function<Image()>;

// A picture that sprites and labels draw from. Its decoded pixels are kept only until a backend
// has its device copy: then the device holds them, and a device copy lost with its drawing
// surface is made again from `PixelSource`. Its size is always known, headless too.
//
// A backend uploads in two steps: it takes `pixelsToUpload()`, makes its device copy of them,
// and hands that to `setDeviceTexture`, which drops the kept pixels.
class Texture : public Ref {
public:
    // Where a picture packed into a shared page sits in it: the page's texture, drawn in the
    // picture's stead, the top-left corner of its pixels there, and their texture coordinates
    // in the page (u = left + u * uScale, and so for v).
    struct PagePlace {
        TexturePage* page = nullptr;
        Texture* pageTexture = nullptr;
        int x = 0;
        int y = 0;
        float left = 0, top = 0, uScale = 1, vScale = 1;
    };

    // A texture of `image` whose pixels `source` can make again (autoreleased); nullptr with a
    // log line when the image is empty.
    [[nodiscard]] static Texture* create(Image image, const std::string& name, PixelSource source);

    // A shared page of `width` x `height` pixels that pictures are written into. It has no
    // pixels of its own: a backend makes its device copy empty, then writes each picture.
    [[nodiscard]] static Texture* createPage(int width, int height, const std::string& name);

    // Where the texture is drawn from, when it is packed into a shared page.
    [[nodiscard]] const PagePlace& pagePlace() const { return place_; }
    // Whether this is a shared page.
    [[nodiscard]] bool isPage() const { return isPage_; }

    // Width in pixels.
    [[nodiscard]] int pixelsWide() const { return width_; }
    // Height in pixels.
    [[nodiscard]] int pixelsHigh() const { return height_; }
    // Bytes of its pixels, four a pixel, wherever they are held.
    [[nodiscard]] size_t pixelBytes() const { return static_cast<size_t>(width_) * height_ * 4; }
    // Size in design units (one pixel is one unit).
    [[nodiscard]] Size contentSize() const {
        return {static_cast<float>(width_), static_cast<float>(height_)};
    }
    // Bytes of decoded pixels kept in memory: all of them until a backend has uploaded them
    // (the null renderer never does), none after.
    [[nodiscard]] size_t keptBytes() const { return kept_.rgba.size(); }
    // A copy of the pixels, top row first: the kept ones, or made again when they were dropped.
    [[nodiscard]] Image pixels() const;
    // Where the texture came from: a file path or a label's description.
    [[nodiscard]] const std::string& name() const { return name_; }

    // The pixels for a backend to upload: the kept ones, or made again from the source. Empty
    // when the source can no longer give them at the texture's size (logged once).
    [[nodiscard]] const Image& pixelsToUpload();
    // The device copy made by the backend `owner`, or null when it has none (yet).
    [[nodiscard]] DeviceTexture* deviceTexture(const void* owner) const;
    // Stores the device copy made by the backend `owner`; once there is one, the kept pixels go.
    void setDeviceTexture(const void* owner, std::unique_ptr<DeviceTexture> device);
    // Drops every device copy made by `owner`; a backend calls it before it goes away.
    static void releaseDeviceTextures(const void* owner);
    // Drops every device copy; they are made again from the sources when next drawn.
    static void releaseAllDeviceTextures();
    // Number of textures alive.
    [[nodiscard]] static size_t liveCount();
    // A texture alive under `name` (held by anyone), or null.
    [[nodiscard]] static Texture* findLive(const std::string& name);
    // Bytes of the pixels of every texture alive (cached or not, labels included), four a pixel,
    // wherever they are held; shared pages hold those of their pictures, so they add nothing.
    [[nodiscard]] static size_t liveBytes();

private:
    friend class TexturePage;

    Texture(int width, int height, Image image, std::string name, PixelSource source);
    ~Texture() override;
    // The pixels made again, or an empty image when the source fails or gives another size.
    [[nodiscard]] Image remade() const;
    // Draws the texture from `page`, its pixels' top-left corner at (x, y) there.
    void placeInPage(TexturePage* page, int x, int y);

    int width_ = 0;
    int height_ = 0;
    Image kept_;
    PixelSource source_;
    bool sourceFailed_ = false;
    std::string name_;
    const void* deviceOwner_ = nullptr;
    std::unique_ptr<DeviceTexture> device_;
    PagePlace place_;
    bool isPage_ = false;
    Texture* previousLive_ = nullptr;
    Texture* nextLive_ = nullptr;
};

}  // namespace engine
