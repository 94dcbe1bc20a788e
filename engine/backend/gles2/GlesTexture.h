#pragma once

#include "engine/backend/gles2/GlesFunctions.h"
#include "engine/render/Texture.h"

namespace engine {

// The GL texture made from one engine texture; deleted with it, in the context it was made in.
class GlesTexture : public DeviceTexture {
public:
    GlesTexture(const GlesFunctions& gl, GLuint name, bool opaque)
        : gl_(gl), name_(name), opaque_(opaque) {}
    ~GlesTexture() override;
    GlesTexture(const GlesTexture&) = delete;
    GlesTexture& operator=(const GlesTexture&) = delete;

    [[nodiscard]] GLuint name() const { return name_; }
    // Whether every pixel is fully opaque, so that with an opaque tint it needs no blending.
    [[nodiscard]] bool opaque() const { return opaque_; }

private:
    const GlesFunctions& gl_;
    GLuint name_;
    bool opaque_;
};

// Whether every pixel of `image` is fully opaque.
[[nodiscard]] bool isOpaque(const Image& image);

// Uploads `width` x `height` RGBA pixels (none: an empty texture, to be written into) into a new
// GL texture of the current context, sampled linearly and clamped at its edges (what GLES2
// allows for any size); 0 (and a log line naming `what`) on failure.
[[nodiscard]] GLuint uploadTexture(const GlesFunctions& gl, int width, int height,
                                   const uint8_t* rgba, const std::string& what);
// Uploads `image`, as above.
[[nodiscard]] GLuint uploadTexture(const GlesFunctions& gl, const Image& image,
                                   const std::string& what);

}  // namespace engine
