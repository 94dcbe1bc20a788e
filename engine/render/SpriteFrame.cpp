/*
 * Builds frames whose rectangle has been cut to lie inside their texture. Loading by name goes
 * through the texture cache into the same create as a texture given directly, and sprites use the
 * same clampToTexture for their own rectangles.
 */
#include "engine/render/SpriteFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Frames cut into equal parts with rounded widths (a 512-wide strip in thirds of 170.67) may
// end a hundredth of a pixel past the edge; that is rounding, not a mistake.
constexpr float kRoundingSlack = 0.05f;

bool sameWithinRounding(const Rect& a, const Rect& b) {
    return std::fabs(a.minX() - b.minX()) <= kRoundingSlack &&
           std::fabs(a.minY() - b.minY()) <= kRoundingSlack &&
           std::fabs(a.maxX() - b.maxX()) <= kRoundingSlack &&
           std::fabs(a.maxY() - b.maxY()) <= kRoundingSlack;
}

}  // namespace

Rect clampToTexture(const Texture& texture, const Rect& rect) {
    const float width = static_cast<float>(texture.pixelsWide());
    const float height = static_cast<float>(texture.pixelsHigh());
    const float minX = std::clamp(rect.minX(), 0.0f, width);
    const float minY = std::clamp(rect.minY(), 0.0f, height);
    // The lower bound minX keeps the width from going negative: on a 64-wide texture, x from 70 to
    // 90 gives 64 for both edges, an empty rectangle.
    const float maxX = std::clamp(rect.maxX(), minX, width);
    const float maxY = std::clamp(rect.maxY(), minY, height);
    Rect clamped{minX, minY, maxX - minX, maxY - minY};
    // The slack only silences the log; the cut is made either way. Three frames of 170.67 end at
    // 512.01 and are cut to 512 without a line.
    if (!sameWithinRounding(clamped, rect)) {
        Log::write("SpriteFrame: rectangle (%g, %g, %g, %g) reaches outside \"%s\" (%d x %d)",
                   rect.minX(), rect.minY(), rect.size.width, rect.size.height,
                   texture.name().c_str(), texture.pixelsWide(), texture.pixelsHigh());
    }
    return clamped;
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rectInPixels) {
    if (!texture) {
        Log::write("SpriteFrame: no texture for the frame");
        return nullptr;
    }
    auto* frame = new SpriteFrame(texture, clampToTexture(*texture, rectInPixels));
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& textureName, const Rect& rectInPixels) {
    // A failed load arrives as null and becomes a null frame in the other create.
    return create(TextureCache::getInstance().addImage(textureName), rectInPixels);
}

SpriteFrame::SpriteFrame(Texture* texture, const Rect& rect) : texture_(texture), rect_(rect) {}

}  // namespace engine
