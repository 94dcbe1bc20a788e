#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of a texture that a sprite shows: one picture of an atlas or one animation frame.
// The rectangle is in texture pixels with its origin at the top-left corner, as atlases give it.
class SpriteFrame : public Ref {
public:
    // A frame of `texture` (autoreleased); null with a log line when there is no texture. A
    // rectangle reaching outside the texture is cut to it, with a log line.
    [[nodiscard]] static SpriteFrame* create(Texture* texture, const Rect& rectInPixels);
    // A frame of the picture `textureName`, loaded through the shared texture cache.
    [[nodiscard]] static SpriteFrame* create(const std::string& textureName,
                                             const Rect& rectInPixels);

    // The texture the frame cuts from.
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }
    // The rectangle in texture pixels, origin top left.
    [[nodiscard]] const Rect& getRect() const { return rect_; }
    // The size a sprite showing the frame takes, in design units.
    [[nodiscard]] Size getOriginalSize() const { return rect_.size; }

private:
    SpriteFrame(Texture* texture, const Rect& rect);

    RefPtr<Texture> texture_;
    Rect rect_;
};

// Cuts `rect` (texture pixels, origin top left) to the texture; logs when it had to.
[[nodiscard]] Rect clampToTexture(const Texture& texture, const Rect& rect);

}  // namespace engine
